#include "drawing/layout/layout_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/hidden_lines.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "tests/drawing/plot_fixture.h"

namespace kelvor {
namespace {

using test::PlotCalls;
using Calls = std::vector<std::string>;

// No stroke font in the test folder: texts reach the plotter as labels, so
// the calls show what is written and at what size.
struct LayoutRendererTest : test::SheetPlotTest {
  void SetUp() override {
    test::SheetPlotTest::SetUp();
    SessionVars.Settings.LayoutName = "SHEET";
  }
  // Writes the layout and reads its arrays; views listed in InUse are set.
  void Layout(const std::vector<std::string>& lines, std::vector<int> inUse = {}) {
    std::string text = "Test sheet\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteWholeFile(Dir / "SHEET.LAY", text);
    bool portrait = false, landscape = false;
    ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
    for (int n : inUse) {
      SheetLayout.Views[n - 1].ViewSet = 1;
      IdentityMatrix(SheetLayout.Views[n - 1].View);
      SheetLayout.Views[n - 1].ViewDistance = 9000;
    }
  }
  Calls Render() {
    bool failed = true;
    RenderLayout(3, false, failed);
    EXPECT_FALSE(failed);
    return PlotCalls;
  }
  static Calls Labels(const Calls& calls) {
    Calls out;
    for (const std::string& c : calls)
      if (c.rfind("LB", 0) == 0) out.push_back(c);
    return out;
  }
};

// A scale element before the views of its group is handled before any of
// them is drawn: nothing. After them, a group that is not dimensioned has
// no scale: "N/A".
TEST_F(LayoutRendererTest, AScaleBeforeItsViewsPrintsNothingAndAnUndimensionedGroupNA) {
  Layout({"SCLE1 0.1 0.2 0.3 0.1 1 X 3", "VIEW1 0 0 1 1 US 1"}, {1});
  EXPECT_TRUE(Labels(Render()).empty());
  PlotCalls.clear();
  Layout({"VIEW1 0 0 1 1 US 1", "SCLE1 0.1 0.2 0.3 0.1 1 X 3"}, {1});
  EXPECT_EQ(Labels(Render()), Calls{"LBN/A"});
}

// Four characters meant for 20 in 0 to 0.5 across (8400 units) and 0.5 to
// 0.6 up (1188 units): not centred they take the left fifth, 1680 units,
// each 8400 / 20 = 420 wide and the full 1188 high, from x 0 on the
// rectangle's bottom 5940. Centred, the same size in the middle of the
// whole rectangle: from (8400 - 1680) / 2 = 3360.
TEST_F(LayoutRendererTest, AShortTextKeepsTheSizeOfAFullLine) {
  Layout({"TEXT1 0 0.6 0.5 0.5 2 X 20 ZZ ABCD"});
  Calls calls = Render();
  auto label = std::find(calls.begin(), calls.end(), "LBABCD");
  ASSERT_NE(label, calls.end());
  EXPECT_EQ(*(label - 1), "SI420,1188");
  EXPECT_EQ(*(label - 2), "PA0,5940");
  EXPECT_NE(std::find(calls.begin(), label, "SP2"), label);

  PlotCalls.clear();
  Layout({"TEXT1 0 0.6 0.5 0.5 2 ^C 20 ZZ ABCD"});
  calls = Render();
  label = std::find(calls.begin(), calls.end(), "LBABCD");
  ASSERT_NE(label, calls.end());
  EXPECT_EQ(*(label - 1), "SI420,1188");
  EXPECT_EQ(*(label - 2), "PA3360,5940");
}

// Texts of the view captions and blocks: a caption only of a box in use, a
// block text only of a block entered, else the line's own text.
TEST_F(LayoutRendererTest, TextsComeFromTheirSources) {
  Layout({"VIEW1 0 0 0 0 US 1", "VIEW2 0 0 0 0 US 1", "BLCK1 0 0 0 0 1 X 0 1 B", "TEXT1 0 0.2 0.5 0.1 1 X 5 VT1 own",
          "TEXT2 0 0.2 0.5 0.1 1 X 5 VT2 own", "TEXT3 0 0.2 0.5 0.1 1 X 5 FT1 Mine"},
         {1});
  SheetLayout.Views[0].Caption = "Front";
  SheetLayout.Views[1].Caption = "Back";
  EXPECT_EQ(Labels(Render()), (Calls{"LBFront", "LBMine"}));
  PlotCalls.clear();
  SheetLayout.Blocks[0].TextsEntered = 1;
  SheetLayout.Blocks[0].Texts[0].Text = "Smith";
  EXPECT_EQ(Labels(Render()), (Calls{"LBFront", "LBSmith"}));
}

// Rotated, the border (0.1, 0.1)-(0.9, 0.1) runs on the sheet from
// (0.9, 0.1) to (0.9, 0.9): x 15120, y 1188 to 10692. With its corners the
// ends move in by 5 mm (200 units) and the second ends in a quarter circle
// about the point 200 across: clockwise above the side, else below.
TEST_F(LayoutRendererTest, BordersTurnWithThePlotAndRoundTheirCorners) {
  Layout({"BORD1 0.1 0.1 0.9 0.1 3 NC NC 0"});
  SessionVars.Settings.RotatePlot = true;
  Calls calls = Render();
  EXPECT_TRUE(SessionVars.Settings.RotatePlot);
  auto at = std::find(calls.begin(), calls.end(), "SP3");
  ASSERT_NE(at, calls.end());
  EXPECT_EQ(Calls(at, at + 4), (Calls{"SP3", "PA15120,1188", "PD", "PA15120,10692"}));

  SessionVars.Settings.RotatePlot = false;
  PlotCalls.clear();
  Layout({"BORD1 0.1 0.1 0.9 0.1 1 X X 0", "BORD2 0.9 0.1 0.9 0.9 1 X CL 0"});
  calls = Render();
  at = std::find(calls.begin(), calls.end(), "SP1");
  ASSERT_NE(at, calls.end());
  EXPECT_EQ(Calls(at, at + 9), (Calls{"SP1", "PA1880,1188", "PD", "PA14920,1188", "AA14920,988,-90", "PU",
                                      "PA15120,1388", "PD", "PA15120,10492"}));
  EXPECT_EQ(*(at + 9), "AA14920,10492,90");
}

// A border of a block is drawn only when the block was filled in.
TEST_F(LayoutRendererTest, ABorderOfABlockNeedsTheBlock) {
  Layout({"BLCK1 0 0 0 0 1 X 0 1 B", "BORD1 0.1 0.1 0.9 0.1 1 NC NC 1"});
  Calls calls = Render();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PD"), 0);
  PlotCalls.clear();
  SheetLayout.Blocks[0].TextsEntered = 1;
  calls = Render();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PD"), 1);
}

TEST_F(LayoutRendererTest, DatesFollowTheirFormat) {
  struct Case {
    const char* Format;
    int Year, Month, Day, DayOfWeek;
    const char* Text;
  };
  for (Case c : {Case{"%D%S %N %C%Y", 1996, 3, 2, 6, "2nd March 1996"}, Case{"%D%S", 2026, 1, 21, 3, "21st"},
                 Case{"%D%S", 2026, 1, 23, 5, "23rd"}, Case{"%D%S", 2026, 1, 11, 0, "11th"},
                 Case{"%W %X %O %M", 2026, 12, 28, 1, "Monday Mon Dec 12"}, Case{"100%% %Q%", 2000, 1, 1, 6, "100% %"},
                 Case{"%Y", 2005, 1, 1, 6, "05"}}) {
    EXPECT_EQ(FormatDate(c.Format, c.Year, c.Month, c.Day, c.DayOfWeek), c.Text) << c.Format;
  }
  // The sheet's date is today's: 28 December 2026, a Monday.
  ASSERT_TRUE(platform::SetFixedClock("28:12:2026 09:00"));
  Layout({"DATE1 0.1 0.2 0.5 0.1 1 12 %W_%D%S_%N_%C%Y"});
  EXPECT_EQ(Labels(Render()), Calls{"LBMonday 28th December 2026"});
  platform::SetFixedClock("");
}

// A title block's lines after the first fill its rectangle, one label each,
// from the top; a file without lines, a missing one, or one named by a path
// rather than a plain name, draws nothing.
TEST_F(LayoutRendererTest, TitleBlocksDrawTheirFileLines) {
  test::WriteWholeFile(Dir / "TITLE.TXT", "Title block\r\nNorthfield Windows\r\n\r\nDrawn by\r\n");
  test::WriteWholeFile(Dir / "EMPTY.TXT", "Only a heading\r\n");
  std::filesystem::create_directory(Dir / "SUB");
  test::WriteWholeFile(Dir / "SUB/T.TXT", "Heading\r\nOutside the data directory\r\n");
  Layout({"TBLK1 0.6 0.3 0.9 0.1 4 TITLE.TXT Title", "TBLK2 0.6 0.3 0.9 0.1 4 EMPTY.TXT E",
          "TBLK3 0.6 0.3 0.9 0.1 4 NONE.TXT N", "TBLK4 0.6 0.3 0.9 0.1 4 SUB/T.TXT S"});
  for (TitleBlock& t : SheetLayout.Titles) t.Flag = 1;
  EXPECT_EQ(Labels(Render()), (Calls{"LBNorthfield Windows", "LBDrawn by"}));
}

// A DXF view plots the drawing of its file from the data directory (the
// operator's choice before the layout's own); a missing file is an empty view.
TEST_F(LayoutRendererTest, DxfViewsPlotTheirFile) {
  test::WriteWholeFile(Dir / "LOGO.DXF", "999\r\nlogo\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n"
                                         "11\r\n100\r\n21\r\n0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
  Layout({"VIEW1 0 0.5 0.5 0 DX LOGO.DXF", "VIEW2 0 0.5 0.5 0 DX MISSING.DXF"}, {1, 2});
  SheetLayout.Views[1].DxfChoice = "LOGO.DXF";
  Calls calls = Render();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PD"), 2);
  PlotCalls.clear();
  SheetLayout.Views[1].DxfChoice = "";
  calls = Render();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PD"), 1);
}

// Escape typed before the sheet stops it at its first element: the rest are
// only freed and nothing is drawn; without it the same sheet draws.
TEST_F(LayoutRendererTest, EscapeStopsTheSheet) {
  Layout({"TEXT1 0 0.6 0.5 0.5 2 X 20 ZZ ABCD", "BORD1 0.1 0.1 0.9 0.1 1 NC NC 0"});
  platform::PushKey(1, 27);
  Calls calls = Render();
  EXPECT_TRUE(Labels(calls).empty());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PD"), 0);
  PlotCalls.clear();
  calls = Render();
  EXPECT_EQ(Labels(calls), Calls{"LBABCD"});
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PD"), 1);
}

}  // namespace
}  // namespace kelvor
