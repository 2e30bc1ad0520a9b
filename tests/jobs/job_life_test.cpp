// The life of a quote on the demo installation: a new quote from the setup
// and the customer, the quote made an order with its required dates, copies
// of a quote and of an order with their items and designs, and the deletion
// of a quote with everything it holds.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "calc/structure/order_totals.h"
#include "foundation/byte_order.h"
#include "foundation/file_helpers.h"
#include "foundation/text_convert.h"
#include "jobs/job_life.h"
#include "jobs/job_store_check.h"
#include "jobs/order_items.h"
#include "model/design_chains.h"
#include "platform/clock.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/model/demo_casement.h"
#include "tests/support/scripted_input.h"

namespace kelvor {
namespace {

class JobLifeTest : public test::DemoJobTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    DemoJobTest::SetUp();
    ASSERT_TRUE(platform::SetFixedClock("27:12:2026 10:30"));
    InitOrderDefaults();
    InitOrderItems();
    test::WriteCounter(Top / "KVRQUOTE.NUM", 41);
    test::WriteCounter(Top / "KVRORDER.NUM", 6);
    test::SetUpDemoCasement(Boxes, Descriptor, 1);
    Descriptor.Markup = 45;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    platform::SetFixedClock("");
    FixedBlocks.Toggles40 = {};
    DemoJobTest::TearDown();
  }

  // The customer HOLLOWAY stored and current.
  static void StoreCustomer() {
    JobStore.Header.Surname = "HOLLOWAY";
    OrderFilesOpen open;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
  }

  static void WriteWorkingOrder() {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec)) << JobStore.Fault;
  }

  // The demo casement as a window item with its batch marks.
  void AddMarkedCasement() {
    WindowSpec marked = Descriptor;
    marked.Bin1 = 3;
    marked.BatchNumber = 12;
    AddWindowItem(Boxes, marked, "CASEMENT", 2, 600);
  }

  // The boxes of a chain as their records hold them, written out under one
  // name and without links, so that two chains can be compared byte for
  // byte.
  static std::vector<std::vector<uint8_t>> BoxBytes(int32_t first) {
    BoxList list;
    {
      OrderFilesOpen open;
      ReadBoxChain(OrderFiles.Boxes, first, list);
    }
    std::vector<std::vector<uint8_t>> bytes;
    for (const WindowBox& box : list.Nodes) {
      std::vector<uint8_t> record(BoxRecordSize, 0);
      PutBoxRecord(record.data(), box, "", 0);
      bytes.push_back(record);
    }
    FreeListNodes(list);
    return bytes;
  }

  static void ExpectSound() {
    const JobStoreCheck check = CheckJobStore();
    EXPECT_EQ(check.Fault, "");
    EXPECT_EQ(check.Lost, 0);
  }
};

TEST_F(JobLifeTest, ANewQuoteTakesItsNumberDatesAndDefaultsFromTheSetupAndTheCustomer) {
  FixedBlocks.Company.Name = "HARTWELL GLAZING LTD";
  const char* address[] = {"UNIT 4", "MILL LANE", "KETTERING", "NORTHANTS", "NN15 6AA"};
  for (std::size_t i = 0; i < 5; ++i) FixedBlocks.Company.Address[i] = address[i];
  const char* texts[] = {"SQUARE", "3000 X 2500", "MR HOLLOWAY", "01536 400400"};
  for (std::size_t i = 0; i < 4; ++i) OrderDefaults.Texts[i] = texts[i];
  StoreCustomer();
  JobStore.Header.DiscountPercent = 5;
  JobStore.HasCustomerDiscounts = true;
  JobStore.CustomerDiscounts[1] = 15;
  NewQuote();
  const OrderRecord& o = JobStore.Order;
  EXPECT_EQ(o.QuoteNo.str(), "000042");
  EXPECT_EQ(test::CounterFileValue(Top / "KVRQUOTE.NUM"), 42u);
  EXPECT_EQ(o.QuoteMode, 1);
  EXPECT_EQ(o.QuoteDate.str(), "27:12:26");
  EXPECT_EQ(o.QuoteTime.str(), "10:30");
  EXPECT_EQ(o.OrderNo.str(), "");
  EXPECT_EQ(o.UnitShape.str(), "SQUARE");
  EXPECT_EQ(o.Dimensions.str(), "3000 X 2500");
  EXPECT_EQ(o.Contact.str(), "MR HOLLOWAY");
  EXPECT_EQ(o.ContactPhone.str(), "01536 400400");
  EXPECT_EQ(o.DeliveryAddress[0].str(), "HARTWELL GLAZING LTD");
  EXPECT_EQ(o.DeliveryAddress[5].str(), "NN15 6AA");
  EXPECT_EQ(o.DiscountPercent, 5);
  EXPECT_TRUE(OrderDiscounts.HasOrderDiscounts);
  EXPECT_EQ(OrderDiscounts.Percent[1], 15);
  EXPECT_EQ(o.FirstItem, 0);
  // Nothing is written until the screen writes it.
  EXPECT_EQ(JobStore.CurrentOrderRec, 0);
  OrderFilesOpen open;
  EXPECT_TRUE(IndexTreeEntries(OrderFiles.Index, QuoteNoTree).empty());
}

