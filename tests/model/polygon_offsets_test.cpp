#include "model/polygon_offsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "foundation/error_log.h"
#include "model/polygon_areas.h"
#include "platform/memory_budget.h"
#include "tests/model/shape_test_support.h"

namespace kelvor {
namespace {

using test::EndOf;
using test::XY;

using SideList = std::vector<std::pair<double, double>>;

// The sides of a 1000 square, an L of 2000 with a 1000 square notch at its
// top right, and a triangle 1000 wide and 500 high.
const SideList Square = {{1000, 90}, {1000, 90}, {1000, 90}, {1000, 90}};
const SideList LShape = {{2000, 90}, {1000, 90}, {1000, 90}, {1000, 270}, {1000, 90}, {2000, 90}};
const double Slant = 500 * std::numbers::sqrt2;
const SideList Triangle = {{1000, 45}, {Slant, 45}, {Slant, 90}};

class PolygonOffsetsTest : public test::ShapeTest {
 protected:
  // The outline with offset D of kind 1 on every side.
  static PolygonShape WithOffset(const SideList& sides, double d) {
    PolygonShape shape = test::ShapeOf(sides);
    for (ShapeSide& s : shape.Sides) s.Offset[0] = d;
    return shape;
  }
  // Source offset by its offsets of kind K from direction 0, with memory to
  // spare; TooFew as OffsetShape sets it.
  static PolygonShape Offset(PolygonShape& source, int k, bool& tooFew) {
    PolygonShape dest;
    bool failed = true;
    OffsetShape(dest, source, k, 0, tooFew, failed);
    EXPECT_FALSE(failed);
    return dest;
  }
  // The outline of Sides with a notch after side K in Direction, Depth
  // from the corner, with memory to spare.
  static PolygonShape Notched(const SideList& sides, int k, double depth, double direction, bool& tooFew) {
    PolygonShape source = test::ShapeOf(sides);
    PolygonShape dest;
    bool failed = true;
    AddNotchSide(dest, source, k, depth, direction, 0, tooFew, failed);
    EXPECT_FALSE(failed);
    return dest;
  }
  static void ExpectOutline(const PolygonShape& shape, const std::vector<XY>& ends, const std::vector<double>& lengths,
                            const std::vector<double>& angles) {
    ASSERT_EQ(shape.SideCount, static_cast<int>(ends.size()));
    for (int i = 1; i <= shape.SideCount; ++i) {
      EXPECT_NEAR(EndOf(shape, i).X, ends[i - 1].X, 1e-6) << "side " << i;
      EXPECT_NEAR(EndOf(shape, i).Y, ends[i - 1].Y, 1e-6) << "side " << i;
      EXPECT_NEAR(shape.Sides[i - 1].Length, lengths[i - 1], 1e-6) << "side " << i;
      EXPECT_NEAR(shape.Sides[i - 1].Angle, angles[i - 1], 1e-6) << "side " << i;
    }
  }
};

// The square's corners are at +-500 after centring; moved in by 100 they
// are at +-400, moved out by 100 at +-600. The L's corners, centred, are
// (1000, -1000), (1000, 0), (0, 0), (0, 1000), (-1000, 1000),
// (-1000, -1000); its reflex corner (0, 0) moves with its two sides, to
// (-100, -100) inwards and (100, 100) outwards.
TEST_F(PolygonOffsetsTest, InwardsAndOutwards) {
  struct Case {
    const char* name;
    const SideList& sides;
    double d;
    std::vector<XY> ends;
    std::vector<double> lengths;
    std::vector<double> angles;
    double area;
  };
  const Case cases[] = {
      {"square inwards",
       Square,
       100,
       {{400, -400}, {400, 400}, {-400, 400}, {-400, -400}},
       {800, 800, 800, 800},
       {90, 90, 90, 90},
       0.64},
      {"square outwards",
       Square,
       -100,
       {{600, -600}, {600, 600}, {-600, 600}, {-600, -600}},
       {1200, 1200, 1200, 1200},
       {90, 90, 90, 90},
       1.44},
      // 1800 square less the 1000 notch: 3.24 - 1 = 2.24.
      {"L inwards",
       LShape,
       100,
       {{900, -900}, {900, -100}, {-100, -100}, {-100, 900}, {-900, 900}, {-900, -900}},
       {1800, 800, 1000, 1000, 800, 1800},
       {90, 90, 90, 270, 90, 90},
       2.24},
      // 2200 square less the 1000 notch: 4.84 - 1 = 3.84.
      {"L outwards",
       LShape,
       -100,
       {{1100, -1100}, {1100, 100}, {100, 100}, {100, 1100}, {-1100, 1100}, {-1100, -1100}},
       {2200, 1200, 1000, 1000, 1200, 2200},
       {90, 90, 90, 270, 90, 90},
       3.84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolygonShape source = WithOffset(c.sides, c.d);
    bool tooFew = true;
    PolygonShape dest = Offset(source, 1, tooFew);
    EXPECT_FALSE(tooFew);
    ExpectOutline(dest, c.ends, c.lengths, c.angles);
    EXPECT_NEAR(ShapeArea(dest, 0), c.area, 1e-9);
    // The source keeps each side's own start point as its line start.
    for (int i = 1; i <= source.SideCount; ++i) {
      XY start = EndOf(source, i == 1 ? source.SideCount : i - 1);
      EXPECT_EQ(source.Sides[i - 1].LineStartX, start.X);
      EXPECT_EQ(source.Sides[i - 1].LineStartY, start.Y);
    }
  }
}

TEST_F(PolygonOffsetsTest, EachSideTakesItsOwnOffsetOfTheKind) {
  PolygonShape source = test::ShapeOf(Square);
  source.Sides[0].Offset[2] = 50;   // the bottom up by 50
  source.Sides[2].Offset[2] = -25;  // the top up by 25
  source.Sides[1].Offset[0] = 999;  // another kind
  source.Sides[3].SideWords[3] = 3;
  bool tooFew = true;
  PolygonShape dest = Offset(source, 3, tooFew);
  EXPECT_FALSE(tooFew);
  ExpectOutline(dest, {{500, -450}, {500, 525}, {-500, 525}, {-500, -450}}, {1000, 975, 1000, 975}, {90, 90, 90, 90});
  EXPECT_EQ(dest.Sides[3].SideWords[3], 3);
  EXPECT_EQ(dest.MinX, source.MinX);  // the bounds are the source's
}

// A side of the 1000 square whose bottom is split at its middle: the
// construction lines of the two halves are one line, which no crossing
// gives. Moved in by 100 the straight corner moves with them, to (0, -400);
// with no offset the outline is the same as before.
TEST_F(PolygonOffsetsTest, StraightCornerMovesWithItsSides) {
  const SideList split = {{500, 90}, {500, 180}, {1000, 90}, {1000, 90}, {1000, 90}};
  for (double d : {100.0, 0.0}) {
    SCOPED_TRACE(d);
    PolygonShape source = WithOffset(split, d);
    bool tooFew = true;
    PolygonShape dest = Offset(source, 1, tooFew);
    EXPECT_FALSE(tooFew);
    double e = 500 - d;
    ExpectOutline(dest, {{0, -e}, {e, -e}, {e, e}, {-e, e}, {-e, -e}}, {e, e, 2 * e, 2 * e, 2 * e},
                  {90, 180, 90, 90, 90});
  }
}

// The square with its top left corner cut off by a side 100 x 100
// (angles 135), moved in by 200: that side would run backwards (its
// length 141.42 less 2 x 200 x tan 22.5 = 165.69 is negative), so it is
// dropped and the top and left sides meet at (-300, 300).
TEST_F(PolygonOffsetsTest, SideThatTurnsOverIsDropped) {
  const SideList chamfered = {{1000, 90}, {1000, 90}, {900, 90}, {100 * std::numbers::sqrt2, 135}, {900, 135}};
  PolygonShape source = WithOffset(chamfered, 200);
  bool tooFew = true;
  PolygonShape dest = Offset(source, 1, tooFew);
  EXPECT_FALSE(tooFew);
  ExpectOutline(dest, {{300, -300}, {300, 300}, {-300, 300}, {-300, -300}}, {600, 600, 600, 600}, {90, 90, 90, 90});
  EXPECT_EQ(dest.Charge, 4 * 92);
}

// The L with its outer top left corner cut off as above, moved in by 200:
// the cut is dropped, and the reflex corner of the L keeps its 270 degrees,
// so the area is that of the L moved in: 1600 square less the 1000 notch,
// 2.56 - 1 = 1.56.
TEST_F(PolygonOffsetsTest, ReflexCornerStaysReflexWhenASideIsDropped) {
  const SideList chamferedL = {
      {2000, 90}, {1000, 90}, {1000, 90}, {1000, 270}, {900, 90}, {100 * std::numbers::sqrt2, 135}, {1900, 135}};
  PolygonShape source = WithOffset(chamferedL, 200);
  bool tooFew = true;
  PolygonShape dest = Offset(source, 1, tooFew);
  ASSERT_FALSE(tooFew);
  ExpectOutline(dest, {{800, -800}, {800, -200}, {-200, -200}, {-200, 800}, {-800, 800}, {-800, -800}},
                {1600, 600, 1000, 1000, 600, 1600}, {90, 90, 90, 270, 90, 90});
  EXPECT_NEAR(ShapeArea(dest, 0), 1.56, 1e-9);
}

// The triangle's inscribed radius is 1000 x 500 / (1000 + 2 x 707.1) =
// 207.1; moved in by 300 its sides turn over and fewer than 3 are left.
TEST_F(PolygonOffsetsTest, TooFewSidesLeft) {
  PolygonShape source = WithOffset(Triangle, 300);
  PolygonShape dest = test::ShapeOf(Square);
  bool tooFew = false, failed = true;
  OffsetShape(dest, source, 1, 0, tooFew, failed);
  EXPECT_TRUE(tooFew);
  EXPECT_FALSE(failed);
  EXPECT_EQ(dest.SideCount, 0);
  EXPECT_EQ(dest.Charge, 0);

  PolygonShape empty;
  OffsetShape(dest, empty, 1, 0, tooFew, failed);
  EXPECT_TRUE(tooFew);
  EXPECT_FALSE(failed);
}

// Room for 3 sides beyond the reserve, where the work copy needs 4 (5 with
// the notch): the destination is given back empty.
TEST_F(PolygonOffsetsTest, NoMemoryLeavesTheDestinationEmpty) {
  PolygonShape source = WithOffset(Square, 100);
  for (bool notch : {false, true}) {
    SCOPED_TRACE(notch ? "notch" : "offset");
    PolygonShape dest = test::ShapeOf(Triangle);
    LeaveFree(3 * 92);
    bool tooFew = true, failed = false;
    if (notch)
      AddNotchSide(dest, source, 2, 100, 180, 0, tooFew, failed);
    else
      OffsetShape(dest, source, 1, 0, tooFew, failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(tooFew);
    EXPECT_EQ(dest.SideCount, 0);
    EXPECT_EQ(dest.Charge, 0);
    platform::SetHeapBudget(-1);
  }
}

TEST_F(PolygonOffsetsTest, OffsetOfAnUnknownKindIsAProgramFault) {
  PolygonShape source = test::ShapeOf(Square);
  PolygonShape dest;
  bool tooFew = false, failed = false;
  EXPECT_THROW(OffsetShape(dest, source, 5, 0, tooFew, failed), FatalExit);
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Error in OffsetShape");
}

// The triangle, centred, has its corners at (500, -250), (0, 250) and
// (-500, -250). A notch after side 2 cuts its apex C = (0, 250) with a side
// in direction 180 at 100 below it (towards 270): the sloping sides
// x + y = 250 and y = x + 250 meet it at (100, 150) and (-100, 150). The
// trapezoid left is (1000 + 200) / 2 x 400 = 0.24 m2.
TEST_F(PolygonOffsetsTest, NotchCutsTheApex) {
  bool tooFew = true;
  PolygonShape dest = Notched(Triangle, 2, 100, 180, tooFew);
  EXPECT_FALSE(tooFew);
  double cut = 100 * std::numbers::sqrt2;
  ExpectOutline(dest, {{500, -250}, {100, 150}, {-100, 150}, {-500, -250}}, {1000, Slant - cut, 200, Slant - cut},
                {45, 45, 135, 135});
  EXPECT_NEAR(ShapeArea(dest, 0), 0.24, 1e-9);
  EXPECT_EQ(dest.Sides[2].SideFlag, 1);  // the new side is a fresh one
  EXPECT_EQ(dest.Sides[2].Offset[0], 0);
}

// A notch after the last side cuts the corner between it and side 1: the
// triangle's corner (-500, -250), whose sides leave it at 0 and 45
// degrees, cut square to the bisector (22.5) at 100 from the corner, by a
// side in direction 292.5. The cut meets both sides at 100 / cos 22.5 =
// 108.239 from the corner, and side 1 turns from 292.5 back to 0: an angle
// of 180 - 67.5 = 112.5. It takes a triangle of 108.239^2 x sin 45 / 2 =
// 4142.1 mm2 off the 0.25 m2.
TEST_F(PolygonOffsetsTest, NotchAfterTheLastSideCutsTheFirstCorner) {
  bool tooFew = true;
  PolygonShape dest = Notched(Triangle, 3, 100, 292.5, tooFew);
  ASSERT_FALSE(tooFew);
  double r = 100 / std::cos(22.5 * std::numbers::pi / 180);
  double along = r * std::numbers::sqrt2 / 2;
  ExpectOutline(dest, {{500, -250}, {0, 250}, {-500 + along, -250 + along}, {-500 + r, -250}},
                {1000 - r, Slant, Slant - r, 2 * r * std::sin(22.5 * std::numbers::pi / 180)}, {112.5, 45, 90, 112.5});
  EXPECT_NEAR(ShapeArea(dest, 0), 0.25 - r * r * std::numbers::sqrt2 / 4 / 1e6, 1e-9);
}

// A cut deeper than the triangle is high turns both sloping sides over.
TEST_F(PolygonOffsetsTest, NotchTooDeepLeavesTooFewSides) {
  bool tooFew = false;
  PolygonShape dest = Notched(Triangle, 2, 600, 180, tooFew);
  EXPECT_TRUE(tooFew);
  EXPECT_EQ(dest.SideCount, 0);
}

TEST_F(PolygonOffsetsTest, NotchAfterNoSideIsAPlainCopy) {
  for (int k : {0, 5}) {
    bool tooFew = true;
    PolygonShape dest = Notched(Square, k, 100, 180, tooFew);
    EXPECT_FALSE(tooFew);
    ExpectOutline(dest, {{500, -500}, {500, 500}, {-500, 500}, {-500, -500}}, {1000, 1000, 1000, 1000},
                  {90, 90, 90, 90});
  }
}

}  // namespace
}  // namespace kelvor
