// The order totals of a stored quote on the demo installation: every item
// recalculated from its stored design for its cost, the goods from the
// prices stored with the items, worked by hand; an empty order; items whose
// calculation fails, of an unknown kind, and a damaged item chain.
#include <gtest/gtest.h>

#include "calc/partslist/parts_list.h"
#include "calc/structure/job_recalc.h"
#include "calc/structure/order_totals.h"
#include "jobs/order_totals_box.h"
#include "foundation/byte_order.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

class OrderTotalsTest : public test::DemoJobTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    DemoJobTest::SetUp();
    // VAT 20 %, the extras sold at 20 % on their cost.
    FixedBlocks.Company.TaxRate = 20;
    FixedBlocks.Company.SecondRate = 20;
    StoreQuote();
    // The demo casement as the window designer leaves a bespoke design, at
    // the window system's markup of 45.
    test::SetUpDemoCasement(Boxes, Descriptor, 1);
    Descriptor.Markup = 45;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    DemoJobTest::TearDown();
  }
  static double Total(std::size_t value) { return OrderTotalsRecord()[value]; }
  static void ExpectNoGoods() {
    for (double goods : {OrderGoods.Windows, OrderGoods.Houses, OrderGoods.Conservatories, OrderGoods.Bays,
                         OrderGoods.Extras, OrderGoods.Goods})
      EXPECT_EQ(goods, 0);
  }
};

TEST_F(OrderTotalsTest, TheDemoCasementsOrderComesOutAsWorkedByHand) {
  AddWindowItem(Boxes, Descriptor, "BESPOKE", 2, 600.00);
  HandOrderTerms();
  {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }
  ClearBDList();

  uint8_t error = 9;
  OrderTotals(error);
  EXPECT_EQ(error, 0);
  // Goods: windows 2 x 600.00 = 1200.00, extras 3 x 40.00 = 120.00, 1320.00
  // in all.
  EXPECT_NEAR(OrderGoods.Windows, 1200.00, 1e-9);
  EXPECT_NEAR(OrderGoods.Extras, 120.00, 1e-9);
  EXPECT_EQ(OrderGoods.Houses + OrderGoods.Conservatories + OrderGoods.Bays, 0);
  EXPECT_NEAR(OrderGoods.Goods, 1320.00, 1e-9);
  // Net 1320 x 95 / 100 = 1254.00; with carriage 1279.00; gross 1279 x 120
  // / 100 = 1534.80.
  EXPECT_NEAR(Total(OrderNet), 1254.00, 1e-9);
  EXPECT_NEAR(Total(OrderWithCarriage), 1279.00, 1e-9);
  EXPECT_NEAR(Total(OrderGross), 1534.80, 1e-9);
  // Cost: two casements at 332.50537 (demo_casement_totals.h) = 665.01074,
  // and the extras 120 x 100 / 120 = 100.00: 765.01074. Margin 1279 -
  // 765.01074 = 513.98926, which is 40.18681 % of 1279.
  EXPECT_NEAR(Total(OrderCost), 2 * test::Level1Total + 100.00, 1e-5);
  EXPECT_NEAR(Total(OrderCost), 765.01074, 1e-5);
  EXPECT_NEAR(Total(OrderMargin), 513.98926, 1e-5);
  EXPECT_NEAR(Total(OrderMarginPercent), 40.18681, 1e-5);
  // The parts list is left cleared, the design mode a window's.
  EXPECT_TRUE(BDList.Entries.empty());
  EXPECT_FALSE(BDList.Spilled);
  EXPECT_EQ(StructureTable.DesignMode, 0);
}

TEST_F(OrderTotalsTest, AnOrderWithoutItemsOrExtrasComesToNothing) {
  JobStore.Order.Carriage = 0;
  uint8_t error = 9;
  OrderTotals(error);
  EXPECT_EQ(error, 0);
  ExpectNoGoods();
  for (std::size_t v = OrderNet; v <= OrderMarginPercent; ++v) EXPECT_EQ(Total(v), 0) << "value " << v + 1;
}

// An extras rate of -100 would divide by 0: the extras' cost is then 0.
TEST_F(OrderTotalsTest, TheExtrasCostOfARateOfMinus100IsGuarded) {
  FixedBlocks.Company.SecondRate = -100;
  JobStore.HasExtras = true;
  JobStore.Extras.Quantity[0] = 3;
  JobStore.Extras.UnitPrice[0] = 40.00;
  uint8_t error = 9;
  OrderTotals(error);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(OrderGoods.Extras, 120.00, 1e-9);
  EXPECT_EQ(Total(OrderCost), 0);
  EXPECT_NEAR(Total(OrderMargin), 120.00, 1e-9);
  EXPECT_NEAR(Total(OrderMarginPercent), 100.00, 1e-9);
}

