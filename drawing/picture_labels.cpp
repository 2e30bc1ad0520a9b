/*
 * Draws dimension lines, ringed corner angles and side numbers around an outline already fitted to
 * the screen. ShapeDimensions walks the sides in order, carrying the running direction and the
 * last end point, and hands both to the other label functions. Screen rows grow downwards, so
 * upward offsets are subtracted from Y.
 */
#include "drawing/picture_labels.h"

#include <cmath>
#include <string>

#include "editors/views/elevation_drawing.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "platform/graphics.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

void CentreText(int32_t x, int32_t y, const std::string& text) {
  if (text.empty()) return;
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
  platform::OutTextXY(x, y, text);
}

// Half a unit of tolerance: 89.6 counts as 90, 89.5 does not.
bool Near(double a, double b) { return std::fabs(a - b) < 0.5; }

// A direction as the whole degrees 0 to 359 that arrows are drawn in.
int WholeDegrees(double direction) {
  double a = std::fmod(direction, 360);
  if (a < 0) a += 360;
  // A value such as 359.7 rounds up to 360, which the remainder brings back to 0.
  return RoundEps(a) % 360;
}

}  // namespace

std::string DimensionText(double value) {
  const int32_t whole = RoundEps(value);
  return whole == 0 ? std::string() : std::to_string(whole);
}

double MirroredShapeDirection(double direction) { return direction + 180; }

void DimensionLine(double direction, ScreenPoint p1, ScreenPoint p2, int32_t level, double value, double aspect) {
  // The shafts run in the aspect's units, so the distance between the points
  // is measured in them too: the two half lengths meet in the middle.
  const double across = static_cast<double>(p2.X) - p1.X;
  const double down = (static_cast<double>(p2.Y) - p1.Y) * aspect;
  const int32_t length = RoundEps(std::sqrt(across * across + down * down));
  // The right-hand side of the line: direction 0 at level 2 and aspect 1 moves both points 30
  // pixels down. A negative level moves them to the other side.
  const double d = direction - 90;
  const int32_t dx = TruncEps(CosDeg(d) * level * DimensionLevelPixels);
  const int32_t dy = TruncEps(SafeDivide(SinDeg(d) * level * DimensionLevelPixels, aspect, 0));
  p1 = {p1.X + dx, p1.Y - dy};
  p2 = {p2.X + dx, p2.Y - dy};
  SetScaledText();
  DrawArrow(p1.X, p1.Y, WholeDegrees(direction), 0, length / 2, aspect);
  DrawArrow(p2.X, p2.Y, WholeDegrees(direction - 180), 0, length / 2, aspect);
  // The points have already moved, so the offset counts twice: at level 1 the line lies 15 pixels
  // out and the value 30.
  CentreText((p1.X + p2.X) / 2 + dx, (p1.Y + p2.Y) / 2 - dy, DimensionText(value));
}

void CornerAngleLabel(ScreenPoint point, double angle, double direction, bool wide) {
  // For a 90 degree corner and direction 0 this is -135, which puts the label 21 pixels left of
  // the point and 21 below.
  const double d = direction - (360 - angle) / 2;
  const int k = wide && angle > 90 ? 2 : 1;
  const std::string text = " " + RealToText(angle, 0, 1) + " ";
  const int32_t x = point.X + TruncEps(CosDeg(d) * AngleLabelPixels * k);
  const int32_t y = point.Y - TruncEps(SinDeg(d) * AngleLabelPixels * k);
  SetScaledText();
  CentreText(x, y, text);
  platform::Circle(x, y, platform::TextWidth(text) / 2);
}

void ShapeDimensions(const PolygonShape& shape, uint16_t flags, double startDirection, double aspect) {
  if (shape.Sides.empty()) return;
  SetScaledText();
  // The outline is closed, so side 1 starts where the last side ends.
  ScreenPoint previous{shape.Sides.back().ScreenX, shape.Sides.back().ScreenY};
  double direction = startDirection;
  for (int i = 1; i <= shape.SideCount; ++i) {
    const ShapeSide& side = shape.Sides[static_cast<std::size_t>(i - 1)];
    const ScreenPoint end{side.ScreenX, side.ScreenY};
    // A square corner adds 90 degrees, a 270 degree corner takes 90 off.
    if (i > 1) direction += 180 - side.Angle;
    if (flags & LabelSideNumbers) {
      // Inside the outline: to the left of the running direction.
      const int32_t mx = (previous.X + end.X) / 2, my = (previous.Y + end.Y) / 2;
      CentreText(mx + TruncEps(-20 * CosDeg(direction - 90)),
                 my + TruncEps(SafeDivide(20 * SinDeg(direction - 90), aspect, 0)), std::to_string(i));
    }
    const bool square = Near(side.Angle, 90) || Near(side.Angle, 270);
    // The angle belongs to the corner where the side starts, hence the previous point. Straight
    // joins of 180 degrees get no label, even when all angles are asked for.
    if (((flags & LabelAllAngles) || ((flags & LabelOddAngles) && !square)) && !Near(side.Angle, 180))
      CornerAngleLabel(previous, side.Angle, direction, true);
    if ((flags & LabelDimensionLines) && (!(flags & LabelSelectedSides) || side.SideFlag))
      DimensionLine(direction, previous, end, side.DimensionLevel, side.Length, aspect);
    previous = end;
  }
}

}  // namespace kelvor
