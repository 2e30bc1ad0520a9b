// The invoice run over the demo job store: its two orders (000001 of
// HOLLOWAY from quote 000001, 000002 of PATEL from quote 000004) ticked and
// invoiced on a printer that is a file of the test's folder, the accounts
// package's ledgers written by hand in an accounts folder. The invoice
// document itself is a routine of the test that prints the invoice number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/index_tree.h"
#include "foundation/text_convert.h"
#include "jobs/invoice_run.h"
#include "jobs/job_numbers.h"
#include "jobs/order_files.h"
#include "platform/clock.h"
#include "setupscreens/accounts_link.h"
#include "tests/setupscreens/accounts_ledgers.h"
#include "tests/documents/document_test_support.h"
#include "tests/jobs/page_rows.h"
#include "tests/support/scripted_input.h"
#include "tests/ui/setup_screen_fixture.h"
#include "ui/keyboard.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

using namespace test;

void PrintInvoiceNumber(ReportRun& run, ReportStep&, bool printNow) {
  if (printNow && run.PrintingPass) OutLine("INVOICE " + JobStore.Order.InvoiceNo.str());
}

std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class InvoiceRunTest : public DocumentTest {
 protected:
  std::string Accounts;
  void SetUp() override {
    DocumentTest::SetUp();
    CopyDemoJobStore(Top);
    Env.DataDirectory = Top.Dir();
    platform::SetFixedClock("27:12:2026 10:30");
    InitAccountsLink();
    Accounts = Top / "ACCOUNTS";
    std::filesystem::create_directory(Accounts);
    FixedBlocks.Company.AccountsLink[0] = Accounts;
    FixedBlocks.Company.AccountsLink[1] = Accounts;
    FixedBlocks.Company.AccountsLinkKind = 2;
    FixedBlocks.Company.Department = "SALES";
    FixedBlocks.Devices.Printer.Port = "INV.PRN";
    WriteLedger(At("SALES.DTA"), 230, 220, {"PAT001", "HOL001"});
    WriteLedger(At("NOMINAL.DTA"), 143, 38, {"4010", "4000"});
    ReportHooks.Documents[ReportInvoice] = PrintInvoiceNumber;
    Channel.OutputOn = true;
  }
  void TearDown() override {
    platform::SetFixedClock("");
    DocumentTest::TearDown();
  }
  std::string At(const char* name) const { return Accounts + "/" + name; }

  struct Run {
    bool Stopped = false;
    bool Failed = false;
  };
  static Run Invoice(const OrderSelection& selection) {
    Run r;
    Channel.OutputOn = true;
    InvoiceOrders(selection, r.Stopped, r.Failed);
    return r;
  }
  // The stored order of that number.
  static OrderRecord Stored(int32_t number) {
    EXPECT_TRUE(FindOrderByNumber(number));
    return JobStore.Order;
  }
  static std::map<std::string, std::set<int32_t>> Tree(int32_t holder) {
    OrderFilesOpen open;
    return IndexTreeEntries(OrderFiles.Index, holder);
  }
  static void SetAccount(int32_t order, const std::string& account) {
    ASSERT_TRUE(FindOrderByNumber(order));
    JobStore.Header.AccountCode = account;
    OrderFilesOpen open;
    ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
  }
  std::vector<std::string> Audit() const { return FileLines(Top / AuditLogName); }
  std::string LastAudit() const {
    const auto lines = Audit();
    return lines.empty() ? "" : lines.back();
  }
  // Order 000001's gross worked out from what is stored: its items at
  // their stored prices and its 45.00 of extras, 5 % off, 25.00 carriage,
  // then the setup's VAT.
  static double HollowayGross() {
    EXPECT_TRUE(FindOrderByNumber(1));
    double goods = 45.00;
    OrderFilesOpen open;
    std::vector<int32_t> records;
    EXPECT_TRUE(OrderItemRecords(OrderFiles.Items, records));
    for (int32_t rec : records) {
      EXPECT_TRUE(ReadOrderItem(OrderFiles.Items, rec));
      goods += JobStore.Item.Quantity * JobStore.Item.UnitPrice;
    }
    return (goods * 0.95 + 25.00) * (100 + FixedBlocks.Company.TaxRate) / 100;
  }
};