TEST_F(JobLifeTest, AQuoteMadeAnOrderGetsItsNumberAndTheRequiredDatesFromTheLeadDays) {
  struct Case {
    int32_t OrderDays, WorksDays;
    const char* OrderRequired;
    const char* WorksRequired;
  };
  // 27:12:26 + 10 days = 06:01:27; + 21 days = 17:01:27.
  for (const Case& c : {Case{10, 21, "06:01:27", "17:01:27"}, Case{-1, -1, "", ""}, Case{0, 5, "27:12:26", "01:01:27"}}) {
    SCOPED_TRACE(c.OrderRequired);
    OrderFilesInit();
    JobStoreInit();
    ASSERT_EQ(CreateJobStore(Top.Dir()), 0);
    StoreCustomer();
    NewQuote();
    WriteWorkingOrder();
    OrderDefaults.OrderLeadDays = c.OrderDays;
    OrderDefaults.WorksLeadDays = c.WorksDays;
    const uint32_t before = test::CounterFileValue(Top / "KVRORDER.NUM");
    QuoteToOrder();
    WriteWorkingOrder();
    const OrderRecord& o = JobStore.Order;
    EXPECT_EQ(o.QuoteMode, 0);
    EXPECT_EQ(o.OrderNo.str(), SixDigitText(static_cast<int32_t>(before + 1)));
    EXPECT_EQ(o.OrderDate.str(), "27:12:26");
    EXPECT_EQ(o.OrderTime.str(), "10:30");
    EXPECT_EQ(o.OrderDateRequired.str(), c.OrderRequired);
    EXPECT_EQ(o.WorksDateRequired.str(), c.WorksRequired);
    OrderFilesOpen open;
    for (int32_t tree : {OrderNoTree, UnbatchedTree, UninvoicedTree, JobStore.Header.OrderTree})
      EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, tree).count(o.OrderNo), 1u) << tree;
  }
  ExpectSound();
}

