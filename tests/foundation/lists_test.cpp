/*
 * Drives the linked list template through numbering, deletion, unlinking, insertion and appending,
 * and compares the heap count before and after to see that nodes are charged and given back. The
 * fixture starts the base units and lifts the heap limit; a test then fills lists through
 * GetNewLink and reads them back with Rows. Two tests set a budget relative to what is already
 * taken, so that an append must fail or ask the low-memory callback first. Budget and callback are
 * process-wide, so TearDown resets them.
 */
#include "foundation/lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/pick_lists.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using platform::HeapTaken;

// A record of 239 bytes, the size of a form line.
struct FormRow {
  int32_t Row = 0;
};
// The list charges this figure per node rather than sizeof(FormRow), which is 4, so three rows
// count as 717 bytes.
int64_t NodeHeapBytes(const FormRow&) { return 239; }
using FormRows = LinkedList<FormRow>;

// FreeEvictable dereferences this, so a test sets it before installing the callback.
MemoryBlock* Evictable = nullptr;
bool FreeEvictable() {
  FreeBlock(*Evictable);
  return true;
}

class ListsTest : public ::testing::Test {
 protected:
  test::TempDir Data;
  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Data.Dir();
    platform::SetHeapBudget(-1);
  }
  // A tight budget or an installed callback would otherwise carry over into the next test.
  void TearDown() override {
    ErrorUnitInit();
    BaseUnitInit();
    platform::SetHeapBudget(-1);
  }
  static void Append(FormRows& rows, std::initializer_list<int32_t> numbers) {
    for (int32_t n : numbers) GetNewLink(rows).Row = n;
  }
  static std::vector<int32_t> Rows(const FormRows& rows) {
    std::vector<int32_t> out;
    for (const FormRow& r : rows.Nodes) out.push_back(r.Row);
    return out;
  }
};

TEST_F(ListsTest, NodesAreNumberedFromOneAndKeepTheirAddresses) {
  FormRows rows;
  EXPECT_EQ(CountListNodes(rows), 0);
  EXPECT_EQ(LastListNode(rows), nullptr);
  EXPECT_EQ(GetListNode(rows, 1), nullptr);
  FormRow& first = GetNewLink(rows);
  first.Row = 10;
  EXPECT_EQ(CountListNodes(rows), 1);
  Append(rows, {20, 30});
  EXPECT_EQ(CountListNodes(rows), 3);
  EXPECT_EQ(GetListNode(rows, 0), nullptr);
  EXPECT_EQ(GetListNode(rows, -1), nullptr);
  EXPECT_EQ(GetListNode(rows, 4), nullptr);
  // The reference taken before two more appends must still name node 1: growing the list may not
  // move a node.
  EXPECT_EQ(GetListNode(rows, 1), &first);
  EXPECT_EQ(GetListNode(rows, 2)->Row, 20);
  EXPECT_EQ(LastListNode(rows)->Row, 30);
  const FormRows& view = rows;
  EXPECT_EQ(GetListNode(view, 3)->Row, 30);
  // A new node's fields start at their defaults.
  EXPECT_EQ(GetNewLink(rows).Row, 0);
}

