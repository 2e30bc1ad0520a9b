// The commercial documents when they cannot print. A page that cannot have
// its memory: the quote and the confirmation printed from the job screen's
// report list, and the invoice of the invoice run, each with a page buffer
// far larger than the heap can give. The run stops with its box, nothing of
// the document reaches the printer, the order is neither marked printed nor
// invoiced, and with the memory back the same document prints whole. A
// printer that cannot start: its box, and the order not marked printed.
#include <gtest/gtest.h>

#include <string>

#include "documents/invoice_document.h"
#include "documents/quote_document.h"
#include "jobs/invoice_run.h"
#include "jobs/job_header_screen.h"
#include "jobs/job_life.h"
#include "jobs/job_numbers.h"
#include "jobs/job_store_check.h"
#include "platform/clock.h"
#include "platform/memory_budget.h"
#include "tests/documents/document_test_support.h"
#include "tests/support/scripted_input.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

using namespace test;

class DocumentFailuresTest : public PrintedDocumentTest {
 protected:
  int32_t SavedPageLines = 0;
  void SetUp() override {
    PrintedDocumentTest::SetUp();
    platform::SetFixedClock("27:12:2026 10:30");
    InitQuoteDocument();
    InitInvoiceDocument();
    SavedPageLines = FixedBlocks.PaperLengths.PageBufferSize;
    WriteCounter(Top / "KVRORDER.NUM", 0);
    WriteCounter(Top / "KVRINV.NUM", 0);
    AddWindowItem(Boxes, Descriptor, "CASEMENT", 1, 600.00);
  }
  void TearDown() override {
    platform::SetHeapBudget(-1);
    FixedBlocks.PaperLengths.PageBufferSize = SavedPageLines;
    platform::SetFixedClock("");
    PrintedDocumentTest::TearDown();
  }
  // A page buffer of a million lines (141 MB) within a heap of 8 MB more
  // than is taken: everything else the screens need can be had.
  static void StarvePageBuffers() {
    FixedBlocks.PaperLengths.PageBufferSize = 1000000;
    platform::SetHeapBudget(platform::HeapTaken() + (8 << 20));
  }
  void FeedPageBuffers() {
    FixedBlocks.PaperLengths.PageBufferSize = SavedPageLines;
    platform::SetHeapBudget(-1);
  }
  std::string PrintedText() {
    std::string text;
    for (const auto& [n, line] : TrimmedLines(DecodeColumnGraphics(ReadWholeFile(Top / "DOCUMENT.PRN"), 36)))
      text += line + "\n";
    return text;
  }
  static OrderRecord StoredOrder() {
    OrderFilesOpen open;
    EXPECT_TRUE(ReadOrder(OrderFiles.Data, JobStore.CurrentOrderRec));
    return JobStore.Order;
  }
  // F3 of the job screen: the first report of the list, the printer box
  // answered, then (after the printing, which drops keys pressed meanwhile)
  // Boxes boxes closed. One more box would find no key and end the run.
  void PrintFirstReport(int boxes) {
    std::filesystem::remove(Top / "DOCUMENT.PRN");
    Script.clear();
    TypeKeys("\nS");
    if (boxes > 0) Script.push_back(MouseAt(0, 0, false));
    TypeKeys(std::string(static_cast<std::size_t>(boxes), '\n'));
    Dialogs.Current = 0;
    EXPECT_NO_THROW(ChooseReport());
    EXPECT_TRUE(Script.empty());
  }
};

TEST_F(DocumentFailuresTest, TheQuoteAndTheConfirmationStopWithTheirBoxAndPrintNothing) {
  // The quote first, then the order it is made.
  for (int turn = 0; turn < 2; ++turn) {
    const std::string heading =
        turn == 0 ? "QUOTE FROM HARTWELL GLAZING LTD" : "ORDER CONFIRMATION FROM HARTWELL GLAZING LTD";
    SCOPED_TRACE(heading);
    if (turn == 1) {
      QuoteToOrder();
      JobStore.Order.Printed = 0;
      WriteWorkingOrder();
    }
    StarvePageBuffers();
    PrintFirstReport(1);
    EXPECT_EQ(Dialogs.Current, 62);
    EXPECT_EQ(PrintedText(), "");
    EXPECT_EQ(StoredOrder().Printed, 0);
    EXPECT_EQ(CheckJobStore().Fault, "");
    EXPECT_EQ(ItemsOfWorkingOrder().size(), 1u);

    FeedPageBuffers();
    PrintFirstReport(0);
    EXPECT_NE(PrintedText().find(heading), std::string::npos);
    EXPECT_NE(PrintedText().find("PRICE       : 600.00"), std::string::npos);
    EXPECT_EQ(StoredOrder().Printed, 1);
  }
}

// The quote's kind without paper lengths cannot start its printer.
TEST_F(DocumentFailuresTest, APrinterThatCannotStartGivesItsBoxAndTheOrderIsNotMarked) {
  FixedBlocks.PaperLengths.Kinds[ReportQuote - 1] = {0, 0, 0};
  PrintFirstReport(1);
  EXPECT_EQ(Dialogs.Current, 246);
  EXPECT_EQ(StoredOrder().Printed, 0);
}

TEST_F(DocumentFailuresTest, TheInvoiceWithoutMemoryIsRecordedAbortedAndTheNextTakesTheFollowingNumber) {
  QuoteToOrder();
  WriteWorkingOrder();
  ASSERT_EQ(JobStore.Order.OrderNo.str(), "000001");
  Env.DataDirectory = Top.Dir();
  FixedBlocks.Company.AccountsLinkKind = 1;
  Channel.OutputOn = true;
  StarvePageBuffers();
  bool stopped = false, failed = false;
  InvoiceOrders({{1, 0}}, stopped, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(PrintedText(), "");
  EXPECT_EQ(ReadWholeFile(Top / AuditLogName),
            "27:12:26 10:30 CREATED INVOICE NO. 000001 FROM QUOTE NO. 000042\r\n"
            "27:12:26 10:30 ABORTED INVOICE NO. 000001 FROM QUOTE NO. 000042\r\n");
  EXPECT_EQ(StoredOrder().InvoiceNo.str(), "");
  {
    OrderFilesOpen open;
    EXPECT_EQ(IndexTreeEntries(OrderFiles.Index, UninvoicedTree).count("000001"), 1u);
    EXPECT_TRUE(IndexTreeEntries(OrderFiles.Index, InvoiceNoTree).empty());
  }

  FeedPageBuffers();
  Channel.OutputOn = true;
  stopped = failed = false;
  InvoiceOrders({{1, 0}}, stopped, failed);
  EXPECT_FALSE(failed);
  EXPECT_NE(PrintedText().find("INVOICE   PAGE 1 OF 1"), std::string::npos);
  EXPECT_EQ(StoredOrder().InvoiceNo.str(), "000002");
}

}  // namespace
}  // namespace kelvor
