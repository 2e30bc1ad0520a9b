// The works order of the demo casement, printed to a file and read back:
// its CUTTING LIST worked by hand from the casement's cut lengths, merged
// and numbered, the separators at their columns with box lines on and off,
// the PARTS LIST and the GLAZING table; the special instructions, the hole
// lines of a piece with holes, and a miscellaneous step without glazing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "documents/report_options.h"
#include "documents/works_order.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

using test::Columns;
using test::PrintedLines;

// The toggles of the works order by their places in the setup file's
// forty report toggles.
void SetToggle(int n, bool on) { FixedBlocks.Toggles40[static_cast<std::size_t>(n - 1)] = on; }
constexpr int GlazingPictures = 1, GlazingPlain = 2, WindowSteps = 6, MiscSteps = 3, WindowPositions = 19,
              HolesOff = 39;

class WorksOrderTest : public test::DocumentTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;

  void SetUp() override {
    test::DocumentTest::SetUp();
    FixedBlocks.PaperLengths.Kinds[6].NormalWidth = 80;
    SetToggle(WindowSteps, true);
    SetToggle(MiscSteps, true);
    SetToggle(GlazingPictures, false);
    SetToggle(GlazingPlain, true);
    SetToggle(WindowPositions, false);
    test::CalculateDemoCasement(Boxes, Descriptor);
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    ReportOptions.OuterLineStyle = 2;
    ReportOptions.InnerLineStyle = 1;
    test::DocumentTest::TearDown();
  }

  ReportStep WindowStep() {
    ReportStep step = test::DemoCasementStep(Boxes, Descriptor);
    return step;
  }

  // The printed lines of one call of the works order on the printing pass.
  std::vector<std::string> Print(ReportStep step) {
    ReportRun run;
    run.Kind = ReportWorksOrder;
    run.PrintingPass = true;
    const std::string bytes = Printed([&] { PrintWorksOrder(run, step, true); });
    return PrintedLines(bytes);
  }
};

// The lines from the one holding Title to the next box bottom.
std::vector<std::string> Table(const std::vector<std::string>& lines, const std::string& title) {
  std::vector<std::string> table;
  auto at = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(title) != std::string::npos; });
  for (; at != lines.end(); ++at) {
    table.push_back(*at);
    if (!at->empty() && (*at)[0] == '\xC8') break;
  }
  return table;
}

// A title centred in an 80-column box line, worked by hand: from column
// (80 - its length) / 2.
std::string CentredTitle(const std::string& title) {
  std::string line(80, ' ');
  line.replace(static_cast<std::size_t>((80 - static_cast<int>(title.size())) / 2 - 1), title.size(), title);
  return line;
}

// The table's body lines: those whose part number column holds a code.
struct CutRow {
  int Number;
  std::string Code;
  int Quantity;
  int Length;
};
std::vector<CutRow> CutRows(const std::vector<std::string>& table) {
  std::vector<CutRow> rows;
  for (const std::string& l : table) {
    const std::string number = Columns(l, 2, 4), code = Columns(l, 6, 15);
    if (number.find_first_not_of(' ') == std::string::npos || number.find_first_not_of(" 0123456789") != std::string::npos)
      continue;
    CutRow r;
    r.Number = std::stoi(number);
    r.Code = code.substr(0, code.find(' '));
    r.Quantity = std::stoi(Columns(l, 37, 39));
    r.Length = std::stoi(Columns(l, 41, 45));
    rows.push_back(r);
  }
  return rows;
}

