#pragma once
// The questions the plan, roof and rafter editors and the 3D view ask
// before they delete a structure, lose its changes or change its roof
// height, and the check that the windows still fit under a new height.
#include <cstdint>

namespace kelvor {

// Message box 86; on yes the command code becomes 12 (delete) and the
// structure counts as neither loaded nor changed, otherwise the command
// code is cleared.
void ConfirmDeleteStructure();
// When the editors' changed flag or OwnChanged is set, message box 20 asks;
// on yes (at once when nothing changed) Left := true, both flags are
// cleared and the command code becomes 10 (leave without saving); otherwise
// Left := false and the command code is cleared.
void ConfirmLoseChanges(bool& left, bool& ownChanged);
// Message box 125: Yes := the answer was yes (the caller tests for escape
// itself).
void ConfirmRoofHeightChange(bool& yes);
// Passes when every module of every side fits under Height - 500 mm;
// otherwise message box 42, the command code cleared and Failed := true.
void CheckModuleHeights(double height, bool& failed);

}  // namespace kelvor
