/*
 * Builds each raster band as one string of escape sequences and row bytes and sends it through the
 * output channel. A start operation loads the printer's metrics and control strings and sends the
 * page settings; the rasters then let PageBands or DrawingBands walk the picture and pass a
 * callback that fills the shared band buffer and encodes it. The DeskJet places each row by a byte
 * offset from the left edge, while the LaserJet moves the cursor once per band and starts the
 * raster there.
 */
#include "drivers/printers/hp_printers.h"

#include <cmath>
#include <string>

#include "drivers/output_channel.h"
#include "drivers/printers/printer_codes.h"
#include "drivers/raster_bands.h"

namespace kelvor {

namespace {

using namespace std::string_view_literals;

// PageBandRows is left at 0 because PageBands sets it from the band heights before each band.
constexpr PrinterDescription DeskJet = {
    .DrawingDotsPerColumn = 15,
    .DrawingDotsPerLine = 25,
    .PageDotsPerColumn = 10,
    .PageDotsPerLine = 16.66,
    .DrawingBandSpan = 26,
    .UnderlineOn = "\x1B\x26\x64\x30\x44"sv,
    .UnderlineOff = "\x1B\x26\x64\x40"sv,
    .NormalPitch = "\x1B\x28\x73\x31\x30\x48"sv,
    .CondensedPitch = "\x1B\x28\x73\x31\x36\x2E\x36\x37\x48"sv,
    .Draft = "\x1B\x28\x73\x31\x51"sv,
    .Quality = "\x1B\x28\x73\x32\x51"sv,
};
// Three bands make 50 rows, which keeps whole rows in step with three text lines of 16.66 dots
// (49.98); a constant 17 would drift by about a row every three lines.
constexpr BandHeights DeskJetBandHeights = {17, 17, 16};

constexpr PrinterDescription LaserJet = {
    .DrawingDotsPerColumn = 15,
    .DrawingDotsPerLine = 25,
    .PageDotsPerColumn = 10,
    .PageDotsPerLine = 16.66,
    .DrawingBandSpan = 26,
    .UnderlineOn = "\x1B\x26\x64\x30\x44"sv,
    .UnderlineOff = "\x1B\x26\x64\x40"sv,
    .NormalPitch = "\x1B\x26\x6B\x30\x53"sv,
    .CondensedPitch = "\x1B\x26\x6B\x32\x53"sv,
    .CondensedSuffix = "\x1B\x26\x61\x2D\x31\x48"sv,
    .NormalSuffix = "\x1B\x26\x61\x2D\x32\x48"sv,
};
constexpr BandHeights LaserJetBandHeights = {17, 17, 16};

constexpr std::string_view HpReset = "\x1B\x45"sv;
constexpr std::string_view EndRaster = "\x1B\x2A\x72\x42"sv;
constexpr std::string_view PageResolution = "\x1B\x2A\x74\x31\x30\x30\x52"sv;     // 100 dots an inch
constexpr std::string_view DrawingResolution = "\x1B\x2A\x74\x31\x35\x30\x52"sv;  // 150
constexpr std::string_view StartRasterAtLeftEdge = "\x1B\x2A\x72\x41"sv;
constexpr std::string_view StartRasterAtCursor = "\x1B\x2A\x72\x31\x41"sv;

// A sequence with a number: the escape, the group, the digits, the letter.
std::string Command(std::string_view group, int64_t n, char letter) {
  // DecimalCode gives no digits for 0, so an offset of 0 in group *b with letter X becomes "*bX"
  // after the escape.
  return "\x1B" + std::string(group) + DecimalCode(n) + letter;
}
std::string RasterWidth(int32_t dots) { return Command("*r", dots, 'S'); }
// One row of raster dots: its byte count, then its bytes.
std::string RasterRow(const std::string& bytes) {
  // The count must equal the bytes that follow, since the printer takes exactly that many as dots
  // and reads the rest as codes again.
  return Command("*b", static_cast<int64_t>(bytes.size()), 'W') + bytes;
}
// The page length in lines.
std::string PageLengthCode() { return Command("&l", Channel.PageLines, 'P'); }

// A page band's dots start this many page-raster dots from the left: its
// first column, with the indent and the centring offset in character cells.
int32_t PageBandStart() {
  // With Band.First at 5, a centring offset and indent of 2 cells together and 10 dots a cell, the
  // result is 5 + 20 = 25. The band must have been filled before this is called.
  const RasterPicture& p = RasterBands.Picture;
  return RasterBands.Band.First +
         static_cast<int32_t>(std::trunc((p.CentreOffset + p.Indent) * Channel.Metrics.PageDotsPerColumn));
}

}  // namespace

bool DeskJetStart() {
  DescribePrinter(DeskJet);
  // The reset goes first, as it would undo page settings sent before it. The page length is read
  // from the channel here, so PageLines has to be set before the start runs.
  OutCodes(std::string(HpReset) + "\x1B\x28\x31\x30\x55\x1B\x26\x6B\x35\x57\x1B\x26\x6C\x32\x36\x41" +
           PageLengthCode() + "\x1B\x26\x6C\x30\x4C");
  return true;
}

bool DeskJetPageRaster() {
  PageBands(&DeskJetBandHeights, [](int32_t top) {
    if (!NextPageBand(top)) return;
    BandBuffer& band = RasterBands.Band;
    // Every row starts on a byte of eight dots from the left edge.
    int32_t x = PageBandStart();
    // First moves left by the same dots that x loses, so the picture keeps its place: x = 25 and
    // First = 5 become 24 and 4. First may drop below 1, where PageBandValue supplies blank dots.
    band.First -= x % 8;
    x = x / 8 * 8;
    std::string codes = std::string(PageResolution) + RasterWidth(Channel.Metrics.PageRasterWidth) +
                        std::string(StartRasterAtLeftEdge);
    // FillScreenBand shifts each new row in from the right, so the top row is the highest bit and
    // the rows go out from there down to bit 0.
    for (int32_t bit = Channel.Metrics.PageBandRows - 1; bit >= 0; --bit)
      codes += Command("*b", x, 'X') + RasterRow(PageRowBytes(bit, band.First, band.Last));
    OutCodes(codes + std::string(EndRaster));
  });
  return true;
}

bool DeskJetDrawingRaster() {
  DrawingBands([](int32_t top) {
    if (!NextDrawingBand(top)) return;
    BandBuffer& band = RasterBands.Band;
    // Rounding down to a multiple of 8 lets First serve as the dot offset too: 13 becomes 8, and
    // the added columns read as blank. Column 0 lies outside the band and also reads as blank.
    band.First = band.First / 8 * 8;
    std::string codes = std::string(DrawingResolution) + RasterWidth(Channel.Metrics.AreaWidth) +
                        std::string(StartRasterAtLeftEdge);
    // Row DrawingBandSpan - 1 is the band's top. Row 0 is left out because it is the same dot row
    // as the next band's top, and sending it would print that row twice: a span of 26 sends 25
    // rows.
    for (int32_t row = Channel.Metrics.DrawingBandSpan - 1; row >= 1; --row)
      codes += Command("*b", band.First, 'X') + RasterRow(DrawingRowBytes(row, band.First, band.Last));
    OutCodes(codes + std::string(EndRaster));
  });
  return true;
}

bool LaserJetStart() {
  DescribePrinter(LaserJet);
  OutCodes(std::string(HpReset) + PageLengthCode() + "\x1B\x26\x6C\x32\x36\x41\x1B\x26\x6C\x36\x44\x1B\x28\x31\x30\x55");
  return true;
}

bool LaserJetPageRaster() {
  PageBands(&LaserJetBandHeights, [](int32_t top) {
    // Raster mode is ended here even for a band without dots, after its text row and line feed
    // have gone out.
    if (!NextPageBand(top)) {
      OutCodes(std::string(EndRaster));
      return;
    }
    // A start of 25 dots becomes cursor position 75. The factor is widened to 64 bits before the
    // multiplication so that the product cannot overflow.
    BandBuffer& band = RasterBands.Band;
    // The cursor in 300ths of an inch, at 100 dots an inch.
    std::string codes = Command("*p", 3 * int64_t{PageBandStart()}, 'X') + std::string(PageResolution) +
                        RasterWidth(Channel.Metrics.PageRasterWidth) + std::string(StartRasterAtCursor);
    for (int32_t bit = Channel.Metrics.PageBandRows - 1; bit >= 0; --bit)
      codes += RasterRow(PageRowBytes(bit, band.First, band.Last));
    OutCodes(codes + "\r" + std::string(EndRaster));
  });
  return true;
}

bool LaserJetDrawingRaster() {
  DrawingBands([](int32_t top) {
    // The band is filled directly instead of through NextDrawingBand, because here the text row
    // needs a carriage return before it as well as after it.
    FillDrawingBand(top);
    if (!RasterBands.BandTextRow.empty()) {
      OutCodes("\r");
      OutText(RasterBands.BandTextRow);
      OutCodes("\r");
    }
    BandBuffer& band = RasterBands.Band;
    // First is 0 only when no dot was set, since band columns count from 1; the line feed then
    // moves the paper in place of the raster rows.
    if (band.First == 0) {
      OutLine("");
    } else {
      // The cursor in 300ths of an inch, at 150 dots an inch.
      std::string codes = Command("*p", 2 * int64_t{band.First}, 'X') + std::string(DrawingResolution) +
                          RasterWidth(Channel.Metrics.AreaWidth) + std::string(StartRasterAtCursor);
      for (int32_t row = Channel.Metrics.DrawingBandSpan - 1; row >= 1; --row)
        codes += RasterRow(DrawingRowBytes(row, band.First, band.Last));
      OutCodes(codes);
    }
    OutCodes(std::string(EndRaster));
  });
  return true;
}

bool HpPrinterEnd() {
  OutCodes(std::string(HpReset));
  return true;
}

}  // namespace kelvor
