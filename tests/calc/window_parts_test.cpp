// The window step on the demo setup: the labour counts and minutes of a
// fixed window, the style's fixed labour, the furniture rule of the
// group-2 openers, the sill by design mode, a pane too small for its
// glass, and the fatal errors a finish or glazing choice can reach, which
// name the window and its component.
#include "calc/windows/window_parts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "calc/partslist/total_sets.h"
#include "setupdata/stock_sections.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

class WindowPartsTest : public ::testing::Test {
 protected:
  std::unique_ptr<test::DemoCalcUnits> Demo;
  BoxList Boxes;
  WindowSpec Descriptor;
  StyleIndexRecord Style;

  void Load(void (*edit)(std::string& text) = nullptr) { Demo = std::make_unique<test::DemoCalcUnits>(edit); }
  void TearDown() override {
    FreeListNodes(Boxes);
    Demo.reset();
  }
  void Calculate() {
    Descriptor.Markup = 45;
    DoWindowBD(1, Boxes, Descriptor, Style, -1, 0, true, true);
  }
  static int Count(const std::string& code) {
    int n = 0;
    for (const test::Part& p : test::StockParts()) n += test::ItemCode(p.StockItem) == code;
    return n;
  }
};

TEST_F(WindowPartsTest, AFixedWindowsLabourIsItsBaseAndItsCountsTimesTheirMinutes) {
  Load();
  test::SetUpDemoWindow(Boxes, Descriptor, 1, {0, 1000}, {0, 1000}, {0});
  Descriptor.Error = 1;  // every calculation clears the result bytes
  Calculate();
  EXPECT_EQ(Descriptor.Error, 0);
  const WindowCounts& c = WindowStep.Counts;
  EXPECT_EQ(c.Boxes, 1);
  EXPECT_EQ(c.Welds, 4);  // the frame's four mitred corners
  EXPECT_EQ(c.GlazedPanes, 1);
  EXPECT_EQ(c.FlaggedBoxes + c.FlaggedPairs + c.Transoms + c.Mullions + c.Sashes + c.UnglazedPanes, 0);
  // The demo system's minutes: base 30 + 1 box x 1 + 1 glazed pane x 5 + 4
  // welds x 1 = 40.
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, 1);
  EXPECT_DOUBLE_EQ(WindowLabourMinutes(system, c, Style), 40);
  // With the parts' own: the frame's 4 x 2 mitred ends at 1.5 = 12, its
  // steel 4 x 2 square ends at 2 = 16, the trickle vent 3, the beads 4 x 2
  // at 1.5 = 12, the glass (924 x 924 = 0.8538 m2, the band to 1 m2) 8, the
  // sill's 2 square ends 4 and its two end caps 2 x 0.5: 40 + 56 = 96.
  EXPECT_NEAR(ItemTypeTotals(ItemTypeWindow, 1)[RowMinutes1], 96, 1e-9);

  // A style's fixed labour of 12.5 minutes stands for all of it, the parts'
  // minutes and the preparation of their ends too: 12.5 x 24.00 / 60 =
  // 5.00, sold at 5.00 x 1.45 = 7.25.
  Style.Value = 12.5;
  Calculate();
  EXPECT_DOUBLE_EQ(WindowLabourMinutes(system, c, Style), 12.5);
  const ItemTypeRow& row = ItemTypeTotals(ItemTypeWindow, 1);
  EXPECT_NEAR(row[RowMinutes1], 12.5, 1e-9);
  EXPECT_NEAR(row[RowLabourCost], 5.00, 1e-9);
  EXPECT_NEAR(row[RowLabourSell], 7.25, 1e-9);
}

TEST(WindowLabourTest, EachCountTakesTheMinutesOfItsOwnLabourLine) {
  test::CalcUnits units;
  // A window system made here: the nine counts' minutes at 312 (boxes), 294
  // (welds), 306 (flagged boxes), 300 (flagged pairs), 264 (transoms), 270
  // (mullions), 276 (sashes), 282 (glazed panes) and 288 (unglazed panes)
  // are 1, 2, 4 ... 256 in that order, the base at 258 is 0.5; the counts
  // are 1 to 9 in the same order. 1 x 1 + 2 x 2 + 3 x 4 + ... + 9 x 256 =
  // 4097, and the base: 4097.5.
  SetupRecord system = NewSetupRecord(PLSystemLayout);
  const int offsets[] = {312, 294, 306, 300, 264, 270, 276, 282, 288};
  for (int k = 0; k < 9; ++k) SetRealField(system, offsets[k], 1 << k);
  SetRealField(system, 258, 0.5);
  const WindowCounts c{.Boxes = 1, .Welds = 2, .FlaggedBoxes = 3, .FlaggedPairs = 4, .Transoms = 5, .Mullions = 6,
                       .Sashes = 7, .GlazedPanes = 8, .UnglazedPanes = 9};
  EXPECT_DOUBLE_EQ(WindowLabourMinutes(&system, c, StyleIndexRecord{}), 4097.5);
  // Without a system, or with the parts list suppressed, none.
  EXPECT_EQ(WindowLabourMinutes(nullptr, c, StyleIndexRecord{}), 0);
  BDList.Suppress = 1;
  EXPECT_EQ(WindowLabourMinutes(&system, c, StyleIndexRecord{}), 0);
  BDList.Suppress = 0;
}

// The demo system with side-hung opener details for codes 12 and 13.
void OpenersFor12(std::string& text) {
  const std::string from = "                    3   2   1   0   0   0   0";
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "                    3   2   1   0   2   0   0");
}

