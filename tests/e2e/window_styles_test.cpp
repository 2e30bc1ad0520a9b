// The window-styles menu in the real program on a fresh demo installation:
// a new style drawn with the mouse, priced over a grid of sizes and stored,
// then deleted again in a second run. The points are worked out from the
// EGA screen's work area as the style screens lay it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editors/styles/price_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/configuration.h"
#include "foundation/record_file.h"
#include "model/setup_lookups.h"
#include "foundation/file_helpers.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/drivers/printer_decoders.h"
#include "tests/e2e/setups_keys.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

const std::string LoginKeys = LoginAs("DEMO", "DEMO");

// The EGA screen (639 x 349) with the side bar of 22 buttons (89 wide) and
// the function bar (26 high): the work area from (11, 25) to (539, 314),
// 528 x 289. The default window of a new style covers 0.3 to 0.7 of it:
// x 158 to 370, y 87 to 202.
constexpr int WorkLeft = 11, WorkTop = 25, WorkWidth = 528, WorkHeight = 289;
std::string At(double fx, double fy) {
  return std::to_string(WorkLeft + static_cast<int>(fx * WorkWidth)) + "," +
         std::to_string(WorkTop + static_cast<int>(fy * WorkHeight));
}
// Side button N's middle: the buttons 1-11 from x 555, 12-22 from x 597,
// each 38 x 22, rows 26 apart.
std::string Button(int n) {
  const int x = (n < 12 ? 5 : 47) + 639 - 89 + 10, y = (n < 12 ? 26 * n + 4 : 26 * n - 282) + 10;
  return std::to_string(x) + "," + std::to_string(y);
}

std::string Fields(const std::vector<std::string>& values) {
  std::string keys;
  for (std::size_t i = 0; i < values.size(); ++i) {
    keys += "key Ctrl-Y\ntype \"" + values[i] + "\"\n";
    if (i + 1 < values.size()) keys += "key Enter\n";
  }
  return keys;
}

struct WindowStylesRunTest : InstalledProgramTest {
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  // Print Catalogue from the window styles menu: the catalogue dialog's
  // fields, then Keys up to the printer's ready question; what the 9-pin
  // on LPT1 printed, decoded.
  PrintedPage PrintCatalogue(const std::vector<std::string>& fields, const std::string& keys) {
    MakeEventFile("CATALOG", "wait 0.3\n" + LoginKeys + "key Enter\nkey Down\nkey Down\nkey Enter\n" +
                                 Fields(fields) + keys + "key F1\nkey Esc\n" + LeaveKeys);
    Settings.push_back("TQLPT1=" + (Top / "LPT1.OUT"));
    WriteWholeFile(Top / "LPT1.OUT", "");
    ProgramRun run = Run({"/P", "CATALOG"});
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(DataLog(), "");
    return DecodeColumnGraphics(ReadWholeFile(Top / "LPT1.OUT"), 36);
  }
  // The installation's style library, read by this process.
  void OpenLibrary() {
    Env.DataDirectory = Top / "data";
    DosFilesInit();
    RecordFilesInit();
    StyleLibraryInit();
  }
  static WindowSpec Glazed() {
    WindowSpec window;
    window.SystemChoice = 1;
    DecodeSystemChoice(window);
    return window;
  }
};

