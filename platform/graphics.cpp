/*
 * Draws points, lines, polygons and images into byte-per-pixel pages held in one shared state,
 * Graphics, which InitGraphics sets up before anything is drawn. Callers give viewport
 * coordinates; ToScreen turns them into page coordinates, and DrawingArea supplies the limits that
 * keep each write inside the page. Line shapes work in two stages: AddStyledLine gathers the
 * pixels of every side into one list, then PlotPixels writes the list with the current colour and
 * write mode. Single pixels and images skip the list and ignore the write mode. Writers reach the
 * page through PageToDraw, while GetPixel and GetImage read the active page directly.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics_private.h"

namespace kelvor::platform {

// View is kept in screen coordinates, but the current position X, Y is relative to the viewport,
// so it must pass through ToScreen before it can index a page.
GraphicsState Graphics;

namespace {

// The 16 colours of the EGA palette as the display shows them.
constexpr std::array<PaletteColour, 16> EgaPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

// The patterns of the predefined line styles, read from the top bit.
uint16_t StylePattern(LineStyle style, uint16_t userPattern) {
  switch (style) {
    case LineStyle::Solid: return 0xFFFF;
    case LineStyle::Dotted: return 0xCCCC;  // two on, two off
    case LineStyle::Centre: return 0xFF18;  // long dash, short dash
    case LineStyle::Dashed: return 0xF8F8;  // five on, three off
    case LineStyle::User: return userPattern;
  }
  return 0xFFFF;
}

// Division in C++ cuts towards zero, so an inexact negative quotient is one too high for a floor:
// -7 / 2 gives -3 and is lowered to -4. Without this step, rounding would change direction at
// coordinate 0 and lines crossing it would be uneven.
int64_t FloorDiv(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
  return quotient;
}

// Coordinates far beyond any screen are held to +-2^28, so that the
// arithmetic of the drawing routines cannot overflow.
int HoldCoordinate(int64_t value) {
  // For line ends held to this limit, differences stay within 2^29 and the sum that AddLinePixels
  // hands to RoundRatio below 2^59, which leaves room in 64 bits for the doubling there.
  constexpr int64_t Limit = int64_t{1} << 28;
  return static_cast<int>(std::clamp(value, -Limit, Limit));
}

}  // namespace

// The sum is formed in 64 bits, so a coordinate near the limits of int cannot wrap before it is
// held.
GraphicsPoint ToScreen(int x, int y) {
  return {HoldCoordinate(int64_t{Graphics.View.Left} + x), HoldCoordinate(int64_t{Graphics.View.Top} + y)};
}

// Only gathers pixels and draws nothing, so a shape can collect all its sides before one
// PlotPixels call. The pixels are already clipped to the drawing area.
void AddStyledLine(std::vector<GraphicsPoint>& pixels, int x1, int y1, int x2, int y2) {
  GraphicsPoint a = ToScreen(x1, y1);
  GraphicsPoint b = ToScreen(x2, y2);
  AddLinePixels(pixels, a.X, a.Y, b.X, b.Y, Graphics.LinePattern, Graphics.Thickness, DrawingArea());
}

// Computes floor(n / d + 1/2) in whole numbers, so ties go upwards for either sign: 5 / 2 gives 3
// and -5 / 2 gives -2. The denominator must not be 0.
int64_t RoundRatio(int64_t numerator, int64_t denominator) {
  return FloorDiv(2 * numerator + denominator, 2 * denominator);
}

// All four limits are inclusive. SetViewport accepts only rectangles within the screen, so either
// answer lies inside the page, and the drawing routines rely on that when they index it.
ClipRect DrawingArea() {
  if (Graphics.View.Clip) {
    return {Graphics.View.Left, Graphics.View.Top, Graphics.View.Right, Graphics.View.Bottom};
  }
  return {0, 0, Graphics.Width - 1, Graphics.Height - 1};
}

// Works as a remainder only because the colour count is a power of two, 16 or 2. With 16 colours,
// 17 becomes 1 and -1 becomes 15.
uint8_t MaskColour(int colour) {
  return static_cast<uint8_t>(colour & (Graphics.Colours - 1));
}

void PlotPixel(int x, int y, int colour, const ClipRect& area) {
  if (x < area.Left || x > area.Right || y < area.Top || y > area.Bottom) return;
  PageToDraw()[static_cast<std::size_t>(y) * Graphics.Width + x] = MaskColour(colour);
}

void PlotPixels(std::vector<GraphicsPoint>& pixels, int colour, WriteMode mode) {
  ClipRect area = DrawingArea();
  if (mode == WriteMode::Copy) {
    // Pixels listed twice do no harm here, as the same colour is simply written again.
    for (const GraphicsPoint& p : pixels) PlotPixel(p.X, p.Y, colour, area);
    return;
  }
  // Shapes made of several lines meet at corners, and thick lines may
  // overlap: in xor mode each pixel must change once, or it would change back.
  auto before = [](const GraphicsPoint& a, const GraphicsPoint& b) {
    return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
  };
  auto same = [](const GraphicsPoint& a, const GraphicsPoint& b) { return a.X == b.X && a.Y == b.Y; };
  // std::unique removes only neighbouring duplicates, so the list must be sorted first. The
  // caller's list is left reordered and shortened.
  std::sort(pixels.begin(), pixels.end(), before);
  pixels.erase(std::unique(pixels.begin(), pixels.end(), same), pixels.end());
  // Page bytes and ink are both within the colour mask, so their xor is too and needs no masking.
  // Ink 0 changes nothing.
  uint8_t ink = MaskColour(colour);
  std::vector<uint8_t>& page = PageToDraw();
  for (const GraphicsPoint& p : pixels) {
    if (p.X < area.Left || p.X > area.Right || p.Y < area.Top || p.Y > area.Bottom) continue;
    page[static_cast<std::size_t>(p.Y) * Graphics.Width + p.X] ^= ink;
  }
}

// The pixel on each step of the main axis is the one nearest the true line,
// floor(exact + 1/2); the exact value does not depend on the direction, so a
// line covers the same pixels either way round. Only the steps inside the
// area are walked, so far-off end points cost nothing.
void AddLinePixels(std::vector<GraphicsPoint>& pixels, int x1, int y1, int x2, int y2,
                   uint16_t pattern, int thickness, const ClipRect& area) {
  int64_t dx = static_cast<int64_t>(x2) - x1;
  int64_t dy = static_cast<int64_t>(y2) - y1;
  // An exact 45 degree line counts as flat and is stepped by columns. Stepping along the longer
  // axis gives one pixel a step without gaps.
  bool flat = std::llabs(dx) >= std::llabs(dy);
  // Main axis a, cross axis c.
  int64_t a1 = flat ? x1 : y1, a2 = flat ? x2 : y2;
  int64_t c1 = flat ? y1 : x1;
  int64_t da = flat ? dx : dy, dc = flat ? dy : dx;
  int64_t low = std::min(a1, a2), high = std::max(a1, a2);
  low = std::max<int64_t>(low, flat ? area.Left : area.Top);
  high = std::min<int64_t>(high, flat ? area.Right : area.Bottom);
  // Turning both signs keeps the slope and makes the divisor positive. From (0, 0) to (4, 2) the
  // rows are 0, 1, 1, 2, 2; from (4, 2) back, column 1 gives (2 * 4 - 3 * 2) / 4 = 1/2, again
  // rounded to row 1.
  if (da < 0) {
    da = -da;
    dc = -dc;
  }
  for (int64_t a = low; a <= high; ++a) {
    // Counted from the line's own start, not from the first step inside the area, so clipping does
    // not shift the pattern: a line starting at x = -20 enters the screen at step 20, which is
    // pattern bit 4 from the top.
    int64_t step = std::llabs(a - a1);
    if ((pattern & (0x8000 >> (step % 16))) == 0) continue;
    // The main axis is the longer one, so da is 0 only when both ends coincide; the line is then a
    // single point and the division must be avoided.
    int64_t c = da == 0 ? c1 : RoundRatio(c1 * da + (a - a1) * dc, da);
    for (int64_t across = (thickness == 3 ? -1 : 0); across <= (thickness == 3 ? 1 : 0); ++across) {
      int64_t x = flat ? a : c + across;
      int64_t y = flat ? c + across : a;
      // The loop limits cover the main axis only, so the cross axis is tested here, for each pixel
      // of the width. A thick line whose middle lies just outside the area still shows its inner
      // edge.
      if (x < area.Left || x > area.Right || y < area.Top || y > area.Bottom) continue;
      pixels.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
  }
}

int InitGraphics(GraphicsMode mode, int colours) {
  // Tested before anything is touched, so a refused call leaves the present screen and settings as
  // they were.
  if (colours != 16 && colours != 2) return GraphicsInvalidMode;
  // Puts every setting back to its default first; the lines below then fill in what depends on the
  // mode and colour count. The order matters, since this would wipe them.
  Graphics = GraphicsState{};
  Graphics.Width = 640;
  Graphics.Height = mode == GraphicsMode::Vga ? 480 : 350;
  Graphics.Colours = colours;
  for (std::vector<uint8_t>& page : Graphics.Pages) {
    page.assign(static_cast<std::size_t>(Graphics.Width) * Graphics.Height, 0);
  }
  Graphics.Colour = colours - 1;
  Graphics.FillColour = colours - 1;
  Graphics.View = {0, 0, Graphics.Width - 1, Graphics.Height - 1, true};
  return GraphicsOk;
}

int GetMaxX() { return Graphics.Width - 1; }
int GetMaxY() { return Graphics.Height - 1; }
int GetMaxColour() { return Graphics.Colours - 1; }

// A 640 x 350 page fills a 4:3 display with pixels taller than wide:
// width : height = (4 x 350) : (3 x 640).
void GetAspectRatio(int& xAspect, int& yAspect) {
  yAspect = 10000;
  // At 350 rows this is 14000000 / 1920, rounded to 7292 against 10000; at 480 rows it is exactly
  // 10000, a square pixel.
  xAspect = static_cast<int>(RoundRatio(int64_t{4} * Graphics.Height * yAspect, int64_t{3} * Graphics.Width));
}

PaletteColour PaletteRgb(int colour) {
  // With two colours, index 1 has to show as white; looked up directly it would be the palette's
  // blue.
  if (Graphics.Colours == 2) return MaskColour(colour) == 0 ? EgaPalette[0] : EgaPalette[15];
  return EgaPalette[MaskColour(colour)];
}

void SetColour(int colour) { Graphics.Colour = MaskColour(colour); }
int GetColour() { return Graphics.Colour; }
void SetBkColour(int colour) { Graphics.BkColour = MaskColour(colour); }
int GetBkColour() { return Graphics.BkColour; }

void SetLineStyle(LineStyle style, uint16_t userPattern, int thickness) {
  // A refused thickness leaves the pattern unchanged as well, so the two settings change together
  // or not at all.
  if (thickness != 1 && thickness != 3) return;
  Graphics.LinePattern = StylePattern(style, userPattern);
  Graphics.Thickness = thickness;
}

void SetWriteMode(WriteMode mode) { Graphics.Write = mode; }

bool SetViewport(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 > GetMaxX() || y2 > GetMaxY()) return false;
  Graphics.View = {x1, y1, x2, y2, clip};
  // The position is relative to the viewport, so the old one would mean a different place on the
  // screen.
  Graphics.X = 0;
  Graphics.Y = 0;
  return true;
}

ViewportSettings GetViewport() { return Graphics.View; }

void SetActivePage(int page) {
  if (page == 0 || page == 1) Graphics.ActivePage = page;
}

void SetVisualPage(int page) {
  if (page == 0 || page == 1) Graphics.VisualPage = page;
}

int GetActivePage() { return Graphics.ActivePage; }
int GetVisualPage() { return Graphics.VisualPage; }

std::span<const uint8_t> PagePixels(int page) {
  if (page != 0 && page != 1) return {};
  // This is a view of the page itself, not a copy: later drawing shows through it, and
  // InitGraphics makes it invalid.
  return Graphics.Pages[page];
}

// Any number other than 1 answers for page 0, whereas PagePixels gives an empty span for a page
// that does not exist.
uint64_t PageVersion(int page) { return Graphics.PageVersions[page == 1 ? 1 : 0]; }

void MoveTo(int x, int y) {
  Graphics.X = x;
  Graphics.Y = y;
}

void MoveRel(int dx, int dy) {
  Graphics.X += dx;
  Graphics.Y += dy;
}

int GetX() { return Graphics.X; }
int GetY() { return Graphics.Y; }

void PutPixel(int x, int y, int colour) {
  RecordedCall call("PutPixel", {x, y, colour});
  GraphicsPoint p = ToScreen(x, y);
  PlotPixel(p.X, p.Y, colour, DrawingArea());
}

int GetPixel(int x, int y) {
  GraphicsPoint p = ToScreen(x, y);
  // Tested against the screen, not the viewport, so pixels outside a clipping viewport can still
  // be read.
  if (p.X < 0 || p.X >= Graphics.Width || p.Y < 0 || p.Y >= Graphics.Height) return 0;
  return Graphics.Pages[Graphics.ActivePage][static_cast<std::size_t>(p.Y) * Graphics.Width + p.X];
}

void Line(int x1, int y1, int x2, int y2) {
  RecordedCall call("Line", {x1, y1, x2, y2});
  std::vector<GraphicsPoint> pixels;
  AddStyledLine(pixels, x1, y1, x2, y2);
  PlotPixels(pixels, Graphics.Colour, Graphics.Write);
}

void LineTo(int x, int y) {
  // Line makes the record entry, so none is made here. The position moves only afterwards, because
  // it is the line's start.
  Line(Graphics.X, Graphics.Y, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) { LineTo(Graphics.X + dx, Graphics.Y + dy); }

void Rectangle(int x1, int y1, int x2, int y2) {
  RecordedCall call("Rectangle", {x1, y1, x2, y2});
  // All four sides share one list, so that in xor mode PlotPixels can drop the repeated corners.
  // Drawn by four Line calls, each corner would flip twice and vanish, and the record would hold
  // four entries.
  std::vector<GraphicsPoint> pixels;
  AddStyledLine(pixels, x1, y1, x2, y1);
  AddStyledLine(pixels, x2, y1, x2, y2);
  AddStyledLine(pixels, x2, y2, x1, y2);
  AddStyledLine(pixels, x1, y2, x1, y1);
  PlotPixels(pixels, Graphics.Colour, Graphics.Write);
}

void DrawPoly(std::span<const GraphicsPoint> points) {
  RecordedCall call("DrawPoly", points);
  std::vector<GraphicsPoint> pixels;
  // Starting at 1 means that no points or a single point draw nothing, and that size() - 1 is
  // never formed on an empty span.
  for (std::size_t i = 1; i < points.size(); ++i) {
    AddStyledLine(pixels, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
  }
  PlotPixels(pixels, Graphics.Colour, Graphics.Write);
}

std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  std::size_t width = static_cast<std::size_t>(std::llabs(int64_t{x2} - x1)) + 1;
  std::size_t height = static_cast<std::size_t>(std::llabs(int64_t{y2} - y1)) + 1;
  // Four bytes of header and one byte a pixel, both corners included and in either order: (0, 0)
  // to (7, 7) takes 4 + 64 = 68.
  return 4 + width * height;
}

// An image wider or higher than 65535 pixels has no form: the answer is empty.
std::vector<uint8_t> GetImage(int x1, int y1, int x2, int y2) {
  int64_t wide = std::llabs(int64_t{x2} - x1) + 1;
  int64_t high = std::llabs(int64_t{y2} - y1) + 1;
  // The header has 16 bits for each side, so this comes before the narrowing and the allocation.
  if (wide > 0xFFFF || high > 0xFFFF) return {};
  int width = static_cast<int>(wide);
  int height = static_cast<int>(high);
  GraphicsPoint a = ToScreen(std::min(x1, x2), std::min(y1, y2));
  std::vector<uint8_t> image(ImageSize(x1, y1, x2, y2));
  // The low byte goes first: a width of 300 is stored as 44, 1.
  image[0] = static_cast<uint8_t>(width & 0xFF);
  image[1] = static_cast<uint8_t>(width >> 8);
  image[2] = static_cast<uint8_t>(height & 0xFF);
  image[3] = static_cast<uint8_t>(height >> 8);
  const std::vector<uint8_t>& page = Graphics.Pages[Graphics.ActivePage];
  std::size_t at = 4;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column, ++at) {
      int x = a.X + column;
      int y = a.Y + row;
      // Pixels off the screen keep the 0 the vector was filled with, while the index still
      // advances, so the rows stay aligned.
      if (x >= 0 && x < Graphics.Width && y >= 0 && y < Graphics.Height) {
        image[at] = page[static_cast<std::size_t>(y) * Graphics.Width + x];
      }
    }
  }
  return image;
}

void PutImage(int x, int y, std::span<const uint8_t> image, PutMode mode) {
  RecordedCall call("PutImage", {x, y, static_cast<int>(mode)});
  if (image.size() < 4) return;
  int width = image[0] | (image[1] << 8);
  int height = image[2] | (image[3] << 8);
  // Checked once for the whole image, so the loops can index it freely. Extra bytes at the end are
  // ignored.
  if (image.size() < 4 + static_cast<std::size_t>(width) * height) return;
  GraphicsPoint origin = ToScreen(x, y);
  ClipRect area = DrawingArea();
  std::vector<uint8_t>& page = PageToDraw();
  for (int row = 0; row < height; ++row) {
    int64_t py = static_cast<int64_t>(origin.Y) + row;
    if (py < area.Top || py > area.Bottom) continue;
    for (int column = 0; column < width; ++column) {
      int64_t px = static_cast<int64_t>(origin.X) + column;
      if (px < area.Left || px > area.Right) continue;
      uint8_t source = image[4 + static_cast<std::size_t>(row) * width + column];
      uint8_t& target = page[static_cast<std::size_t>(py) * Graphics.Width + px];
      switch (mode) {
        case PutMode::Copy: target = MaskColour(source); break;
        case PutMode::Xor: target = MaskColour(target ^ source); break;
        case PutMode::Or: target = MaskColour(target | source); break;
        case PutMode::And: target = MaskColour(target & source); break;
        // The complement sets all the higher bits too, so the mask is essential: with 16 colours,
        // 5 becomes 10.
        case PutMode::Not: target = MaskColour(~source); break;
      }
    }
  }
}

}  // namespace kelvor::platform
