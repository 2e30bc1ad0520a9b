// The style catalogue of the demo style library printed on the 9-pin
// printer into a file and read back by its decoder: one boxed entry for
// every style with a price list of the marked variant, two a page, each
// with its title, picture and price table; a style without a price list
// prints nothing; the front and back text pages around the styles.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "documents/catalogue_hooks.h"
#include "documents/catalogue_print.h"
#include "documents/report_run.h"
#include "documents/style_catalogue.h"
#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/printers/printer_drivers.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "editors/styles/style_work.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/editors/style_screens_support.h"

namespace kelvor {
namespace {

constexpr int PageLength = 66;

class CataloguePrintTest : public test::StyleScreensTest {
 protected:
  void SetUp() override {
    StyleScreensTest::SetUp();
    InitOutputChannel();
    InitPrinterDrivers();
    FixedBlocks.Devices.Printer.DriverNumber = 1;
    FixedBlocks.Devices.Printer.Port = "CATALOG.PRN";
    FixedBlocks.PaperLengths.Kinds[ReportStyleCatalogue - 1] = {PageLength, 80, 132};
    FixedBlocks.Company.CatalogueIndent = 4;
    FixedBlocks.Company.CatalogueText = Dir.Dir();
    SessionSettings& s = SessionVars.Settings;
    s.CatalogueTexts = {};
    s.CatalogueTexts[2] = "WINDOWS 2027";
    s.CatalogueTexts[3] = "PRICES INCLUDE FITTING";
    s.CatalogueSetting = 1;
    s.CatalogueLayout = 1;
    for (int32_t n = 1; n <= SetupTables.PLSystemCount; ++n) {
      SetFlagField(*TableRecord(SetupTables.PLSystems, n), PLSystemRec::Marks, n == 1);
      SetFlagField(*TableRecord(SetupTables.PLSystems, n), PLSystemRec::Marks + 1, false);
    }
    Catalogue = CatalogueState{};
  }
  void TearDown() override {
    InitOutputChannel();
    StyleScreensTest::TearDown();
  }
  // The catalogue of Names printed after the stored designs of Designs,
  // its lines by their number from 0.
  std::map<int, std::string> Print(const std::vector<std::string>& names,
                                   const std::vector<std::string>& designs = {}) {
    PickList styles, library, designList;
    for (const std::string& name : names) {
      PickListNode node;
      node.Name = name;
      styles.Nodes.push_back(node);
    }
    ListStyles(StyleCategoryAll, library);
    for (const std::string& name : designs) {
      const auto it = std::find_if(library.Nodes.begin(), library.Nodes.end(),
                                   [&](const PickListNode& node) { return node.Name.str() == name; });
      EXPECT_NE(it, library.Nodes.end()) << name;
      if (it != library.Nodes.end()) designList.Nodes.push_back(*it);
    }
    std::filesystem::remove(Dir / "CATALOG.PRN");
    PrintStyleCatalogue(designList, styles);
    FreeListNodes(styles);
    const test::PrintedPage page =
        test::DecodeColumnGraphics(test::ReadWholeFile(Dir / "CATALOG.PRN"), 36);
    Dots = page.Dots.size();
    DotLines.clear();
    for (const auto& [column, row] : page.Dots) DotLines.insert(row / DotRowsALine);
    DotRows = page.Dots;
    return test::TrimmedLines(page);
  }
  // Whether any dot lies on the text lines From to To (from 0).
  bool DotsOn(int from, int to) const {
    const auto it = DotLines.lower_bound(from);
    return it != DotLines.end() && *it <= to;
  }
  static int Count(const std::map<int, std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& [k, l] : lines) n += l.find(text) != std::string::npos;
    return n;
  }
  static std::vector<int> Where(const std::map<int, std::string>& lines, const std::string& text) {
    std::vector<int> at;
    for (const auto& [k, l] : lines)
      if (l.find(text) != std::string::npos) at.push_back(k);
    return at;
  }
  // The 9-pin's graphics rows: 1/72 inch, twelve to a line of 1/6 inch.
  static constexpr int DotRowsALine = 12;
  std::size_t Dots = 0;
  std::set<int> DotLines;
  std::set<std::pair<int, int>> DotRows;
};

// The demo's four priced styles of the glazed first system: two pages,
// each headed, with two entries, the first in the upper half and the
// second in the lower; 3LIGHT has no price list and prints nothing.
TEST_F(CataloguePrintTest, TheDemoStylesPrintTwoEntriesAPage) {
  WindowSpec glazed;
  glazed.SystemChoice = 1;
  DecodeSystemChoice(glazed);
  ASSERT_FALSE(PriceListExists("3LIGHT", glazed));
  const std::map<int, std::string> lines = Print({"FIXED", "SIDEHUNG", "3LIGHT", "CASEMENT", "TOPHUNG"});
  EXPECT_GT(Dots, 0u);
  const std::vector<int> titles = Where(lines, " GLAZED");
  ASSERT_EQ(titles.size(), 4u);
  const std::vector<std::string> order = {"FIXED", "SIDEHUNG", "CASEMENT", "TOPHUNG"};
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_NE(lines.at(titles[i]).find(order[i] + " "), std::string::npos) << lines.at(titles[i]);
    // Two a page: the first in the upper half (before line 33), the
    // second in the lower.
    EXPECT_EQ(titles[i] / PageLength, static_cast<int>(i / 2)) << order[i];
    EXPECT_EQ(titles[i] % PageLength < PageLength / 2, i % 2 == 0) << order[i];
  }
  EXPECT_EQ(Count(lines, "3LIGHT"), 0);
  // Each page's header on its third line and its footer on its last; a
  // price table in each entry.
  EXPECT_EQ(Where(lines, "WINDOWS 2027"), (std::vector<int>{2, PageLength + 2}));
  EXPECT_EQ(Where(lines, "PRICES INCLUDE FITTING"), (std::vector<int>{PageLength - 1, 2 * PageLength - 1}));
  EXPECT_EQ(Count(lines, "H/W mm"), 4);
}