TEST_F(WorksOrderTest, TheDemoCasementsCuttingListMergesEqualPiecesAndNumbersThemByTheirQuantity) {
  const std::vector<std::string> lines = Print(WindowStep());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("WORKS ORDER - WINDOW") != std::string::npos; }),
            lines.end());
  const std::vector<std::string> table = Table(lines, "CUTTING LIST");
  ASSERT_GT(table.size(), 8u);
  // By hand: the frame's four sides of 1206 (two width and two height
  // pieces), the sashes' four members of 559 and four of 1150, the
  // mullion of 1188; the steels of 1080, 383 and 974. Equal pieces make one
  // line with their quantity in characters 37 to 39.
  struct Want {
    const char* Code;
    int Length;
    int Pieces;
    std::size_t Lines;
  };
  const Want wants[] = {{"EF70-101-W", 1206, 4, 2}, {"EF70-201-W", 559, 4, 1}, {"EF70-201-W", 1150, 4, 1},
                        {"EF70-301-W", 1188, 1, 1}, {"EF70-901", 1080, 4, 2},   {"EF70-903", 1080, 1, 1},
                        {"EF70-902", 383, 4, 1},    {"EF70-902", 974, 4, 1}};
  const std::vector<CutRow> rows = CutRows(table);
  for (const Want& w : wants) {
    int pieces = 0;
    std::size_t count = 0;
    for (const CutRow& r : rows)
      if (r.Code == w.Code && r.Length == w.Length) {
        pieces += r.Quantity;
        ++count;
      }
    EXPECT_EQ(pieces, w.Pieces) << w.Code << " " << w.Length;
    EXPECT_EQ(count, w.Lines) << w.Code << " " << w.Length;
  }
  // Numbers from 1, each line's number the last one's plus its quantity.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().Number, 1);
  for (std::size_t k = 1; k < rows.size(); ++k)
    EXPECT_EQ(rows[k].Number, rows[k - 1].Number + rows[k - 1].Quantity) << rows[k].Code;
  // The separators of every body line, single lines inside a double frame;
  // mitred ends of 45 degrees leave the angle columns blank.
  for (const std::string& l : table) {
    if (Columns(l, 2, 4).find_first_not_of(' ') == std::string::npos || Columns(l, 2, 4) == "ITM" ||
        Columns(l, 2, 4) == "NO.")
      continue;
    if (Columns(l, 2, 4).find_first_not_of(" 0123456789") != std::string::npos) continue;
    EXPECT_EQ(l[0], '\xBA');
    for (int col : {5, 16, 36, 40, 47, 56, 60, 66, 70, 76}) EXPECT_EQ(l[col - 1], '\xB3') << col << ": " << l;
    EXPECT_EQ(Columns(l, 61, 65), "     ") << l;
  }
}

TEST_F(WorksOrderTest, WithBoxLinesOffEverySeparatorIsABlankAndNoColumnMoves) {
  const std::vector<CutRow> boxed = CutRows(Table(Print(WindowStep()), "CUTTING LIST"));
  ReportOptions.OuterLineStyle = 0;
  ReportOptions.InnerLineStyle = 0;
  const std::vector<std::string> lines = Print(WindowStep());
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("CUTTING LIST") != std::string::npos; });
  ASSERT_NE(at, lines.end());
  const auto parts = std::find_if(at, lines.end(),
                                  [](const std::string& l) { return l.find("PARTS LIST") != std::string::npos; });
  std::vector<std::string> table(at, parts);
  const std::vector<CutRow> plain = CutRows(table);
  ASSERT_EQ(plain.size(), boxed.size());
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(plain[k].Code, boxed[k].Code);
    EXPECT_EQ(plain[k].Length, boxed[k].Length);
    EXPECT_EQ(plain[k].Quantity, boxed[k].Quantity);
  }
  for (const std::string& l : lines)
    for (char ch : l) EXPECT_TRUE(static_cast<unsigned char>(ch) < 0xB3 || static_cast<unsigned char>(ch) > 0xDA) << l;
}

TEST_F(WorksOrderTest, SpecialInstructionsPrintOnlyTheNotesGiven) {
  const auto has = [](const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_FALSE(has(Print(WindowStep()), "SPECIAL INSTRUCTIONS"));
  ReportStep step = WindowStep();
  step.Notes[1] = "FIT BEFORE FRIDAY";
  const std::vector<std::string> lines = Print(step);
  const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("SPECIAL INSTRUCTIONS") != std::string::npos;
  });
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(heading->find("SPECIAL INSTRUCTIONS"), static_cast<std::size_t>((80 - 20) / 2 - 1));
  ASSERT_NE(heading + 1, lines.end());
  EXPECT_EQ(Columns(*(heading + 1), 2, 18), "FIT BEFORE FRIDAY");
  EXPECT_EQ((*(heading + 2))[0], '\xC8');  // the box bottom right after the one note
}

