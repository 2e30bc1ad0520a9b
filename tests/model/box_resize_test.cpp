#include "model/box_resize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::BoxAt;
using test::MakeBox;
using test::MakeGrid;

class BoxResizeTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  BoxList Copy;
  void SetUp() override { test::StartModelUnits(Dir); }
};

struct Rect {
  int32_t Left, Top, Right, Bottom;
  bool operator==(const Rect&) const = default;
};

std::vector<Rect> Rects(const BoxList& list) {
  std::vector<Rect> rects;
  for (const WindowBox& b : list.Nodes) rects.push_back({b.LeftX, b.TopY, b.RightX, b.BottomY});
  return rects;
}

TEST_F(BoxResizeTest, MapToTheSameOutlineChangesNothing) {
  MakeGrid(List, {0, 333, 667, 1000}, {0, 417, 1000});
  std::vector<Rect> before = Rects(List);
  CopyBoxList(Copy, List);
  MapBoxList(Copy, List, 0, 0, 1000, 1000, 0, 0, 1000, 1000);
  EXPECT_EQ(Rects(Copy), before);
  ResizeBoxList(List, List, 0, 0, 1000, 1000);  // in place
  EXPECT_EQ(Rects(List), before);
}

TEST_F(BoxResizeTest, MapScalesInnerLinesAndKeepsTheOutlineExact) {
  // 0..1500 onto 0..1000: x * 2/3, where 750 comes out a hair below 500
  // and the 0.0001 margin brings it back; 0..900 onto 0..1200 down: y * 4/3.
  MakeGrid(List, {0, 300, 750, 1500}, {0, 333, 900});
  CopyBoxList(Copy, List);
  ResizeBoxList(Copy, List, 0, 0, 1000, 1200);
  std::vector<Rect> want = {{0, 0, 200, 444}, {200, 0, 500, 444}, {500, 0, 1000, 444},
                            {0, 444, 200, 1200}, {200, 444, 500, 1200}, {500, 444, 1000, 1200}};
  EXPECT_EQ(Rects(Copy), want);  // 333 * 4/3 = 444
  // A new outline that does not start at 0.
  ResizeBoxList(Copy, List, 100, 50, 700, 950);
  EXPECT_EQ(BoxAt(Copy, 2).LeftX, 220);  // 100 + 300 * 0.4
  EXPECT_EQ(BoxAt(Copy, 2).RightX, 400);  // 100 + 750 * 0.4
  EXPECT_EQ(BoxAt(Copy, 5).TopY, 383);   // 50 + 333 * 1
  EXPECT_EQ(BoxAt(Copy, 6).RightX, 700);
  EXPECT_EQ(BoxAt(Copy, 6).BottomY, 950);
}

TEST_F(BoxResizeTest, AnOutlineWithoutWidthOrHeightScalesByOne) {
  // A design squashed to no width: its boxes still end on the new outline.
  AddBox(List, MakeBox(0, 0, 0, 600, {1, 1, 1, 0}));
  AddBox(List, MakeBox(0, 600, 0, 1000, {1, 1, 0, 1}));
  ResizeBoxList(List, List, 0, 0, 800, 1000);
  EXPECT_EQ(Rects(List), (std::vector<Rect>{{0, 0, 800, 600}, {0, 600, 800, 1000}}));
  // No height either: the transom keeps its place relative to the top.
  BoxList flat;
  AddBox(flat, MakeBox(0, 0, 500, 0, {1, 1, 1, 0}));
  AddBox(flat, MakeBox(0, 0, 500, 0, {1, 1, 0, 1}));
  MapBoxList(flat, flat, 0, 10, 500, 410, 0, 0, 500, 0);
  EXPECT_EQ(Rects(flat), (std::vector<Rect>{{0, 10, 500, 10}, {0, 10, 500, 410}}));
}

TEST_F(BoxResizeTest, ShapedResizeToALevelHeadIsAPlainMap) {
  MakeGrid(List, {0, 333, 1000}, {0, 250, 1000});
  BoxList mapped;
  CopyBoxList(mapped, List);
  CopyBoxList(Copy, List);
  ResizeShapedBoxList(Copy, List, 0, 0, 0, 0, 1500, 2000, 0);
  ResizeBoxList(mapped, List, 0, 0, 1500, 2000);
  // x scales by 1.5 (333 -> 499.5, cut to 499), y by 2 (250 -> 500).
  const std::vector<Rect> want{{0, 0, 499, 500}, {499, 0, 1500, 500}, {0, 500, 499, 2000}, {499, 500, 1500, 2000}};
  EXPECT_EQ(Rects(Copy), want);
  EXPECT_EQ(Rects(mapped), want);
  for (const WindowBox& b : Copy.Nodes) EXPECT_EQ(b.Raked, 0);
}

