#pragma once
// The plan editor's side-button tools and its clicks in the plan and the
// side elevation: the style display, a module stepped out of its side, a
// bay pole put at a corner, the distance measure, a module deleted, a
// module added to a house wall or a blank module given a window again; a
// click on a side or corner picks its field, a click on a module makes it
// the side's current module and applies the tool (with none, F4 on it).
#include <cstdint>

namespace kelvor {

// Side buttons of the tools.
constexpr int32_t ToolStyleDisplay = 1;
constexpr int32_t ToolStepOut = 4;
constexpr int32_t ToolBayPole = 6;
constexpr int32_t ToolMeasure = 12;
constexpr int32_t ToolDelete = 13;
constexpr int32_t ToolAddOrFill = 15;

// After each return of the field form, on the command code it returned.
void HandleEditorClick();

// The bay pole chosen with tool 6 put at the current corner, when 360 less
// the corner's angle lies in its range (else message box 147).
void PutBayPoleAtCorner();
// Tool 1: the styles of the current side's modules, or the current
// corner's bay pole, shown in a box.
void ShowStyleInfo();

}  // namespace kelvor
