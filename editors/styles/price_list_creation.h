#pragma once
// "CREATE PRICE LIST": the work style's window in one window system and
// glazing (a price-list number), its price grid calculated over a range of
// sizes, corrected and adjusted in the grid editor, one size priced with
// its analysis, the style index record of the list kept, and the list
// stored in the style library or deleted from it.
#include <array>
#include <cstdint>

#include "editors/styles/price_grid.h"
#include "model/structures.h"

namespace kelvor {

// The lines of the grid parameters (dialog 51), from 1.
struct GridParameters {
  int32_t FirstWidth = 0;
  int32_t LastWidth = 0;
  int32_t WidthStep = 0;
  int32_t FirstHeight = 0;
  int32_t LastHeight = 0;
  int32_t HeightStep = 0;
  double Markup = 0;
  bool Sill = false;      // the window system's default sill; else none (sill number 1)
  bool FromGrid = false;  // windows take the grid's price
};

// The line of the grid parameters to go back to, 0 when the sizes make a
// grid: 1 for a first width not above 0 or above 50,000 or a last width
// below it; 2 for a last width above 50,000; 4 and 5 likewise for the
// heights; 3 and 6 for a width or height step not above 0.
int CheckGridParameters(const GridParameters& p);
// The line to go back to when the sizes run to more than 25 widths (1) or
// heights (4); 0 when both fit.
int TooManyGridSizes(const GridParameters& p);

// Fills Grid by calculating Design (in millimetres, set up with its system)
// with Window at every size of the grid's six size values: the headers, and
// each cell the window's price rounded up to a whole amount, 0 where the
// calculation failed, where the price does not fit a cell, or for every
// cell when Window takes its price from the grid. Warned tells that a
// calculation could not find a pane's glass. Hand-entered marks outside the
// rows and columns used before are cleared.
void CalculatePriceGrid(const BoxList& design, WindowSpec& window, PriceGrid& grid, bool& warned);

// The four price adjustments: amount added, amount subtracted, percentage
// added, percentage taken off. Each price cell (with Highlighted only those
// highlighted) becomes ((value + added - subtracted) x (100 + percentage
// added) x (100 - percentage off)) / 10,000 and is marked hand-entered.
// False, with the grid unchanged, when a cell would come out below 0 or at
// 1,000,000 or more.
bool AdjustGridPrices(PriceGrid& grid, const std::array<double, 4>& adjustments, bool highlightedOnly);

// The screen; returns when the operator leaves it or hands the work style
// over to style design (StyleWork.ToStyleDesign).
void PriceListCreate();

}  // namespace kelvor
