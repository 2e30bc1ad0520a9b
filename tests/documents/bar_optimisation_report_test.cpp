#include "calc/batch/batch_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/batch/batch_files.h"
#include "calc/batch/batch_pieces.h"
#include "foundation/text_convert.h"
#include "setupdata/fixed_blocks.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

OptimisationPiece Piece(double cut, const std::string& code = "EF70-101", const std::string& finish = "WHITE") {
  OptimisationPiece p;
  p.StockItem = 1;
  p.Quantity = 1;
  p.CutLength = cut;
  p.StockLength = 6500;
  p.Bin = 3;
  p.BarCode = code;
  p.FinishName = finish;
  p.Description = "OUTER FRAME";
  return p;
}

// A contents line as the batch run writes it: order number at column 2,
// client at 10, item at 33, bin at 73, on a ruled line of 80.
std::string ContentsLine(const std::string& order, const std::string& client, const std::string& item, int bin) {
  std::string line(80, ' ');
  line[0] = line[8] = line[31] = line[71] = line[79] = '\xB3';
  line.replace(1, order.size(), order);
  line.replace(9, client.size(), client);
  line.replace(32, item.size(), item);
  const std::string b = std::to_string(bin);
  line.replace(77 - b.size(), b.size(), b);
  return line;
}

class BarReportTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    Env.OptimisationDirectory = Top.Dir();
    Env.CuttingListDirectory = Top.Dir();
    Env.LowMemoryMode = false;
    BatchRun = BatchRunState{};
    MiscSettings& m = FixedBlocks.Misc;
    m.SawCut1 = 3;
    m.SawCut2 = 0;
    m.OptimisationFlags[3] = true;  // both ends cut
    m.BarLengthFlag = true;         // square cuts
    m.BarOptimiserValue = 5;
    m.OptimisationValue = 1000;
    m.FillDepthLimit = 5;
    m.FillLimit2 = 8;
    m.OptimisationReportFlags = {false, false};
  }
  void TearDown() override {
    BatchRun = BatchRunState{};
    test::DocumentTest::TearDown();
  }

  void WriteBatch(const std::vector<std::string>& contents, const std::vector<OptimisationPiece>& pieces) {
    std::string bytes;
    for (const std::string& line : contents) {
      const OptimisationRecord r = EncodeContentsLine(line);
      bytes.append(r.begin(), r.end());
    }
    for (const OptimisationPiece& p : pieces) {
      const OptimisationRecord r = EncodeOptimisationPiece(p);
      bytes.append(r.begin(), r.end());
    }
    test::WriteWholeFile(Top / "OPTIM.$$$", bytes);
  }

  std::vector<std::string> Report(int width = 80, int lines = 66) {
    return test::PrintedLines(Printed([] { RunBatchReports(ReportBarOptimisation, 7); }, width, lines));
  }
};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) found.push_back(l);
  return found;
}

TEST_F(BarReportTest, TheWorkedBatchAndItsBarSummary) {
  const std::vector<OptimisationPiece> pieces = {Piece(3200), Piece(3200), Piece(2000),
                                                 Piece(1500), Piece(1200), Piece(1000)};
  WriteBatch({ContentsLine("000001", "REAR CONSERVATORY", "WINDOW CASEMENT 1200 by 1200", 3)}, pieces);
  // Bars: 6500 - 2 x 3206 = 88; 6500 - 2006 - 1506 - 1206 - 1006 = 776.
  // Total bar used 2 x 6500 = 13000; wastage (88 + 776) / 13000 = 6.646 %.
  // The summary's labels stand at column 5 (19 characters), lengths 7 wide
  // at 27 and percentages 6 wide at 28.
  // Minimum retain 1000: both bars are waste, net 6.65 %, none retained.
  std::vector<std::string> out = Report();
  EXPECT_TRUE(Has(out, "BAR OPTIMISATION"));
  EXPECT_TRUE(Has(out, "BATCH NUMBER  : 000007"));
  EXPECT_TRUE(Has(out, "BATCH CONTENTS"));
  EXPECT_TRUE(Has(out, "WINDOW CASEMENT 1200 by 1200"));
  EXPECT_TRUE(Has(out, "CUTTING LIST FOR EF70-101 OUTER FRAME WHITE"));
  EXPECT_TRUE(Has(out, "PAGE 2 OF 2"));
  EXPECT_TRUE(Has(out, "BAR NO : 1"));
  EXPECT_TRUE(Has(out, "REMAINING :   88mm"));
  EXPECT_TRUE(Has(out, "REMAINING :  776mm"));
  EXPECT_TRUE(Has(out, "TOTAL BAR USED    :     13000 mm"));
  EXPECT_TRUE(Has(out, "REQUESTED WASTAGE :      5.00 %"));
  EXPECT_TRUE(Has(out, "TOTAL WASTAGE     :      6.65 %"));
  EXPECT_TRUE(Has(out, "NET WASTAGE       :      6.65 %"));
  EXPECT_TRUE(Has(out, "MIN RETAIN LENGTH :      1000 mm"));
  EXPECT_TRUE(Has(out, "RETAINED BAR      :      NONE"));
  // The piece rows: cut number at 2, length at 9, bin at 17.
  std::vector<std::string> rows;
  for (const std::string& l : out)
    if (l.size() > 20 && (l.substr(1, 5) == "    1" || l.substr(1, 5).find_first_not_of(' ') != std::string::npos) &&
        l[7] == '\xB3' && l.substr(8, 5).find_first_not_of(" 0123456789") == std::string::npos &&
        l.substr(8, 5) != "     ")
      rows.push_back(l.substr(1, 5) + "|" + l.substr(8, 5) + "|" + l.substr(16, 3));
  EXPECT_EQ(rows, (std::vector<std::string>{"    1| 3200|  3", "    2| 3200|  3", "    3| 2000|  3",
                                             "    4| 1500|  3", "    5| 1200|  3", "    6| 1000|  3"}));

  // Minimum retain 500: the 776 bar is kept; net wastage 88 / 13000 = 0.68 %.
  FixedBlocks.Misc.OptimisationValue = 500;
  out = Report();
  EXPECT_TRUE(Has(out, "NET WASTAGE       :      0.68 %"));
  EXPECT_TRUE(Has(out, "RETAINED BAR      :       776 mm"));
  EXPECT_FALSE(Has(out, "NONE"));
}

