#include "model/box_marks.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::BoxAt;
using test::MakeBox;
using test::MakeGrid;

class BoxMarksTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  void SetUp() override { test::StartModelUnits(Dir); }

  std::vector<int> Marked(int code = MarkAlongLine) { return test::MarkedBoxes(List, code); }
};

TEST(RangeOverlapTest, HowTwoRangesLie) {
  struct Case {
    int32_t a1, a2, b1, b2;
    bool touch;
    int result;
  };
  const Case cases[] = {
      {1, 5, 3, 8, false, 1},   {3, 8, 1, 5, false, 2},    {2, 4, 1, 5, false, 3},    {1, 5, 2, 4, false, 4},
      {0, 10, 0, 10, false, 3}, {0, 10, 0, 10, true, 3},   {0, 10, 0, 5, false, 4},   {0, 5, 0, 10, false, 3},
      {0, 10, 10, 20, true, 5}, {0, 10, 10, 20, false, 0}, {10, 20, 0, 10, true, 5},  {0, 10, 20, 30, true, 0},
      {-20, -10, -15, 0, false, 1}, {INT32_MIN, INT32_MAX, 0, 1, false, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RangeOverlap(c.a1, c.a2, c.b1, c.b2, c.touch), c.result)
        << c.a1 << " " << c.a2 << " " << c.b1 << " " << c.b2 << " " << c.touch;
}

TEST_F(BoxMarksTest, BoxesAgainstAnEdge) {
  test::MakeTransomOverMullion(List);
  WindowBox& top = BoxAt(List, 1);
  WindowBox& left = BoxAt(List, 2);
  WindowBox& right = BoxAt(List, 3);
  EXPECT_TRUE(BoxesAdjacent(left, top, true, false, false, false, false));
  EXPECT_FALSE(BoxesAdjacent(left, top, false, true, false, false, false));
  EXPECT_TRUE(BoxesAdjacent(left, right, false, false, false, true, false));
  EXPECT_FALSE(BoxesAdjacent(left, right, false, false, true, false, false));
  // The first chosen edge whose line the box shares decides.
  EXPECT_TRUE(BoxesAdjacent(top, right, true, true, true, true, false));
  EXPECT_EQ(FindAdjacentBox(List, top, false, true, false, false, false), &left);
  EXPECT_EQ(FindAdjacentBox(List, top, true, false, false, false, false), nullptr);

  // Corners that only touch count only with Touch.
  BoxList grid;
  MakeGrid(grid, {0, 500, 1000}, {0, 500, 1000});
  EXPECT_FALSE(BoxesAdjacent(BoxAt(grid, 1), BoxAt(grid, 4), false, false, false, true, false));
  EXPECT_TRUE(BoxesAdjacent(BoxAt(grid, 1), BoxAt(grid, 4), false, false, false, true, true));
  EXPECT_TRUE(BoxesAdjacent(BoxAt(grid, 1), BoxAt(grid, 4), false, true, false, false, true));
}

TEST_F(BoxMarksTest, MarksAlongATransomLine) {
  test::MakeTransomOverMullion(List);
  // The top edge of a lower box: both lower boxes, not the one above.
  MarkBoxesAlong(List, BoxAt(List, 2), true, false, false, false, false, false, false, true);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3}));
  // With MarkAll the boxes above the line too.
  MarkBoxesAlong(List, BoxAt(List, 2), true, false, false, false, false, false, true, true);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3}));
  // The bottom edge of the upper box: only it lies with its bottom there.
  MarkBoxesAlong(List, BoxAt(List, 1), false, true, false, false, false, false, false, true);
  EXPECT_EQ(Marked(), (std::vector<int>{1}));
  // Without ClearFirst earlier marks stay; the outline mode marks the boxes
  // on the chosen outline sides.
  MarkBoxesAlong(List, BoxAt(List, 1), false, false, false, true, true, false, false, false);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 3}));
  MarkOutlineBoxes(List, false, true, false, false, true);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3}));
}