TEST_F(BoxResizeTest, ShapedResizeOfAMullionDesign) {
  // A level 1000 x 1000 window with a mullion at 500, given the head of
  // y 0 at the left and 400 at the right with a level part of 200: the
  // sloping spans scale by (1000 - 200) / 1000 = 0.8, so the mullion goes
  // to 200 + 500 * 0.8 = 600, where the head is at 200.
  MakeGrid(List, {0, 500, 1000}, {0, 1000});
  CopyBoxList(Copy, List);
  ResizeShapedBoxList(Copy, List, 0, 0, 0, 400, 1000, 1000, 200);
  const WindowBox& left = BoxAt(Copy, 1);
  const WindowBox& right = BoxAt(Copy, 2);
  EXPECT_EQ(Rects(Copy), (std::vector<Rect>{{0, 0, 600, 1000}, {600, 200, 1000, 1000}}));
  EXPECT_EQ(left.Raked, 1);
  EXPECT_EQ(left.FlatLeft, 1);
  EXPECT_EQ(left.RakeWidth, 200);
  EXPECT_EQ(left.HeadYLeft, 0);
  EXPECT_EQ(left.HeadYRight, 200);
  EXPECT_EQ(right.Raked, 1);
  EXPECT_EQ(right.FlatRight, 0);
  EXPECT_EQ(right.RakeWidth, 0);
  EXPECT_EQ(right.HeadYLeft, 200);
  EXPECT_EQ(right.HeadYRight, 400);
  EXPECT_NEAR(right.RakeAngle, std::atan(0.5) * 180 / M_PI, 1e-9);

  WindowBox outline;
  CalcOutlineBox(Copy, outline);
  EXPECT_EQ(outline.HeadYLeft, 0);
  EXPECT_EQ(outline.HeadYRight, 400);
  EXPECT_EQ(outline.RakeWidth, 200);
}

TEST_F(BoxResizeTest, ShapedResizeOfATransomDesign) {
  // A transom at 500 of a level 1000 x 1000 window under a head of 0 at the
  // left and 400 at the right: below the head's low end (400) the height
  // left, 600 of 1000, scales by 0.6, so the transom goes to 400 + 500 * 0.6.
  MakeGrid(List, {0, 1000}, {0, 500, 1000});
  CopyBoxList(Copy, List);
  ResizeShapedBoxList(Copy, List, 0, 0, 0, 400, 1000, 1000, 0);
  EXPECT_EQ(Rects(Copy), (std::vector<Rect>{{0, 0, 1000, 700}, {0, 700, 1000, 1000}}));
  EXPECT_EQ(BoxAt(Copy, 1).Raked, 1);
  EXPECT_EQ(BoxAt(Copy, 1).FlatLeft, 0);
  EXPECT_EQ(BoxAt(Copy, 1).HeadYRight, 400);
  EXPECT_EQ(BoxAt(Copy, 2).Raked, 0);
  EXPECT_EQ(BoxAt(Copy, 2).HeadYLeft, 700);
}

TEST_F(BoxResizeTest, ShapedResizeMovesLinesInTheHeadZoneBetweenTheHeads) {
  // Head 0 at the left, 400 at the right, no level part; a mullion at 500
  // and, in the left column, a transom at 300: above the head's low end.
  AddBox(List, test::MakeRakedBox(0, 500, 300, 0, 200, 0, {1, 0, 1, 0}));
  AddBox(List, MakeBox(0, 300, 500, 1000, {1, 0, 0, 1}));
  AddBox(List, test::MakeRakedBox(500, 1000, 1000, 200, 400, 0, {0, 1, 1, 1}));
  CopyBoxList(Copy, List);
  // The right head drops to 600: the transom lay a quarter of the way from
  // the right head's 400 to the left head's 0 and keeps that place between
  // 600 and 0: 600 + (300 - 400) * (0 - 600) / (0 - 400) = 450.
  ResizeShapedBoxList(Copy, List, 0, 0, 0, 600, 1000, 1000, 0);
  EXPECT_EQ(Rects(Copy), (std::vector<Rect>{{0, 0, 500, 450}, {0, 450, 500, 1000}, {500, 300, 1000, 1000}}));
  EXPECT_EQ(BoxAt(Copy, 1).HeadYRight, 300);
  EXPECT_EQ(BoxAt(Copy, 3).HeadYLeft, 300);
  EXPECT_EQ(BoxAt(Copy, 3).HeadYRight, 600);
}

TEST_F(BoxResizeTest, ShapedResizeOfALevelDesignWithABoxAboveItsHead) {
  // A damaged level design: a box floats above the head (y 100). The old
  // head has no zone to scale in, so the box is scaled with the rest of the
  // height: 700 / 900 per mm from the new head's low end (300).
  AddBox(List, MakeBox(0, 100, 1000, 1000, {1, 1, 1, 1}));
  AddBox(List, MakeBox(200, 50, 400, 80));
  CopyBoxList(Copy, List);
  ResizeShapedBoxList(Copy, List, 0, 0, 0, 300, 1000, 1000, 0);
  EXPECT_EQ(Rects(Copy), (std::vector<Rect>{{0, 0, 1000, 1000}, {200, 261, 400, 284}}));
  EXPECT_EQ(BoxAt(Copy, 1).HeadYRight, 300);
}

TEST_F(BoxResizeTest, ShapedResizeWithoutSlopingSpan) {
  // The old head's level part takes the whole width: no sloping span to
  // scale by, so x keeps its scale of 1 and nothing is infinite.
  AddBox(List, test::MakeRakedBox(0, 1000, 1000, 0, 300, 1000, {1, 1, 1, 1}));
  AddBox(List, MakeBox(950, 500, 990, 900));
  CopyBoxList(Copy, List);
  ResizeShapedBoxList(Copy, List, 0, 0, 0, 200, 800, 1000, 100);
  // x: 100 + (950 - 1000) * 1 = 50 and 100 + (990 - 1000) = 90; y below the
  // head's low end: 200 + (500 - 300) * 800 / 700 = 428.6 and 885.7, cut.
  EXPECT_EQ(Rects(Copy), (std::vector<Rect>{{0, 0, 800, 1000}, {50, 428, 90, 885}}));
}

}  // namespace
}  // namespace kelvor
