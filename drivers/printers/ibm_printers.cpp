/*
 * Supplies constant descriptions and graphics commands for three printers and hands them to the
 * shared column rasters. Each start operation loads the channel's metrics and control strings,
 * which the rasters depend on, and then sends the reset codes. The Bubble Jet reuses the
 * Proprinter's start and replaces only its draft and quality strings.
 */
#include "drivers/printers/ibm_printers.h"

#include <string>

#include "drivers/output_channel.h"
#include "drivers/printers/column_graphics.h"
#include "drivers/printers/printer_codes.h"

namespace kelvor {

namespace {

using namespace std::string_view_literals;

// The sv suffix matters here: it keeps the zero byte at the end of the draft code, where a
// conversion from a plain literal would stop short of it.
constexpr PrinterDescription IbmGraphics = ColumnPrinter(12, 12, 9, 12, 12, 13, "\x1B\x49\x00"sv, "\x1B\x49\x03"sv);
constexpr ColumnGraphics IbmGraphicsCommands = {
    .PageGraphics = "\x1B\x2A\x06"sv,
    .PageSecondAdvance = NinePinSecondAdvance,
    .DrawingGraphics = "\x1B\x2A\x01"sv,
    .DotsPerBlank = 12,
};
// A zero byte sits inside this sequence, so it has to stay a sized view up to the output.
constexpr std::string_view IbmGraphicsReset = "\x1B\x5B\x5C\x01\x00\x48\x1B\x41\x0C\x1B\x32\x1B\x4F"sv;

constexpr PrinterDescription Proprinter = ColumnPrinter(12, 12, 12, 12, 12, 13, "\x1B\x48"sv, "\x1B\x47"sv);
constexpr ColumnGraphics ProprinterCommands = {
    .PageGraphics = "\x1B\x4C"sv,
    .PageSecondAdvance = NinePinSecondAdvance,
    .DrawingGraphics = "\x1B\x4C"sv,
    .DotsPerBlank = 12,
};
constexpr std::string_view ProprinterReset = "\x1B\x41\x0C\x1B\x32\x1B\x4F"sv;
// The Canon Bubble Jet's own print modes in its IBM emulation.
constexpr std::string_view BubbleJetDraft = "\x1B\x5B\x64\x01\x00\x01"sv;
constexpr std::string_view BubbleJetQuality = "\x1B\x5B\x64\x01\x00\x81"sv;

// This drawing raster has 24 dots to a character column, twice the other two printers' 12, and
// DotsPerBlank below has to match it.
constexpr PrinterDescription IbmLaser = ColumnPrinter(24, 12, 12, 12, 12, 13);
constexpr ColumnGraphics IbmLaserCommands = {
    .PageGraphics = "\x1B\x4C"sv,
    .PageSecondAdvance = NinePinSecondAdvance,
    .DrawingGraphics = "\x1B\x5A"sv,
    .DotsPerBlank = 24,
};
// Then ESC C with the page length in lines, as one byte.
constexpr std::string_view IbmLaserReset = "\x1B\x5B\x4B\x03\x00\x01\x31\x01\x1B\x41\x0C\x1B\x32\x1B\x4F\x1B\x43"sv;

}  // namespace

bool IbmGraphicsStart() {
  DescribePrinter(IbmGraphics);
  OutCodes(std::string(IbmGraphicsReset));
  return true;
}

bool IbmGraphicsPageRaster() {
  ColumnPageRaster(IbmGraphicsCommands);
  return true;
}

bool IbmGraphicsDrawingRaster() {
  ColumnDrawingRaster(IbmGraphicsCommands);
  return true;
}

bool ProprinterStart() {
  DescribePrinter(Proprinter);
  OutCodes(std::string(ProprinterReset));
  return true;
}

bool ProprinterPageRaster() {
  ColumnPageRaster(ProprinterCommands);
  return true;
}

bool ProprinterDrawingRaster() {
  ColumnDrawingRaster(ProprinterCommands);
  return true;
}

bool CanonBubbleJetIbmStart() {
  // This has to come first: DescribePrinter overwrites both print-mode strings, so replacements
  // set before it would be lost.
  ProprinterStart();
  Channel.Printer.DraftCodes = BubbleJetDraft;
  Channel.Printer.QualityCodes = BubbleJetQuality;
  return true;
}

bool IbmLaserStart() {
  DescribePrinter(IbmLaser);
  // The reset string ends in the ESC C prefix, so the length byte must follow it directly; 66
  // lines go out as the single byte 0x42.
  OutCodes(std::string(IbmLaserReset) + static_cast<char>(Channel.PageLines & 0xFF));
  return true;
}

bool IbmLaserPageRaster() {
  ColumnPageRaster(IbmLaserCommands);
  return true;
}

bool IbmLaserDrawingRaster() {
  ColumnDrawingRaster(IbmLaserCommands);
  return true;
}

}  // namespace kelvor
