// The cost breakdown of the demo casement, printed to a file and read back:
// labour, stock and glass lines worked by hand, the TOTAL line, a
// fixed-price window, the hide-unpriced and no-item-totals switches, the
// totals pages, and the demo order through the job report run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/batch/batch_pieces.h"
#include "calc/batch/batch_reports.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "documents/cost_breakdown.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

using test::Columns;
using test::PrintedLines;

// The cost breakdown's window steps (output toggle 9), hide unpriced and no
// item totals (report toggles 9.1 and 9.5, the 27th and 31st).
void SetWindowSteps(bool on) { FixedBlocks.Toggles10[8] = on; }
void SetHideUnpriced(bool on) { FixedBlocks.Toggles40[26] = on; }
void SetNoItemTotals(bool on) { FixedBlocks.Toggles40[30] = on; }

// The demo stock item of this code.
int32_t StockItemNumber(const std::string& code) {
  for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n)
    if (GetTextField(*TableRecord(SetupTables.StockItems, n), StockItemRec::StockCode) == code) return n;
  ADD_FAILURE() << code;
  return 0;
}

double Number(const std::string& text) {
  const std::size_t at = text.find_first_not_of(' ');
  return at == std::string::npos ? 0 : std::stod(text.substr(at));
}

class CostBreakdownTest : public test::DocumentTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;
  ReportRun Run;

  void SetUp() override {
    test::DocumentTest::SetUp();
    SetWindowSteps(true);
    SetHideUnpriced(false);
    SetNoItemTotals(false);
    test::CalculateDemoCasement(Boxes, Descriptor);
    Run.Kind = ReportCostBreakdown;
    Run.PrintingPass = true;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    test::DocumentTest::TearDown();
  }

  // The lines of one call, the condensed page 132 columns wide, the pitch
  // codes taken off.
  std::vector<std::string> Print(ReportStep& step) {
    const std::string bytes = Printed([&] {
      Channel.NormalWidth = 80;
      Channel.CondensedWidth = 132;
      Channel.Printer.CondensedPitchCodes = "\x0F";
      Channel.Printer.NormalPitchCodes = "\x12";
      PrintCostBreakdown(Run, step, true);
    });
    std::vector<std::string> lines;
    for (std::string l : PrintedLines(bytes)) {
      while (!l.empty() && (l[0] == '\x0F' || l[0] == '\x12')) l.erase(0, 1);
      lines.push_back(l);
    }
    return lines;
  }
  std::vector<std::string> PrintCasement() {
    ReportStep step = test::DemoCasementStep(Boxes, Descriptor);
    step.Boxes = nullptr;  // no elevation beside the table
    return Print(step);
  }
  std::vector<std::string> PrintTotals(uint16_t flags) {
    ReportStep step;
    step.Quantity = 1;
    step.Flags = flags;
    return Print(step);
  }
};

// The table line whose text at From starts with Text.
const std::string* LineWith(const std::vector<std::string>& lines, int from, const std::string& text) {
  for (const std::string& l : lines)
    if (Columns(l, from, from + static_cast<int>(text.size()) - 1) == text) return &l;
  return nullptr;
}

