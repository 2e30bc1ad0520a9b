// The start of the batch and invoice pages and the selection of ticked rows.
#include <gtest/gtest.h>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "jobs/pending_orders.h"
#include "tests/jobs/job_store_support.h"

namespace kelvor {
namespace {

class PendingOrdersTest : public test::JobStoreTest {
 protected:
  // A stored order of one customer with this number and, when Items, one
  // window item; answers its record.
  static int32_t NewOrder(const std::string& number, bool items) {
    NewQuote("Q" + number, "REF " + number);
    JobStore.Order.OrderNo = number;
    JobStore.Order.QuoteMode = 0;
    OrderFilesOpen open;
    if (items) {
      JobStore.Item = OrderItem{};
      JobStore.Item.Quantity = 1;
      EXPECT_TRUE(AddOrderItem(OrderFiles.Items)) << JobStore.Fault;
    }
    EXPECT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec)) << JobStore.Fault;
    InsertOrderNo(OrderFiles.Index);
    return JobStore.CurrentOrderRec;
  }
  static void Invoice(const std::string& number, int32_t rec) {
    OrderFilesOpen open;
    IndexDelete(OrderFiles.Index, UninvoicedTree, rec, number);
  }
  struct Found {
    int32_t Number = -1;
    bool NothingPending = false;
    bool NoOrders = false;
  };
  static Found Find(int32_t tree) {
    Found f;
    FindFirstPendingOrder(tree, f.Number, f.NothingPending, f.NoOrders);
    return f;
  }
};

TEST_F(PendingOrdersTest, AnEmptyStoreHasNoOrders) {
  const Found f = Find(UninvoicedTree);
  EXPECT_TRUE(f.NothingPending);
  EXPECT_TRUE(f.NoOrders);
}

TEST_F(PendingOrdersTest, TheFirstPendingOrderWithItemsIsFoundAlsoAtAnInnerNode) {
  NewCustomer("HOLLOWAY", "", "");
  // Three keys make a tree whose root is 000002: the first order, a leaf,
  // has no items, so the answer is the root.
  NewOrder("000001", false);
  NewOrder("000002", true);
  NewOrder("000003", true);
  {
    OrderFilesOpen open;
    int32_t nodeRec = UninvoicedTree, target = 0;
    bool multi = false;
    IndexSearch(OrderFiles.Index, "000002", nodeRec, target, multi);
    std::array<uint8_t, IndexNodeSize> holder{};
    ReadRecord(OrderFiles.Index, UninvoicedTree, holder.data(), 1, IndexNodeSize);
    ASSERT_EQ(GetIndexNode(holder.data()).Target, nodeRec) << "000002 is not the root";
  }
  Found f = Find(UninvoicedTree);
  EXPECT_EQ(f.Number, 2);
  EXPECT_FALSE(f.NothingPending);
  // The batch tree is walked the same way, apart from the invoice tree.
  EXPECT_EQ(Find(UnbatchedTree).Number, 2);
}

TEST_F(PendingOrdersTest, NothingPendingGivesTheHighestOrderNumber) {
  NewCustomer("HOLLOWAY", "", "");
  const int32_t a = NewOrder("000004", true);
  const int32_t b = NewOrder("000009", true);
  NewOrder("000007", false);  // pending, but without items
  Invoice("000004", a);
  Invoice("000009", b);
  const Found f = Find(UninvoicedTree);
  EXPECT_TRUE(f.NothingPending);
  EXPECT_FALSE(f.NoOrders);
  EXPECT_EQ(f.Number, 9);
}

TEST(SelectedList, TicksOfAPageAreAddedAndRemovedAndTheListSortedByOrder) {
  OrderSelection selection = {{12, 0}, {5, 2}, {30, 0}};
  const SelectionPage page = {
      {"", {5, 1}, true},    // new: appended
      {"", {5, 2}, true},    // already there: kept once
      {"", {12, 0}, false},  // unticked: removed
      {"", {20, 0}, false},  // unticked and absent: nothing
      {"", {3, 0}, true},
  };
  UpdateSelectedList(selection, page);
  // Rows of one order keep the order in which they were selected.
  EXPECT_EQ(selection, (OrderSelection{{3, 0}, {5, 2}, {5, 1}, {30, 0}}));
  EXPECT_EQ(FindListEntry({5, 1}, selection), 3);
  EXPECT_EQ(FindListEntry({5, 0}, selection), 0);
  // Rows of other pages are untouched by a page that does not show them.
  UpdateSelectedList(selection, {});
  EXPECT_EQ(selection.size(), 4u);
}

}  // namespace
}  // namespace kelvor