TEST_F(InvoiceRunTest, ANewInvoiceIsNumberedLoggedExportedTotalledAndStoredAndAReprintOnlyPrints) {
  ASSERT_FALSE(std::filesystem::exists(Top / AuditLogName));
  const double gross = HollowayGross();
  ASSERT_TRUE(FindOrderByNumber(1));
  const double invoicedBefore = JobStore.Header.InvoicedTotal;
  const int32_t orderRec = JobStore.CurrentOrderRec;
  const int32_t jobInvoices = JobStore.Header.InvoiceTree;
  ASSERT_EQ(Tree(UninvoicedTree).count("000001"), 1u);

  Run r = Invoice({{1, 0}});
  EXPECT_FALSE(r.Failed);
  EXPECT_FALSE(r.Stopped);
  // The missing audit log is created by its first line.
  EXPECT_EQ(Audit(), (std::vector<std::string>{"27:12:26 10:30 CREATED INVOICE NO. 000001 FROM QUOTE NO. 000001"}));
  const OrderRecord o = Stored(1);
  EXPECT_EQ(o.InvoiceNo.str(), "000001");
  EXPECT_EQ(o.InvoiceDate.str(), "27:12:26");
  EXPECT_NEAR(JobStore.Header.InvoicedTotal, invoicedBefore + gross, 1e-6);
  EXPECT_EQ(Tree(InvoiceNoTree).at("000001"), std::set<int32_t>{orderRec});
  EXPECT_EQ(Tree(jobInvoices).at("000001"), std::set<int32_t>{orderRec});
  EXPECT_EQ(Tree(UninvoicedTree).count("000001"), 0u);
  EXPECT_EQ(Tree(UninvoicedTree).count("000002"), 1u);
  // HOL001 is in the sales ledger: no customer line, one invoice line.
  EXPECT_FALSE(std::filesystem::exists(At("SALES.CSV")));
  const auto trans = FileLines(At("TRANS.CSV"));
  ASSERT_EQ(trans.size(), 1u);
  EXPECT_TRUE(trans[0].starts_with("SI,HOL001,4000,SALES,271226,IMPORT,\"INVOICE NO 000001\",")) << trans[0];
  EXPECT_NE(ReadWholeFile(Top / "INV.PRN").find("INVOICE 000001"), std::string::npos);
  const std::string counter = ReadWholeFile(Top / "KVRINV.NUM");
  const JobStoreCheck check = CheckJobStore();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Lost, 0);

  // Ticked again: printed again, and nothing else.
  std::filesystem::remove(Top / "INV.PRN");
  r = Invoice({{1, 0}});
  EXPECT_FALSE(r.Failed);
  EXPECT_NE(ReadWholeFile(Top / "INV.PRN").find("INVOICE 000001"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(Top / "KVRINV.NUM"), counter);
  EXPECT_EQ(Audit().size(), 1u);
  EXPECT_EQ(FileLines(At("TRANS.CSV")).size(), 1u);
  Stored(1);
  EXPECT_NEAR(JobStore.Header.InvoicedTotal, invoicedBefore + gross, 1e-6);
}

TEST_F(InvoiceRunTest, ANewAccountOnTwoOrdersIsCheckedAndExportedOnce) {
  SetAccount(1, "NEW01");
  SetAccount(2, "NEW01");
  Script.clear();
  TypeKeys("\n");  // box 251 for NEW01: export it. A second box would find no key and end the run.
  Run r = Invoice({{1, 0}, {2, 0}});
  EXPECT_FALSE(r.Failed);
  const auto sales = FileLines(At("SALES.CSV"));
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_TRUE(sales[0].starts_with("NEW01,")) << sales[0];
  EXPECT_EQ(FileLines(At("TRANS.CSV")).size(), 2u);
  EXPECT_EQ(Stored(2).InvoiceNo.str(), "000002");
  EXPECT_EQ(Script.size(), 0u);
}

TEST_F(InvoiceRunTest, AnAccountRefusedForTheExportSkipsTheOrder) {
  SetAccount(1, "NEW01");
  Script.clear();
  TypeKeys("\x1b");  // box 251: no
  Invoice({{1, 0}});
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "");
  EXPECT_FALSE(std::filesystem::exists(Top / AuditLogName));
  EXPECT_FALSE(std::filesystem::exists(At("SALES.CSV")));
}

