// The base step of a conservatory: the slab, the perimeter and the wall
// runs of plans laid out by hand, with their areas and lengths worked out
// by hand; the design modes it runs in, a structure without a base, and
// the costing of the base as item type 16.
#include "calc/structure/base_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "model/plan_passes.h"
#include "model/structure_lists.h"
#include "setupdata/product_systems.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

using test::Link;
using test::Links;

constexpr double Thickness = 100;  // the wall thickness of every plan here

struct ModuleSpec {
  int32_t Width = 0;
  int32_t Height = 0;  // the wall under the window
  double Junction = 0;  // to the next module
  int16_t Brick = 1;
  bool Blank = false;
};

// A module without a window.
ModuleSpec Blank() {
  ModuleSpec m;
  m.Blank = true;
  return m;
}

struct SideSpec {
  double Length = 0;
  double Angle = 270;  // to the previous side: 270 a square corner turning out
  std::vector<ModuleSpec> Modules;  // module 1 first
  double StartAllowance = 0;
  double EndAllowance = 0;
};

class BaseCalcTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  int16_t WallItem = 0, SlabItem = 0, PerimeterItem = 0;

  void SetUp() override {
    WallItem = PricedItem(true, 20, 30, 30);
    SlabItem = PricedItem(true, 10, 15, 0);
    PerimeterItem = PricedItem(false, 2, 3, 0);
    AddBrick(WallItem, SlabItem, PerimeterItem);
    SetupRecord& type = test::AddRecord(SetupTables.ConsSystems, ConsSystemLayout);
    SetRealField(type, ConsSystemField::BaseMarkup, 25);
    SetRealField(type, ConsSystemField::BaseLabourRate, 24);
    StartStructure();
  }

  // An empty conservatory of structure type 1 with the wall thickness.
  static void StartStructure() {
    InitStructureTable();
    StructureTable.DesignMode = 5;
    CurrentStructure().TypeNumber = 1;
    CurrentStructure().TypeSizes[0] = Thickness;
  }

  // A stock item priced per square metre or per metre.
  static int16_t PricedItem(bool perSquareMetre, double price1, double price2, double labour) {
    int16_t n = test::AddStockItem(0, !perSquareMetre);
    SetupRecord& rec = *TableRecord(SetupTables.StockItems, n);
    SetFlagField(rec, StockItemRec::PerSquareMetre, perSquareMetre);
    SetRealField(rec, StockItemRec::Price1, price1);
    SetRealField(rec, StockItemRec::Price2, price2);
    SetRealField(rec, StockItemRec::SavedPrice1, price1);
    SetRealField(rec, StockItemRec::SavedPrice2, price2);
    SetRealField(rec, StockItemRec::LabourPerUnit, labour);
    return n;
  }

  // A brick base whose wall, slab and perimeter items are one stock item each.
  static int32_t AddBrick(int16_t wall, int16_t slab, int16_t perimeter) {
    SetupRecord& brick = test::AddRecord(SetupTables.Bricks, BrickLayout);
    ListAt(brick, BrickLayout, BrickRec::L1) = Links({Link(wall)});
    ListAt(brick, BrickLayout, BrickRec::L2) = Links({Link(slab)});
    ListAt(brick, BrickLayout, BrickRec::L3) = Links({Link(perimeter)});
    return test::LastNumber(SetupTables.Bricks);
  }

  static void SetGrouping(bool first, bool second) {
    SetupRecord& type = *TableRecord(SetupTables.ConsSystems, 1);
    SetFlagField(type, ConsSystemField::BaseWallGrouping1, first);
    SetFlagField(type, ConsSystemField::BaseWallGrouping2, second);
  }

  // The current structure's plan from Sides, its outline worked out.
  static void MakePlan(const std::vector<SideSpec>& sides, bool rightToLeft = false) {
    Structure& s = CurrentStructure();
    s.RightToLeft = rightToLeft;
    StructureTable.PlanStartAngle = rightToLeft ? 0 : 180;
    for (const SideSpec& descriptor : sides) {
      PlanSide& side = NewPlanSide(s.PlanSides);
      side.Length = descriptor.Length;
      side.Angle = descriptor.Angle;
      side.StartDeduction = descriptor.StartAllowance;
      side.EndDeduction = descriptor.EndAllowance;
      side.ModuleCount = static_cast<int16_t>(descriptor.Modules.size());
      for (std::size_t k = 0; k < descriptor.Modules.size(); ++k) {
        const ModuleSpec& m = descriptor.Modules[k];
        side.Modules[k] = std::make_unique<Module>();
        Module& module = *side.Modules[k];
        module.Window.Width = m.Width;
        module.Height = m.Height;
        module.JunctionAllowance = m.Junction;
        module.FirstSetupNumber = m.Brick;
        module.Blank = m.Blank;
      }
    }
    s.SideCount = static_cast<int16_t>(sides.size());
    LinkPlanSides(s.PlanSides, s.SideCount);
    GetPF_RF_BRS();
    UpdatePlanSides();
  }

  // What the step put of one stock item: the cut lengths (square metres for
  // the wall and slab items, mm for the perimeter), in list order.
  static std::vector<double> Amounts(int16_t item) {
    std::vector<double> amounts;
    for (const PartsListEntry& e : test::WalkBDList())
      if (e.StockItem == item) amounts.push_back(e.Stock.CutLength);
    return amounts;
  }

  static uint8_t BaseError() { return CurrentStructure().CalculationFlags[BaseErrorByte]; }
};

