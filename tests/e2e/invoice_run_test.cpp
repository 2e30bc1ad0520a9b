// The invoice run in the real program on a fresh demo installation: reached
// from the jobs menu, an order ticked and run, also through the accounts
// link set on its setup screen; the run waiting behind another station's
// customer records without holding the invoice-run lock, and the customer
// records waiting behind another station's run without holding theirs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/multi_user.h"
#include "jobs/invoice_run.h"
#include "jobs/job_store_check.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/e2e/installed_store.h"
#include "tests/e2e/other_station.h"
#include "tests/e2e/setups_keys.h"
#include "tests/jobs/demo_job_support.h"
#include "tests/setupscreens/accounts_ledgers.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/image_text.h"
#include "tests/support/installed_program.h"
#include "tests/support/png_picture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr std::array<uint8_t, 3> Black{0, 0, 0};
const std::string LoginKeys = LoginAs("DEMO", "DEMO");
// Main menu entry 5, then its third entry.
const std::string InvoiceRunKeys = Downs(4) + "key Enter\n" + Downs(2) + "key Enter\n";

struct InvoiceRunE2eTest : InstalledProgramTest {
  void SetUp() override {
    InstalledProgramTest::SetUp();
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
    Settings.push_back("TQLPT1=" + (Top / "printer.prn"));
    WriteWholeFile(Top / "printer.prn", "");
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  bool Shows(const std::string& text) { return ImageShowsText(ReadPng(Top / "shot.png"), text, Black); }
  std::vector<std::string> Audit() { return SplitLines(ReadWholeFile(Top / "data/KVRAUDIT.DAT")); }
};

// The demo installation keeps the accounts link off. The first page starts
// at the first order not invoiced, and F3 on its ticked order invoices it:
// the next invoice number taken, logged in the audit log, and the invoice
// printed on LPT1 with its heading and the order's grand total. The
// order's Victorian takes 7 lines (its picture of 5 and a line above and
// below) and each window 5 after the heading's 26: the fourth window would
// reach line 53 of the 66-line page's last 54, so it starts page 2, and the
// first page ends with its sheet total.
TEST_F(InvoiceRunE2eTest, ATickedOrderIsNumberedLoggedAndPrinted) {
  // The next key comes after the printing, which reads and drops a key
  // pressed meanwhile.
  MakeEventFile("INV", "wait 0.3\n" + LoginKeys + InvoiceRunKeys +
                           "type \" \"\nkey F3\nkey Enter\nwait 5\nkey F10\nkey Esc\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "INV"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  EXPECT_EQ(ReadWholeFile(Top / "data/KVRINV.NUM"), std::string("\x01\0\0\0", 4));
  const std::vector<std::string> audit = Audit();
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_NE(audit[0].find("CREATED INVOICE NO. 000001"), std::string::npos) << audit[0];
  const std::string printed = ReadWholeFile(Top / "printer.prn");
  EXPECT_NE(printed.find("INVOICE   PAGE 1 OF 2"), std::string::npos);
  EXPECT_NE(printed.find("INVOICE   PAGE 2 OF 2"), std::string::npos);
  EXPECT_NE(printed.find("SHEET TOTAL"), std::string::npos);
  EXPECT_NE(printed.find("GRAND TOTAL"), std::string::npos);
}

// Accounts link kind 2 set on ACCOUNTS DETAILS (item 2 of menu 657 under
// the last but one item of SETUPS): the package's data and export
// directories typed on lines 1 and 2, line 4's list moved to its second
// item; then the invoice run of the demo's second pending order, 000002 of
// PATEL (three windows: one page), ticked and run with the printer box
// accepted. The ledgers are written by hand: SALES.DTA of 230-byte records
// with the account reference at bytes 220 to 225, NOMINAL.DTA of 143-byte
// records with the nominal code at bytes 38 to 43.
TEST_F(InvoiceRunE2eTest, AnOrderInvoicedThroughTheAccountsLinkIsPrintedExportedAndStored) {
  const std::string accounts = Top / "ACCOUNTS";
  ASSERT_LE(accounts.size(), 40u);  // the width of the form's lines
  std::filesystem::create_directory(accounts);
  WriteLedger(accounts + "/SALES.DTA", 230, 220, {"BRI002", "PAT001", "HOL001"});
  WriteLedger(accounts + "/NOMINAL.DTA", 143, 38, {"4010  ", "4000  "});
  OpenInstalledStore(Top.Path.string());
  ASSERT_TRUE(FindOrderByNumber(2));
  const double invoicedBefore = JobStore.Header.InvoicedTotal;
  const std::string quoteNo = JobStore.Order.QuoteNo.str();
  CloseInstalledStore();
  const uint32_t invoicesBefore = CounterFileValue(Top / "data/KVRINV.NUM");

  const std::string accountsKeys = SetupsKeys + "key End\nkey Up\nkey Enter\nkey Home\nkey Down\nkey Enter\n" +
                                   "key Ctrl-Y\ntype \"" + accounts + "\"\nkey Down\nkey Ctrl-Y\ntype \"" + accounts +
                                   "\"\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey F10\n" +
                                   "key Esc\nkey Esc\ntype \"y\"\nkey Home\n";
  MakeEventFile("LINKED", "wait 0.3\n" + LoginKeys + accountsKeys + InvoiceRunKeys +
                              "key Down\ntype \" \"\nkey F3\nkey Enter\nwait 5\nkey F10\nkey Esc\n" + LeaveKeys);
  ProgramRun run = Run({"/P", "LINKED"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");

  // The counter one up, the audit line, the order and its customer stored.
  EXPECT_EQ(CounterFileValue(Top / "data/KVRINV.NUM"), invoicesBefore + 1);
  const std::string invoiceNo = "00000" + std::to_string(invoicesBefore + 1);
  const std::vector<std::string> audit = Audit();
  ASSERT_FALSE(audit.empty());
  EXPECT_EQ(audit.back(), "27:12:26 10:30 CREATED INVOICE NO. " + invoiceNo + " FROM QUOTE NO. " + quoteNo);
  OpenInstalledStore(Top.Path.string());
  EXPECT_EQ(CheckJobStore().Fault, "");
  ASSERT_TRUE(FindOrderByNumber(2));
  const int32_t orderRec = JobStore.CurrentOrderRec;
  EXPECT_EQ(JobStore.Order.InvoiceNo.str(), invoiceNo);
  EXPECT_EQ(JobStore.Order.InvoiceDate.str(), "27:12:26");
  const JobHeader header = JobStore.Header;
  double goods = 0;
  {
    OrderFilesOpen open;
    for (int32_t tree : {InvoiceNoTree, header.InvoiceTree}) {
      const auto entries = IndexTreeEntries(OrderFiles.Index, tree);
      ASSERT_EQ(entries.count(invoiceNo), 1u) << tree;
      EXPECT_EQ(*entries.at(invoiceNo).begin(), orderRec) << tree;
    }
    EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, UninvoicedTree).count("000002"), 0u);
    std::vector<int32_t> records;
    ASSERT_TRUE(OrderItemRecords(OrderFiles.Items, records));
    ASSERT_EQ(records.size(), 3u);
    for (int32_t rec : records) {
      ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, rec));
      goods += JobStore.Item.Quantity * JobStore.Item.UnitPrice;
    }
  }
  CloseInstalledStore();
  // PATEL has no discount, the order no extras and no carriage: net the
  // goods, gross with the demo company's VAT of 20 %.
  const double net = goods, gross = goods * 1.2;
  EXPECT_NEAR(header.InvoicedTotal, invoicedBefore + gross, 0.005);

