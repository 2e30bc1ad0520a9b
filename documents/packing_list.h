#pragma once
// The packing list (report kind 12): for each calculation step of each
// item everything that goes into the delivery, the cut pieces of bar
// stock, the other stock items and the glass units, in one boxed table in
// condensed print with a CHECKED column for ticking off, under the title
// block and the step's picture.
#include "documents/report_run.h"

namespace kelvor {

// The document routine: one call of the job report run. The lines are
// numbered from the run's step number, which is left one past the last
// number used.
void PrintPackingList(ReportRun& run, ReportStep& step, bool printNow);

// Registers the packing list with the report run.
void InitPackingList();

}  // namespace kelvor
