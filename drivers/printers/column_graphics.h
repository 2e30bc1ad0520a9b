#pragma once
// The rasters of the printers that print graphics as columns of pins (the
// Epson 9-pin and 24-pin printers and the IBM printers): a band is sent in
// two passes of column bytes, each after the blanks that bring the print
// head to the band's first character cell, and the paper is moved between
// and after the passes by explicit advances.
#include <cstdint>
#include <string_view>

namespace kelvor {

// The paper advances after a band's passes: ESC J 24 after the first (8
// pins of the 9-pin printers, 24 of the 24-pin ones), then ESC J 12 (the
// 9-pin printers' last 4 rows) or ESC J 6 (the 24-pin ones' last 6 of 180
// an inch, or 2 of 8-pin graphics), each with a carriage return.
constexpr std::string_view AdvanceAfterFirstPass = "\x1B\x4A\x18\x0D";
constexpr std::string_view NinePinSecondAdvance = "\x1B\x4A\x0C\x0D";
constexpr std::string_view TwentyFourPinSecondAdvance = "\x1B\x4A\x06\x0D";

struct ColumnGraphics {
  std::string_view PageGraphics{};       // the graphics command of the page raster
  std::string_view PageSecondAdvance{};  // after its second pass
  std::string_view DrawingGraphics{};    // of the 12-row drawing raster
  int32_t DotsPerBlank = 12;             // of the 12-row drawing raster
};

// Prints the picture's screen rows band by band with the page's text rows,
// then adds the bands to the caller's line counter.
void ColumnPageRaster(const ColumnGraphics& g);
// Prints the drawing in bands of 12 dot rows (8 and 4 pins a pass).
void ColumnDrawingRaster(const ColumnGraphics& g);
// Prints the drawing in bands of 30 dot rows on a 24-pin head (24 and 6).
void PinDrawingRaster();

}  // namespace kelvor
