#include "model/polygon_areas.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"

namespace kelvor {

namespace {

// The angle of the corner at the end of side I: that of the side after it.
double EndCorner(const PolygonShape& shape, int i) { return ShapeSideAt(shape, i + 1).Angle; }

// A new outline through Points, whose side k ends at Points[k - 1]; running
// out of memory for it is fatal in Routine.
void OutlineThrough(PolygonShape& outline, const std::vector<Point3D>& points, const char* routine) {
  bool failed = false;
  NewShape(outline, static_cast<int32_t>(points.size()), failed);
  if (failed) FatalError(std::string("Out of Memory in ") + routine, "", static_cast<int32_t>(points.size()));
  for (std::size_t k = 0; k < points.size(); ++k) {
    outline.Sides[k].EndX = points[k].X;
    outline.Sides[k].EndY = points[k].Y;
  }
  CalcShapeLengths(outline);
  CalcShapeAngles(outline);
}

// The area of an outline made from one of ParentCount sides. Each step
// makes outlines of fewer sides; one with as many could recurse without end
// (only a self-crossing outline gives one) and counts 0.
double AreaBelow(const PolygonShape& shape, double startDirection, int parentCount) {
  if (shape.SideCount >= parentCount) return 0;
  return ShapeArea(shape, startDirection);
}

// The outline through the corners that are not reflex. Its side 1 runs from
// its last point to its first, which need not be a side of the source, so
// its start direction is taken from those two points.
double DoBigShapeArea(const PolygonShape& shape) {
  std::vector<Point3D> points;
  for (int i = 1; i <= shape.SideCount; ++i)
    if (!IsReflexAngle(EndCorner(shape, i))) points.push_back(ShapeEndPoint(shape, i));
  if (points.size() < 3) return 0;
  PolygonShape big;
  OutlineThrough(big, points, "DoBigShapeArea");
  double bigStart = Atan2Deg(points.front().Y - points.back().Y, points.front().X - points.back().X);
  CalcShapeAnglesOriented(big, bigStart);
  return AreaBelow(big, bigStart, shape.SideCount);
}

// The notches: each runs from a corner that is not reflex over one or more
// reflex corners to the next corner that is not reflex, closed by the chord
// between the two. Straight corners end a notch as they do in the big
// shape, so that the big shape's outline and the notches' chords agree.
double DoSmallShapesArea(const PolygonShape& shape, double startDirection) {
  int n = shape.SideCount;
  std::vector<double> directions = ShapeDirections(shape, startDirection);
  double area = 0;
  for (int i = 1; i <= n; ++i) {
    if (IsReflexAngle(EndCorner(shape, i)) || !IsReflexAngle(EndCorner(shape, i + 1))) continue;
    // The notch's side 1 is side i + 1, from the corner into the notch; its
    // last side is the chord back to that corner.
    std::vector<Point3D> points;
    int k = i + 1;
    for (; k < i + n; ++k) {
      points.push_back(ShapeEndPoint(shape, k));
      if (k > i + 1 && !IsReflexAngle(EndCorner(shape, k))) break;
    }
    if (k == i + n) continue;  // nothing closes it: a self-crossing outline
    points.push_back(ShapeEndPoint(shape, i));
    PolygonShape notch;
    OutlineThrough(notch, points, "DoSmallShapesArea");
    // The notch runs clockwise, so its corners are oriented as the reflex
    // corners of an anticlockwise outline, and turned back after.
    for (ShapeSide& s : notch.Sides) s.Angle = 360 - s.Angle;
    double notchStart = directions[static_cast<std::size_t>(i % n)];
    CalcShapeAnglesOriented(notch, notchStart);
    for (ShapeSide& s : notch.Sides) s.Angle = 360 - s.Angle;
    area += AreaBelow(notch, notchStart, n);
  }
  return area;
}

}  // namespace

void ConvexShapeArea(const PolygonShape& shape, double& area, double& boxArea, double& width, double& height) {
  area = 0;
  int n = shape.SideCount;
  if (n > 0) {
    Point3D p1 = ShapeEndPoint(shape, 1);
    for (int i = 3; i <= n; ++i) {
      Point3D a = ShapeEndPoint(shape, i - 1);
      Point3D b = ShapeEndPoint(shape, i);
      area += Distance3D(p1, a) * Distance3D(a, b) * SinDeg(VertexAngle(p1, a, b)) * 0.0005 / 1000;
    }
  }
  width = 0;
  height = 0;
  std::vector<double> directions = ShapeDirections(shape, 0);
  for (std::size_t i = 0; i < shape.Sides.size(); ++i) {
    width += std::fabs(shape.Sides[i].Length * CosDeg(directions[i]));
    height += std::fabs(shape.Sides[i].Length * SinDeg(directions[i]));
  }
  width /= 2;
  height /= 2;
  boxArea = (height / 1000) * width / 1000;
}

double ShapeArea(const PolygonShape& shape, double startDirection) {
  if (IsShapeConvex(shape)) {
    double area, boxArea, width, height;
    ConvexShapeArea(shape, area, boxArea, width, height);
    return area;
  }
  return DoBigShapeArea(shape) - DoSmallShapesArea(shape, startDirection);
}

}  // namespace kelvor
