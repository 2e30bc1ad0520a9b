// The title block of the production documents (a batch's, and a window
// step's of the Victorian with its group of identical bow windows), the
// picture page under it, the page-list printer across pages, the table of
// the roof questions, and the choice of the glass supplier.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/page_lists.h"
#include "documents/part_lines.h"
#include "documents/title_block.h"
#include "editors/views/window_titles.h"
#include "model/structure_walks.h"
#include "model/design_library.h"
#include "model/module_groups.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "platform/memory_budget.h"
#include "setupdata/roof_scripts.h"
#include "setupdata/text_lists.h"
#include "tests/documents/document_test_support.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

using test::Columns;

std::string Times(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

class TitleBlockTest : public test::DocumentTest {
 protected:
  void SetUp() override {
    test::DocumentTest::SetUp();
    // No custom fields shown, the SIZES line allowed.
    for (CustomField& f : FixedBlocks.Custom.Fields) f.Name = "BLANK";
    FixedBlocks.Toggles10[3] = false;
    Channel.PageNumber = 3;
    Channel.PageCount = 7;
  }

  std::vector<std::string> Title(const TitleValues& values, int& row) {
    return test::PrintedLines(Printed([&] { WPCPTitle(values, row, true); }));
  }

};

// A line of the box: a label at 2 with its value at 16, and one at 42 with
// its value at 53, in the frame style.
std::string BoxLine(const std::string& left, const std::string& leftValue, const std::string& right,
                    const std::string& rightValue) {
  std::string line = "\xBA" + Times(78, ' ') + "\xBA";
  if (!left.empty()) {
    line.replace(1, left.size(), left);
    line.replace(15, 2 + leftValue.size(), ": " + leftValue);
  }
  if (!right.empty()) {
    line.replace(41, right.size(), right);
    line.replace(52, 2 + rightValue.size(), ": " + rightValue);
  }
  return line;
}

TEST_F(TitleBlockTest, ABatchsTitleBlockHasItsDatesAndNoneOfTheOrdersLines) {
  TitleValues v;
  v.Title = "BATCH COST BREAKDOWN";
  v.Mode = TitleBatchCost;
  v.BatchNo = 12;
  v.FirstBin = 3;
  v.LastBin = 3;
  v.BatchDate = "04:12:26";
  v.BatchTime = "14:40";
  v.Quantity = 4;
  v.Flags = StepBase;
  int row = 40;
  const std::vector<std::string> lines = Title(v, row);
  EXPECT_EQ(row, 9);
  const std::vector<std::string> expected = {
      "",
      "",
      Times(29, ' ') + "BATCH COST BREAKDOWN" + Times(19, ' ') + "PAGE 3 OF 7 ",
      "\xC9" + Times(78, '\xCD') + "\xBB",
      BoxLine("", "", "BATCH DATE", "04:12:26"),
      BoxLine("", "", "BATCH TIME", "14:40"),
      BoxLine("BATCH NO.", "000012", "BIN NO.", " 3"),
      "\xC8" + Times(78, '\xCD') + "\xBC",
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;

  // Without a batch number no batch line; a range of bins.
  v.BatchNo = 0;
  row = 0;
  EXPECT_EQ(Title(v, row).size(), 7u);
  EXPECT_EQ(RangeText(3, 9), " 3 to 9");
  EXPECT_EQ(RangeText(0, 0), "");
  // Not counted: composed, nothing sent, the row the same.
  row = 0;
  EXPECT_EQ(Printed([&] { WPCPTitle(v, row, false); }), "");
  EXPECT_EQ(row, 8);
}

// A window step of the bow: the order's lines, the window's style and
// size, the structure, the view, and one line per module of its group with
// consecutive item numbers.
TEST_F(TitleBlockTest, AGroupOfThreeModulesGivesThreeModuleLines) {
  LoadVictorian();
  GroupIdenticalModules(true);
  double direction = 0;
  PlanSide* side = GetPlanThetap_p(3, direction);
  const Module& m = *SideModule(*side, 1);
  ASSERT_EQ(m.GroupCount, 3);
  TitleValues v;
  v.Title = "WORKS ORDER - WINDOW";
  v.Mode = TitleWorksOrder;
  v.Flags = StepWindow;
  v.Quantity = 3;
  v.StyleName = m.StyleName.str();
  v.ItemStyleName = "VICTORIAN";
  v.Window = m.Window;
  v.Side = 3;
  v.Module = 1;
  v.ItemNo = 4;
  int row = 0;
  const std::vector<std::string> lines = Title(v, row);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(row, 15);
  const OrderRecord& o = JobStore.Order;
  EXPECT_EQ(lines[4], BoxLine("ORDER NUMBER", "H" + o.OrderNo.str(), "ORDER DATE", o.OrderDate.str()));
  EXPECT_EQ(lines[5], BoxLine("CLIENT REF.", o.ClientRef.str(), "ORDER TIME", o.OrderTime.str()));
  EXPECT_EQ(lines[6], BoxLine("DATE REQUIRED", o.OrderDateRequired.str(), "STYLE",
                              GetStyleShortTitle(m.StyleName.str(), m.Window)));
  EXPECT_EQ(lines[7], BoxLine("QUANTITY", "3", "SIZE", GetSizeText(m.Window)));
  EXPECT_EQ(lines[8], BoxLine("CONSERVATORY", "VICTORIAN", "SIZES", m.Window.Options[0] ? "SHORT-LEG" : "LONG-LEG"));
  // No item number on a window of a structure; the view.
  EXPECT_EQ(lines[9], BoxLine("", "", "VIEW", "EXTERNAL"));
  // The bow's three facets: sides 3, 4 and 5, items 4, 5 and 6.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(10 + i)],
              BoxLine("ITEM NO.", std::to_string(4 + i), "SIDE", std::to_string(3 + i)))
        << "module line " << i + 1;
  EXPECT_EQ(lines[13], "\xC8" + Times(78, '\xCD') + "\xBC");
  // The fourth switch of the TOGGLES screen leaves the SIZES line out; the
  // order totals' call leaves the structure out.
  FixedBlocks.Toggles10[3] = true;
  EXPECT_EQ(Title(v, row)[8], BoxLine("CONSERVATORY", "VICTORIAN", "", ""));
  v.Flags = StepOrderTotals;
  const std::vector<std::string> totals = Title(v, row);
  ASSERT_EQ(totals.size(), 10u);
  EXPECT_EQ(totals[8], BoxLine("ITEM NO.", "4", "", ""));
  EXPECT_EQ(totals[9], "\xC8" + Times(78, '\xCD') + "\xBC");
  FreeStructure();
}

TEST_F(TitleBlockTest, APicturePageHoldsTheTitleBlockAndTheFrameMarks) {
  Channel.LineWidth = 80;
  Channel.PageLines = 20;
  TitleValues v;
  v.Title = "PICTURE";
  v.Mode = TitleBatchDemand;
  v.BatchDate = "04:12:26";
  v.BatchTime = "14:40";
  PageBuffer buffer;
  bool failed = true;
  TitledPicturePage(buffer, v, failed);
  ASSERT_FALSE(failed);
  // Lines 3 to 6: heading, box top, the batch's date and time (left out of
  // a picture page), box bottom at 7; the marks from 8.
  EXPECT_EQ(buffer.Lines[0].str(), "");
  EXPECT_EQ(buffer.Lines[1].str(), "");
  EXPECT_EQ(buffer.Lines[4].str(), BoxLine("", "", "BATCH DATE", ""));
  EXPECT_EQ(buffer.Lines[5].str(), BoxLine("", "", "BATCH TIME", ""));
  EXPECT_EQ(buffer.Lines[6].str(), "\xC8" + Times(78, '\xCD') + "\xBC");
  EXPECT_EQ(buffer.Lines[7].str(), "!");
  for (int n = 9; n <= 17; ++n) EXPECT_EQ(buffer.Lines[static_cast<std::size_t>(n - 1)].str(), "@") << n;
  EXPECT_EQ(buffer.Lines[17].str(), "#");
  EXPECT_EQ(buffer.Lines[18].str(), "");
  FreePageBuffer(buffer);
  // A page too short for "@" lines: "#" follows "!".
  Channel.PageLines = 11;
  TitledPicturePage(buffer, v, failed);
  EXPECT_EQ(buffer.Lines[7].str(), "!");
  EXPECT_EQ(buffer.Lines[8].str(), "#");
  FreePageBuffer(buffer);
  // No memory: the picture page fails, the title block ends the program.
  const int64_t before = platform::HeapTaken();
  platform::SetHeapBudget(before + 20480 + 1000);
  TitledPicturePage(buffer, v, failed);
  EXPECT_TRUE(failed);
  int row = 0;
  EXPECT_EQ(test::FatalOf([&] { WPCPTitle(v, row, false); }).first, "Out of Memory in WPCPTitle");
  platform::SetHeapBudget(-1);
}

// The page list's heading and footing: what they were called with.
std::vector<std::string> PageListCalls;
void Heading(bool printing, bool continued, int& row) {
  PageListCalls.push_back(continued ? "heading (cont)" : "heading");
  if (printing) OutLine(continued ? "HEADING (CONT)" : "HEADING");
  ++row;
}
void Footing(bool printing, bool continued, int& row) {
  PageListCalls.push_back(continued ? "footing (cont)" : "footing");
  if (printing) OutLine("FOOTING");
  ++row;
}

class PageListTest : public TitleBlockTest {
 protected:
  PickList Lines;
  TitleValues Values;
  void SetUp() override {
    TitleBlockTest::SetUp();
    PageListCalls.clear();
    Values.Title = "LIST";
    Values.Mode = TitleCustomReport;
  }
  void TearDown() override {
    FreePickList(Lines);
    TitleBlockTest::TearDown();
  }
  void Add(const std::string& text, int32_t value) { AddPickLine(text, Lines, value); }
};

// A first group that would reach the foot of the page goes to a new page
// with the title block and the heading; the page it leaves has no footing.
TEST_F(PageListTest, AGroupThatDoesNotFitStartsANewPageWithoutAFootingBehind) {
  for (int n = 1; n <= 7; ++n) Add("GROUP LINE " + std::to_string(n), 3);
  Add("LAST", 0);
  Channel.PageNumber = 1;
  int row = 15;
  // 15 + 7 lines >= 30 - 9.
  const std::vector<std::string> lines = test::PrintedLines(Printed(
      [&] { PrintTitledLines(Values, row, true, Lines, false, Heading, Footing); }, 80, 30));
  EXPECT_EQ(PageListCalls, (std::vector<std::string>{"heading", "footing"}));
  // The page left: side lines (blank without box lines) down to line 30,
  // its blank bottom and an empty line; then the new page.
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("PAGE") == std::string::npos) ++at;
  ASSERT_LT(at, lines.size());
  EXPECT_EQ(at, 16u + 2u);  // 14 side lines, the bottom, an empty line, then the block's two empty lines
  EXPECT_EQ(Columns(lines[at], 69, 79), "PAGE 2 OF 7");
  EXPECT_EQ(Channel.PageNumber, 2);
  const auto heading = std::find(lines.begin(), lines.end(), "HEADING");
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(*std::next(heading), "GROUP LINE 1");
  EXPECT_EQ(lines.back(), "FOOTING");
  EXPECT_EQ(lines[lines.size() - 2], "LAST");
  // The rows: the new page's title block (lines 1 to 9: the order's four
  // lines in its box), then from line 10 the heading, eight lines and the
  // footing.
  EXPECT_EQ(row, 10 + 1 + 8 + 1);
}

