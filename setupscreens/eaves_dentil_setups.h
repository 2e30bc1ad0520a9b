#pragma once
// EAVES BEAM & BOX-GUTTER SETUPS and DENTIL RAIL SETUPS, items 6 and 7 of
// the roof components menu: the members along a roof's eaves that a roof
// system names, each a few values and lists of stock items; an eaves beam
// also names a pivot. The two screens keep one remembered record.
#include "setupscreens/setup_components.h"

namespace kelvor {

constexpr int EavesBeamSlot = 68, DentilRailSlot = 68;

bool EavesBeamSetups();
bool DentilRailSetups();
const SetupComponent& EavesBeamComponent();
const SetupComponent& DentilRailComponent();

}  // namespace kelvor
