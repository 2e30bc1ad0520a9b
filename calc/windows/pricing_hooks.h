#pragma once
// The calculation's services given to the design model's pricing.
namespace kelvor {

// Fills the design model's pricing hooks: a module's window priced by
// CalcWindow, one of it, with the roof pitch of its side as the second
// dimension and the side's number; the totals reset, the parts list and
// the held-back common items cleared; and the breakdown's figures read from
// the totals of the order item (set 3) and the job.
void InitWindowPricing();

}  // namespace kelvor
