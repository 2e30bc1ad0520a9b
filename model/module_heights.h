#pragma once
// The heights of the windows along a plan side under the roof, whether all
// windows fit under a height, and the packer chosen for a side's modules.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The heights and heads of the side's modules. In a house the heights, head
// drops and second links are scaled by the change of the structure's height.
// Otherwise each window reaches from the top of its module's base to the
// roof: on a raked side under a raked-head type its head follows the rake
// (the lower end's drop taken off), on a raked side of a type without it a
// window of the height at the side's low end, elsewhere the base height
// (on a raked side between windowed sides, less the head allowance of the
// neighbouring side's module next to it).
void FitModuleHeights(PlanSide& side);
// In a house mode always; otherwise no module's height with its sill is
// above H.
bool ModulesFitHeight(double h);

// The packer of the side's modules, from the structure type's packer tables
// by the openers of the side's current module; nothing for a side without a
// current module, with a blank one or raked. Changed: some module's packer
// changed; then R := 1 and P is called, and when the packer is 1, or a
// module had packer 1 and the new one is above it, S := 1 and Q is called.
void SetSidePackers(PlanSide& side, bool (*p)(), bool (*q)(), uint8_t& r, uint8_t& s, uint8_t& changed);

}  // namespace kelvor
