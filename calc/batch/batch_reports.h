#pragma once
// The reports of a production batch once its pieces are collected: the bar
// optimisation report (kind 19): the batch's contents, then per bar code and
// finish every stock bar with the pieces cut from it and a summary of the
// material used, wasted and retained; and the bar cutting-list labels (kind
// 26), one label per piece from the lines kept in BCLL.$$$; the materials
// demand (kind 22, documents/batch_demand). These build the optimised bars
// first. The batch cost breakdown (kind 21) prints the batch's cost totals.
#include <cstdint>
#include <string>

#include "calc/batch/bar_optimisation.h"

namespace kelvor {

constexpr uint8_t ReportBarOptimisation = 19;
constexpr uint8_t ReportBatchCostBreakdown = 21;
constexpr uint8_t ReportBatchDemand = 22;

// The chosen report of the batch, unless its run was cancelled; then the
// parts list is cleared.
void RunBatchReports(uint8_t kind, int32_t batchNumber);
// Report 19 on the channel: a counting pass (Printing false) that only
// counts lines and pages (Channel.PageNumber ends at the page count), or
// the printing pass.
void PrintBarOptimisation(const OptimisedGroups& groups, bool printing, int32_t batchNumber, const std::string& date,
                          const std::string& time);
// Report 26: a label for every piece that has a cutting-list line.
void PrintCuttingListLabels(const OptimisedGroups& groups, int32_t batchNumber);

}  // namespace kelvor
