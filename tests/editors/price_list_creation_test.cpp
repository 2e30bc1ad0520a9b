// CREATE PRICE LIST on the demo installation: the grid's sizes checked,
// the adjustments worked by hand, the demo CASEMENT's grid calculated and
// stored through the screen's keys, typed prices kept or thrown away.
#include "editors/styles/price_list_creation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/editors/style_screens_support.h"
#include "tests/platform/scoped_env.h"

namespace kelvor {
namespace {

using test::Script;

// The function keys of the grid editor and the dialogs.
constexpr uint8_t ScanF7 = 65, ScanF9 = 67, ScanF12 = 0x86;

TEST(GridParametersTest, SizesOutsideTheirRangesSendTheCursorBack) {
  struct Case {
    const char* what;
    GridParameters p;
    int line;
  };
  const Case cases[] = {
      {"a grid", {500, 2900, 100, 600, 1200, 300}, 0},
      {"one width", {900, 900, 100, 600, 1200, 300}, 0},
      {"no first width", {0, 900, 100, 600, 1200, 300}, 1},
      {"last width below the first", {900, 800, 100, 600, 1200, 300}, 1},
      {"first width above 50,000", {50001, 50002, 1, 600, 1200, 300}, 1},
      {"last width above 50,000", {900, 50001, 100, 600, 1200, 300}, 2},
      {"no first height", {900, 900, 100, 0, 1200, 300}, 4},
      {"last height below the first", {900, 900, 100, 600, 500, 300}, 4},
      {"last height above 50,000", {900, 900, 100, 600, 60000, 300}, 5},
      {"width step 0", {900, 1500, 0, 600, 1200, 300}, 3},
      {"width step below 0", {900, 1500, -100, 600, 1200, 300}, 3},
      {"height step below 0", {900, 1500, 100, 600, 1200, -100}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckGridParameters(c.p), c.line);
  }
  // 500 to 2900 by 100: (2900 - 500) / 100 + 1 = 25 widths; to 3000, 26.
  EXPECT_EQ(TooManyGridSizes({500, 2900, 100, 600, 1200, 300}), 0);
  EXPECT_EQ(TooManyGridSizes({500, 3000, 100, 600, 1200, 300}), 1);
  EXPECT_EQ(TooManyGridSizes({500, 600, 100, 100, 2600, 100}), 4);
}

PriceGrid GridOf(std::initializer_list<double> prices) {
  PriceGrid g;
  g.LastRow = 1;
  g.LastColumn = static_cast<int16_t>(prices.size());
  int c = 1;
  for (double p : prices) g.Cells[1][c++].Value = p;
  return g;
}

TEST(AdjustPricesTest, TheFourAdjustmentsWorkedByHand) {
  // (100 + 10 - 0) x (100 + 10) x (100 - 10) / 10,000 = 110 x 1.1 x 0.9 = 108.9;
  // 50 likewise: 60 x 0.99 = 59.4.
  PriceGrid g = GridOf({100, 50});
  ASSERT_TRUE(AdjustGridPrices(g, {10, 0, 10, 10}, false));
  EXPECT_NEAR(g.Cells[1][1].Value, 108.9, 1e-9);
  EXPECT_NEAR(g.Cells[1][2].Value, 59.4, 1e-9);
  EXPECT_TRUE(g.Cells[1][1].HandEntered);
  EXPECT_TRUE(g.Cells[1][2].HandEntered);
  // Only the highlighted cell: 100 - 20 = 80.
  g = GridOf({100, 50});
  g.Cells[1][1].Highlight = true;
  ASSERT_TRUE(AdjustGridPrices(g, {0, 20, 0, 0}, true));
  EXPECT_NEAR(g.Cells[1][1].Value, 80, 1e-9);
  EXPECT_NEAR(g.Cells[1][2].Value, 50, 1e-9);
  EXPECT_FALSE(g.Cells[1][2].HandEntered);
}

// An adjustment that would take a price below 0 or to 1,000,000 is refused
// and the grid left whole, the cells before the bad one included.
TEST(AdjustPricesTest, PricesACellCannotHoldAreRefused) {
  const struct {
    const char* what;
    std::array<double, 4> adjustments;
  } cases[] = {{"below 0", {0, 60, 0, 0}}, {"a million", {999950, 0, 0, 0}}, {"past a million", {0, 0, 1e6, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PriceGrid g = GridOf({100, 50});
    EXPECT_FALSE(AdjustGridPrices(g, c.adjustments, false));
    EXPECT_EQ(g.Cells[1][1].Value, 100);
    EXPECT_EQ(g.Cells[1][2].Value, 50);
    EXPECT_FALSE(g.Cells[1][1].HandEntered);
  }
}

class PriceListCreateTest : public test::StyleScreensTest {
 public:
  // The screen on style Name in the glazed casement system (choice 1).
  void RunOn(const std::string& name) {
    SessionVars.Settings.WorkStyleName = name;
    StyleWork.Window = Choice(1);
    PriceListCreate();
  }
  static PriceGrid Stored(const std::string& name, WindowSpec& window) {
    PriceGrid g;
    window = Choice(1);
    EXPECT_TRUE(ReadPriceGrid(name, g, window));
    return g;
  }
  static void PressKey(uint8_t scan) { Script.push_back(test::Key(scan)); }
};

// F7 on the demo CASEMENT, the parameters as its stored list has them (900
// to 1500 by 300, markup 45, the sill, priced from the design), Calc: the
// grid calculated is the grid the demo installation ships, its 1200 x 1200
// cell the demo casement's selling total worked by hand, 482.13, rounded
// up; Esc stores it.
TEST_F(PriceListCreateTest, TheDemoCasementsGridIsCalculatedAndStored) {
  WindowSpec shipped;
  const PriceGrid before = Stored("CASEMENT", shipped);
  ASSERT_EQ(before.LastRow, 3);
  PressKey(ScanF7);
  Pause();
  PressKey(test::ScanF1);  // Calc
  Pause();
  PressKey(test::ScanEsc);
  RunOn("CASEMENT");
  EXPECT_TRUE(Script.empty());
  EXPECT_EQ(test::DialogsSeen().front(), 0);  // the grid editor
  WindowSpec window;
  const PriceGrid after = Stored("CASEMENT", window);
  EXPECT_EQ(window.Markup, 45);
  EXPECT_EQ(window.SillNumber, 2);
  EXPECT_EQ(window.PriceFromGrid, 0);
  ASSERT_EQ(after.LastRow, 3);
  ASSERT_EQ(after.LastColumn, 3);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 3; ++c) {
      if (r == 0 && c == 0) continue;
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      EXPECT_EQ(after.Cells[r][c].Value, before.Cells[r][c].Value);
      EXPECT_FALSE(after.Cells[r][c].HandEntered);
    }
  EXPECT_EQ(after.Cells[2][2].Value, std::ceil(test::Level2Total));
  EXPECT_EQ(after.Cells[2][2].Value, 483);
  EXPECT_EQ(CheckStyleLibrary(), "");
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// A price typed over the first cell: Esc stores it, marked as typed; F9
// asks (dialog 20) and, answered yes, throws it away.
TEST_F(PriceListCreateTest, ATypedPriceIsKeptByEscAndThrownAwayByF9) {
  WindowSpec window;
  const double first = Stored("CASEMENT", window).Cells[1][1].Value;
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "Esc" : "F9");
    Script.clear();
    test::Waits.clear();
    Dialogs.Current = 0;
    Keys("999\n");
    Pause();
    if (keep) {
      PressKey(test::ScanEsc);
    } else {
      PressKey(ScanF9);
      Pause();
      PressKey(test::ScanF1);  // Yes
    }
    RunOn("CASEMENT");
    EXPECT_TRUE(Script.empty());
    const std::vector<int16_t> seen = test::DialogsSeen();
    EXPECT_EQ(std::find(seen.begin(), seen.end(), 20) != seen.end(), !keep);
    const PriceGrid stored = Stored("CASEMENT", window);
    EXPECT_EQ(stored.Cells[1][1].Value, keep ? 999 : first);
    EXPECT_EQ(stored.Cells[1][1].HandEntered, keep);
  }
}

// Widths 500 to 3000 by 100 are one too many: box 52, and the parameters
// again with the cursor on the first width; Esc there leaves the grid.
TEST_F(PriceListCreateTest, TooManyWidthsAreAskedAgain) {
  PressKey(ScanF7);
  Pause();
  // The first width, then the last, then the step.
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("500\n");
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("3000\n");
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("100");
  PressKey(test::ScanF1);  // Calc
  Pause();
  PressKey(test::ScanEnter);  // box 52
  Pause();
  PressKey(test::ScanEsc);    // the parameters again
  Pause();
  PressKey(test::ScanEsc);    // the screen
  RunOn("CASEMENT");
  EXPECT_TRUE(Script.empty());
  const std::vector<int16_t> seen = test::DialogsSeen();
  ASSERT_GE(seen.size(), 4u);
  EXPECT_NE(std::find(seen.begin(), seen.end(), 52), seen.end());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 51), 2);
  WindowSpec window;
  EXPECT_EQ(Stored("CASEMENT", window).LastRow, 3);
}

