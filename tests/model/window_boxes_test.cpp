/*
 * The tests build small lists of boxes by hand and check the geometry worked out from them: the
 * common outline, the raked head, the extents, copies and the search for an enclosing box. The
 * fixture starts the model units in a temporary directory, and the tests then fill lists through
 * the box helpers and call the functions directly. Y grows downwards, so a head of 400 lies lower
 * than one of 0. FatalOf catches a fatal stop and hands back its message and code, which lets a
 * test go on to look at what the failed call left behind.
 */
#include "model/window_boxes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::BoxAt;
using test::MakeBox;
using test::MakeGrid;
using test::MakeRakedBox;
using test::MakeRakedPair;

class WindowBoxTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  BoxList List;
  void SetUp() override { test::StartModelUnits(Dir); }
};

TEST_F(WindowBoxTest, OneLevelBoxIsItsOwnOutline) {
  AddBox(List, MakeBox(10, 20, 810, 620, {1, 1, 1, 1}));
  WindowBox outline;
  CalcOutlineBox(List, outline);
  EXPECT_EQ(outline.LeftX, 10);
  EXPECT_EQ(outline.TopY, 20);
  EXPECT_EQ(outline.RightX, 810);
  EXPECT_EQ(outline.BottomY, 620);
  EXPECT_EQ(outline.HeadYLeft, 20);
  EXPECT_EQ(outline.HeadYRight, 20);
  EXPECT_EQ(outline.RakeWidth, 0);
  EXPECT_EQ(outline.Raked, 0);
  EXPECT_EQ(outline.FlatLeft, 0);
  EXPECT_EQ(outline.FlatRight, 0);
  EXPECT_EQ(BoxRakeAngle(outline), 0);

  WindowSpec descriptor;
  // The size is the right and bottom coordinate and not the extent: the box is 800 wide from 10 to
  // 810, yet Width is 810. The head drops are likewise measured from 0, which gives 20.
  SetWindowSizeFromBoxes(List, descriptor);
  EXPECT_EQ(descriptor.Width, 810);
  EXPECT_EQ(descriptor.Height, 620);
  EXPECT_EQ(descriptor.HeadDropLeft, 20);
  EXPECT_EQ(descriptor.HeadDropRight, 20);
}

// The two boxes share one head line. FlatLeft puts the level part at the left, from 0 to 200, and
// the head then falls 400 over the remaining 800, one down for two across.
TEST_F(WindowBoxTest, RakedOutlineAndItsHead) {
  MakeRakedPair(List);
  WindowBox outline;
  CalcOutlineBox(List, outline);
  EXPECT_EQ(outline.RightX, 1000);
  EXPECT_EQ(outline.HeadYLeft, 0);     // 1000 - (1000 - 0)
  EXPECT_EQ(outline.HeadYRight, 400);  // 1000 - (1000 - 400)
  EXPECT_EQ(outline.RakeWidth, 200);   // the left box's level part; the right box adds none
  EXPECT_EQ(outline.Raked, 1);
  EXPECT_EQ(outline.FlatLeft, 1);
  EXPECT_EQ(outline.FlatRight, 0);
  // The sloping part runs from (200, 0) to (1000, 400).
  EXPECT_EQ(BoxHeadYAtR(outline, 100), 0);
  // (600 - 200) / 2 = 200.
  EXPECT_EQ(BoxHeadYAtR(outline, 600), 200);
  EXPECT_EQ(BoxHeadYAtR(outline, 1000), 400);
  EXPECT_EQ(BoxHeadYAt(outline, 399), 100);  // (399 - 200) / 2 = 99.5 rounds up
  EXPECT_NEAR(BoxRakeAngle(outline), std::atan(400.0 / 800.0) * 180 / M_PI, 1e-9);

  WindowSpec descriptor;
  SetWindowSizeFromBoxes(List, descriptor);
  EXPECT_EQ(descriptor.HeadDropLeft, 0);
  EXPECT_EQ(descriptor.HeadDropRight, 400);
  EXPECT_EQ(descriptor.RakeWidth, 200);
  EXPECT_EQ(descriptor.Raked, 1);
  EXPECT_EQ(descriptor.FlatLeft, 1);
  EXPECT_EQ(descriptor.FlatRight, 0);
}

