#pragma once
// BRICK WORK & BASE DETAILS, item 7 of the setups menu: one record per kind
// of brick base, with the sizes of its bricks, blocks, cavity and joints,
// two yes/no choices and the stock items the base calculation puts in the
// parts list by the area of the brick work, by the area of the slab and by
// the length along the base.
#include "setupscreens/setup_components.h"

namespace kelvor {

constexpr int BrickBaseSlot = 37;

// The screen routine: operation 7 of menu 209.
bool BrickBaseSetup();
const SetupComponent& BrickBaseComponent();

}  // namespace kelvor
