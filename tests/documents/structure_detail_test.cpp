// The structure detail listing of the demo Victorian printed on the 9-pin
// printer into a file and read back by the printer's decoder: the pages
// and their "PAGE n OF m", the base blocks by brick height, the module
// blocks with and without their MODULE part, the roof's pages by the roof
// mode and the segment-pages switch, the totals page against a hand sum,
// the switches that leave parts out, and a report kind that cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/structure_detail.h"
#include "drawing/hidden_lines.h"
#include "foundation/text_convert.h"
#include "model/window_boxes.h"
#include "tests/documents/document_test_support.h"
#include "tests/drawing/printed_dots.h"
#include "tests/drivers/channel_fixture.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

constexpr int PageLength = 66;

class StructureDetailTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    InitPrinterDrivers();
    FixedBlocks.Devices.Printer.DriverNumber = 1;
    FixedBlocks.Devices.Printer.Port = "DETAIL.PRN";
    FixedBlocks.PaperLengths.Kinds[DetailReportKind - 1] = {PageLength, 80, 132};
    FixedBlocks.PaperLengths.PageBufferSize = std::max(FixedBlocks.PaperLengths.PageBufferSize, PageLength);
    FixedBlocks.Toggles10 = {};
    FixedBlocks.Company.Name = "KELVOR WINDOWS LTD";
    SessionVars.Settings.JobOutputBoxLines = 1;
    SessionVars.Settings.ReportDraft = false;
    Totals = TotalSets{};
    test::AddRectangle(HiddenLine.MainDisplayList, 2000, 1000);
    SetUpDemoType(test::DemoTypes[0]);
    ASSERT_FALSE(CurrentStructure().Ridges.Nodes.empty());
    // Every module 600 high but side 2's, 450.
    for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
      for (int32_t i = 1; i <= side.ModuleCount; ++i)
        if (Module* m = SideModule(side, i)) m->Height = side.OwnNumber == 2 ? 450 : 600;
  }
  void TearDown() override {
    FreeStructure();
    FreeDisplayList(HiddenLine.MainDisplayList);
    Totals = TotalSets{};
    FixedBlocks.Toggles10 = {};
    SessionVars.Settings = SessionSettings{};
    DocumentTest::TearDown();
  }

  // The listing printed, its lines in order (blank ones kept, trailing
  // blanks cut) with the page's lines counted from 0.
  std::vector<std::string> PrintListing(bool isQuote = false) {
    std::filesystem::remove(Top / "DETAIL.PRN");
    bool aborted = false;
    PrintStructureDetail(isQuote, aborted);
    EXPECT_FALSE(aborted);
    const test::PrintedPage page = test::DecodeColumnGraphics(test::ReadWholeFile(Top / "DETAIL.PRN"), 36);
    Dots = page.Dots.size();
    std::vector<std::string> lines;
    for (const auto& [n, text] : page.Lines) {
      if (n >= static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(n) + 1);
      lines[static_cast<std::size_t>(n)] = text.substr(0, text.find_last_not_of(' ') + 1);
    }
    return lines;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
  }
  // The text that follows Label on its line, blanks cut.
  static std::string After(const std::string& line, const std::string& label) {
    const std::size_t at = line.find(label);
    if (at == std::string::npos) return "<none>";
    std::string rest = line.substr(at + label.size());
    rest = rest.substr(0, rest.find("  "));
    return rest;
  }
  static int GlazedFacets() {
    int n = 0;
    for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) n += s.Active && !s.NotAFacet;
    return n;
  }
  static int Windows() {
    int n = 0;
    for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
      for (int32_t i = 1; i <= side.ModuleCount; ++i)
        if (const Module* m = SideModule(side, i); m && !m->Blank) ++n;
    return n;
  }
  std::size_t Dots = 0;
};