TEST_F(ListsTest, DeleteListNodeFreesNodeNOrNothing) {
  FormRows rows;
  Append(rows, {1, 2, 3, 4});
  int64_t full = HeapTaken();
  DeleteListNode(0, rows);
  DeleteListNode(5, rows);
  EXPECT_EQ(Rows(rows), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(HeapTaken(), full);
  DeleteListNode(2, rows);
  EXPECT_EQ(Rows(rows), (std::vector<int32_t>{1, 3, 4}));
  DeleteListNode(1, rows);
  // Nodes after a deleted one move up a number: {1, 3, 4} has become {3, 4}, so number 2 now means
  // row 4.
  DeleteListNode(2, rows);
  EXPECT_EQ(Rows(rows), (std::vector<int32_t>{3}));
  EXPECT_EQ(HeapTaken(), full - 3 * 239);
}

TEST_F(ListsTest, EveryNodeIsChargedUntilTheListIsFreedOrDestroyed) {
  int64_t base = HeapTaken();
  {
    FormRows rows;
    Append(rows, {1, 2, 3});
    EXPECT_EQ(HeapTaken(), base + 3 * 239);
    EXPECT_EQ(rows.Charge, 3 * 239);
    FreeListNodes(rows);
    EXPECT_EQ(CountListNodes(rows), 0);
    EXPECT_EQ(HeapTaken(), base);
    Append(rows, {4, 5});
    // The charge has to move with the nodes: if rows kept its 478 bytes, both destructors would
    // give them back.
    FormRows moved = std::move(rows);
    EXPECT_EQ(CountListNodes(rows), 0);
    EXPECT_EQ(Rows(moved), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(HeapTaken(), base + 2 * 239);
    FormRows other;
    Append(other, {6});
    other = std::move(moved);  // other's own node is given back first
    EXPECT_EQ(Rows(other), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(HeapTaken(), base + 2 * 239);
  }
  EXPECT_EQ(HeapTaken(), base);
}

TEST_F(ListsTest, UnlinkInsertAndAppendMoveNodesWithoutFreeingThem) {
  int64_t base = HeapTaken();
  {
    FormRows rows;
    Append(rows, {1, 2, 3});
    FormRow* two = GetListNode(rows, 2);
    // The node comes back as a list of its own that carries its charge, so the total stays 717
    // bytes above base.
    FormRows taken = UnlinkListNode(two, rows);
    EXPECT_EQ(Rows(rows), (std::vector<int32_t>{1, 3}));
    ASSERT_EQ(CountListNodes(taken), 1);
    EXPECT_EQ(GetListNode(taken, 1), two);
    EXPECT_EQ(HeapTaken(), base + 3 * 239);
    // Not in the list: nothing is taken.
    FormRow stranger;
    EXPECT_EQ(CountListNodes(UnlinkListNode(&stranger, rows)), 0);

    // Node 2 holds row 3, so the taken node lands behind it, at the end; a null position, as used
    // further down, means the front.
    InsertListNode(taken, GetListNode(rows, 2), rows);
    EXPECT_EQ(Rows(rows), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(GetListNode(rows, 3), two);
    EXPECT_EQ(CountListNodes(taken), 0);

    FormRows head = UnlinkListNode(GetListNode(rows, 3), rows);
    InsertListNode(head, nullptr, rows);
    EXPECT_EQ(Rows(rows), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(rows.Nodes.front().Row, 2);

    // After a node that is not in the list: the nodes stay where they are.
    FormRows more;
    Append(more, {7, 8});
    InsertListNode(more, &stranger, rows);
    EXPECT_EQ(Rows(more), (std::vector<int32_t>{7, 8}));
    // The target comes first here, while InsertListNode takes the nodes to move first.
    AppendListNode(rows, more);
    EXPECT_EQ(Rows(rows), (std::vector<int32_t>{2, 1, 3, 7, 8}));
    FormRows empty;
    AppendListNode(empty, rows);
    EXPECT_EQ(Rows(empty), (std::vector<int32_t>{2, 1, 3, 7, 8}));
    EXPECT_EQ(CountListNodes(rows), 0);
    EXPECT_EQ(HeapTaken(), base + 5 * 239);
    FreeListNodes(empty);
    EXPECT_EQ(HeapTaken(), base);
  }
  EXPECT_EQ(HeapTaken(), base);
}

TEST_F(ListsTest, AppendBeyondTheBudgetIsFatal) {
  FormRows rows;
  // The reserve stays free: room for exactly ten nodes beyond it.
  platform::SetHeapBudget(HeapTaken() + HeapReserveBytes + 10 * 239 + 1);
  // CanGetMem wants size plus reserve to stay below what is free, hence the extra byte in the
  // budget: the tenth node finds 240 bytes beyond the reserve for its 239, the eleventh finds 1.
  for (int i = 1; i <= 10; ++i) GetNewLink(rows).Row = i;
  EXPECT_THROW(GetNewLink(rows), FatalExit);
  EXPECT_EQ(CountListNodes(rows), 10);
  const auto& report = ErrorLog.LastErrorList.Nodes;
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report.front().Text, "Out of memory in GetNewLink");
  EXPECT_EQ(std::next(report.begin(), 2)->Text, "2");
}

TEST_F(ListsTest, AppendAsksTheLowMemoryCallbackBeforeRefusing) {
  MemoryBlock evictable;
  bool failed = true;
  AllocBlock(evictable, 1000, 1, failed);
  ASSERT_FALSE(failed);
  FormRows rows;
  // The evictable block is already counted in HeapTaken, so just the reserve is free and no node
  // fits until the callback gives back 1,000 bytes, enough for one of 239.
  platform::SetHeapBudget(HeapTaken() + HeapReserveBytes);
  Evictable = &evictable;
  SetLowMemoryCallback(FreeEvictable);
  GetNewLink(rows).Row = 1;
  EXPECT_TRUE(evictable.Bytes.empty());
  EXPECT_EQ(CountListNodes(rows), 1);
}

TEST_F(ListsTest, LongListsAreFineUnbudgeted) {
  // Far beyond the 274 form lines and 1,455 pick nodes that once filled 64 KB.
  FormRows rows;
  for (int32_t i = 1; i <= 3000; ++i) GetNewLink(rows).Row = i;
  EXPECT_EQ(CountListNodes(rows), 3000);
  EXPECT_EQ(GetListNode(rows, 275)->Row, 275);
  EXPECT_EQ(LastListNode(rows)->Row, 3000);
  PickList picks;
  for (int32_t i = 1; i <= 1456; ++i) GetNewLink(picks).Value = i;
  EXPECT_EQ(CountListNodes(picks), 1456);
  EXPECT_EQ(picks.Charge, 1456 * PickNodeBytes);
  EXPECT_EQ(LastListNode(picks)->Value, 1456);
}

}  // namespace
}  // namespace kelvor
