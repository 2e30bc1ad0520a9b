#pragma once
// Designs fitted into screen rectangles before they are drawn: a window's
// boxes, a polygon shape (the plan and roof outlines) and a whole plan side
// with its modules side by side (the side elevation), each keeping its
// proportions under the screen's aspect (the height of a pixel over its
// width: vertical sizes are divided by it) and centred. Also the outline of
// a fitted shape and a small text.
//
// A rectangle is four whole pixels (left, top, right, bottom), or four
// fractions of the drawing area (ScaleToPixels). A design without width or
// height in one direction is fitted by the other; one without either maps
// to the middle of the view.
#include <cstdint>
#include <string>

#include "model/structures.h"

namespace kelvor {

// Dest := a copy of the boxes mapped linearly from the source rectangle (the
// list's own extents when SourceLeft is -1) into the view, as large as fits
// and centred.
void MapWindowToView(BoxList& dest, const BoxList& list, int32_t sourceLeft, int32_t sourceTop, int32_t sourceRight,
                     int32_t sourceBottom, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect);
void MapWindowToViewFractions(BoxList& dest, const BoxList& list, int32_t sourceLeft, int32_t sourceTop,
                              int32_t sourceRight, int32_t sourceBottom, double x1, double y1, double x2, double y2,
                              double aspect);

// The width and height of the side's elevation in whole millimetres: in the
// house design modes the side's length and the structure's height there;
// otherwise the module widths with a gap of 3 percent of them between
// neighbours, and the tallest module with its height allowance and packer.
void SideElevationExtent(PlanSide& side, int32_t& width, int32_t& height);
// The largest of those widths and heights over the current structure's sides.
void GetElevationExtent(int32_t& width, int32_t& height);

// Copies Source (its modules without their boxes) into the elevation side
// Side and lays its modules out in the view as large as a side of Width by
// Height fits (-1, -1: the side's own extent), centred: each module's frame
// (its height allowance) on the ground line, its packer above that and its
// window above the packer, with the arrow point under it; in the house
// design modes each window at its place along the wall and height above the
// ground, inside the house outline. The screen values go into Side and its
// modules.
void LayoutSideElevation(PlanSide& side, PlanSide& source, int32_t width, int32_t height, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, double aspect);
void LayoutSideElevationFractions(PlanSide& side, PlanSide& source, int32_t width, int32_t height, double x1,
                                  double y1, double x2, double y2, double aspect);

// Fits the shape into the view: its greatest x at the left and its least y
// at the top (the plan seen from the other side). The fitting is kept in the
// shape, and every side gets the screen point of its end.
void MapShapeToRect(PolygonShape& shape, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect);
// The same with the shape's bounds as they stand, not worked out again: the
// caller has set them to the bounds of several outlines, which are then
// mapped at one scale and in their places to each other.
void MapShapeToBounds(PolygonShape& shape, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect);
int32_t ShapeToScreenX(const PolygonShape& shape, double x);
int32_t ShapeToScreenY(const PolygonShape& shape, double y);

// Shape outline options: thick lines; only the sides whose draw flag is set.
constexpr uint16_t OutlineThick = 8;
constexpr uint16_t OutlineFlaggedSides = 0x200;
// The outline through the sides' screen end points, closed back to the
// first (with OutlineFlaggedSides only when the first side is drawn).
void DrawShapeOutline(const PolygonShape& shape, uint16_t options);

// "INTERNAL" or "EXTERNAL".
std::string GetInternalExternalText(bool internal);

}  // namespace kelvor
