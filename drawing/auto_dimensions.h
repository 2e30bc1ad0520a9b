#pragma once
// The automatic dimensions of a finished 2D drawing: chains of dimensions
// along the four sides of the drawing and a dimension beside every marked
// line (a line in the second style), each dimension line with end ticks,
// arrowheads and its length as text. Only the drawing's display list is
// read; only entities added here are edited or removed.
#include <cstdint>
#include <string>

#include "drawing/display_list.h"
#include "drawing/view_options.h"

namespace kelvor {

// Dimensions the main display list at Scale (model units per paper unit)
// with the settings' bytes 0-5 and 12: 0 measure the marked lines only
// (nothing when there are none), 1 the vertical chain on the side of
// greatest x and no vertical overall dimension, 2 no chain at greatest x,
// 3 no chain at least y, 4 the horizontal chain at least y and no
// horizontal overall dimension, 5 a dimension beside every marked line,
// 12 with 5 no chains. The sizes are the setup's four dimension sizes
// (character width, text height, chain offset, overall offset, millimetres
// on paper). An empty list is left alone.
void AnnotateDrawing(int16_t scale, const WindowDrawingSettings& settings);

// One entity of pen 1 at the head of the main display list: a line when
// Text is empty, else a text whose box runs from (X1, Y1) to (X2, Y2).
void AddAnnotation(double x1, double y1, double x2, double y2, const std::string& text);

// Whether the dimension line F crosses the vertical or horizontal line E:
// its ends lie strictly on either side of E and it meets E within E's
// length (or within 1 of an end). An oblique E is never crossed.
bool CrossesDimensionLine(const DisplayListEntity& e, const DisplayListEntity& f);

// B - 1 <= A <= B + 1.
bool WithinOne(double a, double b);

}  // namespace kelvor
