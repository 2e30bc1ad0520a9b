/*
 * Connects three printers to the shared column rasters by pairing constant descriptions and
 * graphics commands with the operations the channel calls. A start operation fills the channel's
 * control strings and raster metrics and then sends the reset codes; the raster operations take
 * their dot and band sizes from that shared state, so a job's start has to run before its rasters.
 * The Canon emulation has only a start and an end of its own and describes itself as the 24-pin
 * printer.
 */
#include "drivers/printers/epson_printers.h"

#include <string>

#include "drivers/output_channel.h"
#include "drivers/printers/column_graphics.h"
#include "drivers/printers/printer_codes.h"

namespace kelvor {

namespace {

using namespace std::string_view_literals;

// The band span of 13 is one more than the rows a band advances, because DrawingBands steps by the
// span less 1, here 12.
constexpr PrinterDescription Epson9Pin = ColumnPrinter(12, 12, 9, 12, 12, 13);
constexpr ColumnGraphics Epson9PinCommands = {
    .PageGraphics = "\x1B\x2A\x06"sv,
    .PageSecondAdvance = NinePinSecondAdvance,
    .DrawingGraphics = "\x1B\x2A\x01"sv,
    .DotsPerBlank = 12,
};
// The start of every job: the printer's reset and its page settings.
constexpr std::string_view Epson9PinReset = "\x1B\x40\x1B\x32\x1B\x4F\x1B\x50"sv;
constexpr std::string_view EpsonEnd = "\x1B\x40"sv;

constexpr PrinterDescription Epson24Pin = ColumnPrinter(18, 30, 9, 10, 10, 31);
// DrawingGraphics stays empty because the 24-pin drawing goes through PinDrawingRaster, which
// takes no commands from here.
constexpr ColumnGraphics Epson24PinCommands = {
    .PageGraphics = "\x1B\x2A\x06"sv,
    .PageSecondAdvance = TwentyFourPinSecondAdvance,
};
constexpr std::string_view Epson24PinReset = "\x1B\x40\x1B\x50\x1B\x37\x1B\x74\x31"sv;

// The Canon laser's switch into its Epson LQ emulation, then the 24-pin
// printer's own reset; at the end the Epson reset and the switch back.
constexpr std::string_view CanonLqModeOn =
    "\x1B\x50\x31\x4A\x3B\x45\x50\x53\x2D\x4C\x51\x1B\x5C\x1B\x25\x31"sv;
constexpr std::string_view CanonLqModeOff = "\x1B\x25\x40"sv;

}  // namespace

bool Epson9PinStart() {
  DescribePrinter(Epson9Pin);
  OutCodes(std::string(Epson9PinReset));
  return true;
}

bool Epson9PinEnd() {
  OutCodes(std::string(EpsonEnd));
  return true;
}

bool Epson9PinPageRaster() {
  ColumnPageRaster(Epson9PinCommands);
  return true;
}

bool Epson9PinDrawingRaster() {
  ColumnDrawingRaster(Epson9PinCommands);
  return true;
}

bool Epson24PinStart() {
  DescribePrinter(Epson24Pin);
  OutCodes(std::string(Epson24PinReset));
  return true;
}

bool Epson24PinEnd() {
  OutCodes(std::string(EpsonEnd));
  return true;
}

bool Epson24PinPageRaster() {
  ColumnPageRaster(Epson24PinCommands);
  return true;
}

bool Epson24PinDrawingRaster() {
  PinDrawingRaster();
  return true;
}

bool CanonLqModeStart() {
  DescribePrinter(Epson24Pin);
  OutCodes(std::string(CanonLqModeOn) + std::string(Epson24PinReset));
  return true;
}

bool CanonLqModeEnd() {
  // The reverse of the start's order: the Epson reset has to arrive while the emulation is still
  // on.
  OutCodes(std::string(EpsonEnd) + std::string(CanonLqModeOff));
  return true;
}

}  // namespace kelvor
