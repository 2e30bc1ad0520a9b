// The parts lists' roof and base plans: label numbers turned into texts by
// hand-made display lists (letters on sloping entities, the number on a
// vertical one, boxes sized from the setup's tag text), the demo
// Victorian's plan with every bar numbered and every pane lettered, the
// scale that fits a plan without the standard scales, a base plan of a
// structure without a roof and a roof plan of it, a drawing taller than
// wide printed turned and the rotation switch put back, and a roof drawer
// that runs out of memory.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "drawing/hidden_lines.h"
#include "drawing/parts_list_plans.h"
#include "drawing/roof/roof_state.h"
#include "drivers/output_jobs.h"
#include "drivers/printers/printer_drivers.h"
#include "setupdata/fixed_blocks.h"
#include "shell/session_vars.h"
#include "tests/drawing/demo_drawing_fixture.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/drawing/printed_dots.h"
#include "tests/drivers/printer_cases.h"

namespace kelvor {
namespace {

class PlanLabelsTest : public test::DrawingTest {};

// Tag text 3 mm high and 2 mm a character at scale 10: a label box is 30
// high and 20 a character wide. A sloping label from (100, 50) to (300, 90)
// is centred on its middle x 200 and on its y 50; a vertical one from (500,
// 40) to (500, 80) keeps its ys and is centred on x 500.
TEST_F(PlanLabelsTest, LabelNumbersBecomeLettersOrOnAVerticalTheNumber) {
  FixedBlocks.Misc.SnapPlot.Values[0] = 3;
  FixedBlocks.Misc.SnapPlot.Values[1] = 2;
  struct Case {
    int32_t Number;
    bool Vertical;
    std::string Text;
    std::vector<int32_t> Box;  // x1, y1, x2, y2
  };
  const std::vector<Case> cases = {{1, false, "A", {190, 35, 210, 65}},
                                   {26, false, "Z", {190, 35, 210, 65}},
                                   {27, false, "AA", {180, 35, 220, 65}},
                                   {52, false, "AZ", {180, 35, 220, 65}},
                                   {12, true, "12", {480, 40, 520, 80}}};
  for (const Case& k : cases) {
    DisplayListPtr list;
    const uint16_t pen = static_cast<uint16_t>(k.Number + 2);
    if (k.Vertical)
      AddDisplayEntity(list, 500, 40, 500, 80, pen, true, 0, "");
    else
      AddDisplayEntity(list, 100, 50, 300, 90, pen, true, 0, "");
    AddDisplayEntity(list, 0, 0, 10, 10, 2, false, 0, "");  // a joint line: left alone
    NumberPlanParts(*list, 10);
    const DisplayListEntity& joint = list->Entities.front();
    const DisplayListEntity& label = list->Entities.back();
    EXPECT_EQ(label.Text, k.Text) << k.Number;
    EXPECT_EQ(label.Pen, 1);
    EXPECT_FALSE(label.SecondStyle);
    EXPECT_EQ(std::vector<int32_t>({label.X1, label.Y1, label.X2, label.Y2}), k.Box) << k.Number;
    EXPECT_EQ(joint.Pen, 2);
    EXPECT_TRUE(joint.Text.empty());
    FreeDisplayList(list);
  }
}

class PlanPrintTest : public test::PrinterTest {};

// On the LaserJet (1200 x 500 dots, a dot across 3.2 times as fine as one
// down) a rectangle 1000 wide and 2000 deep is turned to 2000 x 1000: 0.6
// dots a unit across fills the width (to column 1200), 0.1875 down gives
// rows 156 to 344. Unturned it would be 0.8 across, columns 200 to 1000.
// The wide one prints unturned the same way even with the rotation switch
// on, and the switch is as it was afterwards.
TEST_F(PlanPrintTest, APlanTallerThanWidePrintsTurnedAndTheSwitchIsPutBack) {
  struct Case {
    double Width, Depth;
    bool RotateBefore;
  };
  for (const Case& k : std::vector<Case>{{1000, 2000, false}, {2000, 1000, true}}) {
    DisplayListPtr list;
    test::AddRectangle(list, k.Width, k.Depth);
    StartOn(6);
    SessionVars.Settings.RotatePlot = k.RotateBefore;
    bool failed = false;
    PrintPlanDrawing(list, nullptr, 0, 0, 1, 1, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(SessionVars.Settings.RotatePlot, k.RotateBefore);
    EndPrinter();
    FreeDisplayList(list);
    const test::PrintedPage page =
        test::DecodePrinted(test::Family::PageDescription, Body(test::PrinterCases()[5], Printed(), 20));
    ASSERT_FALSE(page.Dots.empty());
    const test::DotBounds b = test::BoundsOfDots(page);
    EXPECT_EQ(std::vector<int>({b.MinRow, b.MaxRow, b.MaxColumn}), std::vector<int>({156, 344, 1200})) << k.Width;
  }
}

class DemoPlanTest : public test::DemoDrawingTest {};

// The Victorian's roof plan at scale 20 with tag text 3 mm high and 2 mm a
// character: every bar the roof drawer numbered (1 to its count) stands as
// its number, every pane it lettered (17, the panes of its parts list) as
// its letters A to Q.
TEST_F(DemoPlanTest, TheVictoriansPlanNumbersEveryBarAndLettersEveryPane) {
  FixedBlocks.Misc.SnapPlot.Values = {3, 2, 8, 14};
  SetUpDemoType(test::DemoTypes[0]);
  CalcRoof(1, true);
  bool failed = true;
  BuildPartsListPlan(PlanOfRoof, true, 20, failed);
  ASSERT_FALSE(failed);
  ASSERT_TRUE(HiddenLine.MainDisplayList);
  std::multiset<std::string> numbers, letters;
  for (const DisplayListEntity& e : HiddenLine.MainDisplayList->Entities) {
    EXPECT_LE(e.Pen, 2);
    if (e.Text.empty()) continue;
    if (std::isdigit(static_cast<unsigned char>(e.Text[0])) && e.Text.find_first_not_of("0123456789") == std::string::npos)
      numbers.insert(e.Text);
    else if (std::isupper(static_cast<unsigned char>(e.Text[0])))
      letters.insert(e.Text);
  }
  EXPECT_EQ(RoofDraw.LetterCounter, 17);
  std::multiset<std::string> expectedLetters;
  for (char c = 'A'; c <= 'Q'; ++c) expectedLetters.insert(std::string(1, c));
  EXPECT_EQ(letters, expectedLetters);
  ASSERT_GT(RoofDraw.TagCounter, 0);
  std::multiset<std::string> expectedNumbers;
  for (int n = 1; n <= RoofDraw.TagCounter; ++n) expectedNumbers.insert(std::to_string(n));
  // Each bar's number, and the lengths the dimensions wrote besides.
  for (const std::string& n : expectedNumbers) EXPECT_GE(numbers.count(n), 1u) << n;
}

// The lean-to's base: its plan sides span 4000 x 2500. Into the left half
// of an 80-column page of 20 lines (203.2 x 84.67 mm): 4000 / (0.5 x 203.2)
// = 39.37 and 2500 / 84.67 = 29.53, so 1:39.37, up to 40; the standard
// scales would make it 50, and their switch is still on afterwards. The
// bay has no roof: its roof plan has no extent, its base plan has.
TEST_F(DemoPlanTest, ThePlanScaleFitsTheRectangleWithoutStandardScalesAndAPlanWithoutExtentIsEmpty) {
  Channel.LineWidth = 80;
  Channel.PageLines = 20;
  Channel.Metrics.PageWidthMm = 80 * 25.4 / 10;
  Channel.Metrics.PageLengthMm = 20 * 25.4 / 6;
  SessionVars.Settings.RotatePlot = false;
  FixedBlocks.Misc.SnapPlot.FlagsB[1] = true;
  SetUpDemoType(test::DemoTypes[2]);
  bool empty = true;
  EXPECT_EQ(FitPlanScale(PlanOfBase, 0, 0, 0.5, 1, empty), 40);
  EXPECT_FALSE(empty);
  EXPECT_TRUE(FixedBlocks.Misc.SnapPlot.FlagsB[1]);

  SetUpDemoType(test::DemoTypes[3]);
  ASSERT_TRUE(CurrentStructure().RoofSegments.Nodes.empty());
  EXPECT_EQ(FitPlanScale(PlanOfRoof, 0, 0, 0.5, 1, empty), 0);
  EXPECT_TRUE(empty);
  EXPECT_GT(FitPlanScale(PlanOfBase, 0, 0, 0.5, 1, empty), 0);
  EXPECT_FALSE(empty);
  // The whole run on the roofless bay's roof: the flag, and no drawing left.
  bool failed = false;
  PartsListRoofPlan(nullptr, 0, 0, 0.5, 1, PlanOfRoof, true, failed);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(HiddenLine.MainDisplayList);
}

// A heap that cannot hold the roof: the flag is set, nothing is left and
// the drawing the 3D view held is back.
TEST_F(DemoPlanTest, OutOfMemoryInTheRoofDrawerSetsTheFlagAndLeavesNothing) {
  SetUpDemoType(test::DemoTypes[0]);
  CalcRoof(1, true);
  AddDisplayEntity(HiddenLine.MainDisplayList, 0, 0, 1, 1, 1, false, 0, "");
  DisplayList* held = HiddenLine.MainDisplayList.get();
  Channel.Metrics.PageWidthMm = 203.2;
  Channel.Metrics.PageLengthMm = 84.67;
  LeaveOnlyHeap(400);
  bool failed = false;
  PartsListRoofPlan(nullptr, 0, 0, 1, 1, PlanOfRoof, true, failed);
  platform::SetHeapBudget(-1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(HiddenLine.MainDisplayList.get(), held);
}

}  // namespace
}  // namespace kelvor
