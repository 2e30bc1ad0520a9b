// The demo fabricator's lean-to conservatory, 4000 wide with a projection
// of 2500, on the demo file's cavity wall: its slab, perimeter and walls
// and their price, against a hand calculation from data/demo/KVRUTILS.DFT.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/structure/base_calc.h"
#include "jobs/order_discounts.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

// The demo file, by hand.
//
// The lean-to type (structure type 3): walls 275 thick; the base costed at
// 28.00 an hour with a markup of 35 %. Brick base 1, the cavity wall:
// walls of facing brick (36.50 a square metre, 5 % wastage), blockwork
// (14.20, 5 %), cavity batts and ties (9.80, 5 %) and the bricklayer
// (62.00, none): 125.525 a square metre with wastage; a slab of hardcore
// (6.40, 10 %), membrane (1.15, 10 %), insulation (16.80, 5 %), concrete
// (15.60, 5 %) and the groundworker who lays them (45.00, none): 87.325; a
// perimeter dug (35.00 a metre, none) and filled with trench fill (28.50,
// 5 %), built up to the damp-proof course in engineering brick (12.60, 5 %)
// and block (6.90, 5 %) by the bricklayer (23.00, none), with DPC under
// both leaves (2 x 0.48, 10 %): 109.456 a metre.
//
// Windows of the full side length on sides 2 to 4 (side 1 is the house
// wall), on walls of 600. Every corner between them is square, turning
// out: each run gains TanDeg(135 - 90) x 275 = 275 at each such corner.
// Side 2: 2500 + 275 = 2775, 1.665 m2; side 3: 4000 + 550 = 4550, 2.73 m2;
// side 4: 1.665 m2. The slab reaches 275 out under the three windowed
// sides: 4550 x 2775 = 12.62625 m2. The perimeter: 2500 + 4000 + 2500 + 4 x
// 275 = 10100.
constexpr double WallRate = 36.50 * 1.05 + 14.20 * 1.05 + 9.80 * 1.05 + 62.00;
constexpr double SlabRate = 6.40 * 1.1 + 1.15 * 1.1 + 16.80 * 1.05 + 15.60 * 1.05 + 45.00;
constexpr double PerimeterRate = 35.00 + 28.50 * 1.05 + 12.60 * 1.05 + 6.90 * 1.05 + 23.00 + 2 * 0.48 * 1.1;

class DemoBaseTest : public test::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    test::StartCalculation(Top.Dir());
  }
  void TearDown() override {
    InitBDList();
    StructureTest::TearDown();
  }
  // The lean-to with its windows on walls of 600 of brick base Brick,
  // its base calculated: the amount of each stock item by its code.
  std::map<std::string, double> CalculateLeanTo(int16_t brick) {
    CompileDemoShapes();
    EXPECT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
    Structure& s = CurrentStructure();
    StructureTable.DesignMode = 5;
    s.TypeNumber = 3;
    s.TypeSizes[0] = GetRealField(*CurrentStructureType(), ConsSystemRec::Sizes);
    for (PlanSide& side : s.PlanSides.Nodes)
      if (Module* module = SideModule(side, 1)) {
        module->Window.Width = static_cast<int32_t>(side.Length);
        module->Height = 600;
        module->FirstSetupNumber = brick;
      }
    CalcBase(1, true);
    EXPECT_EQ(s.CalculationFlags[BaseErrorByte], 0);
    std::map<std::string, double> amounts;
    for (const PartsListEntry& e : test::WalkBDList())
      amounts[GetTextField(*TableRecord(SetupTables.StockItems, e.StockItem), StockItemRec::C2)] += e.Stock.CutLength;
    return amounts;
  }
};

TEST_F(DemoBaseTest, TheLeanToStandsOnItsCavityWallSlabAndFoundation) {
  std::map<std::string, double> amounts = CalculateLeanTo(1);
  const double walls = 1.665 + 2.73 + 1.665, slab = 12.62625, perimeter = 10100;
  for (const char* code : {"NV-FB102", "NV-BL100", "NV-CWT75", "NV-BRKLY"}) EXPECT_NEAR(amounts[code], walls, 1e-6);
  for (const char* code : {"NV-HC150", "NV-DPM12", "NV-PIR100", "NV-CS100", "NV-GWK100"})
    EXPECT_NEAR(amounts[code], slab, 1e-6);
  for (const char* code : {"NV-EXC600", "NV-TF600", "NV-ENG300", "NV-BLK300", "NV-BRKDPC", "NV-DPC112"})
    EXPECT_NEAR(amounts[code], perimeter, 1e-6);

  // 6.06 x 125.525 + 12.62625 x 87.325 + 10.1 x 109.456, about 2969 at
  // cost, and 35 % on at sell; the work is bought by the square metre and
  // the metre, and the stock items bring no labour minutes of their own.
  const double cost = walls * WallRate + slab * SlabRate + perimeter / 1000 * PerimeterRate;
  ItemTypeRow& row = ItemTypeTotals(ItemTypeBase, 3);
  EXPECT_NEAR(row[static_cast<std::size_t>(LevelTotalValue(ItemTypeBase, 1))], cost, 1e-6);
  EXPECT_NEAR(row[static_cast<std::size_t>(LevelTotalValue(ItemTypeBase, 2))], cost * 1.35, 1e-6);
  EXPECT_NEAR(cost, 2969, 1);
}

// Brick base 2, the reconstituted stone dwarf wall, is as thick (100 +
// 75 + 100 = 275): the same walls, slab and perimeter, the stone walling
// (48.50 a square metre, 5 %) in place of the facing brick: 6.06 x (48.50
// - 36.50) x 1.05 = 76.356 more at cost.
TEST_F(DemoBaseTest, OnTheStoneWallTheLeanToTakesStoneWallingForTheOuterLeaf) {
  std::map<std::string, double> amounts = CalculateLeanTo(2);
  const double walls = 1.665 + 2.73 + 1.665, slab = 12.62625, perimeter = 10100;
  for (const char* code : {"NV-RSW100", "NV-BL100", "NV-CWT75", "NV-BRKLY"}) EXPECT_NEAR(amounts[code], walls, 1e-6);
  EXPECT_EQ(amounts.count("NV-FB102"), 0u);
  EXPECT_NEAR(amounts["NV-CS100"], slab, 1e-6);
  EXPECT_NEAR(amounts["NV-TF600"], perimeter, 1e-6);
  const double cost = walls * (WallRate + (48.50 - 36.50) * 1.05) + slab * SlabRate + perimeter / 1000 * PerimeterRate;
  ItemTypeRow& row = ItemTypeTotals(ItemTypeBase, 3);
  EXPECT_NEAR(row[static_cast<std::size_t>(LevelTotalValue(ItemTypeBase, 1))], cost, 1e-6);
  EXPECT_NEAR(cost, 2969 + 76.356, 1);
}

}  // namespace
}  // namespace kelvor
