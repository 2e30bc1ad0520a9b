// The invoice printed on the 9-pin printer into a file and read back with
// the printer's decoder: the full heading on every page with its page
// count, each page's sheet total of its own items, the totals on the last
// page or on one of their own, prices of nothing, and the post code of a
// customer without a fifth address line.
#include <gtest/gtest.h>

#include "documents/invoice_document.h"
#include "foundation/text_convert.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

class InvoiceDocumentTest : public test::PrintedDocumentTest {
 protected:
  void SetUp() override {
    PrintedDocumentTest::SetUp();
    InitInvoiceDocument();
    JobStore.Header.FirstName = "MARGARET";
    JobStore.Header.Address[0] = "3 ELM ROW";
    JobStore.Header.Address[1] = "KETTERING";
    JobStore.Header.PostCode = "NN16 8AA";
    JobStore.Header.AccountCode = "HOL001";
    JobStore.Order.OrderNo = "000007";
    JobStore.Order.InvoiceNo = "000003";
    JobStore.Order.InvoiceDate = "27:12:26";
    JobStore.Order.QuoteMode = 0;
  }
  std::map<int, std::string> Print() { return test::TrimmedLines(PrintDocument(ReportInvoice)); }
};

// The lines of page P (from 1) of a 66-line page, by their line on it (from
// 1).
std::map<int, std::string> PageOf(const std::map<int, std::string>& lines, int p) {
  std::map<int, std::string> page;
  for (const auto& [n, text] : lines)
    if (n / 66 == p - 1) page[n % 66 + 1] = text;
  return page;
}
int FindOn(const std::map<int, std::string>& page, const std::string& text) {
  for (const auto& [n, line] : page)
    if (line.find(text) != std::string::npos) return n;
  return 0;
}

// Seven windows at 0.00, 100.00 ... 600.00: four on the first page, whose
// sheet total is 0 + 100 + 200 + 300 = 600.00; three on the second, which
// ends with the totals: 2100.00 and VAT 20 %, 2520.00, and no sheet total.
TEST_F(InvoiceDocumentTest, EachPageHasTheFullHeadingAndTheSheetTotalOfItsOwnItems) {
  for (int i = 0; i < 7; ++i) AddWindowItem(Boxes, Descriptor, "CASEMENT", 1, 100.0 * i);
  const std::map<int, std::string> lines = Print();
  const std::map<int, std::string> first = PageOf(lines, 1), second = PageOf(lines, 2);
  ASSERT_TRUE(PageOf(lines, 3).empty());
  for (const auto* page : {&first, &second}) {
    EXPECT_EQ(FindOn(*page, "HARTWELL GLAZING LTD"), 2);
    EXPECT_EQ(FindOn(*page, "MARGARET HOLLOWAY"), 14);
    EXPECT_EQ(FindOn(*page, "QTY. DESCRIPTION"), 24);
  }
  EXPECT_EQ(test::Columns(first.at(6), 54, 74), "INVOICE   PAGE 1 OF 2");
  EXPECT_EQ(test::Columns(second.at(6), 54, 74), "INVOICE   PAGE 2 OF 2");
  // The heading's numbers: the invoice, its date, the order with the
  // customer's prefix ("0": none), the account.
  EXPECT_EQ(test::Columns(first.at(14), 70, 75), "000003");
  EXPECT_EQ(test::Columns(first.at(16), 70, 77), "27:12:26");
  EXPECT_EQ(test::Columns(first.at(18), 70, 76), "0000007");
  // No fifth address line: the post code alone on the heading's line 21.
  EXPECT_EQ(TrimBoth(test::Columns(first.at(20), 8, 40)), "NN16 8AA");
  EXPECT_EQ(test::Columns(first.at(20), 70, 75), "HOL001");
  const int sheet = FindOn(first, "SHEET TOTAL");
  ASSERT_GT(sheet, 0);
  EXPECT_EQ(test::Columns(first.at(sheet), 51, 61), "SHEET TOTAL");
  EXPECT_EQ(test::Columns(first.at(sheet), 69, 77), "   600.00");
  EXPECT_EQ(FindOn(second, "SHEET TOTAL"), 0);
  // An item priced at nothing prints 0.00 in both columns.
  const int item = FindOn(first, "STYLE       : CASEMENT");
  ASSERT_GT(item, 0);
  EXPECT_EQ(test::Columns(first.at(item), 7, 9), "  1");
  EXPECT_EQ(test::Columns(first.at(item), 54, 62), "     0.00");
  EXPECT_EQ(test::Columns(first.at(item), 69, 77), "     0.00");
  const int grand = FindOn(second, "GRAND TOTAL");
  ASSERT_GT(grand, 0);
  EXPECT_NE(second.at(grand).find("2520.00"), std::string::npos);
}

// Eight windows, an extras line, a discount and carriage: the second page's
// four windows and the extras line leave no room for the longer totals
// block, which goes to a third page of its own; the second page ends
// without a sheet total.
TEST_F(InvoiceDocumentTest, TotalsWithoutRoomAfterTheLastItemStandOnAPageOfTheirOwn) {
  for (int i = 0; i < 8; ++i) AddWindowItem(Boxes, Descriptor, "CASEMENT", 1, 100.0 * i);
  HandOrderTerms();
  WriteWorkingOrder();
  const std::map<int, std::string> lines = Print();
  const std::map<int, std::string> second = PageOf(lines, 2), third = PageOf(lines, 3);
  EXPECT_GT(FindOn(PageOf(lines, 1), "SHEET TOTAL"), 0);
  EXPECT_GT(FindOn(second, "STYLE       : CASEMENT"), 0);
  EXPECT_EQ(FindOn(second, "SHEET TOTAL"), 0);
  EXPECT_EQ(FindOn(second, "GRAND TOTAL"), 0);
  EXPECT_EQ(test::Columns(third.at(6), 54, 74), "INVOICE   PAGE 3 OF 3");
  EXPECT_EQ(FindOn(third, "STYLE       :"), 0);
  EXPECT_GT(FindOn(third, "GRAND TOTAL"), 0);
  EXPECT_EQ(FindOn(third, "SHEET TOTAL"), 0);
}

// An extras row without a price prints blanks for its amounts; the others
// their price and amount.
TEST_F(InvoiceDocumentTest, ExtrasPrintOneLineEachWithBlanksForAnAmountOfNothing) {
  JobStore.HasExtras = true;
  JobStore.Extras.Quantity[0] = 2;
  JobStore.Extras.Code[0] = "SK1";
  JobStore.Extras.Description[0] = "SKIP HIRE";
  JobStore.Extras.UnitPrice[0] = 40;
  JobStore.Extras.Description[2] = "MAKING GOOD INCLUDED";
  WriteWorkingOrder();
  const std::map<int, std::string> page = PageOf(Print(), 1);
  const int skip = FindOn(page, "SK1 SKIP HIRE");
  ASSERT_GT(skip, 0);
  EXPECT_EQ(test::Columns(page.at(skip), 7, 9), "  2");
  EXPECT_EQ(test::Columns(page.at(skip), 11, 23), "SK1 SKIP HIRE");
  EXPECT_EQ(test::Columns(page.at(skip), 54, 62), "    40.00");
  EXPECT_EQ(test::Columns(page.at(skip), 69, 77), "    80.00");
  const int good = FindOn(page, "MAKING GOOD INCLUDED");
  ASSERT_GT(good, skip);
  EXPECT_EQ(TrimBoth(test::Columns(page.at(good), 54, 77)), "");
  EXPECT_EQ(TrimBoth(test::Columns(page.at(good), 1, 9)), "");
}

}  // namespace
}  // namespace kelvor
