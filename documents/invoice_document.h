#pragma once
// The invoice: one document routine, called once for each item of the
// order, then for the extras and to close. Every page carries the full
// heading with the company's details boxed at the top and ends with the
// sheet total of its own items; each item takes one line with a small
// picture beside its description; the last page ends with the totals block,
// without box lines, beside the text of INVOICET.DFT.
#include "documents/report_run.h"

namespace kelvor {

// The document routine of the invoice (kind 18).
void PrintInvoiceDocument(ReportRun& run, ReportStep& step, bool printNow);

// Registers the routine.
void InitInvoiceDocument();

}  // namespace kelvor
