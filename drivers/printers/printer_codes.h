#pragma once
// What the printer drivers share: the description a start procedure gives
// the output channel, the numbers and counts inside control sequences, the
// text row sent with a band, and the bytes of one raster row read from the
// band.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kelvor {

// A printer as its start procedure describes it to the output channel: the
// dots of its drawing raster and of its page raster per character column
// (at ten characters an inch) and per text line (at six lines an inch), its
// band sizes, and its control strings.
struct PrinterDescription {
  double DrawingDotsPerColumn = 0;
  double DrawingDotsPerLine = 0;
  double PageDotsPerColumn = 0;
  double PageDotsPerLine = 0;
  int32_t PageBandRows = 0;  // 0: set before every band
  int32_t DrawingBandSpan = 0;
  std::string_view UnderlineOn{};
  std::string_view UnderlineOff{};
  std::string_view NormalPitch{};
  std::string_view CondensedPitch{};
  std::string_view CondensedSuffix{};  // sent after every character in that pitch
  std::string_view NormalSuffix{};
  std::string_view Draft{};  // the defaults when the device record has no list
  std::string_view Quality{};
};
// Fills the channel's control strings and raster metrics from D (the page
// aspect 0.75 and the band layout 0 for every printer).
void DescribePrinter(const PrinterDescription& d);

// A printer of the Epson and IBM families, whose text codes are the same:
// underline ESC - 1 and ESC - 0, normal pitch DC2, condensed pitch SI, no
// character suffix.
constexpr PrinterDescription ColumnPrinter(double drawingAcross, double drawingDown, double pageAcross,
                                           double pageDown, int32_t bandRows, int32_t span,
                                           std::string_view draft = {}, std::string_view quality = {}) {
  using namespace std::string_view_literals;
  return {.DrawingDotsPerColumn = drawingAcross,
          .DrawingDotsPerLine = drawingDown,
          .PageDotsPerColumn = pageAcross,
          .PageDotsPerLine = pageDown,
          .PageBandRows = bandRows,
          .DrawingBandSpan = span,
          .UnderlineOn = "\x1B\x2D\x01"sv,
          .UnderlineOff = "\x1B\x2D\x00"sv,
          .NormalPitch = "\x12"sv,
          .CondensedPitch = "\x0F"sv,
          .Draft = draft,
          .Quality = quality};
}

// A number inside a control sequence: its decimal digits, nothing for 0.
std::string DecimalCode(int64_t n);
// A 16-bit count, low byte first.
std::string CountBytes(int32_t n);

// The rows of the page bands of the printers whose bands vary, taken in turn.
using BandHeights = std::array<int32_t, 3>;

// The page raster's bands: from the picture's top screen row down to its
// bottom row, BandCount counting them; each band's rows are PageBandRows,
// or, when Heights is given, the next of Heights, set before the band.
// While the picture is on, SendBand fills and sends the band from screen
// row Top; with it off nothing is sent. Then the bands are added to the
// caller's line counter.
void PageBands(const BandHeights* heights, const std::function<void(int32_t top)>& sendBand);
// The drawing raster's bands: SendBand fills and sends the band whose top
// dot row is Top, from row 0 down by DrawingBandSpan - 1, while output is on
// and the top lies above AreaHeight.
void DrawingBands(const std::function<void(int32_t top)>& sendBand);

// Fills the next band (the page band from screen row Top, or the drawing
// band from dot row Top) and sends its text row; a band without dots then
// sends its line feed. True when the band has dots.
bool NextPageBand(int32_t top);
bool NextDrawingBand(int32_t top);

// A page band's value at Column; 0 for a column outside the band.
uint32_t PageBandValue(int32_t column);
// One raster row of columns First to Last, eight a byte with the leftmost in
// bit 7, a last partial byte filled with 0 bits: of a page band the bit Bit
// of each column, of a drawing band the band row Row.
std::string PageRowBytes(int32_t bit, int32_t first, int32_t last);
std::string DrawingRowBytes(int32_t row, int32_t first, int32_t last);

}  // namespace kelvor