// A group runs on over the page's foot: a footing, the next page with its
// title block and the continued heading.
TEST_F(PageListTest, ALongGroupRunsOnToTheNextPageUnderTheContinuedHeading) {
  for (int n = 1; n <= 25; ++n) Add("LINE " + std::to_string(n), 1);
  int row = 1;
  Printed([&] { PrintTitledLines(Values, row, true, Lines, false, Heading, Footing); }, 80, 30);
  EXPECT_EQ(PageListCalls, (std::vector<std::string>{"heading", "footing", "heading (cont)", "footing"}));
  // Counting only: the same calls, nothing printed.
  PageListCalls.clear();
  row = 1;
  EXPECT_EQ(Printed([&] { PrintTitledLines(Values, row, false, Lines, false, Heading, Footing); }, 80, 30), "");
  EXPECT_EQ(PageListCalls.size(), 4u);
}

TEST_F(PageListTest, ALineLongerThanThePagePrintsAsTwoTheSecondWithoutBoxCharacters) {
  Add("\xBA" + Times(78, 'A') + "\xBA" + "TAIL \xB3 END", 0);
  Add("\xBA" + Times(78, 'B') + "\xBA" + "  \xC4\xC5  ", 0);
  int row = 1;
  const std::vector<std::string> lines = test::PrintedLines(
      Printed([&] { PrintTitledLines(Values, row, true, Lines, false, Heading, Footing); }));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "HEADING");
  EXPECT_EQ(lines[1], "\xBA" + Times(78, 'A') + "\xBA");
  EXPECT_EQ(lines[2], "TAIL   END");
  EXPECT_EQ(lines[3], "\xBA" + Times(78, 'B') + "\xBA");
  EXPECT_EQ(lines[4], "FOOTING");
  EXPECT_EQ(row, 6);
  // An empty list prints nothing at all.
  FreePickList(Lines);
  row = 1;
  EXPECT_EQ(Printed([&] { PrintTitledLines(Values, row, true, Lines, false, Heading, Footing); }), "");
  EXPECT_EQ(row, 1);
}