// An order's listing with every page: page 1 the drawing under the first
// page's heading; the continued pages each 66 lines long, headed "PAGE n
// OF m" on their third line with m the pages printed; the plan's block,
// two base blocks (600 first, as side 1 stands on it, then 450), one block
// for every window, the roof's details and one block for every glazed
// facet, each section with its total, and the totals page.
TEST_F(StructureDetailTest, AnOrdersListingPrintsEveryPartOnNumberedPages) {
  // Sell totals of the order item: windows 1000.50, roof 2000.25, side
  // junctions 10.00, common parts 5.00, base 234.25: in all 3250.00.
  const std::pair<int32_t, double> sells[] = {{1, 1000.50}, {2, 2000.25}, {4, 10.00}, {8, 5.00}, {16, 234.25}};
  for (const auto& [type, value] : sells) ItemTypeTotals(type, 3)[static_cast<std::size_t>(LevelTotalValue(type, 2))] = value;

  const std::vector<std::string> lines = PrintListing();
  EXPECT_GT(Dots, 0u);
  const int pages = static_cast<int>((lines.size() + PageLength - 1) / PageLength);
  ASSERT_GE(pages, 4);
  EXPECT_EQ(Find(lines, "CONSERVATORY DETAIL FROM KELVOR WINDOWS LTD"), 2);
  for (int p = 2; p <= pages; ++p) {
    const std::string& heading = lines[static_cast<std::size_t>((p - 1) * PageLength + 2)];
    EXPECT_NE(heading.find("CONSERVATORY DETAIL FROM KELVOR WINDOWS LTD (CONT)"), std::string::npos) << p;
    EXPECT_NE(heading.find("PAGE " + std::to_string(p) + " OF " + std::to_string(pages)), std::string::npos)
        << heading;
  }
  // The drawing page: its heading's 14 lines from line 3, the drawing's box
  // from line 17 to 66 - 4 = 62, the TOTAL box on lines 63 to 65 (label at
  // 51, the rule at 68, the value in 69 to 77).
  EXPECT_EQ(test::Columns(lines[16], 1, 1), "\xDA");
  EXPECT_EQ(test::Columns(lines[61], 1, 1), "\xC0");
  EXPECT_EQ(test::Columns(lines[63], 51, 78), "TOTAL            \xB3  3250.00 ");
  EXPECT_EQ(Find(lines, "EXTERNAL DIMENSIONS"), Find(lines, "BAY-POLES     : ") - 2);
  std::vector<std::string> heights;
  for (const std::string& l : lines)
    if (l.find("BRICK HEIGHT  : ") != std::string::npos) heights.push_back(After(l, "BRICK HEIGHT  : "));
  EXPECT_EQ(heights, (std::vector<std::string>{"600mm", "450mm"}));
  EXPECT_EQ(Count(lines, "BASE DIMENSIONS"), 2);
  EXPECT_EQ(Count(lines, "SIDE         : "), Windows());
  EXPECT_EQ(Count(lines, "ROOF DETAILS"), 1);
  EXPECT_EQ(Count(lines, "SEGMENT        : "), GlazedFacets());
  EXPECT_GT(GlazedFacets(), 0);
  const int angle = Find(lines, "ANGLE INCLINED : ");
  ASSERT_NE(angle, -1);
  EXPECT_EQ(After(lines[static_cast<std::size_t>(angle)], "ANGLE INCLINED : ").back(), '\xF8');
  EXPECT_EQ(test::Columns(lines[static_cast<std::size_t>(Find(lines, "WINDOW TOTAL"))], 51, 78),
            "WINDOW TOTAL     \xB3  1000.50 ");
  // Each section's total box ends on its page's line 65.
  for (const char* label : {"WINDOW TOTAL", "ROOF TOTAL"}) {
    const int at = Find(lines, label);
    EXPECT_EQ(at % PageLength, PageLength - 3) << label;
  }
  // The totals page: its box on lines 53 to 65, the values at column 69.
  const int totalsPage = (pages - 1) * PageLength;
  // Label at 51 (17 columns), the rule at 68, the value's 9 columns.
  const std::pair<int, std::string> rows[] = {{1, "WINDOW TOTAL     \xB3  1000.50 "},
                                              {3, "ROOF TOTAL       \xB3  2000.25 "},
                                              {5, "MISC. TOTAL      \xB3    10.00 "},
                                              {7, "COMMON TOTAL     \xB3     5.00 "},
                                              {9, "BASE TOTAL       \xB3   234.25 "},
                                              {11, "TOTAL            \xB3  3250.00 "}};
  for (const auto& [k, text] : rows)
    EXPECT_EQ(test::Columns(lines[static_cast<std::size_t>(totalsPage + 52 + k)], 51, 78), text) << k;
  EXPECT_EQ(test::Columns(lines[static_cast<std::size_t>(totalsPage + 52)], 50, 50), "\xDA");
  EXPECT_EQ(test::Columns(lines[static_cast<std::size_t>(totalsPage + 54)], 50, 50), "\xC3");
  EXPECT_EQ(test::Columns(lines[static_cast<std::size_t>(totalsPage + 54)], 68, 68), "\xC5");
  EXPECT_EQ(test::Columns(lines[static_cast<std::size_t>(totalsPage + 64)], 79, 79), "\xD9");
}

