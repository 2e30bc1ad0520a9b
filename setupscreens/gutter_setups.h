#pragma once
// The gutters menu, item 9 of the roof components menu: GUTTER SETUPS,
// GUTTER CORNER SETUPS and DOWNPIPE SETUPS. A roof system names one gutter,
// one gutter-corner name and two downpipes, and the roof calculation takes
// their stock items. Gutter corners of one name form a family, each member
// covering its own range of corner angles; they are linked in a ring when
// their screen is left.
#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int GuttersMenuRes = 242, GuttersMenuSlot = 60;
constexpr int GutterSlot = 74, GutterCornerSlot = 76, DownpipeSlot = 72;

// Operation 9 of menu 241: menu 242 with the three screens.
bool GuttersMenu();

bool GutterSetups();
bool GutterCornerSetups();
bool DownpipeSetups();
const SetupComponent& GutterComponent();
const SetupComponent& GutterCornerComponent();
const SetupComponent& DownpipeComponent();

// F2 of GUTTER CORNER SETUPS: the corners listed with their angle ranges,
// so that the members of one family can be told apart.
int16_t GutterCornerGoto(SetupScreenRec& rec);

}  // namespace kelvor