TEST_F(BarReportTest, AKeptBarOfTheTwoBarExample) {
  // 6000 bar, saw cut 5 both ends, square, no allowance: 2500 and 2400
  // leave 6000 - 2510 - 2410 = 1080, kept with a minimum retain of 1000.
  FixedBlocks.Misc.SawCut1 = 5;
  FixedBlocks.Misc.BarOptimiserValue = 20;
  OptimisationPiece a = Piece(2500), b = Piece(2400);
  a.StockLength = b.StockLength = 6000;
  WriteBatch({}, {a, b});
  const std::vector<std::string> out = Report();
  EXPECT_TRUE(Has(out, "REMAINING : 1080mm"));
  EXPECT_TRUE(Has(out, "NET WASTAGE       :      0.00 %"));
  EXPECT_TRUE(Has(out, "RETAINED BAR      :      1080 mm"));
}

TEST_F(BarReportTest, ColumnsByPageWidth) {
  // A page of 30 lines: the first column takes bars at lines 14 and 19
  // (24 is not below 30 - 1 - 6), so three one-piece bars need two columns
  // where there are two.
  WriteBatch({}, {Piece(6000), Piece(5900), Piece(5800)});
  struct Case {
    int width;
    std::vector<int> itemColumns;  // where " ITEM" stands in the heading row
  };
  for (const Case& c : {Case{60, {2}}, Case{80, {2, 42}}, Case{120, {2, 42}}, Case{200, {2, 68}}}) {
    SCOPED_TRACE(c.width);
    const std::vector<std::string> out = Report(c.width, 30);
    const std::vector<std::string> headings = Matching(out, "LEFT END");
    ASSERT_FALSE(headings.empty());
    std::vector<int> at;
    for (std::size_t p = headings[0].find(" ITEM"); p != std::string::npos; p = headings[0].find(" ITEM", p + 1))
      at.push_back(static_cast<int>(p) + 1);
    EXPECT_EQ(at, c.itemColumns);
  }
}

TEST_F(BarReportTest, ASummaryThatDoesNotFitItsColumnMovesOn) {
  // 30 lines a page, two columns: each column holds two one-piece bars
  // (lines 14 to 23), which leave its line count at 24, not below
  // 30 - 0 retained - 10 = 20. With two bars the summary takes the empty
  // second column from its first heading row; with four no column is left,
  // and it starts the first column of a further page of the group.
  struct Case {
    int bars;
    bool nextPage;
  };
  for (const Case& c : {Case{2, false}, Case{4, true}}) {
    SCOPED_TRACE(c.bars);
    std::vector<OptimisationPiece> pieces;
    for (int n = 0; n < c.bars; ++n) pieces.push_back(Piece(6000 - 10 * n));
    WriteBatch({}, pieces);
    const std::vector<std::string> out = Report(80, 30);
    const auto cont = std::find_if(out.begin(), out.end(), [](const std::string& l) {
      return l.find("CUTTING LIST FOR EF70-101 OUTER FRAME WHITE (CONT)") != std::string::npos;
    });
    EXPECT_EQ(cont != out.end(), c.nextPage);
    const auto summary = std::find_if(out.begin(), out.end(),
                                      [](const std::string& l) { return l.find("BAR SUMMARY") != std::string::npos; });
    ASSERT_NE(summary, out.end());
    if (c.nextPage) {
      EXPECT_GT(summary - cont, 0);
      EXPECT_EQ(summary->find("BAR SUMMARY"), 14u);  // column 15 of the first column
      EXPECT_FALSE(Has(std::vector<std::string>(cont, out.end()), "LEFT END"));
    } else {
      EXPECT_EQ(summary->find("BAR SUMMARY"), 40u + 14u);  // column 15 of the second column
      EXPECT_NE(summary->find("LEFT END"), std::string::npos);  // beside the first column's headings
    }
  }
}