TEST_F(JobLifeTest, ACopiedOrderHasNewNumbersItsOwnDesignsAndNoBatchMarks) {
  StoreCustomer();
  NewQuote();
  JobStore.Order.ClientRef = "CONSERVATORY";
  WriteWorkingOrder();
  AddMarkedCasement();
  SetUpDemoType(test::DemoTypes[0]);
  AddConservatoryItem(1, 9000);
  FreeStructure();
  OrderDefaults.OrderLeadDays = 10;
  QuoteToOrder();
  JobStore.Order.OrderDate = "01:12:26";
  WriteWorkingOrder();
  const int32_t sourceRec = JobStore.CurrentOrderRec;
  const OrderRecord source = JobStore.Order;
  const std::vector<OrderItem> sourceItems = ItemsOfWorkingOrder();

  ASSERT_TRUE(CopyOrderAsNew()) << JobStore.Fault;
  const OrderRecord& copy = JobStore.Order;
  EXPECT_NE(JobStore.CurrentOrderRec, sourceRec);
  EXPECT_EQ(copy.QuoteNo.str(), "000043");
  EXPECT_EQ(copy.OrderNo.str(), "000008");
  EXPECT_EQ(copy.OrderDate.str(), "01:12:26");
  EXPECT_EQ(copy.OrderDateRequired.str(), "06:01:27");
  EXPECT_EQ(copy.Printed, 0);
  const std::vector<OrderItem> items = ItemsOfWorkingOrder();
  ASSERT_EQ(items.size(), 2u);
  // The window: a chain of its own with the same boxes, its batch marks
  // cleared; the source keeps its marks.
  EXPECT_NE(items[0].DesignStart, sourceItems[0].DesignStart);
  EXPECT_EQ(BoxBytes(items[0].DesignStart), BoxBytes(sourceItems[0].DesignStart));
  EXPECT_EQ(items[0].Window.BatchNumber, 0);
  EXPECT_EQ(items[0].Window.Bin1, 0);
  EXPECT_EQ(sourceItems[0].Window.BatchNumber, 12);
  EXPECT_EQ(items[0].QuoteNo.str(), "000042");
  // The conservatory: a chain of its own, as long, which calculates to the
  // same price.
  EXPECT_NE(items[1].DesignStart, sourceItems[1].DesignStart);
  {
    OrderFilesOpen open;
    DesignChainRecords a, b;
    ASSERT_EQ(CheckDesignChain(OrderFiles.Conservatories, OrderFiles.Boxes, sourceItems[1].DesignStart, a), "");
    ASSERT_EQ(CheckDesignChain(OrderFiles.Conservatories, OrderFiles.Boxes, items[1].DesignStart, b), "");
    EXPECT_EQ(a.Records.size(), b.Records.size());
    EXPECT_EQ(a.BoxRecords.size(), b.BoxRecords.size());
  }
  double sourcePrice = 0, copyPrice = 0, cost = 0;
  ASSERT_TRUE(CalculateOrderItem(sourceItems[1], 1, sourcePrice, cost));
  ASSERT_TRUE(CalculateOrderItem(items[1], 1, copyPrice, cost));
  EXPECT_EQ(copyPrice, sourcePrice);
  // Both are stored and keyed, the copy under its own numbers.
  OrderFilesOpen open;
  EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, QuoteNoTree).size(), 2u);
  EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, UnbatchedTree).count("000008"), 1u);
  EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, ClientRefTree).at(MakeNameKey("CONSERVATORY")).size(), 2u);
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, sourceRec));
  EXPECT_EQ(JobStore.Order.QuoteNo, source.QuoteNo);
}

TEST_F(JobLifeTest, ACopiedQuoteGetsOnlyANewQuoteNumber) {
  StoreCustomer();
  NewQuote();
  WriteWorkingOrder();
  ASSERT_TRUE(CopyOrderAsNew());
  EXPECT_EQ(JobStore.Order.QuoteNo.str(), "000043");
  EXPECT_EQ(JobStore.Order.OrderNo.str(), "");
  EXPECT_EQ(test::CounterFileValue(Top / "KVRORDER.NUM"), 6u);
  ExpectSound();
}

TEST_F(JobLifeTest, DeletingAQuoteFreesEverythingItHeldAndItsEntries) {
  StoreCustomer();
  NewQuote();
  JobStore.Order.ClientRef = "PORCH";
  JobStore.HasExtras = true;
  JobStore.Extras.Quantity[0] = 1;
  WriteWorkingOrder();
  AddMarkedCasement();
  SetUpDemoType(test::DemoTypes[0]);
  AddConservatoryItem(1, 9000);
  FreeStructure();
  const int32_t rec = JobStore.CurrentOrderRec;
  ASSERT_EQ(CheckJobStore().Items, 2);

  // Printed under the setup's lock of printed orders: refused.
  FixedBlocks.Toggles40[39] = true;
  JobStore.Order.Printed = 1;
  test::StartScript();
  test::TypeKeys("\n");
  EXPECT_FALSE(DeleteQuote());
  EXPECT_EQ(CheckJobStore().Orders, 1);
  // Not printed: deleted after the question.
  JobStore.Order.Printed = 0;
  test::TypeKeys("\n\n");
  EXPECT_TRUE(DeleteQuote());
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  // Every record of the items, designs and blocks is back on a free list.
  EXPECT_EQ(check.Lost, 0);
  EXPECT_EQ(check.Orders, 0);
  EXPECT_EQ(check.Items, 0);
  OrderFilesOpen open;
  for (int32_t tree : {QuoteNoTree, ClientRefTree, JobStore.Header.QuoteTree, JobStore.Header.ReferenceTree})
    EXPECT_TRUE(IndexTreeEntries(OrderFiles.Index, tree).empty()) << tree;
  // The order's block and its extras block are the next two records taken.
  const std::set<int32_t> next = {NewRecord(OrderFiles.Data, StoreBlockSize), NewRecord(OrderFiles.Data, StoreBlockSize)};
  EXPECT_EQ(next.count(rec), 1u);
}

}  // namespace
}  // namespace kelvor
