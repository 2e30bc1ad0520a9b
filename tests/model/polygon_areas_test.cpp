#include "model/polygon_areas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "tests/model/shape_test_support.h"

namespace kelvor {
namespace {

using test::XY;

class PolygonAreasTest : public test::ShapeTest {
 protected:
  static double AreaThrough(const std::vector<XY>& points) {
    double start = 0;
    PolygonShape shape = test::ShapeThrough(points, start);
    return ShapeArea(shape, start);
  }
};

// The area by the shoelace formula, in square metres.
double Shoelace(const std::vector<XY>& points) {
  double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const XY& a = points[i];
    const XY& b = points[(i + 1) % points.size()];
    twice += a.X * b.Y - b.X * a.Y;
  }
  return twice / 2 / 1e6;
}

TEST_F(PolygonAreasTest, SquareOfOneMetre) {
  PolygonShape square = test::ShapeOf({{1000, 90}, {1000, 90}, {1000, 90}, {1000, 90}});
  EXPECT_NEAR(ShapeArea(square, 0), 1.0, 1e-9);
}

// Width and height are half the sums of the sides' projections walking from
// direction 0, whatever direction the points were made from: the rectangle
// round the outline aligned with side 1.
TEST_F(PolygonAreasTest, ConvexAreaAndExtent) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> sides;
    double start;
    double area, width, height;
  };
  const double slant = 500 * std::numbers::sqrt2;  // the sloping sides of a triangle 1000 wide, 500 high
  const Case cases[] = {
      // 1000 x 500 = 0.5 m2.
      {"rectangle", {{1000, 90}, {500, 90}, {1000, 90}, {500, 90}}, 0, 0.5, 1000, 500},
      {"rectangle made at 30 degrees", {{1000, 90}, {500, 90}, {1000, 90}, {500, 90}}, 30, 0.5, 1000, 500},
      // 1000 x 500 / 2 = 0.25 m2; width (1000 + 500 + 500) / 2, height (0 + 500 + 500) / 2.
      {"triangle", {{1000, 45}, {slant, 45}, {slant, 90}}, 0, 0.25, 1000, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonShape shape = test::ShapeOf(c.sides, c.start);
    double area = 0, boxArea = 0, width = 0, height = 0;
    ConvexShapeArea(shape, area, boxArea, width, height);
    EXPECT_NEAR(area, c.area, 1e-9);
    EXPECT_NEAR(width, c.width, 1e-6);
    EXPECT_NEAR(height, c.height, 1e-6);
    EXPECT_NEAR(boxArea, c.width * c.height / 1e6, 1e-9);
    EXPECT_NEAR(ShapeArea(shape, c.start), c.area, 1e-9);
  }
}