void ExpectAmounts(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "entry " << i;
}

// A 4000 x 2786 plan whose second side carries three windows on walls of
// 600, 600 and 800 (widths 800, 900, 1000, 8 mm junctions, allowances 30 at
// its start and 40 at its end); the sides either side of it have no window.
std::vector<SideSpec> SteppedWallPlan(bool rightToLeft) {
  std::vector<ModuleSpec> modules{{800, 600, 8}, {900, 600, 8}, {1000, 800, 0}};
  if (rightToLeft) {
    // The same windows numbered from the other end: a junction belongs to
    // the lower-numbered of its two modules.
    modules = {{1000, 800, 8}, {900, 600, 8}, {800, 600, 0}};
  }
  return {{4000, 270, {Blank()}},
          {2786, 270, modules, 30, 40},
          {4000, 270, {Blank()}},
          {2786, 270, {Blank()}}};
}

TEST_F(BaseCalcTest, AStepInTheWallGivesTwoSquareRunsAndTheGroupingFlagsPlaceTheJunction) {
  struct Case {
    bool Grouping;
    bool RightToLeft;
    std::vector<double> Walls;
  };
  // Flags clear: the 600 run is 30 + 800 + 8 + 900 = 1738 long, 1.0428 m2;
  // the 800 run takes the junction: 8 + 1000 + 40 = 1048, 0.8384 m2.
  // Flags set: 1738 + 8 = 1746 at 600 (1.0476 m2), 1040 at 800 (0.832 m2).
  // Numbered right to left, the same windows give the same runs in the same
  // order: either way the walk starts at the side's start.
  for (const Case& c : std::vector<Case>{{false, false, {1.0428, 0.8384}},
                                         {true, false, {1.0476, 0.832}},
                                         {false, true, {1.0428, 0.8384}},
                                         {true, true, {1.0476, 0.832}}}) {
    SCOPED_TRACE(std::string(c.Grouping ? "flags set" : "flags clear") + (c.RightToLeft ? ", right to left" : ""));
    StartStructure();
    SetGrouping(c.Grouping, c.Grouping);
    MakePlan(SteppedWallPlan(c.RightToLeft), c.RightToLeft);
    CalcBase(1, true);
    ExpectAmounts(Amounts(WallItem), c.Walls);
    // Square ends, both junctions and both end allowances, no corner:
    // 30 + 800 + 8 + 900 + 8 + 1000 + 40.
    ExpectAmounts(Amounts(PerimeterItem), {2786});
    // The slab reaches out by the wall thickness under the windowed side
    // alone: (4000 + 100) x 2786.
    ExpectAmounts(Amounts(SlabItem), {11.4226});
    EXPECT_EQ(BaseError(), 0);
  }
}

// An L-shaped plan (inside corners 90 but the re-entrant one): windows on
// its third side (2800 wide between allowances of 100 and 100) and its
// fourth (2900 wide, 100 at its start), walls of 600.
std::vector<SideSpec> LPlan() {
  return {{6000, 270, {Blank()}},
          {3000, 270, {Blank()}},
          {3000, 270, {{2800, 600}}, 100, 100},
          {3000, 90, {{2900, 600}}, 100},
          {3000, 270, {Blank()}},
          {6000, 270, {Blank()}}};
}

