// Fills: patterns, bars, filled polygons, flood fill and clearing.
#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "platform/graphics_private.h"

namespace kelvor::platform {

namespace {

using Pattern = std::array<uint8_t, 8>;

// The predefined fill patterns, in the order of FillStyle (User excluded).
constexpr std::array<Pattern, 12> PredefinedPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // line
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slash
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // slash
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // back slash
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back slash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dot
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dot
}};

// Takes the corners in either order. Only the rows are clipped here, so a rectangle reaching far
// off the area loops over its visible rows alone; FillRow orders and clips the columns.
void FillRectangle(int x1, int y1, int x2, int y2, const ClipRect& area) {
  int top = std::max(std::min(y1, y2), area.Top);
  int bottom = std::min(std::max(y1, y2), area.Bottom);
  for (int y = top; y <= bottom; ++y) FillRow(y, x1, x2, area);
}

// Paints plain background whatever the fill pattern. Nothing is clipped here, so the rectangle
// must already lie within the page, its edges inclusive.
void FillWithBackground(const ClipRect& rect) {
  std::vector<uint8_t>& page = PageToDraw();
  for (int y = rect.Top; y <= rect.Bottom; ++y) {
    auto row = page.begin() + static_cast<std::ptrdiff_t>(y) * Graphics.Width;
    std::fill(row + rect.Left, row + rect.Right + 1, static_cast<uint8_t>(Graphics.BkColour));
  }
}

// A run of pixels of one row that a flood fill reached.
struct Span {
  int Y;
  // Both ends belong to the run, in screen coordinates.
  int Left;
  int Right;
};

}  // namespace

void FillRow(int y, int x1, int x2, const ClipRect& area) {
  if (y < area.Top || y > area.Bottom) return;
  int left = std::max(std::min(x1, x2), area.Left);
  int right = std::min(std::max(x1, x2), area.Right);
  // The pattern is anchored to the screen, not to the shape, so neighbouring fills join without a
  // seam. At x = 10 the bit tested below is 0x80 >> 2 = 0x20, and a clear bit paints the
  // background colour rather than leaving the pixel as it was.
  uint8_t bits = Graphics.FillPattern[y & 7];
  uint8_t fill = MaskColour(Graphics.FillColour);
  uint8_t background = MaskColour(Graphics.BkColour);
  uint8_t* row = PageToDraw().data() + static_cast<std::size_t>(y) * Graphics.Width;
  for (int x = left; x <= right; ++x) row[x] = (bits & (0x80 >> (x & 7))) ? fill : background;
}

void SetFillStyle(FillStyle style, int colour) {
  Graphics.FillColour = MaskColour(colour);
  // User has no entry in the table, so it is told apart before the style serves as an index.
  Graphics.FillPattern =
      style == FillStyle::User ? Graphics.UserPattern : PredefinedPatterns[static_cast<std::size_t>(style)];
}

void SetFillPattern(const std::array<uint8_t, 8>& pattern, int colour) {
  // Stored first, because SetFillStyle copies UserPattern into the pattern in use. It stays
  // stored, so a later switch back to FillStyle::User finds it again.
  Graphics.UserPattern = pattern;
  SetFillStyle(FillStyle::User, colour);
}

void Bar(int x1, int y1, int x2, int y2) {
  RecordedCall call("Bar", {x1, y1, x2, y2});
  GraphicsPoint a = ToScreen(x1, y1);
  GraphicsPoint b = ToScreen(x2, y2);
  FillRectangle(a.X, a.Y, b.X, b.Y, DrawingArea());
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  RecordedCall call("Bar3D", {x1, y1, x2, y2, depth, top ? 1 : 0});
  // The fill goes first so that the outline lies over it. The record entry above is still alive,
  // so this inner Bar is not entered as a call of its own.
  Bar(x1, y1, x2, y2);
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int upper = std::min(y1, y2), lower = std::max(y1, y2);
  // Multiplying before dividing matters in integers: a depth of 10 rises 30 / 4 = 7 rows, while 3
  // / 4 alone would be 0.
  int back = right + depth, rise = depth * 3 / 4;
  std::vector<GraphicsPoint> pixels;
  AddStyledLine(pixels, left, upper, right, upper);
  AddStyledLine(pixels, right, upper, right, lower);
  AddStyledLine(pixels, right, lower, left, lower);
  AddStyledLine(pixels, left, lower, left, upper);
  if (depth > 0) {
    AddStyledLine(pixels, right, upper, back, upper - rise);
    AddStyledLine(pixels, back, upper - rise, back, lower - rise);
    AddStyledLine(pixels, back, lower - rise, right, lower);
    if (top) {
      AddStyledLine(pixels, left, upper, left + depth, upper - rise);
      AddStyledLine(pixels, left + depth, upper - rise, back, upper - rise);
    }
  }
  PlotPixels(pixels, Graphics.Colour, WriteMode::Copy);
}

