/*
 * Fills one shared band buffer with the dots of a strip of the page, either read from screen
 * pixels or drawn from a display list, along with the text row printed beside it. NewBandBuffer
 * must have sized the buffer first; each fill then clears it, builds the text from BandCount, and
 * records the first and last columns that hold dots. The page band uses one entry a column with a
 * bit for each row, while the drawing band uses two entries a column to reach 61 rows. Drivers
 * read the result from the same global state.
 */
#include "drivers/raster_bands.h"

#include <algorithm>
#include <cmath>

#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/degree_maths.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "platform/graphics.h"

namespace kelvor {

RasterBandState RasterBands;

namespace {

constexpr int32_t PortMargin = 15;  // the area's top-left corner on the screen
constexpr std::size_t TextRowLimit = 255;
constexpr int32_t HighestDrawingRow = 60;

// The screen-picture device that prints text only.
bool TextOnlyDevice() { return Channel.CurrentDevice.Port.str() == "NB"; }

// Notes a column that holds a dot.
void NoteDotColumn(int32_t column) {
  // First = 0 stands for an empty band, so columns passed here must be 1 or more.
  BandBuffer& band = RasterBands.Band;
  if (band.First == 0 || column < band.First) band.First = column;
  if (column > band.Last) band.Last = column;
}

// The page band's columns, and the drawing band's: index 0 is no column.
int32_t PageBandColumns() { return static_cast<int32_t>(RasterBands.Band.Entries.size()) - 1; }
// Each drawing column takes two entries, so the same buffer holds half as many columns as for a
// page band.
int32_t DrawingBandColumns() { return PageBandColumns() / 2; }

}  // namespace

void SetPicturePort(int topLines, int bottomLines, int leftColumns, int rightColumns, int widthColumns,
                    int heightLines, PicturePort& port) {
  const RasterMetrics& m = Channel.Metrics;
  auto across = [&](int columns) { return static_cast<int32_t>(std::trunc(columns * m.PageDotsPerColumn)); };
  auto down = [&](int lines) { return static_cast<int32_t>(std::trunc(lines * m.PageDotsPerLine)); };
  port.AreaLeft = PortMargin;
  port.PictureLeft = port.AreaLeft + across(leftColumns);
  port.PictureRight = port.PictureLeft + across(widthColumns);
  port.AreaRight = port.PictureRight + across(rightColumns);
  port.AreaTop = PortMargin;
  port.PictureTop = port.AreaTop + down(topLines);
  port.PictureBottom = port.PictureTop + down(heightLines);
  port.AreaBottom = port.PictureBottom + down(bottomLines);
  // The larger of the two ratios shrinks both directions, so the proportions survive and the whole
  // area fits. The top-left corner stays fixed: with s = 2 a PictureLeft of 115 becomes 15 + 100 /
  // 2 = 65. An area that already fits is not enlarged.
  double sx = SafeDivide(port.AreaRight - port.AreaLeft, platform::GetMaxX() - port.AreaLeft - 30, 1);
  double sy = SafeDivide(port.AreaBottom - port.AreaTop, platform::GetMaxY() - port.AreaTop - 30, 1);
  double s = std::max(sx, sy);
  if (s <= 1) return;
  for (int32_t* x : {&port.PictureLeft, &port.PictureRight, &port.AreaRight})
    *x = TruncEps(port.AreaLeft + (*x - port.AreaLeft) / s);
  for (int32_t* y : {&port.PictureTop, &port.PictureBottom, &port.AreaBottom})
    *y = TruncEps(port.AreaTop + (*y - port.AreaTop) / s);
}

void PrintBlankLines(bool print, int& count) {
  // The count ends at 3 whether or not the lines are printed, so line positions agree in both
  // cases.
  count = 1;
  for (int i = 0; i < 2; ++i) {
    if (print) OutLine("");
    ++count;
  }
}

void NewBandBuffer(int32_t lastEntry, bool& failed) {
  // The old buffer goes first, so its charge is given back before the new one is requested. If the
  // charge is refused, the band stays empty with no columns, and the fills and dot routines then
  // drop everything.
  FreeBandBuffer();
  // Entry 0 is kept as an unused slot so that columns index directly: a last entry of 640 takes
  // 641 entries.
  int64_t entries = std::max<int64_t>(lastEntry, 0) + 1;
  failed = !ChargeBlock(sizeof(uint32_t), entries);
  if (failed) return;
  RasterBands.Band.Charge = entries * static_cast<int64_t>(sizeof(uint32_t));
  RasterBands.Band.Entries.assign(static_cast<std::size_t>(entries), 0);
}

void FreeBandBuffer() {
  BandBuffer& band = RasterBands.Band;
  ReleaseCharge(band.Charge);
  band = BandBuffer{};
}

void MakeBandTextRow() {
  const RasterPicture& p = RasterBands.Picture;
  std::string row = MakeSpaces(Channel.LineWidth);
  int32_t n = RasterBands.BandCount;
  const std::string* line = nullptr;
  // A band past the page's last line keeps the blank row.
  if (p.Page && n >= 1 && n <= static_cast<int32_t>(p.Page->Lines.size()))
    line = &p.Page->Lines[static_cast<std::size_t>(n - 1)].str();
  if (line && !line->empty()) {
    char marker = line->front();
    if (marker == '!' || marker == '@' || marker == '#') {
      row = marker == '!'   ? BoxTopText(p.LineStyle, p.Indent)
            : marker == '@' ? BoxSideText(p.LineStyle, p.Indent)
                            : BoxBottomText(p.LineStyle, p.Indent);
      // The marker is dropped and the text is cut to the row's length less 2, which leaves room
      // for the frame at both ends: an 80-character row takes at most 78.
      std::size_t room = row.size() >= 2 ? row.size() - 2 : 0;
      OverwriteAt(line->substr(1, room), row, 2);
    } else {
      OverwriteAt(*line, row, 1);
    }
  } else if (!p.Page && p.LineStyle > 0) {
    row = BoxSideText(p.LineStyle, p.Indent);
  }
  if (row.size() > TextRowLimit) row.resize(TextRowLimit);
  // An all-blank row becomes empty, which the senders take as no text to print.
  if (row.find_first_not_of(' ') == std::string::npos) row.clear();
  RasterBands.BandTextRow = row;
}

void ClearBand() {
  BandBuffer& band = RasterBands.Band;
  std::fill(band.Entries.begin(), band.Entries.end(), 0);
  band.First = 0;
  band.Last = 0;
}

void FillScreenBand(int32_t top) {
  MakeBandTextRow();
  ClearBand();
  // The text row is already made and the band is clear, so this device still prints its text while
  // the band counts as having no dots.
  if (TextOnlyDevice()) return;
  const RasterPicture& p = RasterBands.Picture;
  int32_t rows = Channel.Metrics.PageBandRows;
  // Screen columns beyond the band (a picture wider than a narrow page)
  // are dropped.
  int32_t left = std::max(p.Left, 1);
  int32_t right = std::min(p.Right, PageBandColumns());
  std::vector<uint32_t>& entries = RasterBands.Band.Entries;
  for (int32_t x = left; x <= right; ++x) {
    // Each row doubles the entry and adds its dot, pixels of colour 0 being dots: three rows with
    // dots in the first and third give binary 101, or 5. Rows below the picture still shift in a
    // 0, so the top row stays at the same bit in a short last band.
    uint32_t entry = 0;
    for (int32_t y = top; y < top + rows; ++y)
      entry = entry * 2 + (y <= p.Bottom && platform::GetPixel(x, y) == 0 ? 1 : 0);
    entries[static_cast<std::size_t>(x)] = entry;
    if (entry > 0) NoteDotColumn(x);
  }
}

bool BandDotSet(int32_t column, int32_t row) {
  if (column < 1 || column > DrawingBandColumns() || row < 0 || row > HighestDrawingRow) return false;
  const std::vector<uint32_t>& entries = RasterBands.Band.Entries;
  // Rows 0 to 30 lie in the column's first entry and 31 to 60 in its second: column 5 keeps row 10
  // in entry 9 and row 40 in entry 10 under DotMask[10]. SetBandDot must use the same split.
  if (row <= 30) return (entries[static_cast<std::size_t>(2 * column - 1)] & DotMask[row]) != 0;
  return (entries[static_cast<std::size_t>(2 * column)] & DotMask[row - 30]) != 0;
}

void SetBandDot(int32_t column, int32_t row) {
  // A drawing reaching the page edge maps some dots outside the band.
  if (column < 1 || column > DrawingBandColumns() || row < 0 || row > HighestDrawingRow) return;
  std::vector<uint32_t>& entries = RasterBands.Band.Entries;
  if (row <= 30)
    entries[static_cast<std::size_t>(2 * column - 1)] |= static_cast<uint32_t>(DotMask[row]);
  else
    entries[static_cast<std::size_t>(2 * column)] |= static_cast<uint32_t>(DotMask[row - 30]);
  NoteDotColumn(column);
}

void MapToDots(int32_t x, int32_t y, int32_t& dotX, int32_t& dotY) {
  const RasterPicture& p = RasterBands.Picture;
  const DisplayList* l = p.Drawing;
  // The list's minimum is subtracted in floating point, so distant coordinates cannot overflow,
  // and the rounded result is clamped to the integer range.
  int32_t minX = l ? l->MinX : 0;
  int32_t minY = l ? l->MinY : 0;
  dotX = ClampToLong(std::round((static_cast<double>(x) - minX) * p.ScaleX + p.OffsetX));
  dotY = ClampToLong(std::round((static_cast<double>(y) - minY) * p.ScaleY + p.OffsetY));
}

void RasterLine(double ax, double ay, double bx, double by, int32_t bottom) {
  int32_t ix = TruncEps(ax), iy = TruncEps(ay), jx = TruncEps(bx), jy = TruncEps(by);
  // Walking the longer direction leaves no gaps in the line. A steep line always has differing y
  // values, so its slope division is never by zero. From (10, 5) to (13, 11) the step is 0.5, so y
  // = 7 gives column 11, which with bottom = 25 is band row 18.
  if (std::fabs(by - ay) > std::fabs(bx - ax)) {
    // Steep: a dot in every row, the column moving by the slope.
    double step = (bx - ax) / (by - ay);
    for (int64_t y = std::min(iy, jy); y <= std::max(iy, jy); ++y)
      SetBandDot(TruncEps(ax + (y - iy) * step), static_cast<int32_t>(bottom - y));
    return;
  }
  if (bx == ax) return;  // a point
  // A dot in every column; only the band's columns are walked, so a line
  // running far past the page edge costs no more than one across it.
  double step = (by - ay) / (bx - ax);
  // The 64-bit counter cannot wrap even when an end was clamped to the integer limit. SetBandDot
  // rejects the one extra column at either side.
  int64_t from = std::max<int64_t>(std::min(ix, jx), 0);
  int64_t to = std::min<int64_t>(std::max(ix, jx), int64_t{DrawingBandColumns()} + 1);
  for (int64_t x = from; x <= to; ++x)
    SetBandDot(static_cast<int32_t>(x), bottom - TruncEps(ay + (x - ix) * step));
}

void FillDrawingBand(int32_t top) {
  ClearBand();
  MakeBandTextRow();
  if (TextOnlyDevice()) return;
  const DisplayList* l = RasterBands.Picture.Drawing;
  if (!l) return;
  // Both edges belong to the band: top 25 with a span of 26 gives bottom 50, which is also the
  // next band's top.
  int32_t bottom = top + Channel.Metrics.DrawingBandSpan - 1;
  for (const DisplayListEntity& e : l->Entities) {
    if (e.Pen == 0) continue;
    int32_t x1, y1, x2, y2;
    MapToDots(e.X1, e.Y1, x1, y1);
    MapToDots(e.X2, e.Y2, x2, y2);
    // A line crossing the whole band has both ends outside it, so testing the ends alone would
    // lose it; the two edge tests catch it.
    bool inside = RealInRange(top, bottom, y1) && RealInRange(top, bottom, y2);
    bool spansTop = RealInRange(y1, y2, top);
    bool spansBottom = RealInRange(y1, y2, bottom);
    if (!inside && !spansTop && !spansBottom) continue;
    double ax = x1, ay = y1, bx = x2, by = y2;
    // Ordering the ends by y makes a the upper one, so the top edge can only replace a and the
    // bottom edge only b.
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    // Cutting the line at the band's edges bounds the rows RasterLine has to walk. A line from
    // (100, 0) to (200, 100) in the band 25 to 50 becomes (125, 25) to (150, 50).
    if (!inside) {
      double x = 0, y = 0;
      if (spansTop) {
        IntersectLines(x1, y1, x2, y2, false, 0, top, 1, top, false, x, y);
        ax = x;
        ay = top;
      }
      if (spansBottom) {
        IntersectLines(x1, y1, x2, y2, false, 0, bottom, 1, bottom, false, x, y);
        bx = x;
        by = bottom;
      }
    }
    RasterLine(ax, ay, bx, by, bottom);
  }
}

}  // namespace kelvor
