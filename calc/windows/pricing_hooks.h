#pragma once
// The calculation's services given to the design model's pricing.
namespace kelvor {

// Fills the design model's pricing hooks: a module's window priced by
// CalcWindow, one of it, with the roof pitch of its side as the second
// dimension and the side's number.
void InitWindowPricing();

}  // namespace kelvor