TEST_F(BoxMarksTest, TouchJoinsTransomsAcrossACrossing) {
  // Two columns, each with its transom at 400.
  MakeGrid(List, {0, 500, 1000}, {0, 400, 1000});
  MarkBoxesAlong(List, BoxAt(List, 3), true, false, false, false, false, false, false, true);
  EXPECT_EQ(Marked(), (std::vector<int>{3}));
  // Touching corners join the lower right box through the upper left one.
  MarkBoxesAlong(List, BoxAt(List, 3), true, false, false, false, false, true, false, true);
  EXPECT_EQ(Marked(), (std::vector<int>{3, 4}));
}

TEST_F(BoxMarksTest, InternalBoxMarksTheBoxesOnItsFrame) {
  AddBox(List, MakeBox(0, 0, 500, 1000, {1, 0, 1, 1}));
  WindowBox& sash = AddBox(List, MakeBox(500, 0, 1000, 1000, {0, 1, 1, 1}));
  sash.Internal = 1;
  WindowBox& upper = AddBox(List, MakeBox(500, 0, 1000, 500));
  upper.Level = 1;
  upper.Frame = {1, 1, 1, 0};
  WindowBox& lower = AddBox(List, MakeBox(500, 500, 1000, 1000));
  lower.Level = 1;
  lower.Frame = {1, 1, 0, 1};
  MarkBoxesAlong(List, sash, true, false, false, false, false, false, false, true);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3}));
  MarkBoxesAlong(List, sash, true, false, false, false, false, false, true, true);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3, 4}));
}

TEST_F(BoxMarksTest, MovingATransomLine) {
  test::MakeTransomOverMullion(List);
  MarkBoxesAlong(List, BoxAt(List, 2), true, false, false, false, false, false, true, true);
  EXPECT_TRUE(MoveMarkedBoxEdges(List, BoxAt(List, 2), true, false, false, false, 50, false));
  EXPECT_EQ(BoxAt(List, 1).BottomY, 450);
  EXPECT_EQ(BoxAt(List, 2).TopY, 450);
  EXPECT_EQ(BoxAt(List, 3).TopY, 450);
  EXPECT_EQ(BoxAt(List, 1).TopY, 0);
  EXPECT_EQ(BoxAt(List, 2).BottomY, 1000);

  // Only marked boxes move; a box with top and bottom on the line moves its
  // top alone.
  WindowBox& flat = AddBox(List, MakeBox(0, 450, 1000, 450));
  flat.Marks[MarkAlongLine] = 1;
  BoxAt(List, 3).Marks[MarkAlongLine] = 0;
  EXPECT_TRUE(MoveMarkedBoxEdges(List, BoxAt(List, 2), true, false, false, false, 25, false));
  EXPECT_EQ(flat.TopY, 475);
  EXPECT_EQ(flat.BottomY, 450);
  EXPECT_EQ(BoxAt(List, 1).BottomY, 475);
  EXPECT_EQ(BoxAt(List, 3).TopY, 450);

  // A mullion: the left box's right side and the right box's left side.
  ClearBoxMark(List, MarkAlongLine);
  MarkBoxesAlong(List, BoxAt(List, 2), false, false, false, true, false, false, true, true);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3}));
  EXPECT_TRUE(MoveMarkedBoxEdges(List, BoxAt(List, 2), false, false, false, true, -100, false));
  EXPECT_EQ(BoxAt(List, 2).RightX, 400);
  EXPECT_EQ(BoxAt(List, 3).LeftX, 400);
  EXPECT_EQ(BoxAt(List, 3).RightX, 1000);
}

TEST_F(BoxMarksTest, MovesTakeTheWholeLineAndRefuseWhatDoesNotFit) {
  // A mullion at 40000 mm lies beyond 16 bits and still moves.
  AddBox(List, MakeBox(0, 0, 40000, 1000, {1, 0, 1, 1}));
  AddBox(List, MakeBox(40000, 0, 100000, 1000, {0, 1, 1, 1}));
  MarkBoxesAlong(List, BoxAt(List, 1), false, false, false, true, false, false, true, true);
  EXPECT_TRUE(MoveMarkedBoxEdges(List, BoxAt(List, 1), false, false, false, true, 1000, false));
  EXPECT_EQ(BoxAt(List, 1).RightX, 41000);
  EXPECT_EQ(BoxAt(List, 2).LeftX, 41000);
  EXPECT_EQ(BoxAt(List, 2).RightX, 100000);

  // A line that would leave the 32-bit range is refused whole.
  BoxAt(List, 1).RightX = INT32_MAX - 10;
  BoxAt(List, 2).LeftX = INT32_MAX - 10;
  BoxAt(List, 2).RightX = INT32_MAX;
  EXPECT_FALSE(MoveMarkedBoxEdges(List, BoxAt(List, 1), false, false, false, true, 100, false));
  EXPECT_EQ(BoxAt(List, 1).RightX, INT32_MAX - 10);
  EXPECT_EQ(BoxAt(List, 2).LeftX, INT32_MAX - 10);
  EXPECT_TRUE(MoveMarkedBoxEdges(List, BoxAt(List, 1), false, false, false, true, 10, false));
  EXPECT_EQ(BoxAt(List, 2).LeftX, INT32_MAX);
}

