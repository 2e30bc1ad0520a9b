#include "model/polygon_offsets.h"

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// The construction line of a side from From to To, moved by (Dx, Dy). A side
// shorter than half a millimetre gives no direction of its own, so its line
// runs 100 mm along the side's running direction instead.
void SetConstructionLine(ShapeSide& side, const Point3D& from, Point3D to, double direction, double dx, double dy) {
  if (RealClose(Distance3D(from, to), 0)) to = {from.X + 100 * CosDeg(direction), from.Y + 100 * SinDeg(direction), 0};
  side.LineStartX = from.X + dx;
  side.LineStartY = from.Y + dy;
  side.LineEndX = to.X + dx;
  side.LineEndY = to.Y + dy;
}

// Each side's end point becomes the crossing of its construction line with
// the next side's. Parallel lines (a straight corner, or a side that doubles
// back) do not cross: the side then ends at the end of its own line, which
// at a straight corner between equal offsets is the corner moved with them.
void IntersectCorners(PolygonShape& shape) {
  int n = shape.SideCount;
  for (int i = 0; i < n; ++i) {
    ShapeSide& s = shape.Sides[static_cast<std::size_t>(i)];
    const ShapeSide& next = shape.Sides[static_cast<std::size_t>((i + 1) % n)];
    double x = 0;
    double y = 0;
    if (IntersectLines(s.LineStartX, s.LineStartY, s.LineEndX, s.LineEndY, false, next.LineStartX, next.LineStartY,
                       next.LineEndX, next.LineEndY, false, x, y)) {
      s.EndX = x;
      s.EndY = y;
    } else {
      s.EndX = s.LineEndX;
      s.EndY = s.LineEndY;
    }
  }
}

// How far the direction a is from the direction b, 0 to 180 degrees.
double DirectionGap(double a, double b) { return std::fabs(std::remainder(a - b, 360)); }

// The end of OffsetShape and AddNotchSide: the corners of Work intersected,
// the sides that turned over (whose end point now lies behind their start)
// dropped and the corners round them intersected again; Dest takes the
// result. Every surviving side keeps its direction, so the angle at each
// corner follows from the turn between the two sides that meet there, and a
// reflex corner stays reflex.
void FinishOutline(PolygonShape& dest, PolygonShape& work, double startDirection, bool& tooFew) {
  std::vector<double> directions = ShapeDirections(work, startDirection);
  IntersectCorners(work);
  std::vector<ShapeSide> kept;
  std::vector<double> keptDirections;
  for (int i = 1; i <= work.SideCount; ++i) {
    Point3D from = ShapeEndPoint(work, i - 1);
    Point3D to = ShapeEndPoint(work, i);
    double direction = directions[static_cast<std::size_t>(i - 1)];
    if (RealClose(DirectionGap(Atan2Deg(to.Y - from.Y, to.X - from.X), direction), 180)) continue;
    kept.push_back(work.Sides[static_cast<std::size_t>(i - 1)]);
    keptDirections.push_back(direction);
  }
  tooFew = kept.size() < 3;
  if (tooFew) {
    FreeShape(dest);
    return;
  }
  if (kept.size() < work.Sides.size()) {
    int64_t freed = ShapeSideBytes * static_cast<int64_t>(work.Sides.size() - kept.size());
    work.Charge -= freed;
    ReleaseCharge(freed);
    work.Sides = std::move(kept);
    work.SideCount = static_cast<int16_t>(work.Sides.size());
    IntersectCorners(work);
    for (std::size_t j = 0; j < work.Sides.size(); ++j) {
      double before = keptDirections[(j + keptDirections.size() - 1) % keptDirections.size()];
      work.Sides[j].Angle = 180 - std::remainder(keptDirections[j] - before, 360);
    }
  }
  CalcShapeLengths(work);
  dest = std::move(work);
}

}  // namespace

void OffsetShape(PolygonShape& dest, PolygonShape& source, int k, double startDirection, bool& tooFew, bool& failed) {
  tooFew = false;
  if (k < 1 || k > 4) FatalError("Error in OffsetShape", "", k);
  PolygonShape work;
  NewShape(work, source.SideCount, failed);
  if (failed) {
    FreeShape(dest);
    return;
  }
  CopyShapeHeader(work, source);
  std::vector<double> directions = ShapeDirections(source, startDirection);
  for (int i = 1; i <= source.SideCount; ++i) {
    ShapeSide& s = source.Sides[static_cast<std::size_t>(i - 1)];
    Point3D from = ShapeEndPoint(source, i - 1);
    s.LineStartX = from.X;
    s.LineStartY = from.Y;
    ShapeSide& w = work.Sides[static_cast<std::size_t>(i - 1)];
    w = s;
    // The side's line moved by its offset to its left. Any two points of
    // it serve, so the points of the side itself are moved square to it.
    double d = s.Offset[static_cast<std::size_t>(k - 1)];
    double t = directions[static_cast<std::size_t>(i - 1)];
    SetConstructionLine(w, from, ShapeEndPoint(source, i), t, d * CosDeg(t + 90), d * SinDeg(t + 90));
  }
  FinishOutline(dest, work, startDirection, tooFew);
}

void AddNotchSide(PolygonShape& dest, const PolygonShape& source, int k, double depth, double notchDirection,
                  double startDirection, bool& tooFew, bool& failed) {
  tooFew = false;
  int n = source.SideCount;
  if (k < 1 || k > n) {
    CopyShape(dest, source, failed);
    return;
  }
  PolygonShape work;
  NewShape(work, n + 1, failed);
  if (failed) {
    FreeShape(dest);
    return;
  }
  CopyShapeHeader(work, source);
  std::vector<double> directions = ShapeDirections(source, startDirection);
  // The new side, at position k + 1, turns into the notch direction; the
  // side after it turns back into its own direction. The running directions
  // are not brought into 0..360, so the angles are.
  ShapeSide& cut = work.Sides[static_cast<std::size_t>(k)];
  cut.Angle = NormAngle(180 + directions[static_cast<std::size_t>(k - 1)] - notchDirection);
  for (int i = 1; i <= n; ++i) {
    ShapeSide& w = work.Sides[static_cast<std::size_t>(i <= k ? i - 1 : i)];
    w = source.Sides[static_cast<std::size_t>(i - 1)];
    double t = directions[static_cast<std::size_t>(i - 1)];
    SetConstructionLine(w, ShapeEndPoint(source, i - 1), ShapeEndPoint(source, i), t, 0, 0);
    if (i == k % n + 1) w.Angle = NormAngle(180 + notchDirection - t);
  }
  // The cut runs in the notch direction at Depth from the corner C.
  Point3D c = ShapeEndPoint(source, k);
  double b = notchDirection + 90;
  Point3D onCut{c.X + depth * CosDeg(b), c.Y + depth * SinDeg(b), 0};
  Point3D ahead{onCut.X + 100 * CosDeg(notchDirection), onCut.Y + 100 * SinDeg(notchDirection), 0};
  cut.LineStartX = ahead.X;
  cut.LineStartY = ahead.Y;
  cut.LineEndX = onCut.X;
  cut.LineEndY = onCut.Y;
  FinishOutline(dest, work, startDirection, tooFew);
}

}  // namespace kelvor