// The edge cases, each against the full listing: a structure without roof
// has no roof pages and no ROOF TOTAL; a side given a second module gets
// the MODULE part on both its modules' SIDE lines, a side of one module
// none; with no module above height 0 one BASE DIMENSIONS block without a
// BRICK HEIGHT line.
TEST_F(StructureDetailTest, TheEdgeCasesOfRoofSidesAndBase) {
  Structure& st = CurrentStructure();
  // Two sides of one window each: the first gets a second one.
  std::vector<PlanSide*> singles;
  for (PlanSide& side : st.PlanSides.Nodes)
    if (side.ModuleCount == 1 && SideModule(side, 1) && !SideModule(side, 1)->Blank) singles.push_back(&side);
  ASSERT_GE(singles.size(), 2u);
  PlanSide& twin = *singles.front();
  const PlanSide* single = singles.back();
  const Module& first = *SideModule(twin, 1);
  auto second = std::make_unique<Module>();
  static_cast<ModuleFields&>(*second) = first;
  CopyBoxList(second->Boxes, first.Boxes);
  twin.Modules[1] = std::move(second);
  twin.ModuleCount = 2;
  for (PlanSide& side : st.PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) SideModule(side, i)->Height = 0;
  FreeListNodes(st.Ridges);

  const std::vector<std::string> lines = PrintListing();
  EXPECT_EQ(Count(lines, "ROOF DETAILS"), 0);
  EXPECT_EQ(Count(lines, "SEGMENT        : "), 0);
  EXPECT_EQ(Count(lines, "ROOF TOTAL"), 1);  // the totals page's row alone
  const std::string twinSide = "SIDE         : " + RealToText(twin.OwnNumber, 2, 0);
  EXPECT_EQ(Count(lines, twinSide + " MODULE  :  1 OF 2"), 1);
  EXPECT_EQ(Count(lines, twinSide + " MODULE  :  2 OF 2"), 1);
  const int singleLine = Find(lines, "SIDE         : " + RealToText(single->OwnNumber, 2, 0));
  ASSERT_NE(singleLine, -1);
  EXPECT_EQ(lines[static_cast<std::size_t>(singleLine)].find("MODULE"), std::string::npos);
  EXPECT_EQ(Count(lines, "BASE DIMENSIONS"), 1);
  EXPECT_EQ(Count(lines, "BRICK HEIGHT"), 0);
}

// The roof's pages by the roof-mode flag and the segment-pages switch
// (the second of the TOGGLES screen), and the switches that leave out the
// totals page and the base blocks.
TEST_F(StructureDetailTest, TheRoofModeAndTheSwitchesChooseThePages) {
  struct Case {
    bool RoofMode, SegmentsOnlyInRoofMode, NoTotals, NoBase;
    bool Details, Segments, TotalsPage, Base;
  };
  const Case cases[] = {
      {false, false, false, false, true, true, true, true},
      {false, true, false, false, true, false, true, true},
      {true, true, false, false, false, true, true, true},
      {true, false, true, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    CurrentStructure().RoofMode = c.RoofMode;
    FixedBlocks.Toggles10[0] = c.NoTotals;
    FixedBlocks.Toggles10[1] = c.SegmentsOnlyInRoofMode;
    FixedBlocks.Toggles10[2] = c.NoBase;
    const std::vector<std::string> lines = PrintListing();
    const std::string which = std::to_string(&c - cases);
    EXPECT_EQ(Count(lines, "ROOF DETAILS") == 1, c.Details) << which;
    EXPECT_EQ(Count(lines, "SEGMENT        : "), c.Segments ? GlazedFacets() : 0) << which;
    EXPECT_EQ(Count(lines, "COMMON TOTAL") == 1, c.TotalsPage) << which;
    EXPECT_EQ(Count(lines, "BASE DIMENSIONS"), c.Base ? 2 : 0) << which;
    // The roof's total whatever the pages: its box, and the totals page's
    // row when there is one.
    EXPECT_EQ(Count(lines, "ROOF TOTAL"), c.TotalsPage ? 2 : 1) << which;
    EXPECT_EQ(Count(lines, "SIDE         : "), Windows()) << which;
  }
}

// Report kind 2 without paper lengths cannot start: message box 246 and
// nothing printed, nothing aborted.
int BoxSeen = 0;
TEST_F(StructureDetailTest, AKindThatCannotStartShowsItsMessageAndPrintsNothing) {
  FixedBlocks.PaperLengths.Kinds[DetailReportKind - 1] = {0, 0, 0};
  BoxSeen = 0;
  platform::InputExhaustedHook = [] {
    if (BoxSeen == 0) BoxSeen = Dialogs.Current;
    test::AnswerWait();
  };
  test::Script.push_back(test::Key(test::ScanEnter));
  std::filesystem::remove(Top / "DETAIL.PRN");
  bool aborted = false;
  PrintStructureDetail(false, aborted);
  EXPECT_EQ(BoxSeen, 246);
  EXPECT_FALSE(aborted);
  EXPECT_FALSE(std::filesystem::exists(Top / "DETAIL.PRN"));
}

}  // namespace
}  // namespace kelvor
