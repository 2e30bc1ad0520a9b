/*
 * Checks the table container that the setup sections share, using a small record type made for the
 * purpose. A table holds its records either as one block or as a list of nodes, and the tests move
 * the same records between the two, comparing contents, order and heap charge. They also cover an
 * allocation refused while storing and while converting, the flag that tells which form the global
 * tables are in, and the collections of name lists. Tables, error log and heap budget are global
 * state, so the fixture resets them around a test.
 */
#include "setupdata/setup_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

// A record kind of the shape the section tables hold: a name, numbers and a
// list hanging off the record.
struct TestRec {
  std::string Name;
  int32_t Width = 0;
  std::vector<int32_t> Links;
  bool operator==(const TestRec&) const = default;
};
constexpr int64_t TestRecBytes = 60;
constexpr int64_t TestNodeBytes = 64;
// The list form is expected to charge this amount per record. It differs from the block's 60 bytes
// so that a test can tell the forms apart: seven records cost 420 bytes as a block and 448 as
// nodes.
int64_t NodeHeapBytes(const TestRec&) { return TestNodeBytes; }

std::vector<TestRec> SampleRecords(int n) {
  std::vector<TestRec> records;
  // The vector takes a count and a value, so the number of links runs 1, 2, 0 as i grows: record 5
  // gets two links of 5 and record 3 gets none.
  for (int i = 1; i <= n; ++i) records.push_back({"REC " + std::to_string(i), i * 10, std::vector<int32_t>(i % 3, i)});
  return records;
}

std::vector<TestRec> TableRecords(const SetupTable<TestRec>& table) {
  if (!table.ListForm) return table.Block;
  return {table.Nodes.Nodes.begin(), table.Nodes.Nodes.end()};
}

class SetupTablesTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Data.Dir();
    platform::SetHeapBudget(-1);
    SetupTablesInit();
  }
  void TearDown() override {
    SetupTablesInit();
    ErrorUnitInit();
    platform::SetHeapBudget(-1);
  }
  static std::string FatalMessage() {
    const auto& nodes = ErrorLog.LastErrorList.Nodes;
    return nodes.empty() ? std::string() : nodes.front().Text.value_or("");
  }
};

TEST_F(SetupTablesTest, RoundTripKeepsRecordsInOrderAndTheChargeOfEachForm) {
  for (int n : {0, 1, 7}) {
    SCOPED_TRACE(n);
    int64_t before = platform::HeapTaken();
    SetupTable<TestRec> table;
    table.RecordBytes = TestRecBytes;
    ASSERT_TRUE(StoreTableBlock(table, SampleRecords(n)));
    EXPECT_EQ(platform::HeapTaken() - before, n * TestRecBytes);

    CopyBlock2LL(table);
    EXPECT_TRUE(table.ListForm);
    EXPECT_TRUE(table.Block.empty());
    EXPECT_EQ(CountTableRecords(table), n);
    EXPECT_EQ(TableRecords(table), SampleRecords(n));
    EXPECT_EQ(platform::HeapTaken() - before, n * TestNodeBytes);

    CopyBlock2LL(table);  // already lists: nothing changes
    EXPECT_EQ(CountTableRecords(table), n);

    CopyLL2Block(table);
    EXPECT_FALSE(table.ListForm);
    EXPECT_TRUE(table.Nodes.Nodes.empty());
    EXPECT_EQ(TableRecords(table), SampleRecords(n));
    EXPECT_EQ(platform::HeapTaken() - before, n * TestRecBytes);

    FreeSetupTable(table);
    EXPECT_EQ(CountTableRecords(table), 0);
    EXPECT_EQ(platform::HeapTaken(), before);
  }
}

TEST_F(SetupTablesTest, BlockThatTheBudgetRefusesIsFatal) {
  SetupTable<TestRec> table;
  table.RecordBytes = TestRecBytes;
  ASSERT_TRUE(StoreTableBlock(table, SampleRecords(20)));
  CopyBlock2LL(table);
  // Room for the nodes already held but not for a block beside them and the reserve.
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes);
  EXPECT_THROW(CopyLL2Block(table), FatalExit);
  EXPECT_EQ(FatalMessage(), "Out of memory Error in CopyLL2Block");
  EXPECT_TRUE(table.ListForm);
  EXPECT_EQ(TableRecords(table), SampleRecords(20));  // the lists are left whole

  FreeSetupTable(table);
  // Twenty records need 1200 bytes, far above the 100 left. Storing reports the refusal by
  // returning false and leaves the table empty, whereas the conversion above ends in FatalExit.
  platform::SetHeapBudget(platform::HeapTaken() + 100);
  EXPECT_FALSE(StoreTableBlock(table, SampleRecords(20)));
  EXPECT_EQ(CountTableRecords(table), 0);
}

TEST_F(SetupTablesTest, GuardFlagFollowsTheConversionsAndFreeing) {
  EXPECT_FALSE(SetupTables.TablesAreLists);
  SetupTables2LL();
  EXPECT_TRUE(SetupTables.TablesAreLists);
  SetupTables2LL();
  EXPECT_TRUE(SetupTables.TablesAreLists);
  SetupTables2Block();
  EXPECT_FALSE(SetupTables.TablesAreLists);
  // Back to lists first, so that the flag is set when FreeSetupTables runs and the check after it
  // shows a real change.
  SetupTables2LL();
  AddPickItem("FLOAT", SetupTables.Names.GlassTypes, 1, false);
  AddPickItem("SMITHS", SetupTables.Names.Suppliers, 1, true);
  FreeSetupTables();
  EXPECT_FALSE(SetupTables.TablesAreLists);
  for (PickList* list : AllNameLists()) EXPECT_TRUE(list->Nodes.empty());
}

TEST_F(SetupTablesTest, NameListsAreDistinctAndTheSwappedOnesComeFirst) {
  std::vector<PickList*> all = AllNameLists();
  std::vector<PickList*> swapped = SwappedNameLists();
  EXPECT_EQ(swapped.size(), 32u);
  EXPECT_EQ(all.size(), 42u);
  for (std::size_t i = 0; i < swapped.size(); ++i) EXPECT_EQ(all[i], swapped[i]);
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
}

}  // namespace
}  // namespace kelvor