TEST_F(InvoiceRunTest, AMissingCodeOrAnUnknownNominalCodeSkipsTheOrderWithItsBox) {
  struct Case {
    const char* Account;
    const char* Nominal;
    int Box;
    const char* Shows;  // in the box's text
  } cases[] = {
      {"", "4000", 248, "000001"},
      {"HOL001", "", 249, "000001"},
      {"HOL001", "4999", 250, "000001"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(FindOrderByNumber(1));
    JobStore.Header.AccountCode = c.Account;
    JobStore.Header.NominalCode = c.Nominal;
    {
      OrderFilesOpen open;
      ASSERT_TRUE(WriteJobHeader(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentHeaderRec));
    }
    Script.clear();
    TypeKeys("\n");
    Dialogs.Current = 0;
    Invoice({{1, 0}});
    EXPECT_EQ(Dialogs.Current, c.Box) << c.Box;
    std::string text;
    for (const DisplayLine& line : Dialogs.TextLines.Nodes) text += line.Text.str() + "|";
    EXPECT_NE(text.find(c.Shows), std::string::npos) << text;
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
    EXPECT_EQ(Stored(1).InvoiceNo.str(), "") << c.Box;
  }
  EXPECT_FALSE(std::filesystem::exists(Top / AuditLogName));
  EXPECT_FALSE(std::filesystem::exists(At("TRANS.CSV")));
}

TEST_F(InvoiceRunTest, ALedgerThatCannotBeOpenedSkipsTheOrder) {
  std::filesystem::remove(At("NOMINAL.DTA"));
  Script.clear();
  TypeKeys("\n");  // the box naming the file
  Invoice({{1, 0}});
  EXPECT_EQ(Dialogs.Current, 259);
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "");
  EXPECT_FALSE(std::filesystem::exists(Top / AuditLogName));
}

TEST_F(InvoiceRunTest, WithoutAnAccountsLinkNothingIsCheckedOrExported) {
  for (int kind : {1, 0}) {
    FixedBlocks.Company.AccountsLinkKind = kind;
    std::filesystem::remove(At("SALES.DTA"));
    std::filesystem::remove(At("NOMINAL.DTA"));
    SetAccount(kind == 1 ? 1 : 2, "");
    Invoice({{kind == 1 ? 1 : 2, 0}});
    EXPECT_EQ(Stored(kind == 1 ? 1 : 2).InvoiceNo.str(), kind == 1 ? "000001" : "000002");
  }
  EXPECT_FALSE(std::filesystem::exists(At("SALES.CSV")));
  EXPECT_FALSE(std::filesystem::exists(At("TRANS.CSV")));
}

TEST_F(InvoiceRunTest, EscapeWhilePrintingAbortsTheInvoiceAndTheNextTakesTheFollowingNumber) {
  // Every write to this printer fails: the retry box is escaped.
  FixedBlocks.Devices.Printer.Port = "/dev/full";
  Script.clear();
  TypeKeys("\x1b\x1b\x1b");
  Run r = Invoice({{1, 0}, {2, 0}});
  EXPECT_TRUE(r.Failed);
  EXPECT_FALSE(Channel.OutputOn);  // cancelled for the rest of the run
  EXPECT_EQ(Audit(), (std::vector<std::string>{"27:12:26 10:30 CREATED INVOICE NO. 000001 FROM QUOTE NO. 000001",
                                               "27:12:26 10:30 ABORTED INVOICE NO. 000001 FROM QUOTE NO. 000001"}));
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "");
  EXPECT_EQ(Stored(2).InvoiceNo.str(), "");  // the run stopped before it
  EXPECT_EQ(Tree(UninvoicedTree).count("000001"), 1u);
  EXPECT_FALSE(std::filesystem::exists(At("TRANS.CSV")));

  FixedBlocks.Devices.Printer.Port = "INV.PRN";
  Script.clear();
  r = Invoice({{1, 0}});
  EXPECT_FALSE(r.Failed);
  EXPECT_EQ(LastAudit(), "27:12:26 10:30 CREATED INVOICE NO. 000002 FROM QUOTE NO. 000001");
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "000002");
}

TEST_F(InvoiceRunTest, TotalsWithACalculationErrorAreRecordedAbortedOutsideInstallMode) {
  // The first item's design points past the end of its file: the order's
  // totals cannot be worked out.
  ASSERT_TRUE(FindOrderByNumber(1));
  const double invoicedBefore = JobStore.Header.InvoicedTotal;
  {
    OrderFilesOpen open;
    ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, JobStore.Order.FirstItem));
    JobStore.Item.DesignStart = 999999;
    WriteOrderItem(OrderFiles.Items, JobStore.CurrentItemRec);
  }
  Run r = Invoice({{1, 0}});
  EXPECT_TRUE(r.Failed);
  EXPECT_EQ(LastAudit(), "27:12:26 10:30 ABORTED INVOICE NO. 000001 FROM QUOTE NO. 000001");
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "");
  EXPECT_NEAR(JobStore.Header.InvoicedTotal, invoicedBefore, 1e-9);
  EXPECT_FALSE(std::filesystem::exists(At("TRANS.CSV")));
  // In install mode the errors do not stop the invoice.
  Env.InstallerMode = true;
  r = Invoice({{1, 0}});
  EXPECT_FALSE(r.Failed);
  EXPECT_EQ(LastAudit(), "27:12:26 10:30 CREATED INVOICE NO. 000002 FROM QUOTE NO. 000001");
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "000002");
  EXPECT_EQ(FileLines(At("TRANS.CSV")).size(), 1u);
}

