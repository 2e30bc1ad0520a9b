// The whole structure recalculated on the demo installation: each demo
// structure type set up as the program sets it up, its windows, side
// junctions, roof, base and common items costed in their fixed order into
// the job total; a roof that fails its check; blank windows; the common
// items held back and bought last; and the demo Victorian's parts list,
// step by step as the documents read it, against its reviewed golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "calc/roof/roof_step_state.h"
#include "calc/roof/technical_check.h"
#include "calc/structure/base_calc.h"
#include "calc/structure/job_recalc.h"
#include "calc/structure/junction_calc.h"
#include "calc/windows/calc_window.h"
#include "calc/windows/pricing_hooks.h"
#include "foundation/text_convert.h"
#include "model/box_resize.h"
#include "model/design_selection.h"
#include "model/setup_lookups.h"
#include "model/window_setup.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/setup_components.h"
#include "setupscreens/structure_system_pages.h"
#include "tests/calc/calc_test_support.h"
#include "tests/calc/site_fixtures.h"
#include "tests/model/new_structure_fixtures.h"
#include "tests/ui/setup_screen_fixture.h"

namespace kelvor {
namespace {

using test::DemoTypes;

constexpr int32_t ItemTypes[] = {ItemTypeWindow, ItemTypeRoof, ItemTypeSideJunctions, ItemTypeCommonItems,
                                 ItemTypeBase};

// A step's total of one price level in a set (by default the order item's,
// 3), read by the tables' own layouts: the window and roof tables hold the
// sell in their fifth value and the cost in their sixth, the others the
// other way round.
double StepTotal(int32_t itemType, int level, int set = 3) {
  const ItemTypeRow& row = ItemTypeTotals(itemType, set);
  const bool sellFifth = itemType == ItemTypeWindow || itemType == ItemTypeRoof;
  return row[(level == 2) == sellFifth ? 4 : 5];
}

std::vector<Module*> Modules() {
  std::vector<Module*> modules;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (Module* m = SideModule(side, i)) modules.push_back(m);
  return modules;
}

class JobRecalcTest : public test::NewStructureTest {
 protected:
  void SetUp() override {
    NewStructureTest::SetUp();
    test::StartCalculation(Top.Dir());
  }
  void TearDown() override {
    FixedBlocks.Custom.RoofSetting = false;
    FreeCommonItems();
    InitBDList();
    NewStructureTest::TearDown();
  }
  static void Recalculate() {
    ResetAllTotals();
    RecalculateJob(1);
  }
};

TEST_F(JobRecalcTest, EveryDemoTypeRecalculatesCleanlyIntoTheSumOfItsSteps) {
  for (const test::DemoType& t : DemoTypes) {
    SCOPED_TRACE(t.Name);
    SetUpDemoType(t);
    Recalculate();
    const Structure& s = CurrentStructure();
    for (std::size_t i = 0; i < s.CalculationFlags.size(); ++i) EXPECT_EQ(s.CalculationFlags[i], 0) << "byte " << i;
    // Every window is priced into its module; the prices are the windows'
    // sell, each rounded by the pricing to the whole unit.
    double prices = 0;
    int windows = 0;
    for (const Module* m : Modules()) {
      if (m->Blank) continue;
      ++windows;
      EXPECT_GT(m->Price, 0);
      prices += m->Price;
    }
    EXPECT_NEAR(prices, StepTotal(ItemTypeWindow, 2), windows);
    // The job total: cost and sell of the five steps, whatever the layout
    // of their tables.
    for (int level = 1; level <= 2; ++level) {
      double sum = 0;
      for (int32_t type : ItemTypes) sum += StepTotal(type, level);
      EXPECT_NEAR(JobTotal(level), sum, 1e-6) << "level " << level;
    }
    // The steps of the kind: a house has no windows of its own, no side
    // junctions, roof or base; a bay no roof or base.
    const bool conservatory = IsConservatoryMode(t.Mode), house = IsHouseMode(t.Mode);
    EXPECT_EQ(windows > 0, !house);
    EXPECT_EQ(StepTotal(ItemTypeSideJunctions, 1) > 0, !house);
    EXPECT_EQ(StepTotal(ItemTypeRoof, 1) > 0, t.HasRoof);
    EXPECT_EQ(StepTotal(ItemTypeBase, 1) > 0, conservatory);
    EXPECT_EQ(StepTotal(ItemTypeCommonItems, 1) > 0, !house);
    if (!house) {
      EXPECT_GT(JobTotal(2), JobTotal(1));
    }

    // Recalculated from reset totals the job comes to the same; without
    // the reset the order item's set takes the structure a second time.
    const double cost = JobTotal(1), sell = JobTotal(2);
    Recalculate();
    EXPECT_NEAR(JobTotal(1), cost, 1e-6);
    EXPECT_NEAR(JobTotal(2), sell, 1e-6);
    RecalculateJob(1);
    EXPECT_NEAR(JobTotal(1), 2 * cost, 1e-6);
    EXPECT_NEAR(JobTotal(2), 2 * sell, 1e-6);
    // Two identical structures cost twice one.
    ResetAllTotals();
    RecalculateJob(2);
    EXPECT_NEAR(JobTotal(1), 2 * cost, 1e-6);
    EXPECT_NEAR(JobTotal(2), 2 * sell, 1e-6);
  }
}

// The demo bay poles and wall starters are each fixed with 6 frame
// fixings, a common item the fixings of the whole job are bought for, in
// boxes of 100 (SM-FF100, 11.00) and 50 (SM-FF050, 6.20): the fewest
// fixings not below the need.
// Costed with the type's common-items line: a markup of 35 % on a
// conservatory, 30 % on the bay.
TEST_F(JobRecalcTest, TheFrameFixingsOfTheWholeJobAreHeldBackAndBoughtInBoxesLast) {
  struct Case {
    const char* Name;
    int Poles;
    double Cost, Sell;
  };
  // The Victorian's bow and the Edwardian's front: a pole at each of the
  // four corners between windows and a wall starter at both ends on the
  // house wall; the lean-to's two front corners and the two starters
  // against the house; the bay's four corners and its two starters. 36
  // fixings or fewer: one box of 50.
  const Case cases[] = {{"Victorian", 6, 6.20, 6.20 * 1.35},
                        {"Edwardian", 4, 6.20, 6.20 * 1.35},
                        {"lean-to", 4, 6.20, 6.20 * 1.35},
                        {"bay", 6, 6.20, 6.20 * 1.30}};
  constexpr int16_t BoxOf50 = 69;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const test::DemoType& t = *std::find_if(DemoTypes.begin(), DemoTypes.end(),
                                            [&](const test::DemoType& d) { return std::string(d.Name) == c.Name; });
    SetUpDemoType(t);
    ResetAllTotals();
    CalcJobWindows(1);
    CalcSideJunctions(1, true);
    // The fixings are in the common items, not among the junctions' parts.
    int32_t fixings = 0;
    for (const PartsListEntry& e : BDList.CommonItems.Nodes) fixings += e.Quantity;
    EXPECT_EQ(fixings, 6 * c.Poles);
    for (const PartsListEntry& e : test::WalkBDList()) EXPECT_NE(e.StockItem, 0);
    CalcRoof(1, true);
    CalcBase(1, true);
    CalcCommonItems(1, true);
    EXPECT_EQ(CurrentStructure().CalculationFlags[CommonItemsErrorByte], 0);
    EXPECT_TRUE(BDList.CommonItems.Nodes.empty());
    std::vector<PartsListEntry> boxes;
    for (const PartsListEntry& e : test::WalkBDList())
      if (e.StockItem > 0) boxes.push_back(e);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].StockItem, BoxOf50);
    EXPECT_EQ(boxes[0].Quantity, 1);
    EXPECT_NEAR(StepTotal(ItemTypeCommonItems, 1), c.Cost, 1e-6);
    EXPECT_NEAR(StepTotal(ItemTypeCommonItems, 2), c.Sell, 1e-6);
  }
}