// A window priced from a grid its style does not have fails its
// calculation: the error byte is set and the totals still come out, the
// failed item's goods counted from its stored price. An item of an unknown
// kind contributes nothing.
TEST_F(OrderTotalsTest, FailedAndUnknownItemsLeaveTheTotalsToComeOut) {
  AddWindowItem(Boxes, Descriptor, "BESPOKE", 1, 500.00);
  WindowSpec gridPriced = Descriptor;
  gridPriced.PriceFromGrid = 1;
  AddWindowItem(Boxes, gridPriced, "BESPOKE", 1, 300.00);
  JobStore.Item.ItemKind = 7;
  JobStore.Item.Quantity = 4;
  JobStore.Item.UnitPrice = 1000.00;
  JobStore.Item.DesignStart = 3;
  AppendItem();

  uint8_t error = 0;
  OrderTotals(error);
  EXPECT_EQ(error, 1);
  // Goods 500 + 300; no discount, carriage or extras: net 800, gross 960.
  EXPECT_NEAR(OrderGoods.Windows, 800.00, 1e-9);
  EXPECT_NEAR(Total(OrderNet), 800.00, 1e-9);
  EXPECT_NEAR(Total(OrderGross), 960.00, 1e-9);
  // The cost is the first window's only.
  EXPECT_NEAR(Total(OrderCost), test::Level1Total, 1e-5);
  EXPECT_NEAR(Total(OrderMargin), 800.00 - test::Level1Total, 1e-5);
}

TEST_F(OrderTotalsTest, ALoopInTheItemChainIsAnErrorNamingTheOrder) {
  AddWindowItem(Boxes, Descriptor, "BESPOKE", 1, 500.00);
  AddWindowItem(Boxes, Descriptor, "BESPOKE", 1, 500.00);
  const int32_t second = JobStore.CurrentItemRec;
  AddWindowItem(Boxes, Descriptor, "BESPOKE", 1, 500.00);
  {
    // The second item links back to the first, the third left out.
    OrderFilesOpen open;
    std::array<uint8_t, OrderItemSize> item{};
    ReadRec(OrderFiles.Items, second, item.data(), OrderItemSize);
    PutI32(item.data(), JobStore.Order.FirstItem);
    WriteRec(OrderFiles.Items, second, item.data(), OrderItemSize);
  }
  uint8_t error = 0;
  OrderTotals(error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(JobStore.Fault, "The quote 000042 at record 4: its items loop at record 3");
  // Each item is counted once.
  EXPECT_NEAR(OrderGoods.Windows, 1000.00, 1e-9);
  EXPECT_NEAR(Total(OrderCost), 2 * test::Level1Total, 1e-5);
}

// A conservatory item: its cost is what the stored design recalculates to,
// the same as the structure's own recalculation before it was stored; a
// design that cannot be read is an error.
TEST_F(OrderTotalsTest, AStructureItemCostsWhatItsStoredDesignRecalculatesTo) {
  SetUpDemoType(test::DemoTypes[0]);
  ResetAllTotals();
  RecalculateJob(1);
  const double cost = JobTotal(1);
  ASSERT_GT(cost, 100);
  AddConservatoryItem(1, 9000.00);
  FreeStructure();

  uint8_t error = 9;
  OrderTotals(error);
  EXPECT_EQ(error, 0) << JobStore.Fault;
  EXPECT_NEAR(OrderGoods.Conservatories, 9000.00, 1e-9);
  EXPECT_NEAR(Total(OrderCost), cost, 1e-6);
  EXPECT_EQ(StructureTable.DesignMode, 7);

  // Its design's first record is damaged: the item fails, the totals come
  // out without its cost.
  {
    OrderFilesOpen open;
    DesignRecord first{};
    ReadRec(OrderFiles.Conservatories, JobStore.Item.DesignStart, first.data(), DesignRecordSize);
    PutI32(first.data(), JobStore.Item.DesignStart);
    WriteRec(OrderFiles.Conservatories, JobStore.Item.DesignStart, first.data(), DesignRecordSize);
  }
  OrderTotals(error);
  EXPECT_EQ(error, 1);
  EXPECT_NE(JobStore.Fault, "");
  EXPECT_NEAR(OrderGoods.Conservatories, 9000.00, 1e-9);
  EXPECT_EQ(Total(OrderCost), 0);
}

// The totals box of the hand-worked order: each value on its line, the
// percentages in place of the "#", VAT and gross underlined.
TEST_F(OrderTotalsTest, TheTotalsBoxShowsTheHandWorkedOrder) {
  AddWindowItem(Boxes, Descriptor, "BESPOKE", 2, 600.00);
  HandOrderTerms();
  uint8_t error = 9;
  OrderTotals(error);
  ASSERT_EQ(error, 0);
  std::vector<std::string> lines;
  DisplayLineList shown = OrderTotalsLines(true);
  for (const DisplayLine& line : shown.Nodes) lines.push_back(line.Text.str());
  ASSERT_EQ(lines.size(), 25u);
  // Windows 1200.00, extras 120.00, sub-total 1320.00; 5 % off is -66.00;
  // carriage 25.00 makes 1279.00; VAT 20 % of it 255.80, gross 1534.80;
  // margin 513.99, 40.2 % (order_totals_test above).
  const std::vector<std::pair<std::size_t, std::string>> expected = {
      {3, "      0.00"},           {9, "   1200.00"},   {11, "    120.00"},   {13, "   1320.00"},
      {14, "DISCOUNT  5.0 %"},     {15, "    -66.00"},   {17, "     25.00"},   {19, "   1279.00"},
      {20, "VAT 20.0 %"},          {21, "\x15    255.80"}, {23, "\x15   1534.80"}, {24, "MARGIN 40.2 %"},
      {25, "    513.99"}};
  for (const auto& [n, text] : expected) EXPECT_EQ(lines[n - 1], text) << "line " << n;
  // Without the cost figures the box ends at the gross total.
  DisplayLineList plain = OrderTotalsLines(false);
  EXPECT_EQ(CountListNodes(plain), 23);
}

}  // namespace
}  // namespace kelvor
