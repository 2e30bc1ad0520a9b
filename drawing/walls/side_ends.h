#pragma once
// The pieces of a plan side in 3D that belong to the side as a whole: its
// start before the first module (the origin moved past the deductions, the
// runs started), the mitre of its sills and bricks at each corner, the
// single edge lines of boxes, the post between two modules, its end after
// the last module (the runs flushed, the wall panel or the opening around
// its windows, the top line, the gutter line and the dentil rail, its two
// corner points), a side without any window, and the wall panel with its
// reveals.
#include "drawing/walls/plan_side_context.h"

namespace kelvor {

void StartPlanSide(PlanSideContext& c);
// The cut angle of the side's sills and bricks at its start or far end:
// half the corner angle when the module across the corner has the same sill
// and brick height as the current one, else square; Height and Brick become
// that module's brick height and brick.
int32_t GetEndMitreAngle(PlanSideContext& c, bool atStart, int32_t& height, int16_t& brick);
// A pen-0 line marked for dimensioning between two points of the current
// window (its own millimetres); an end on the window's lowest box bottom is
// carried down through the sill.
void AddBoxEdgeLine(PlanSideContext& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The post after the current module on the wall's inner face: its
// footprint, its two edges on the wall and four faces, its top cut at the
// side's head angle (level for a head angle of 90 degrees or more either
// way, whose cut has no finite slope).
void DrawJunctionPost(PlanSideContext& c);
void EndPlanSide(PlanSideContext& c);
void DrawBlankSide(PlanSideContext& c);
void DrawWallPanel(PlanSideContext& c, WindowBox panel, double leftShift, double rightShift);
// One edge of the wall panel on the outer face and, with draw back, its
// reveal to the inner face, the inner ends moved along the side by the
// shifts; a jamb is a vertical edge with one shift.
void AddPanelEdge(PlanSideContext& c, double x1, double y1, double x2, double y2, double shift1, double shift2);
void AddPanelJamb(PlanSideContext& c, double x, double y1, double y2, double shift);

}  // namespace kelvor
