/*
 * Holds outlines in two forms and converts between them: lengths and angles give end points by
 * walking the running directions, and end points give lengths and angles back. Going back takes
 * CalcShapeLengths and CalcShapeAngles first, since CalcShapeAnglesOriented uses both results to
 * tell reflex corners from convex ones. The sides' bytes are charged to the heap budget in
 * NewShape and follow the sides through moves until FreeShape, an assignment or the destructor
 * releases them.
 */
#include "model/polygon_shapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "foundation/degree_maths.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"

namespace kelvor {

// The charge passes over with the sides and the source's becomes 0, or both destructors would
// release the same bytes.
PolygonShape::PolygonShape(PolygonShape&& other) noexcept
    : SideCount(std::exchange(other.SideCount, 0)),
      Sides(std::move(other.Sides)),
      Charge(std::exchange(other.Charge, 0)) {
  CopyShapeHeader(*this, other);
  other.Sides.clear();
}

PolygonShape& PolygonShape::operator=(PolygonShape&& other) noexcept {
  if (this != &other) {
    // The old sides' bytes must be released before Charge is overwritten below.
    ReleaseCharge(Charge);
    SideCount = std::exchange(other.SideCount, 0);
    CopyShapeHeader(*this, other);
    Sides = std::move(other.Sides);
    other.Sides.clear();
    Charge = std::exchange(other.Charge, 0);
  }
  return *this;
}

PolygonShape::~PolygonShape() { ReleaseCharge(Charge); }

void NewShape(PolygonShape& shape, int32_t n, bool& failed) {
  FreeShape(shape);
  // The range tests come first, so a refused count charges nothing; 32767 is the most SideCount
  // can hold.
  failed = n < 0 || n > INT16_MAX || !ChargeBlock(ShapeSideBytes, n);
  if (failed) return;
  shape.Charge = ShapeSideBytes * n;
  shape.Sides.assign(static_cast<std::size_t>(n), ShapeSide{});
  shape.SideCount = static_cast<int16_t>(n);
}

void FreeShape(PolygonShape& shape) {
  ReleaseCharge(std::exchange(shape.Charge, 0));
  shape.Sides.clear();
  shape.Sides.shrink_to_fit();
  shape.SideCount = 0;
}

void CopyShapeHeader(PolygonShape& dest, const PolygonShape& source) {
  dest.ViewLeft = source.ViewLeft;
  dest.ViewTop = source.ViewTop;
  dest.ViewRight = source.ViewRight;
  dest.ViewBottom = source.ViewBottom;
  dest.Scale = source.Scale;
  dest.Aspect = source.Aspect;
  dest.OriginX = source.OriginX;
  dest.OriginY = source.OriginY;
  dest.MinX = source.MinX;
  dest.MaxX = source.MaxX;
  dest.MinY = source.MinY;
  dest.MaxY = source.MaxY;
}

void CopyShape(PolygonShape& dest, const PolygonShape& source, bool& failed) {
  // Without this test NewShape would release the very sides that are to be copied.
  if (&dest == &source) {
    failed = false;
    return;
  }
  NewShape(dest, source.SideCount, failed);
  if (failed) return;
  CopyShapeHeader(dest, source);
  dest.Sides = source.Sides;
}

void CalcShapeBounds(PolygonShape& shape) {
  if (shape.SideCount == 0) return;
  // Starting from a real end point, not from 0, keeps the origin out of the bounds of an outline
  // that lies away from it.
  shape.MinX = shape.MaxX = shape.Sides[0].EndX;
  shape.MinY = shape.MaxY = shape.Sides[0].EndY;
  for (const ShapeSide& s : shape.Sides) {
    shape.MinX = std::min(shape.MinX, s.EndX);
    shape.MaxX = std::max(shape.MaxX, s.EndX);
    shape.MinY = std::min(shape.MinY, s.EndY);
    shape.MaxY = std::max(shape.MaxY, s.EndY);
  }
}

void CalcShapePoints(PolygonShape& shape, double startDirection) {
  std::vector<double> directions = ShapeDirections(shape, startDirection);
  double x = 0;
  double y = 0;
  for (std::size_t i = 0; i < shape.Sides.size(); ++i) {
    ShapeSide& s = shape.Sides[i];
    x += s.Length * CosDeg(directions[i]);
    y += s.Length * SinDeg(directions[i]);
    s.EndX = x;
    s.EndY = y;
  }
  CalcShapeBounds(shape);
  // A square of side 100 walked from direction 0 has bounds 0 to 100 both ways, so it moves by -50
  // and its first end point (100, 0) becomes (50, -50).
  double dx = (shape.MinX + shape.MaxX) / 2;
  double dy = (shape.MinY + shape.MaxY) / 2;
  for (ShapeSide& s : shape.Sides) {
    s.EndX -= dx;
    s.EndY -= dy;
  }
  CalcShapeBounds(shape);
}

void CalcShapeLengths(PolygonShape& shape) {
  for (int i = 1; i <= shape.SideCount; ++i)
    shape.Sides[static_cast<std::size_t>(i - 1)].Length =
        Distance3D(ShapeEndPoint(shape, i - 1), ShapeEndPoint(shape, i));
}

// For side 1 the index i - 2 is -1, which ShapeSideAt wraps to the last side but one, whose end is
// where the last side starts.
void CalcShapeAngles(PolygonShape& shape) {
  for (int i = 1; i <= shape.SideCount; ++i)
    shape.Sides[static_cast<std::size_t>(i - 1)].Angle =
        VertexAngle(ShapeEndPoint(shape, i - 2), ShapeEndPoint(shape, i - 1), ShapeEndPoint(shape, i));
}

// Each corner but the first is tried both ways: the angle that predicts the
// side's end point (from the end point before it, its length and the running
// direction) more closely is kept. A test against a fixed distance would miss
// reflex corners within 30 degrees of straight. Side 1 runs in the start
// direction whatever its angle, so its corner is the one whose turn closes
// the outline from the last side's direction back to the start direction.
void CalcShapeAnglesOriented(PolygonShape& shape, double startDirection) {
  double t = startDirection;
  for (int i = 2; i <= shape.SideCount; ++i) {
    ShapeSide& s = shape.Sides[static_cast<std::size_t>(i - 1)];
    Point3D from = ShapeEndPoint(shape, i - 1);
    Point3D to = ShapeEndPoint(shape, i);
    auto miss = [&](double angle) {
      double d = t + 180 - angle;
      return Distance3D({from.X + s.Length * CosDeg(d), from.Y + s.Length * SinDeg(d), 0}, to);
    };
    // With heading 0 and a stored 90, a side that really runs towards -90 is met by 270, not 90,
    // so 270 is kept and the heading becomes -90. On a tie the angle stays.
    if (miss(360 - s.Angle) < miss(s.Angle)) s.Angle = 360 - s.Angle;
    t += 180 - s.Angle;
  }
  if (shape.SideCount == 0) return;
  ShapeSide& first = shape.Sides[0];
  double closingTurn = startDirection - t;
  // Turns are compared modulo 360 because the heading is never reduced: an anticlockwise square
  // from 0 ends at 270, so the closing turn is -270, which matches side 1's turn of 90.
  auto gap = [&](double turn) { return std::fabs(std::remainder(turn - closingTurn, 360)); };
  if (gap(first.Angle - 180) < gap(180 - first.Angle)) first.Angle = 360 - first.Angle;
}

bool IsReflexAngle(double angle) { return angle > 180 && !RealEqual(angle, 180); }

bool IsShapeConvex(const PolygonShape& shape) {
  return std::none_of(shape.Sides.begin(), shape.Sides.end(), [](const ShapeSide& s) { return IsReflexAngle(s.Angle); });
}

const ShapeSide& ShapeSideAt(const PolygonShape& shape, int i) {
  int n = shape.SideCount;
  // The remainder of a negative number is negative in C++, so n is added before the second one:
  // with 4 sides, i = 0 gives index 3.
  return shape.Sides[static_cast<std::size_t>(((i - 1) % n + n) % n)];
}

Point3D ShapeEndPoint(const PolygonShape& shape, int i) {
  const ShapeSide& s = ShapeSideAt(shape, i);
  return {s.EndX, s.EndY, 0};
}

std::vector<double> ShapeDirections(const PolygonShape& shape, double startDirection) {
  std::vector<double> directions;
  double t = startDirection;
  for (int i = 1; i <= shape.SideCount; ++i) {
    // Side 1's angle is left out, as the start direction already is its direction; a square from 0
    // gives 0, 90, 180, 270.
    if (i > 1) t += 180 - shape.Sides[static_cast<std::size_t>(i - 1)].Angle;
    directions.push_back(t);
  }
  return directions;
}

void AddSideTurn(const PolygonShape& shape, double& heading, int i) {
  if (shape.SideCount > 0) heading += 180 - ShapeSideAt(shape, i).Angle;
}

// Undoes AddSideTurn for side 1: heading 0 with an angle of 90 gives -90, and turning by side 1
// then brings it back to 0.
double HeadingBeforeFirstSide(double heading, const PolygonShape& shape) {
  return shape.SideCount > 0 ? heading - 180 + ShapeSideAt(shape, 1).Angle : heading;
}

}  // namespace kelvor
