// What the pointer is over in a window drawn in elevation: the box, the edge
// nearest it and the window member, with the pointer moved as the operator
// moves it. Designs are in pixels, as the drawing has them.
#include "editors/views/elevation_hits.h"

#include <gtest/gtest.h>

#include "model/box_numbering.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class ElevationHitTest : public test::ViewTest {
 public:
  // A transom at 80 across a window 200 x 200, a mullion at 100 below it:
  // box 1 above, box 2 (a side-hung sash) and box 3 (fixed) below.
  BoxList Boxes;
  void SetUp() override {
    test::ViewTest::SetUp();
    test::AddBox(Boxes, test::MakeBox(0, 0, 200, 80, {1, 1, 1, 0}));
    test::AddBox(Boxes, test::MakeBox(0, 80, 100, 200, {1, 0, 0, 1})).OpenerCode = 7;
    test::AddBox(Boxes, test::MakeBox(100, 80, 200, 200, {0, 1, 0, 1}));
    NumberBoxes(Boxes);
  }
  WindowBox& Box(int n) { return test::BoxAt(Boxes, n); }
};

TEST_F(ElevationHitTest, TheLooseTestHoldsTheEdgesTheStrictOneDoesNot) {
  WindowBox& b = Box(2);
  EXPECT_TRUE(PointInBox(b, 50, 140));
  EXPECT_FALSE(PointInBox(b, 100, 140));
  EXPECT_TRUE(PointInBoxLoose(b, 100, 140));
  EXPECT_FALSE(PointInBoxLoose(b, 101, 140));
  EXPECT_EQ(FindBoxAt(Boxes, 100, 140), nullptr);
  EXPECT_EQ(FindBoxAtLoose(Boxes, 100, 140), &Box(2));
}

TEST_F(ElevationHitTest, TheDiagonalsCutABoxIntoItsFourEdges) {
  // Box 2: 100 wide, 120 high. Near each edge's middle, and a raked box's
  // top measured from its head.
  struct Case {
    int32_t X, Y;
    char Edge;
  };
  const Case cases[] = {{50, 85, 't'}, {50, 195, 'b'}, {5, 140, 'l'}, {95, 140, 'r'}};
  for (const Case& c : cases) {
    const BoxEdges e = BoxQuadrant(Box(2), c.X, c.Y);
    EXPECT_EQ(e.Top + e.Bottom + e.Left + e.Right, 1) << c.X << "," << c.Y;
    EXPECT_EQ(e.Top ? 't' : e.Bottom ? 'b' : e.Left ? 'l' : 'r', c.Edge) << c.X << "," << c.Y;
  }
}

TEST_F(ElevationHitTest, TheMemberUnderThePointerIsAPaneABarOrNothing) {
  struct Case {
    const char* What;
    int X, Y;
    bool Right;
    char Category;
    int32_t Number;
  };
  const Case cases[] = {
      // More than 10 across and 7 down inside a pane: the pane itself.
      {"middle of the sash", 50, 140, false, '2', Box(2).OpenerNumber},
      {"middle of the fixed pane", 150, 140, false, '3', Box(3).FixedPaneNumber},
      // On the mullion: the right edge of box 2, its column's bar.
      {"on the mullion", 100, 140, false, '1', Box(2).ColumnNumber},
      // Just under the transom in box 3: its top edge, the bar under box 1.
      {"under the transom", 150, 83, false, '0', Box(1).RowNumber},
      // Near the mullion from the right: box 3's left edge is box 2's bar.
      {"right of the mullion", 104, 140, false, '1', Box(2).ColumnNumber},
      // The right button held: no edge, the pane.
      {"right button on the mullion", 100, 140, true, '2', Box(2).OpenerNumber},
      // Far outside the window: the outline's edge does not count.
      {"far outside", 400, 300, false, 0, 0},
  };
  for (const Case& c : cases) {
    PointAt(c.X, c.Y, c.Right);
    const MemberHit hit = MemberAtPointer(Boxes);
    EXPECT_EQ(hit.Category, c.Category) << c.What;
    EXPECT_EQ(hit.Number, c.Number) << c.What;
  }
  EXPECT_GT(Box(2).ColumnNumber, 0);
  EXPECT_GT(Box(1).RowNumber, 0);
  // Just below the window: its bottom outline edge, within 7 pixels.
  PointAt(150, 205);
  MemberHit hit = MemberAtPointer(Boxes);
  EXPECT_EQ(hit.Category, '0');
  EXPECT_TRUE(hit.OnOutline);
  EXPECT_TRUE(hit.BottomOutline);
  PointAt(150, 208);
  hit = MemberAtPointer(Boxes);
  EXPECT_EQ(hit.Category, 0);
  EXPECT_FALSE(hit.OnOutline);
}

TEST_F(ElevationHitTest, APointOverARakedHeadSnapsOntoTheHead) {
  // The raked pair: the second box's head runs from 200 at x 600 to 400 at
  // x 1000, so at x 800 it is at 300.
  BoxList raked;
  test::MakeRakedPair(raked);
  ApplyOutlineRake(raked);
  WindowBox* box = nullptr;
  int32_t x = 800, y = 320;
  bool onOutline = false;
  const BoxEdges e = EdgeAtPoint(raked, box, x, y, onOutline, false);
  EXPECT_TRUE(e.Top);
  EXPECT_EQ(box, &test::BoxAt(raked, 2));
  EXPECT_EQ(x, 800);
  EXPECT_EQ(y, 300);
  EXPECT_TRUE(onOutline);
  // Above the window the outline stands in, and the box is the one under
  // the snapped point: at x 300 the head, level to 200, has fallen by
  // 100 x 400 / 800 = 50.
  box = nullptr;
  x = 300;
  y = -50;
  EdgeAtPoint(raked, box, x, y, onOutline, false);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(box, &test::BoxAt(raked, 1));
}

}  // namespace
}  // namespace kelvor
