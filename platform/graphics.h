#pragma once
// The graphics kernel: what the DOS program took from its graphics library,
// drawn into our own framebuffer. Each page holds one byte (a palette index)
// per pixel; there are two pages, one drawn on (active) and one shown
// (visual). Results are exact to the pixel, so tests may read them back.
//
// Coordinates are those of the current viewport: (0, 0) is its top left
// corner, and with clipping on nothing is drawn outside it (with clipping off,
// nothing outside the screen). Colours are masked to the mode's colour count.
//
// The rules the drawing follows:
// - A line covers both end points and one pixel on each column (or row, when
//   it is steeper than 45 degrees) between them, the one nearest the true
//   line, ties going to the larger coordinate; so a line drawn the other way
//   round covers the same pixels. The line style's 16-bit pattern is read
//   from its top bit, one bit per column (or row) from the line's start, and
//   restarts with every line. Thickness 3 adds the pixel on each side across
//   the line's main axis (above and below for a flat line).
// - A rectangle is its four border lines: top, right, bottom, left, each in
//   the line style from its own start. Bar fills both corners inclusive and
//   draws no outline.
// - Fill patterns are 8x8 and fixed to the screen: pixel (x, y) of the page
//   takes row y mod 8 of the pattern, bit 7 - x mod 8; a set bit draws the
//   fill colour, a clear one the background colour.
// - Circles, arcs and ellipses take the pixel nearest the true curve on each
//   column where the curve is flatter than 45 degrees and on each row where it
//   is steeper; thickness 3 widens them like lines, the line style does not
//   apply. Circle, Arc and PieSlice make the vertical radius
//   radius x aspect (GetAspectRatio) so that they look round on the display.
//   Angles are degrees counter-clockwise from three o'clock; an end angle below
//   the start one runs through 0, and a sweep of 360 or more is the whole curve.
// - Filled shapes (Bar, FillPoly, FillEllipse, PieSlice, FloodFill) fill with
//   the fill pattern and draw their outline (FillPoly in the line style,
//   FillEllipse and PieSlice solid) in the current colour.
// - The write mode Xor applies to Line, LineTo, LineRel, Rectangle, DrawPoly,
//   Circle, Arc and Ellipse, and each of them changes every pixel it covers
//   once, so drawing the same thing twice restores the screen. Everything else
//   draws over what is there.
// - Text: the bitmap font is 8x8 pixels a character at size 1 and n x n times
//   that at size n; the stroked font covers codes 32-126 (other codes advance
//   like a blank), its capitals TextHeight rows high with the baseline on the
//   last row, scaled by size / 12 pixels a font unit (size 4 for a user
//   character size, which then scales by MultX / DivX and MultY / DivY).
//   A text is a box TextWidth wide and TextHeight high (the other way round
//   when vertical: it then reads upwards); the justification places that box:
//   left, top: its first column or row at the point; right, bottom: its last;
//   centre: its first at point - size div 2. Text is drawn in the current
//   colour over what is there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvor::platform {

enum class GraphicsMode { Ega, Vga };  // 640 x 350, 640 x 480

constexpr int GraphicsOk = 0;
constexpr int GraphicsInvalidMode = -10;

enum class LineStyle { Solid, Dotted, Centre, Dashed, User };
enum class FillStyle {
  Empty, Solid, Line, LightSlash, Slash, BackSlash, LightBackSlash,
  Hatch, CrossHatch, Interleave, WideDot, CloseDot, User
};
enum class WriteMode { Copy, Xor };
enum class PutMode { Copy, Xor, Or, And, Not };
enum class TextFont { Bitmap, Stroked };
enum class TextDirection { Horizontal, Vertical };
enum class HorizontalJustify { Left, Centre, Right };
enum class VerticalJustify { Bottom, Centre, Top };

constexpr int UserCharSize = 0;  // the text size that selects the user character size

struct GraphicsPoint {
  int X = 0;
  int Y = 0;
};

struct ViewportSettings {  // in screen coordinates
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Clip = true;
};

struct PaletteColour {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
};

// Start-up and screen facts. InitGraphics clears both pages to colour 0 and
// resets every setting: colour = max colour, background 0, solid fill in max
// colour, solid lines of thickness 1, copy mode, the whole screen as clipped
// viewport, position (0, 0), bitmap text at size 1 left and top justified,
// user character size 1/1 by 1/1, pages 0 and 0. Colours is 16 or 2; any
// other count gives GraphicsInvalidMode and changes nothing.
int InitGraphics(GraphicsMode mode = GraphicsMode::Ega, int colours = 16);
int GetMaxX();
int GetMaxY();
int GetMaxColour();
void GetAspectRatio(int& xAspect, int& yAspect);  // pixel width : pixel height on a 4:3 display
PaletteColour PaletteRgb(int colour);  // the EGA palette; with 2 colours black and white

