// The drawing snap printed on the LaserJet from the main display list and
// read back by the printer's decoder: the two titles and the box around
// the drawing, with and without the TOTAL box, the drawing kept inside its
// area of the page; and a report kind that cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/partslist/total_sets.h"
#include "documents/structure_detail.h"
#include "drawing/hidden_lines.h"
#include "shell/session_vars.h"
#include "tests/drawing/printed_dots.h"
#include "tests/drivers/printer_cases.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

class DrawingSnapTest : public test::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    CloseResourceFile();
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"shell.txt", "drivers.txt", "documents.txt"}));
    FixedBlocks.Devices.Printer = Device("SNAP.PRN");
    FixedBlocks.Devices.Printer.DriverNumber = 6;  // LaserJet
    Totals = TotalSets{};
    SessionSettings& s = SessionVars.Settings;
    s.JobOutputTexts[1] = "FIRST TITLE";
    s.JobOutputTexts[2] = "SECOND TITLE";
    s.JobOutputBoxLines = 0;
    s.ReportDraft = false;
    test::AddRectangle(HiddenLine.MainDisplayList, 2000, 1000);
  }
  void TearDown() override {
    FreeDisplayList(HiddenLine.MainDisplayList);
    Totals = TotalSets{};
    SessionVars.Settings = SessionSettings{};
    PrinterTest::TearDown();
  }
  // The snap printed, read back.
  test::PrintedPage PrintSnap(bool totalBox) {
    SessionVars.Settings.DrawingSnapTotal = totalBox;
    std::filesystem::remove(Dir / "SNAP.PRN");
    bool aborted = false;
    PrintDrawingSnap(aborted);
    EXPECT_FALSE(aborted);
    return test::DecodePageDescription(Printed("SNAP.PRN"));
  }
  static std::string Trimmed(const test::PrintedPage& page, int line) {
    const auto it = page.Lines.find(line - 1);
    if (it == page.Lines.end()) return "";
    const std::string& s = it->second;
    const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }
};

// Report kind 3 is 66 lines: without the TOTAL box the box closes on line
// 66 - 4 = 62 and the second title stands on line 63; with it the box
// closes on 66 - 3 - 3 = 60, the TOTAL box takes lines 61 to 63 and the
// second title line 64. The first title is on line 3 both times.
TEST_F(DrawingSnapTest, TheTitlesAndTheBoxStandWhereTheTotalBoxLeavesThem) {
  test::PrintedPage page = PrintSnap(false);
  EXPECT_EQ(Trimmed(page, 3), "FIRST TITLE");
  EXPECT_EQ(Trimmed(page, 63), "SECOND TITLE");
  for (int line = 60; line <= 66; ++line) {
    if (line != 63) {
      EXPECT_EQ(Trimmed(page, line), "") << line;
    }
  }

  // The window total 1000.50 and the base total 234.25 (sell, order
  // item): 1234.75.
  Totals.ItemRows[0][3][4] = 1000.50;
  Totals.ItemRows[4][3][5] = 234.25;
  page = PrintSnap(true);
  EXPECT_EQ(Trimmed(page, 3), "FIRST TITLE");
  ASSERT_TRUE(page.Lines.count(61));
  EXPECT_EQ(page.Lines.at(61).substr(50, 5), "TOTAL");   // column 51
  EXPECT_EQ(page.Lines.at(61).substr(68, 9), "  1234.75");  // columns 69 to 77
  EXPECT_EQ(Trimmed(page, 64), "SECOND TITLE");
  EXPECT_EQ(Trimmed(page, 63), "");
}

// The page's composed lines with single box lines: the box marks and the
// TOTAL box's corners, rule and junctions in code page 437.
TEST_F(DrawingSnapTest, TheComposedPageCarriesTheBoxMarks) {
  Channel.PageLines = 20;
  Channel.LineWidth = 80;
  SessionVars.Settings.JobOutputBoxLines = 1;
  Totals.ItemRows[1][3][4] = 99;  // the roof total
  PageBuffer page;
  bool failed = true;
  NewPageBuffer(page, failed);
  ASSERT_FALSE(failed);
  ComposeDrawingSnapPage(page, true, "A", "B");
  auto line = [&](int n) { return page.Lines[static_cast<std::size_t>(n - 1)].str(); };
  // The last row is 20 - 3 = 17: "!" on 5, "@" on 6 to 13, "#" on 14, the
  // TOTAL box on 15 to 17, the second title on 18.
  EXPECT_EQ(line(5), "!");
  for (int n = 6; n <= 13; ++n) EXPECT_EQ(line(n), "@") << n;
  EXPECT_EQ(line(14), "#");
  const std::string rule(28, '\xC4');
  EXPECT_EQ(line(15).substr(49), "\xDA" + rule.substr(0, 17) + "\xC2" + rule.substr(0, 10) + "\xBF" + " ");
  EXPECT_EQ(line(16).substr(49, 30), "\xB3TOTAL            \xB3    99.00 \xB3");
  EXPECT_EQ(line(17).substr(49, 30), "\xC0" + rule.substr(0, 17) + "\xC1" + rule.substr(0, 10) + "\xD9");
  // Centred: from column (80 - 1) / 2 = 39.
  EXPECT_EQ(line(3).find_first_not_of(' '), 38u);
  EXPECT_EQ(line(3)[38], 'A');
  EXPECT_EQ(line(18).find_first_not_of(' '), 38u);
  EXPECT_EQ(line(18)[38], 'B');
  FreePageBuffer(page);
}

// The drawing fills 0.1 to 0.9 of the page across and is centred in 0.1
// to 0.9 down, 0.1 to 0.8 with the TOTAL box. The LaserJet's drawing area
// for 66 lines is 1200 dots across (120 to 1080) and 66 x 25 = 1650 down
// (165 to 1485, or to 1320), a dot across 3.2 times as fine as one down.
// The rectangle of 2000 x 1000 takes 960 / 2000 = 0.48 dots a unit across,
// so it ends on column 1080, and is centred on row (165 + 1485) / 2 = 825,
// or (165 + 1320) / 2 = 742.5.
TEST_F(DrawingSnapTest, TheDrawingIsCentredInItsAreaOfThePage) {
  for (bool totalBox : {false, true}) {
    const test::PrintedPage page = PrintSnap(totalBox);
    ASSERT_FALSE(page.Dots.empty()) << totalBox;
    const test::DotBounds b = test::BoundsOfDots(page);
    EXPECT_NEAR(b.MaxColumn, 1080, 1) << totalBox;
    EXPECT_NEAR((b.MinRow + b.MaxRow) / 2.0, totalBox ? 742.5 : 825, 1.5) << totalBox;
  }
}

// Report kind 3 without paper lengths cannot start: message box 246, no
// output, nothing aborted, and the command code cleared.
int BoxSeen = 0;
TEST_F(DrawingSnapTest, AKindThatCannotStartShowsItsMessageAndPrintsNothing) {
  FixedBlocks.PaperLengths.Kinds[2] = {0, 0, 0};
  BoxSeen = 0;
  platform::InputExhaustedHook = [] {
    if (BoxSeen == 0) BoxSeen = Dialogs.Current;
    test::AnswerWait();
  };
  test::Script.push_back(test::Key(test::ScanEnter));
  Keyboard.CommandCode = 9;
  bool aborted = false;
  PrintDrawingSnap(aborted);
  EXPECT_EQ(BoxSeen, 246);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(Keyboard.CommandCode, 0);
  EXPECT_FALSE(std::filesystem::exists(Dir / "SNAP.PRN"));
}

}  // namespace
}  // namespace kelvor