TEST_F(WorksOrderTest, TheHoleLinesOfAPieceFollowItsLineWhenTheHolesAreShown) {
  // The mullion given one block of holes at 100, 250 and 400: running 100,
  // 350 and 750.
  for (RewindBDList(); PartsListEntry* e = CurrentBDRecord(); NextBDRecord())
    if (e->Kind == EntryStockItem && std::abs(e->Stock.CutLength - 1188) < 0.5) {
      e->HoleBlockCount = 1;
      e->Holes[0].Count = 3;
      e->Holes[0].Values[0] = 100;
      e->Holes[0].Values[1] = 250;
      e->Holes[0].Values[2] = 400;
    }
  for (bool shown : {true, false}) {
    SetToggle(HolesOff, !shown);
    const std::vector<std::string> table = Table(Print(WindowStep()), "CUTTING LIST");
    const auto mullion = std::find_if(table.begin(), table.end(), [](const std::string& l) {
      return l.find("EF70-301-W") != std::string::npos;
    });
    ASSERT_NE(mullion, table.end());
    ASSERT_GT(table.end() - mullion, 4);
    if (shown) {
      EXPECT_EQ(Columns(*(mullion + 1), 2, 79), std::string(78, ' '));
      EXPECT_NE((mullion + 2)->find("100 250 400"), std::string::npos);
      EXPECT_NE((mullion + 3)->find("100 350 750"), std::string::npos);
      EXPECT_EQ(Columns(*(mullion + 4), 2, 79), std::string(78, ' '));
    } else {
      EXPECT_EQ((mullion + 2)->find("100 250 400"), std::string::npos);
      EXPECT_NE(Columns(*(mullion + 1), 6, 15).find_first_not_of(' '), std::string::npos);
    }
  }
}

TEST_F(WorksOrderTest, AWindowHasAGlazingTableAndAMiscellaneousStepNone) {
  const auto glazing = [](const std::vector<std::string>& lines) {
    return std::find_if(lines.begin(), lines.end(),
                        [](const std::string& l) { return Columns(l, 2, 79) == Columns(CentredTitle("GLAZING"), 2, 79); });
  };
  const std::vector<std::string> window = Print(WindowStep());
  const auto g = glazing(window);
  ASSERT_NE(g, window.end());
  // The casement's two panes of 425 x 1016, one line each with the
  // window's quantity.
  int units = 0;
  for (auto l = g; l != window.end(); ++l)
    if (Columns(*l, 45, 48) == " 425" && Columns(*l, 50, 53) == "1016") {
      ++units;
      EXPECT_EQ(Columns(*l, 41, 43), "  1");
    }
  EXPECT_EQ(units, 2);

  ReportStep misc = WindowStep();
  misc.Flags = StepFirst | StepJunctions;
  misc.Boxes = nullptr;
  const std::vector<std::string> lines = Print(misc);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("WORKS ORDER - MISCELLANEOUS") != std::string::npos; }),
            lines.end());
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("CUTTING LIST") != std::string::npos; }),
            lines.end());
  EXPECT_EQ(glazing(lines), lines.end());
}

TEST_F(WorksOrderTest, BaseAndCommonStepsPrintNothing) {
  for (uint16_t bit : {StepBase, StepCommon}) {
    ReportStep step = WindowStep();
    step.Flags = static_cast<uint16_t>(StepFirst | bit);
    const int page = Channel.PageNumber;
    EXPECT_TRUE(Print(step).empty()) << bit;
    EXPECT_EQ(Channel.PageNumber, page);
  }
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// The demo store's order of a Victorian and a window, every item, through
// the job report run: each step kind's pages with "PAGE n OF m" counted
// over the counting pass, whole pages, and the roof's questions.
class DemoWorksOrderTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    LoadQuestionScript();
    UseDemoOrder("000001");
  }
  // The demo order's works order, printed through the job report run.
  std::vector<std::string> PrintDemoOrder() {
    bool printed = false, errors = false, aborted = false;
    const std::vector<std::string> lines = PrintedLines(Printed([&] {
      Channel.OutputOn = true;
      PrintJobReport(ReportWorksOrder, nullptr, 1, 0, printed, errors, aborted);
    }));
    EXPECT_TRUE(printed);
    EXPECT_FALSE(aborted);
    return lines;
  }
};

// The pages of the lines: each from its page heading on.
std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> pages;
  for (const std::string& l : lines) {
    if (l.find("WORKS ORDER - ") != std::string::npos && l.find("PAGE ") != std::string::npos) pages.emplace_back();
    if (!pages.empty()) pages.back().push_back(l);
  }
  return pages;
}

