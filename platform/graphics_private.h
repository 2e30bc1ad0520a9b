#pragma once
// What the parts of the graphics kernel share: its state and the pixel-level
// routines they all draw with. Points here are in screen coordinates.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace kelvor::platform {

struct TextSettings {
  TextFont Font = TextFont::Bitmap;
  TextDirection Direction = TextDirection::Horizontal;
  int Size = 1;
  HorizontalJustify Horizontal = HorizontalJustify::Left;
  VerticalJustify Vertical = VerticalJustify::Top;
  int MultX = 1;
  int DivX = 1;
  int MultY = 1;
  int DivY = 1;
};

struct GraphicsState {
  int Width = 640;
  int Height = 350;
  int Colours = 16;
  std::array<std::vector<uint8_t>, 2> Pages{std::vector<uint8_t>(640 * 350), std::vector<uint8_t>(640 * 350)};
  // Changes whenever the page is drawn on, so that the display is handed a
  // page only when it is new.
  std::array<uint64_t, 2> PageVersions{};
  int ActivePage = 0;
  int VisualPage = 0;
  int Colour = 15;
  int BkColour = 0;
  int FillColour = 15;
  std::array<uint8_t, 8> FillPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // the one in use
  std::array<uint8_t, 8> UserPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  uint16_t LinePattern = 0xFFFF;
  int Thickness = 1;
  WriteMode Write = WriteMode::Copy;
  ViewportSettings View{0, 0, 639, 349, true};
  int X = 0;  // the current position, in viewport coordinates
  int Y = 0;
  TextSettings Text;
};
extern GraphicsState Graphics;

// Counts every drawing operation of the run (a new start of the kernel does
// not reset it), so that a page's version never repeats.
inline uint64_t DrawingOperations = 0;

// The active page, for a drawing operation that changes it.
inline std::vector<uint8_t>& PageToDraw() {
  Graphics.PageVersions[Graphics.ActivePage] = ++DrawingOperations;
  return Graphics.Pages[Graphics.ActivePage];
}

struct ClipRect {  // inclusive
  int Left;
  int Top;
  int Right;
  int Bottom;
};

// A point of the viewport in screen coordinates (held to +-2^28).
GraphicsPoint ToScreen(int x, int y);
// Where drawing may go: the viewport when clipping, else the screen.
ClipRect DrawingArea();
uint8_t MaskColour(int colour);
// Writes one pixel in copy mode when it lies in the area.
void PlotPixel(int x, int y, int colour, const ClipRect& area);
// Writes the pixels in the area, in copy mode or, in xor mode, each distinct
// pixel once. Sorts the list.
void PlotPixels(std::vector<GraphicsPoint>& pixels, int colour, WriteMode mode);
// Adds the pixels of a line (rules in graphics.h) that fall in the area.
void AddLinePixels(std::vector<GraphicsPoint>& pixels, int x1, int y1, int x2, int y2,
                   uint16_t pattern, int thickness, const ClipRect& area);
// Adds the pixels of a line between two viewport points in the current line
// style and thickness.
void AddStyledLine(std::vector<GraphicsPoint>& pixels, int x1, int y1, int x2, int y2);
// Fills pixels x1..x2 of row y (either order) with the fill pattern, in the area.
void FillRow(int y, int x1, int x2, const ClipRect& area);
// Enters one drawing call in the record while the record is on; the calls
// made while it lives (a primitive drawing through another) are not
// entered.
class RecordedCall {
 public:
  RecordedCall(const char* primitive, std::initializer_list<int> arguments, const std::string& text = "");
  RecordedCall(const char* primitive, std::span<const GraphicsPoint> points);
  ~RecordedCall();
  RecordedCall(const RecordedCall&) = delete;
  RecordedCall& operator=(const RecordedCall&) = delete;
};

// floor(numerator / denominator + 1/2) for a positive denominator.
int64_t RoundRatio(int64_t numerator, int64_t denominator);

}  // namespace kelvor::platform
