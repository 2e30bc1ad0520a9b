// The batch materials demand printed from the run's totals and the bar
// optimisation's groups: stock items chosen from the demo setup and given
// demand codes, quantities and bars by hand, every other item's demand
// code 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/batch/bar_optimisation.h"
#include "calc/partslist/total_sets.h"
#include "documents/batch_demand.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

using test::Columns;

class BatchDemandTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    ClearTotalSet(5);
    Totals = TotalSets{};
    for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n) {
      SetupRecord& r = Item(n);
      SetInt16Field(r, StockItemRec::LabelCode, 0);
      SetFlagField(r, StockItemRec::Optimise, false);
    }
    // Line 9 of the report toggles, words 2 to 4 (toggles 28 to 30):
    // include wastage, the LABOUR line, the GLASS line.
    SetToggles(false, false, false);
  }
  void TearDown() override {
    ClearTotalSet(5);
    Totals = TotalSets{};
    test::DocumentTest::TearDown();
  }
  static SetupRecord& Item(int32_t n) { return *TableRecord(SetupTables.StockItems, n); }
  static void SetToggles(bool wastage, bool labour, bool glass) {
    FixedBlocks.Toggles40[27] = wastage;
    FixedBlocks.Toggles40[28] = labour;
    FixedBlocks.Toggles40[29] = glass;
  }
  // Stock item N with its demand code, part number and description; a bar
  // item (cut to length) when Bar, cut from 6500 mm bars when Optimised.
  static void Demand(int32_t n, int code, const std::string& part, const std::string& description, bool bar,
                     bool optimised) {
    SetupRecord& r = Item(n);
    SetInt16Field(r, StockItemRec::LabelCode, code);
    SetTextField(r, StockItemRec::SecondCode, 20, part);
    SetTextField(r, StockItemRec::Description, 50, description);
    SetFlagField(r, StockItemRec::PrepTimes, bar);
    SetFlagField(r, StockItemRec::Optimise, optimised);
    SetInt32Field(r, StockItemRec::StockLength, 6500);
  }
  // A group of the optimisation whose last piece is on bar Bars.
  static OptimisedGroup Group(const std::string& code, int32_t bars) {
    OptimisedGroup g;
    g.BarCode = code;
    for (int32_t b = 1; b <= bars; ++b) {
      OptimisedPiece p;
      p.BarNumber = b;
      p.CutLength = 2000;
      g.Pieces.push_back(p);
    }
    return g;
  }

  std::vector<std::string> Report(const OptimisedGroups& groups) {
    return test::PrintedLines(Printed([&] {
      Channel.OutputOn = true;
      Channel.PageNumber = 0;
      PrintBatchDemand(groups, true, 12, "28:12:26", "10:30");
    }));
  }
  // The body lines: those with a unit in columns 76 to 79.
  static std::vector<std::string> Body(const std::vector<std::string>& lines) {
    std::vector<std::string> body;
    for (const std::string& l : lines) {
      const std::string unit = Columns(l, 76, 79);
      if (unit == "QTY " || unit == "MTR " || unit == "BAR " || unit == "MINS" || unit == "M2  ") body.push_back(l);
    }
    return body;
  }
};