// The roof system's questions, each line the question padded to the
// longest and its answer, centred on the page.
TEST_F(TitleBlockTest, TheQuestionsAndAnswersTableIsCentred) {
  LoadQuestionScript();
  LoadVictorian();
  Channel.LineWidth = 80;
  PickList lines;
  QuestionLines(lines);
  ASSERT_EQ(CountListNodes(lines), 3);
  // The longest question 7 ("GLAZING"), no answers: (80 - 0 - 7 - 5) / 2 =
  // 34 blanks from column 2.
  const std::string side = "\xBA" + Times(78, ' ') + "\xBA";
  const auto line = [&](const std::string& text) { return side.substr(0, 35) + text + side.substr(35 + text.size()); };
  EXPECT_EQ(*GetListNode(lines, 1)->Text, line("GLAZING : "));
  EXPECT_EQ(*GetListNode(lines, 2)->Text, line("COLOUR  : "));
  EXPECT_EQ(*GetListNode(lines, 3)->Text, line("VENT    : "));
  EXPECT_EQ(GetListNode(lines, 1)->Value, 8);
  int row = 10;
  const std::vector<std::string> heading =
      test::PrintedLines(Printed([&] { QuestionsHeading(true, true, row); }));
  EXPECT_EQ(row, 13);
  ASSERT_EQ(heading.size(), 3u);
  EXPECT_EQ(Columns(heading[1], 27, 52), "QUESTIONS & ANSWERS (CONT)");
  EXPECT_EQ(heading[2], "\xC7" + Times(78, '\xC4') + "\xB6");
  FreePickList(lines);
  FreeStructure();
}

TEST_F(TitleBlockTest, TheGlassSupplierIsChosenOnlyAmongSeveral) {
  PickList& suppliers = TextLists.GlassSuppliers;
  FreePickList(suppliers);
  int32_t supplier = 99;
  SelectGlassSupplier(supplier);
  EXPECT_EQ(supplier, 99);
  AddPickItem("PILKINGTON", suppliers, 4, true);
  SelectGlassSupplier(supplier);
  EXPECT_EQ(supplier, 4);
  AddPickItem("GLASSCO", suppliers, 7, true);
  test::Script.push_back(test::Key(test::ScanDown));
  test::Script.push_back(test::Key(test::ScanEnter));
  SelectGlassSupplier(supplier);
  EXPECT_EQ(supplier, 7);
  test::Script.push_back(test::Key(test::ScanEsc));
  supplier = 1;
  SelectGlassSupplier(supplier);
  EXPECT_EQ(supplier, 1);
  FreePickList(suppliers);
}

}  // namespace
}  // namespace kelvor