TEST_F(WindowBoxTest, HeadWithTheLevelPartAtTheRight) {
  WindowBox b = MakeRakedBox(0, 1000, 1000, 350, 0, 300, {1, 1, 1, 1});
  // Sloping from (0, 350) to (700, 0), level beyond.
  EXPECT_EQ(BoxHeadYAtR(b, 0), 350);
  // Halfway along the 700 of slope, so half of the 350 drop is left.
  EXPECT_EQ(BoxHeadYAtR(b, 350), 175);
  EXPECT_EQ(BoxHeadYAtR(b, 800), 0);
  // A head whose level part takes the whole width has no slope to divide by.
  b.RakeWidth = 1000;
  // With no run left, a point inside the box takes the level head, while the left edge itself
  // keeps its own head of 350. The angle is then upright, 90 degrees.
  EXPECT_EQ(BoxHeadYAtR(b, 500), 0);
  EXPECT_EQ(BoxHeadYAtR(b, 0), 350);
  EXPECT_EQ(BoxRakeAngle(b), 90);
}

TEST_F(WindowBoxTest, OutlineRakeSetsTheInnerHeads) {
  MakeRakedPair(List);
  // The inner heads as a careless edit left them, and a level box below.
  BoxAt(List, 1).HeadYRight = 0;
  BoxAt(List, 2).HeadYLeft = 400;
  BoxAt(List, 2).TopY = 400;
  // The two panes now stop at 800, so they leave the bottom outline to the sill box added below
  // them.
  BoxAt(List, 1).Outline.Bottom = 0;
  BoxAt(List, 2).Outline.Bottom = 0;
  BoxAt(List, 1).BottomY = 800;
  BoxAt(List, 2).BottomY = 800;
  WindowBox& sill = AddBox(List, MakeBox(0, 800, 1000, 1000, {1, 1, 0, 1}));
  sill.HeadYLeft = 5;
  ApplyOutlineRake(List);
  double angle = std::atan(0.5) * 180 / M_PI;
  // The angle comes from the whole outline, 400 down over 800 across, and goes to the level sill
  // box as well as to the raked ones.
  for (const WindowBox& b : List.Nodes) {
    EXPECT_NEAR(b.RakeAngle, angle, 1e-9);
    EXPECT_NEAR(b.RakeSine, std::sin(std::atan(0.5)), 1e-9);
    EXPECT_EQ(b.RakeSine2, b.RakeSine);
    EXPECT_NEAR(b.RakeCosine, std::cos(std::atan(0.5)), 1e-9);
  }
  EXPECT_EQ(BoxAt(List, 1).HeadYLeft, 0);  // on the outline: kept
  // Where the two boxes meet, at 600, the outline's head is (600 - 200) / 2 = 200, and both inner
  // heads take it.
  EXPECT_EQ(BoxAt(List, 1).HeadYRight, 200);
  EXPECT_EQ(BoxAt(List, 1).TopY, 0);
  EXPECT_EQ(BoxAt(List, 2).HeadYLeft, 200);
  EXPECT_EQ(BoxAt(List, 2).HeadYRight, 400);
  // TopY follows the higher of the two heads, the smaller number: 200 and not 400.
  EXPECT_EQ(BoxAt(List, 2).TopY, 200);
  // The sill box lies wholly below the slope, so both its heads go to its own top and the stray 5
  // is lost.
  EXPECT_EQ(sill.HeadYLeft, 800);
  EXPECT_EQ(sill.HeadYRight, 800);
}

TEST_F(WindowBoxTest, ExtentsTakeTheLastBoxOnEachOutlineSide) {
  int32_t left = -1, top = -1, right = -1, bottom = -1;
  GetBoxExtents(List, left, top, right, bottom);  // empty: nothing changes
  EXPECT_EQ(left, -1);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(right, -1);
  EXPECT_EQ(bottom, -1);
  AddBox(List, MakeBox(0, 50, 500, 900, {1, 0, 0, 1}));
  AddBox(List, MakeBox(500, 30, 1000, 900, {0, 1, 0, 1}));
  // This box is flagged at the left only. Its 5 replaces the first box's 0 although 0 is further
  // out, while its right 990 and bottom 880 do not count. The top comes out as 30, the smallest of
  // the three, and not as this box's 40.
  AddBox(List, MakeBox(5, 40, 990, 880, {1, 0, 0, 0}));
  GetBoxExtents(List, left, top, right, bottom);
  EXPECT_EQ(left, 5);
  EXPECT_EQ(top, 30);
  EXPECT_EQ(right, 1000);
  EXPECT_EQ(bottom, 900);
}

