// The packing list of the demo casement, printed to a file and read back:
// equal pieces merged and numbered from the run's step number, the
// condensed pitch around each table line, and a step without parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "documents/packing_list.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

using test::Columns;
using test::PrintedLines;

// The packing list's window steps, window picture and window positions by
// their places in the forty report toggles.
constexpr int WindowSteps = 7, WindowPicture = 8, WindowPositions = 20;
void SetToggle(int n, bool on) { FixedBlocks.Toggles40[static_cast<std::size_t>(n - 1)] = on; }

class PackingListTest : public test::DocumentTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;
  ReportRun Run;

  void SetUp() override {
    test::DocumentTest::SetUp();
    SetToggle(WindowSteps, true);
    SetToggle(WindowPicture, false);
    SetToggle(WindowPositions, false);
    test::CalculateDemoCasement(Boxes, Descriptor);
    Run.Kind = ReportPackingList;
    Run.PrintingPass = true;
    Run.StepNumber = 5;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    test::DocumentTest::TearDown();
  }

  // The bytes of the casement's window step, the page 132 columns wide in
  // condensed print, the pitch codes marked.
  std::string Print() {
    ReportStep step = test::DemoCasementStep(Boxes, Descriptor);
    const std::string bytes = Printed([&] {
      Channel.NormalWidth = 80;
      Channel.CondensedWidth = 136;
      // What printer 1 sends for condensed and normal pitch.
      Channel.Printer.CondensedPitchCodes = "\x0F";
      Channel.Printer.NormalPitchCodes = "\x12";
      PrintPackingList(Run, step, true);
    });
    return bytes;
  }
};

struct Row {
  int Number;
  std::string Code;
  int Quantity;
  std::string Length;
};

std::vector<Row> Rows(const std::vector<std::string>& lines) {
  std::vector<Row> rows;
  for (std::string l : lines) {
    if (!l.empty() && l[0] == '\x12') l.erase(0, 1);
    if (!l.empty() && l[0] == '\x0F') l.erase(0, 1);
    const std::string number = Columns(l, 2, 4);
    if (number == "   " || number.find_first_not_of(" 0123456789") != std::string::npos) continue;
    if (Columns(l, 78, 80).find_first_not_of(" 0123456789") != std::string::npos) continue;
    const std::string code = Columns(l, 6, 25);
    rows.push_back({std::stoi(number), code.substr(0, code.find(' ')), std::stoi(Columns(l, 78, 80)), Columns(l, 82, 87)});
  }
  return rows;
}

TEST_F(PackingListTest, EqualPiecesMergeAndTheNumbersStepFromTheRunsStepNumber) {
  const std::vector<std::string> lines = PrintedLines(Print());
  const std::vector<Row> rows = Rows(lines);
  ASSERT_GT(rows.size(), 10u);
  // The first line carries the step number 5; the frame's two width
  // pieces of 1206 make one line of 2, so the next line is number 7.
  EXPECT_EQ(rows[0].Number, 5);
  EXPECT_EQ(rows[0].Code, "EF70-101-W");
  EXPECT_EQ(rows[0].Quantity, 2);
  EXPECT_EQ(rows[0].Length, " 1206w");
  EXPECT_EQ(rows[1].Number, 7);
  int next = 5;
  for (const Row& r : rows) {
    EXPECT_EQ(r.Number, next) << r.Code;
    next += r.Quantity;
  }
  // The run's step number stands one past the last number used.
  EXPECT_EQ(Run.StepNumber, next);
  // The two glass units close the list, one line each.
  const auto glass = std::count_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("4-16-4/") != std::string::npos; });
  EXPECT_EQ(glass, 2);
}

TEST_F(PackingListTest, EveryTableLinePrintsInCondensedPitch) {
  const std::string bytes = Print();
  const std::vector<std::string> lines = PrintedLines(bytes);
  // Each table line begins with the condensed pitch (after the normal
  // pitch that ended the line before it), and every switch is undone.
  int table = 0;
  for (std::string l : lines) {
    if (!l.empty() && l[0] == '\x12') l.erase(0, 1);
    if (l.find("EF70-") == std::string::npos && l.find("CHECKED") == std::string::npos) continue;
    ++table;
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), '\x0F') << l;
    if (l.find("CHECKED") != std::string::npos) {
      EXPECT_EQ(Columns(l.substr(1), 123, 129), "CHECKED");
    }
    EXPECT_EQ(l.size(), 137u) << l;  // the code and 136 columns
  }
  EXPECT_GT(table, 5);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x0F'), std::count(bytes.begin(), bytes.end(), '\x12'));
}

TEST_F(PackingListTest, AStepWithoutPartsPrintsItsTitleBlockAndNoTable) {
  ClearBDList();
  const std::vector<std::string> lines = PrintedLines(Print());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("PACKING LIST - WINDOW") != std::string::npos; }));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("CHECKED") != std::string::npos; }));
  EXPECT_EQ(Run.StepNumber, 5);
}

// The demo order's packing list on the 9-pin printer, read back by its
// decoder, with the roof and miscellaneous pictures each on a page of its
// own: the plan page is drawn in dots under its title block and counted,
// and the step's table follows on the next page under a new title block.
TEST_F(PackingListTest, OwnPagePicturesPrintInDotsOnACountedPageBeforeTheTable) {
  // The roof's and the miscellaneous steps, pictures and own pages.
  for (int t : {4, 5, 16, 10, 12, 13}) SetToggle(t, true);
  UseDemoOrder("000001");
  bool printed = false, errors = false, aborted = false;
  const test::PrintedPage page = PrintedOnPrinter(ReportPackingList, [&] {
    PrintJobReport(ReportPackingList, nullptr, 1, 0, printed, errors, aborted);
  });
  ASSERT_TRUE(printed);

  // Every page is 66 lines; a page's dots lie in its rows (12 to a line).
  struct Sheet {
    std::string Title, Count;
    bool Table = false;
    std::size_t Dots = 0;
  };
  std::map<int, Sheet> sheets;
  for (const auto& [n, text] : page.Lines) {
    Sheet& sheet = sheets[n / 66];
    const std::size_t at = text.find("PACKING LIST - "), count = text.find("PAGE ");
    if (at != std::string::npos && count != std::string::npos) {
      sheet.Title = text.substr(at, text.find("  ", at) - at);
      sheet.Count = text.substr(count + 5, text.find_last_not_of(' ') - count - 4);
    }
    if (text.find("CHECKED") != std::string::npos) sheet.Table = true;
  }
  for (const auto& [column, row] : page.Dots) ++sheets[row / 12 / 66].Dots;
  for (const char* title : {"PACKING LIST - ROOF", "PACKING LIST - MISCELLANEOUS"}) {
    SCOPED_TRACE(title);
    auto picture = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.second.Title == title; });
    ASSERT_NE(picture, sheets.end());
    EXPECT_FALSE(picture->second.Table);
    EXPECT_GT(picture->second.Dots, 100u);
    const auto table = std::next(picture);
    ASSERT_NE(table, sheets.end());
    EXPECT_EQ(table->second.Title, title);
    EXPECT_TRUE(table->second.Table);
    // The table's page is counted one after the picture's.
    const int n = std::stoi(picture->second.Count), m = std::stoi(table->second.Count);
    EXPECT_EQ(m, n + 1);
    EXPECT_EQ(table->second.Count.substr(table->second.Count.find(" OF ")),
              picture->second.Count.substr(picture->second.Count.find(" OF ")));
  }
}

}  // namespace
}  // namespace kelvor
