// Bar moves by typed box sizes on windows drawn by hand in millimetres: the
// box list read back edge by edge after each move.
#include "editors/window/bar_moves.h"

#include <gtest/gtest.h>

#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class BarMoveTest : public ::testing::Test {
 public:
  test::TempDir Dir;
  BoxList Boxes;
  void SetUp() override { test::StartModelUnits(Dir); }
  void TearDown() override { FreeListNodes(Boxes); }
  WindowBox& Box(int n) { return test::BoxAt(Boxes, n); }
  // The left and right (or top and bottom) of every box, in list order.
  std::vector<std::pair<int32_t, int32_t>> Across() {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (const WindowBox& b : Boxes.Nodes) v.emplace_back(b.LeftX, b.RightX);
    return v;
  }
  std::vector<std::pair<int32_t, int32_t>> Down() {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (const WindowBox& b : Boxes.Nodes) v.emplace_back(b.TopY, b.BottomY);
    return v;
  }
  // Box K's column grows by Delta.
  bool Widen(int k, int32_t delta) {
    NumberBoxes(Boxes);
    bool error = false;
    MoveBar(Boxes, '1', Box(k).ColumnNumber, delta, error);
    return !error;
  }
};

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// Three columns 0-300-600-1000: the middle one widened by 50 pushes its
// right bar (both sides reach two boxes: the far side is taken).
TEST_F(BarMoveTest, AColumnGrowsAtTheBarThatCanMove) {
  test::MakeGrid(Boxes, {0, 300, 600, 1000}, {0, 1000});
  ASSERT_TRUE(Widen(2, 50));
  EXPECT_EQ(Across(), (Spans{{0, 300}, {300, 650}, {650, 1000}}));
  EXPECT_EQ(test::MarkedBoxes(Boxes, MarkEditorMembers), (std::vector<int>{2}));

  // The last one, 350 wide with the outline at its right, grows to the
  // left; the middle one, sized above, is shifted whole and the first gives
  // way.
  ASSERT_TRUE(Widen(3, 50));
  EXPECT_EQ(Across(), (Spans{{0, 250}, {250, 600}, {600, 1000}}));
}

// The right neighbour is split by a transom: its side reaches three boxes,
// the left side two, so the column grows to the left.
TEST_F(BarMoveTest, TheSideReachingFewerBoxesGivesWay) {
  test::MakeGrid(Boxes, {0, 300, 600}, {0, 1000});
  WindowBox& upper = test::AddBox(Boxes, test::MakeBox(600, 0, 1000, 400, {0, 1, 1, 0}));
  upper.SideKinds = {2, 1, 1, 2};
  WindowBox& lower = test::AddBox(Boxes, test::MakeBox(600, 400, 1000, 1000, {0, 1, 0, 1}));
  lower.SideKinds = {2, 1, 2, 1};
  Box(2).Outline.Right = Box(2).Frame.Right = 0;
  Box(2).SideKinds.Right = 2;
  ASSERT_TRUE(Widen(2, 50));
  EXPECT_EQ(Across(), (Spans{{0, 250}, {250, 600}, {600, 1000}, {600, 1000}}));
}

// Four columns; the third was sized first. Sizing the second passes through
// the third, which keeps its 260 mm and is shifted, and the fourth gives way.
TEST_F(BarMoveTest, ABoxSizedBeforeIsShiftedWhole) {
  test::MakeGrid(Boxes, {0, 250, 500, 750, 1000}, {0, 1000});
  ASSERT_TRUE(Widen(3, 10));
  EXPECT_EQ(Across(), (Spans{{0, 250}, {250, 500}, {500, 760}, {760, 1000}}));
  ASSERT_TRUE(Widen(2, 40));
  EXPECT_EQ(Across(), (Spans{{0, 250}, {250, 540}, {540, 800}, {800, 1000}}));
}

// A sized box on the outline beyond cannot be shifted: the left side gives
// way instead.
TEST_F(BarMoveTest, ASizedBoxOnTheOutlineBlocksItsSide) {
  test::MakeGrid(Boxes, {0, 300, 600, 1000}, {0, 1000});
  Box(3).Marks[MarkEditorMembers] = 1;
  ASSERT_TRUE(Widen(2, 50));
  EXPECT_EQ(Across(), (Spans{{0, 250}, {250, 600}, {600, 1000}}));
}

// A transom at 500: the top row grown by 450 leaves the bottom one 50 high;
// by 451 it would be 49, and the whole list stays as it was.
TEST_F(BarMoveTest, ABoxLeftTooSmallRestoresTheList) {
  test::MakeGrid(Boxes, {0, 1000}, {0, 500, 1000});
  NumberBoxes(Boxes);
  const int16_t row = Box(1).RowNumber;
  bool error = false;
  MoveBar(Boxes, '0', row, 451, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(Down(), (Spans{{0, 500}, {500, 1000}}));
  EXPECT_EQ(Box(2).HeadYLeft, 500);
  MoveBar(Boxes, '0', row, 450, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(Down(), (Spans{{0, 950}, {950, 1000}}));
  EXPECT_EQ(Box(2).HeadYLeft, 950);
  EXPECT_EQ(Box(2).HeadYRight, 950);

  MoveBar(Boxes, '0', 7, 10, error);  // no such row
  EXPECT_TRUE(error);
  EXPECT_EQ(Down(), (Spans{{0, 950}, {950, 1000}}));
}

}  // namespace
}  // namespace kelvor