TEST_F(BaseCalcTest, ACornerTurningInTakesOneWallThicknessOffEachRun) {
  MakePlan(LPlan());
  CalcBase(1, true);
  // Half the corner of 90 is 45: each run ends TanDeg(45 - 90) x 100 = -100
  // short of its windows and allowances. Side 3: 3000 - 100 = 2900 long,
  // 1.74 m2; side 4: 3000 - 100 = 2900, 1.74 m2.
  ExpectAmounts(Amounts(WallItem), {1.74, 1.74});
  // The perimeter loses 100 at each side end of that corner: 6000 - 200.
  ExpectAmounts(Amounts(PerimeterItem), {5800});
  // The L of 6000 x 6000 less its missing 3000 x 3000 quarter reaches out
  // 100 under the two windowed sides, which meet at its inside corner: the
  // missing quarter shrinks to 2900 x 2900, 36 - 8.41 m2.
  ExpectAmounts(Amounts(SlabItem), {27.59});
}

TEST_F(BaseCalcTest, TheCornerBetweenTwoWindowedSidesDecidesWhatTheirWallsGainOrLose) {
  struct Case {
    double Corner;
    double Change;  // at each of the two side ends, mm
  };
  // Half the corner, TanDeg(half - 90) x 100: 90 loses 100, 180 nothing,
  // 270 gains 100, 225 gains tan 22.5 x 100; a corner folded back on itself
  // (0 or 360) can take no cut and changes nothing.
  const double tan225 = std::tan(22.5 * M_PI / 180) * Thickness;
  for (const Case& c : std::vector<Case>{{90, -100}, {180, 0}, {270, 100}, {225, tan225}, {0, 0}, {360, 0}}) {
    SCOPED_TRACE("corner " + std::to_string(c.Corner));
    StartStructure();
    // Two windows of 2000 meeting at the corner (the other corners square,
    // so the outline closes only for a corner of 270).
    MakePlan({{2000, 270, {{2000, 500}}},
              {2000, c.Corner, {{2000, 500}}},
              {2000, 270, {Blank()}},
              {2000, 270, {Blank()}}});
    CalcBase(1, true);
    const double run = (2000 + c.Change) * 500 / 1e6;
    ExpectAmounts(Amounts(WallItem), {run, run});
    ExpectAmounts(Amounts(PerimeterItem), {4000 + 2 * c.Change});
    for (const PartsListEntry& e : test::WalkBDList()) {
      EXPECT_TRUE(std::isfinite(e.Stock.CutLength));
      EXPECT_TRUE(std::isfinite(e.PartValue2));
    }
  }
}

TEST_F(BaseCalcTest, AHigherWallOnTheNextSideLeavesTheLowerSideACornerPieceOfItsOwn) {
  // Side 1's window stands on 800, side 2's on 600, meeting at a square
  // corner (half of 270: each end gains 100). Side 1's run goes on to the
  // corner with its cut end: 50 + 1000 + 60 + 100 = 1210 at 800, 0.968 m2.
  // Side 2 first puts the piece of its start allowance, cut at the corner
  // and square against its run: 70 + 100 = 170 at 600, 0.102 m2; then its
  // run, square at both ends: 1000 + 80 = 1080, 0.648 m2.
  MakePlan({{1110, 270, {{1000, 800}}, 50, 60},
            {1150, 270, {{1000, 600}}, 70, 80},
            {1110, 270, {Blank()}},
            {1150, 270, {Blank()}}});
  CalcBase(1, true);
  ExpectAmounts(Amounts(WallItem), {0.968, 0.102, 0.648});
}

TEST_F(BaseCalcTest, ARunWithoutHeightOrBrickBasePutsNothingAndTheNextStartsFromNothing) {
  // Module 1 on no wall, module 2 on 400 and brick base 0, module 3 on 600
  // and brick base 1; with the grouping flags clear each step up gives its
  // junction to the higher run. The first run (50 + 700) has no height and
  // the second (10 + 800) no brick base: neither is put. The third starts
  // from 0: 10 + 900 + 60 = 970 at 600, 0.582 m2, square at both ends.
  MakePlan({{1000, 270, {Blank()}},
            {2530, 270, {{700, 0, 10}, {800, 400, 10, 0}, {900, 600, 0}}, 50, 60},
            {1000, 270, {Blank()}},
            {2530, 270, {Blank()}}});
  CalcBase(1, true);
  ExpectAmounts(Amounts(WallItem), {0.582});
  EXPECT_EQ(BaseError(), 0);
}

