// Text in the 8x8 bitmap font and in the small stroked font.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/graphics_fonts.h"
#include "platform/graphics_private.h"

namespace kelvor::platform {

namespace {

constexpr int MaxTextSize = 10;
constexpr int UserSizeBase = 4;  // a user character size scales size 4
constexpr int UnitsPerPixelAtSizeOne = 12;
constexpr int MaxSizeFactor = 1000;

// Pixels per font unit of the stroked font, along (X) and across (Y) the
// text: size / 12, so that the capitals (21 units) of size 4, the function
// bar's labels, are 8 rows high and its two label lines 8 rows apart meet
// without touching.
struct StrokeScale {
  int64_t NumX, DenX, NumY, DenY;
};

StrokeScale CurrentStrokeScale() {
  const TextSettings& text = Graphics.Text;
  if (text.Size == UserCharSize) {
    return {int64_t{UserSizeBase} * text.MultX, int64_t{UnitsPerPixelAtSizeOne} * text.DivX,
            int64_t{UserSizeBase} * text.MultY, int64_t{UnitsPerPixelAtSizeOne} * text.DivY};
  }
  return {text.Size, UnitsPerPixelAtSizeOne, text.Size, UnitsPerPixelAtSizeOne};
}

int BitmapScale() { return Graphics.Text.Size == UserCharSize ? 1 : Graphics.Text.Size; }

// Codes without a stroked glyph take the blank's.
const StrokeGlyph& GlyphOf(char c) {
  auto code = static_cast<unsigned char>(c);
  return StrokeGlyphs[(code >= 32 && code <= 126) ? code - 32 : 0];
}

int64_t StrokeUnits(const std::string& text) {
  int64_t units = 0;
  for (char c : text) units += GlyphOf(c).Right - GlyphOf(c).Left;
  return units;
}

// Where a text's box starts along one screen axis for its justification
// (before: left or top; after: right or bottom). A centred box of an even
// size has its two middle pixels at the point and the one after it, so that
// a label centred on a button's second row clears its border.
int PlaceBox(int at, int size, bool before, bool after) {
  if (before) return at;
  if (after) return at - size + 1;
  return at - (size - 1) / 2;
}

// Maps a pixel of the text (along the text from its start, across it from
// its top) to the screen.
struct TextBox {
  int Left;
  int Top;
  int Bottom;
  bool Vertical;

  GraphicsPoint Map(int64_t along, int64_t across) const {
    if (Vertical) return {static_cast<int>(Left + across), static_cast<int>(Bottom - along)};
    return {static_cast<int>(Left + along), static_cast<int>(Top + across)};
  }
};

void DrawBitmapText(const std::string& text, const TextBox& box, const ClipRect& area) {
  int n = BitmapScale();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = BitmapFont[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if ((rows[row] & (0x80 >> column)) == 0) continue;
        for (int a = 0; a < n; ++a) {
          for (int b = 0; b < n; ++b) {
            GraphicsPoint p = box.Map(static_cast<int64_t>(i) * 8 * n + column * n + a, row * n + b);
            PlotPixel(p.X, p.Y, Graphics.Colour, area);
          }
        }
      }
    }
  }
}

// Each vertex lands on the pixel nearest its scaled place; the strokes are
// thin solid lines between them.
void DrawStrokedText(const std::string& text, const TextBox& box, const ClipRect& area) {
  StrokeScale scale = CurrentStrokeScale();
  std::vector<GraphicsPoint> pixels;
  int64_t pen = 0;  // font units from the start of the text
  for (char c : text) {
    const StrokeGlyph& glyph = GlyphOf(c);
    GraphicsPoint previous{};
    for (int i = 0; i < glyph.Count; ++i) {
      const StrokeVertex& v = StrokeVertices[glyph.First + i];
      GraphicsPoint p = box.Map(RoundRatio((pen + v.X - glyph.Left) * scale.NumX, scale.DenX),
                                RoundRatio(int64_t{v.Y - StrokeCapTop} * scale.NumY, scale.DenY));
      if (!v.StartsStroke) AddLinePixels(pixels, previous.X, previous.Y, p.X, p.Y, 0xFFFF, 1, area);
      previous = p;
    }
    pen += glyph.Right - glyph.Left;
  }
  PlotPixels(pixels, Graphics.Colour, WriteMode::Copy);
}

}  // namespace

void SetTextStyle(TextFont font, TextDirection direction, int size) {
  Graphics.Text.Font = font;
  Graphics.Text.Direction = direction;
  Graphics.Text.Size = size == UserCharSize ? UserCharSize : std::clamp(size, 1, MaxTextSize);
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
  for (int factor : {multX, divX, multY, divY}) {
    if (factor < 1 || factor > MaxSizeFactor) return;
  }
  Graphics.Text.MultX = multX;
  Graphics.Text.DivX = divX;
  Graphics.Text.MultY = multY;
  Graphics.Text.DivY = divY;
  Graphics.Text.Size = UserCharSize;
}

void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
  Graphics.Text.Horizontal = horizontal;
  Graphics.Text.Vertical = vertical;
}

int TextWidth(const std::string& text) {
  if (Graphics.Text.Font == TextFont::Bitmap) return static_cast<int>(text.size()) * 8 * BitmapScale();
  StrokeScale scale = CurrentStrokeScale();
  return static_cast<int>(RoundRatio(StrokeUnits(text) * scale.NumX, scale.DenX));
}

// The height of the capitals, from their top row to the baseline row: the
// same for every text.
int TextHeight(const std::string&) {
  if (Graphics.Text.Font == TextFont::Bitmap) return 8 * BitmapScale();
  StrokeScale scale = CurrentStrokeScale();
  return static_cast<int>(RoundRatio(int64_t{StrokeBaseline - StrokeCapTop} * scale.NumY, scale.DenY)) + 1;
}

void OutTextXY(int x, int y, const std::string& text) {
  RecordedCall call("Text", {x, y}, text);
  if (text.empty()) return;
  const TextSettings& settings = Graphics.Text;
  bool vertical = settings.Direction == TextDirection::Vertical;
  int width = TextWidth(text), height = TextHeight(text);
  int boxWidth = vertical ? height : width;
  int boxHeight = vertical ? width : height;
  GraphicsPoint at = ToScreen(x, y);
  TextBox box{};
  box.Left = PlaceBox(at.X, boxWidth, settings.Horizontal == HorizontalJustify::Left,
                      settings.Horizontal == HorizontalJustify::Right);
  box.Top = PlaceBox(at.Y, boxHeight, settings.Vertical == VerticalJustify::Top,
                     settings.Vertical == VerticalJustify::Bottom);
  box.Bottom = box.Top + boxHeight - 1;
  box.Vertical = vertical;
  ClipRect area = DrawingArea();
  if (settings.Font == TextFont::Bitmap) {
    DrawBitmapText(text, box, area);
  } else {
    DrawStrokedText(text, box, area);
  }
}

void OutText(const std::string& text) {
  OutTextXY(Graphics.X, Graphics.Y, text);
  const TextSettings& settings = Graphics.Text;
  if (settings.Direction == TextDirection::Horizontal && settings.Horizontal == HorizontalJustify::Left) {
    Graphics.X += TextWidth(text);
  } else if (settings.Direction == TextDirection::Vertical && settings.Vertical == VerticalJustify::Bottom) {
    Graphics.Y -= TextWidth(text);
  }
}

}  // namespace kelvor::platform
