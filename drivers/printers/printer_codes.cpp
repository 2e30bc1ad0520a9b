/*
 * Carries a printer's description into the channel and runs the band loops that the drivers'
 * rasters plug into. A loop sets BandCount and calls the driver's callback, which fills the shared
 * band buffer, sends the band's text and reads the dots back as packed row bytes. The buffer holds
 * one band at a time, so a driver must encode it before the next fill.
 */
#include "drivers/printers/printer_codes.h"

#include <algorithm>

#include "drivers/output_channel.h"
#include "drivers/raster_bands.h"

namespace kelvor {

namespace {

// Eight dots a byte, the first in bit 7.
template <typename Dot>
std::string RowBytes(int32_t first, int32_t last, Dot dot) {
  // Ten columns give two bytes: the first eight dots fill one, and the other two are shifted up
  // into bits 7 and 6 of the second. A range with last below first gives an empty string.
  std::string bytes;
  uint8_t b = 0;
  int bits = 0;
  for (int32_t column = first; column <= last; ++column) {
    b = static_cast<uint8_t>(b << 1 | (dot(column) ? 1 : 0));
    if (++bits == 8) {
      bytes += static_cast<char>(b);
      b = 0;
      bits = 0;
    }
  }
  if (bits > 0) bytes += static_cast<char>(b << (8 - bits));
  return bytes;
}

// The band's text row and a carriage return, when the row is not empty,
// then the line feed of a band without dots; true when it has dots.
bool BandHasDots() {
  if (!RasterBands.BandTextRow.empty()) {
    OutText(RasterBands.BandTextRow);
    OutCodes("\r");
  }
  // Columns count from 1, so a First of 0 marks a band in which no dot was noted.
  if (RasterBands.Band.First > 0) return true;
  OutLine("");
  return false;
}

}  // namespace

void DescribePrinter(const PrinterDescription& d) {
  PrinterControlStrings& p = Channel.Printer;
  p.UnderlineOnCodes = d.UnderlineOn;
  p.UnderlineOffCodes = d.UnderlineOff;
  p.NormalPitchCodes = d.NormalPitch;
  p.CondensedPitchCodes = d.CondensedPitch;
  p.CondensedCharSuffix = d.CondensedSuffix;
  p.NormalCharSuffix = d.NormalSuffix;
  p.DraftCodes = d.Draft;
  p.QualityCodes = d.Quality;
  RasterMetrics& m = Channel.Metrics;
  m.DrawingDotsPerColumn = d.DrawingDotsPerColumn;
  m.DrawingDotsPerLine = d.DrawingDotsPerLine;
  m.PageDotsPerColumn = d.PageDotsPerColumn;
  m.PageDotsPerLine = d.PageDotsPerLine;
  m.PageAspect = 0.75;
  m.PageBandRows = d.PageBandRows;
  m.DrawingBandSpan = d.DrawingBandSpan;
  m.BandLayout = 0;
}

std::string DecimalCode(int64_t n) { return n == 0 ? std::string() : std::to_string(n); }

std::string CountBytes(int32_t n) {
  return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
}

void PageBands(const BandHeights* heights, const std::function<void(int32_t top)>& sendBand) {
  RasterBandState& r = RasterBands;
  // BandCount rises before the callback because MakeBandTextRow uses it as a line number counted
  // from 1. It also rises while the picture is off, so the caller's line counter still moves on.
  // With Top 10, Bottom 59 and heights 17, 17 and 16, bands start at 10, 27 and 44, and 60 ends
  // the loop.
  r.BandCount = 0;
  int32_t y = r.Picture.Top;
  do {
    ++r.BandCount;
    if (heights) Channel.Metrics.PageBandRows = (*heights)[static_cast<std::size_t>((r.BandCount - 1) % 3)];
    if (r.Picture.PictureOn) sendBand(y);
    y += std::max(Channel.Metrics.PageBandRows, 1);
  } while (y <= r.Picture.Bottom);
  r.Picture.LinesPrinted += r.BandCount;
}

void DrawingBands(const std::function<void(int32_t top)>& sendBand) {
  RasterBandState& r = RasterBands;
  // Neighbouring bands share one dot row: a span of 26 gives tops 0, 25, 50. The minimum of 1
  // keeps the loop advancing when the span is unset.
  const int32_t step = std::max(Channel.Metrics.DrawingBandSpan - 1, 1);
  r.BandCount = 0;
  int32_t top = 0;
  do {
    ++r.BandCount;
    sendBand(top);
    top += step;
  } while (Channel.OutputOn && top < Channel.Metrics.AreaHeight);
}

bool NextPageBand(int32_t top) {
  FillScreenBand(top);
  return BandHasDots();
}

bool NextDrawingBand(int32_t top) {
  FillDrawingBand(top);
  return BandHasDots();
}

uint32_t PageBandValue(int32_t column) {
  const std::vector<uint32_t>& entries = RasterBands.Band.Entries;
  // Entry 0 is never a column, and drivers that align to bytes may ask for columns left of 1, so
  // both ends are checked.
  if (column < 1 || column >= static_cast<int32_t>(entries.size())) return 0;
  return entries[static_cast<std::size_t>(column)];
}

std::string PageRowBytes(int32_t bit, int32_t first, int32_t last) {
  return RowBytes(first, last, [bit](int32_t column) { return (PageBandValue(column) >> bit & 1) != 0; });
}

std::string DrawingRowBytes(int32_t row, int32_t first, int32_t last) {
  return RowBytes(first, last, [row](int32_t column) { return BandDotSet(column, row); });
}

}  // namespace kelvor
