#pragma once
// Size tests and small measures of window boxes: whether a bar line crosses
// a box, boxes too small to build, scaling a design's heights, the length of
// a sloped head, the single box of an undivided window, and the rounding up
// to whole millimetres that the window calculation uses.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// Whether the vertical segment x1 = x2 from y1 down to y2 runs through the
// box from its head to its bottom, or the horizontal segment y1 = y2 from x1
// to x2 runs through it from side to side. Any other segment: false.
bool LineCrossesBox(const WindowBox& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The box is narrower than MinWidth (less its rake width when its head has a
// level part) or lower than MinHeight at either side; 0 and 0 find boxes of
// negative size.
bool IsBoxTooSmall(const WindowBox& box, int32_t minWidth, int32_t minHeight);
bool AnyBoxTooSmall(const BoxList& list, int32_t minWidth, int32_t minHeight);

// Scales the design's heights by Factor (up: cut after adding 1; down:
// cut), every box's top, bottom and head alike, the widths kept; a design
// scaled down and up again keeps its heights. A factor of 0 leaves the
// heights as they are when scaling down.
void ScaleUpBoxHeights(BoxList& list, double factor);
void ScaleDownBoxHeights(BoxList& list, double factor);

// The length of the box's head from (rake width, bottom - head y left) to
// (width, bottom - head y right); BoxHeadLengthR the same from the working
// outline, each coordinate rounded to whole millimetres first.
double BoxHeadLength(const WindowBox& box);
double BoxHeadLengthR(const WindowBox& box);

// The window's left head drop is greater than its right.
bool IsLeftHeadLower(const WindowSpec& descriptor);

// Makes Box the single box of the undivided window Descriptor describes: its
// rectangle 0..width by 0..height, the head, rake width and head shape of
// the descriptor, the frame profile on all four sides, every side on the
// frame and on the outline, a fixed pane of level 0. The caller holds it in
// a list of its own.
void SetBoxFromWindow(const WindowSpec& descriptor, WindowBox& box);

// X cut towards 0, plus 1 when its fraction is not 0 within 0.001.
double RoundUpWhole(double x);
double RoundUpWhole2(double x);

// The two mark bytes of every window system := 0.
void ClearPLSystemMarks();

}  // namespace kelvor
