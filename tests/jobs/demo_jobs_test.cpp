// The demo installation's job store: laid out by the installer, sound, with
// its counters past every number it uses, every item priced as re-pricing
// prices it, the Victorian's order totalled, and the program run on it from
// login to leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/structure/order_totals.h"
#include "foundation/text_convert.h"
#include "jobs/job_numbers.h"
#include "model/setup_lookups.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/jobs/job_store_support.h"
#include "tests/support/run_program.h"

namespace kelvor {
namespace {

// The counter's number as its file holds it.
int32_t CounterValue(const std::string& path) {
  const std::string bytes = test::ReadWholeFile(path);
  EXPECT_EQ(bytes.size(), 4u);
  uint32_t value = 0;
  for (int i = 3; i >= 0 && bytes.size() == 4; --i) value = value << 8 | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
  return static_cast<int32_t>(value);
}

// The highest key of a tree of six-digit numbers; 0 when empty.
int32_t HighestNumber(int32_t tree) {
  OrderFilesOpen open;
  const auto entries = IndexTreeEntries(OrderFiles.Index, tree);
  return entries.empty() ? 0 : TextToLong(entries.rbegin()->first);
}

class DemoInstallationTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  void SetUp() override {
    ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
    test::TempDir unused;
    test::StartJobStore(unused);
    Env.DataDirectory = Top.Dir() + "data/";
  }
  void TearDown() override {
    OrderFilesInit();
    JobStoreInit();
  }
};

TEST_F(DemoInstallationTest, TheInstallationHoldsTheDemoJobsWithItsCountersPastTheirNumbers) {
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Lost, 0);
  EXPECT_EQ(check.Headers, 4);
  EXPECT_EQ(check.Orders, 5);
  EXPECT_EQ(check.Items, 13);
  // The customers are found by their names.
  {
    OrderFilesOpen open;
    for (const char* name : {"HOLLOWAY", "BRIGGS", "PATEL", "O'NEILL"})
      EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, SurnameTree).count(MakeNameKey(name)), 1u) << name;
  }
  // The next quote and order numbers are new ones.
  const int32_t quotes = HighestNumber(QuoteNoTree), orders = HighestNumber(OrderNoTree);
  EXPECT_EQ(quotes, 5);
  EXPECT_EQ(orders, 2);
  EXPECT_EQ(CounterValue(Top / "data/KVRQUOTE.NUM"), quotes);
  EXPECT_EQ(CounterValue(Top / "data/KVRORDER.NUM"), orders);
  EXPECT_EQ(CounterValue(Top / "data/KVRINV.NUM"), HighestNumber(InvoiceNoTree));
  EXPECT_EQ(CounterValue(Top / "data/KVRBATCH.NUM"), HighestNumber(BatchNoTree));
  // The first order prints with its customer's prefix.
  OrderFilesOpen open;
  const int32_t rec = *IndexTreeEntries(OrderFiles.Index, OrderNoTree).at("000001").begin();
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, rec));
  EXPECT_EQ(JobStore.Header.Surname.str(), "HOLLOWAY");
  EXPECT_EQ(PrefixJobNo(JobStore.Order.OrderNo), "H000001");
  EXPECT_EQ(JobStore.Order.QuoteMode, 0);
  EXPECT_EQ(JobStore.Order.DiscountPercent, 5);
  EXPECT_TRUE(JobStore.HasExtras);
}

TEST_F(DemoInstallationTest, TheProgramRunsOnItFromLoginToLeaveAndLeavesItSound) {
  std::vector<std::string> settings = test::ReadEnvFile(Top / "kelvor.env");
  settings.push_back("TQTODAY=27:12:2026 10:30");
  settings.push_back("TQDISPLAY=headless");
  test::WriteWholeFile(Top / "script.txt", "type \"DEMO\"\nkey Enter\ntype \"DEMO\"\nkey Enter\nkey End\nkey Enter\n");
  ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/event-script"),
                             {"compile", Top / "script.txt", Top / "pers/LEAVE.RP"}, "/", {})
                .Status,
            0);
  const test::ProgramRun run = test::RunProgram(test::BuiltProgram("kelvor"), {"/P", "LEAVE"}, Top.Path.string(), settings);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(test::ReadWholeFile(Top / "data/ERROR.LOG"), "");
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Headers, 4);
  EXPECT_EQ(check.Orders, 5);
}

