#pragma once
// Marks and tests over the modules of the current structure's plan sides.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The mark of every module of every plan side := Value.
void MarkAllModules(uint8_t value);
// The side mark of every module of the side := Value.
void MarkSideModules(PlanSide& side, uint8_t value);
// The rescale flag of every plan side := Value.
void MarkAllSidesRescale(uint8_t value);

// Every module of the side is blank (no window); true for a side without
// modules.
bool IsSolidSide(const PlanSide& side);

}  // namespace kelvor
