// The customer and quote records in the real program on a fresh demo
// installation: a search that finds nobody, a new customer with an address,
// its first quote, a window style chosen for a new item and the window
// designer left with F10, the quote left with F10, and the program left;
// the store is sound and holds them, the quote counter one up.
#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "foundation/file_helpers.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "jobs/job_store_check.h"
#include "jobs/order_files.h"
#include "tests/e2e/setups_keys.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

// Main menu entry 5, the jobs menu, and its first entry.
const std::string CustomerRecordsKeys = Downs(4) + "key Enter\nkey Enter\n";

struct CustomerRecordsRunTest : InstalledProgramTest {
  void OpenStore() {
    Env.DataDirectory = Top / "data/";
    DosFilesInit();
    RecordFilesInit();
    OrderFilesInit();
    JobStoreInit();
  }
  void TearDown() override {
    OrderFilesInit();
    JobStoreInit();
  }
};

TEST_F(CustomerRecordsRunTest, ANewCustomerAndItsFirstQuoteAreStored) {
  MakeEventFile("NEWCUST", LoginAs("DEMO", "DEMO") + CustomerRecordsKeys +
                               // The search: PRENTICE, nobody found, the new-customer entry.
                               "type \"PRENTICE\"\nkey F10\nkey Enter\n" +
                               // The customer's first address line; F2, a new quote.
                               Downs(4) + "type \"12 HIGH STREET\"\nkey F2\n" +
                               // F7: the window style CASEMENT (the conservatory tick off, the
                               // style's on) got; in the window designer the glazed system taken
                               // and the designer left with F10.
                               "key F7\ntype \"CASEMENT\"\nkey Enter\n" + Downs(2) + "type \" \"\n" + Downs(4) +
                               "type \" \"\nkey F2\nkey Enter\nkey F10\n" +
                               // The quote left with F10 and its totals box closed.
                               "key F10\nkey Enter\n" +
                               // The customer screen, the list of PRENTICE, the search screen
                               // and the jobs menu left with Esc; then the program.
                               "key Esc\nkey Esc\nkey Esc\nkey Esc\n" + LeaveKeys);
  const ProgramRun run = Run({"/P", "NEWCUST"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");
  OpenStore();
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Lost, 0);
  EXPECT_EQ(check.Headers, 5);
  EXPECT_EQ(check.Orders, 6);
  // The demo store's quotes end at 000005: the new one is 000006.
  EXPECT_EQ(CounterFileValue(Top / "data/KVRQUOTE.NUM"), 6u);
  OrderFilesOpen open;
  const auto surnames = IndexTreeEntries(OrderFiles.Index, SurnameTree);
  ASSERT_EQ(surnames.count(MakeNameKey("PRENTICE")), 1u);
  ASSERT_TRUE(ReadJobHeader(OrderFiles.Data, *surnames.at(MakeNameKey("PRENTICE")).begin()));
  EXPECT_EQ(JobStore.Header.Address[0].str(), "12 HIGH STREET");
  const auto quotes = IndexTreeEntries(OrderFiles.Index, JobStore.Header.QuoteTree);
  ASSERT_EQ(quotes.count("000006"), 1u);
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, *quotes.at("000006").begin()));
  EXPECT_EQ(JobStore.Order.QuoteDate.str(), "27:12:26");
  EXPECT_EQ(JobStore.Order.DeliveryAddress[0].str(), "HARTWELL GLAZING LTD");
  // The window item, priced by the designer.
  ASSERT_NE(JobStore.Order.FirstItem, 0);
  ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, JobStore.Order.FirstItem));
  EXPECT_EQ(JobStore.Item.ItemKind, ItemWindow);
  EXPECT_EQ(JobStore.Item.StyleName.str(), "CASEMENT");
  EXPECT_GT(JobStore.Item.DesignStart, 0);
  EXPECT_GT(JobStore.Item.UnitPrice, 0);
}

// The demo order 000001 of HOLLOWAY found through her customer screen's
// list of orders, its confirmation printed with F3 to LPT1 (a file): the
// printed stream holds the confirmation's heading, its page count, the
// Victorian's block and the totals; the order is marked printed.
TEST_F(CustomerRecordsRunTest, TheConfirmationOfADemoOrderIsPrintedAndTheOrderMarked) {
  Settings.push_back("TQLPT1=" + (Top / "LPT1.OUT"));
  WriteWholeFile(Top / "LPT1.OUT", "");  // the port, there before the run as a device is
  MakeEventFile("CONFIRM", LoginAs("DEMO", "DEMO") + CustomerRecordsKeys +
                               "type \"HOLLOWAY\"\nkey F10\nkey Enter\n" +
                               // Her orders (F8), the first; F3, the confirmation (the first
                               // report of an order), the printer started; the next key comes
                               // after the printing, which reads and drops a key pressed meanwhile.
                               "key F8\nkey Enter\nkey F3\nkey Enter\ntype \"S\"\nwait 5\n" +
                               // The order left; the list of her orders, her screen, the list of
                               // the search, the search screen and the jobs menu left with Esc.
                               "key F10\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n" + LeaveKeys);
  const ProgramRun run = Run({"/P", "CONFIRM"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");
  const std::string printed = ReadWholeFile(Top / "LPT1.OUT");
  EXPECT_NE(printed.find("ORDER CONFIRMATION FROM HARTWELL GLAZING LTD"), std::string::npos);
  EXPECT_NE(printed.find("PAGE 1 OF "), std::string::npos);
  EXPECT_NE(printed.find("ORDER NUMBER  : H000001"), std::string::npos);
  EXPECT_NE(printed.find("STYLE       : VICTORIAN"), std::string::npos);
  EXPECT_NE(printed.find("GRAND TOTAL"), std::string::npos);
  OpenStore();
  OrderFilesOpen open;
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, *IndexTreeEntries(OrderFiles.Index, OrderNoTree).at("000001").begin()));
  EXPECT_EQ(JobStore.Order.Printed, 1);
}

}  // namespace
}  // namespace kelvor