  // The printed invoice read back by the 9-pin printer's decoder: one page,
  // its heading's fields at their lines and columns. The heading's layout
  // numbers its lines from a row 1 that is never printed: its line 2, the
  // box top, is the paper's first line.
  const PrintedPage page = DecodeColumnGraphics(ReadWholeFile(Top / "printer.prn"), 36);
  std::map<int, std::string> lines = TrimmedLines(page);
  auto at = [&](int line, int column, std::size_t length) {
    const std::string& text = lines[line - 2];
    return text.size() >= static_cast<std::size_t>(column) ? text.substr(static_cast<std::size_t>(column - 1), length)
                                                           : std::string();
  };
  EXPECT_EQ(at(7, 54, 30), "INVOICE   PAGE 1 OF 1");
  EXPECT_EQ(at(15, 70, 12), invoiceNo);
  EXPECT_EQ(at(15, 8, 12), "PRIYA PATEL ");
  EXPECT_EQ(at(17, 70, 12), "27:12:26");
  EXPECT_EQ(at(19, 70, 12), "P000002");
  EXPECT_EQ(at(21, 70, 12), "PAT001");
  char netText[32], grossText[32], taxText[32];
  std::snprintf(netText, sizeof netText, "%.2f", net);
  std::snprintf(grossText, sizeof grossText, "%.2f", gross);
  std::snprintf(taxText, sizeof taxText, "%.2f", gross - net);
  int headings = 0, grand = 0;
  for (const auto& [n, text] : lines) {
    if (text.find("INVOICE   PAGE") != std::string::npos) ++headings;
    if (text.find("SHEET TOTAL") != std::string::npos) ADD_FAILURE() << "a sheet total on line " << n + 1;
    if (text.find("GRAND TOTAL") != std::string::npos) {
      ++grand;
      EXPECT_NE(text.find(grossText), std::string::npos) << text;
    }
  }
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(grand, 1);