// The Edwardian's base markup, 35 as installed, typed 40 on line 9 of its
// labour page: every sell value of the base step carries (markup + 100) /
// 100, so the base sells for 140 / 135 of what it did, at the same cost.
TEST_F(JobRecalcTest, TheBaseMarkupStoredOnTheLabourPageReachesTheBaseSell) {
  const test::DemoType& edwardian = DemoTypes[1];
  SetUpDemoType(edwardian);
  Recalculate();
  const double cost = StepTotal(ItemTypeBase, 1), sell = StepTotal(ItemTypeBase, 2);
  ASSERT_GT(cost, 0);
  ASSERT_NEAR(sell, cost * 135 / 100, 1e-6 * sell);

  InitFieldEditor();
  InitSetupScreenUnit();
  SetupPages.SetupPageRecord = static_cast<int16_t>(edwardian.Type);
  test::PushDown(8);
  test::PushCtrlY();
  test::PushText("40");
  test::PushF(10);
  StructureLabourPage();
  Recalculate();
  EXPECT_NEAR(StepTotal(ItemTypeBase, 1), cost, 1e-6 * cost);
  EXPECT_NEAR(StepTotal(ItemTypeBase, 2), sell * 140 / 135, 1e-6 * sell);
}

TEST_F(JobRecalcTest, WithNothingHeldBackTheCommonItemsCostAnEmptyList) {
  ResetAllTotals();
  ResetTotals();
  ItemTypeTotals(ItemTypeCommonItems, 1)[4] = 3;
  ItemTypeTotals(ItemTypeCommonItems, 3)[4] = 12.5;
  StructureTable.DesignMode = 5;
  CalcCommonItems(1, true);
  EXPECT_TRUE(test::WalkBDList().empty());
  EXPECT_EQ(ItemTypeTotals(ItemTypeCommonItems, 1)[4], 0);
  EXPECT_EQ(ItemTypeTotals(ItemTypeCommonItems, 3)[4], 12.5);
}