TEST_F(WindowPartsTest, AGroup2OpenerTakesItsFurnitureOnlyWithItsOptionBits) {
  Load(OpenersFor12);
  test::SetUpDemoWindow(Boxes, Descriptor, 1, {0, 600, 1200}, {0, 1200}, {12, 8});
  Calculate();
  EXPECT_EQ(Count("CH-ESP800"), 1);  // the right-hand sash's only
  test::BoxAt(Boxes, 1).OptionBits = 1;
  Calculate();
  EXPECT_EQ(Count("CH-ESP800"), 2);
}

TEST_F(WindowPartsTest, AStandAloneWindowHasItsSillAndAConservatoryWindowNone) {
  Load();
  test::SetUpDemoCasement(Boxes, Descriptor, 1);
  Calculate();
  EXPECT_EQ(Count("EF70-501-W"), 1);
  StructureTable.DesignMode = 5;
  Calculate();
  EXPECT_EQ(Count("EF70-501-W"), 0);
  EXPECT_EQ(Count("EF70-101-W"), 4);  // the frame's four members, as in a stand-alone window
}

TEST_F(WindowPartsTest, APaneTooSmallForItsGlassSetsTheErrorAndTheWindowIsStillCosted) {
  Load();
  // A sash 150 wide: 150 - 50 - 41 = 59 between the frame and the mullion,
  // 59 - 2 x 54 = -49 inside the sash, and glass of -49 + 24 = -25.
  test::SetUpDemoWindow(Boxes, Descriptor, 1, {0, 150, 1200}, {0, 1200}, {7, 8}, false);
  Calculate();
  EXPECT_EQ(Descriptor.Error, 1);
  int panes = 0;
  for (const PartsListEntry& e : test::WalkBDList()) panes += e.Kind == EntryGlassPane;
  EXPECT_EQ(panes, 1);  // the other sash's
  EXPECT_GT(ItemTypeTotals(ItemTypeWindow, 1)[LevelTotalValue(ItemTypeWindow, 1)], 0);
}

TEST_F(WindowPartsTest, ARakedPanesBeadsAreCutToHalfOfEachOfItsCorners) {
  Load();
  // A fixed window 1000 wide whose head falls 300 from its left to its
  // right, atan(300 / 1000) = 16.699 off level: its corners are 90 + 16.699
  // = 106.699 at the head's high left end and 90 - 16.699 = 73.301 at its
  // low right end. Each bead is mitred at half the corner it ends at: the
  // head from 36.650 at the right to 53.350 at the left, the left side's
  // top at 53.350, the right side's top at 36.650.
  test::AddBox(Boxes, test::MakeRakedBox(0, 1000, 1200, 0, 300, 0, {1, 1, 1, 1}));
  Descriptor.HeadDropRight = 300;
  Descriptor.Raked = 1;
  test::DrawDemoBoxes(Boxes, Descriptor, 1000, 1200);
  test::SetUpDrawnWindow(Boxes, Descriptor, 1, false);
  Calculate();
  std::map<int, std::pair<double, double>> beads;
  for (const test::Part& p : test::StockParts())
    if (test::ItemCode(p.StockItem).rfind("EF70-40", 0) == 0) beads[p.FlagByte] = {p.EndAngle1, p.EndAngle2};
  ASSERT_EQ(beads.size(), 4u);
  EXPECT_NEAR(beads[1].first, 36.650, 0.001);
  EXPECT_NEAR(beads[1].second, 53.350, 0.001);
  EXPECT_NEAR(beads[3].first, 53.350, 0.001);
  EXPECT_NEAR(beads[4].second, 36.650, 0.001);
}

TEST_F(WindowPartsTest, AGlazingThatCannotBeSetUpIsFatalAndNamesTheWindowAndTheBox) {
  Load();
  test::SetUpDemoCasement(Boxes, Descriptor, 1);
  WindowBox& box = test::BoxAt(Boxes, 2);
  box.BeadFinish = 5;  // no bead of the system is made in finish 5
  const test::Fatal f = test::FatalLines([&] { Calculate(); });
  EXPECT_EQ(f.Message1, "Bead/Gasket/Glass Error in DoWindowBD");
  EXPECT_EQ(f.Message2, "WINDOW EF70 1200X1200, GLAZING OF BOX " + std::to_string(box.BoxNumber));
  EXPECT_EQ(f.Number, "1");
}

TEST_F(WindowPartsTest, AFinishGroupWithoutOneMemberForTheFinishNamesTheWindowAndTheSash) {
  Load();
  test::SetUpDemoCasement(Boxes, Descriptor, 1);
  WindowBox& box = test::BoxAt(Boxes, 1);
  box.FurnitureFinish = 0;  // every espag handle of the finish group suits
  const test::Fatal f = test::FatalLines([&] { Calculate(); });
  EXPECT_EQ(f.Message1, "Count Error in Finish Group");
  const std::string where = "WINDOW EF70 1200X1200, SASH OF BOX " + std::to_string(box.BoxNumber);
  ASSERT_GE(f.Message2.size(), where.size());
  EXPECT_EQ(f.Message2.substr(f.Message2.size() - where.size()), where) << f.Message2;
  EXPECT_EQ(f.Message2.rfind("ESPAG", 0), 0u) << f.Message2;  // the group's name first
  EXPECT_EQ(f.Number, "3");
  // Once the step has ended nothing is named any more.
  EXPECT_TRUE(BDList.PutContext.empty());
}

}  // namespace
}  // namespace kelvor
