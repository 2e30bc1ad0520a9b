// Windows drawn in elevation on the headless screen: what each box draws,
// read back as pixels, and in which colour and order the boxes of an old
// and a new design are drawn, read back from the record of drawing calls.
#include "editors/views/elevation_drawing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editors/views/window_titles.h"
#include "foundation/pick_lists.h"
#include "model/box_marks.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::AddBox;
using test::MakeBox;
using test::MakeGrid;

class ElevationDrawingTest : public test::ViewTest {};

// One box 0..106 by 0..86 pixels on the outline of the window, of opener
// Code, drawn alone as the new design: its sash is the box less 3 pixels
// all round, 3..103 by 3..83.
void DrawSingleBox(int16_t code) {
  BoxList boxes;
  WindowBox& b = AddBox(boxes, MakeBox(0, 0, 106, 86, {1, 1, 1, 1}));
  b.OpenerCode = code;
  DrawWindowDefault(nullptr, &boxes, false, 1);
}

TEST_F(ElevationDrawingTest, AFixedPaneDrawsItsFrameAndNothingInside) {
  DrawSingleBox(0);
  EXPECT_TRUE(Inked(0, 40));
  EXPECT_TRUE(Inked(106, 40));
  EXPECT_TRUE(Inked(50, 0));
  EXPECT_TRUE(Inked(50, 86));
  EXPECT_EQ(InkIn(1, 1, 105, 85), 0);
}

// The sash corners 3..103 by 3..83: centre x 53, middle y (83 + 3) div 2 =
// 43, the third (2 x 3 + 83) div 3 = 29.
TEST_F(ElevationDrawingTest, OpenersDrawTheirSymbolsInTheSash) {
  struct Case {
    int16_t Code;
    std::vector<std::pair<int, int>> Inked;
    std::vector<std::pair<int, int>> Blank;
  };
  const std::vector<Case> cases = {
      // Side hung: top left (3, 3) to the right side at (103, 43), 40
      // down over 100 across, at x 53 y = 3 + 20 = 23; back to (3, 83).
      {7, {{53, 23}, {53, 63}}, {{100, 12}, {53, 43}}},
      // Top hung: bottom left (3, 83) up to the head at the centre (53, 3),
      // 80 up over 50 across, at y 43 x = 3 + 25 = 28.
      {9, {{28, 43}, {78, 43}}, {{53, 23}, {100, 12}}},
      // Hinge marks at x 99..102 from 3 + 7 = 10 down 5 and from 83 - 7 = 76
      // up 5.
      {12, {{99, 10}, {102, 15}, {100, 73}}, {{53, 23}, {95, 12}}},
      {16, {}, {{53, 23}, {100, 12}}},
  };
  for (const Case& c : cases) {
    ClearScreen();
    DrawSingleBox(c.Code);
    for (auto [x, y] : c.Inked) EXPECT_TRUE(Inked(x, y)) << "code " << c.Code << " at " << x << "," << y;
    for (auto [x, y] : c.Blank) EXPECT_FALSE(Inked(x, y)) << "code " << c.Code << " at " << x << "," << y;
    // The sash outline.
    EXPECT_TRUE(Inked(3, 50)) << c.Code;
    EXPECT_TRUE(Inked(103, 50)) << c.Code;
  }
  // "OO" on the third line and "O" in the middle, in the 8x8 font.
  ClearScreen();
  DrawSingleBox(12);
  EXPECT_GT(InkIn(45, 25, 61, 33), 10);
  EXPECT_EQ(InkIn(45, 39, 61, 47), 0);
  ClearScreen();
  DrawSingleBox(16);
  EXPECT_GT(InkIn(49, 39, 57, 47), 5);
  EXPECT_EQ(InkIn(45, 25, 61, 33), 0);
}

TEST_F(ElevationDrawingTest, HingeMarksShrinkWithTheScaleDivisor) {
  // At divisor 4 a mark starts 7 div 4 = 1 pixel from the head and is 5
  // div 4 = 1 pixel long: rows 4 and 5 under the sash head at 3; the row
  // below stays blank.
  BoxList boxes;
  WindowBox& b = AddBox(boxes, MakeBox(0, 0, 106, 86, {1, 1, 1, 1}));
  b.OpenerCode = 12;
  DrawWindowDefault(nullptr, &boxes, false, 4);
  EXPECT_TRUE(Inked(100, 4));
  EXPECT_TRUE(Inked(100, 5));
  EXPECT_FALSE(Inked(100, 6));
}

