// The price grid in memory: the lookup of a window's price by its size, the
// resets of the price-list screens, the headers made from a range of sizes
// and the values a cell can hold.
#include "editors/styles/price_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "setupdata/setup_file.h"
#include "tests/editors/price_grid_fixture.h"

namespace kelvor {
namespace {

using test::SmallGrid;

// Row headers hold widths and column headers hold heights; the price is where the first row not
// narrower than the window meets the first column not lower. For 1000 x 700 the search passes 600
// and 900 to reach 1200, then 500 to reach 1000, which gives row 3, column 2: 600.
TEST(LookupPriceGrid, TakesTheSmallestListedWidthAndThenHeightNotBelowTheWindow) {
  struct Case {
    const char* What;
    int32_t Width, Height;
    double Price;
    // The listed sizes the lookup hands back. Both are 0 as soon as one dimension finds no place,
    // even if the other would fit, as with 600 x 1001.
    int32_t RowWidth, ColumnHeight;
  };
  const Case cases[] = {
      {"exactly a listed size", 600, 500, 301.20, 600, 500},
      {"a millimetre wider takes the next width", 601, 500, 410, 900, 500},
      {"a millimetre higher takes the next height", 600, 501, 350, 600, 1000},
      {"the smallest window takes the first cell", 1, 1, 301.20, 600, 500},
      {"between sizes", 1000, 700, 600, 1200, 1000},
      {"exactly the largest size", 1200, 1000, 600, 1200, 1000},
      {"wider than every row", 1201, 500, 0, 0, 0},
      {"wider than every row, whatever its height", 5000, 1, 0, 0, 0},
      {"higher than every column", 600, 1001, 0, 0, 0},
  };
  const PriceGrid g = SmallGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // No case expects -1, so a window that fits nowhere also proves that the lookup writes 0 to
    // both outputs instead of leaving them as they were.
    int32_t rowWidth = -1, columnHeight = -1;
    EXPECT_DOUBLE_EQ(LookupPriceGrid(c.Width, c.Height, rowWidth, columnHeight, g), c.Price);
    EXPECT_EQ(rowWidth, c.RowWidth);
    EXPECT_EQ(columnHeight, c.ColumnHeight);
  }
}

TEST(LookupPriceGrid, MarksPlayNoPartAndOnlyTheUsedRowsAndColumnsCount) {
  PriceGrid g = SmallGrid();
  g.Cells[1][1].AlternativeGlass = g.Cells[1][1].HandEntered = true;
  int32_t rowWidth = 0, columnHeight = 0;
  EXPECT_DOUBLE_EQ(LookupPriceGrid(600, 500, rowWidth, columnHeight, g), 301.20);

  // A fourth width and a third height beyond the last row and column are
  // not part of the grid.
  g.Cells[4][0].Value = 1500;
  g.Cells[0][3].Value = 1500;
  g.Cells[4][1].Value = g.Cells[1][3].Value = 999;
  // 1300 lies between the last used width, 1200, and the spare 1500, so a search running past
  // LastRow would return 999 here.
  EXPECT_DOUBLE_EQ(LookupPriceGrid(1300, 500, rowWidth, columnHeight, g), 0);
  EXPECT_EQ(rowWidth, 0);
  EXPECT_DOUBLE_EQ(LookupPriceGrid(600, 1100, rowWidth, columnHeight, g), 0);

  // One width and one height: one price cell.
  g.LastRow = g.LastColumn = 1;
  EXPECT_DOUBLE_EQ(LookupPriceGrid(550, 450, rowWidth, columnHeight, g), 301.20);
  EXPECT_EQ(rowWidth, 600);
  EXPECT_EQ(columnHeight, 500);
  // The 900 row is still in the array, but with LastRow at 1 a width of 601 has no row left to
  // take.
  EXPECT_DOUBLE_EQ(LookupPriceGrid(601, 450, rowWidth, columnHeight, g), 0);

  // A count from a damaged record reaches no further than the cell array.
  g.LastRow = g.LastColumn = 30000;
  // 60000 is above every header set here, so no early match ends the search before the limit is
  // put to the test.
  EXPECT_DOUBLE_EQ(LookupPriceGrid(60000, 60000, rowWidth, columnHeight, g), 0);
  // A negative count means no rows at all: even 600 x 500, which has a cell of its own, finds
  // nothing.
  g.LastRow = -5;
  EXPECT_DOUBLE_EQ(LookupPriceGrid(600, 500, rowWidth, columnHeight, g), 0);
}

// The six size values: widths, then heights, each first, last and step.
void SetSizes(PriceGrid& g, int32_t firstWidth, int32_t lastWidth, int32_t widthStep, int32_t firstHeight,
              int32_t lastHeight, int32_t heightStep) {
  // Only these six fields change. LastRow, LastColumn and the headers keep their old contents
  // until FillGridHeaders works them out from the sizes.
  g.FirstWidth = firstWidth;
  g.LastWidth = lastWidth;
  g.WidthStep = widthStep;
  g.FirstHeight = firstHeight;
  g.LastHeight = lastHeight;
  g.HeightStep = heightStep;
}

// A grid whose every field and cell holds something.
PriceGrid UsedGrid() {
  PriceGrid g;
  // The whole array is filled, headers and cells beyond the 12 used rows and columns included, so
  // a reset that stops at the used part leaves traces a test can find.
  for (auto& row : g.Cells)
    for (PriceCell& cell : row) cell = {true, true, true, 77};
  // The values from here on differ from those the resets write, so a field left alone can be told
  // from one that was reset.
  g.VisibleWidths = g.VisibleHeights = 4;
  g.CellWidth = 9;
  g.ValueWidth = 8;
  g.FirstVisibleWidth = g.FirstVisibleHeight = 3;
  g.CurrentWidth = g.CurrentHeight = 4;
  g.LastRow = g.LastColumn = 12;
  g.Decimals = 2;
  SetSizes(g, 500, 1600, 100, 400, 1500, 100);
  return g;
}

// Cursor and view on the first width and height, no decimals.
void ExpectViewReset(const PriceGrid& g) {
  // Positions count from 1 because row 0 and column 0 hold the headers.
  EXPECT_EQ(g.FirstVisibleWidth, 1);
  EXPECT_EQ(g.FirstVisibleHeight, 1);
  EXPECT_EQ(g.CurrentWidth, 1);
  EXPECT_EQ(g.CurrentHeight, 1);
  EXPECT_EQ(g.Decimals, 0);
}

TEST(PriceGridResets, NewGridIsFiveByFiveZerosWithTheSetupsStartSteps) {
  // The two steps differ from each other and from the 100 in UsedGrid, so swapped or leftover
  // steps would show.
  SetupFile.PriceGridStartWidthStep = 150;
  SetupFile.PriceGridStartHeightStep = 250;
  PriceGrid g = UsedGrid();
  NewPriceGrid(g);
  for (const auto& row : g.Cells)
    for (const PriceCell& cell : row) {
      EXPECT_EQ(cell.Value, 0);
      EXPECT_FALSE(cell.Highlight || cell.HandEntered || cell.AlternativeGlass);
    }
  EXPECT_EQ(g.LastRow, 5);
  EXPECT_EQ(g.LastColumn, 5);
  EXPECT_EQ(g.WidthStep, 150);
  EXPECT_EQ(g.HeightStep, 250);
  ExpectViewReset(g);
  // SetupFile is shared by the whole program; without this the start steps would carry over into
  // later tests.
  SetupFile = SetupFileState{};
}

TEST(PriceGridResets, EachResetTouchesOnlyWhatItNames) {
  PriceGrid g = UsedGrid();
  ResetGridView(g);
  ExpectViewReset(g);
  EXPECT_EQ(g.LastRow, 12);
  EXPECT_EQ(g.WidthStep, 100);
  // Row and column 25 lie beyond the 12 in use: the highlight goes from there too, while the typed
  // and glass marks and the price stay.
  EXPECT_FALSE(g.Cells[25][25].Highlight);
  EXPECT_TRUE(g.Cells[25][25].HandEntered && g.Cells[25][25].AlternativeGlass);
  EXPECT_EQ(g.Cells[25][25].Value, 77);

  g = UsedGrid();
  ClearGridSizes(g);
  EXPECT_EQ(g.FirstHeight, 0);
  EXPECT_EQ(g.LastHeight, 0);
  EXPECT_EQ(g.HeightStep, 0);
  EXPECT_EQ(g.FirstWidth, 0);
  EXPECT_EQ(g.LastWidth, 0);
  EXPECT_EQ(g.WidthStep, 0);
  EXPECT_EQ(g.LastRow, 12);
  EXPECT_EQ(g.CurrentWidth, 4);

  // Pairs each clearing function with the one mark it may touch, so a single loop can check all
  // three.
  struct Mark {
    void (*Clear)(PriceGrid&);
    bool PriceCell::*Field;
  };
  const Mark marks[] = {{ClearHighlightMarks, &PriceCell::Highlight},
                        {ClearHandEnteredMarks, &PriceCell::HandEntered},
                        {ClearAlternativeGlassMarks, &PriceCell::AlternativeGlass}};
  for (const Mark& mark : marks) {
    // Each round needs a full grid again; marks cleared in the round before would bring the count
    // below 2.
    g = UsedGrid();
    mark.Clear(g);
    for (const auto& row : g.Cells)
      for (const PriceCell& cell : row) {
        // The marks add up as 0 or 1 each. With the named one false, a sum of 2 proves that the
        // other two survived.
        int kept = cell.Highlight + cell.HandEntered + cell.AlternativeGlass;
        EXPECT_FALSE(cell.*mark.Field);
        EXPECT_EQ(kept, 2);
        EXPECT_EQ(cell.Value, 77);
      }
  }
}

TEST(PriceGridSizes, RangesGiveAtMost25WidthsAndHeights) {
  struct Case {
    const char* What;
    int32_t FirstWidth, LastWidth, WidthStep, FirstHeight, LastHeight, HeightStep;
    bool Fits;
    // Line is the entry the cursor returns to, counted in the order of SetSizes: 1 for the first
    // width, 4 for the first height, 0 when everything fits. Rows and Columns are compared only
    // for ranges that fit.
    int Line, Rows, Columns;
  };
  // The count alone does not decide. 990000 to 1000000 by 1000 is only 11 widths, and 1000 down to
  // 500 by -100 would divide out to 6 heights, yet both are refused.
  const Case cases[] = {
      // (2900 - 500) div 100 + 1 = 25 widths; (1000 - 500) div 250 + 1 = 3 heights.
      {"500 to 2900 by 100 is 25 widths", 500, 2900, 100, 500, 1000, 250, true, 0, 25, 3},
      // (3000 - 500) div 100 + 1 = 26.
      {"500 to 3000 by 100 is 26 widths", 500, 3000, 100, 500, 1000, 250, false, 1, 0, 0},
      {"26 heights go back to the first height", 500, 900, 100, 500, 3000, 100, false, 4, 0, 0},
      {"both too many go back to the first width", 500, 3000, 100, 500, 3000, 100, false, 1, 0, 0},
      {"a last width equal to the first is one width", 700, 700, 100, 600, 600, 50, true, 0, 1, 1},
      // (2950 - 500) div 100 + 1 = 25: the last width is 2900.
      {"a range that does not end on a step", 500, 2950, 100, 500, 1000, 250, true, 0, 25, 3},
      {"a step of 0", 500, 900, 0, 500, 1000, 250, false, 1, 0, 0},
      {"a negative height step", 500, 900, 100, 1000, 500, -100, false, 4, 0, 0},
      {"a last height below the first", 500, 900, 100, 1000, 500, 100, false, 4, 0, 0},
      {"a negative first width", -100, 900, 100, 500, 1000, 250, false, 1, 0, 0},
      {"a last width no cell can hold", 990000, 1000000, 1000, 500, 1000, 250, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PriceGrid g;
    g.LastRow = g.LastColumn = 7;  // what the grid held before
    SetSizes(g, c.FirstWidth, c.LastWidth, c.WidthStep, c.FirstHeight, c.LastHeight, c.HeightStep);
    int line = -1;
    EXPECT_EQ(GridSizesFit(g, line), c.Fits);
    EXPECT_EQ(line, c.Line);
    // A refused range must leave the grid as it was: the counts stay at 7 and no header is
    // written.
    EXPECT_EQ(FillGridHeaders(g), c.Fits);
    EXPECT_EQ(g.LastRow, c.Fits ? c.Rows : 7);
    EXPECT_EQ(g.LastColumn, c.Fits ? c.Columns : 7);
    if (!c.Fits) {
      EXPECT_EQ(g.Cells[1][0].Value, 0);
    }
  }
}

TEST(PriceGridSizes, HeadersRunFromTheFirstSizeByTheStep) {
  PriceGrid g;
  SetSizes(g, 500, 2900, 100, 450, 1200, 250);
  ASSERT_TRUE(FillGridHeaders(g));
  // Row r holds the first width plus r - 1 steps, so row 25 holds 500 + 24 x 100 = 2900.
  EXPECT_EQ(g.Cells[1][0].Value, 500);
  EXPECT_EQ(g.Cells[2][0].Value, 600);
  EXPECT_EQ(g.Cells[25][0].Value, 2900);
  // 450, 700, 950, 1200.
  ASSERT_EQ(g.LastColumn, 4);
  EXPECT_EQ(g.Cells[0][1].Value, 450);
  EXPECT_EQ(g.Cells[0][2].Value, 700);
  EXPECT_EQ(g.Cells[0][4].Value, 1200);
  EXPECT_EQ(g.Cells[0][0].Value, 0);
  EXPECT_EQ(g.Cells[1][1].Value, 0);

  EXPECT_EQ(CountGridSizes(500, 2900, 100), 25);
  // The count itself is not limited to 25; turning 26 away is left to GridSizesFit.
  EXPECT_EQ(CountGridSizes(500, 3000, 100), 26);
  // The span of the widest 32-bit range is counted without overflow.
  EXPECT_EQ(CountGridSizes(INT32_MIN, INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(CountGridSizes(INT32_MIN, INT32_MAX, INT32_MAX), 3);
}

// Zero is allowed and a million is not. NaN needs care when the check is changed: it compares
// false with everything, so a test that only rejects values below 0 or from a million up would let
// it in.
TEST(PriceGridValues, ACellHoldsZeroUpToBelowAMillion) {
  const struct {
    double Value;
    bool Fits;
  } cases[] = {{0, true},
               {301.20, true},
               {999999.99, true},
               {1000000, false},
               {1000150, false},
               {-0.01, false},
               {-150, false},
               {std::numeric_limits<double>::quiet_NaN(), false},
               {std::numeric_limits<double>::infinity(), false}};
  for (const auto& c : cases) EXPECT_EQ(PriceFitsGrid(c.Value), c.Fits) << c.Value;
}

}  // namespace
}  // namespace kelvor
