#pragma once
// Resizing a window design: every box of a list mapped linearly from an old
// outline to a new one, and the resize of a raked design to a new head.
//
// Dest and Source are walked in step and may be the same list; Dest is
// usually a copy of Source and keeps every field that is not a coordinate.
// Boxes on an outline side take the new outline's value exactly; the others
// are scaled and cut to whole millimetres with a margin of 0.0001, so that a
// map to the same outline changes nothing. An old outline without width or
// height scales that axis by 1.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// Maps Source's boxes from the old rectangle onto Dest's for the new one,
// then applies the outline rake to Dest.
void MapBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t newRight,
                int32_t newBottom, int32_t oldLeft, int32_t oldTop, int32_t oldRight, int32_t oldBottom);

// MapBoxList from Source's extents to the new rectangle.
void ResizeBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t newRight,
                   int32_t newBottom);

// Resizes a design to a new outline with head heights HeadYLeft and
// HeadYRight and a level part of RakeWidth at the high end. A level new head
// is a plain MapBoxList. Otherwise x is scaled over the sloping spans, y in
// the head zone (above the lower head end) between the two heads and below
// it over the rest of the height; the boxes along the top outline become
// raked.
void ResizeShapedBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t headYLeft,
                         int32_t headYRight, int32_t newRight, int32_t newBottom, int32_t rakeWidth);

}  // namespace kelvor