// A style without a price list for the marked variant prints no entry
// and no page.
TEST_F(CataloguePrintTest, AStyleWithoutAPriceListPrintsNothing) {
  const std::map<int, std::string> lines = Print({"3LIGHT"});
  EXPECT_TRUE(lines.empty());
}

// The front and back text pages before and after the styles; a missing
// front file is left out.
TEST_F(CataloguePrintTest, TheTextPagesComeBeforeAndAfterTheStyles) {
  test::WriteWholeFile(Dir / "FRONT.TXT", "OUR RANGE\r\n");
  test::WriteWholeFile(Dir / "BACK.TXT", "ORDER TODAY\r\n");
  SessionVars.Settings.CatalogueTexts[0] = "FRONT.TXT MISSING.TXT";
  SessionVars.Settings.CatalogueTexts[1] = "BACK.TXT";
  const std::map<int, std::string> lines = Print({"CASEMENT"});
  const std::vector<int> front = Where(lines, "OUR RANGE"), back = Where(lines, "ORDER TODAY");
  const std::vector<int> entry = Where(lines, "CASEMENT ");
  ASSERT_EQ(front.size(), 1u);
  ASSERT_EQ(back.size(), 1u);
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_EQ(front[0] / PageLength, 0);
  EXPECT_EQ(entry[0] / PageLength, 1);
  EXPECT_EQ(back[0] / PageLength, 2);
  EXPECT_EQ(lines.rbegin()->first / PageLength, 2);  // three pages in all
}

