// The price of a window from each of its three sources, on the demo setup
// and the demo style library: the style's price grid (FIXED), the style's
// stored design scaled to the grid cell (CASEMENT, TOPHUNG), and the
// window's own parts; the window's own parts list is made whichever source
// prices it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/partslist/total_sets.h"
#include "calc/windows/calc_window.h"
#include "editors/styles/style_library.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "model/box_sizes.h"
#include "platform/memory_budget.h"
#include "tests/calc/demo_casement_totals.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

struct Priced {
  double Price = 0;
  double Cost = 0;
};

class CalcWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<test::DemoCalcUnits> Demo = std::make_unique<test::DemoCalcUnits>();
  test::TempDir Data;
  BoxList Boxes;
  WindowSpec Descriptor;

  // The demo style library in the data directory, as the installation
  // lays it out.
  void SetUp() override {
    Env.DataDirectory = Data.Dir();
    CloseMultiUserFile();
    DosFilesInit();
    RecordFilesInit();
    StyleLibraryInit();
    for (const char* name : {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName})
      std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/" + name, Data / name);
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    StyleLibraryInit();
    Demo.reset();
  }

  // A window of the demo casement system in white between the grid lines
  // Xs and Ys with its opener codes, glazed with the stub cill, at Markup.
  void Window(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, const std::vector<int16_t>& openers,
              double markup = 45) {
    test::SetUpDemoWindow(Boxes, Descriptor, 1, xs, ys, openers);
    Descriptor.Markup = markup;
  }

  Priced Calc(const std::string& style, int16_t quantity = 1) {
    Priced p;
    CalcWindow(quantity, Boxes, style, Descriptor, StyleIndexRecord{}, -1, 0, true, p.Price, p.Cost);
    return p;
  }

  // The same window priced from its own parts: neither flag set.
  Priced OwnParts(const std::string& style, int16_t quantity = 1) {
    const WindowSpec kept = Descriptor;
    Descriptor.StoredStyle = Descriptor.PriceFromGrid = 0;
    const Priced p = Calc(style, quantity);
    Descriptor.StoredStyle = kept.StoredStyle;
    Descriptor.PriceFromGrid = kept.PriceFromGrid;
    return p;
  }

  // The window element's labour sell as the last calculation left it.
  static double ElementLabourSell() { return ItemTypeTotals(ItemTypeWindow, 1)[RowLabourSell]; }
  static double ElementSell() { return ItemTypeTotals(ItemTypeWindow, 1)[LevelTotalValue(ItemTypeWindow, 2)]; }
};

// The cut lengths of the outer frame's members in the parts list.
std::vector<double> FrameCuts() {
  std::vector<double> cuts;
  for (const test::Part& p : test::StockParts())
    if (test::ItemCode(p.StockItem) == "EF70-101-W") cuts.push_back(p.CutLength);
  return cuts;
}

