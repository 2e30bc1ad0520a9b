#include "drivers/printers/column_graphics.h"

#include <cmath>
#include <string>

#include "drivers/output_channel.h"
#include "drivers/printers/printer_codes.h"
#include "drivers/raster_bands.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// The 24-pin drawing raster's graphics command (180 dots an inch, three
// bytes a column) and the dots a blank covers.
constexpr std::string_view PinGraphics = "\x1B\x2A\x27";
constexpr int32_t PinDotsPerBlank = 18;

// The two passes of a band: each after the same blanks, its graphics
// command with the count of columns and the column bytes, then its advance.
void SendPasses(const std::string& blanks, std::string_view graphics, int32_t n, const std::string& first,
                std::string_view advance1, const std::string& second, std::string_view advance2) {
  std::string command = std::string(graphics) + CountBytes(n);
  OutText(blanks);
  OutCodes(command + first);
  OutCodes(std::string(advance1));
  OutText(blanks);
  OutCodes(command + second);
  OutCodes(std::string(advance2));
}

// A drawing band's first column moved back to the start of its character
// cell of DotsPerBlank dots; the blanks that reach that cell.
std::string AlignToCell(int32_t dotsPerBlank) {
  BandBuffer& band = RasterBands.Band;
  int32_t blanks = band.First / dotsPerBlank;
  band.First = blanks * dotsPerBlank;
  return MakeSpaces(blanks);
}

// Three bytes of a 24-pin column: 24 band rows from High down, each a dot
// when it is at least Low and the band holds one there; the first row in
// bit 7 of the first byte.
std::string PutPinBytes(int32_t high, int32_t low, int32_t column) {
  std::string bytes;
  for (int group = 0; group < 3; ++group) {
    uint8_t b = 0;
    for (int bit = 0; bit < 8; ++bit) {
      int32_t row = high - group * 8 - bit;
      b = static_cast<uint8_t>(b << 1 | (row >= low && BandDotSet(column, row) ? 1 : 0));
    }
    bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace

void ColumnPageRaster(const ColumnGraphics& g) {
  PageBands(nullptr, [&g](int32_t top) {
    if (!NextPageBand(top)) return;
    RasterBandState& r = RasterBands;
    BandBuffer& band = r.Band;
    const RasterMetrics& m = Channel.Metrics;
    // The band's top 8 rows in the first pass, top row in bit 7; the rest
    // moved to the top of the byte in the second.
    const int32_t spare = m.PageBandRows - 8;
    int32_t c = static_cast<int32_t>(std::trunc(band.First / m.PageDotsPerColumn));
    std::string blanks = MakeSpaces(c + r.Picture.CentreOffset + r.Picture.Indent);
    band.First = static_cast<int32_t>(std::trunc(c * m.PageDotsPerColumn));
    std::string high, low;
    for (int32_t x = band.First; x <= band.Last; ++x) {
      uint32_t value = PageBandValue(x);
      high += static_cast<char>(value >> spare & 0xFF);
      low += static_cast<char>((value & ((1u << spare) - 1)) << (8 - spare) & 0xFF);
    }
    SendPasses(blanks, g.PageGraphics, band.Last - band.First + 1, high, AdvanceAfterFirstPass, low,
               g.PageSecondAdvance);
  });
}

void ColumnDrawingRaster(const ColumnGraphics& g) {
  DrawingBands([&g](int32_t top) {
    if (!NextDrawingBand(top)) return;
    BandBuffer& band = RasterBands.Band;
    // Band row 0 belongs to the next band: the 12 rows above it become
    // bits 11 (the top row) to 0.
    auto entry = [&band](int32_t x) -> uint32_t& { return band.Entries[static_cast<std::size_t>(2 * x - 1)]; };
    for (int32_t x = band.First; x <= band.Last; ++x) entry(x) /= 2;
    std::string blanks = AlignToCell(g.DotsPerBlank);
    std::string high, low;
    for (int32_t x = band.First; x <= band.Last; ++x) {
      uint32_t value = x >= 1 ? entry(x) : 0;
      high += static_cast<char>(value / 16 & 0xFF);
      low += static_cast<char>(value % 16 * 16);
    }
    SendPasses(blanks, g.DrawingGraphics, band.Last - band.First + 1, high, AdvanceAfterFirstPass, low,
               NinePinSecondAdvance);
  });
}

void PinDrawingRaster() {
  DrawingBands([](int32_t top) {
    if (!NextDrawingBand(top)) return;
    BandBuffer& band = RasterBands.Band;
    std::string blanks = AlignToCell(PinDotsPerBlank);
    std::string high, low;
    for (int32_t x = band.First; x <= band.Last; ++x) {
      high += PutPinBytes(30, 7, x);
      low += PutPinBytes(6, 1, x);
    }
    SendPasses(blanks, PinGraphics, band.Last - band.First + 1, high, AdvanceAfterFirstPass, low,
               TwentyFourPinSecondAdvance);
  });
}

}  // namespace kelvor