// Style Design, TWOLIGHT: the frame left as it is; a mullion drawn down the
// middle; the opener tools giving the left pane opener 7 and the right one
// 8; the sashes divided equally; F8 stores it and opens CREATE PRICE LIST,
// the glazed casement chosen; F7: 900 to 1500 by 300 both ways, markup 45,
// the sill, priced from the design; Calc; Esc stores the list. A second run
// deletes the style with its list.
TEST_F(WindowStylesRunTest, ANewStyleIsDrawnPricedStoredAndDeleted) {
  const std::string design =
      "key Enter\nkey Enter\ntype \"TWOLIGHT\"\nkey Enter\nkey F10\n"
      "click " + Button(15) + "\n"
      "press " + At(0.5, 0.34) + "\nmouse 1 0 " + At(0.5, 0.5) + "\nmouse 1 0 " + At(0.5, 0.66) + "\n"
      "release " + At(0.5, 0.66) + "\n"
      "click 595,20\n"
      "click " + Button(15) + "\nclick " + At(0.4, 0.5) + "\n"
      "click " + Button(4) + "\nclick " + At(0.6, 0.5) + "\n"
      "key F11\nkey F8\n"
      "key Enter\n"  // ENTER SYSTEM: the glazed casement, first
      "key F7\n" + Fields({"900", "1500", "300", "900", "1500", "300", "45", "Y", "N"}) + "key F1\n"
      "key Esc\nkey Esc\n" + LeaveKeys;
  MakeEventFile("DESIGN", "wait 0.3\n" + LoginKeys + design);
  ProgramRun run = Run({"/P", "DESIGN"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");

  OpenLibrary();
  BoxList stored;
  ASSERT_TRUE(ReadStyleDesign("TWOLIGHT", stored));
  ASSERT_EQ(stored.Nodes.size(), 2u);
  const WindowBox& left = stored.Nodes.front();
  const WindowBox& right = stored.Nodes.back();
  EXPECT_EQ(left.OpenerCode, 7);
  EXPECT_EQ(right.OpenerCode, 8);
  EXPECT_EQ(left.RightX, right.LeftX);
  EXPECT_NEAR(left.RightX - left.LeftX, right.RightX - right.LeftX, 1);
  PriceGrid grid, casement;
  WindowSpec window = Glazed(), casementWindow = Glazed();
  ASSERT_TRUE(ReadPriceGrid("TWOLIGHT", grid, window));
  ASSERT_TRUE(ReadPriceGrid("CASEMENT", casement, casementWindow));
  EXPECT_EQ(window.Markup, 45);
  EXPECT_EQ(window.SillNumber, 2);
  ASSERT_EQ(grid.LastRow, 3);
  ASSERT_EQ(grid.LastColumn, 3);
  // 1200 x 1200: the demo casement's sell worked by hand, 482.13, rounded up.
  EXPECT_EQ(grid.Cells[2][2].Value, std::ceil(Level2Total));
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(grid.Cells[r][c].Value, casement.Cells[r][c].Value) << r << " " << c;
  EXPECT_EQ(CheckStyleLibrary(), "");
  StyleLibraryInit();

  const std::string deletion = "key Enter\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                               "type \"TWOLIGHT\"\nkey Enter\nkey F1\nkey Esc\nkey Esc\n" + LeaveKeys;
  MakeEventFile("DELETE", "wait 0.3\n" + LoginKeys + deletion);
  run = Run({"/P", "DELETE"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(DataLog(), "");
  OpenLibrary();
  EXPECT_FALSE(StyleExists("TWOLIGHT"));
  EXPECT_FALSE(PriceListExists("TWOLIGHT", Glazed()));
  StyleIndexRecord rec;
  ReadStyleIndexRec("TWOLIGHT", Glazed(), rec);
  EXPECT_EQ(rec.Present, 0);
  EXPECT_TRUE(StyleExists("CASEMENT"));
  EXPECT_EQ(CheckStyleLibrary(), "");
  StyleLibraryInit();
}

// Print Catalogue from the window-styles menu: the front and back text
// files of the demo's text directory as titles 1 and 2, a header and a
// footer, one copy of every style in the price list, box lines, no
// pictures of designs; the glazed casement system (the first line of
// dialog 104); Start on the printer's ready question. The demo printer (the
// 9-pin on LPT1) prints the front page, the four priced styles two a page
// (3LIGHT has no price list), and the back page.
TEST_F(WindowStylesRunTest, TheCatalogueOfTheDemoStylesIsPrinted) {
  const PrintedPage printed =
      PrintCatalogue({"FRONT.TXT", "BACK.TXT", "WINDOWS 2027", "PRICES INCLUDE FITTING", "1", "Y", "N", "Y", "N"},
                     "key F1\ntype \"Y\"\nkey F1\n");
  EXPECT_FALSE(printed.Dots.empty());
  const std::map<int, std::string> lines = TrimmedLines(printed);
  constexpr int PageLength = 66;
  std::vector<std::pair<int, std::string>> titles;
  int front = -1, back = -1;
  for (const auto& [n, l] : lines) {
    if (l.find(" GLAZED") != std::string::npos) titles.push_back({n / PageLength, l});
    if (l.find("MADE IN KETTERING") != std::string::npos) front = n / PageLength;
    if (l.find("ORDERING") != std::string::npos) back = n / PageLength;
  }
  EXPECT_EQ(front, 0);
  ASSERT_EQ(titles.size(), 4u);
  const char* styles[] = {"FIXED", "SIDEHUNG", "CASEMENT", "TOPHUNG"};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(titles[i].first, 1 + static_cast<int>(i) / 2) << titles[i].second;
    std::istringstream words(titles[i].second.substr(titles[i].second.find_first_not_of(" \xB3")));
    std::string name;
    words >> name;
    names.push_back(name);
  }
  std::vector<std::string> expected(std::begin(styles), std::end(styles));
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(back, 3);
  EXPECT_EQ(lines.rbegin()->first / PageLength, 3);  // four pages in all
}

// Print Catalogue with include designs on: the marking grid of every
// style opens on its first group's page (3LIGHT alone, the groups being
// the names' first letters); a click beside the pictures marks the page,
// F10 ends the marking. The designs' area prints on the page after the
// front page, without a header, before the four priced styles.
TEST_F(WindowStylesRunTest, TheCatalogueWithDesignsPrintsTheMarkedDesignsFirst) {
  const PrintedPage printed =
      PrintCatalogue({"FRONT.TXT", "BACK.TXT", "WINDOWS 2027", "PRICES INCLUDE FITTING", "1", "Y", "Y", "Y", "N"},
                     "key F1\nwait 0.3\nclick 400,300\nwait 0.2\nkey F10\nwait 0.3\ntype \"Y\"\nkey F1\n");
  const std::map<int, std::string> lines = TrimmedLines(printed);
  constexpr int PageLength = 66, DotRowsALine = 12;
  std::set<int> dotPages;
  for (const auto& [column, row] : printed.Dots) dotPages.insert(row / DotRowsALine / PageLength);
  std::vector<int> headers, titles;
  for (const auto& [n, l] : lines) {
    if (l.find("WINDOWS 2027") != std::string::npos) headers.push_back(n / PageLength);
    if (l.find(" GLAZED") != std::string::npos) titles.push_back(n / PageLength);
  }
  // Headed pages: the front page, the styles' two and the back page; the
  // designs' page after the front has none but holds pictures.
  EXPECT_EQ(headers, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(titles, (std::vector<int>{2, 2, 3, 3}));
  EXPECT_EQ(dotPages, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(lines.rbegin()->first / PageLength, 4);  // five pages in all
}

}  // namespace
}  // namespace kelvor