TEST_F(JobRecalcTest, BlankModulesAreNotCalculatedAndLoseTheirErrors) {
  SetUpDemoType(DemoTypes[0]);
  for (Module* m : Modules()) {
    m->Blank = 1;
    m->Window.Error = 1;
    m->Price = 99;
  }
  ResetAllTotals();
  CalcJobWindows(1);
  EXPECT_EQ(CurrentStructure().CalculationFlags[WindowsErrorByte], 0);
  for (const Module* m : Modules()) {
    EXPECT_EQ(m->Window.Error, 0);
    EXPECT_EQ(m->Price, 0);
  }
  for (double v : ItemTypeTotals(ItemTypeWindow, 3)) EXPECT_EQ(v, 0);
}

// A Victorian whose one window is priced from the grid of the demo style
// FIXED (markup 20): its 1000 x 1000 cell holds 301.20, which sells at 302
// and costs 301.20 x 100 / 120 = 251.00. The structure's windows come to
// what the module is shown at, and the job total takes them so; the
// window's own parts are still listed for making it.
TEST_F(JobRecalcTest, AGridPricedWindowCountsInTheJobAtItsModulesPrice) {
  SetUpDemoType(DemoTypes[0]);
  std::vector<Module*> modules = Modules();
  for (Module* m : modules) m->Blank = 1;
  Module& m = *modules[1];
  m.Blank = 0;
  m.StyleName = "FIXED";
  m.Window.PriceFromGrid = 1;
  m.Window.Markup = 20;
  m.Window.Width = m.Window.Height = 1000;
  ResizeBoxList(m.Boxes, m.Boxes, 0, 0, 1000, 1000);
  // Made in the casement system, glazed: the grid's price list number 1.
  m.Window.SystemChoice = 1;
  DecodeSystemChoice(m.Window);
  SetupWindowWithSystem(m.Boxes, m.Window);
  ResetAllTotals();
  CalcJobWindows(1);
  EXPECT_EQ(m.Price, 302);
  EXPECT_EQ(m.Window.Error, 0);
  EXPECT_NEAR(StepTotal(ItemTypeWindow, 2), 302, 1e-6);
  EXPECT_NEAR(StepTotal(ItemTypeWindow, 1), 251, 1e-6);
  bool frame = false;
  for (const PartsListEntry& e : test::WalkBDList()) frame = frame || e.StockItem > 0;
  EXPECT_TRUE(frame);

  Recalculate();
  EXPECT_EQ(m.Price, 302);
  EXPECT_NEAR(StepTotal(ItemTypeWindow, 2), 302, 1e-6);
  EXPECT_NEAR(StepTotal(ItemTypeWindow, 1), 251, 1e-6);
  for (int level = 1; level <= 2; ++level) {
    double sum = 0;
    for (int32_t type : ItemTypes) sum += StepTotal(type, level);
    EXPECT_NEAR(JobTotal(level), sum, 1e-6) << "level " << level;
  }
}

