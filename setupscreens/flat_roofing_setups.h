#pragma once
// FLAT ROOFING SETUPS, item 10 of the roof components menu: the flat-roof
// coverings a roof system names. Records of one name form a family told
// apart by two ranges of sizes in millimetres; they are linked in a ring
// when the screen is left.
#include <cstdint>

#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int FlatRoofSlot = 57;

bool FlatRoofSetups();
const SetupComponent& FlatRoofComponent();
// F2: every record by its name and its two ranges.
int16_t FlatRoofGoto(SetupScreenRec& rec);

}  // namespace kelvor
