// The items of an order on the demo installation: appended behind the last
// or as the first, unlinked from the front, the middle and the end with
// their designs freed, edited and deleted through the window designer,
// re-priced with and without a kept price, the order put back into the
// list of orders not yet batched, and the line of the item pick list.
#include <gtest/gtest.h>

#include <vector>

#include "calc/structure/order_totals.h"
#include "foundation/index_tree.h"
#include "foundation/text_convert.h"
#include "jobs/job_store_check.h"
#include "jobs/order_items.h"
#include "jobs/order_terms.h"
#include "platform/sound.h"
#include "tests/support/scripted_input.h"
#include "ui/keyboard.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

class OrderItemsTest : public test::DemoJobTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    DemoJobTest::SetUp();
    InitOrderItems();
    StoreQuote();
    test::SetUpDemoCasement(Boxes, Descriptor, 1);
    Descriptor.Markup = 45;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    InitOrderItems();
    DemoJobTest::TearDown();
  }

  // A window item of the demo casement stored as the job screen stores a
  // new item; whether the order's first item was set.
  bool StoreCasement(double price, uint8_t kept) {
    OrderItem item;
    item.ItemKind = ItemWindow;
    item.Quantity = 1;
    item.UnitPrice = price;
    item.PriceKept = kept;
    item.StyleName = "BESPOKE";
    item.Window = Descriptor;
    {
      OrderFilesOpen open;
      WriteBoxChain(OrderFiles.Boxes, item.DesignStart, Boxes, JobStore.Order.QuoteNo);
    }
    JobStore.Item = item;
    bool orderChanged = false;
    EXPECT_TRUE(StoreNewItem(orderChanged)) << JobStore.Fault;
    if (orderChanged) WriteWorkingOrder();
    return orderChanged;
  }

  static std::vector<int32_t> Chain() {
    OrderFilesOpen open;
    std::vector<int32_t> records;
    EXPECT_TRUE(OrderItemRecords(OrderFiles.Items, records));
    return records;
  }

  static OrderItem StoredItem(int32_t rec) {
    OrderFilesOpen open;
    EXPECT_TRUE(ReadOrderItem(OrderFiles.Items, rec));
    return JobStore.Item;
  }

  static void WriteWorkingOrder() {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }

  // The order as the store holds it now.
  static OrderRecord StoredOrder() {
    OrderFilesOpen open;
    EXPECT_TRUE(ReadOrder(OrderFiles.Data, JobStore.CurrentOrderRec));
    return JobStore.Order;
  }

  static void ExpectSound() {
    const JobStoreCheck check = CheckJobStore();
    EXPECT_EQ(check.Fault, "");
    EXPECT_EQ(check.Lost, 0);
  }
};

TEST_F(OrderItemsTest, TheFirstItemSetsTheOrdersFirstItemAndTheNextGoBehindTheLast) {
  EXPECT_TRUE(StoreCasement(600, 1));
  const int32_t first = JobStore.CurrentItemRec;
  EXPECT_EQ(StoredOrder().FirstItem, first);
  // The second and third are linked behind without the order changing.
  EXPECT_FALSE(StoreCasement(600, 1));
  EXPECT_FALSE(StoreCasement(600, 1));
  const std::vector<int32_t> chain = Chain();
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0], first);
  EXPECT_EQ(StoredItem(chain[0]).NextItem, chain[1]);
  EXPECT_EQ(StoredItem(chain[2]).NextItem, 0);
  EXPECT_EQ(StoredItem(chain[2]).QuoteNo.str(), "000042");
  ExpectSound();
}

TEST_F(OrderItemsTest, DeletingAnItemRelinksTheOthersAndFreesItsDesign) {
  struct Case {
    std::size_t Deleted;
    std::vector<std::size_t> Left;
  };
  for (const Case& c : std::vector<Case>{{0, {1, 2}}, {1, {0, 2}}, {2, {0, 1}}}) {
    SCOPED_TRACE("deleting item " + std::to_string(c.Deleted + 1) + " of 3");
    OrderFilesInit();
    JobStoreInit();
    ASSERT_EQ(CreateJobStore(Top.Dir()), 0);
    StoreQuote();
    for (int i = 0; i < 3; ++i) StoreCasement(600 + i, 1);
    const std::vector<int32_t> before = Chain();
    const int32_t boxesOfItem = StoredItem(before[c.Deleted]).DesignStart;
    ASSERT_GT(boxesOfItem, 0);
    JobStore.CurrentItemRec = before[c.Deleted];
    bool orderChanged = false;
    ASSERT_TRUE(DeleteCurrentItem(orderChanged)) << JobStore.Fault;
    EXPECT_TRUE(orderChanged);
    WriteWorkingOrder();
    std::vector<int32_t> expected;
    for (std::size_t k : c.Left) expected.push_back(before[k]);
    EXPECT_EQ(Chain(), expected);
    EXPECT_EQ(StoredOrder().FirstItem, expected.front());
    // The item and its boxes are on the free lists: nothing is lost and the
    // next records taken are theirs.
    ExpectSound();
    OrderFilesOpen open;
    EXPECT_EQ(NewRecord(OrderFiles.Items, OrderItemSize), before[c.Deleted]);
  }
}

