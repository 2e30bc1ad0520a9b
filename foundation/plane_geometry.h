#pragma once
// The predicates and constructions under the plan, roof and window geometry:
// ranges and angles compared with the system's tolerances (0.001 for exact,
// 0.5 for the nearest half unit), the angle at a vertex and between two
// planes, a signed distance, point in polygon, the crossing of two lines and
// small number helpers. Every division goes through SafeDivide.
#include <cstdint>
#include <span>

#include "foundation/degree_maths.h"

namespace kelvor {

// One side of a plane polygon, from (X1, Y1) to (X2, Y2), in millimetres.
struct Segment2D {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
};

// Tolerance tests: x between a and b in either order, within 0.001 / 0.5.
bool RealInRange(double a, double b, double x);
bool RealInRangeClose(double a, double b, double x);
// Two directions the same or opposite, within 0.5 degree.
bool AnglesParallel(double a, double b);
// How far two directions are from being parallel, in degrees.
double AngleDeviation(double a, double b);
// Two directions the same within 0.001 degree, compared round the circle:
// 0 and 359.9995 are the same.
bool SameDirection(double a, double b);

// Angles.
// A negative angle is brought into 0 < result <= 360 (-360 gives 360), any
// other into 0 <= result < 360. An infinite or NaN angle gives NaN.
double NormAngle(double a);
double HalfTurnsAngle(int n);  // n * 180 - 360: the interior angles of an n-gon
// The angle at p2 of the triangle p1, p2, p3 (0 to 180); 0 when p2 is within
// 0.001 of p1 or p3.
double VertexAngle(const Point3D& p1, const Point3D& p2, const Point3D& p3);
// The angle between the planes p1 p2 p3 and p2 p3 p4, which share p2-p3.
double DihedralAngle(const Point3D& p1, const Point3D& p2, const Point3D& p3, const Point3D& p4);
Point3D VectorFromCoords(double x1, double y1, double z1, double x2, double y2, double z2);  // (x1-x2, ...)

// Distances and lines.
// |p1p2|, negative when p2 lies on the segment from p1 to p3.
double SignedDistance3D(const Point3D& p1, const Point3D& p2, const Point3D& p3);
// True when (x, y) lies on a side (within 0.5) or inside the polygon.
bool PointInPolygon(double x, double y, std::span<const Segment2D> sides);
// The crossing (x, y) of the line through (x1, y1), (x2, y2) with the line
// through (x3, y3), (x4, y4). True when the lines cross and, where seg1 or
// seg2 asks, the crossing lies within that segment (0.5 tolerance). x and y
// are set in every case: the crossing of the lines, or 0 when they are
// parallel.
bool IntersectLines(double x1, double y1, double x2, double y2, bool seg1, double x3, double y3, double x4,
                    double y4, bool seg2, double& x, double& y);
// The value at x on the line through (x1, y1) and (x2, y2); y1 when x1 = x2.
double Interpolate(double x, double y1, double y2, double x1, double x2);

// Numbers.
// The integer part of x (towards zero), plus 1 when the fraction is not 0
// within 0.001: 2.3 gives 3, 2.0004 gives 2, -2.5 gives -1.
int32_t CeilReal(double x);
int RealSign(double x);  // -1, 0 or 1
void IncReal(double& x, double y);

}  // namespace kelvor
