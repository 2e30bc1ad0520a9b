// The quote and the order confirmation printed on the 9-pin printer into a
// file and read back with the printer's decoder: the heading with its page
// count, a window item's picture block with its text and dots, the extras
// table, the totals block; blocks moved whole to the next page; a
// conservatory with its window blocks.
#include <gtest/gtest.h>

#include <algorithm>

#include "documents/quote_document.h"
#include "foundation/text_convert.h"
#include "editors/views/window_titles.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

class QuoteDocumentTest : public test::PrintedDocumentTest {
 protected:
  void SetUp() override {
    PrintedDocumentTest::SetUp();
    InitQuoteDocument();
  }
  test::PrintedPage Print(uint8_t kind, int pageLines = 66) { return PrintDocument(kind, pageLines); }
  static std::vector<std::string> Lines(const test::PrintedPage& page) {
    std::vector<std::string> lines;
    for (const auto& [n, text] : test::TrimmedLines(page)) lines.push_back(text);
    return lines;
  }
  static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
  }
};

TEST_F(QuoteDocumentTest, AQuoteOfOneWindowPrintsItsHeadingBlockExtrasAndTotals) {
  AddWindowItem(Boxes, Descriptor, "CASEMENT", 1, 600.00);
  HandOrderTerms();
  WriteWorkingOrder();
  const test::PrintedPage page = Print(ReportQuote);
  const std::vector<std::string> lines = Lines(page);
  ASSERT_GT(lines.size(), 40u);
  EXPECT_NE(lines[0].find("QUOTE FROM HARTWELL GLAZING LTD"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 11), "PAGE 1 OF 1");
  EXPECT_NE(Find(lines, "QUOTE NUMBER  : 0000042"), -1);
  // The window's block: its text from column 40 beside the picture.
  const int quantity = Find(lines, "QUANTITY    :");
  ASSERT_NE(quantity, -1);
  const std::vector<std::string> block = {"QUANTITY    : 1", "STYLE       : CASEMENT", "SIZE        : 1200mm by 1200mm",
                                          "GLASS STYLE :", "PRICE       : 600.00", "COMMENTS    :"};
  for (std::size_t i = 0; i < block.size(); ++i)
    EXPECT_EQ(TrimBoth(test::Columns(lines[static_cast<std::size_t>(quantity) + i], 40, 76)), block[i]);
  // The picture's dots lie beside the text, left of column 40.
  ASSERT_FALSE(page.Dots.empty());
  EXPECT_LT(std::max_element(page.Dots.begin(), page.Dots.end())->first, 40 * 8);
  // The extras: 3 skips at 40.00 make 120.00.
  const int skip = Find(lines, "SKIP HIRE");
  ASSERT_NE(skip, -1);
  const std::string& row = lines[static_cast<std::size_t>(skip)];
  EXPECT_EQ(test::Columns(row, 2, 4), "  3");
  EXPECT_EQ(test::Columns(row, 6, 14), "SKIP HIRE");
  EXPECT_EQ(test::Columns(row, 54, 62), "    40.00");
  EXPECT_EQ(test::Columns(row, 69, 77), "   120.00");
  EXPECT_NE(Find(lines, "EXTRAS", Find(lines, "PRICE       :")), -1);
  // Goods 600 + 120 = 720, 5 % off 684.00, carriage 709.00, VAT 20 % 141.80:
  // 850.80.
  const int window = Find(lines, "WINDOW TOTAL");
  ASSERT_NE(window, -1);
  EXPECT_NE(lines[static_cast<std::size_t>(window)].find("600.00"), std::string::npos);
  const int grand = Find(lines, "GRAND TOTAL");
  ASSERT_NE(grand, -1);
  EXPECT_NE(lines[static_cast<std::size_t>(grand)].find("850.80"), std::string::npos);
}

TEST_F(QuoteDocumentTest, TheConfirmationIsTitledAsOneAndItsPriceOfNothingIsLeftEmpty) {
  AddWindowItem(Boxes, Descriptor, "CASEMENT", 2, 0);
  const test::PrintedPage page = Print(ReportConfirmation);
  const std::vector<std::string> lines = Lines(page);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("ORDER CONFIRMATION FROM HARTWELL GLAZING LTD"), std::string::npos);
  const int price = Find(lines, "PRICE       :");
  ASSERT_NE(price, -1);
  EXPECT_EQ(TrimBoth(test::Columns(lines[static_cast<std::size_t>(price)], 40, 76)), "PRICE       :");
  EXPECT_NE(Find(lines, "QUANTITY    : 2"), -1);
}

TEST_F(QuoteDocumentTest, ABlockThatWouldEndPastThePageStartsTheNextPageWhole) {
  for (int i = 0; i < 2; ++i) AddWindowItem(Boxes, Descriptor, "CASEMENT", 1, 600.00 + i);
  // 44 lines a page: the heading takes 16, the first block 15; the second
  // would end past line 41 and goes to page 2; the totals follow there.
  const int pageLines = 44;
  const test::PrintedPage page = Print(ReportQuote, pageLines);
  const std::map<int, std::string> lines = test::TrimmedLines(page);
  std::vector<int> blocks, headings;
  for (const auto& [n, text] : lines) {
    if (text.find("QUANTITY    :") != std::string::npos) blocks.push_back(n);
    if (text.find("QUOTE FROM HARTWELL GLAZING LTD") != std::string::npos) headings.push_back(n);
  }
  ASSERT_EQ(blocks.size(), 2u);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_NE(lines.at(headings[0]).find("PAGE 1 OF 2"), std::string::npos) << lines.at(headings[0]);
  EXPECT_NE(lines.at(headings[1]).find("(CONT)"), std::string::npos) << lines.at(headings[1]);
  EXPECT_NE(lines.at(headings[1]).find("PAGE 2 OF 2"), std::string::npos) << lines.at(headings[1]);
  EXPECT_LT(blocks[0], pageLines);
  EXPECT_GT(blocks[1], headings[1]);
  EXPECT_NE(lines.at(blocks[1] + 4).find("PRICE       : 601.00"), std::string::npos);
}

