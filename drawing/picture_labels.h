#pragma once
// The labels of the small pictures that documents print: dimension lines
// with an arrow at each end and the length beside them, corner angles in a
// ring, and side numbers, laid along an outline whose screen points are
// fitted. Directions are degrees on the screen, 0 to the right and 90 up;
// vertical distances are divided by the aspect (the printed picture keeps
// its proportions).
#include <cstdint>

#include "model/polygon_shapes.h"
#include "model/structures.h"

namespace kelvor {

// Label flags of ShapeDimensions.
constexpr uint16_t LabelSelectedSides = 0x200;  // dimension lines only on the sides whose flag is set
constexpr uint16_t LabelSideNumbers = 0x800;
constexpr uint16_t LabelDimensionLines = 0x1000;  // a dimension line on every side
constexpr uint16_t LabelAllAngles = 0x2000;
constexpr uint16_t LabelOddAngles = 0x4000;  // the corners that are not square (90 or 270)

// Pixels between two dimension levels, and the corner distance of an angle.
constexpr int DimensionLevelPixels = 15;
constexpr int AngleLabelPixels = 30;

// A dimension line from P1 to P2, which run in Direction, moved Level x 15
// pixels to the right of that direction: the arrows' heads on the two moved
// points and their shafts meeting in the middle, the value in whole units
// (nothing for 0) centred one more step out.
void DimensionLine(double direction, ScreenPoint p1, ScreenPoint p2, int32_t level, double value, double aspect);
// The angle with one decimal, centred on the outer bisector of the corner
// at Point (the outline runs on in Direction from it) 30 pixels out, 60
// when Wide and the angle is above 90, ringed by a circle.
void CornerAngleLabel(ScreenPoint point, double angle, double direction, bool wide);
// The labels the flags ask for along the fitted outline: side numbers
// inside it, corner angles and dimension lines outside, walked from
// StartDirection (the screen direction of side 1), each later side turned by
// 180 less its corner angle.
void ShapeDimensions(const PolygonShape& shape, uint16_t flags, double startDirection, double aspect);
// The screen direction of an outline direction when the outline is fitted
// by MapShapeToRect (mirrored in x, y downwards): a half turn.
double MirroredShapeDirection(double direction);
// The whole-unit text of a length: empty for 0.
std::string DimensionText(double value);

}  // namespace kelvor
