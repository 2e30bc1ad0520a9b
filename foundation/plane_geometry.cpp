#include "foundation/plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/text_convert.h"

namespace kelvor {

namespace {

constexpr double ExactTolerance = 0.001;
constexpr double HalfUnitTolerance = 0.5;

bool InRangeWithin(double a, double b, double x, double tolerance) {
  return (a - tolerance <= x && x <= b + tolerance) || (b - tolerance <= x && x <= a + tolerance);
}

// The X at height y of the line through a side that is not horizontal.
double CrossingX(const Segment2D& s, double y) {
  if (RealClose(s.X1, s.X2)) return s.X1;
  double slope = SafeDivide(s.Y2 - s.Y1, s.X2 - s.X1, 0);
  return s.X1 + SafeDivide(y - s.Y1, slope, 0);
}

}  // namespace

bool RealInRange(double a, double b, double x) { return InRangeWithin(a, b, x, ExactTolerance); }

bool RealInRangeClose(double a, double b, double x) { return InRangeWithin(a, b, x, HalfUnitTolerance); }

bool AnglesParallel(double a, double b) {
  if (a > b) std::swap(a, b);
  return RealClose(b, a) || RealClose(b, a + 180) || RealClose(b, a + 360);
}

double AngleDeviation(double a, double b) {
  if (a > b) std::swap(a, b);
  return std::min({std::fabs(b - a), std::fabs(b - a - 180), std::fabs(b - a - 360)});
}

bool SameDirection(double a, double b) {
  const double apart = std::fabs(std::fmod(a - b, 360));
  return RealEqual(std::min(apart, 360 - apart), 0);
}

// fmod gives exactly what adding or subtracting 360 one turn at a time
// would, without a loop that a huge angle would never leave.
double NormAngle(double a) {
  double r = std::fmod(a, 360);
  return a < 0 ? r + 360 : r;
}

double HalfTurnsAngle(int n) { return n * 180.0 - 360; }

// The law of cosines, with a = |p2p3|, c = |p1p2| and b = |p1p3|.
double VertexAngle(const Point3D& p1, const Point3D& p2, const Point3D& p3) {
  double a = Distance3D(p2, p3);
  double c = Distance3D(p1, p2);
  if (RealEqual(a, 0) || RealEqual(c, 0)) return 0;
  double b = Distance3D(p1, p3);
  return ArcCosDeg(SafeDivide(a * a + c * c - b * b, 2 * a * c, 1));
}

double DihedralAngle(const Point3D& p1, const Point3D& p2, const Point3D& p3, const Point3D& p4) {
  Point3D v1 = SubVector(p1, p2);
  Point3D v2 = SubVector(p2, p3);
  Point3D v3 = SubVector(p2, p4);
  return VertexAngle(CrossProduct(v1, v2), Point3D{}, CrossProduct(v2, v3));
}

Point3D VectorFromCoords(double x1, double y1, double z1, double x2, double y2, double z2) {
  return {x1 - x2, y1 - y2, z1 - z2};
}

double SignedDistance3D(const Point3D& p1, const Point3D& p2, const Point3D& p3) {
  double d12 = Distance3D(p1, p2);
  double d13 = Distance3D(p1, p3);
  double d23 = Distance3D(p2, p3);
  return d12 < d13 && RealEqual(d13 - d12, d23) ? -d12 : d12;
}

// A point is on the polygon when it lies on a horizontal side (within 0.5)
// or when the crossing of a side at its height is within 0.5 of it (sides
// that start at the point's height are left to the side that ends there).
// That crossing must lie within the side's extent, 0.5 either way, in both X
// and Y: on a steep side the X range alone would reach far past its ends.
// Otherwise the crossings to its left are counted; a side counts when one of
// its ends is above the point's height and the other not, so that a ray
// through a vertex or along a horizontal side counts only the sides it
// really crosses.
bool PointInPolygon(double x, double y, std::span<const Segment2D> sides) {
  int crossings = 0;
  for (const Segment2D& s : sides) {
    if (RealClose(s.Y1, s.Y2)) {
      if (RealClose(s.Y1, y) && RealInRangeClose(s.X1, s.X2, x)) return true;
    } else if (!RealClose(s.Y1, y)) {
      double xc = CrossingX(s, y);
      bool meets = RealInRangeClose(s.Y1, s.Y2, y) && RealInRangeClose(s.X1, s.X2, xc);
      if (meets && RealClose(xc, x)) return true;
    }
    if ((s.Y1 > y) != (s.Y2 > y) && CrossingX(s, y) < x) ++crossings;
  }
  return crossings % 2 == 1;
}

bool IntersectLines(double x1, double y1, double x2, double y2, bool seg1, double x3, double y3, double x4,
                    double y4, bool seg2, double& x, double& y) {
  bool vertical1 = RealEqual(x1, x2);
  bool vertical2 = RealEqual(x3, x4);
  double m1 = vertical1 ? 0 : SafeDivide(y2 - y1, x2 - x1, 0);
  double m2 = vertical2 ? 0 : SafeDivide(y4 - y3, x4 - x3, 0);
  x = 0;
  y = 0;
  if (vertical1 && vertical2) return false;
  if (vertical1) {
    x = x1;
  } else if (vertical2) {
    x = x3;
  } else {
    if (RealEqual(m1, m2)) return false;
    x = SafeDivide(y3 - y1 + m1 * x1 - m2 * x3, m1 - m2, 0);
  }
  y = vertical2 ? y1 + m1 * (x - x1) : y3 + m2 * (x - x3);
  if (seg1 && !(RealInRangeClose(x1, x2, x) && RealInRangeClose(y1, y2, y))) return false;
  if (seg2 && !(RealInRangeClose(x3, x4, x) && RealInRangeClose(y3, y4, y))) return false;
  return true;
}

double Interpolate(double x, double y1, double y2, double x1, double x2) {
  return SafeDivide(y1 * (x2 - x) + y2 * (x - x1), x2 - x1, y1);
}

int32_t CeilReal(double x) {
  double whole = std::trunc(x);
  if (!RealEqual(x - whole, 0)) whole += 1;
  return ClampToLong(whole);
}

int RealSign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

void IncReal(double& x, double y) { x += y; }

}  // namespace kelvor
