#pragma once
// Reads text back from the screen: the cells of a text window of the work
// area, written in the normal 8x8 font, matched against the font's glyphs.
#include <span>
#include <string>

#include "platform/graphics.h"
#include "platform/graphics_fonts.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor::test {

// The character whose glyph is drawn in ink colour Ink with its top left
// corner at (X, Y) on the shown page, as plain text or in inverse video (a
// highlighted item), or "?" when no printable character's glyph matches.
// Bold text is drawn twice, the second time a pixel right and down.
inline char GlyphAt(int x, int y, int ink, bool bold = false) {
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  int width = platform::GetMaxX() + 1;
  uint8_t rows[8] = {};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (page[static_cast<std::size_t>((y + r) * width + x + c)] == ink) rows[r] |= static_cast<uint8_t>(0x80 >> c);
  for (uint8_t inverse : {0x00, 0xFF}) {
    for (int ch = 32; ch < 127; ++ch) {
      bool same = true;
      for (int r = 0; r < 8 && same; ++r) {
        uint8_t glyph = platform::BitmapFont[ch][r];
        if (bold && r > 0) glyph |= static_cast<uint8_t>(platform::BitmapFont[ch][r - 1] >> 1);
        same = glyph == (rows[r] ^ inverse);
      }
      if (same) return static_cast<char>(ch);
    }
  }
  return '?';
}

// Row Row of work-area window Win as it shows on the screen, without its
// trailing blanks.
inline std::string WindowRowText(int win, int row) {
  const TextWindow& w = Windows.Slots[win];
  int rowBottom = w.Top + row * w.LineHeight;
  int y = WorkAreaTop + rowBottom - w.HalfSpacing - 7;
  std::string text;
  for (int column = 1; column <= w.Columns; ++column)
    text += GlyphAt(WorkAreaLeft + w.Left + (column - 1) * w.CharWidth, y, Screen.Ink);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace kelvor::test