// Settings.
void SetColour(int colour);
int GetColour();
void SetBkColour(int colour);
int GetBkColour();
void SetFillStyle(FillStyle style, int colour);  // User keeps the pattern last set
void SetFillPattern(const std::array<uint8_t, 8>& pattern, int colour);  // selects User
void SetLineStyle(LineStyle style, uint16_t userPattern, int thickness);  // thickness 1 or 3, else ignored
void SetWriteMode(WriteMode mode);
// Refused (false, nothing changed) unless 0 <= x1 <= x2 <= MaxX and
// 0 <= y1 <= y2 <= MaxY. Moves the current position to (0, 0).
bool SetViewport(int x1, int y1, int x2, int y2, bool clip);
ViewportSettings GetViewport();

// Pages.
void SetActivePage(int page);  // 0 or 1, else ignored
void SetVisualPage(int page);
int GetActivePage();
int GetVisualPage();
std::span<const uint8_t> PagePixels(int page);  // row by row, (MaxX + 1) x (MaxY + 1)
uint64_t PageVersion(int page);  // a number that changes whenever the page is drawn on

// Position and pixels.
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen

// Lines and outlines, in the current colour, line style and write mode.
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);  // from the current position, which moves to the end
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void DrawPoly(std::span<const GraphicsPoint> points);  // not closed: repeat the first point to close
void Circle(int x, int y, int radius);
void Arc(int x, int y, int startAngle, int endAngle, int radius);
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);

// Fills.
void Bar(int x1, int y1, int x2, int y2);
// A bar with its outline and, when depth > 0, a right side (and a top when
// top) drawn depth to the right and depth * 3 / 4 up.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
void FillPoly(std::span<const GraphicsPoint> points);  // closed; fills the edges too
void FillEllipse(int x, int y, int xRadius, int yRadius);
void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
// Fills the 4-connected area around (x, y) of pixels not in the border colour
// (within the viewport when clipping, else the screen); nothing when (x, y)
// is outside that or in the border colour.
void FloodFill(int x, int y, int border);
void ClearDevice();    // the active page in the background colour; position (0, 0)
void ClearViewport();  // the viewport in the background colour; position (0, 0)

// Text.
void SetTextStyle(TextFont font, TextDirection direction, int size);  // size 1-10, or UserCharSize
void SetUserCharSize(int multX, int divX, int multY, int divY);       // selects UserCharSize; each 1-1000
void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);
void OutTextXY(int x, int y, const std::string& text);
// At the current position; a text that starts there (left justified
// horizontal, bottom justified vertical) moves it on by TextWidth.
void OutText(const std::string& text);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Images: 16-bit width, 16-bit height (little-endian), then width x height
// pixels row by row. GetImage reads the active page (0 outside the screen,
// whatever the clipping); PutImage puts it with its top left corner at (x, y),
// clipped, and ignores an image whose bytes fall short of its size.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
std::vector<uint8_t> GetImage(int x1, int y1, int x2, int y2);
void PutImage(int x, int y, std::span<const uint8_t> image, PutMode mode);

// A record of the drawing calls, for tests that check what was drawn as well
// as which pixels changed; off until a test starts it. Each primitive called
// from outside the kernel is one entry, a primitive that draws through
// another counting once; LineTo and LineRel are entered as the Line they
// draw, from the current position. Arguments are those of the call
// (viewport coordinates; a polygon's points x, y in turn; an image's x, y
// and put mode), with the settings it drew with.
struct DrawingCall {
  // "PutPixel", "Line", "Rectangle", "DrawPoly", "Circle", "Arc", "Ellipse",
  // "Bar", "Bar3D", "FillPoly", "FillEllipse", "PieSlice", "FloodFill",
  // "ClearDevice", "ClearViewport", "Text" or "PutImage".
  std::string Primitive;
  std::vector<int> Arguments;
  std::string Text;  // the text of a Text call
  int Colour = 0;
  int FillColour = 0;
  uint16_t LinePattern = 0xFFFF;
  int Thickness = 1;
  WriteMode Write = WriteMode::Copy;
};
// Empties the record and starts recording; Stop ends it, keeping the record.
void StartDrawingRecord();
void StopDrawingRecord();
const std::vector<DrawingCall>& RecordedDrawingCalls();

}  // namespace kelvor::platform
