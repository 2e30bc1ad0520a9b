#pragma once
// HIP SETUPS, VALLEY SETUPS and RAFTER, items 3 to 5 of the roof components
// menu: the hips, valleys and rafters that roof systems, ridges, wall-plates
// and bell-ends name. A hip or valley names its pivots, cuts, beads and
// gaskets; hips of one name form a family told apart by their ranges and
// are linked in a ring when their screen is left (valleys have no link). A
// rafter names its bottom cuts on the main screen; F3 opens its deductions,
// bead and gasket, and wind and snow loading pages.
#include <string>

#include "setupscreens/setup_components.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

// The hips and the valleys share one remembered record.
constexpr int HipSlot = 64, ValleySlot = 64, RafterSlot = 66, RafterPagesSlot = 91;

bool HipSetups();
bool ValleySetups();
bool RafterSetups();
const SetupComponent& HipComponent();
const SetupComponent& ValleyComponent();
const SetupComponent& RafterComponent();

// F2 of HIP SETUPS: the hips listed with their ranges.
int16_t HipGoto(SetupScreenRec& rec);
// F3 of RAFTER: menu 683 of the current rafter's pages.
int16_t RafterPagesMenu(SetupScreenRec& rec);

}  // namespace kelvor
