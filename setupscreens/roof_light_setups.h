#pragma once
// ROOF-LIGHT SETUPS, item 8 of the roof components menu: the roof lights a
// roof system names. The main screen holds the name and two lists of
// items; F3 opens its pages: the eleven dimensions, the beads and the
// gaskets of its six glazing sets.
#include <string>

#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int RoofLightSlot = 70, RoofLightPagesSlot = 63;

bool RoofLightSetups();
const SetupComponent& RoofLightComponent();
// F3: menu 653 of the current roof light's pages.
int16_t RoofLightPagesMenu(SetupScreenRec& rec);

}  // namespace kelvor
