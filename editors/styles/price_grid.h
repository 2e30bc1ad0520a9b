#pragma once
// The price grid of a window style's price list: window prices by width and
// height, up to 25 widths by 25 heights. Rows are widths and columns are
// heights: row 0 holds the heights (cell [0][c] is the height of column c),
// column 0 the widths (cell [r][0] is the width of row r), cell [0][0] is not
// used, and cells [r][c] with r in 1..LastRow and c in 1..LastColumn are
// prices. The grid is a plain record owned by its caller; this unit holds the
// rule by which a window of any size finds its price, the small resets of
// the price-list screens and the generation of the headers from a range of
// sizes. The grid's file form belongs to the style library.
#include <array>
#include <cstdint>

namespace kelvor {

constexpr int PriceGridCells = 26;     // cells [0..25][0..25]
constexpr int PriceGridMaxSizes = 25;  // widths or heights in use
// A cell value is a price (or a size) at least 0 and below this: the style
// library keeps two of a cell's marks inside its stored value, above it and
// in its sign.
constexpr double PriceCellLimit = 1000000;

struct PriceCell {
  bool Highlight = false;         // inverted on screen: the editor's cursor, or selected by dragging
  bool HandEntered = false;       // typed by the operator or adjusted; drawn with a dotted frame
  bool AlternativeGlass = false;  // the calculation used the system's alternative glass unit; drawn in bold
  double Value = 0;
};

struct PriceGrid {
  int16_t VisibleWidths = 0;   // width columns the editor shows at once
  int16_t VisibleHeights = 0;  // height lines the editor shows at once
  int16_t CellWidth = 0;       // characters per cell on screen: ValueWidth + 1
  int16_t ValueWidth = 0;      // characters of the widest value text, plus 1
  int16_t FirstVisibleWidth = 1;   // row of the leftmost column shown, from 1
  int16_t FirstVisibleHeight = 1;  // column of the top line shown, from 1
  int16_t CurrentWidth = 1;        // row of the editor's cursor, from 1
  int16_t CurrentHeight = 1;       // column of the editor's cursor, from 1
  int16_t LastRow = 0;     // widths in use, 1..25
  int16_t LastColumn = 0;  // heights in use, 1..25
  int16_t Decimals = 0;    // shown and accepted
  // How the headers were generated (mm); derived again from the headers
  // whenever a grid is read.
  int32_t FirstHeight = 0;
  int32_t LastHeight = 0;
  int32_t HeightStep = 0;
  int32_t FirstWidth = 0;
  int32_t LastWidth = 0;
  int32_t WidthStep = 0;
  std::array<std::array<PriceCell, PriceGridCells>, PriceGridCells> Cells{};  // [row][column]
};

// Whether Value can be a cell's value: 0 <= Value < 1,000,000. Typed,
// adjusted and calculated prices outside that are refused.
bool PriceFitsGrid(double value);

// The price of a window Width x Height mm: the first cell, row by row from
// row 1 and within a row column by column from column 1, whose row width is
// at least Width and whose column height is at least Height. With ascending
// headers that is the smallest listed width not below Width and, in that
// row, the smallest listed height not below Height. RowWidth and
// ColumnHeight are that cell's width and height in whole millimetres; a
// window wider or higher than every listed size gives 0 with RowWidth and
// ColumnHeight 0. The cell's marks play no part.
double LookupPriceGrid(int32_t width, int32_t height, int32_t& rowWidth, int32_t& columnHeight,
                       const PriceGrid& grid);

// A fresh grid: every value 0 and every mark cleared, 5 widths by 5
// heights, both steps the setup's start step of a new grid, the view reset.
void NewPriceGrid(PriceGrid& grid);
// Cursor and view back to the first width and height, decimals 0, no cell
// highlighted.
void ResetGridView(PriceGrid& grid);
// The six size values 0.
void ClearGridSizes(PriceGrid& grid);
// Each clears its mark on all 26 x 26 cells.
void ClearHighlightMarks(PriceGrid& grid);
void ClearHandEnteredMarks(PriceGrid& grid);
void ClearAlternativeGlassMarks(PriceGrid& grid);

// How many sizes run from First to Last by Step: (Last - First) div Step + 1;
// 0 when Last is below First or Step is not above 0.
int32_t CountGridSizes(int32_t first, int32_t last, int32_t step);
// Whether the grid's six size values give 1 to 25 widths and 1 to 25
// heights, each range with both ends a value a cell can hold. When not, Line
// is the line of the grid parameters to go back to: 1 (the first width)
// when the widths do not fit, else 4 (the first height).
bool GridSizesFit(const PriceGrid& grid, int& line);
// Writes the headers from the six size values: the widths First, First +
// Step ... up to Last into column 0 of rows 1, 2 ..., the heights likewise
// into row 0, and the last row and column. Sizes that do not fit
// (GridSizesFit) give false and leave the grid as it was.
bool FillGridHeaders(PriceGrid& grid);

}  // namespace kelvor