// 40 lines a page: the heading ends at line 16 and the one block at line
// 33, within line 37; the totals box of nine lines stands from line 30 to
// 38 of a page, above where the block ended: the totals go to a page of
// their own after the continued heading, and the counting pass counts it.
TEST_F(QuoteDocumentTest, TotalsWithoutRoomAfterTheLastBlockStandOnAPageOfTheirOwn) {
  AddWindowItem(Boxes, Descriptor, "CASEMENT", 1, 600.00);
  const int pageLines = 40;
  const std::map<int, std::string> lines = test::TrimmedLines(Print(ReportQuote, pageLines));
  std::vector<int> blocks, headings, grand;
  for (const auto& [n, text] : lines) {
    if (text.find("QUANTITY    :") != std::string::npos) blocks.push_back(n);
    if (text.find("QUOTE FROM HARTWELL GLAZING LTD") != std::string::npos) headings.push_back(n);
    if (text.find("GRAND TOTAL") != std::string::npos) grand.push_back(n);
  }
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_NE(lines.at(headings[0]).find("PAGE 1 OF 2"), std::string::npos) << lines.at(headings[0]);
  EXPECT_NE(lines.at(headings[1]).find("(CONT)"), std::string::npos) << lines.at(headings[1]);
  EXPECT_NE(lines.at(headings[1]).find("PAGE 2 OF 2"), std::string::npos) << lines.at(headings[1]);
  // The first page runs its whole length; the block stays on it.
  EXPECT_GE(headings[1], pageLines);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_LT(blocks[0], headings[1]);
  // The totals only on the second page, WINDOW TOTAL 600.00, VAT 20 %
  // 120.00, 720.00 in all.
  ASSERT_EQ(grand.size(), 1u);
  EXPECT_GT(grand[0], headings[1]);
  EXPECT_LT(grand[0], 2 * pageLines);
  EXPECT_NE(lines.at(grand[0]).find("720.00"), std::string::npos) << lines.at(grand[0]);
  for (const auto& [n, text] : lines)
    if (text.find("WINDOW TOTAL") != std::string::npos) {
      EXPECT_GT(n, headings[1]);
    }
}

TEST_F(QuoteDocumentTest, ExtrasThatRunPastThePageContinueUnderTheContinuedTitle) {
  JobStore.HasExtras = true;
  for (std::size_t r = 0; r < ExtrasRows; ++r) {
    JobStore.Extras.Quantity[r] = static_cast<int16_t>(r + 1);
    JobStore.Extras.Description[r] = "ROW " + std::to_string(r + 1);
    JobStore.Extras.UnitPrice[r] = 10;
  }
  WriteWorkingOrder();
  const test::PrintedPage page = Print(ReportQuote, 26);
  const std::vector<std::string> lines = Lines(page);
  EXPECT_NE(Find(lines, "EXTRAS (CONT)"), -1);
  // Every row once, in order.
  int at = 0;
  for (int r = 1; r <= ExtrasRows; ++r) {
    const int found = Find(lines, "ROW " + std::to_string(r) + " ", at);
    EXPECT_GT(found, at - 1) << r;
    if (found >= 0) at = found + 1;
  }
  // 10 rows at 10.00 each: quantities 1 to 10, 550.00 in all.
  const int total = Find(lines, "EXTRAS TOTAL");
  ASSERT_NE(total, -1);
  EXPECT_NE(lines[static_cast<std::size_t>(total)].find("550.00"), std::string::npos);
}

// A conservatory with its window blocks on: its 3D block with the price,
// then one block for each window, each for the conservatory without a price,
// and the document ends after the last one.
TEST_F(QuoteDocumentTest, AConservatoryWithItsWindowBlocksOnPrintsOneBlockPerWindowAndEnds) {
  SetUpDemoType(test::DemoTypes[0]);
  int windows = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t m = 1; m <= side.ModuleCount; ++m)
      if (SideModule(side, m) && !SideModule(side, m)->Blank) ++windows;
  ASSERT_GT(windows, 1);
  AddConservatoryItem(1, 9000);
  FreeStructure();
  FixedBlocks.Toggles40[36] = true;  // TOGGLES line 5: the conservatory's window blocks
  const std::vector<std::string> lines = Lines(Print(ReportQuote, 400));
  int fors = 0, prices = 0;
  for (const std::string& l : lines) {
    if (l.find("FOR         : CONSERVATORY") != std::string::npos) ++fors;
    if (l.find("PRICE       :") != std::string::npos) ++prices;
  }
  EXPECT_EQ(fors, windows);
  EXPECT_EQ(prices, 1);
  EXPECT_NE(Find(lines, "PRICE       : 9000.00"), -1);
  const int total = Find(lines, "CONS. TOTAL");
  ASSERT_NE(total, -1);
  EXPECT_NE(lines[static_cast<std::size_t>(total)].find("9000.00"), std::string::npos);
  // Off: the 3D block alone.
  FixedBlocks.Toggles40[36] = false;
  const std::vector<std::string> plain = Lines(Print(ReportQuote, 400));
  EXPECT_EQ(std::count_if(plain.begin(), plain.end(),
                          [](const std::string& l) { return l.find("FOR         :") != std::string::npos; }),
            0);
}

}  // namespace
}  // namespace kelvor
