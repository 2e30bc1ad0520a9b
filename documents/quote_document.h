#pragma once
// The quote and the order confirmation: one document routine, called once
// for each item of the order, then for the extras and to close. Each item
// prints as a picture block (a house, conservatory or bay by its 3D picture
// and, where the setup asks for it, one block per window; a window item by
// its elevation) with its text beside it; the extras follow as a boxed
// table, and the last page ends with the totals block beside the text of
// QUOTET.DFT or ORDCONFT.DFT.
#include <string>

#include "documents/report_run.h"
#include "model/structures.h"

namespace kelvor {

// The document routine of the quote (kind 5) and the confirmation (kind 6).
void PrintQuoteDocument(ReportRun& run, ReportStep& step, bool printNow);

// The window of the current structure's N-th module that has one (over the
// plan sides in order and each side's modules in index order), when the
// window blocks are on for the structure's kind: Found, and Step's boxes,
// window, style name and notes become that window's. Otherwise (N below 1,
// no such window, the blocks off) Found is false and Step has no boxes.
void NextModuleWindow(int n, ReportStep& step, bool& found);

// Registers the routine for both kinds.
void InitQuoteDocument();

}  // namespace kelvor
