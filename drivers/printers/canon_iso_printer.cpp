#include "drivers/printers/canon_iso_printer.h"

#include <string>

#include "drivers/output_channel.h"
#include "drivers/printers/printer_codes.h"
#include "drivers/raster_bands.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

using namespace std::string_view_literals;

constexpr PrinterDescription CanonIso = {
    .DrawingDotsPerColumn = 15,
    .DrawingDotsPerLine = 25,
    .PageDotsPerColumn = 10,
    .PageDotsPerLine = 16.66,
    .DrawingBandSpan = 26,
    .UnderlineOn = "\x1B\x5B\x34\x6D"sv,
    .UnderlineOff = "\x1B\x5B\x32\x34\x6D"sv,
    .NormalPitch = "\x1B\x5B\x30\x20\x4B\x1B\x5B\x3B\x37\x30\x20\x47"sv,
    .CondensedPitch = "\x1B\x5B\x32\x20\x4B\x1B\x5B\x3B\x34\x32\x20\x47"sv,
};
// 50 rows to three text lines at 100 dots an inch.
constexpr BandHeights ISOBandHeights = {17, 17, 16};

constexpr std::string_view CanonIsoReset =
    "\x1B\x3C\x1B\x3B\x1B\x5B\x32\x26\x7A\x1B\x5B\x31\x34\x70\x1B\x5B\x3F\x34\x6C\x1B\x5B\x3F\x35\x6C"
    "\x1B\x5B\x30\x20\x4C\x1B\x5B\x3F\x38\x3B\x32\x33\x68"sv;
constexpr std::string_view CanonIsoEndCodes = "\x1B\x3C"sv;

// The raster image of Rows rows of Bytes bytes at Resolution dots an inch.
std::string RasterImage(int32_t bytes, int32_t rows, int resolution) {
  return "\x1B[" + DecimalCode(int64_t{bytes} * rows) + ";" + DecimalCode(bytes) + ";" +
         std::to_string(resolution) + ".r";
}

int32_t RowByteCount(const BandBuffer& band) { return (band.Last - band.First + 1 + 7) / 8; }

}  // namespace

bool CanonIsoStart() {
  DescribePrinter(CanonIso);
  OutCodes(std::string(CanonIsoReset));
  return true;
}

bool CanonIsoEnd() {
  OutCodes(std::string(CanonIsoEndCodes));
  return true;
}

bool CanonIsoPageRaster() {
  PageBands(&ISOBandHeights, [](int32_t top) {
    // A band with dots ends with its line feed too.
    if (!NextPageBand(top)) return;
    // Blanks of ten dots up to the cell of the first column, from whose
    // first dot the image starts.
    BandBuffer& band = RasterBands.Band;
    const RasterPicture& p = RasterBands.Picture;
    int32_t lead = band.First + 10 * (p.CentreOffset + p.Indent);
    band.First -= lead % 10;
    OutText(MakeSpaces(lead / 10));
    int32_t h = Channel.Metrics.PageBandRows;
    std::string image = RasterImage(RowByteCount(band), h, 100);
    for (int32_t bit = h - 1; bit >= 0; --bit) image += PageRowBytes(bit, band.First, band.Last);
    OutCodes(image);
    OutLine("");
  });
  return true;
}

bool CanonIsoDrawingRaster() {
  DrawingBands([](int32_t top) {
    if (!NextDrawingBand(top)) return;
    // Blanks of 15 dots at 150 dots an inch.
    BandBuffer& band = RasterBands.Band;
    int32_t blanks = band.First / 15;
    band.First = blanks * 15;
    OutText(MakeSpaces(blanks));
    int32_t rows = Channel.Metrics.DrawingBandSpan - 1;
    std::string image = RasterImage(RowByteCount(band), rows, 150);
    for (int32_t row = rows; row >= 1; --row) image += DrawingRowBytes(row, band.First, band.Last);
    OutCodes(image);
    OutLine("");
  });
  return true;
}

}  // namespace kelvor