TEST_F(WindowBoxTest, CopiesOfAList) {
  MakeGrid(List, {0, 400, 1000}, {0, 600});
  BoxAt(List, 1).OpenerCode = 7;
  BoxAt(List, 2).GlassUnit = 3;
  BoxList copy;
  CopyBoxList(copy, List);
  ASSERT_EQ(CountListNodes(copy), 2);
  EXPECT_EQ(BoxAt(copy, 1).OpenerCode, 7);
  EXPECT_EQ(BoxAt(copy, 2).GlassUnit, 3);
  BoxAt(copy, 1).RightX = 450;
  EXPECT_EQ(BoxAt(List, 1).RightX, 400);  // the copy is a list of its own

  // Over an existing list: whole records, the destination's boxes kept.
  BoxList other;
  MakeGrid(other, {0, 100, 200, 300}, {0, 50});
  // The address is kept to show that copying over a list reuses its nodes. The source has two
  // boxes, so the third is neither changed nor removed.
  const WindowBox* third = &BoxAt(other, 3);
  CopyBoxListOver(other, copy);
  EXPECT_EQ(CountListNodes(other), 3);
  EXPECT_EQ(&BoxAt(other, 3), third);
  EXPECT_EQ(BoxAt(other, 1).RightX, 450);
  EXPECT_EQ(BoxAt(other, 2).GlassUnit, 3);
  EXPECT_EQ(BoxAt(other, 3).RightX, 300);

  // Attributes only: the rectangle, heads and rake width stay.
  BoxList shape;
  MakeGrid(shape, {0, 10, 20}, {0, 30});
  BoxAt(shape, 1).RakeWidth = 4;
  CopyBoxAttributes(shape, List);
  EXPECT_EQ(BoxAt(shape, 1).OpenerCode, 7);
  EXPECT_EQ(BoxAt(shape, 1).RightX, 10);
  EXPECT_EQ(BoxAt(shape, 1).BottomY, 30);
  EXPECT_EQ(BoxAt(shape, 1).RakeWidth, 4);
  EXPECT_EQ(BoxAt(shape, 2).GlassUnit, 3);
  EXPECT_EQ(BoxAt(shape, 2).LeftX, 10);

  // An empty source gives an empty copy; a destination too short is fatal.
  BoxList empty;
  // The copy still held two boxes, so this also shows that the old contents of a destination go.
  CopyBoxList(copy, empty);
  EXPECT_EQ(CountListNodes(copy), 0);
  BoxList shortList;
  MakeGrid(shortList, {0, 10}, {0, 10});
  auto [message, code] = test::FatalOf([&] { CopyBoxListOver(shortList, List); });
  EXPECT_EQ(message, "Box list too short in CopyBoxListOver");
  EXPECT_EQ(code, "1");
  // Still 10 and not the source's 400: the length is checked before a record is written.
  EXPECT_EQ(BoxAt(shortList, 1).RightX, 10);
}

TEST_F(WindowBoxTest, BoxesTakeTheirSizeFromTheHeap) {
  MakeGrid(List, {0, 300, 600, 1000}, {0, 1000});
  // List has already taken heap, so only differences from this figure mean anything. The budget
  // below is reckoned from it too, which holds because the copy has been freed by then.
  int64_t before = platform::HeapTaken();
  BoxList copy;
  CopyBoxList(copy, List);
  EXPECT_EQ(platform::HeapTaken() - before, 3 * WindowBoxBytes);
  FreeListNodes(copy);
  EXPECT_EQ(platform::HeapTaken(), before);
  // Room for two boxes above the reserve: the third ends the program.
  platform::SetHeapBudget(before + HeapReserveBytes + 2 * WindowBoxBytes + 1);
  EXPECT_EQ(test::FatalOf([&] { CopyBoxList(copy, List); }).first, "Out of memory in GetNewLink");
  // The two boxes made before memory ran out stay in the destination.
  EXPECT_EQ(CountListNodes(copy), 2);
}