TEST_F(CostBreakdownTest, TheDemoCasementsLabourStockGlassAndTotalAreWorkedOutByHand) {
  const std::vector<std::string> lines = PrintCasement();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("COST BREAKDOWN - WINDOW") != std::string::npos; }));

  // 234 minutes at 24.00 an hour: 234 x 24 / 60 = 93.60.
  const std::string* labour = LineWith(lines, 16, "LABOUR");
  ASSERT_NE(labour, nullptr);
  EXPECT_EQ(Columns(*labour, 67, 70), "MINS");
  EXPECT_EQ(Columns(*labour, 72, 78), " 234.00");
  EXPECT_EQ(Columns(*labour, 81, 87), "  24.00");
  EXPECT_EQ(Columns(*labour, 89, 96), "   93.60");
  EXPECT_EQ(Columns(*labour, 123, 131), "    93.60");

  // The frame: 4 x 1.206 = 4.824 m at 5.85 = 28.2204, wastage 8 %: 0.38592 m
  // costing 2.257632; together 30.478032.
  const std::string* frame = LineWith(lines, 2, "EF70-101-W");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Columns(*frame, 67, 69), "MTR");
  EXPECT_EQ(Columns(*frame, 72, 79), "   4.824");
  EXPECT_EQ(Columns(*frame, 81, 87), "   5.85");
  EXPECT_EQ(Columns(*frame, 89, 96), "   28.22");
  EXPECT_EQ(Columns(*frame, 98, 104), "  0.386");
  EXPECT_EQ(Columns(*frame, 106, 112), "   5.85");
  EXPECT_EQ(Columns(*frame, 114, 121), "    2.26");
  EXPECT_EQ(Columns(*frame, 123, 131), "    30.48");
  for (int col : {15, 66, 71, 80, 88, 97, 105, 113, 122})
    EXPECT_EQ((*frame)[static_cast<std::size_t>(col - 1)], '\xB3') << col;

  // Two espagnolette handles, counted: the quantities keep their whole part
  // only, in its place.
  const std::string* handle = LineWith(lines, 2, "CH-EH-W");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Columns(*handle, 67, 69), "QTY");
  EXPECT_EQ(Columns(*handle, 72, 79), "   2    ");
  EXPECT_EQ(Columns(*handle, 98, 104), "  0    ");
  EXPECT_EQ(Columns(*handle, 89, 96), "    8.40");

  // The two panes, one line each, after the stock items; then the total:
  // 332.50537 worked by hand in demo_casement_totals.h.
  std::vector<std::size_t> glass;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (Columns(lines[k], 2, 6) == "GLASS") glass.push_back(k);
  ASSERT_EQ(glass.size(), 2u);
  EXPECT_EQ(Columns(lines[glass[0]], 67, 68), "M2");
  const std::string* total = LineWith(lines, 67, "TOTAL");
  ASSERT_NE(total, nullptr);
  EXPECT_NEAR(Number(Columns(*total, 123, 131)), test::Level1Total, 0.01);
  EXPECT_LT(handle - lines.data(), static_cast<std::ptrdiff_t>(glass[0]));
  EXPECT_LT(glass[1], static_cast<std::size_t>(total - lines.data()));

  // The TOTAL's columns are the sums of the lines above it.
  double unit = 0, wastage = 0, all = 0;
  for (const std::string* l = labour; l < total; ++l) {
    if (Columns(*l, 89, 96).find('.') == std::string::npos) continue;
    unit += Number(Columns(*l, 89, 96));
    wastage += Number(Columns(*l, 114, 121));
    all += Number(Columns(*l, 123, 131));
  }
  EXPECT_NEAR(Number(Columns(*total, 89, 96)), unit, 0.05);
  EXPECT_NEAR(Number(Columns(*total, 114, 121)), wastage, 0.05);
  EXPECT_NEAR(Number(Columns(*total, 123, 131)), all, 0.05);
}

TEST_F(CostBreakdownTest, AFixedPriceWindowShowsNoLabourAndOnlyTheFixedPriceUnderTotal) {
  Descriptor.PriceFromGrid = 1;
  ItemTypeTotals(ItemTypeWindow, 2)[5] = 250;  // the window's level-1 total: its fixed cost
  const std::vector<std::string> lines = PrintCasement();
  const std::string* labour = LineWith(lines, 16, "LABOUR");
  ASSERT_NE(labour, nullptr);
  EXPECT_EQ(Columns(*labour, 72, 78), "   0.00");
  EXPECT_EQ(Columns(*labour, 81, 87), "   0.00");
  EXPECT_EQ(Columns(*labour, 89, 96), "    0.00");
  const std::string* total = LineWith(lines, 67, "TOTAL");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(Columns(*total, 89, 96), "        ");
  EXPECT_EQ(Columns(*total, 114, 121), "        ");
  EXPECT_EQ(Columns(*total, 123, 131), "   250.00");
}

TEST_F(CostBreakdownTest, HideUnpricedLeavesOutItemsOfPriceZeroAndTheirCostFromTheTotal) {
  // The keeps (six at 0.35) made free, and a stock item of the set with
  // wastage but no quantity.
  SetRealField(*TableRecord(SetupTables.StockItems, StockItemNumber("CH-MK")), StockItemRec::Price1, 0);
  const int32_t unused = StockItemNumber("CH-EH-C");
  AddStockTotals(unused, 1, 2, 0, 3);
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    SetHideUnpriced(hide);
    const std::vector<std::string> lines = PrintCasement();
    EXPECT_EQ(LineWith(lines, 2, "CH-MK") != nullptr, !hide);
    EXPECT_EQ(LineWith(lines, 2, "CH-EH-C"), nullptr);
    const std::string* total = LineWith(lines, 67, "TOTAL");
    ASSERT_NE(total, nullptr);
    // 332.50537 less the six keeps' 2.10.
    EXPECT_NEAR(Number(Columns(*total, 123, 131)), test::Level1Total - 2.10, 0.01);
  }
}