// F12 of CREATE PRICE LIST: the page of the style being priced, its entry
// from the grid on the screen (one price changed there by hand, not
// stored) between the catalogue's header and footer.
TEST_F(CataloguePrintTest, ThePricedStylesPageShowsTheGridBeingWorkedOn) {
  UseStyleCatalogue();
  WindowSpec window;
  window.SystemChoice = 1;
  DecodeSystemChoice(window);
  ASSERT_TRUE(ReadPriceGrid("CASEMENT", StyleWork.Grid, window));
  StyleWork.Grid.Cells[1][1].Value = 4321;
  BoxList design;
  ASSERT_TRUE(ReadStyleDesign("CASEMENT", design));
  std::filesystem::remove(Dir / "CATALOG.PRN");
  bool failed = false;
  StartReport(ReportStyleCatalogue, false, failed);
  ASSERT_FALSE(failed);
  int line = 0;
  bool problem = false;
  CatalogueHooks.Header();
  CatalogueHooks.StyleEntry(design, "CASEMENT", window, line, problem);
  CatalogueHooks.Footer();
  EndPrinter();
  FreeListNodes(design);
  EXPECT_FALSE(problem);
  const std::map<int, std::string> lines =
      test::TrimmedLines(test::DecodeColumnGraphics(test::ReadWholeFile(Dir / "CATALOG.PRN"), 36));
  EXPECT_EQ(Count(lines, "CASEMENT EUROFRAME"), 1);
  EXPECT_EQ(Count(lines, "WINDOWS 2027"), 1);
  EXPECT_EQ(Count(lines, "PRICES INCLUDE FITTING"), 1);
  const std::vector<int> table = Where(lines, "H/W mm");
  ASSERT_EQ(table.size(), 1u);
  // The first height's line, two below the header: the first cell 4321.
  EXPECT_NE(lines.at(table[0] + 2).find(" 4321 "), std::string::npos) << lines.at(table[0] + 2);
  // The page line after the entry: the table's last height is on
  // decoded line table + 1 + the heights, page line table + 2 + heights.
  EXPECT_EQ(line, table[0] + 3 + StyleWork.Grid.LastColumn);
}

// Stored designs of two groups (C and F), no styles: the first area on
// the first page from its line 1 without a header, boxed (its box top on
// line 1) and closed by the footer in the box style; the second area in
// the upper half of the next page under its header, that page closed by
// the footer after the last area.
TEST_F(CataloguePrintTest, TheDesignAreasComeByGroupFirstWithoutAHeader) {
  SessionVars.Settings.CatalogueSwitches[1] = true;
  const std::map<int, std::string> lines = Print({}, {"CASEMENT", "FIXED"});
  EXPECT_EQ(Where(lines, "WINDOWS 2027"), (std::vector<int>{PageLength + 2}));
  EXPECT_EQ(Where(lines, "PRICES INCLUDE FITTING"), (std::vector<int>{PageLength - 1, 2 * PageLength - 1}));
  // Box style 1 is single lines: code page 437's corner DA at the indent.
  ASSERT_TRUE(lines.count(0));
  EXPECT_EQ(lines.at(0).substr(0, 5), "    \xDA");
  // Each area's pictures: the first inside the first page's box, the
  // second in the upper half of the second page, under its header and
  // box top (page lines 3 and 4).
  EXPECT_TRUE(DotsOn(1, PageLength - 4));
  EXPECT_TRUE(DotsOn(PageLength + 4, PageLength + PageLength / 2 - 1));
  EXPECT_FALSE(DotsOn(PageLength + PageLength / 2, 2 * PageLength));
  EXPECT_FALSE(DotsOn(0, 0));
  EXPECT_FALSE(DotsOn(PageLength - 3, PageLength + 3));
  // The first area centred on its page, not at its top: its few lines
  // well inside the middle half.
  EXPECT_FALSE(DotsOn(1, PageLength / 4));
  EXPECT_FALSE(DotsOn(3 * PageLength / 4, PageLength - 1));
}

// A design's row prints its name under its picture: below the frame's
// bottom edge (the lowest row of dots running across the picture) lie
// the dots of the name's letters.
TEST_F(CataloguePrintTest, ADesignsNameIsPrintedUnderItsPicture) {
  SessionVars.Settings.CatalogueSwitches[1] = true;
  Print({}, {"FIXED"});
  ASSERT_FALSE(DotRows.empty());
  std::map<int, int> across;  // dot row: dots on it
  for (const auto& [column, row] : DotRows) ++across[row];
  int widest = 0;
  for (const auto& [row, n] : across) widest = std::max(widest, n);
  int frameBottom = 0;
  for (const auto& [row, n] : across)
    if (n == widest) frameBottom = row;
  int nameRows = 0;
  for (const auto& [row, n] : across) nameRows += row > frameBottom + 1;
  // Letters of the small font are several dots high.
  EXPECT_GE(nameRows, 4);
}

