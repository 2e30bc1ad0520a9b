#include "model/polygon_shapes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/memory_budget.h"
#include "tests/model/shape_test_support.h"

namespace kelvor {
namespace {

using test::EndOf;
using test::XY;

using PolygonShapesTest = test::ShapeTest;

TEST_F(PolygonShapesTest, NewSidesAreFreshAndChargedUntilFreed) {
  int64_t before = platform::HeapTaken();
  PolygonShape shape;
  bool failed = true;
  NewShape(shape, 3, failed);
  ASSERT_FALSE(failed);
  ASSERT_EQ(shape.SideCount, 3);
  ASSERT_EQ(shape.Sides.size(), 3u);
  EXPECT_EQ(platform::HeapTaken(), before + 3 * 92);
  for (const ShapeSide& s : shape.Sides) {
    EXPECT_EQ(s.Offset, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.SideWords, (std::array<int16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.SideFlag, 1);
    EXPECT_EQ(s.SideMark, 0);
  }
  // A new count replaces the old sides, and moving the outline moves their
  // charge with it.
  NewShape(shape, 5, failed);
  EXPECT_EQ(platform::HeapTaken(), before + 5 * 92);
  {
    PolygonShape moved = std::move(shape);
    EXPECT_EQ(moved.SideCount, 5);
    EXPECT_EQ(shape.SideCount, 0);
    EXPECT_EQ(platform::HeapTaken(), before + 5 * 92);
  }
  EXPECT_EQ(platform::HeapTaken(), before);
  NewShape(shape, 2, failed);
  FreeShape(shape);
  EXPECT_EQ(shape.SideCount, 0);
  EXPECT_TRUE(shape.Sides.empty());
  EXPECT_EQ(platform::HeapTaken(), before);
}

TEST_F(PolygonShapesTest, RefusedSidesLeaveAnEmptyOutline) {
  PolygonShape shape;
  bool failed = false;
  NewShape(shape, 2, failed);
  int64_t held = platform::HeapTaken();
  LeaveFree(92 * 3);
  NewShape(shape, 4, failed);  // the two old sides are given back first: 5 sides' room
  EXPECT_FALSE(failed);
  NewShape(shape, 6, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(shape.SideCount, 0);
  EXPECT_TRUE(shape.Sides.empty());
  EXPECT_EQ(platform::HeapTaken(), held - 2 * 92);
  platform::SetHeapBudget(-1);
  for (int32_t bad : {-1, 40000}) {
    NewShape(shape, bad, failed);
    EXPECT_TRUE(failed) << bad;
    EXPECT_EQ(shape.SideCount, 0);
  }
}

TEST_F(PolygonShapesTest, CopyCarriesTheHeaderAndOwnsItsSides) {
  PolygonShape source = test::ShapeOf({{1000, 90}, {1000, 90}, {1000, 90}, {1000, 90}});
  source.ViewLeft = 10;
  source.ViewBottom = 200;
  source.Scale = -2.5;
  source.Aspect = 1.37;
  source.OriginY = 77;
  source.Sides[2].SideWords[3] = 4;
  source.Sides[1].Offset[0] = 25;
  PolygonShape copy;
  bool failed = true;
  CopyShape(copy, source, failed);
  ASSERT_FALSE(failed);
  ASSERT_EQ(copy.SideCount, 4);
  EXPECT_EQ(copy.ViewLeft, 10);
  EXPECT_EQ(copy.ViewBottom, 200);
  EXPECT_EQ(copy.Scale, -2.5);
  EXPECT_EQ(copy.Aspect, 1.37);
  EXPECT_EQ(copy.OriginY, 77);
  EXPECT_EQ(copy.MinX, source.MinX);
  EXPECT_EQ(copy.MaxY, source.MaxY);
  EXPECT_EQ(copy.Sides[2].SideWords[3], 4);
  EXPECT_EQ(copy.Sides[1].Offset[0], 25);
  copy.Sides[0].Length = 1;
  EXPECT_EQ(source.Sides[0].Length, 1000);
  EXPECT_EQ(copy.Charge, 4 * 92);

  PolygonShape refused;
  LeaveFree(92 * 3);
  CopyShape(refused, source, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(refused.SideCount, 0);
}

// Side 1 runs along +x from (-500, -500), each later side turning by
// 180 - 90 = 90 degrees; the bounds are then centred on the origin. Degrees
// become radians with the six-byte pi, so a cosine of 90 is a little off 0.
TEST_F(PolygonShapesTest, SquarePointsAreCentred) {
  PolygonShape square = test::ShapeOf({{1000, 90}, {1000, 90}, {1000, 90}, {1000, 90}});
  const XY expected[] = {{500, -500}, {500, 500}, {-500, 500}, {-500, -500}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(EndOf(square, i).X, expected[i - 1].X, 1e-6) << i;
    EXPECT_NEAR(EndOf(square, i).Y, expected[i - 1].Y, 1e-6) << i;
  }
  EXPECT_NEAR(square.MinX, -500, 1e-6);
  EXPECT_NEAR(square.MaxX, 500, 1e-6);
  EXPECT_NEAR(square.MinY, -500, 1e-6);
  EXPECT_NEAR(square.MaxY, 500, 1e-6);

  // Started at 90 degrees the same square runs up its right side first.
  PolygonShape turned = test::ShapeOf({{1000, 90}, {1000, 90}, {1000, 90}, {1000, 90}}, 90);
  EXPECT_NEAR(EndOf(turned, 1).X, 500, 1e-6);
  EXPECT_NEAR(EndOf(turned, 1).Y, 500, 1e-6);
  EXPECT_NEAR(EndOf(turned, 2).X, -500, 1e-6);
  EXPECT_NEAR(EndOf(turned, 2).Y, 500, 1e-6);
}

TEST_F(PolygonShapesTest, BoundsOfAnEmptyOutlineStay) {
  PolygonShape empty;
  empty.MinX = 3;
  empty.MaxY = 4;
  CalcShapeBounds(empty);
  CalcShapePoints(empty, 0);
  CalcShapeLengths(empty);
  CalcShapeAngles(empty);
  CalcShapeAnglesOriented(empty, 0);
  EXPECT_EQ(empty.MinX, 3);
  EXPECT_EQ(empty.MaxY, 4);
  EXPECT_TRUE(IsShapeConvex(empty));
}

// Lengths and angles worked out from the points of outlines whose angles
// are known; the law of cosines gives 0 to 180, so a reflex corner reads as
// 360 less its angle until the orientation pass puts it right.
TEST_F(PolygonShapesTest, LengthsAndAnglesFromPoints) {
  struct Case {
    const char* name;
    std::vector<XY> points;
    std::vector<double> lengths;
    std::vector<double> angles;  // the true angles
  };
  // The dent: from (2000, 1000) down to (1000, 1000 - 1000 tan 10) and up
  // to (0, 1000), a turn of -20 degrees, so a reflex corner of 200.
  const double dentY = 1000 - 1000 * std::tan(10 * std::numbers::pi / 180);
  const double dentSide = 1000 / std::cos(10 * std::numbers::pi / 180);
  const Case cases[] = {
      {"L, reflex corner at side 4",
       {{2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}, {0, 0}},
       {2000, 1000, 1000, 1000, 1000, 2000},
       {90, 90, 90, 270, 90, 90}},
      {"L, reflex corner at side 1",
       {{1000, 2000}, {0, 2000}, {0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}},
       {1000, 1000, 2000, 2000, 1000, 1000},
       {270, 90, 90, 90, 90, 90}},
      {"shallow dent",
       {{2000, 0}, {2000, 1000}, {1000, dentY}, {0, 1000}, {0, 0}},
       {2000, 1000, dentSide, dentSide, 1000},
       {90, 90, 80, 200, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double start = 0;
    PolygonShape shape = test::ShapeThrough(c.points, start);
    for (ShapeSide& s : shape.Sides) s.Length = s.Angle = 0;
    CalcShapeLengths(shape);
    CalcShapeAngles(shape);
    for (std::size_t i = 0; i < c.angles.size(); ++i) {
      EXPECT_NEAR(shape.Sides[i].Length, c.lengths[i], 1e-6) << i + 1;
      double convex = c.angles[i] > 180 ? 360 - c.angles[i] : c.angles[i];
      EXPECT_NEAR(shape.Sides[i].Angle, convex, 1e-6) << i + 1;
    }
    EXPECT_TRUE(IsShapeConvex(shape));
    CalcShapeAnglesOriented(shape, start);
    for (std::size_t i = 0; i < c.angles.size(); ++i) EXPECT_NEAR(shape.Sides[i].Angle, c.angles[i], 1e-6) << i + 1;
    EXPECT_FALSE(IsShapeConvex(shape));
  }
}

TEST_F(PolygonShapesTest, ConvexityAllowsStraightCornersWithinTolerance) {
  PolygonShape shape = test::ShapeOf({{1000, 90}, {500, 90}, {500, 180.0005}, {1000, 90}, {1000, 90}});
  EXPECT_TRUE(IsShapeConvex(shape));
  shape.Sides[2].Angle = 180.002;
  EXPECT_FALSE(IsShapeConvex(shape));
}

TEST_F(PolygonShapesTest, DirectionsRunOnPast360) {
  PolygonShape square = test::ShapeOf({{1000, 90}, {1000, 90}, {1000, 90}, {1000, 90}}, 300);
  EXPECT_EQ(ShapeDirections(square, 300), (std::vector<double>{300, 390, 480, 570}));
}

// An L outline walked side by side: a convex corner of 90 turns left by 90, the
// reflex corner of 270 turns right by 90, and the side before side 1 (the
// closing side, whose corner with side 1 is 90) heads 90 less than side 1.
TEST_F(PolygonShapesTest, HeadingsTurnAtEachCorner) {
  PolygonShape el = test::ShapeOf({{2000, 90}, {1000, 90}, {1000, 90}, {1000, 270}, {1000, 90}, {2000, 90}});
  double heading = 0;
  AddSideTurn(el, heading, 2);
  EXPECT_DOUBLE_EQ(heading, 90);
  AddSideTurn(el, heading, 4);
  EXPECT_DOUBLE_EQ(heading, 0);
  EXPECT_DOUBLE_EQ(HeadingBeforeFirstSide(0, el), -90);
  PolygonShape none;
  AddSideTurn(none, heading, 1);
  EXPECT_DOUBLE_EQ(heading, 0);
  EXPECT_DOUBLE_EQ(HeadingBeforeFirstSide(45, none), 45);
}

}  // namespace
}  // namespace kelvor
