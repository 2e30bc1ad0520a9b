// Module widths shared out along a side and a side's change of length
// spread over its modules, on the front (side 3, 4000 mm) of the demo
// Edwardian; the windows are designs of the demo casement system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/default_window.h"
#include "model/module_sizing.h"
#include "model/setup_lookups.h"
#include "model/shape_search.h"
#include "model/side_modules.h"
#include "model/structure_setup.h"
#include "model/window_setup.h"
#include "setupdata/product_systems.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

constexpr int32_t EdwardianType = 2;
constexpr int EndDeductionsInEndModules = ConsSystemRec::Toggles + 19;  // flag 338

class ModuleSizingTest : public test::StructureTest {
 public:
  void SetUp() override {
    StructureTest::SetUp();
    SetUpType(EdwardianType, 3);
  }
  static PlanSide& Front() { return *GetListNode(CurrentStructure().PlanSides, 3); }
  // The front holds windows of the given panes across, each a row of fixed
  // panes 600 wide set up with the casement system, divided by box widths.
  static void Windows(const std::vector<int32_t>& panes) {
    PlanSide& side = Front();
    const Module first = [&] {
      Module copy;
      static_cast<ModuleFields&>(copy) = *SideModule(side, 1);
      return copy;
    }();
    SetNumModules(side, 0, "", first.Boxes, first.Window, first.StyleIndex);
    SetNumModules(side, static_cast<int32_t>(panes.size()), "", first.Boxes, first.Window, first.StyleIndex);
    for (std::size_t i = 0; i < panes.size(); ++i) {
      Module& m = *SideModule(side, static_cast<int32_t>(i + 1));
      std::vector<int32_t> xs;
      for (int32_t k = 0; k <= panes[i]; ++k) xs.push_back(600 * k);
      test::MakeGrid(m.Boxes, xs, {0, 1200});
      m.Window.SystemChoice = 1;
      DecodeSystemChoice(m.Window);
      m.Window.EqualDivisionMode = 1;
      ResetWindowDesign(m.Boxes, m.Window);
      SetupWindowWithSystem(m.Boxes, m.Window);
      SetWindowSizeFromBoxes(m.Boxes, m.Window);
    }
  }
  static int32_t Width(int32_t i) { return SideModule(Front(), i)->Window.Width; }
  static std::vector<int32_t> BoxWidths(int32_t i) {
    std::vector<int32_t> widths;
    for (const WindowBox& b : SideModule(Front(), i)->Boxes.Nodes) widths.push_back(b.RightX - b.LeftX);
    return widths;
  }
};

TEST_F(ModuleSizingTest, EveryPaneTakesAnEqualShareOfTheSide) {
  Windows({2, 3});
  PlanSide& side = Front();
  ASSERT_EQ(side.Length, 4000);
  side.StartDeduction = side.EndDeduction = 50;
  SideModule(side, 1)->JunctionAllowance = 20;
  // 4000 - (50 + 50 + 20) = 3880 over five panes: 776 each.
  CalcAutoModuleSize(side, false);
  EXPECT_EQ(Width(1), 1552);
  EXPECT_EQ(Width(2), 2328);
  EXPECT_EQ(BoxWidths(1), (std::vector<int32_t>{776, 776}));
  EXPECT_EQ(SideModule(side, 2)->Window.Height, SideModule(side, 1)->Window.Height);
  // With the end deductions inside the end modules: 3880 + 100 = 3980,
  // 796 a pane, and each end module gives its end's 50 back: 1542 and
  // 2338; its outer pane is the narrower by the deduction.
  SetFlagField(*TableRecord(SetupTables.ConsSystems, EdwardianType), EndDeductionsInEndModules, true);
  CalcAutoModuleSize(side, false);
  EXPECT_EQ(Width(1), 1542);
  EXPECT_EQ(Width(2), 2338);
  EXPECT_EQ(BoxWidths(1), (std::vector<int32_t>{746, 796}));
  EXPECT_EQ(BoxWidths(2), (std::vector<int32_t>{796, 796, 746}));
}

TEST_F(ModuleSizingTest, AChangeOfLengthIsSpreadPaneByPane) {
  Windows({1, 2});
  PlanSide& side = Front();
  side.StartDeduction = side.EndDeduction = 0;
  SideModule(side, 1)->Window.Width = 1000;
  SideModule(side, 2)->Window.Width = 2000;
  SideModule(side, 1)->JunctionAllowance = 0;
  // 7 mm more over 3 panes: 3, 2, 2 from the side's start, the first pane's
  // module taking 3 and the other's 4; from the other end for a side whose
  // direction is 180 or more.
  side.Length = 3007;
  side.Direction = 90;
  ScalePlanModule(side, false);
  EXPECT_EQ(Width(1), 1003);
  EXPECT_EQ(Width(2), 2004);
  side.Length = 3014;
  side.Direction = 270;
  ScalePlanModule(side, false);
  EXPECT_EQ(Width(1), 1005);
  EXPECT_EQ(Width(2), 2009);
}

TEST_F(ModuleSizingTest, AHouseScalesItsWidthsByTheChangeOfLength) {
  StructureTable.DesignMode = 2;
  Windows({1});
  PlanSide& side = Front();
  Module& m = *SideModule(side, 1);
  m.Window.Width = 1001;
  m.Links[0] = 500;
  side.OldLength = 3000;
  side.Length = 3300;
  // 1001 x 1.1 = 1101.1 and 500 x 1.1 = 550, cut to whole millimetres.
  ScalePlanModule(side, false);
  EXPECT_EQ(m.Window.Width, 1101);
  EXPECT_EQ(m.Links[0], 550);
  // A side without an old length is left as it is.
  side.OldLength = 0;
  ScalePlanModule(side, false);
  EXPECT_EQ(m.Window.Width, 1101);
}

TEST_F(ModuleSizingTest, OnlyTheSidesFlaggedForRescaleAreScaled) {
  Windows({1});
  PlanSide& side = Front();
  CalcAutoModuleSize(side, true);
  const int32_t before = Width(1);
  MarkAllSidesRescale(0);
  side.Length += 100;
  ScaleAllPlanModules(true, false);
  EXPECT_EQ(Width(1), before);
  side.Rescale = 1;
  ScaleAllPlanModules(true, false);
  EXPECT_EQ(Width(1), before + 100);
}

TEST_F(ModuleSizingTest, ABlankModuleIsResizedButNotDividedAgain) {
  Windows({2});
  Module& m = *SideModule(Front(), 1);
  test::MakeGrid(m.Boxes, {0, 300, 1200}, {0, 1200});
  ResetWindowDesign(m.Boxes, m.Window);
  SetupWindowWithSystem(m.Boxes, m.Window);
  m.Window.Width = 2400;
  m.Blank = 1;
  ScaleModule(Front(), 1, true);
  EXPECT_EQ(BoxWidths(1), (std::vector<int32_t>{600, 1800}));
  m.Blank = 0;
  ScaleModule(Front(), 1, true);
  EXPECT_EQ(BoxWidths(1), (std::vector<int32_t>{1200, 1200}));
}

TEST_F(ModuleSizingTest, ModulesWithoutPanesKeepTheirWidths) {
  Windows({1});
  Module& m = *SideModule(Front(), 1);
  FreeListNodes(m.Boxes);
  m.Window.Width = 1234;
  CalcAutoModuleSize(Front(), true);
  EXPECT_EQ(m.Window.Width, 1234);
  Front().Length += 50;
  ScalePlanModule(Front(), false);
  EXPECT_EQ(m.Window.Width, 1234);
}

}  // namespace
}  // namespace kelvor