// FIXED is priced from its grid (markup 20): widths 600 to 1200 by 200,
// heights the same; the cell 1000 x 1000 holds 301.20, 1200 x 1000 339.20.
TEST_F(CalcWindowTest, AGridPricedWindowTakesItsCellsPriceAndItsOwnPartsList) {
  const struct {
    const char* Why;
    const char* Style;
    int32_t Width;
    int16_t Quantity;
    double Markup;
    uint8_t StoredStyle;
    double Price, Cost;
    uint8_t NoGridPrice, Error;
  } cases[] = {
      // 2 x 302; 2 x 301.20 x 100 / 120 = 502.
      {"two in the 1000 cell", "FIXED", 1000, 2, 20, 1, 604, 502, 0, 0},
      // Wider than 1000 takes the 1200 width: 339.20 rounds up to 340;
      // 339.20 x 100 / 120 = 282.666667. The stored-style flag plays no part.
      {"the next width", "FIXED", 1100, 1, 20, 0, 340, 282.666667, 0, 0},
      {"wider than every cell", "FIXED", 1500, 2, 20, 1, 0, 0, 1, 1},
      // 66136 mm: its low 16 bits (600) would fit the first cell.
      {"wider than 65535", "FIXED", 66136, 1, 20, 1, 0, 0, 1, 1},
      // A markup of -100 leaves no cost to divide back: 0, never infinite.
      {"a markup of -100", "FIXED", 1000, 1, -100, 1, 302, 0, 0, 0},
      {"a style without a price list", "3LIGHT", 1000, 1, 20, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    Window({0, c.Width}, {0, 1000}, {0}, c.Markup);
    Descriptor.PriceFromGrid = 1;
    Descriptor.StoredStyle = c.StoredStyle;
    const int64_t freeBefore = platform::HeapFree();
    const Priced p = Calc(c.Style, c.Quantity);
    EXPECT_EQ(platform::HeapFree(), freeBefore);  // the grid's block is given back
    EXPECT_NEAR(p.Price, c.Price, 1e-6);
    EXPECT_NEAR(p.Cost, c.Cost, 1e-6);
    EXPECT_EQ(Descriptor.NoGridPrice, c.NoGridPrice);
    EXPECT_EQ(Descriptor.Error, c.Error);
    // The window's own parts list, its frame cut to its own size with a
    // 3 mm weld allowance at each end.
    const double w = c.Width + 6, h = 1006;
    EXPECT_EQ(FrameCuts(), (std::vector<double>{w, w, h, h})) << "frame";
  }
}

// CASEMENT is priced from its design (markup 45): its grid has widths and
// heights 900, 1200 and 1500. A casement 1100 x 1150 falls into the cell
// 1200 x 1200, where the style's design is the demo casement. The stored run
// cuts it the window's own sill, 1100 in place of 1200, so it sells at
// 482.1327865 - 0.100 x 7.90 x 1.08 x 1.45 = 480.8956465: 481 for one
// window, 961.791293 rounded up, 962, for two. The parts list and the cost are the
// window's own: the cost holds its own labour once, as when it is priced
// from its own parts.
TEST_F(CalcWindowTest, AStoredStyleIsPricedFromItsDesignScaledToTheCell) {
  const struct {
    int16_t Quantity;
    double Price;
  } cases[] = {{1, 481}, {2, 962}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Quantity);
    Window({0, 550, 1100}, {0, 1150}, {7, 8});
    const Priced own = OwnParts("CASEMENT", c.Quantity);
    const double ownMinutes = ItemTypeTotals(ItemTypeWindow, 1)[RowMinutes1];
    Descriptor.StoredStyle = 1;
    const Priced p = Calc("CASEMENT", c.Quantity);
    EXPECT_NEAR(p.Price, c.Price, 1e-6);
    EXPECT_GT(p.Price, own.Price);
    EXPECT_NEAR(p.Cost, own.Cost, 1e-6);
    EXPECT_NEAR(ItemTypeTotals(ItemTypeWindow, 1)[RowMinutes1], ownMinutes, 1e-6);
    EXPECT_EQ(FrameCuts(), (std::vector<double>{1106, 1106, 1156, 1156}));
    // The stored run worked on a copy of the descriptor.
    EXPECT_EQ(Descriptor.Width, 1100);
    EXPECT_EQ(Descriptor.Height, 1150);
    EXPECT_EQ(Descriptor.NoGridPrice, 0);
    EXPECT_EQ(Descriptor.Error, 0);
  }
}

