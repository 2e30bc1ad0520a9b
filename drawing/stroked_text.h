#pragma once
// Texts turned into lines: before a finished drawing goes to a device that
// draws only lines, every text entity of its display list is replaced by the
// strokes of its characters from the stroke font KELVOR.CHR.
//
// KELVOR.CHR: 256 glyph offsets (32-bit, little-endian, by character code),
// then at each glyph's offset its stroke count (one byte) and its strokes,
// each four six-byte reals A1, B1, A2, B2. A runs across the character cell
// from its left edge (0) to its right (1), B up from the baseline (0) to the
// top of the text box (1).
#include <bitset>
#include <cstdint>
#include <string>

#include "drawing/display_list.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr const char* StrokeFontName = "KELVOR.CHR";
constexpr int StrokeTableBytes = 256 * 4;
constexpr int StrokeBytes = 24;
// A glyph fills this share of its cell's width (the rest is the gap to the
// next character) and of the text box's height.
constexpr double StrokeWidthFactor = 15.0 / 22.0;
constexpr double StrokeHeightFactor = 0.8;

// The open font while a drawing's texts are stroked, with the codes whose
// bad glyph has been logged (once each).
struct StrokeFont {
  platform::DosFile File;
  int64_t Size = 0;
  std::bitset<256> LoggedBadGlyphs;
};

// Opens KELVOR.CHR of the current directory; false (and nothing open) when
// it is missing or shorter than its glyph table.
bool OpenStrokeFont(StrokeFont& font);
void CloseStrokeFont(StrokeFont& font);

// Start-up: the font must be there and hold its glyph table; otherwise the
// start ends with a fatal error that names it.
void CheckStrokeFont();

// Replaces every text entity of an in-memory list by its strokes. A spilled
// list is left alone; when strokes spill the list the rest stay texts.
// Without a readable font the texts stay texts and the fault is logged.
void StrokeDisplayTexts(DisplayListPtr& l);

// The strokes of one text of at most 80 characters laid out along X in the
// box (X1, Y1)-(X2, Y2), Y2 the baseline, in the pen given and the first
// style. A glyph whose offset or strokes lie outside the font is blank (and
// logged once).
void StrokeText(DisplayListPtr& l, StrokeFont& font, const std::string& text, int32_t x1, int32_t y1,
                int32_t x2, int32_t y2, double sweep, uint16_t pen);

}  // namespace kelvor