TEST_F(CostBreakdownTest, TheTotalsPagesShowNoRateAndTheItemTotalsAreLeftOutWithTheirSwitch) {
  struct Case {
    uint16_t Flags;
    const char* Title;
  };
  for (const Case& c : {Case{StepItemTotals, "COST BREAKDOWN - ITEM TOTALS"},
                        Case{StepOrderTotals, "COST BREAKDOWN - ORDER ITEM TOTALS"}}) {
    SCOPED_TRACE(c.Title);
    const std::vector<std::string> lines = PrintTotals(c.Flags);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.Title) != std::string::npos; }));
    const std::string* labour = LineWith(lines, 16, "LABOUR");
    ASSERT_NE(labour, nullptr);
    EXPECT_EQ(Columns(*labour, 72, 78), " 234.00");
    EXPECT_EQ(Columns(*labour, 81, 87), "       ");
    EXPECT_EQ(Columns(*labour, 89, 96), "   93.60");
    // One GLASS line of the set's totals: two panes of 19.6755 and 0.983775.
    const std::string* glass = LineWith(lines, 2, "GLASS");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(Columns(*glass, 16, 20), "GLASS");
    EXPECT_EQ(Columns(*glass, 89, 96), "   39.35");
    EXPECT_EQ(Columns(*glass, 114, 121), "    1.97");
    const std::string* total = LineWith(lines, 67, "TOTAL");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(Number(Columns(*total, 123, 131)), test::Level1Total, 0.01);
  }
  SetNoItemTotals(true);
  EXPECT_TRUE(PrintTotals(StepItemTotals).empty());
  EXPECT_FALSE(PrintTotals(StepOrderTotals).empty());
}

TEST_F(CostBreakdownTest, AStepKindSwitchedOffPrintsNothing) {
  SetWindowSteps(false);
  EXPECT_TRUE(PrintCasement().empty());
}

// A batch whose run set holds, by hand: window labour 60 minutes costing
// 24.00 and roof labour 30 minutes costing 12.00; 10 m of the frame with
// 0.8 m wastage at 5.85 (58.50 and 4.68); glass of 1.5 m2 costing 45.00 and
// 0.075 m2 wastage costing 2.25.
class BatchCostBreakdownTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    BatchRun = BatchRunState{};
    ResetAllTotals();
    ResetTotals();
    ItemTypeTotals(ItemTypeWindow, 5)[RowMinutes1] = 60;
    ItemTypeTotals(ItemTypeWindow, 5)[RowLabourCost] = 24;
    ItemTypeTotals(ItemTypeRoof, 5)[RowMinutes1] = 30;
    ItemTypeTotals(ItemTypeRoof, 5)[RowLabourCost] = 12;
    AddStockTotals(StockItemNumber("EF70-101-W"), 1, 5, 10, 0.8);
    Totals.Glass[0][4] = GlassTotals{1.5, 0.075, 45, 2.25};
  }
  void TearDown() override {
    BatchRun = BatchRunState{};
    test::DocumentTest::TearDown();
  }
  std::vector<std::string> Report() {
    return PrintedLines(Printed([] {
      Channel.NormalWidth = 80;
      Channel.CondensedWidth = 132;
      RunBatchReports(ReportBatchCostBreakdown, 7);
    }));
  }
};

TEST_F(BatchCostBreakdownTest, TheBatchsTotalsPrintOnOnePageCountedOnItsOwnPass) {
  const std::vector<std::string> lines = Report();
  const auto has = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(has("BATCH COST BREAKDOWN"), 1);
  EXPECT_EQ(has("PAGE 1 OF 1"), 1);
  EXPECT_EQ(has("000007"), 1);
  const std::string* labour = LineWith(lines, 16, "LABOUR");
  ASSERT_NE(labour, nullptr);
  EXPECT_EQ(Columns(*labour, 72, 78), "  90.00");
  EXPECT_EQ(Columns(*labour, 81, 87), "       ");
  EXPECT_EQ(Columns(*labour, 89, 96), "   36.00");
  const std::string* frame = LineWith(lines, 2, "EF70-101-W");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Columns(*frame, 72, 79), "  10.000");
  EXPECT_EQ(Columns(*frame, 89, 96), "   58.50");
  EXPECT_EQ(Columns(*frame, 114, 121), "    4.68");
  const std::string* glass = LineWith(lines, 2, "GLASS");
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(Columns(*glass, 72, 79), "   1.500");
  EXPECT_EQ(Columns(*glass, 98, 104), "  0.075");
  // 36.00 + 58.50 + 45.00 = 139.50; 4.68 + 2.25 = 6.93; in all 146.43.
  const std::string* total = LineWith(lines, 67, "TOTAL");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(Columns(*total, 89, 96), "  139.50");
  EXPECT_EQ(Columns(*total, 114, 121), "    6.93");
  EXPECT_EQ(Columns(*total, 123, 131), "   146.43");
}

