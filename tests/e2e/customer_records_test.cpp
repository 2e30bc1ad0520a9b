// The customer and quote records in the real program on a fresh demo
// installation: a search that finds nobody, a new customer with an address,
// its first quote, a window style chosen for a new item and the window
// designer left with F10, the quote left with F10, and the program left;
// the store is sound and holds them, the quote counter one up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editors/views/window_titles.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "jobs/job_store_check.h"
#include "jobs/order_files.h"
#include "tests/e2e/installed_store.h"
#include "tests/e2e/other_station.h"
#include "tests/e2e/setups_keys.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

// Main menu entry 5, the jobs menu, and its first entry.
const std::string CustomerRecordsKeys = Downs(4) + "key Enter\nkey Enter\n";

struct CustomerRecordsRunTest : InstalledProgramTest {
  void OpenStore() { OpenInstalledStore(Top.Path.string()); }
  void TearDown() override { CloseInstalledStore(); }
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

// Another station opening customers while the program runs: once the job
// store's data file has been written (a customer stored), it tries the
// customer locks (kind 1) of the first 64 header records every 10 ms for up
// to 20 s, and reports the first record it finds held, where its customer
// screen would meet box 240, or 0.
void ProbeCustomerLocks(int report) {
  struct stat first {};
  stat("data/KVROP.DAT", &first);
  for (int turn = 0; turn < 10000; ++turn) {
    struct stat now {};
    stat("data/KVROP.DAT", &now);
    if (now.st_mtim.tv_sec != first.st_mtim.tv_sec || now.st_mtim.tv_nsec != first.st_mtim.tv_nsec) break;
    usleep(2 * 1000);
  }
  char held = 0;
  for (int turn = 0; turn < 2000 && held == 0; ++turn) {
    for (uint32_t rec = 1; rec <= 64 && held == 0; ++rec) {
      bool failed = false;
      TryLockRecord(1, rec, failed);
      if (failed)
        held = static_cast<char>(rec);
      else
        UnlockRecord(1, rec);
    }
    usleep(10 * 1000);
  }
  if (write(report, &held, 1) != 1) _exit(1);
}

// The lines of the decoded stream from line From up to line To (exclusive),
// without their trailing blanks.
std::vector<std::pair<int, std::string>> LinesBetween(const PrintedPage& page, int from, int to) {
  std::vector<std::pair<int, std::string>> lines;
  for (const auto& [n, text] : TrimmedLines(page))
    if (n >= from && n < to) lines.emplace_back(n, text);
  return lines;
}

// The number of the first of Lines holding Text, or -1.
int LineWith(const std::vector<std::pair<int, std::string>>& lines, const std::string& text) {
  for (const auto& [n, line] : lines)
    if (line.find(text) != std::string::npos) return n;
  return -1;
}

// The whole road of a new customer's first quote in one run, another
// station beside it: the search, the new customer, F2 a quote, F7 a
// CASEMENT through the window designer, F3 the quote printed, F5 the quote
// made an order, F3 its confirmation printed, and the program left. The
// printed stream, read back by the 9-pin printer's decoder, holds the two
// documents one 66-line page each.
TEST_F(CustomerRecordsRunTest, ANewCustomersQuoteIsPrintedMadeAnOrderAndConfirmed) {
  Settings.push_back("TQLPT1=" + (Top / "LPT1.OUT"));
  WriteWholeFile(Top / "LPT1.OUT", "");
  WriteWholeFile(Top / "KELVOR.MU", "");
  const uint32_t quotesBefore = CounterFileValue(Top / "data/KVRQUOTE.NUM");
  const uint32_t ordersBefore = CounterFileValue(Top / "data/KVRORDER.NUM");
  // F3, the first report of the list, the printer started; the next key
  // comes after the printing.
  const std::string printKeys = "key F3\nkey Enter\ntype \"S\"\nwait 5\n";
  MakeEventFile("WHOLE", LoginAs("DEMO", "DEMO") + CustomerRecordsKeys + "type \"PRENTICE\"\nkey F10\nkey Enter\n" +
                             Downs(4) + "type \"12 HIGH STREET\"\nkey F2\n" + "key F7\ntype \"CASEMENT\"\nkey Enter\n" +
                             Downs(2) + "type \" \"\n" + Downs(4) + "type \" \"\nkey F2\nkey Enter\nkey F10\n" +
                             printKeys + "key F5\n" + printKeys +
                             // The order left and its totals box closed; then the
                             // customer screen, the list, the search, the menu.
                             "key F10\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n" + LeaveKeys);
  ProgramRun run;
  const StationRun other = BesideStation(Top.Path.string(), ProbeCustomerLocks, [&] { run = Run({"/P", "WHOLE"}); });
  const uint8_t heldByProgram = static_cast<uint8_t>(other.Report);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");

  // The counters one up; the store sound and holding the customer, the quote
  // and the order in every tree they belong to.
  EXPECT_EQ(CounterFileValue(Top / "data/KVRQUOTE.NUM"), quotesBefore + 1);
  EXPECT_EQ(CounterFileValue(Top / "data/KVRORDER.NUM"), ordersBefore + 1);
  const std::string quoteNo = "00000" + std::to_string(quotesBefore + 1);
  const std::string orderNo = "00000" + std::to_string(ordersBefore + 1);
  OpenStore();
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  OrderFilesOpen open;
  const auto surnames = IndexTreeEntries(OrderFiles.Index, SurnameTree);
  ASSERT_EQ(surnames.count(MakeNameKey("PRENTICE")), 1u);
  const int32_t headerRec = *surnames.at(MakeNameKey("PRENTICE")).begin();
  // The other station found her record held while the program had her.
  EXPECT_EQ(heldByProgram, headerRec);
  ASSERT_TRUE(ReadJobHeader(OrderFiles.Data, headerRec));
  const JobHeader header = JobStore.Header;
  const auto quotes = IndexTreeEntries(OrderFiles.Index, QuoteNoTree);
  ASSERT_EQ(quotes.count(quoteNo), 1u);
  const int32_t orderRec = *quotes.at(quoteNo).begin();
  for (int32_t tree : {OrderNoTree, UnbatchedTree, UninvoicedTree, header.OrderTree}) {
    const auto entries = IndexTreeEntries(OrderFiles.Index, tree);
    ASSERT_EQ(entries.count(orderNo), 1u) << tree;
    EXPECT_EQ(*entries.at(orderNo).begin(), orderRec) << tree;
  }
  EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, header.QuoteTree).count(quoteNo), 1u);
  ASSERT_TRUE(ReadOrder(OrderFiles.Data, orderRec));
  EXPECT_EQ(JobStore.Order.OrderNo.str(), orderNo);
  EXPECT_EQ(JobStore.Order.QuoteMode, 0);
  EXPECT_EQ(JobStore.Order.Printed, 1);
  ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, JobStore.Order.FirstItem));
  const double price = JobStore.Item.UnitPrice;
  ASSERT_GT(price, 0);
  char priceText[32], grandText[32];
  std::snprintf(priceText, sizeof priceText, "%.2f", price);
  // No discount and no carriage: the goods and VAT at 20 %.
  std::snprintf(grandText, sizeof grandText, "%.2f", price * 1.2);
  const std::string size = GetSizeText(JobStore.Item.Window);

  // The printed documents: only the printer's own set-up codes (reset, line
  // spacing, no skip over the perforation, pica, no condensed) are beyond
  // what the decoder reads.
  const PrintedPage page = DecodeColumnGraphics(ReadWholeFile(Top / "LPT1.OUT"), 36);
  for (const std::string& unknown : page.Unknown)
    EXPECT_TRUE(unknown == "ESC 64" || unknown == "ESC 50" || unknown == "ESC 79" || unknown == "ESC 80" ||
                unknown == "control 18")
        << unknown;
  ASSERT_EQ(page.Resolutions.size(), 1u);
  const int dotsPerCharacter = *page.Resolutions.begin() / 10;
  struct Document {
    std::string Heading, Number;
    int FirstLine;
  };
  const Document documents[] = {{"QUOTE FROM HARTWELL GLAZING LTD", "QUOTE NUMBER  : 0" + quoteNo, 0},
                                {"ORDER CONFIRMATION FROM HARTWELL GLAZING LTD", "ORDER NUMBER  : 0" + orderNo, 66}};
  for (const Document& d : documents) {
    SCOPED_TRACE(d.Heading);
    const auto lines = LinesBetween(page, d.FirstLine, d.FirstLine + 66);
    ASSERT_FALSE(lines.empty());
    // Two empty lines, then the heading with its page count at the end.
    EXPECT_EQ(lines.front().first, d.FirstLine + 2);
    EXPECT_NE(lines.front().second.find(d.Heading), std::string::npos) << lines.front().second;
    EXPECT_EQ(lines.front().second.substr(lines.front().second.size() - 11), "PAGE 1 OF 1");
    EXPECT_NE(LineWith(lines, d.Number), -1);
    // The window's block from column 40, one line after another.
    const int quantity = LineWith(lines, "QUANTITY    : 1");
    ASSERT_NE(quantity, -1);
    const std::string block[] = {"QUANTITY    : 1", "STYLE       : CASEMENT", "SIZE        : " + size,
                                 "GLASS STYLE :", "PRICE       : " + std::string(priceText), "COMMENTS    :"};
    std::map<int, std::string> byNumber(lines.begin(), lines.end());
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(TrimBoth(byNumber[quantity + i].substr(39, 37)), block[i]) << i;
    // The picture band beside it: dots within the block's box, left of the
    // text.
    int dotsInBlock = 0;
    for (const auto& [x, y] : page.Dots)
      if (y / 12 > quantity - 4 && y / 12 < quantity + 12) {
        ++dotsInBlock;
        EXPECT_LT(x, 39 * dotsPerCharacter);
      }
    EXPECT_GT(dotsInBlock, 100);
    const int window = LineWith(lines, "WINDOW TOTAL");
    ASSERT_NE(window, -1);
    EXPECT_NE(byNumber[window].find(priceText), std::string::npos) << byNumber[window];
    const int grand = LineWith(lines, "GRAND TOTAL");
    ASSERT_GT(grand, window);
    EXPECT_NE(byNumber[grand].find(grandText), std::string::npos) << byNumber[grand];
  }
}

}  // namespace
}  // namespace kelvor
