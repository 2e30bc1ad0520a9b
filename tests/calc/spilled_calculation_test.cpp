// A calculation step on the demo fabricator's setup, once in memory and once
// with the memory budget so small that the parts list moves to its scratch
// file early in the step: the same entries in the same order with the same
// sequence numbers, and the scratch file gone once the list is cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "calc/partslist/putting_parts.h"
#include "calc/partslist/stock_group_optimisation.h"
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

// The step: every profile's item links at its own length and finish, in
// four finishes, with the demo's stock groups (gutter lengths to optimise,
// frame fixings held back as a common item, the silicone finish group),
// then the common items, the optimisation and the cut-length grouping.
std::vector<PartsListEntry> RunStep(bool squeezed) {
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
  OptimiseStockGroups();
  GroupCutLengths();
  return test::WalkBDList();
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

}  // namespace
}  // namespace kelvor