TEST_F(PolygonAreasTest, OutlinesWithoutAreaGiveZero) {
  PolygonShape empty;
  EXPECT_EQ(ShapeArea(empty, 0), 0);
  double area = 1, boxArea = 1, width = 1, height = 1;
  ConvexShapeArea(empty, area, boxArea, width, height);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(boxArea, 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  // Two sides there and back, and a triangle folded flat.
  EXPECT_EQ(AreaThrough({{1000, 0}, {0, 0}}), 0);
  EXPECT_NEAR(AreaThrough({{1000, 0}, {2000, 0}, {0, 0}}), 0, 1e-12);
}

// Concave outlines, each area by hand.
TEST_F(PolygonAreasTest, ConcaveOutlines) {
  struct Case {
    const char* name;
    std::vector<XY> points;
    double area;
  };
  const double dentY = 1000 - 1000 * std::tan(10 * std::numbers::pi / 180);
  const Case cases[] = {
      // 2000 x 2000 less the 1000 x 1000 corner: 4 - 1 = 3.
      {"L", {{2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}, {0, 0}}, 3.0},
      // The same L started at its reflex corner: side 1 of the outline
      // through the other corners is then no side of the L.
      {"L from its reflex corner", {{1000, 2000}, {0, 2000}, {0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}}, 3.0},
      // The L with both sides at the reflex corner split in two halves
      // (straight corners at (1500, 1000) and (1000, 1500)).
      {"L with split sides",
       {{2000, 0}, {2000, 1000}, {1500, 1000}, {1000, 1000}, {1000, 1500}, {1000, 2000}, {0, 2000}, {0, 0}},
       3.0},
      // 3000 x 2000 less a slot 1000 wide and 1000 deep: 6 - 1 = 5.
      {"U", {{3000, 0}, {3000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}, {0, 0}}, 5.0},
      // 3000 x 1000 bar on a 1000 x 1000 stem: 3 + 1 = 4.
      {"T", {{2000, 0}, {2000, 1000}, {3000, 1000}, {3000, 2000}, {0, 2000}, {0, 1000}, {1000, 1000}, {1000, 0}}, 4.0},
      // 2000 x 1000 less the dent 2000 wide and 1000 tan 10 deep (a reflex
      // corner of 200): 2 - 2000 x 176.327 / 2 / 10^6 = 1.823673.
      {"shallow dent", {{2000, 0}, {2000, 1000}, {1000, dentY}, {0, 1000}, {0, 0}}, 2 - (1000 - dentY) / 1000},
      // A staircase of three steps, 3000, 2000 and 1000 wide, each 1000
      // high: 3 + 2 + 1 = 6. Its two notches meet at a convex corner that
      // lies straight between the corners next to them.
      {"staircase",
       {{3000, 0}, {3000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 3000}, {0, 3000}, {0, 0}},
       6.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AreaThrough(c.points), c.area, 1e-9) << c.name;
    EXPECT_NEAR(Shoelace(c.points), c.area, 1e-9) << c.name;  // the hand figure itself
  }
}

// Random outlines round the origin, each corner at its own distance and
// the corners less than a half turn apart, so that the origin is inside
// and they run anticlockwise. Many are concave, often with notches in notches; half of them have
// sides split by straight corners. The shoelace formula gives their area.
TEST_F(PolygonAreasTest, RandomOutlinesMatchTheShoelaceArea) {
  std::mt19937 random(12);
  std::uniform_real_distribution<double> jitter(0, 0.9);
  std::uniform_real_distribution<double> radius(300, 2000);
  for (int trial = 0; trial < 2000; ++trial) {
    int n = 4 + static_cast<int>(random() % 11);
    std::vector<XY> points;
    for (int i = 0; i < n; ++i) {
      double a = (i + jitter(random)) * 2 * std::numbers::pi / n;
      double r = radius(random);
      points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    if (trial % 2 == 1) {
      std::vector<XY> split;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const XY& a = points[i];
        const XY& b = points[(i + 1) % points.size()];
        split.push_back(a);
        if (random() % 2) split.push_back({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
      }
      points = split;
    }
    // The fan's vertex angles come out as 90 within 0.06 degree of a right
    // angle (the arctangent takes |dx| < 0.001 as 0), which moves a
    // triangle's area by up to 5e-7 of itself.
    double expected = Shoelace(points);
    ASSERT_NEAR(AreaThrough(points), expected, 1e-6 * expected) << "trial " << trial;
  }
}

TEST_F(PolygonAreasTest, NoMemoryForTheBigShapeIsFatal) {
  PolygonShape l = test::ShapeOf({{2000, 90}, {1000, 90}, {1000, 90}, {1000, 270}, {1000, 90}, {2000, 90}});
  LeaveFree(4 * 92);
  EXPECT_THROW(ShapeArea(l, 0), FatalExit);
  const auto& nodes = ErrorLog.LastErrorList.Nodes;
  ASSERT_GE(nodes.size(), 3u);
  EXPECT_EQ(nodes.front().Text.value_or(""), "Out of Memory in DoBigShapeArea");
  EXPECT_EQ(std::next(nodes.begin(), 2)->Text.value_or(""), "5");
}

}  // namespace
}  // namespace kelvor
