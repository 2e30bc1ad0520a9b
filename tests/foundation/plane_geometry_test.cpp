/*
 * Checks angles, distances, polygon containment, line crossings and rounding through tables of
 * worked cases, many of them placed just inside or just outside a tolerance. Two margins recur: a
 * tight one of about 0.001 and a loose one of about 0.5. For NormAngle and PointInPolygon a
 * slower, plainer calculation in the test serves as the reference. The fixture runs MathsInit
 * first; it is used for the vertex angle, the dihedral angle and the degenerate input, while the
 * other tests run without it.
 */
#include "foundation/plane_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace kelvor {
namespace {

class PlaneGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { MathsInit(); }
};

// A closed polygon through the given corners.
std::vector<Segment2D> Polygon(const std::vector<std::pair<double, double>>& corners) {
  std::vector<Segment2D> sides;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    // The modulo joins the last corner back to the first, so n corners give n sides.
    const auto& b = corners[(i + 1) % corners.size()];
    sides.push_back({a.first, a.second, b.first, b.second});
  }
  return sides;
}

TEST(PlaneGeometryTolerances, RangesInEitherOrder) {
  struct Case {
    double a, b, x;
    bool inRange, inRangeClose;
  };
  // The limits may come in either order. Between 5 and 10, 4.998 is too far out for the tight
  // check but passes the loose one, 4.6 still passes the loose one, and 4.4 fails both.
  const Case cases[] = {{10, 5, 10.0009, true, true}, {5, 10, 4.998, false, true}, {5, 10, 4.6, false, true},
                        {5, 10, 4.4, false, false},   {10, 5, 7, true, true},     {5, 5, 5.0005, true, true},
                        {-3, -8, -8.0011, false, true}, {0, 0, 0.6, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(RealInRange(c.a, c.b, c.x), c.inRange) << c.a << " " << c.b << " " << c.x;
    EXPECT_EQ(RealInRangeClose(c.a, c.b, c.x), c.inRangeClose) << c.a << " " << c.b << " " << c.x;
  }
}

TEST(PlaneGeometryTolerances, ParallelDirections) {
  struct Case {
    double a, b;
    bool parallel;
    double deviation;
  };
  // Opposite directions count as parallel, so 190.4 against 10 deviates by only 0.4, and 0 against
  // 359.8 by 0.2 across the full turn. A deviation of 0.4 still passes and 0.6 doesn't.
  const Case cases[] = {{190.4, 10, true, 0.4}, {0, 359.8, true, 0.2}, {10, 100, false, 90},
                        {10, 195, false, 5},    {45, 45.3, true, 0.3}, {30, 210.6, false, 0.6}};
  for (const Case& c : cases) {
    EXPECT_EQ(AnglesParallel(c.a, c.b), c.parallel) << c.a << " " << c.b;
    // Swapping the two angles must not change the answer.
    EXPECT_EQ(AnglesParallel(c.b, c.a), c.parallel) << c.b << " " << c.a;
    EXPECT_NEAR(AngleDeviation(c.a, c.b), c.deviation, 1e-9) << c.a << " " << c.b;
    EXPECT_NEAR(AngleDeviation(c.b, c.a), c.deviation, 1e-9) << c.b << " " << c.a;
  }
}

// What adding or subtracting whole turns one at a time gives.
double NormAngleByTurns(double a) {
  // The two branches end in different ranges. A negative angle lands above 0 and up to 360
  // inclusive, so -720 gives 360; the others land from 0 to just below 360, so 720 gives 0.
  if (a < 0) {
    while (a <= 0) a += 360;
  } else {
    while (a >= 360) a -= 360;
  }
  return a;
}

TEST(PlaneGeometryAngles, NormAngle) {
  struct Case {
    double a, expected;
  };
  const Case cases[] = {{-30, 330},  {720, 0},         {-720, 360}, {0, 0},       {360, 0},    {-360, 360},
                        {359.9, 359.9}, {-0.5, 359.5}, {1000.25, 280.25}, {-1000.25, 79.75}, {90, 90}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NormAngle(c.a), c.expected) << c.a;
  for (double a : {-1e-300, -12345.678, 98765.4321, 7200.001, -7200.001, 359.99999999999994, -1e7 - 0.3}) {
    // Exact equality on purpose: the result must match repeated turns to the last bit. For -1e-300
    // the sum with 360 rounds to exactly 360.
    EXPECT_EQ(NormAngle(a), NormAngleByTurns(a)) << a;
  }
  // Angles no loop of turns would ever bring into range.
  double huge = NormAngle(1e300);
  EXPECT_GE(huge, 0);
  EXPECT_LT(huge, 360);
  // A huge negative angle keeps the range of its sign, which leaves out 0 and includes 360.
  EXPECT_GT(NormAngle(-1e300), 0);
  EXPECT_LE(NormAngle(-1e300), 360);
  // Infinity has no remainder, so the result is NaN; the call must still return.
  EXPECT_TRUE(std::isnan(NormAngle(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(NormAngle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(PlaneGeometryAngles, HalfTurnsAngle) {
  // The values fit (n - 2) * 180, the sum of the inner angles of a polygon with n corners.
  EXPECT_EQ(HalfTurnsAngle(3), 180);
  EXPECT_EQ(HalfTurnsAngle(4), 360);
  EXPECT_EQ(HalfTurnsAngle(6), 720);
}

TEST_F(PlaneGeometryTest, VertexAngle) {
  struct Case {
    Point3D p1, p2, p3;
    double degrees;
  };
  // The angle is measured at p2 between the directions to p1 and p3. If either point lies within
  // 0.001 of p2 there is no direction, and the result is 0. In the last case the arms are (0, 0,
  // -3000) and (1000, 0, 1000), which gives 135.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90},
      {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0},           // p1 on p2
      {{1, 0, 0}, {0, 0, 0}, {0.0005, 0, 0}, 0},      // p3 within 0.001 of p2
      {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, 180},
      {{2, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0},
      {{0, 0, 0}, {1000, 0, 0}, {500, 0, 866.0254037844386}, 60},
      {{0, 0, 0}, {0, 0, 3000}, {1000, 0, 4000}, 135},
  };
  for (const Case& c : cases) EXPECT_NEAR(VertexAngle(c.p1, c.p2, c.p3), c.degrees, 1e-6) << c.degrees;
  // Nearly straight on long sides, where the cosine may round past -1.
  double a = VertexAngle({-123456.789, 0, 1e-9}, {0, 0, 0}, {98765.4321, 0, 0});
  // The arc cosine of a value below -1 would be NaN, so this fails if the cosine isn't kept in
  // range.
  EXPECT_TRUE(std::isfinite(a));
  EXPECT_NEAR(a, 180, 0.01);
}

// The angle is taken about the shared edge from p2 to p3. A p4 on the same side as p1 gives 0, one
// on the far side gives 180, and (0, 1, 1), half way up, gives 45. How far along the edge p4 lies
// makes no difference.
TEST_F(PlaneGeometryTest, DihedralAngle) {
  struct Case {
    Point3D p4;
    double degrees;
  };
  // The first plane is z = 0 through (0, 1, 0), (0, 0, 0) and the shared
  // edge to (1, 0, 0).
  const Case cases[] = {{{0, 0, 1}, 90},  {{2, 1, 0}, 0},  {{2, -1, 0}, 180},
                        {{0, 1, 1}, 45},  {{5, 0, 0}, 0}};  // the last on the edge: no second plane
  for (const Case& c : cases) {
    EXPECT_NEAR(DihedralAngle({0, 1, 0}, {0, 0, 0}, {1, 0, 0}, c.p4), c.degrees, 1e-6)
        << c.p4.X << "," << c.p4.Y << "," << c.p4.Z;
  }
}

TEST(PlaneGeometryDistances, VectorFromCoordsAndSignedDistance) {
  // The second triple is subtracted from the first, so X is 5 - 1 = 4.
  Point3D v = VectorFromCoords(5, 7, 9, 1, 2, 3);
  EXPECT_EQ(v.X, 4);
  EXPECT_EQ(v.Y, 5);
  EXPECT_EQ(v.Z, 6);
  struct Case {
    Point3D p3;
    double distance;
  };
  // The size is the distance between the first two points, 5 throughout; the third point only sets
  // the sign. It is negative when that point lies straight ahead beyond the second, even by
  // 0.0005, and positive when it lies behind, off the line or on the second point.
  const Case cases[] = {{{10, 0, 0}, -5}, {{-10, 0, 0}, 5}, {{10, 10, 0}, 5}, {{5, 0, 0}, 5}, {{5.0005, 0, 0}, -5}};
  for (const Case& c : cases) EXPECT_NEAR(SignedDistance3D({0, 0, 0}, {5, 0, 0}, c.p3), c.distance, 1e-12) << c.p3.X;
}

TEST(PlaneGeometryPolygons, PointInSquare) {
  const auto square = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  struct Case {
    double x, y;
    bool inside;
  };
  // A point counts as inside a little beyond a side: 0.4 outside passes and 0.6 doesn't. Corners
  // and sides themselves are inside.
  const Case cases[] = {{50, 50, true},   {150, 50, false},  {100.3, 50, true}, {50, 0, true},
                        {-0.4, 50, true}, {-0.6, 50, false}, {50, 100.4, true}, {50, 100.6, false},
                        {0, 0, true},     {100, 100, true},  {50, -10, false},
                        // Level with the top and bottom sides, to the right and left.
                        {150, 100, false}, {150, 0, false}, {-50, 100, false}, {-50, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.x, c.y, square), c.inside) << c.x << "," << c.y;
}

TEST(PlaneGeometryPolygons, PointLevelWithAVertexOrBeyondASteepSide) {
  const auto triangle = Polygon({{0, 0}, {100, 0}, {50, 100}});
  const auto diamond = Polygon({{50, 0}, {100, 50}, {50, 100}, {0, 50}});
  // An L-shaped plan with its notch at the top right.
  const auto plan = Polygon({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}});
  // Its last side runs steeply down to (0, 10).
  const auto steep = Polygon({{0, 10}, {100, 10}, {100, 300}, {10, 300}});
  struct Case {
    const std::vector<Segment2D>* polygon;
    double x, y;
    bool inside;
  };
  // From (50, 50) in the diamond a level ray runs into the corner (100, 50), which two sides
  // share; counted twice, it would put the centre outside. The point (0.2, 5) is close to the
  // extended line of the steep side but 5 below its end, so the margin must not reach it.
  const Case cases[] = {{&triangle, 80, 100, false}, {&triangle, 20, 100, false}, {&triangle, 50, 99, true},
                        {&triangle, 50, 100, true},  {&diamond, 50, 50, true},    {&diamond, 120, 50, false},
                        {&diamond, -20, 50, false},  {&plan, 150, 150, false},    {&plan, 50, 150, true},
                        {&plan, 150, 50, true},      {&plan, 300, 100, false},    {&plan, 150, 100, true},
                        {&plan, 300, 200, false},    {&plan, 150, 200, false},    {&steep, 0.2, 5, false},
                        {&steep, 0.2, 10.3, true},   {&steep, -0.2, 12, true}};
  for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.x, c.y, *c.polygon), c.inside) << c.x << "," << c.y;
  // With no sides there is nothing to be inside of.
  EXPECT_FALSE(PointInPolygon(0, 0, std::vector<Segment2D>{}));
}

double DistanceToSide(double x, double y, const Segment2D& s) {
  double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
  // The fraction along the side at which the point projects, held between 0 and 1 so that beyond
  // an end the distance is measured to the corner.
  double t = std::clamp(((x - s.X1) * dx + (y - s.Y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (s.X1 + t * dx), y - (s.Y1 + t * dy));
}

// Away from its sides, a point is inside exactly when a ray from it crosses
// the outline an odd number of times.
TEST(PlaneGeometryPolygons, AgreesWithPlainCrossingCountAwayFromTheSides) {
  // A fixed seed gives the same shapes and points whenever the test runs with the same library.
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> radius(200, 1000);
  std::uniform_real_distribution<double> coordinate(-1100, 1100);
  std::uniform_int_distribution<int> corners(3, 12);
  int tested = 0;
  for (int shape = 0; shape < 200; ++shape) {
    // A star-shaped outline; every third one on a 100 mm grid, so that many
    // points lie level with corners and sides.
    std::vector<std::pair<double, double>> points;
    int n = corners(random);
    for (int i = 0; i < n; ++i) {
      // Corners are placed at equal steps of angle, so the outline goes once round the origin
      // while the radius varies.
      double a = 2 * std::numbers::pi * i / n;
      double x = radius(random) * std::cos(a), y = radius(random) * std::sin(a);
      if (shape % 3 == 0) x = std::round(x / 100) * 100, y = std::round(y / 100) * 100;
      points.push_back({x, y});
    }
    const auto sides = Polygon(points);
    for (int k = 0; k < 200; ++k) {
      // The coordinates reach 1100, past the largest radius of 1000, so points also fall well
      // outside the outline.
      double x = coordinate(random), y = coordinate(random);
      // Rounding y puts half of the points for a grid shape on the same levels as its corners,
      // where counting crossings is most delicate.
      if (shape % 3 == 0 && k % 2 == 0) y = std::round(y / 100) * 100;
      bool nearSide = false;
      for (const Segment2D& s : sides) nearSide = nearSide || DistanceToSide(x, y, s) < 1.5;
      // Close to a side the margin of PointInPolygon and the plain count may rightly differ, so
      // those points are left out.
      if (nearSide) continue;
      bool inside = false;
      // A side counts only when its ends lie on different sides of the level y, with an end
      // exactly on y taken as not above. A corner passed by the ray is thus counted once, and a
      // level side drops out before the division by Y2 - Y1.
      for (const Segment2D& s : sides)
        if ((s.Y1 > y) != (s.Y2 > y) && x < s.X1 + (y - s.Y1) * (s.X2 - s.X1) / (s.Y2 - s.Y1)) inside = !inside;
      ASSERT_EQ(PointInPolygon(x, y, sides), inside) << "shape " << shape << " point " << x << "," << y;
      ++tested;
    }
  }
  // Of the 40000 points drawn more than half must remain, or the comparison would prove little.
  EXPECT_GT(tested, 20000);
}

TEST(PlaneGeometryLines, IntersectLines) {
  struct Case {
    Segment2D a;
    bool seg1;
    Segment2D b;
    bool seg2;
    bool ok;
    double x, y;
  };
  // A true flag limits that line to its segment. When the crossing falls outside, the result is
  // false but x and y still hold it: the second case meets at (2.5, 2.5). Parallel lines give
  // false and 0, 0.
  const Case cases[] = {
      {{0, 0, 10, 10}, true, {0, 10, 10, 0}, true, true, 5, 5},
      {{0, 0, 1, 1}, true, {5, 0, 6, -1}, true, false, 2.5, 2.5},      // the lines cross beyond the segments
      {{0, 0, 1, 1}, false, {5, 0, 6, -1}, false, true, 2.5, 2.5},
      {{0, 0, 10, 0}, true, {0, 5, 10, 5}, true, false, 0, 0},         // parallel
      {{0, 0, 10, 10}, false, {0, 1, 10, 11.0005}, false, false, 0, 0}, // slopes equal within 0.001
      {{3, 0, 3, 10}, true, {0, 0, 10, 10}, true, true, 3, 3},         // first vertical
      {{0, 0, 10, 10}, true, {3, 0, 3.0005, 10}, true, true, 3, 3},    // second vertical within 0.001
      {{3, 0, 3, 10}, false, {4, 0, 4, 10}, false, false, 0, 0},       // both vertical
      {{0, 0, 10, 10}, false, {20, 0, 20, 10}, true, false, 20, 20},   // outside the second segment
      {{0, 0, 10, 0}, true, {10.4, -5, 10.4, 5}, true, true, 10.4, 0}, // within 0.5 of the end
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that the outputs are written even when the lines are parallel, where 0
    // is expected.
    double x = -1, y = -1;
    bool ok = IntersectLines(c.a.X1, c.a.Y1, c.a.X2, c.a.Y2, c.seg1, c.b.X1, c.b.Y1, c.b.X2, c.b.Y2, c.seg2, x, y);
    EXPECT_EQ(ok, c.ok) << c.x << "," << c.y;
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
  }
}

TEST(PlaneGeometryLines, Interpolate) {
  struct Case {
    double x, y1, y2, x1, x2, expected;
  };
  // Values outside x1 to x2 continue the line: 15 gives 100 + 15 * 10 = 250. When x1 and x2
  // coincide, or differ by just 1e-12, the result is y1 instead of a division by almost nothing.
  const Case cases[] = {{5, 100, 200, 0, 10, 150}, {15, 100, 200, 0, 10, 250}, {0, 100, 200, 0, 10, 100},
                        {2, 7, -3, 4, 4, 7},       {2, 7, -3, 4, 4 + 1e-12, 7}, {4, 7, 9, 2, 6, 8}};
  for (const Case& c : cases) EXPECT_NEAR(Interpolate(c.x, c.y1, c.y2, c.x1, c.x2), c.expected, 1e-9) << c.x;
}

TEST(PlaneGeometryNumbers, CeilRealSignAndInc) {
  struct Case {
    double x;
    int32_t ceiling;
  };
  // The cases fit cutting off the fraction and adding 1, so -2.5 gives -2 + 1 = -1 and -0.7 gives
  // 0 + 1 = 1, unlike std::ceil. A value within about 0.001 of a whole number gives that number,
  // and results beyond 32 bits stop at the limits.
  const Case cases[] = {{2.3, 3},   {2.0004, 2},  {-2.5, -1},  {-2.0004, -2}, {2.9995, 3},
                        {0, 0},     {3, 3},       {-0.7, 1},   {1e20, INT32_MAX}, {-1e20, INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(CeilReal(c.x), c.ceiling) << c.x;
  EXPECT_EQ(RealSign(-0.0001), -1);
  EXPECT_EQ(RealSign(0), 0);
  // There is no tolerance here: the smallest positive value already counts as positive.
  EXPECT_EQ(RealSign(1e-300), 1);
  double x = 1.5;
  IncReal(x, 2.25);
  EXPECT_EQ(x, 3.75);
}

// Coincident points, zero-length sides and parallel lines never give NaN or
// infinity.
TEST_F(PlaneGeometryTest, DegenerateInputGivesFiniteResults) {
  // 1e-12 is below the tolerances without being zero, and 1e50 makes large products whose squares
  // still fit a double.
  const double values[] = {0, 1e-12, -1e-12, 1, 1000, -1000, 1e50, -1e50};
  // All 64 pairs are tried, including equal ones, where p and q become the same point.
  for (double v : values) {
    for (double w : values) {
      SCOPED_TRACE(std::to_string(v) + " " + std::to_string(w));
      Point3D p{v, w, v};
      Point3D q{w, v, w};
      EXPECT_TRUE(std::isfinite(VertexAngle(p, p, q)));
      EXPECT_TRUE(std::isfinite(VertexAngle(p, q, p)));
      EXPECT_TRUE(std::isfinite(VertexAngle(p, q, Point3D{v, v, v})));
      EXPECT_TRUE(std::isfinite(DihedralAngle(p, q, p, q)));
      EXPECT_TRUE(std::isfinite(DihedralAngle(p, q, Point3D{}, Point3D{v, v, w})));
      EXPECT_TRUE(std::isfinite(SignedDistance3D(p, q, p)));
      // Both ends of the x range are w, so the span is zero for every pair.
      EXPECT_TRUE(std::isfinite(Interpolate(v, w, v, w, w)));
      EXPECT_TRUE(std::isfinite(Interpolate(w, v, w, v, w)));
      double x = 0, y = 0;
      // Both segments start and end at the same point, so neither has a direction.
      IntersectLines(v, w, v, w, true, w, v, w, v, true, x, y);
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
      // The second line is the first one run backwards, so the two coincide.
      IntersectLines(v, w, w, v, false, w, v, v, w, false, x, y);
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
      // Both lines have the direction (v, w), so they are parallel, or single points when v and w
      // are 0.
      IntersectLines(0, 0, v, w, false, 1, 1, 1 + v, 1 + w, false, x, y);
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
      const std::vector<Segment2D> sides = {{v, w, v, w}, {v, w, w, v}, {w, v, v, w + 1e-12}};
      // The answer isn't checked; the calls only have to return on a side of zero length and on
      // two sides that nearly coincide.
      PointInPolygon(v, w, sides);
      PointInPolygon(w, v, sides);
    }
  }
}

}  // namespace
}  // namespace kelvor
