#pragma once
// The small price grid of the grid and price-list tests.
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

}  // namespace kelvor::test