// The roof checked against a site whose topography is none of the three:
// the roof fails, and the windows, junctions and base are priced all the
// same.
TEST_F(JobRecalcTest, ARoofThatFailsItsCheckLeavesTheRestPriced) {
  ASSERT_TRUE(test::CompileSites(Top, test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/sites.txt")));
  FixedBlocks.Custom.RoofSetting = true;
  TechnicalCheck = TechnicalCheckState{};
  SetUpDemoType(DemoTypes[0]);
  Structure& s = CurrentStructure();
  s.SiteCode = "KETTERING";
  s.TechnicalValues = {3500, 3000};
  s.TechnicalWords = {1, 2};
  Recalculate();
  ASSERT_EQ(s.CalculationFlags[RoofErrorFlagsStart + RoofFailed], 0);  // the site as it is passes
  const double windows = StepTotal(ItemTypeWindow, 2), junctions = StepTotal(ItemTypeSideJunctions, 2),
               base = StepTotal(ItemTypeBase, 2);

  s.TechnicalWords = {0, 2};
  Recalculate();
  EXPECT_EQ(s.CalculationFlags[RoofErrorFlagsStart + RoofFailed], 1);
  EXPECT_EQ(s.TechnicalCheckBits & 1, 1);
  for (std::size_t byte : {WindowsErrorByte, SideJunctionsErrorByte, CommonItemsErrorByte, BaseErrorByte})
    EXPECT_EQ(s.CalculationFlags[byte], 0);
  EXPECT_NEAR(StepTotal(ItemTypeWindow, 2), windows, 1e-6);
  EXPECT_NEAR(StepTotal(ItemTypeSideJunctions, 2), junctions, 1e-6);
  EXPECT_NEAR(StepTotal(ItemTypeBase, 2), base, 1e-6);
}

// The price breakdown that the editors show recalculates the structure
// through the pricing hooks the program fills in at its start.
TEST_F(JobRecalcTest, ThePriceBreakdownShowsTheRecalculatedStructure) {
  DesignSelectionInit();
  InitWindowPricing();
  InitJobRecalculation();
  SetUpDemoType(DemoTypes[0]);
  test::Script.push_back(test::Key(test::ScanF1));
  ShowPriceBreakdown(true);
  EXPECT_TRUE(test::Script.empty());
  ASSERT_GT(JobTotal(2), 0);
  std::vector<std::string> lines;
  for (const PickListNode& n : PriceBreakdownLines(30).Nodes) lines.push_back(n.Text.value_or(""));
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[1], "WINDOWS");
  EXPECT_EQ(lines[2], RealToText(StepTotal(ItemTypeWindow, 2), 9, 2));
  EXPECT_EQ(lines[12], "\x15" + RealToText(JobTotal(2), 9, 2));
  DesignSelectionInit();
}

// One line per stock item of each step, as the documents read the parts
// list after every step: the code, the description, the entries, the
// pieces and the total length (mm, or square metres for an area-priced
// item); one line per glass type with its panes and area; then the cost
// and sell of the step (of the window, for a window step).
std::string StepSummary(const char* step, int32_t itemType) {
  struct Line {
    int Entries = 0;
    int64_t Pieces = 0;
    double Amount = 0;
  };
  std::map<std::string, Line> lines;
  for (const PartsListEntry& e : test::WalkBDList()) {
    std::string key;
    double amount = 0;
    if (e.Kind == EntryGlassPane) {
      key = "GLASS TYPE " + std::to_string(e.Glass.GlassType);
      amount = e.Glass.OwnArea;
    } else if (e.StockItem > 0) {
      const SetupRecord& item = *TableRecord(SetupTables.StockItems, e.StockItem);
      key = GetTextField(item, StockItemRec::C2) + " " + GetTextField(item, StockItemRec::D);
      amount = e.Stock.AreaPriced ? e.SecondLength : e.Quantity * e.Stock.CutLength;
    } else {
      key = "PLACEHOLDER " + std::to_string(e.StockItem);
      amount = e.Quantity * e.Stock.CutLength;
    }
    Line& line = lines[key];
    ++line.Entries;
    line.Pieces += e.Quantity;
    line.Amount += amount;
  }
  std::ostringstream out;
  char text[200];
  for (const auto& [key, line] : lines) {
    std::snprintf(text, sizeof text, "%-14s %-62s %3d %5lld %12.1f\n", step, key.c_str(), line.Entries,
                  static_cast<long long>(line.Pieces), line.Amount);
    out << text;
  }
  std::snprintf(text, sizeof text, "%-14s cost %.2f sell %.2f\n", step, StepTotal(itemType, 1, 1),
                StepTotal(itemType, 2, 1));
  out << text;
  return out.str();
}

// The demo Victorian of 3 facets with its default windows, in the
// documents' order: base, side junctions, the windows module by module,
// roof, common items. The golden file was read through by hand: a slab of
// 14 square metres laid by the groundworker on a footing dug and filled
// under the 10.2 metres of windows and built up to the damp-proof course in
// engineering brick and block; two wall starters at the house wall and four
// 135 degree poles on the bow, each pole with its steel, and five sills;
// five fixed lights, the two side frames larger than the three facets, each
// with its frame, beads a little longer than its glass, gaskets, packers,
// glass and sundries; a roof of 17 glazed panes between 14 glazing bars cut
// back from the ridge and hips, four hips, a ridge of 1.7 metres, the eaves
// beam round the bow and 10 metres of gutter (two 4 m and one 2 m lengths
// for runs of 2264, 2264, 1444, 1444 and 1444) with two outlets and
// downpipes; the frame fixings bought as one box of 50. Glass sells at its
// step's markup as the frames do, and the roof's 95 gasket pieces are
// fitted, not sawn.
// KELVOR_UPDATE_GOLDEN=1 writes the file anew for review.
TEST_F(JobRecalcTest, TheVictoriansPartsListIsAsReviewed) {
  SetUpDemoType(DemoTypes[0]);
  ResetAllTotals();
  std::string summary;
  CalcBase(1, true);
  summary += StepSummary("BASE", ItemTypeBase);
  CalcSideJunctions(1, true);
  summary += StepSummary("JUNCTIONS", ItemTypeSideJunctions);
  int n = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      Module& m = *SideModule(side, i);
      if (m.Blank) continue;
      double price = 0, cost = 0;
      CalcWindow(1, m.Boxes, m.StyleName.str(), m.Window, m.StyleIndex, side.RoofPitch, side.OwnNumber, true, price,
                 cost);
      summary += StepSummary(("WINDOW " + std::to_string(++n)).c_str(), ItemTypeWindow);
    }
  CalcRoof(1, true);
  summary += StepSummary("ROOF", ItemTypeRoof);
  CalcCommonItems(1, true);
  summary += StepSummary("COMMON ITEMS", ItemTypeCommonItems);
  // In this order too the job comes to what the recalculation makes of it.
  double cost = 0, sell = 0;
  for (int32_t type : ItemTypes) {
    cost += StepTotal(type, 1);
    sell += StepTotal(type, 2);
  }
  Recalculate();
  EXPECT_NEAR(JobTotal(1), cost, 1e-6);
  EXPECT_NEAR(JobTotal(2), sell, 1e-6);

  const std::string golden = std::string(KELVOR_SOURCE_DIR) + "/tests/calc/golden/victorian_parts.txt";
  if (std::getenv("KELVOR_UPDATE_GOLDEN")) test::WriteWholeFile(golden, summary);
  EXPECT_EQ(summary, test::ReadWholeFile(golden));
}

}  // namespace
}  // namespace kelvor
