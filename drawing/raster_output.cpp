/*
 * Prepares the shared RasterBands.Picture for a raster printer and starts the printer's own
 * routine, which works from that record. Both print functions take the band buffer first, then
 * clear the record, fill it, print and free the buffer, so a failed allocation leaves the record
 * untouched. The page path passes screen pixels and a line counter; the drawing path passes a
 * display list with scales and offsets.
 */
#include "drawing/raster_output.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/raster_bands.h"
#include "foundation/degree_maths.h"

namespace kelvor {

namespace {

// The centring offset in character columns: half the room that the
// picture leaves right of the indent, in the columns that room spans; 0
// when there is no room.
int32_t CentringOffset(int32_t left, int32_t right, int32_t indent) {
  const RasterMetrics& m = Channel.Metrics;
  const double room = m.PageRasterWidth - std::trunc(indent * m.PageDotsPerColumn);
  if (room <= 0) return 0;
  const double spare = room - (static_cast<double>(right) - left);
  // With 960 dots, 12 dots a column, 80 columns and indent 10, room is 840; a picture 420 wide
  // leaves 420 spare, and 70 * 420 / 840 / 2 = 17.5 gives 17 columns. A picture wider than the
  // room would come out negative and gets 0.
  return std::max(0, TruncEps((Channel.LineWidth - indent) * spare / room / 2));
}

// Dots per unit along an extent into a span: none (infinite) for an
// extent of 0.
double SpanScale(double span, double extent) {
  // Infinity lets the other axis decide when the smaller scale is taken.
  return extent > 0 ? span / extent : std::numeric_limits<double>::infinity();
}

}  // namespace

void AllocRasterBuffer(int32_t width, bool lowRes, bool& failed) {
  NewBandBuffer(lowRes ? width : 2 * width, failed);
}

void FreeRasterBuffer() { FreeBandBuffer(); }

void PrintPageRaster(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t lineStyle, int32_t indent,
                     const PageBuffer* page, bool centre, bool picture, int32_t& line, bool& failed) {
  if (!Channel.OutputOn) return;
  failed = false;
  if (picture) {
    AllocRasterBuffer(Channel.Metrics.PageRasterWidth, true, failed);
    if (failed) return;
  }
  RasterPicture& p = RasterBands.Picture;
  // Clearing first keeps fields of an earlier print, such as its drawing, out of this one.
  p = RasterPicture{};
  p.Left = left;
  p.Top = top;
  p.Right = right;
  p.Bottom = bottom;
  p.Indent = indent;
  p.CentreOffset = centre ? CentringOffset(left, right, indent) : 0;
  p.LineStyle = lineStyle;
  p.Page = page;
  p.PictureOn = picture;
  // The count starts from the caller's line, so the value copied back below is the page's running
  // total.
  p.LinesPrinted = line;
  CurrentPrinter().PrinterPageRaster();
  line = p.LinesPrinted;
  if (picture) FreeRasterBuffer();
}

void SetDrawingTransform(const DisplayList& list, double x1, double y1, double x2, double y2) {
  const RasterMetrics& m = Channel.Metrics;
  const double ratio = m.UnitRatio > 0 && std::isfinite(m.UnitRatio) ? m.UnitRatio : 1;
  const double xa = m.AreaWidth * x1, xb = m.AreaWidth * x2;
  const double ya = m.AreaHeight * y1, yb = m.AreaHeight * y2;
  const double width = static_cast<double>(list.MaxX) - list.MinX;
  const double height = static_cast<double>(list.MaxY) - list.MinY;
  // An extent of 1000 by 500 with ratio 2 in an area of 800 by 600 allows 0.8 across and 600 / 250
  // = 2.4 down. The smaller wins: ScaleX is 0.8 and ScaleY 0.4, and the 200 dots used down leave
  // 200 above and below.
  double scale = std::min(SpanScale(xb - xa, width), SpanScale(yb - ya, height / ratio));
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  RasterPicture& p = RasterBands.Picture;
  p.ScaleX = scale;
  p.ScaleY = scale / ratio;
  p.OffsetX = xa + ((xb - xa) - width * p.ScaleX) / 2;
  p.OffsetY = ya + ((yb - ya) - height * p.ScaleY) / 2;
}

void PrintDrawingRaster(DisplayListPtr& list, double x1, double y1, double x2, double y2, int32_t lineStyle,
                        int32_t indent, const PageBuffer* page, bool& failed) {
  if (!Channel.OutputOn || !list || list->Spilled || list->Entities.empty()) return;
  AllocRasterBuffer(Channel.Metrics.AreaWidth, false, failed);
  if (failed) return;
  RasterPicture& p = RasterBands.Picture;
  p = RasterPicture{};
  p.Drawing = list.get();
  p.LineStyle = lineStyle;
  p.Indent = indent;
  p.Page = page;
  p.PictureOn = true;
  // Has to follow the clearing of the record, which would wipe the scales and offsets it stores
  // there.
  SetDrawingTransform(*list, x1, y1, x2, y2);
  CurrentPrinter().PrinterDrawingRaster();
  FreeRasterBuffer();
  // The record only borrows the list; the pointer is dropped so that it cannot outlive the
  // caller's drawing.
  p.Drawing = nullptr;
}

}  // namespace kelvor
