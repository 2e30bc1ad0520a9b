#pragma once
// Reads text back from a saved screen picture: whether a line of text in
// the 8x8 screen font shows anywhere on it, drawn in a given ink, plainly,
// bold (drawn twice, the second time a pixel right and down) or in inverse
// video (a highlighted item).
#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics_fonts.h"
#include "tests/support/png_picture.h"

namespace kelvor::test {

// The glyph row of Ch as drawn plainly or bold.
inline uint8_t GlyphRow(unsigned char ch, int r, bool bold) {
  uint8_t row = platform::BitmapFont[ch][r];
  if (bold && r > 0) row |= static_cast<uint8_t>(platform::BitmapFont[ch][r - 1] >> 1);
  return row;
}

// The ink bits of the 8 x 8 cell at (X, Y).
inline std::array<uint8_t, 8> CellBits(const PngPicture& p, int x, int y, const std::array<uint8_t, 3>& ink) {
  std::array<uint8_t, 8> rows{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (p.At(x + c, y + r) == ink) rows[r] |= static_cast<uint8_t>(0x80 >> c);
  return rows;
}

inline bool CellShows(const std::array<uint8_t, 8>& cell, unsigned char ch, bool bold, bool inverse) {
  for (int r = 0; r < 8; ++r)
    if (static_cast<uint8_t>(inverse ? ~cell[r] : cell[r]) != GlyphRow(ch, r, bold)) return false;
  return true;
}

inline bool ImageShowsText(const PngPicture& p, const std::string& text, const std::array<uint8_t, 3>& ink) {
  int width = static_cast<int>(text.size()) * 8;
  if (text.empty() || p.Width < width || p.Height < 8) return false;
  for (int y = 0; y + 8 <= p.Height; ++y)
    for (int x = 0; x + width <= p.Width; ++x) {
      std::array<uint8_t, 8> first = CellBits(p, x, y, ink);
      for (bool bold : {false, true})
        for (bool inverse : {false, true}) {
          bool all = CellShows(first, static_cast<unsigned char>(text[0]), bold, inverse);
          for (std::size_t k = 1; k < text.size() && all; ++k)
            all = CellShows(CellBits(p, x + 8 * static_cast<int>(k), y, ink), static_cast<unsigned char>(text[k]), bold,
                            inverse);
          if (all) return true;
        }
    }
  return false;
}

}  // namespace kelvor::test
