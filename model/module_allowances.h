#pragma once
// Allowances of the modules on a plan side: the packer under a module, the
// roof deduction at the head of a side's frames, a module's head allowance
// and its height with the sill; and the supplier of a glass price list.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The size of module I's packer; 0 without one.
double GetModulePackerSize(PlanSide& side, int32_t i);
// What the roof takes off the head of the side's frames: the structure's
// head allowance (when its roof asks for one) and the roof-deduction pivot
// at the side's roof pitch, when the side or, failing that, a later side in
// ring order carries a roof segment. 0 for a side without roof deduction or
// under a vertical roof.
double GetSideRoofDeduction(PlanSide& side);
// The side's roof deduction and module I's packer.
double GetModuleHeadAllowance(PlanSide& side, int32_t i);
// Module I's height with its sill's height allowance.
double GetModuleHeight(PlanSide& side, int32_t i);

// The supplier of glass price-list row Row; 0 for a row without lines.
int32_t GetGlassSupplier(int32_t row);

}  // namespace kelvor