TEST_F(BaseCalcTest, ABrickBaseThatNamesNoneSetsTheBaseErrorAndTheRestIsStillPut) {
  // The second window's wall names brick base 9, which the setup lacks.
  MakePlan({{1000, 270, {Blank()}},
            {2000, 270, {{1000, 600, 0, 1}, {1000, 800, 0, 9}}},
            {1000, 270, {Blank()}},
            {2000, 270, {Blank()}}});
  CalcBase(1, true);
  EXPECT_EQ(BaseError(), 1);
  ExpectAmounts(Amounts(WallItem), {0.6});
  ExpectAmounts(Amounts(PerimeterItem), {2000});

  // When the first window's names it, there is no base to put at all.
  SideModule(*GetListNode(CurrentStructure().PlanSides, 2), 1)->FirstSetupNumber = 9;
  CalcBase(1, true);
  EXPECT_EQ(BaseError(), 1);
  EXPECT_TRUE(test::WalkBDList().empty());
}

TEST_F(BaseCalcTest, WithoutAWindowOrOnBrickBase0TheStructureHasNoBase) {
  MakePlan({{2000, 270, {Blank()}}, {2000, 270, {Blank()}}, {2000, 270, {Blank()}}, {2000, 270, {Blank()}}});
  CurrentStructure().CalculationFlags[BaseErrorByte] = 1;
  CalcBase(1, true);
  EXPECT_TRUE(test::WalkBDList().empty());
  EXPECT_EQ(BaseError(), 0);

  // Brick base 0 under the first window: no slab and no walls, whatever
  // base the later windows name.
  StartStructure();
  MakePlan({{2000, 270, {{1000, 600, 0, 0}, {1000, 600, 0, 1}}},
            {2000, 270, {{2000, 600}}},
            {2000, 270, {Blank()}},
            {2000, 270, {Blank()}}});
  CalcBase(1, true);
  EXPECT_TRUE(test::WalkBDList().empty());
  EXPECT_EQ(ItemTypeTotals(ItemTypeBase, 1)[static_cast<std::size_t>(LevelTotalValue(ItemTypeBase, 2))], 0);
}

TEST_F(BaseCalcTest, OutsideTheConservatoryModesTheStepLeavesEverythingAsItWas) {
  MakePlan(SteppedWallPlan(false));
  NewBDRecord();  // what the step before left in the list
  CurrentStructure().CalculationFlags[BaseErrorByte] = 1;
  for (uint8_t mode : {0, 1, 2, 3, 4, 8, 9, 10}) {
    SCOPED_TRACE(static_cast<int>(mode));
    StructureTable.DesignMode = mode;
    CalcBase(1, true);
    EXPECT_EQ(test::WalkBDList().size(), 1u);
    EXPECT_EQ(BaseError(), 1);
  }
}

TEST_F(BaseCalcTest, TheBaseIsCostedAsItemType16WithTheTypesMarkupAndLabourRate) {
  MakePlan(SteppedWallPlan(false));
  CalcBase(2, true);
  // For one structure: walls (1.0428 + 0.8384) x 20 = 37.624, slab 11.4226
  // x 10 = 114.226, perimeter 2.786 m x 2 = 5.572: 157.422 at cost; at sell
  // 1.0428 + 0.8384 = 1.8812 x 30 = 56.436, 171.339 and 8.358: 236.133.
  // Labour: two wall entries of 30 minutes, 60 minutes at 24 an hour = 24.
  // Two structures, the sell and the labour sell with the markup of 25 %.
  ItemTypeRow& row = ItemTypeTotals(ItemTypeBase, 1);
  EXPECT_NEAR(row[static_cast<std::size_t>(LevelTotalValue(ItemTypeBase, 1))], 2 * (157.422 + 24), 1e-6);
  EXPECT_NEAR(row[static_cast<std::size_t>(LevelTotalValue(ItemTypeBase, 2))], 2 * 1.25 * (236.133 + 24), 1e-6);
  EXPECT_NEAR(row[RowMinutes1], 120, 1e-9);
  EXPECT_NEAR(row[RowLabourCost], 48, 1e-9);
  // With the all-sets flags clear the parts reach set 1 alone.
  ResetAllTotals();
  ResetTotals();
  CalcBase(1, false);
  EXPECT_NEAR(StockPricedTotal(WallItem, 1, 1), 1.8812, 1e-9);
  EXPECT_EQ(StockPricedTotal(WallItem, 1, 2), 0);
}

}  // namespace
}  // namespace kelvor