// An area that does not fit the lower half of a page begun goes to the
// upper half of the next page under its header. FIXED fills the first
// page, TOPHUNG the upper half of the second; forty designs of one group
// (about three to a row of three lines) need more than the half left.
TEST_F(CataloguePrintTest, AnAreaThatDoesNotFitGoesToTheNextPage) {
  SessionVars.Settings.CatalogueSwitches[1] = true;
  std::vector<std::string> designs = {"FIXED", "TOPHUNG"};
  designs.insert(designs.end(), 40, "CASEMENT");
  const std::map<int, std::string> lines = Print({}, designs);
  EXPECT_EQ(Where(lines, "WINDOWS 2027"), (std::vector<int>{PageLength + 2, 2 * PageLength + 2}));
  // The second page: TOPHUNG in its upper half, nothing in its lower.
  EXPECT_TRUE(DotsOn(PageLength + 4, PageLength + PageLength / 2 - 1));
  EXPECT_FALSE(DotsOn(PageLength + PageLength / 2, 2 * PageLength - 1));
  // The third: the big area from under its box top, past its half.
  EXPECT_TRUE(DotsOn(2 * PageLength + 4, 2 * PageLength + 6));
  EXPECT_TRUE(DotsOn(2 * PageLength + PageLength / 2 + 1, 3 * PageLength - 4));
  // Every page closed by its footer.
  EXPECT_EQ(Where(lines, "PRICES INCLUDE FITTING"),
            (std::vector<int>{PageLength - 1, 2 * PageLength - 1, 3 * PageLength - 1}));
}

// One copy in its order: front text, designs, styles, back text; with
// include designs off the designs print nothing.
TEST_F(CataloguePrintTest, TheDesignsComeBetweenTheFrontPagesAndTheStyles) {
  test::WriteWholeFile(Dir / "FRONT.TXT", "OUR RANGE\r\n");
  test::WriteWholeFile(Dir / "BACK.TXT", "ORDER TODAY\r\n");
  SessionVars.Settings.CatalogueTexts[0] = "FRONT.TXT";
  SessionVars.Settings.CatalogueTexts[1] = "BACK.TXT";
  SessionVars.Settings.CatalogueSwitches[1] = true;
  std::map<int, std::string> lines = Print({"CASEMENT"}, {"FIXED"});
  EXPECT_EQ(Where(lines, "OUR RANGE").front() / PageLength, 0);
  EXPECT_FALSE(DotsOn(0, PageLength - 1));
  EXPECT_TRUE(DotsOn(PageLength, 2 * PageLength - 1));
  EXPECT_EQ(Where(lines, "CASEMENT EUROFRAME").front() / PageLength, 2);
  EXPECT_EQ(Where(lines, "ORDER TODAY").front() / PageLength, 3);

  SessionVars.Settings.CatalogueSwitches[1] = false;
  lines = Print({"CASEMENT"}, {"FIXED"});
  EXPECT_EQ(Where(lines, "CASEMENT EUROFRAME").front() / PageLength, 1);
  EXPECT_EQ(Where(lines, "ORDER TODAY").front() / PageLength, 2);
  EXPECT_FALSE(DotsOn(PageLength * 2, PageLength * 3));
  EXPECT_EQ(lines.rbegin()->first / PageLength, 2);
}

// The catalogue settings at the program's start: no texts, one copy,
// include designs on, box lines on.
TEST_F(CataloguePrintTest, TheCatalogueSettingsStartAsOneCopyWithDesignsAndBoxLines) {
  SessionSettings& s = SessionVars.Settings;
  s.CatalogueTexts[0] = "FRONT.TXT";
  s.CatalogueSetting = 0;
  s.CatalogueSwitches = {false, false};
  s.CatalogueLayout = 0;
  InitCatalogue();
  for (const auto& text : s.CatalogueTexts) EXPECT_TRUE(text.str().empty());
  EXPECT_EQ(s.CatalogueSetting, 1);
  EXPECT_TRUE(s.CatalogueSwitches[1]);
  EXPECT_EQ(s.CatalogueLayout, 1);
}

}  // namespace
}  // namespace kelvor