TEST_F(BoxMarksTest, MoveUnderARakedHeadRakesAgain) {
  // The mullion under the head from (200, 0) to (1000, 400) moves from 600
  // to 700, where the head is at 250.
  test::MakeRakedPair(List);
  WindowBox& left = BoxAt(List, 1);
  WindowBox& right = BoxAt(List, 2);
  MarkBoxesAlong(List, left, false, false, false, true, false, false, true, true);
  EXPECT_TRUE(MoveMarkedBoxEdges(List, left, false, false, false, true, 100, true));
  EXPECT_EQ(left.HeadYRight, 250);
  EXPECT_EQ(right.HeadYLeft, 250);
  EXPECT_EQ(right.TopY, 250);
  EXPECT_EQ(right.HeadYRight, 400);
}

TEST_F(BoxMarksTest, BottomRowEnds) {
  MakeGrid(List, {0, 300, 700, 1000}, {600, 1000});
  WindowBox* leftEnd = nullptr;
  WindowBox* rightEnd = nullptr;
  FindBottomRowEnds(List, BoxAt(List, 2), leftEnd, rightEnd);
  EXPECT_EQ(leftEnd, &BoxAt(List, 1));
  EXPECT_EQ(rightEnd, &BoxAt(List, 3));
  EXPECT_EQ(BottomRowCentreX(List, BoxAt(List, 2)), 500);
  // A frame on the far side of a box ends the row before it.
  BoxAt(List, 3).Frame.Left = 1;
  EXPECT_EQ(BottomRowCentreX(List, BoxAt(List, 2)), 350);
  // So does another level.
  BoxAt(List, 3).Frame.Left = 0;
  BoxAt(List, 1).Level = 1;
  EXPECT_EQ(BottomRowCentreX(List, BoxAt(List, 2)), 650);
  // A box without width would lead back to itself: the walk ends.
  BoxAt(List, 1).Level = 0;
  AddBox(List, MakeBox(1000, 600, 1000, 1000));
  FindBottomRowEnds(List, BoxAt(List, 1), leftEnd, rightEnd);
  EXPECT_EQ(leftEnd, &BoxAt(List, 1));
  EXPECT_EQ(rightEnd, &BoxAt(List, 4));
}

TEST_F(BoxMarksTest, SideKindsAndMarkBytes) {
  MakeGrid(List, {0, 500, 1000}, {0, 1000});
  EXPECT_FALSE(HasKind4Side(List));
  EXPECT_FALSE(HasKind5Side(List));
  BoxAt(List, 2).SideKinds.Bottom = 4;
  EXPECT_TRUE(HasKind4Side(List));
  EXPECT_FALSE(HasKind5Side(List));
  BoxAt(List, 1).SideKinds.Left = 5;
  EXPECT_TRUE(HasKind5Side(List));

  BoxAt(List, 1).Marks[3] = 1;
  SaveBoxMark(List, 3);
  ClearBoxMark(List, 3);
  EXPECT_TRUE(Marked(3).empty());
  BoxAt(List, 2).Marks[8] = 1;
  RestoreBoxMark(List, 3);
  EXPECT_EQ(Marked(3), (std::vector<int>{1}));
  EXPECT_EQ(Marked(8), (std::vector<int>{2}));
  BoxList empty;
  ClearBoxMark(empty, 3);  // nothing to do
  EXPECT_FALSE(HasKind4Side(empty));
}

}  // namespace
}  // namespace kelvor
