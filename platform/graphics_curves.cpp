// Curves: circles, arcs, ellipses, filled ellipses and pie slices.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/graphics.h"
#include "platform/graphics_private.h"

namespace kelvor::platform {

namespace {

// One pixel of an outline, as its offset from the centre (y downwards), and
// whether the curve runs flatter than 45 degrees there (so that thickness
// widens it up and down, else left and right).
struct CurvePixel {
  int Dx;
  int Dy;
  bool Flat;
};

// A range of angles, in degrees from 0 to below 720.
struct Sweep {
  double Start = 0;
  double End = 0;
  bool Whole = false;
};

constexpr int MaxRadius = 32767;

int HoldRadius(int radius) {
  return static_cast<int>(std::min<int64_t>(std::llabs(int64_t{radius}), MaxRadius));
}

// The vertical radius that makes a circle of this radius look round.
int AspectRadius(int radius) {
  int xAspect = 0, yAspect = 0;
  GetAspectRatio(xAspect, yAspect);
  return static_cast<int>(RoundRatio(int64_t{HoldRadius(radius)} * xAspect, yAspect));
}

// The cross coordinate nearest the quarter ellipse at step s of its axis of
// radius a (the other radius b): round(b * sqrt(1 - s^2 / a^2)), halves going
// up, that is the largest c >= 0 with (2c - 1)^2 a^2 <= 4 b^2 (a^2 - s^2).
// The square root only guesses; the integer test decides.
int64_t NearestCross(int64_t s, int64_t a, int64_t b) {
  int64_t limit = 4 * b * b * (a * a - s * s);
  auto fits = [&](int64_t c) { return (2 * c - 1) * (2 * c - 1) * a * a <= limit; };
  int64_t c = std::llround(static_cast<double>(b) * std::sqrt(1.0 - static_cast<double>(s * s) / (a * a)));
  while (c > 0 && !fits(c)) --c;
  while (c < b && fits(c + 1)) ++c;
  return c;
}

// The whole outline: on each column of the flat part and each row of the
// steep part, the pixel nearest the curve; the quarter is mirrored. (Where the
// two parts meet, a column's and a row's pixel may coincide.)
std::vector<CurvePixel> EllipseOutline(int xRadius, int yRadius) {
  int64_t a = xRadius, b = yRadius;
  std::vector<CurvePixel> outline;
  if (a == 0) {  // a vertical line, or a point
    for (int d = -yRadius; d <= yRadius; ++d) outline.push_back({0, d, false});
    return outline;
  }
  if (b == 0) {
    for (int d = -xRadius; d <= xRadius; ++d) outline.push_back({d, 0, true});
    return outline;
  }
  // The curve turns 45 degrees at x = a^2 / sqrt(a^2 + b^2), y = b^2 / sqrt(a^2 + b^2).
  std::vector<CurvePixel> quarter;
  for (int64_t dx = 0; dx * dx * (a * a + b * b) <= a * a * a * a; ++dx) {
    quarter.push_back({static_cast<int>(dx), static_cast<int>(NearestCross(dx, a, b)), true});
  }
  for (int64_t dy = 0; dy * dy * (a * a + b * b) < b * b * b * b; ++dy) {
    quarter.push_back({static_cast<int>(NearestCross(dy, b, a)), static_cast<int>(dy), false});
  }
  for (const CurvePixel& p : quarter) {
    for (int sx : {1, -1}) {
      for (int sy : {1, -1}) {
        if ((sx < 0 && p.Dx == 0) || (sy < 0 && p.Dy == 0)) continue;
        outline.push_back({sx * p.Dx, sy * p.Dy, p.Flat});
      }
    }
  }
  return outline;
}

Sweep MakeSweep(int startAngle, int endAngle) {
  Sweep sweep;
  if (int64_t{endAngle} - startAngle >= 360) {
    sweep.Whole = true;
    return sweep;
  }
  sweep.Start = ((startAngle % 360) + 360) % 360;
  sweep.End = ((endAngle % 360) + 360) % 360;
  if (sweep.End < sweep.Start) sweep.End += 360;
  return sweep;
}

// The parametric angle of an offset (the t of (a cos t, -b sin t)), 0 to below 360.
double OffsetAngle(int dx, int dy, int xRadius, int yRadius) {
  double angle = std::atan2(-static_cast<double>(dy) * std::max(xRadius, 1),
                            static_cast<double>(dx) * std::max(yRadius, 1)) * 180.0 / std::numbers::pi;
  return angle < 0 ? angle + 360 : angle;
}

bool InSweep(const Sweep& sweep, double angle) {
  constexpr double Slack = 1e-9;  // angles on a boundary belong to the sweep
  if (sweep.Whole) return true;
  for (double a : {angle, angle + 360}) {
    if (a >= sweep.Start - Slack && a <= sweep.End + Slack) return true;
  }
  return false;
}

// The point of the curve at an angle, exact at the quarters.
GraphicsPoint CurvePoint(int xRadius, int yRadius, int angle) {
  switch (((angle % 360) + 360) % 360) {
    case 0: return {xRadius, 0};
    case 90: return {0, -yRadius};
    case 180: return {-xRadius, 0};
    case 270: return {0, yRadius};
    default: break;
  }
  double radians = angle * std::numbers::pi / 180.0;
  return {static_cast<int>(std::lround(xRadius * std::cos(radians))),
          static_cast<int>(-std::lround(yRadius * std::sin(radians)))};
}

void AddCurvePixels(std::vector<GraphicsPoint>& pixels, const GraphicsPoint& centre,
                    const std::vector<CurvePixel>& outline, int xRadius, int yRadius, const Sweep& sweep) {
  int widen = Graphics.Thickness == 3 ? 1 : 0;
  for (const CurvePixel& p : outline) {
    if (!InSweep(sweep, OffsetAngle(p.Dx, p.Dy, xRadius, yRadius))) continue;
    for (int across = -widen; across <= widen; ++across) {
      pixels.push_back({centre.X + p.Dx + (p.Flat ? 0 : across), centre.Y + p.Dy + (p.Flat ? across : 0)});
    }
  }
}

void DrawCurve(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  int a = HoldRadius(xRadius), b = HoldRadius(yRadius);
  std::vector<GraphicsPoint> pixels;
  AddCurvePixels(pixels, ToScreen(x, y), EllipseOutline(a, b), a, b, MakeSweep(startAngle, endAngle));
  PlotPixels(pixels, Graphics.Colour, Graphics.Write);
}

// Fills the inside of an outline (on each row, from its leftmost to its
// rightmost pixel) where the angle lies in the sweep, then draws the outline
// and, for a part of the whole, the two radii, solid in the current colour.
void FillCurve(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  int a = HoldRadius(xRadius), b = HoldRadius(yRadius);
  GraphicsPoint centre = ToScreen(x, y);
  std::vector<CurvePixel> outline = EllipseOutline(a, b);
  Sweep sweep = MakeSweep(startAngle, endAngle);
  ClipRect area = DrawingArea();

  std::vector<int> halfWidth(2 * static_cast<std::size_t>(b) + 1, 0);
  for (const CurvePixel& p : outline) halfWidth[p.Dy + b] = std::max(halfWidth[p.Dy + b], std::abs(p.Dx));
  int firstRow = std::max(centre.Y - b, area.Top), lastRow = std::min(centre.Y + b, area.Bottom);
  for (int row = firstRow; row <= lastRow; ++row) {
    int dy = row - centre.Y;
    int left = std::max(centre.X - halfWidth[dy + b], area.Left);
    int right = std::min(centre.X + halfWidth[dy + b], area.Right);
    if (sweep.Whole) {
      FillRow(row, left, right, area);
      continue;
    }
    for (int column = left; column <= right; ++column) {
      int dx = column - centre.X;
      if ((dx == 0 && dy == 0) || InSweep(sweep, OffsetAngle(dx, dy, a, b))) FillRow(row, column, column, area);
    }
  }

  std::vector<GraphicsPoint> pixels;
  AddCurvePixels(pixels, centre, outline, a, b, sweep);
  if (!sweep.Whole) {
    for (int angle : {startAngle, endAngle}) {
      GraphicsPoint end = CurvePoint(a, b, angle);
      AddLinePixels(pixels, centre.X, centre.Y, centre.X + end.X, centre.Y + end.Y, 0xFFFF, Graphics.Thickness,
                    area);
    }
  }
  PlotPixels(pixels, Graphics.Colour, WriteMode::Copy);
}

}  // namespace

void Circle(int x, int y, int radius) {
  RecordedCall call("Circle", {x, y, radius});
  DrawCurve(x, y, 0, 360, radius, AspectRadius(radius));
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
  RecordedCall call("Arc", {x, y, startAngle, endAngle, radius});
  DrawCurve(x, y, startAngle, endAngle, radius, AspectRadius(radius));
}

void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  RecordedCall call("Ellipse", {x, y, startAngle, endAngle, xRadius, yRadius});
  DrawCurve(x, y, startAngle, endAngle, xRadius, yRadius);
}

void FillEllipse(int x, int y, int xRadius, int yRadius) {
  RecordedCall call("FillEllipse", {x, y, xRadius, yRadius});
  FillCurve(x, y, 0, 360, xRadius, yRadius);
}

void PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  RecordedCall call("PieSlice", {x, y, startAngle, endAngle, radius});
  FillCurve(x, y, startAngle, endAngle, radius, AspectRadius(radius));
}

}  // namespace kelvor::platform
