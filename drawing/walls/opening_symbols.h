#pragma once
// The opener symbols on the glass of a window's opening boxes, chosen by the
// box's opener code (7 to 21; others draw nothing): lines meeting at the
// middle of a side, a diamond with two marks, an arrow above a cross, and
// small rings and a bar. Loose pen-1 lines on the outer face of the wall
// only, relative to the current module.
#include "drawing/walls/plan_side_context.h"

namespace kelvor {

void DrawOpeningSymbol(PlanSideContext& c, const WindowBox& box);
// The head of the box's working outline at X: its top for a level box,
// else along the rake, level over a flat part.
double HeadLevelAt(const WindowBox& box, double x);

}  // namespace kelvor
