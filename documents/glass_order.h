#pragma once
// The glass order (report kind 8) for one glass supplier and the glass
// summary (report kind 10) of every unit: the glass units of the job's
// window and roof steps, rectangular ones a line each with their sizes,
// shaped ones a line and their outline, and the total glass area. The
// order begins with its address block, the summary with the document
// heading.
#include "documents/report_run.h"

namespace kelvor {

// The document routine of both: one call of the job report run.
void PrintGlassOrder(ReportRun& run, ReportStep& step, bool printNow);

// Registers both with the report run.
void InitGlassOrder();

}  // namespace kelvor