// The window designer as a test sets it: leaves with Code, the price 812.
uint8_t DesignerCode = 11;
uint8_t ScriptedDesigner(CountedText<12>&, BoxList& boxes, WindowSpec&, std::array<CountedText<40>, 3>& texts,
                         uint8_t& priceKept, double& price, int16_t& quantity, bool& changed) {
  EXPECT_FALSE(boxes.Nodes.empty());
  texts[0] = "LOUNGE";
  priceKept = 0;
  price = 812;
  quantity = 2;
  changed = true;
  return DesignerCode;
}

TEST_F(OrderItemsTest, AWindowStyleItemIsStoredUnlessTheDesignerIsLeftWithF9OrF11) {
  DesignWindowItem = ScriptedDesigner;
  JobItems.Ticks = {};
  JobItems.Ticks[TickWindowStyle] = true;
  JobItems.LastDesignName = "CASEMENT";
  for (uint8_t code : {uint8_t{10}, uint8_t{12}}) {
    DesignerCode = code;
    bool orderChanged = false;
    AddItem(orderChanged);
    EXPECT_FALSE(orderChanged) << int{code};
    EXPECT_EQ(JobStore.Order.FirstItem, 0);
  }
  DesignerCode = 11;
  bool orderChanged = false;
  AddItem(orderChanged);
  EXPECT_TRUE(orderChanged);
  WriteWorkingOrder();
  const OrderItem item = StoredItem(StoredOrder().FirstItem);
  EXPECT_EQ(item.ItemKind, ItemWindow);
  EXPECT_EQ(item.StyleName.str(), "CASEMENT");
  EXPECT_EQ(item.Quantity, 2);
  EXPECT_EQ(item.UnitPrice, 812);
  EXPECT_EQ(item.ItemText[0].str(), "LOUNGE");
  EXPECT_GT(item.DesignStart, 0);
  ExpectSound();
}

TEST_F(OrderItemsTest, AnItemDeletedFromTheDesignerIsNotWrittenBackOverTheFreeList) {
  StoreCasement(600, 1);
  StoreCasement(601, 1);
  const std::vector<int32_t> before = Chain();
  DesignWindowItem = ScriptedDesigner;
  DesignerCode = 12;
  JobStore.CurrentItemRec = before[1];
  bool orderChanged = false;
  EditItem(orderChanged);
  EXPECT_TRUE(orderChanged);
  WriteWorkingOrder();
  EXPECT_EQ(Chain(), std::vector<int32_t>{before[0]});
  // Had the item been written back, its record would hold an item again in
  // place of the free list's link, and the walk would find it twice.
  ExpectSound();
  // Edited and kept: the new price and boxes are written at its record.
  DesignerCode = 11;
  JobStore.CurrentItemRec = before[0];
  EditItem(orderChanged);
  EXPECT_EQ(StoredItem(before[0]).UnitPrice, 812);
  ExpectSound();
}

TEST_F(OrderItemsTest, AnItemAddedToAnOrderThatLeftTheUnbatchedListPutsItBack) {
  JobStore.Order.OrderNo = "000007";
  {
    OrderFilesOpen open;
    InsertOrderNo(OrderFiles.Index);
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
    // Every unit batched: the order left tree 11.
    IndexDelete(OrderFiles.Index, UnbatchedTree, JobStore.CurrentOrderRec, "000007");
  }
  StoreCasement(600, 1);
  OrderFilesOpen open;
  const auto entries = IndexTreeEntries(OrderFiles.Index, UnbatchedTree);
  ASSERT_EQ(entries.count("000007"), 1u);
  EXPECT_EQ(*entries.at("000007").begin(), JobStore.CurrentOrderRec);
}

TEST_F(OrderItemsTest, RepricingLeavesAKeptPriceAndPricesTheOthersFromTheirDesigns) {
  StoreCasement(999, 1);
  StoreCasement(0, 0);
  RepriceItems();
  const std::vector<int32_t> chain = Chain();
  EXPECT_EQ(StoredItem(chain[0]).UnitPrice, 999);
  // The demo casement sells at 482.13279 (demo_casement_totals.h), priced
  // up to the whole 483.
  EXPECT_EQ(StoredItem(chain[1]).UnitPrice, 483);
  ExpectSound();
}

TEST_F(OrderItemsTest, TheItemLineShowsPositionQuantityStylePriceAndTotal) {
  OrderItem item;
  item.ItemKind = ItemConservatory;
  item.Quantity = 2;
  item.StyleName = "VICTORIAN";
  item.UnitPrice = 1234.5;
  // "   3" "  2" " " and the style, padded to 50, then 1234.50 and 2 x
  // 1234.50 = 2469.00 in nine columns each.
  EXPECT_EQ(OrderItemLine(3, item), "   3  2 CONSERVATORY STYLE : VICTORIAN              1234.50  2469.00");
  item.ItemKind = ItemHouse;
  item.Quantity = 1;
  item.StyleName = "GABLE";
  item.UnitPrice = 0;
  EXPECT_EQ(OrderItemLine(1, item), "   1  1 HOUSE STYLE : GABLE                            0.00     0.00");
}

