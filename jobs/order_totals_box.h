#pragma once
// The totals of the working order shown in a box: the goods by kind, the
// discount, carriage, VAT and gross total, and for the users allowed to see
// them the cost and the margin.
#include "foundation/form_lines.h"

namespace kelvor {

// The value lines of the totals box from the order totals worked out last:
// display 251 without cost figures, with them 252, or 367 when the margin
// is negative.
DisplayLineList OrderTotalsLines(bool costFigures);
// Recalculates the order totals (message box 201 when that fails) and shows
// them; with Warn, message box 106 follows a negative margin.
void ShowOrderTotals(bool costFigures, bool warn);
// Whether the user logged in may see the cost figures.
bool CostFiguresShown();

}  // namespace kelvor
