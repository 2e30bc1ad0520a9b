#pragma once
// The small price grid of the grid and price-list tests, and the comparison
// of two grids' used cells.
#include <gtest/gtest.h>

#include <string>

#include "editors/styles/price_grid.h"

namespace kelvor::test {

// Widths 600, 900 and 1200 mm (rows 1-3), heights 500 and 1000 mm (columns
// 1 and 2), each price written by hand.
inline PriceGrid SmallGrid() {
  PriceGrid g;
  g.LastRow = 3;
  g.LastColumn = 2;
  const double widths[] = {600, 900, 1200};
  const double heights[] = {500, 1000};
  const double prices[3][2] = {{301.20, 350}, {410, 455.50}, {520, 600}};
  for (int r = 1; r <= 3; ++r) g.Cells[r][0].Value = widths[r - 1];
  for (int c = 1; c <= 2; ++c) g.Cells[0][c].Value = heights[c - 1];
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) g.Cells[r][c].Value = prices[r - 1][c - 1];
  return g;
}

// The same sizes in use, and every used cell the same value and marks.
inline void ExpectSameCells(const PriceGrid& a, const PriceGrid& b) {
  ASSERT_EQ(a.LastRow, b.LastRow);
  ASSERT_EQ(a.LastColumn, b.LastColumn);
  for (int r = 0; r <= a.LastRow; ++r)
    for (int c = 0; c <= a.LastColumn; ++c) {
      if (r == 0 && c == 0) continue;
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_NEAR(a.Cells[r][c].Value, b.Cells[r][c].Value, 1e-6);
      EXPECT_EQ(a.Cells[r][c].HandEntered, b.Cells[r][c].HandEntered);
      EXPECT_EQ(a.Cells[r][c].AlternativeGlass, b.Cells[r][c].AlternativeGlass);
    }
}

}  // namespace kelvor::test
