// The page frame of the commercial documents, read back from what the
// channel printed: the totals block of the job store's hand-worked order
// beside its template, with box lines on and off; the carriage's NIL; the
// first-page and continuation headings at their columns.
#include <gtest/gtest.h>

#include "documents/document_headings.h"
#include "documents/totals_block.h"
#include "drivers/box_lines.h"
#include "tests/documents/document_test_support.h"
#include "tests/drivers/channel_fixture.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

using test::Columns;
using test::Hex;

std::string Times(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// A template of the demo fabricator's terms: its two heading lines, then
// nine lines of text, the third longer than the box.
const char* const TemplateText =
    "HARTWELL GLAZING LTD - QUOTATION TERMS\r\n"
    "Heading line two\r\n"
    "T3 This quotation is valid for 60 days.\r\n"
    "T4 Prices include fitting.\r\n"
    "T5 A deposit of 25% is due on order; the balance on completion.\r\n"
    "T6\r\n"
    "T7 All frames carry a 10 year guarantee.\r\n"
    "T8 Kettering 01536 410220\r\n"
    "T9 last line in the box\r\n"
    "T10 never printed\r\n"
    "T11 never printed\r\n";

class TotalsBlockTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    FixedBlocks.Company.TaxRate = 20;
    FixedBlocks.Company.SecondRate = 20;
    test::WriteWholeFile(Env.SetupDirectory + "QUOTET.DFT", TemplateText);
    Channel.PageLines = 66;
  }

  // The job store's hand-worked order: two demo casements at 600.00, three
  // skips at 40.00, 5 % off, 25.00 carriage, VAT at 20 %.
  void HandOrder() {
    StoreQuote();
    BoxList boxes;
    WindowSpec descriptor;
    test::SetUpDemoCasement(boxes, descriptor, 1);
    AddWindowItem(boxes, descriptor, "BESPOKE", 2, 600.00);
    FreeListNodes(boxes);
    HandOrderTerms();
    uint8_t error = 9;
    OrderTotals(error);
    ASSERT_EQ(error, 0);
  }

  std::vector<std::string> Block(int style, const std::string& templateFile) {
    int row = 1;
    std::vector<std::string> lines = test::PrintedLines(Printed([&] { TotalsBlock(style, templateFile, row); }));
    EXPECT_EQ(row, 65);
    return lines;
  }
};

// A block row as worked by hand: the label from column 51, the amount in
// columns 69 to 77, the verticals at 50, 68 and 79; Left is what columns 1
// to 49 hold.
std::string Row(const std::string& left, const std::string& label, const std::string& amount, char v = '\xB3') {
  std::string line = left + v + label + Times(17 - static_cast<int>(label.size()), ' ') + v + amount + " " + v;
  return line + Times(80 - static_cast<int>(line.size()), ' ');
}

TEST_F(TotalsBlockTest, TheHandWorkedOrdersBlockStandsBesideItsTemplate) {
  HandOrder();
  // Two variable rows (windows, extras), a discount and a sub-total:
  // 66 - 8 - (2 x 2 + 2 + 2) = 50; the template box from 66 - 10 = 56.
  EXPECT_EQ(TotalsBlockTop(), 50);
  EXPECT_EQ(TemplateBoxTop(), 56);
  const std::vector<std::string> lines = Block(1, "QUOTET.DFT");
  ASSERT_EQ(lines.size(), 64u);
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], "") << "line " << n;
  const std::string blank49 = Times(49, ' ');
  const std::string rule = Times(17, '\xC4');
  const std::string amountRule = Times(10, '\xC4');
  const auto separator = [&](const std::string& left) {
    return left + "\xC3" + rule + "\xC5" + amountRule + "\xB4" + " ";
  };
  const auto boxText = [&](const std::string& text) {
    return " \xB3" + text + Times(46 - static_cast<int>(text.size()), ' ') + "\xB3";
  };
  const std::string top = " \xDA" + Times(46, '\xC4') + "\xBF";
  const std::string bottom = " \xC0" + Times(46, '\xC4') + "\xD9";
  const std::vector<std::string> expected = {
      blank49 + "\xDA" + rule + "\xC2" + amountRule + "\xBF ",  // 50
      Row(blank49, "WINDOW TOTAL", "  1200.00"),                    // 51
      separator(blank49),                                           // 52
      Row(blank49, "EXTRAS TOTAL", "   120.00"),                    // 53
      separator(blank49),                                           // 54
      Row(blank49, "SUB-TOTAL", "  1320.00"),                       // 55
      separator(top),                                               // 56
      Row(boxText("T3 This quotation is valid for 60 days."), "5.0% DISCOUNT", "   -66.00"),  // 57
      separator(boxText("T4 Prices include fitting.")),                                      // 58
      Row(boxText("T5 A deposit of 25% is due on order; the balan"), "CARRIAGE", "    25.00"),  // 59
      separator(boxText("T6")),                                                              // 60
      Row(boxText("T7 All frames carry a 10 year guarantee."), "VAT @ 20.0%", "   255.80"),   // 61
      separator(boxText("T8 Kettering 01536 410220")),                                       // 62
      Row(boxText("T9 last line in the box"), "GRAND TOTAL", "  1534.80"),                    // 63
      bottom + "\xC0" + rule + "\xC1" + amountRule + "\xD9 ",                                 // 64
  };
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Hex(lines[49 + i]), Hex(expected[i])) << "line " << 50 + i;
}