TEST_F(ElevationDrawingTest, BarKindsDrawTheirLines) {
  // Two panes with the bar between them at 100: a double mullion (kind 4)
  // draws two lines at 100 - 6 and 100 + 6 and nothing on the bar itself.
  BoxList boxes;
  MakeGrid(boxes, {0, 100, 200}, {0, 80});
  test::BoxAt(boxes, 1).SideKinds.Right = SideKindSpecial4;
  test::BoxAt(boxes, 2).SideKinds.Left = SideKindSpecial4;
  DrawWindowDefault(nullptr, &boxes, false, 1);
  EXPECT_TRUE(Inked(94, 40));
  EXPECT_TRUE(Inked(106, 40));
  EXPECT_FALSE(Inked(100, 40));
  // Kind 5 is one dotted line, pattern F6F6h from the top of the box (the
  // line starts a pixel under the head): rows 1 to 16.
  ClearScreen();
  test::BoxAt(boxes, 1).SideKinds.Right = SideKindSpecial5;
  test::BoxAt(boxes, 2).SideKinds.Left = SideKindSpecial5;
  DrawWindowDefault(nullptr, &boxes, false, 1);
  const uint16_t pattern = 0xF6F6;
  for (int row = 0; row < 16; ++row)
    EXPECT_EQ(Inked(100, 1 + row), (pattern & (0x8000 >> row)) != 0) << "row " << 1 + row;
  EXPECT_FALSE(Inked(94, 40));
}

TEST_F(ElevationDrawingTest, ASillIsDrawnUnderTheWindowOnlyWhenTheDescriptorHasOne) {
  // The window 20..120 by 10..90: the sill runs from (19, 90) out to
  // (15, 90), down to 94, across to 125, up to 90 and in to 121.
  BoxList boxes;
  AddBox(boxes, MakeBox(20, 10, 120, 90, {1, 1, 1, 1}));
  WindowSpec descriptor;
  descriptor.SillNumber = 1;
  DrawWindowDesign(nullptr, &boxes, false, 1, descriptor);
  EXPECT_EQ(InkIn(10, 91, 130, 100), 0);
  descriptor.SillNumber = 2;
  DrawWindowDesign(nullptr, &boxes, false, 1, descriptor);
  EXPECT_TRUE(Inked(15, 92));
  EXPECT_TRUE(Inked(70, 94));
  EXPECT_TRUE(Inked(125, 92));
  EXPECT_FALSE(Inked(70, 96));
  // Not in the house design modes.
  ClearScreen();
  StructureTable.DesignMode = 2;
  DrawWindowDesign(nullptr, &boxes, false, 1, descriptor);
  EXPECT_EQ(InkIn(10, 91, 130, 100), 0);
}

// The right edges of the boxes drawn, with their colours, in the order
// drawn: the right member line of a box starts a pixel under its head (0).
std::vector<std::pair<int, int>> RightEdgesDrawn() {
  std::vector<std::pair<int, int>> edges;
  for (const platform::DrawingCall& c : test::ViewTest::Calls("Line")) {
    const std::vector<int>& a = c.Arguments;
    if (a[0] == a[2] && a[1] == 1) edges.push_back({a[0], c.Colour});
  }
  return edges;
}

TEST_F(ElevationDrawingTest, OldAndNewDesignsDrawEachBoxOnceInEachColourTheChangedOnesFirst) {
  const int paper = Screen.Paper, ink = Screen.Ink;
  BoxList oldBoxes, newBoxes;
  MakeGrid(oldBoxes, {0, 100, 200, 300}, {0, 100});
  MakeGrid(newBoxes, {0, 100, 200, 300}, {0, 100});
  platform::StartDrawingRecord();
  DrawWindowDefault(&oldBoxes, &newBoxes, false, 1);
  EXPECT_EQ(RightEdgesDrawn(), (std::vector<std::pair<int, int>>{
                                   {100, paper}, {100, ink}, {200, paper}, {200, ink}, {300, paper}, {300, ink}}));
  // No box is raked: no outline head (the boxes are fixed panes, so no
  // sash outline either).
  EXPECT_TRUE(Calls("DrawPoly").empty());

  // The bar between the second and third box moved to 210: those two
  // pairs first, then the first pair.
  test::BoxAt(newBoxes, 2).RightX = 210;
  test::BoxAt(newBoxes, 3).LeftX = 210;
  platform::StartDrawingRecord();
  DrawWindowDefault(&oldBoxes, &newBoxes, false, 1);
  EXPECT_EQ(RightEdgesDrawn(), (std::vector<std::pair<int, int>>{
                                   {200, paper}, {210, ink}, {300, paper}, {300, ink}, {100, paper}, {100, ink}}));
  // Drawing the new design over the old one on the screen leaves only the
  // new bar.
  EXPECT_TRUE(Inked(210, 50));
  EXPECT_FALSE(Inked(200, 50));
}