TEST_F(BatchCostBreakdownTest, ACancelledBatchRunPrintsNothing) {
  BatchRun.Cancelled = true;
  EXPECT_TRUE(Report().empty());
}

// The demo store's order of a Victorian and four windows through the job
// report run on the 9-pin printer, read back by its decoder.
class DemoCostBreakdownTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    UseDemoOrder("000001");
  }
  // The decoded text lines, in page order.
  std::vector<std::string> PrintOrder() {
    bool printed = false, errors = false, aborted = false;
    const test::PrintedPage page = PrintedOnPrinter(ReportCostBreakdown, [&] {
      PrintJobReport(ReportCostBreakdown, nullptr, 1, 0, printed, errors, aborted);
    });
    EXPECT_TRUE(printed);
    EXPECT_FALSE(errors);
    EXPECT_FALSE(aborted);
    std::vector<std::string> lines;
    for (const auto& [n, text] : page.Lines) lines.push_back(text);
    return lines;
  }
};

TEST_F(DemoCostBreakdownTest, EveryStepHasItsPageEachItemItsTotalsAndTheLastPageTheOrders) {
  const std::vector<std::string> lines = PrintOrder();
  std::vector<std::string> titles;  // of each page
  std::vector<std::pair<int, int>> pages;  // its "PAGE n OF m"
  for (const std::string& l : lines) {
    const std::size_t at = l.find("COST BREAKDOWN - ");
    const std::size_t page = l.find("PAGE ");
    if (at != std::string::npos && page != std::string::npos) {
      titles.push_back(l.substr(at, l.find("  ", at) - at));
      const std::size_t of = l.find(" OF ", page);
      pages.emplace_back(std::stoi(l.substr(page + 5, of - page - 5)), std::stoi(l.substr(of + 4)));
    }
  }
  // Each item counts its own pages, 1 to m, and so do the order's totals:
  // the counting pass found as many pages as were printed.
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const bool last = k + 1 == pages.size() || pages[k + 1].first == 1;
    EXPECT_EQ(pages[k].first, k == 0 || pages[k].first == 1 ? 1 : pages[k - 1].first + 1) << k;
    if (last) {
      EXPECT_EQ(pages[k].first, pages[k].second) << titles[k];
    }
  }
  ASSERT_FALSE(titles.empty());
  for (const char* kind : {"COST BREAKDOWN - WINDOW", "COST BREAKDOWN - MISCELLANEOUS", "COST BREAKDOWN - ROOF"})
    EXPECT_NE(std::find(titles.begin(), titles.end(), kind), titles.end()) << kind;
  // Item totals follow the Victorian, the one structure (on two pages).
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "COST BREAKDOWN - ITEM TOTALS"), 2);
  EXPECT_EQ(titles.back(), "COST BREAKDOWN - ORDER ITEM TOTALS");
  // The order's glass is the Victorian's (its item totals' one GLASS line)
  // and the window items' panes, each item once.
  double items = 0, order = 0;
  bool inOrder = false, afterItemTotals = false;
  for (const std::string& l : lines) {
    if (l.find("COST BREAKDOWN - ORDER ITEM TOTALS") != std::string::npos) inOrder = true;
    if (l.find("COST BREAKDOWN - ITEM TOTALS") != std::string::npos) afterItemTotals = true;
    if (Columns(l, 2, 6) != "GLASS") continue;
    if (inOrder) order += Number(Columns(l, 72, 79));
    else if (afterItemTotals) items += Number(Columns(l, 72, 79));
  }
  EXPECT_GT(items, 0);
  EXPECT_NEAR(order, items, 0.0015);
}

}  // namespace
}  // namespace kelvor