  // The accounts package's side: PAT001 is in its ledger, so no customer
  // line; one transaction line.
  EXPECT_FALSE(std::filesystem::exists(accounts + "/SALES.CSV"));
  const auto rows = CsvRows(accounts + "/TRANS.CSV");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"SI", "PAT001", "4000", "SALES", "271226", "IMPORT",
                                               "INVOICE NO " + invoiceNo, netText, "T1", taxText}));
}

// The page lists the orders with their references, and F10 leaves it.
TEST_F(InvoiceRunE2eTest, ThePageShowsTheOrdersFromTheFirstNotInvoiced) {
  MakeEventFile("PAGE", "wait 0.3\n" + LoginKeys + InvoiceRunKeys);
  ProgramRun run = Run({"/P", "PAGE"});
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_TRUE(Shows("000001"));
  EXPECT_TRUE(Shows("REAR CONSERVATORY"));
  EXPECT_TRUE(Shows("FRONT ELEVATION"));
  EXPECT_EQ(DataLog(), "");
}

// Another station on the customer records (activity group 1) for 2.5 s:
// at 1.5 s it finds the invoice-run lock free, since the waiting run gives
// back what each of its tests took.
void OnCustomerRecords(int report) {
  EnterActivity(1);
  usleep(1500 * 1000);
  bool busy = true;
  TestResource(ResourceInvoiceRun, busy);
  const char waiting = busy ? 'b' : 'f';
  usleep(1000 * 1000);
  LeaveActivity(1);
  if (write(report, &waiting, 1) != 1) _exit(1);
}

TEST_F(InvoiceRunE2eTest, TheRunWaitsBehindAnotherStationsCustomerRecordsAndStartsWhenItLeaves) {
  WriteWholeFile(Top / "KELVOR.MU", "");
  // The script ends on the run's page: it is what the screen shows last.
  MakeEventFile("WAIT", LoginKeys + InvoiceRunKeys + "wait 5\nkey Down\n");
  ProgramRun run;
  const StationRun other = BesideStation(Top.Path.string(), OnCustomerRecords, [&] { run = Run({"/P", "WAIT"}); });
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_GE(other.Seconds, 2.4);   // not before the other station left the records
  EXPECT_EQ(other.Report, 'f');    // nothing held while waiting
  EXPECT_TRUE(Shows("FRONT ELEVATION"));
  EXPECT_EQ(DataLog(), "");
}

// Another station running invoices (holding resource 7) for 2.5 s: at 1.5
// s it finds no station on the customer records, since the program waiting
// to open them gives back activity group 1 after each test.
void OnInvoiceRun(int report) {
  bool failed = true;
  TryLockResource(ResourceInvoiceRun, failed);
  usleep(1500 * 1000);
  const char onRecords = failed ? 'x' : CountActivity(1) == 0 ? 'n' : 'y';
  usleep(1000 * 1000);
  UnlockResource(ResourceInvoiceRun);
  if (write(report, &onRecords, 1) != 1) _exit(1);
}

TEST_F(InvoiceRunE2eTest, CustomerRecordsWaitBehindAnotherStationsInvoiceRunAndStartWhenItEnds) {
  WriteWholeFile(Top / "KELVOR.MU", "");
  // Main menu entry 5, its first entry; the script ends on the search
  // screen.
  MakeEventFile("RECORDS", LoginKeys + Downs(4) + "key Enter\nkey Enter\nwait 5\nkey Down\n");
  ProgramRun run;
  const StationRun other = BesideStation(Top.Path.string(), OnInvoiceRun, [&] { run = Run({"/P", "RECORDS"}); });
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_GE(other.Seconds, 2.4);  // not before the other station's run ended
  EXPECT_EQ(other.Report, 'n');   // nothing held while waiting
  EXPECT_TRUE(Shows("CLIENT REFERENCE"));  // the search screen's form
  EXPECT_EQ(DataLog(), "");
}

}  // namespace
}  // namespace kelvor
