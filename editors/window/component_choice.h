#pragma once
// The window designer's side bar in edit mode 0: a component chosen from
// the setup's entries and applied by the scope or by clicks; the query,
// mirror and bar toggles; and the switch between the three edit modes.
#include "editors/window/designer_state.h"

namespace kelvor {

// Message boxes of empty lists: 139 no extrusion of the kind, 219 no
// furniture for the module's openers.
constexpr int NoExtrusionBox = 139;
constexpr int NoFurnitureBox = 219;

// A click on the mode switch (the strip above the side bar) cycles the edit
// mode; a click on a side button chooses a component (edit mode 0) or
// selects a tool (edit modes 1 and 2).
void CycleEditMode(DesignerFlags& flags);
// The side button of the last click in edit mode 0.
void ChooseComponent(DesignerFlags& flags);
// The query tool on the last click: the element's details in message box
// 259.
void ShowElementDetails();
// The component name empty, no component chosen.
void InitModuleTools();

}  // namespace kelvor