bool PageHas(const std::vector<std::string>& page, const std::string& text) {
  return std::any_of(page.begin(), page.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(DemoWorksOrderTest, TheDemoOrdersWorksOrderPrintsEveryStepKindWithItsPagesCounted) {
  const std::vector<std::string> lines = PrintDemoOrder();
  std::vector<std::pair<std::string, std::string>> pages;  // title, "n OF m"
  for (const std::string& l : lines) {
    const std::size_t at = l.find("WORKS ORDER - ");
    const std::size_t page = l.find("PAGE ");
    if (at == std::string::npos || page == std::string::npos) continue;
    std::string title = l.substr(at, l.find("  ", at) - at);
    pages.emplace_back(title, l.substr(page + 5, l.find_last_not_of(' ') - page - 4));
  }
  ASSERT_GE(pages.size(), 3u);
  for (const char* kind : {"WORKS ORDER - WINDOW", "WORKS ORDER - MISCELLANEOUS", "WORKS ORDER - ROOF"})
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const auto& p) { return p.first == kind; })) << kind;
  // In step mode each item counts its own pages: within an item the pages
  // run 1, 2, ... m, and the last page of an item reads "m OF m".
  int expected = 1;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const std::string& text = pages[k].second;
    const int n = std::stoi(text.substr(0, text.find(" OF ")));
    const int m = std::stoi(text.substr(text.find(" OF ") + 4));
    if (n == 1) expected = 1;
    EXPECT_EQ(n, expected) << text;
    EXPECT_LE(n, m) << text;
    if (k + 1 == pages.size() || std::stoi(pages[k + 1].second) == 1) {
      EXPECT_EQ(n, m) << text;
    }
    ++expected;
  }
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("QUESTIONS & ANSWERS") != std::string::npos; }));
}

// The picture page itself is drawn by the printer's drawing raster (the
// capture's device has none); its page is counted and the lists follow on
// the next page under a new title block.
TEST_F(DemoWorksOrderTest, RoofWholePageCountsThePicturePageThenTheListsUnderANewTitleBlock) {
  // The page texts "n OF m" of the roof's pages.
  const auto roofPages = [](const std::vector<std::string>& lines) {
    std::vector<std::string> roof;
    for (const auto& page : Pages(lines))
      if (PageHas(page, "WORKS ORDER - ROOF")) {
        roof.push_back(page[0].substr(page[0].find("PAGE ") + 5));
        EXPECT_TRUE(PageHas(page, "ORDER NUMBER")) << roof.back();
      }
    return roof;
  };
  const std::vector<std::string> beside = roofPages(PrintDemoOrder());
  FixedBlocks.Toggles40[10] = true;  // roof whole page: report toggle 5.3
  const std::vector<std::string> whole = roofPages(PrintDemoOrder());
  // Beside: pages 4 to 7 of 7 (the cutting list, the roof's fittings in
  // the parts list, the glazing); whole page: the picture is page 4, the
  // lists pages 5 to 8 of 8.
  ASSERT_EQ(beside.size(), 4u);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(beside.front().substr(0, 6), "4 OF 7");
  EXPECT_EQ(whole.front().substr(0, 6), "5 OF 8");
  EXPECT_EQ(whole.back().substr(0, 6), "8 OF 8");
}

// The demo's window and roof systems name comment texts that the build lays
// out beside the setup file; the works order prints them on their steps'
// pages.
TEST_F(DemoWorksOrderTest, TheDemoSystemsCommentsPrintOnTheirStepsPages) {
  for (const char* name : {"EF70CASE.DFT", "EF70FIX.DFT", "GLAZEDROOF.DFT"})
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/" + name, Env.SetupDirectory + name);
  AfterSetupLoad();
  const std::vector<std::vector<std::string>> pages = Pages(PrintDemoOrder());
  const auto on = [&](const std::string& title, const std::string& text) {
    return std::any_of(pages.begin(), pages.end(),
                       [&](const auto& page) { return PageHas(page, title) && PageHas(page, text); });
  };
  EXPECT_TRUE(on("WORKS ORDER - WINDOW", "FIT STEELS WITH 4.8 X 19 SCREWS AT 300 MM CENTRES"));
  EXPECT_TRUE(on("WORKS ORDER - WINDOW", "PACK THE UNIT ON 5 MM PACKERS"));
  EXPECT_TRUE(on("WORKS ORDER - ROOF", "BAG THE END CAPS, SCREWS AND GASKETS"));
  EXPECT_FALSE(on("WORKS ORDER - ROOF", "FIT STEELS WITH"));
}

}  // namespace
}  // namespace kelvor