// A window priced from the grid: the headers of the sizes and every price 0,
// to be typed in.
TEST_F(PriceListCreateTest, AGridPricedFromTheGridComesOutEmpty) {
  PriceGrid grid;
  grid.FirstWidth = 600;
  grid.LastWidth = 1000;
  grid.WidthStep = 200;
  grid.FirstHeight = 900;
  grid.LastHeight = 900;
  grid.HeightStep = 100;
  grid.Cells[2][1].Value = 250;
  WindowSpec window;
  window.PriceFromGrid = 1;
  bool warned = true;
  CalculatePriceGrid(StyleWork.Boxes, window, grid, warned);
  EXPECT_FALSE(warned);
  EXPECT_EQ(grid.LastRow, 3);
  EXPECT_EQ(grid.LastColumn, 1);
  EXPECT_EQ(grid.Cells[0][1].Value, 900);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(grid.Cells[r][0].Value, 600 + (r - 1) * 200);
    EXPECT_EQ(grid.Cells[r][1].Value, 0);
  }
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// F1: the style's limits for the price list. A largest width below the
// smallest sends the cursor back to line 1, and Esc then stores nothing;
// accepted, the record is stored for the style and the glazed system.
TEST_F(PriceListCreateTest, TheStylesLimitsAreCheckedAndStored) {
  auto limits = [](const std::string& minWidth, const std::string& maxWidth) {
    PressKey(test::ScanF1);
    Pause();
    Script.push_back(test::Key(test::ScanCtrlY));
    Keys(minWidth + "\n");
    Script.push_back(test::Key(test::ScanCtrlY));
    Keys(maxWidth);
    PressKey(test::ScanF1);  // Continue
    Pause();
  };
  limits("800", "600");
  PressKey(test::ScanEsc);  // back at line 1: give up
  Pause();
  limits("400", "2400");
  PressKey(test::ScanEsc);  // the screen
  RunOn("SIDEHUNG");
  // Had the limits been taken, the first Esc would have left the screen with
  // the rest of the keys unread.
  EXPECT_TRUE(Script.empty());
  StyleIndexRecord rec;
  ReadStyleIndexRec("SIDEHUNG", Choice(1), rec);
  EXPECT_EQ(rec.Present, 1);
  EXPECT_EQ(rec.MinWidth, 400);
  EXPECT_EQ(rec.MaxWidth, 2400);
}