TEST_F(WindowBoxTest, WorkingOutlineAndSmallQueries) {
  WindowBox b = MakeBox(10, 20, 30, 40);
  b.HeadYLeft = 21;
  b.HeadYRight = 22;
  b.RakeWidth = 5;
  SetWorkingOutline(b);
  EXPECT_EQ(b.Work.HeadYLeft, 21);
  EXPECT_EQ(b.Work.HeadYRight, 22);
  EXPECT_EQ(b.Work.RakeWidth, 5);
  EXPECT_EQ(b.Work.LeftX, 10);
  EXPECT_EQ(b.Work.TopY, 20);
  EXPECT_EQ(b.Work.RightX, 30);
  EXPECT_EQ(b.Work.BottomY, 40);

  // Bits 1 and 2 count and bit 4 does not: 4 gives false, 5 gives true.
  for (int bits = 0; bits < 8; ++bits) {
    b.OptionBits = static_cast<int16_t>(bits);
    EXPECT_EQ(TestBoxOptionBits(b), (bits & 3) != 0) << bits;
  }
  for (int code = 0; code <= 22; ++code) {
    b.OpenerCode = static_cast<int16_t>(code);
    // The group has a gap: 16 and 17 lie between its members but do not belong.
    bool group2 = code == 12 || code == 13 || code == 14 || code == 15 || code == 18 || code == 19;
    EXPECT_EQ(IsOpenerGroup2(b), group2) << code;
  }
  EXPECT_EQ(MaxBeadNumber(b), 0);
  b.Beads = {3, 9, 2, 4};
  EXPECT_EQ(MaxBeadNumber(b), 9);
  // The search for the largest starts from 0, so negative numbers give 0 and not -1.
  b.Beads = {-3, -1, -2, -4};
  EXPECT_EQ(MaxBeadNumber(b), 0);
}

TEST_F(WindowBoxTest, InternalBoxesContainTheirBoxes) {
  // A sash frame over the right half, holding two panes of level 1.
  AddBox(List, MakeBox(0, 0, 500, 1000, {1, 0, 1, 1}));
  // The references to the boxes are held while more are added, which relies on a list node staying
  // where it is.
  WindowBox& sash = AddBox(List, MakeBox(500, 0, 1000, 1000, {0, 1, 1, 1}));
  sash.Internal = 1;
  WindowBox& upper = AddBox(List, MakeBox(500, 0, 1000, 500));
  upper.Level = 1;
  WindowBox& lower = AddBox(List, MakeBox(500, 500, 1000, 1000));
  lower.Level = 1;
  EXPECT_TRUE(BoxInsideBox(upper, sash));  // edges included
  EXPECT_TRUE(BoxInsideBox(sash, sash));
  EXPECT_FALSE(BoxInsideBox(sash, upper));
  EXPECT_FALSE(BoxInsideBox(BoxAt(List, 1), sash));

  BoxCursor cursor = List.Nodes.begin();
  // The cursor is moved as well as read: it starts at the first box, passes over it and stops on
  // the sash found.
  EXPECT_EQ(FindInternalBox(List, cursor, lower), &sash);
  EXPECT_EQ(&*cursor, &sash);
  // The internal box is never its own frame; from past it there is none.
  cursor = List.Nodes.begin();
  // A box counts as inside itself, as checked above, so the search has to leave the box asked
  // about out by identity.
  auto [message, code] = test::FatalOf([&] { FindInternalBox(List, cursor, sash); });
  EXPECT_EQ(message, "Could not find internal box error");
  // The third box, just past the sash: the search only goes forward and does not wrap round.
  cursor = std::next(List.Nodes.begin(), 2);
  EXPECT_EQ(test::FatalOf([&] { FindInternalBox(List, cursor, lower); }).first, "Could not find internal box error");
}

}  // namespace
}  // namespace kelvor
