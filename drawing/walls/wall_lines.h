#pragma once
// The lines of a plan side in 3D: the plain side line (repeated on the inner
// face when the side is drawn in depth) and the line relative to the current
// module, on which every other piece of the side is drawn; the opening of a
// window box in depth, each edge of its outline a closed reveal face across
// the frame, with the glass panes 20 mm inside each face and the glazing
// bars on the front pane; and the opening of a module in the wall face with
// splayed reveals (the inner-face end of each edge moved along the side), a
// square, raked or stepped head and the bottom line that joins the
// structure's wall group.
//
// They change only the model, GroupIndex (one new group for every reveal,
// splay face and pane) and the context's face number.
#include "drawing/walls/plan_side_context.h"

namespace kelvor {

// Pens of the walls' edges.
constexpr int16_t HiddenPen = 0;   // drawn only when marked for dimensioning
constexpr int16_t OutlinePen = 1;
constexpr int16_t JointPen = 2;

// The depth of a glass pane inside each face of a frame.
constexpr double PaneInset = 20;

// A side-local line in group GroupBase: in the context's face (InFace), in
// the group's outline (Outline), or loose. With draw back, a copy at the back
// depth in group GroupBase + 1, its ends moved along the side by the back
// shifts when it is an outline line out of a face.
void AddSideLine(PlanSideContext& c, int16_t pen, bool outline, bool inFace, uint8_t style, bool groupFlag, double x1,
                 double y1, double x2, double y2, double backShift1, double backShift2);
// AddSideLine with pen 1, the module's x and base added.
void AddModuleLine(PlanSideContext& c, bool outline, bool inFace, uint8_t style, bool groupFlag, double x1, double y1,
                   double x2, double y2, double backShift1, double backShift2);
// A module-relative line at the given depths in group GroupBase + GroupIndex,
// reusing an edge of this side only.
void AddBoxLine(PlanSideContext& c, double x1, double y1, double z1, double x2, double y2, double z2, bool outline);

// The box's opening in depth from its working outline: a reveal face for
// each outline edge; with the front pane its outline 20 mm inside the outer
// face in a group of its own with the glazing bars of the clip list, with
// the back pane as well its outline 20 mm inside the inner face in the next
// group. Without the front pane the glazing bars lie loose in no group.
void DrawBoxOpening(PlanSideContext& c, const WindowBox& box, bool frontPane, bool backPane);

// The opening of the box's working outline in the wall face. The shifts
// move the inner-face ends of its left and right edges along the side; Step
// lowers the head over its two end parts, StepLeft wide at the left and
// -StepRight at the right. With Outline its edges join the side's outline
// (and its bottom the wall group's), with NewFace they form a new face of
// the side's group. Lines are drawn loose on the wall face after it.
void DrawSplayedOpening(PlanSideContext& c, bool outline, bool newFace, const WindowBox& box, const ClipLineList& lines,
                        double shiftLeft, double shiftRight, double step, double stepLeft, double stepRight);

// The reveal between an edge (A to B, module-relative) on the outer face
// and the same edge on the inner face, its ends there moved along the side
// by ShiftA and ShiftB: four outline edges in a new group.
void AddRevealFace(PlanSideContext& c, double xa, double ya, double xb, double yb, double shiftA, double shiftB);

}  // namespace kelvor
