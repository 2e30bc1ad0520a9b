#pragma once
// The price grid on screen: the heights down the left, the widths across the
// top, the prices between, in a text window, with the title, the two labels
// and the editor's cursor. The operator moves the cursor with the arrow
// keys, Enter and the mouse, types prices over cells, scrolls with the
// mouse's scroll strips and selects cells by dragging with the right button
// held, until a function key or Esc.
#include <cstdint>
#include <string>

#include "editors/styles/price_grid.h"

namespace kelvor {

// Editor flags (bits of EditPriceGrid's Flags).
constexpr uint16_t GridMeasure = 0x1;         // measure the value width again, draw the whole grid first
constexpr uint16_t GridCommandsOnly = 0x80;   // keys give commands only; no cell is edited
constexpr uint16_t GridClearWindow = 0x100;   // clear the window before that first drawing
constexpr uint16_t GridDrawOnly = 0x400;      // draw only and return at once

// Shows Grid in text window Win (open in the current viewport) and runs the
// editor until a function key or Esc, typed or clicked on the function bar;
// that command is returned and stays in the command code for the caller.
// Changed is set when a typed value was stored. Only a cell whose text was
// edited takes a new value, and a typed value outside 0 <= v < 1,000,000 is
// refused with the error beep, the cell keeping its value. The grid keeps
// the scroll position, the cursor, the marks and the value width.
uint8_t EditPriceGrid(int win, PriceGrid& grid, const std::string& title, const std::string& heightLabel,
                      const std::string& widthLabel, uint16_t flags, bool& changed);

}  // namespace kelvor