TEST_F(TotalsBlockTest, WithBoxLinesOffEveryFrameIsBlankAndTheTextsKeepTheirColumns) {
  HandOrder();
  const std::vector<std::string> lines = Block(0, "QUOTET.DFT");
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[49], Times(80, ' '));
  EXPECT_EQ(lines[55], Times(80, ' '));
  EXPECT_EQ(lines[50], Times(50, ' ') + "WINDOW TOTAL" + Times(6, ' ') + "  1200.00" + Times(3, ' '));
  EXPECT_EQ(Columns(lines[56], 1, 49), "  T3 This quotation is valid for 60 days." + Times(8, ' '));
  EXPECT_EQ(Columns(lines[62], 51, 80), "GRAND TOTAL" + Times(7, ' ') + "  1534.80   ");
  EXPECT_EQ(lines[63], Times(80, ' '));
}

// The carriage's amount shows "NIL" only when nothing is charged; a
// template that cannot be read leaves the box out.
TEST_F(TotalsBlockTest, NilIsShownOnlyForNoCarriage) {
  struct Case {
    double Carriage;
    const char* Shown;
  };
  for (const Case& c : {Case{0, "      NIL"}, Case{0.004, "      NIL"}, Case{0.50, "     0.50"}, Case{25, "    25.00"}}) {
    // One window total of 100.00, no discount: the block from 66 - 8 - 2.
    OrderGoods = OrderGoodsTotals{};
    OrderGoods.Windows = OrderGoods.Goods = 100.00;
    JobStore.Order.Carriage = c.Carriage;
    ItemTypeRow& totals = OrderTotalsRecord();
    totals[OrderNet] = 100.00;
    totals[OrderWithCarriage] = 100.00 + c.Carriage;
    totals[OrderGross] = (100.00 + c.Carriage) * 1.2;
    EXPECT_EQ(TotalsBlockTop(), 56);
    const std::vector<std::string> lines = Block(1, "MISSING.DFT");
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(Columns(lines[56], 51, 77), "WINDOW TOTAL" + Times(5, ' ') + "\xB3   100.00") << c.Carriage;
    EXPECT_EQ(Columns(lines[58], 51, 77), "CARRIAGE" + Times(9, ' ') + "\xB3" + c.Shown) << c.Carriage;
    // No template: nothing left of the block.
    EXPECT_EQ(Columns(lines[56], 1, 49), Times(49, ' '));
    EXPECT_EQ(Columns(lines[58], 1, 49), Times(49, ' '));
  }
}

// A negative window total counts in the block's height but is not shown.
TEST_F(TotalsBlockTest, ANegativeWindowTotalCountsButDoesNotPrint) {
  OrderGoods = OrderGoodsTotals{};
  OrderGoods.Windows = OrderGoods.Goods = -20.00;
  ItemTypeRow& totals = OrderTotalsRecord();
  totals[OrderNet] = totals[OrderWithCarriage] = -20.00;
  totals[OrderGross] = -24.00;
  EXPECT_EQ(TotalsBlockTop(), 56);
  int row = 1;
  const std::vector<std::string> lines =
      test::PrintedLines(Printed([&] { TotalsBlock(1, "", row); }));
  // Top, carriage, VAT, grand total with their separators, and the bottom:
  // two lines short of the page's foot.
  EXPECT_EQ(row, 63);
  EXPECT_EQ(Columns(lines[56], 51, 58), "CARRIAGE");
}

class HeadingsTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    JobHeader& h = JobStore.Header;
    h.Surname = "MARSH";
    h.FirstName = "ANNE";
    h.Company = "MARSH LETTINGS";
    h.NumberPrefix = "M";
    const char* address[] = {"7 SILVER STREET", "KETTERING", "NORTHANTS", "ENGLAND", "UK"};
    for (int i = 0; i < 5; ++i) h.Address[static_cast<std::size_t>(i)] = address[i];
    h.PostCode = "NN16 0BN";
    OrderRecord& o = JobStore.Order;
    o.QuoteNo = "000042";
    o.QuoteDate = "02:12:26";
    o.QuoteTime = "09:15";
    o.QuoteDateRequired = "30:01:27";
    o.ClientRef = "REAR ROOM";
    o.OrderNo = "000007";
    o.OrderDate = "04:12:26";
    o.OrderTime = "14:40";
    o.OrderDateRequired = "27:02:27";
    Channel.PageNumber = 1;
    Channel.PageCount = 2;
  }
};

TEST_F(HeadingsTest, TheFirstPageHeadingHasItsFourteenLinesAtTheirColumns) {
  PageBuffer buffer;
  bool failed = true;
  NewPageBuffer(buffer, failed);
  ASSERT_FALSE(failed);
  int row = 1;
  const std::vector<std::string> lines = test::PrintedLines(
      Printed([&] { FirstPageHeading(true, true, 2, row, &buffer, "QUOTATION"); }));
  EXPECT_EQ(row, 15);
  ASSERT_EQ(lines.size(), 14u);
  const std::string side = "\xBA" + Times(78, ' ') + "\xBA";
  const auto at = [&](std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line = side;
    for (const auto& [column, text] : parts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
  };
  const std::vector<std::string> expected = {
      Times(34, ' ') + "QUOTATION" + Times(25, ' ') + "PAGE 1 OF 2 ",
      "",
      "\xC9" + Times(78, '\xCD') + "\xBB",
      at({{2, "QUOTE NUMBER"}, {16, ": M000042"}, {42, "QUOTE DATE"}, {56, ": 02:12:26"}}),
      at({{2, "CLIENT REF."}, {16, ": REAR ROOM"}, {42, "QUOTE TIME"}, {56, ": 09:15"}}),
      at({{2, "DATE REQUIRED"}, {16, ": 30:01:27"}}),
      side,
      at({{2, "SURNAME"}, {16, ": MARSH"}, {42, "ADDRESS"}, {56, ": 7 SILVER STREET"}}),
      at({{2, "FIRST NAME"}, {16, ": ANNE"}, {58, "KETTERING"}}),
      at({{2, "COMPANY"}, {16, ": MARSH LETTINGS"}, {58, "NORTHANTS"}}),
      at({{58, "ENGLAND"}}),
      at({{58, "UK"}}),
      at({{58, "NN16 0BN"}}),
      "\xC8" + Times(78, '\xCD') + "\xBC",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Hex(lines[i]), Hex(expected[i])) << "line " << i + 1;
    EXPECT_EQ(Hex(buffer.Lines[i].str()), Hex(expected[i].substr(0, 140))) << "buffer line " << i + 1;
  }
  // An order's heading: its own numbers and dates.
  row = 1;
  const std::vector<std::string> order =
      test::PrintedLines(Printed([&] { FirstPageHeading(false, true, 2, row, nullptr, "ORDER CONFIRMATION"); }));
  ASSERT_EQ(order.size(), 14u);
  EXPECT_EQ(order[3], at({{2, "ORDER NUMBER"}, {16, ": M000007"}, {42, "ORDER DATE"}, {56, ": 04:12:26"}}));
  EXPECT_EQ(Columns(order[5], 16, 25), ": 27:02:27");
  FreePageBuffer(buffer);
}

TEST_F(HeadingsTest, AContinuationPageStartsItsContentOnLineTen) {
  Channel.PageNumber = 2;
  int row = 40;
  const std::vector<std::string> lines =
      test::PrintedLines(Printed([&] { ContinuationHeading(true, true, 2, row, "QUOTATION"); }));
  EXPECT_EQ(row, 10);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], Times(31, ' ') + "QUOTATION (CONT)" + Times(21, ' ') + "PAGE 2 OF 2 ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(Columns(lines[5], 2, 24), "QUOTE NUMBER  : M000042");
  EXPECT_EQ(Columns(lines[7], 2, 25), "DATE REQUIRED : 30:01:27");
  EXPECT_EQ(Hex(lines[8]), Hex("\xC8" + Times(78, '\xCD') + "\xBC"));
  // Counted without printing: the same row, nothing sent.
  row = 40;
  EXPECT_EQ(Printed([&] { ContinuationHeading(true, false, 2, row, "QUOTATION"); }), "");
  EXPECT_EQ(row, 10);
}

}  // namespace
}  // namespace kelvor
