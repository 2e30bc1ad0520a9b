#pragma once
// The cost breakdown (report kind 11, and kind 21 for a production batch):
// what each calculation step of a job item costs the fabricator, labour
// (minutes, rate, cost), every stock item used with its quantity, wastage
// and prices, the glass and a total, in one boxed table in condensed print
// under the title block and the step's picture; then pages of the item's
// totals, the order's totals or the batch's totals. It reads only the
// running totals of the costing and the stock items' accumulations, and the
// parts list for the glass of a calculation step.
#include <string>

#include "documents/report_run.h"

namespace kelvor {

// One call of the job report run (kind 11), or of the batch reports (kind
// 21, Run.Kind, with the batch's date and time texts for its title block).
void PrintCostBreakdown(ReportRun& run, ReportStep& step, bool printNow, const std::string& batchDate = "",
                        const std::string& batchTime = "");

// Registers the cost breakdown with the report run.
void InitCostBreakdown();

}  // namespace kelvor