// On the demo setup: every stored item calculates without an error to the
// price stored with it, and the Victorian's order totals add up.
class DemoJobsTest : public test::DemoJobTest {
 protected:
  void SetUp() override {
    DemoJobTest::SetUp();
    test::CopyDemoJobStore(Top);
  }
  static std::vector<int32_t> Orders() {
    std::vector<int32_t> orders;
    OrderFilesOpen open;
    for (const auto& [key, targets] : IndexTreeEntries(OrderFiles.Index, QuoteNoTree))
      orders.insert(orders.end(), targets.begin(), targets.end());
    return orders;
  }
  static void ReadAt(int32_t rec) {
    OrderFilesOpen open;
    ASSERT_TRUE(ReadOrder(OrderFiles.Data, rec)) << JobStore.Fault;
  }
};

TEST_F(DemoJobsTest, EveryItemIsPricedAsRepricingPricesIt) {
  int kinds[4] = {};
  for (int32_t rec : Orders()) {
    ReadAt(rec);
    for (OrderItem item : ItemsOfWorkingOrder()) {
      SCOPED_TRACE("quote " + JobStore.Order.QuoteNo.str() + " item " + item.StyleName.str());
      double price = 0, cost = 0;
      DecodeSystemChoice(item.Window);
      EXPECT_TRUE(CalculateOrderItem(item, 1, price, cost)) << JobStore.Fault;
      EXPECT_NEAR(item.UnitPrice, price, 1e-6);
      // Sold above cost, at a price a fabricator would ask.
      EXPECT_GT(price, cost);
      EXPECT_GT(cost, 50);
      EXPECT_LT(price, 20000);
      ++kinds[item.ItemKind];
    }
  }
  EXPECT_EQ(kinds[ItemConservatory], 1);
  EXPECT_EQ(kinds[ItemBay], 1);
  EXPECT_EQ(kinds[ItemWindow], 11);
}

TEST_F(DemoJobsTest, TheVictoriansOrderAddsUp) {
  int32_t victorian = 0;
  {
    OrderFilesOpen open;
    victorian = *IndexTreeEntries(OrderFiles.Index, OrderNoTree).at("000001").begin();
  }
  ReadAt(victorian);
  const std::vector<OrderItem> items = ItemsOfWorkingOrder();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].ItemKind, ItemConservatory);
  double windows = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i].ItemKind, ItemWindow);
    windows += items[i].Quantity * items[i].UnitPrice;
  }
  uint8_t error = 9;
  OrderTotals(error);
  EXPECT_EQ(error, 0) << JobStore.Fault;
  EXPECT_NEAR(OrderGoods.Conservatories, items[0].UnitPrice, 1e-9);
  EXPECT_NEAR(OrderGoods.Windows, windows, 1e-9);
  EXPECT_NEAR(OrderGoods.Extras, 45.00, 1e-9);
  const double goods = items[0].UnitPrice + windows + 45.00;
  EXPECT_NEAR(OrderGoods.Goods, goods, 1e-9);
  // 5 % off, 25.00 carriage, and the demo setup's VAT on top.
  const ItemTypeRow& totals = OrderTotalsRecord();
  EXPECT_NEAR(totals[OrderNet], goods * 0.95, 1e-6);
  EXPECT_NEAR(totals[OrderWithCarriage], goods * 0.95 + 25.00, 1e-6);
  EXPECT_NEAR(totals[OrderGross], (goods * 0.95 + 25.00) * (100 + FixedBlocks.Company.TaxRate) / 100, 1e-6);
  EXPECT_GT(totals[OrderMarginPercent], 10);
  EXPECT_LT(totals[OrderMarginPercent], 60);
}

}  // namespace
}  // namespace kelvor