// Even-odd rule on each row: the pixels from the first to the last whose
// column lies between a pair of edge crossings, with an edge crossing a row
// when the row lies in [its lower end, its upper end). The edges themselves
// are filled too, so no pixel of the shape is left out when the outline's
// style has gaps.
void FillPoly(std::span<const GraphicsPoint> points) {
  RecordedCall call("FillPoly", points);
  if (points.empty()) return;
  std::vector<GraphicsPoint> corners;
  for (const GraphicsPoint& p : points) corners.push_back(ToScreen(p.X, p.Y));
  ClipRect area = DrawingArea();
  std::size_t count = corners.size();

  auto [lowest, highest] = std::minmax_element(corners.begin(), corners.end(),
      [](const GraphicsPoint& a, const GraphicsPoint& b) { return a.Y < b.Y; });
  int firstRow = std::max(lowest->Y, area.Top);
  int lastRow = std::min(highest->Y, area.Bottom);
  std::vector<double> crossings;
  for (int y = firstRow; y <= lastRow; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const GraphicsPoint& a = corners[i];
      const GraphicsPoint& b = corners[(i + 1) % count];
      // Counting an edge's upper end but not its lower one makes a corner passed downwards count
      // once, a local top twice and a local bottom not at all, so crossings come in pairs.
      // Skipping level edges also keeps the division below from a zero divisor.
      if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) continue;
      // Worked in double, since the product of two differences can exceed an int. The edge
      // (0,0)-(10,4) crosses row 1 at 2.5.
      crossings.push_back(a.X + static_cast<double>(y - a.Y) * (b.X - a.X) / (b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      double left = std::ceil(crossings[i]);
      double right = std::floor(crossings[i + 1]);
      // FillRow takes its ends in either order, so an empty pair has to be dropped here: crossings
      // 3.2 and 3.8 give left 4 and right 3, which would otherwise paint both columns.
      if (left > right || right < area.Left || left > area.Right) continue;
      FillRow(y, static_cast<int>(std::max<double>(left, area.Left)),
              static_cast<int>(std::min<double>(right, area.Right)), area);
    }
  }

  std::vector<GraphicsPoint> edges;
  std::vector<GraphicsPoint> outline;
  for (std::size_t i = 0; i < count; ++i) {
    const GraphicsPoint& a = corners[i];
    const GraphicsPoint& b = corners[(i + 1) % count];
    // The same edge goes into two lists: solid and one pixel thin to be painted with the fill
    // pattern, then in the current line style to be drawn over that in the drawing colour.
    AddLinePixels(edges, a.X, a.Y, b.X, b.Y, 0xFFFF, 1, area);
    AddLinePixels(outline, a.X, a.Y, b.X, b.Y, Graphics.LinePattern, Graphics.Thickness, area);
  }
  for (const GraphicsPoint& p : edges) FillRow(p.Y, p.X, p.X, area);
  PlotPixels(outline, Graphics.Colour, WriteMode::Copy);
}

// The area is found on the page as it stands and only then filled, since the
// pattern may paint pixels in the border colour or leave some as they were.
void FloodFill(int x, int y, int border) {
  RecordedCall call("FloodFill", {x, y, border});
  GraphicsPoint seed = ToScreen(x, y);
  ClipRect area = DrawingArea();
  if (seed.X < area.Left || seed.X > area.Right || seed.Y < area.Top || seed.Y > area.Bottom) return;
  // Read directly rather than through PageToDraw, so that a fill that reaches nothing leaves the
  // page's version unchanged.
  const std::vector<uint8_t>& page = Graphics.Pages[Graphics.ActivePage];
  uint8_t wall = MaskColour(border);
  int areaWidth = area.Right - area.Left + 1;
  std::vector<bool> reached(static_cast<std::size_t>(areaWidth) * (area.Bottom - area.Top + 1));
  auto open = [&](int px, int py) {
    return page[static_cast<std::size_t>(py) * Graphics.Width + px] != wall &&
           !reached[static_cast<std::size_t>(py - area.Top) * areaWidth + (px - area.Left)];
  };
  if (!open(seed.X, seed.Y)) return;

  std::vector<GraphicsPoint> pending = {seed};
  std::vector<Span> spans;
  while (!pending.empty()) {
    GraphicsPoint p = pending.back();
    pending.pop_back();
    // A pending pixel may have been taken in by another run since it was pushed.
    if (!open(p.X, p.Y)) continue;
    int left = p.X, right = p.X;
    while (left > area.Left && open(left - 1, p.Y)) --left;
    while (right < area.Right && open(right + 1, p.Y)) ++right;
    for (int px = left; px <= right; ++px) {
      reached[static_cast<std::size_t>(p.Y - area.Top) * areaWidth + (px - area.Left)] = true;
    }
    spans.push_back({p.Y, left, right});
    // Only the pixels straight above and below the run are tried, so the fill does not slip
    // through a diagonal gap in the border.
    for (int row : {p.Y - 1, p.Y + 1}) {
      if (row < area.Top || row > area.Bottom) continue;
      for (int px = left; px <= right; ++px) {
        // One pixel for each open stretch is enough, as its run is widened both ways once popped.
        // With columns 3-5 and 8-9 open beside a run from 2 to 9, just 3 and 8 are pushed.
        if (open(px, row) && (px == left || !open(px - 1, row))) pending.push_back({px, row});
      }
    }
  }
  for (const Span& span : spans) FillRow(span.Y, span.Left, span.Right, area);
}

void ClearDevice() {
  RecordedCall call("ClearDevice", {});
  FillWithBackground({0, 0, Graphics.Width - 1, Graphics.Height - 1});
  MoveTo(0, 0);
}

void ClearViewport() {
  RecordedCall call("ClearViewport", {});
  // Uses the viewport's own edges, not DrawingArea, so that no more than the viewport is cleared
  // even when clipping is off.
  FillWithBackground({Graphics.View.Left, Graphics.View.Top, Graphics.View.Right, Graphics.View.Bottom});
  MoveTo(0, 0);
}

}  // namespace kelvor::platform
