#pragma once
// RIDGE & WALL-PLATE SETUPS, item 2 of the roof components menu: the ridge
// and wall-plate profiles with their angle range, the bell ends they may
// meet, their end cuts, their cresting design and their stock items. The
// records of one name form a family, each member covering its own range;
// a roof system names the family, and the calculation takes the first
// member that fits. F3 opens menu 245 of the pivots and cuts of the members
// that meet the profile, its lengths, bead and gaskets.
#include <string>

#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int RidgeWallPlateSlot = 62;
constexpr int RidgeWallPlatePagesSlot = 78;  // the item of menu 245

// The screen routine: operation 2 of menu 241. Afterwards the members of
// each family are linked in a ring.
bool RidgeWallPlateSetups();
const SetupComponent& RidgeWallPlateComponent();

// F3: menu 245 of the record shown.
int16_t PivotsCuttingMenu(SetupScreenRec& rec);

// "ALLOWED BELL-END": the bell ends by their texts; "FINIAL/CRESTING
// DESIGN": the designs of KELVOR.FIN by name. Both with an empty item first.
void PickAllowedBellEnd(std::string& text, SetupScreenRec& rec);
void PickFinialDesign(std::string& text, SetupScreenRec& rec);

// The 12-character name of record SetupPageRecord: the title of its pages.
std::string RidgeWallPlateName();

}  // namespace kelvor