TEST_F(BatchDemandTest, LinesBySortedCodeWithLabourFirstAndGlassLast) {
  Demand(1, 5, "SCREW-40", "FRAME SCREW 40MM", false, false);
  Demand(2, 7, "GASKET-E", "EPDM GLAZING GASKET", true, false);
  Demand(3, 3, "EF70-OF", "OUTER FRAME", true, true);
  Demand(4, 3, "EF70-OF", "OUTER FRAME (SECOND ENTRY)", true, true);  // the same part: no line of its own
  Demand(5, 0, "NOCODE", "NOT ON THE DEMAND", false, false);
  Demand(6, 4, "UNUSED", "NONE TAKEN", false, false);
  AddStockTotals(1, 1, 5, 12, 3);
  AddStockTotals(2, 1, 5, 14.5, 0.75);
  AddStockTotals(5, 1, 5, 40, 0);  // a demand code of 0: no line whatever its quantity
  // Window and base rows of the run set: 90 + 30 labour minutes.
  Totals.ItemRows[0][5][RowMinutes1] = 90;
  Totals.ItemRows[4][5][RowMinutes1] = 30;
  Totals.Glass[0][4].Area = 3.25;
  Totals.Glass[0][4].WastageArea = 0.25;
  SetToggles(false, true, true);
  const OptimisedGroups groups = {Group("EF70-OF", 3), Group("EF70-SASH", 4)};

  const std::vector<std::string> lines = Report(groups);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("BATCH MATERIALS DEMAND") != std::string::npos; }),
            1);
  const std::vector<std::string> body = Body(lines);
  struct Expected {
    const char* number;
    const char* part;
    const char* quantity;
    const char* unit;
  };
  // Sorted by code: LABOUR (0), the bars (3), the screws (5), the gasket
  // (7), GLASS (999); numbered over the codes.
  const std::vector<Expected> expected = {{"  1", "LABOUR", "  120", "MINS"},
                                          {"  2", "EF70-OF", "    3", "BAR "},
                                          {"  3", "SCREW-40", "   12", "QTY "},
                                          {"  4", "GASKET-E", "   14.50", "MTR "},
                                          {"  5", "GLASS", "    3.25", "M2  "}};
  ASSERT_EQ(body.size(), expected.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    SCOPED_TRACE(body[i]);
    EXPECT_EQ(Columns(body[i], 2, 4), expected[i].number);
    EXPECT_EQ(TrimBoth(Columns(body[i], 6, 20)), expected[i].part);
    const std::string quantity = expected[i].quantity;
    EXPECT_EQ(Columns(body[i], 67, 66 + static_cast<int>(quantity.size())), quantity);
    EXPECT_EQ(Columns(body[i], 76, 79), expected[i].unit);
    // The separators in the rule style, the frame's sides in its own.
    for (int c : {5, 21, 66, 75}) EXPECT_EQ(body[i][static_cast<std::size_t>(c - 1)], '\xB3') << c;
    EXPECT_EQ(body[i].front(), '\xBA');
  }
  EXPECT_EQ(TrimBoth(Columns(body[2], 22, 65)), "FRAME SCREW 40MM");
}

TEST_F(BatchDemandTest, WastageIsAddedWhenAskedAndSwitchedOffLinesAreLeftOut) {
  Demand(1, 5, "SCREW-40", "FRAME SCREW 40MM", false, false);
  Demand(2, 7, "GASKET-E", "EPDM GLAZING GASKET", true, false);
  AddStockTotals(1, 1, 5, 12, 3);
  AddStockTotals(2, 1, 5, 14.5, 0.75);
  Totals.ItemRows[0][5][RowMinutes1] = 90;
  Totals.Glass[0][4].Area = 3.25;
  Totals.Glass[0][4].WastageArea = 0.25;
  SetToggles(true, false, true);
  const std::vector<std::string> body = Body(Report({}));
  ASSERT_EQ(body.size(), 3u);  // no LABOUR line
  EXPECT_EQ(Columns(body[0], 67, 71), "   15");     // 12 + 3
  EXPECT_EQ(Columns(body[1], 67, 74), "   15.25");  // 14.50 + 0.75
  EXPECT_EQ(Columns(body[2], 67, 74), "    3.50");  // 3.25 + 0.25 m2
  EXPECT_EQ(Columns(body[0], 2, 4), "  1");
}

TEST_F(BatchDemandTest, BarsOfAPartCutInTwoFinishesAreCountedTogether) {
  Demand(3, 3, "EF70-OF", "OUTER FRAME", true, true);
  Demand(8, 6, "EF70-SASH", "SASH", true, true);  // no group: no bars, no line
  OptimisedGroup white = Group("EF70-OF", 3);
  OptimisedGroup oak = Group("EF70-OF", 2);
  oak.FinishName = "GOLDEN OAK";
  const std::vector<std::string> body = Body(Report({white, oak}));
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(Columns(body[0], 67, 71), "    5");
}

}  // namespace
}  // namespace kelvor