TEST_F(ElevationDrawingTest, OnlyFlaggedBoxesAreDrawnWhenAsked) {
  BoxList boxes;
  MakeGrid(boxes, {0, 100, 200, 300}, {0, 100});
  test::BoxAt(boxes, 2).Marks[MarkAlongLine] = 1;
  platform::StartDrawingRecord();
  DrawWindowDefault(nullptr, &boxes, true, 1);
  EXPECT_EQ(RightEdgesDrawn(), (std::vector<std::pair<int, int>>{{200, Screen.Ink}}));
}

TEST_F(ElevationDrawingTest, ARakedDesignDrawsTheOutlineHeadsOfBoth) {
  BoxList oldBoxes, newBoxes;
  test::MakeRakedPair(oldBoxes);
  test::MakeRakedPair(newBoxes);
  ApplyOutlineRake(oldBoxes);
  ApplyOutlineRake(newBoxes);
  platform::StartDrawingRecord();
  DrawWindowDefault(&oldBoxes, &newBoxes, false, 4);
  // The head from (0, 0) level to 200, then sloping to (1000, 400): drawn
  // in the paper colour for the old design, then in the ink for the new.
  const std::vector<int> head{0, 0, 200, 0, 1000, 400};
  std::vector<int> colours;
  for (const platform::DrawingCall& c : Calls("DrawPoly"))
    if (c.Arguments == head) colours.push_back(c.Colour);
  EXPECT_EQ(colours, (std::vector<int>{Screen.Paper, Screen.Ink}));
}

TEST_F(ElevationDrawingTest, TheArrowPointsBackAtItsPoint) {
  // Angle 0: the tip 14 pixels to the right of (100, 100), the head
  // reaching 4 further and 4 up and down, the shaft out to 24.
  platform::StartDrawingRecord();
  DrawArrow(100, 100, 0, 14, 24, 1);
  const std::vector<platform::DrawingCall> heads = Calls("FillPoly");
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].Arguments, (std::vector<int>{114, 100, 118, 104, 118, 96}));
  const std::vector<platform::DrawingCall> shafts = Calls("Line");
  ASSERT_EQ(shafts.size(), 1u);
  EXPECT_EQ(shafts[0].Arguments, (std::vector<int>{114, 100, 124, 100}));
  // Angle 90 (up) with the aspect 2: vertical distances halved, the gap
  // of 10 is 5 pixels up.
  platform::StartDrawingRecord();
  DrawArrow(100, 100, 90, 10, 0, 2);
  ASSERT_EQ(Calls("FillPoly").size(), 1u);
  EXPECT_EQ(Calls("FillPoly")[0].Arguments[1], 95);
  EXPECT_TRUE(Calls("Line").empty());
}

TEST_F(ElevationDrawingTest, SizeAndStyleTitlesNameTheWindow) {
  WindowSpec d;
  d.Width = 1200;
  d.Height = 1000;
  EXPECT_EQ(GetSizeText(d), "1200mm by 1000mm");
  d.Raked = 1;
  d.HeadDropLeft = 100;
  d.HeadDropRight = 300;
  EXPECT_EQ(GetSizeText(d), "1200mm by 900mm by 700mm");
  d = WindowSpec{};
  EXPECT_EQ(GetSizeText(d), "mm by mm");

  AddPickItem("CASE70", SetupTables.Names.PLSystems, 1, true);
  SetPickItemText(SetupTables.Names.PLSystems, 1, "CASEMENT 70MM");
  d.WindowSystem = 1;
  d.Glazed = 1;
  EXPECT_EQ(GetStyleTitle("TWO-LIGHT CASEMENT", d), "TWO-LIGHT CA CASEMENT 70MM GLAZED");
  d.Glazed = 0;
  EXPECT_EQ(GetStyleTitle("TWO-LIGHT", d), "TWO-LIGHT CASEMENT 70MM UN-GLAZED");
  EXPECT_EQ(GetStyleShortTitle("TWO-LIGHT", d), "TWO-LIGHT CASE70 UN-GLAZED");
}

}  // namespace
}  // namespace kelvor
