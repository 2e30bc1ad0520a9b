#pragma once
// The whole structure recalculated: its windows, side junctions, roof, base
// and, last, the common items that the other steps held back, each costed
// under its own item type, and the job total made from what they came to
// in the order-item set.
#include <cstdint>

namespace kelvor {

// Every step of the current structure for Count identical structures, each
// with both all-sets flags, then the job total. The caller resets the
// totals first (ResetAllTotals, or ResetItemTotals for an order item).
void RecalculateJob(int16_t count);

// The windows of every module of every plan side, each priced into its
// module; the windows' error byte is set when any window's descriptor has
// its error flag set. A blank module is not calculated: its price is 0 and
// its descriptor's error flag is cleared.
void CalcJobWindows(int16_t count);

// The common items held back by the other steps put into the parts list and
// costed as item type 8 with the structure type's common-items markup,
// labour rate and preparation times.
void CalcCommonItems(int16_t count, bool allSets);

// The job total, row 0 of the window table: each value the sum of set 3 of
// the five item-type tables, the level totals taken by level.
void SumJobTotal();

// Gives the design model's pricing the job recalculation.
void InitJobRecalculation();

}  // namespace kelvor