TEST_F(InvoiceRunTest, WithoutTheInvoiceDocumentNothingIsInvoiced) {
  ReportHooks.Documents[ReportInvoice] = nullptr;
  Run r = Invoice({{1, 0}});
  EXPECT_TRUE(r.Failed);
  EXPECT_EQ(LastAudit(), "27:12:26 10:30 ABORTED INVOICE NO. 000001 FROM QUOTE NO. 000001");
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "");
}

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int n = first; n <= last; ++n) v.push_back(n);
  return v;
}

TEST_F(InvoiceRunTest, ThePagesTurnOverTheOrdersFromTheFirstNotInvoiced) {
  // Orders 000003 to 000020: copies of PATEL's order, sharing its items.
  for (int n = 3; n <= 20; ++n) {
    ASSERT_TRUE(FindOrderByNumber(2));
    std::string number = std::to_string(n);
    number = std::string(6 - number.size(), '0') + number;
    JobStore.Order.OrderNo = number;
    JobStore.Order.QuoteNo = "9" + number.substr(1);
    JobStore.Order.ClientRef = "COPY " + number;
    JobStore.CurrentOrderRec = 0;
    OrderFilesOpen open;
    // A new order with its number enters the trees of orders itself.
    ASSERT_TRUE(WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec));
  }
  ASSERT_FALSE(Invoice({{1, 0}, {2, 0}}).Failed);

  Pages.clear();
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NotePage;
  const ScriptStep note = Key(90);  // Shift-F7
  Script.clear();
  for (uint8_t scan : {ScanPgDn, ScanPgDn, ScanPgUp, ScanPgUp, ScanPgUp}) {
    Script.push_back(note);
    Script.push_back(Key(scan));
  }
  Script.push_back(note);
  Script.push_back(Key(ScanF10));
  InvoiceRun();
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NoHook;
  ASSERT_EQ(Pages.size(), 6u);
  EXPECT_EQ(Pages[0], Range(3, 17));  // from the first order not invoiced
  EXPECT_EQ(Pages[1], Range(18, 20));
  EXPECT_EQ(Pages[2], Range(18, 20));  // no page after it: it stays
  EXPECT_EQ(Pages[3], Range(3, 17));   // back over 15 orders
  EXPECT_EQ(Pages[4], Range(1, 15));   // only two before: the first page
  EXPECT_EQ(Pages[5], Range(1, 15));   // nothing before the first order
  // The run gave back its lock.
  bool busy = true;
  TestResource(ResourceInvoiceRun, busy);
  EXPECT_FALSE(busy);
}

// F5 on the first row lists order 000001's items, one line each with its
// position and quantity, for viewing: Esc goes back to the page.
inline std::vector<std::string> ItemRows;
bool NoteItemRows() {
  ItemRows = WindowRows(TopWindow(0));
  return true;
}

TEST_F(InvoiceRunTest, FFiveListsTheItemsOfTheOrderOnTheRow) {
  std::vector<OrderItem> items;
  {
    ASSERT_TRUE(FindOrderByNumber(1));
    OrderFilesOpen open;
    std::vector<int32_t> records;
    ASSERT_TRUE(OrderItemRecords(OrderFiles.Items, records));
    for (int32_t rec : records) {
      ASSERT_TRUE(ReadOrderItem(OrderFiles.Items, rec));
      items.push_back(JobStore.Item);
    }
  }
  ASSERT_GE(items.size(), 2u);
  ItemRows.clear();
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NoteItemRows;
  Script.clear();
  for (uint8_t scan : {uint8_t{63}, uint8_t{90}, ScanEsc, ScanF10}) Script.push_back(Key(scan));  // F5, Shift-F7
  InvoiceRun();
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NoHook;
  std::vector<std::string> lines;
  for (const std::string& row : ItemRows)
    if (row.find_first_not_of(' ') != std::string::npos) lines.push_back(row);
  ASSERT_EQ(lines.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // "   1  2 ...": the position in four columns, the quantity in three.
    const std::string head = std::string(3, ' ') + std::to_string(i + 1);
    EXPECT_NE(lines[i].find(head), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(TrimBoth(items[i].StyleName.str())), std::string::npos) << lines[i];
  }
  EXPECT_EQ(Stored(1).InvoiceNo.str(), "");
}

}  // namespace
}  // namespace kelvor