TEST_F(OrderItemsTest, DiscountsLeftWithEscAreStoredBeforeTheItemsAreRepriced) {
  StoreCasement(999, 1);
  StoreCasement(483, 0);
  // 10 % off discount code 1 (profiles), the screen left with Esc.
  test::StartScript();
  test::TypeKeys("10\x1b");
  DiscountsScreen();
  EXPECT_TRUE(OrderDiscounts.HasOrderDiscounts);
  EXPECT_EQ(OrderDiscounts.Percent[0], 10);
  // Stored with the order, and the casement re-priced under the discount:
  // its profiles cost less, the kept price stays.
  OrderDiscounts = OrderDiscountsState{};
  StoredOrder();
  EXPECT_TRUE(OrderDiscounts.HasOrderDiscounts);
  EXPECT_EQ(OrderDiscounts.Percent[0], 10);
  const std::vector<int32_t> chain = Chain();
  EXPECT_EQ(StoredItem(chain[0]).UnitPrice, 999);
  const double discounted = StoredItem(chain[1]).UnitPrice;
  EXPECT_LT(discounted, 483);
  EXPECT_GT(discounted, 400);
  // A percentage above 100 typed over it beeps and is put back.
  const int tones = platform::ToneCount();
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("150\x1b\x1b");
  DiscountsScreen();
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(OrderDiscounts.Percent[0], 10);
  // Deleted again with F11 and confirmed: the items go back to their price.
  test::Script.push_back(test::Key(0x85));  // F11
  test::Script.push_back(test::Key(test::ScanEnter));
  DiscountsScreen();
  EXPECT_FALSE(OrderDiscounts.HasOrderDiscounts);
  StoredOrder();
  EXPECT_FALSE(OrderDiscounts.HasOrderDiscounts);
  EXPECT_EQ(StoredItem(chain[1]).UnitPrice, 483);
  ExpectSound();
}

TEST_F(OrderItemsTest, ExtrasAreStoredOnLeavingAndQuantitiesBeyond16BitsAreRefused) {
  test::StartScript();
  // A quantity of 40000 beeps and is put back; 3 skips at 40.00 are kept.
  const int tones = platform::ToneCount();
  test::TypeKeys("40000\x1b");
  test::TypeKeys("3\nSKIP\nSKIP HIRE\n40\x1b");
  ExtrasScreen();
  EXPECT_GT(platform::ToneCount(), tones);
  StoredOrder();
  ASSERT_TRUE(JobStore.HasExtras);
  EXPECT_EQ(JobStore.Extras.Quantity[0], 3);
  EXPECT_EQ(JobStore.Extras.Code[0].str(), "SKIP");
  EXPECT_EQ(JobStore.Extras.Description[0].str(), "SKIP HIRE");
  EXPECT_EQ(JobStore.Extras.UnitPrice[0], 40);
  EXPECT_EQ(JobStore.Extras.Quantity[1], 0);
  ExpectSound();
}

TEST_F(OrderItemsTest, ExtrasTypedAndDeletedBeforeTheyWereStoredLeaveTheOrderWithout) {
  test::StartScript();
  test::TypeKeys("2\nBRICK\n");
  test::Script.push_back(test::Key(0x85));  // F11
  test::Script.push_back(test::Key(test::ScanEnter));
  ExtrasScreen();
  EXPECT_FALSE(JobStore.HasExtras);
  StoredOrder();
  EXPECT_FALSE(JobStore.HasExtras);
}

TEST_F(OrderItemsTest, TheNewItemChoiceChecksTheNameTypedAndRemembersTheChoice) {
  constexpr uint8_t ScanF2 = 60;  // the dialog's Get button
  test::StartScript();
  // A window style not stored (the conservatory tick off, the style's on):
  // message box 16, the dialog again, Esc.
  test::TypeKeys("NOSUCH\nvv v v v v ");
  test::Script.push_back(test::Key(ScanF2));
  test::TypeKeys("\n\x1b");
  ChooseNewItem();
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_EQ(JobItems.LastDesignName.str(), "");
  EXPECT_TRUE(test::Script.empty());
  // The window style CASEMENT.
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("CASEMENT");
  test::Script.push_back(test::Key(ScanF2));
  ChooseNewItem();
  EXPECT_EQ(Keyboard.CommandCode, CmdF1 + 6);
  EXPECT_EQ(JobItems.LastDesignName.str(), "CASEMENT");
  EXPECT_FALSE(JobItems.Ticks[TickConsLibrary]);
  EXPECT_TRUE(JobItems.Ticks[TickWindowStyle]);
  EXPECT_TRUE(test::Script.empty());
}

}  // namespace
}  // namespace kelvor
