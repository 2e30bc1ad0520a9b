#pragma once
// What the mouse points at in the plan and the roof plan: a corner (the
// start of a side or roof segment), seen from inside or outside the
// outline, or a side line. Points are pixels of the work viewport; vertical
// distances count divided by the screen's aspect.
#include <cstdint>

namespace kelvor {

// A hit within 14 pixels.
constexpr int32_t SideHitTolerance2 = 196;

// (X1 - X2)^2 + (Y1 - Y2)^2 / aspect^2 is below Tol2.
bool IsNearPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t tol2);
// The point lies within the square root of Tol2 of the segment (Y1 to Y2
// scaled by the aspect), measured square to it; a point beyond either end
// of the segment is not near it, and a segment without length is its one
// point.
bool IsNearSideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y, int32_t tol2);

// The plan side (or roof segment) under the pointer: Side its own number, 0
// for none; Corner 1 when the pointer is near the side's start and inside
// the plan outline, 2 near its start outside, 0 on the side line. Corners
// are tried first, unless SidesOnly or the right button is held.
void FindPlanSideAtCursor(int32_t& side, int32_t& corner, bool sidesOnly);
void FindRoofSideAtCursor(int32_t& segment, int32_t& corner, bool sidesOnly);
// The pointer lies inside the plan (roof) outline on the screen, or on it;
// false when the outline's lines cannot be had.
bool IsCursorInPlan();
bool IsCursorInRoof();

}  // namespace kelvor
