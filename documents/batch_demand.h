#pragma once
// The batch materials demand (report 22): what a production batch takes
// from the stores. Every stock item with a demand code, with its quantity
// over the batch's run (metres for bar items, a count for the rest), or the
// whole bars the bar optimisation cut for it; then, when the switches ask
// for them, the batch's labour minutes and its glass area. Printed after the
// bar optimisation, once on a counting pass and once on the printing pass.
#include <cstdint>
#include <string>

#include "calc/batch/bar_optimisation.h"
#include "foundation/pick_lists.h"

namespace kelvor {

// The demand lines of the run's totals (set 5): sorted by text (by demand
// code first, LABOUR's 0 before every stock item and GLASS's 999 after),
// numbered from 1 over the code, cut to the page and given the separators.
PickList BuildDemandLines(const OptimisedGroups& groups);

// Raises the page number, prints the title block and the lines, and on the
// printing pass finishes the page.
void PrintBatchDemand(const OptimisedGroups& groups, bool printing, int32_t batchNumber, const std::string& date,
                      const std::string& time);

}  // namespace kelvor
