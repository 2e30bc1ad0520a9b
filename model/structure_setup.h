#pragma once
// A new structure set up from a structure type in the current structure
// slot: its plan and roof from the type's shape (or the computed plan of a
// bay), the roof system's data, one default window per side, the window
// system, poles and sizes of every module, and every geometry pass in a
// fixed order; and a structure read back from a file made whole again.
#include "model/structures.h"

namespace kelvor {

// Chooses a type of the kind being designed and its shape or side count,
// then sets the structure up from it (Proc is the caller's, run first).
// Cancelling anywhere leaves the slot as it was, with command code 25.
void NewStructureFromType(void (*proc)());
// Sets the current structure up from structure type Type with the shape the
// search found (ChooseShape). No such type leaves the slot as it was and a
// shape the shape file refuses leaves it empty (the operator is told why),
// both answering false with command code 25. Ridges the shape cannot give
// are fatal "Shape Setup Error in SetupConsBay".
bool SetupConsBay(int32_t type, void (*proc)());
// For a structure read from a file: its roof system saved and, when its
// questions were answered, set again from the answers; what its shape
// gives that is not stored (a bay's blank house wall, its first side), its
// roof sizes and orientation, every pass, and each module's window made
// ready again. When its shape cannot be read again (the file cannot be
// opened, is damaged, or now gives another number of sides) the operator
// is told why, and the structure keeps its stored plan, overall sizes and
// ridges; a side whose every module is blank stays blank.
void SetupExistingStructure();
// The default window of the current structure's type: one fixed pane of
// 600 x 600 with the type's opening rule and sill.
void MakeDefaultWindow(BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& style);
// Every side (or, with OnlyFlagged, every side whose rescale flag is set)
// given its default modules: one default window (none in a house), blank
// on a blank side.
void SetupSideModules(bool onlyFlagged);

}  // namespace kelvor
