/*
 * Holds the price rule and the upkeep of a price grid whose headers and prices share one cell
 * array. The six size values are checked, then turned into headers, and the lookup searches those
 * headers within the rows and columns in use. Nothing is kept between calls; the caller's grid
 * carries all state.
 */
#include "editors/styles/price_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/degree_maths.h"
#include "setupdata/setup_file.h"

namespace kelvor {

namespace {

// The rows or columns of the cell array that a count of sizes in use covers:
// a count from a damaged record never reaches past the array.
int UsedSizes(int16_t last) { return std::clamp<int>(last, 0, PriceGridMaxSizes); }

template <typename Clear>
void ForEveryCell(PriceGrid& grid, Clear clear) {
  for (auto& row : grid.Cells)
    for (PriceCell& cell : row) clear(cell);
}

}  // namespace

// The finite test turns away infinities and values that are not numbers. 999999.99 fits, 1000000
// does not.
bool PriceFitsGrid(double value) { return std::isfinite(value) && value >= 0 && value < PriceCellLimit; }

double LookupPriceGrid(int32_t width, int32_t height, int32_t& rowWidth, int32_t& columnHeight,
                       const PriceGrid& grid) {
  rowWidth = 0;
  columnHeight = 0;
  const int rows = UsedSizes(grid.LastRow);
  const int columns = UsedSizes(grid.LastColumn);
  // With widths 600, 900, 1200 and heights 1000, 1200, a 700 x 1100 window skips row 1 and column
  // 1 and gets the price at 900 x 1200. An exact size matches its own row or column.
  for (int r = 1; r <= rows; ++r) {
    const double listedWidth = grid.Cells[r][0].Value;
    if (listedWidth < width) continue;
    for (int c = 1; c <= columns; ++c) {
      const double listedHeight = grid.Cells[0][c].Value;
      if (listedHeight < height) continue;
      rowWidth = TruncEps(listedWidth);
      columnHeight = TruncEps(listedHeight);
      return grid.Cells[r][c].Value;
    }
  }
  // A listed price may itself be 0, so a caller tells the two cases apart by the width and height,
  // which stay 0 only when no size was found.
  return 0;
}

void NewPriceGrid(PriceGrid& grid) {
  // Highlight is not cleared here because ResetGridView does it below. The first and last sizes
  // are not touched at all.
  ForEveryCell(grid, [](PriceCell& cell) {
    cell.Value = 0;
    cell.HandEntered = false;
    cell.AlternativeGlass = false;
  });
  grid.LastRow = 5;
  grid.LastColumn = 5;
  grid.WidthStep = SetupFile.PriceGridStartWidthStep;
  grid.HeightStep = SetupFile.PriceGridStartHeightStep;
  ResetGridView(grid);
}

void ResetGridView(PriceGrid& grid) {
  grid.FirstVisibleWidth = grid.FirstVisibleHeight = 1;
  grid.CurrentWidth = grid.CurrentHeight = 1;
  grid.Decimals = 0;
  ClearHighlightMarks(grid);
}

void ClearGridSizes(PriceGrid& grid) {
  grid.FirstHeight = grid.LastHeight = grid.HeightStep = 0;
  grid.FirstWidth = grid.LastWidth = grid.WidthStep = 0;
}

void ClearHighlightMarks(PriceGrid& grid) {
  ForEveryCell(grid, [](PriceCell& cell) { cell.Highlight = false; });
}

void ClearHandEnteredMarks(PriceGrid& grid) {
  ForEveryCell(grid, [](PriceCell& cell) { cell.HandEntered = false; });
}

void ClearAlternativeGlassMarks(PriceGrid& grid) {
  ForEveryCell(grid, [](PriceCell& cell) { cell.AlternativeGlass = false; });
}

// The last size need not be reached: 600 to 1250 by 300 gives 650 / 300 + 1 = 3 sizes, namely 600,
// 900 and 1200.
int32_t CountGridSizes(int32_t first, int32_t last, int32_t step) {
  if (step <= 0 || last < first) return 0;
  // Wide arithmetic: the span of two 32-bit sizes may not fit in 32 bits.
  return static_cast<int32_t>(std::min<int64_t>((int64_t{last} - first) / step + 1, INT32_MAX));
}

bool GridSizesFit(const PriceGrid& grid, int& line) {
  // Every size generated lies between the range's ends, and a size is held
  // in a cell like a price.
  auto fits = [](int32_t first, int32_t last, int32_t step) {
    int32_t count = CountGridSizes(first, last, step);
    return count >= 1 && count <= PriceGridMaxSizes && PriceFitsGrid(first) && PriceFitsGrid(last);
  };
  line = 0;
  if (!fits(grid.FirstWidth, grid.LastWidth, grid.WidthStep))
    line = 1;
  else if (!fits(grid.FirstHeight, grid.LastHeight, grid.HeightStep))
    line = 4;
  return line == 0;
}

bool FillGridHeaders(PriceGrid& grid) {
  int line = 0;
  // Checking before the first write is what leaves a refused grid unchanged. It also keeps both
  // counts within 25, so the loops below stay inside the array.
  if (!GridSizesFit(grid, line)) return false;
  const int widths = CountGridSizes(grid.FirstWidth, grid.LastWidth, grid.WidthStep);
  const int heights = CountGridSizes(grid.FirstHeight, grid.LastHeight, grid.HeightStep);
  // The product is taken in double so that a large step cannot overflow 32 bits.
  for (int r = 1; r <= widths; ++r) grid.Cells[r][0].Value = grid.FirstWidth + double(r - 1) * grid.WidthStep;
  for (int c = 1; c <= heights; ++c) grid.Cells[0][c].Value = grid.FirstHeight + double(c - 1) * grid.HeightStep;
  // Cells beyond the new counts keep their old contents, but the lookup no longer reaches them.
  grid.LastRow = static_cast<int16_t>(widths);
  grid.LastColumn = static_cast<int16_t>(heights);
  return true;
}

}  // namespace kelvor