// F2 on the cell 900 x 900 of CASEMENT: the window priced there with its
// analysis (box 220).
TEST_F(PriceListCreateTest, OneSizeIsPricedWithItsAnalysis) {
  PressKey(test::ScanF2);
  Pause();
  PressKey(test::ScanEnter);
  Pause();
  PressKey(test::ScanEsc);
  RunOn("CASEMENT");
  EXPECT_TRUE(Script.empty());
  const std::vector<int16_t> seen = test::DialogsSeen();
  EXPECT_NE(std::find(seen.begin(), seen.end(), 220), seen.end());
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

// F6 with 10 added and All (F1): every price of the list 10 more, each
// marked as typed; Esc stores them.
TEST_F(PriceListCreateTest, AllPricesAreAdjustedByF1OfTheAdjustments) {
  WindowSpec window;
  const PriceGrid before = Stored("CASEMENT", window);
  PressKey(test::ScanF6);
  Pause();
  Script.push_back(test::Key(test::ScanCtrlY));
  Keys("10");
  PressKey(test::ScanF1);  // All
  Pause();
  PressKey(test::ScanEsc);
  RunOn("CASEMENT");
  EXPECT_TRUE(Script.empty());
  const PriceGrid after = Stored("CASEMENT", window);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) {
      EXPECT_NEAR(after.Cells[r][c].Value, before.Cells[r][c].Value + 10, 1e-9);
      EXPECT_TRUE(after.Cells[r][c].HandEntered);
    }
  EXPECT_EQ(SessionVars.Settings.PriceAdjustments[0], 10);  // kept for the next time
}

// F12: box 5 answered Start, LPT1 a file here: the page printed, with its
// box lines and, in place of the parts the catalogue has not filled in
// yet, a line for each that says so.
TEST_F(PriceListCreateTest, ThePrintedPageReachesThePrinter) {
  test::WriteWholeFile(Dir / "PRINTER.TXT", "");
  test::ScopedEnv lpt1("TQLPT1", (Dir / "PRINTER.TXT").c_str());
  PressKey(ScanF12);
  Pause();
  PressKey(test::ScanF1);  // box 5: start
  Pause();
  PressKey(test::ScanEsc);
  RunOn("CASEMENT");
  EXPECT_TRUE(Script.empty());
  const std::string printed = test::ReadWholeFile(Dir / "PRINTER.TXT");
  const std::size_t header = printed.find("CATALOGUE HEADER: not built yet.\r\n");
  const std::size_t entry = printed.find("CATALOGUE ENTRY: not built yet.\r\n");
  const std::size_t footer = printed.find("CATALOGUE FOOTER: not built yet.\r\n");
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(entry, std::string::npos);
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(header, entry);
  EXPECT_LT(entry, footer);
  EXPECT_GT(footer - entry, std::string("CATALOGUE ENTRY: not built yet.\r\n").size());  // the box lines between
}

}  // namespace
}  // namespace kelvor