// A window whose design is not its style's (fewer boxes, or more) is
// priced in the stored run from a copy of its own boxes at its own size:
// as from its own parts.
TEST_F(CalcWindowTest, AStoredStyleOfAnotherDesignPricesTheWindowsOwnBoxes) {
  const struct {
    const char* Why;
    std::vector<int32_t> Xs;
    std::vector<int16_t> Openers;
  } cases[] = {{"a fixed light", {0, 1200}, {0}}, {"three lights", {0, 400, 800, 1200}, {7, 0, 8}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    Window(c.Xs, {0, 1200}, c.Openers);
    const Priced own = OwnParts("CASEMENT");
    Descriptor.StoredStyle = 1;
    const Priced p = Calc("CASEMENT");
    EXPECT_NEAR(p.Price, own.Price, 1e-6);
    EXPECT_NEAR(p.Cost, own.Cost, 1e-6);
    EXPECT_EQ(Descriptor.Error, 0);
  }
}

// TOPHUNG (markup 45) has a top vent 300 of its 1200 mm; its grid's lowest
// height is 600. A window 1000 x 580 with its vent moved to 200 falls into
// the cell 1000 x 600, where the style's vent is 150 mm: too small for the
// vent's glass, so the stored run ends with its error byte set. Its price
// is then the selling total of both runs, which is the stored design's
// (parts and labour) with the own run's labour sell; the cost is the
// window's own.
TEST_F(CalcWindowTest, AFailedStoredRunIsPricedFromTheTotalsOfBothRuns) {
  Window({0, 1000}, {0, 150, 600}, {9, 0});
  Calc("");
  ASSERT_EQ(Descriptor.Error, 1);  // the style's design at the cell cannot be made
  const double storedSell = ElementSell();

  Window({0, 1000}, {0, 200, 580}, {9, 0});
  const Priced own = OwnParts("TOPHUNG");
  ASSERT_EQ(Descriptor.Error, 0);
  const double ownLabourSell = ElementLabourSell();
  Descriptor.StoredStyle = 1;
  const Priced p = Calc("TOPHUNG");
  EXPECT_NEAR(p.Price, RoundUpWhole(storedSell + ownLabourSell), 1e-6);
  EXPECT_NEAR(p.Cost, own.Cost, 1e-6);
  EXPECT_EQ(Descriptor.Error, 0);
  EXPECT_EQ(Descriptor.NoGridPrice, 0);
}

// The demo casement, 1200 x 1200 at 45 %, priced from its own parts in each
// case where no stored run takes place: 482.1327865 sold rounds up to 483,
// the cost is 332.50537 (worked by hand in demo_casement_totals.h).
TEST_F(CalcWindowTest, WithoutAStoredRunTheWindowIsPricedFromItsOwnParts) {
  const struct {
    const char* Why;
    const char* Style;
    uint8_t StoredStyle;
    bool DeleteTheDesign;
  } cases[] = {
      {"no stored style", "CASEMENT", 0, false},
      {"a style without a price list", "3LIGHT", 1, false},
      {"a price list without its design", "CASEMENT", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    if (c.DeleteTheDesign) {
      ASSERT_TRUE(DeleteStyle(c.Style));
    }
    Window({0, 600, 1200}, {0, 1200}, {7, 8});
    Descriptor.StoredStyle = c.StoredStyle;
    const Priced p = Calc(c.Style);
    EXPECT_NEAR(p.Price, 483, 1e-6);
    EXPECT_NEAR(p.Cost, test::Level1Total, 1e-5);
    EXPECT_NEAR(ItemTypeTotals(ItemTypeWindow, 1)[RowLabourCost], test::LabourCost, 1e-6);
    EXPECT_EQ(Descriptor.NoGridPrice, 0);
    EXPECT_EQ(Descriptor.Error, 0);
  }
}

TEST_F(CalcWindowTest, AWindowWithNeitherFlagNeverOpensTheStyleLibrary) {
  for (const char* name : {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName})
    std::filesystem::remove(Data / name);
  Window({0, 600, 1200}, {0, 1200}, {7, 8});
  const Priced p = Calc("CASEMENT");
  EXPECT_NEAR(p.Price, 483, 1e-6);
  EXPECT_NEAR(p.Cost, test::Level1Total, 1e-5);
}

// A stored style whose grid has no cell for the window: no stored run, the
// window's own parts give its price, and the no-grid-price byte says why.
TEST_F(CalcWindowTest, AStoredStyleLargerThanItsGridIsPricedFromItsOwnParts) {
  Window({0, 800, 1600}, {0, 1200}, {7, 8});
  const Priced own = OwnParts("CASEMENT");
  Descriptor.StoredStyle = 1;
  const Priced p = Calc("CASEMENT");
  EXPECT_NEAR(p.Price, own.Price, 1e-6);
  EXPECT_NEAR(p.Cost, own.Cost, 1e-6);
  EXPECT_EQ(Descriptor.NoGridPrice, 1);
  EXPECT_EQ(Descriptor.Error, 0);
}

}  // namespace
}  // namespace kelvor
