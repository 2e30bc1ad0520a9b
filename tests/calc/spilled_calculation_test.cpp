// A calculation step on the demo fabricator's setup, once in memory and once
// with the memory budget so small that the parts list moves to its scratch
// file early in the step: the same entries in the same order with the same
// sequence numbers, and the scratch file gone once the list is cleared; and
// costed, the same prices in its entries and the same totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "calc/partslist/costing.h"
#include "calc/partslist/putting_parts.h"
#include "calc/partslist/stock_group_optimisation.h"
#include "calc/partslist/total_sets.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"
#include "tests/calc/calc_test_support.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor {
namespace {

class SpilledCalculationTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  test::TempDir Top;
  std::filesystem::path OldCwd;

  void SetUp() override {
    SetupFileInit();
    TextListsInit();
    FixedBlocksInit();
    OldCwd = test::LoadDemoSetup(Top);
  }
  void TearDown() override {
    std::filesystem::current_path(OldCwd);
    TextListsInit();
    FixedBlocksInit();
  }
};

// The puts of the step: every profile's item links at its own length and
// finish, in four finishes, with the demo's stock groups (gutter lengths to
// optimise, frame fixings held back as a common item, the silicone finish
// group), then the common items.
void PutStep(bool squeezed) {
  ClearBDList();
  StructureTable.DesignMode = 5;
  int32_t profiles = CountTableRecords(SetupTables.Extrusions);
  for (int32_t finish = 1; finish <= 4; ++finish) {
    for (int32_t n = 1; n <= profiles; ++n) {
      if (squeezed && finish == 2 && n == 1) test::LeaveRoomFor(2);
      const SetupRecord& profile = *TableRecord(SetupTables.Extrusions, n);
      PutArgs args;
      args.Finish = static_cast<int16_t>(finish);
      args.Component = static_cast<int16_t>(n);
      args.EndCode1 = 2;
      args.EndAngle1 = 45;
      args.FirstLength = 900 + 37 * n;
      args.SecondLength = args.FirstLength;
      Put2List(ListAt(profile, ExtrusionLayout, ExtrusionRec::L1), args);
    }
    PutArgs group;
    group.Finish = static_cast<int16_t>(finish);
    group.FirstLength = group.SecondLength = 2600 + 100 * finish;
    Put2List(test::Links({test::Link(-3), test::Link(-5), test::Link(-6)}), group);
  }
  FlushCommonItems();
}

// The step with the optimisation and the cut-length grouping.
std::vector<PartsListEntry> RunStep(bool squeezed) {
  PutStep(squeezed);
  OptimiseStockGroups();
  GroupCutLengths();
  return test::WalkBDList();
}

// The step costed for 2 conservatories at markup 1.35, with labour per item
// at 21.00 an hour and the demo's first preparation-times list; its entries
// and what it added to the totals.
struct CostedStep {
  std::vector<PartsListEntry> Entries;
  TotalSets Sets;
  std::vector<AnalysisCodeRec> Codes;
  std::vector<double> StockTotals;
};

CostedStep CostStep(bool squeezed) {
  Totals = TotalSets{};
  ResetAllTotals();
  PutStep(squeezed);
  CostArgs args;
  args.Count = 2;
  args.ItemType = ItemTypeWindow;
  args.Markup = 1.35;
  args.LabourPerItem = true;
  args.ElementMinutes = 40;
  args.LabourRate = 21;
  args.PrepTimes = 1;
  args.AllSets1 = args.AllSets2 = true;
  uint8_t errorByte = 0;
  CostBDList(args, errorByte);
  CostedStep step{test::WalkBDList(), Totals, SetupTables.AnalysisCodes, {}};
  for (int32_t n = 1; n <= SetupTables.StockItemCount; ++n)
    for (int set = 1; set <= TotalSetCount; ++set) step.StockTotals.push_back(StockPricedTotal(n, 2, set));
  return step;
}

// Money and labour are written to the scratch file in the six-byte form:
// equal to within its precision; every other field exactly.
void ExpectSameEntry(PartsListEntry a, PartsListEntry b, std::size_t i) {
  for (auto field : {&PartsListEntry::Labour, &PartsListEntry::SecondLength, &PartsListEntry::WastageQuantity,
                     &PartsListEntry::PartValue1, &PartsListEntry::WastageValue1, &PartsListEntry::PartValue2,
                     &PartsListEntry::WastageValue2}) {
    EXPECT_NEAR(a.*field, b.*field, 1e-9) << i;
    a.*field = b.*field;
  }
  EXPECT_EQ(a, b) << i;
}

TEST_F(SpilledCalculationTest, GivesTheListOfTheStepInMemory) {
  std::vector<PartsListEntry> inMemory = RunStep(false);
  ASSERT_FALSE(BDList.Spilled);
  ASSERT_GT(inMemory.size(), 50u);
  std::vector<PartsListEntry> spilled = RunStep(true);
  ASSERT_TRUE(BDList.Spilled);
  EXPECT_EQ(spilled, inMemory);
  for (std::size_t i = 0; i < inMemory.size(); ++i) EXPECT_EQ(inMemory[i].Sequence, static_cast<int>(i + 1)) << i;

  std::string file = BDFileName();
  EXPECT_TRUE(std::filesystem::exists(file));
  ClearBDList();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SpilledCalculationTest, IsCostedAsInMemory) {
  CostedStep inMemory = CostStep(false);
  ASSERT_FALSE(BDList.Spilled);
  CostedStep spilled = CostStep(true);
  ASSERT_TRUE(BDList.Spilled);
  ASSERT_EQ(spilled.Entries.size(), inMemory.Entries.size());
  for (std::size_t i = 0; i < inMemory.Entries.size(); ++i) ExpectSameEntry(spilled.Entries[i], inMemory.Entries[i], i);
  // Something was priced at the sell level, with the markup.
  ASSERT_GT(inMemory.Sets.ItemRows[0][1][4], 0);
  for (std::size_t s = 1; s <= TotalSetCount; ++s)
    for (std::size_t v = 0; v < 6; ++v)
      EXPECT_NEAR(spilled.Sets.ItemRows[0][s][v], inMemory.Sets.ItemRows[0][s][v], 1e-6) << s << v;
  ASSERT_EQ(spilled.Codes.size(), inMemory.Codes.size());
  for (std::size_t c = 0; c < inMemory.Codes.size(); ++c)
    for (std::size_t s = 0; s < TotalSetCount; ++s) {
      EXPECT_NEAR(spilled.Codes[c].PartValue[1][s], inMemory.Codes[c].PartValue[1][s], 1e-6) << c;
      EXPECT_NEAR(spilled.Codes[c].WastageValue[1][s], inMemory.Codes[c].WastageValue[1][s], 1e-6) << c;
    }
  for (std::size_t i = 0; i < inMemory.StockTotals.size(); ++i)
    EXPECT_NEAR(spilled.StockTotals[i], inMemory.StockTotals[i], 1e-6) << i;
}

}  // namespace
}  // namespace kelvor