TEST_F(BarReportTest, AnOrdersNumberOnlyOnAPagesFirstContentsLine) {
  // 20 lines a page: contents lines at 14, 15 and 16; at 17 the page ends,
  // and the fourth line starts the next page with the number again.
  std::vector<std::string> contents;
  for (int bin = 1; bin <= 4; ++bin) contents.push_back(ContentsLine("000001", "REAR CONSERVATORY", "WINDOW", bin));
  contents.push_back(ContentsLine("000002", "FRONT PORCH", "WINDOW", 5));
  WriteBatch(contents, {Piece(1000)});
  const std::vector<std::string> out = Report(80, 20);
  std::vector<std::string> shown;
  for (const std::string& l : Matching(out, "WINDOW")) shown.push_back(TrimTrailing(l.substr(1, 7)));
  EXPECT_EQ(shown, (std::vector<std::string>{"000001", "", "", "000001", "000002"}));
}

TEST_F(BarReportTest, EndCutsShowTheirCodeAndAnyAngleButFortyFiveAndSquare) {
  // End codes 2 and 3 are M and S (text list 667); 44.96 is not 45 within
  // 0.001 and prints, one decimal, 5 wide from column 25; 45 is left blank.
  OptimisationPiece p = Piece(1234);
  p.EndCode1 = 2;
  p.EndAngle1 = 44.96;
  p.EndCode2 = 3;
  p.EndAngle2 = 45;
  WriteBatch({}, {p});
  const std::vector<std::string> rows = Matching(Report(), " 1234 ");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(test::Columns(rows[0], 21, 39), "M  \xB3 45.0\xB3S  \xB3     ");
}

TEST_F(BarReportTest, ACancelledRunPrintsNothing) {
  WriteBatch({}, {Piece(1000)});
  BatchRun.Cancelled = true;
  EXPECT_TRUE(Report().empty());
}

TEST_F(BarReportTest, CuttingListLabelsReplayTheirKeptValues) {
  // Two labels kept by hand in BCLL.$$$: "FRAME", "1200" from byte 1, and
  // "SASH", "800" from byte 13; a third piece has no label.
  const std::string bcll = std::string("\x05" "FRAME" "\x04" "1200" "\xff") + "\x04" "SASH" "\x03" "800" "\xff";
  test::WriteWholeFile(Top / "BCLL.$$$", bcll);
  OptimisationPiece frame = Piece(1200), sash = Piece(800), bead = Piece(700);
  frame.CuttingListPosition = 1;
  sash.CuttingListPosition = 13;
  WriteBatch({}, {frame, sash, bead});
  LabelPrinterRecord& profile = FixedBlocks.Misc.ProfileLabels;
  profile.Geometry = {2, 3, 0, 0, 0, 12, 2, 2, 0, 0};
  profile.TemplateName = "PROFILE.DFT";
  profile.Device.Port = "LABELS.PRN";
  test::WriteWholeFile(Env.SetupDirectory + "PROFILE.DFT", "BAR LABELS\r\nTEST\r\n<1 8>\r\nL<2 5>\r\n");
  const auto labels = [&] {
    bool failed = true;
    InitLabelPrinter(profile, failed);
    EXPECT_FALSE(failed);
    RunBatchReports(ReportBarLabels, 7);
    EndLabelJob(false);
    return test::PrintedLines(test::ReadWholeFile(Top / "LABELS.PRN"));
  };
  const std::vector<std::string> out = labels();
  // The longest piece first: the frame's label, then the sash's, in one row.
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(TrimTrailing(out[0]), "FRAME         SASH");
  EXPECT_EQ(TrimTrailing(out[1]), "L1200         L800");

  // A batch whose pieces have no labels prints none and ends no sheet.
  std::filesystem::remove(Top / "LABELS.PRN");
  WriteBatch({}, {bead});
  const std::vector<std::string> none = labels();
  EXPECT_FALSE(Has(none, "FRAME"));
  EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](const std::string& l) { return TrimTrailing(l).empty(); }));
}

}  // namespace
}  // namespace kelvor
