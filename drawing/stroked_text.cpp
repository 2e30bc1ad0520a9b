/*
 * Turns text entities into line entities using glyphs read from the font file. StrokeDisplayTexts
 * opens the font once for the list, takes out each text and hands a copy to StrokeText, which
 * divides the text box into equal cells. StrokeCharacter then reads one glyph for each cell and
 * scales its strokes into place. The font must stay open through all of this, and its record of
 * logged glyphs lasts until the next opening.
 */
#include "drawing/stroked_text.h"

#include <algorithm>

#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/float6.h"

namespace kelvor {

namespace {

// The most strokes a glyph can have: its count is one byte.
constexpr int MaxGlyphStrokes = 255;

// The bit is set before logging, so a bad character repeated through a drawing gives one note.
void LogBadGlyph(StrokeFont& font, int code, const std::string& why) {
  if (font.LoggedBadGlyphs.test(static_cast<std::size_t>(code))) return;
  font.LoggedBadGlyphs.set(static_cast<std::size_t>(code));
  LogNote("Stroke font " + font.File.Path + ": the glyph of code " + std::to_string(code) + " " + why +
          "; it is drawn blank");
}

// What StrokeText keeps while it strokes one text.
struct StrokeState {
  DisplayListPtr* List = nullptr;
  StrokeFont* Font = nullptr;
  uint8_t Table[StrokeTableBytes] = {};
  double CellWidth = 0;  // may be negative: laid out right to left
  double Height = 0;     // may be negative: the glyphs hang below the baseline
  double OriginX = 0;
  double OriginY = 0;
  double Sweep = 0;
  uint16_t Pen = 0;
};

// Adds the strokes of the glyph of Code at the state's origin.
void StrokeCharacter(StrokeState& s, uint8_t code) {
  // A one-byte code keeps the four-byte read inside the table: code 65 reads bytes 260 to 263.
  int64_t offset = GetI32(s.Table + code * 4);
  uint8_t count = 0;
  // An offset inside the table, 0 included, is refused because table bytes would be taken for
  // strokes.
  if (offset < StrokeTableBytes || offset >= s.Font->Size ||
      platform::ReadAt(s.Font->File, offset, &count, 1) != platform::IoOk) {
    LogBadGlyph(*s.Font, code, "lies outside the font");
    return;
  }
  // A glyph without strokes is valid and leaves its cell empty, with nothing logged.
  if (count == 0) return;
  // Sized for the largest count, 255 strokes or 6120 bytes, so the count read from the file cannot
  // overrun it.
  uint8_t strokes[MaxGlyphStrokes * StrokeBytes];
  std::size_t bytes = static_cast<std::size_t>(count) * StrokeBytes;
  if (offset + 1 + static_cast<int64_t>(bytes) > s.Font->Size ||
      platform::ReadAt(s.Font->File, offset + 1, strokes, bytes) != platform::IoOk) {
    LogBadGlyph(*s.Font, code, "runs past the end of the font");
    return;
  }
  // A cell 22 wide gives strokes up to 15 across, and a height of 10 gives 8 up; negative sizes
  // keep their sign and mirror the glyph.
  const double across = s.CellWidth * StrokeWidthFactor;
  const double up = s.Height * StrokeHeightFactor;
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = strokes + i * StrokeBytes;
    AddDisplayEntity(*s.List, s.OriginX + DecodeFloat6(p) * across, s.OriginY + DecodeFloat6(p + 6) * up,
                     s.OriginX + DecodeFloat6(p + 12) * across, s.OriginY + DecodeFloat6(p + 18) * up, s.Pen, false,
                     s.Sweep, "");
  }
}

}  // namespace

bool OpenStrokeFont(StrokeFont& font) {
  font.LoggedBadGlyphs.reset();
  int rc = platform::OpenFile(font.File, platform::ResolvePath("", StrokeFontName), platform::FileMode::ReadOnly);
  if (rc == platform::IoOk) rc = platform::FileSize(font.File, font.Size);
  // A short file is turned into a read error so that it takes the same closing path as a failed
  // size query.
  if (rc == platform::IoOk && font.Size < StrokeTableBytes) rc = platform::IoDiskReadError;
  if (rc != platform::IoOk) platform::CloseFile(font.File);
  return rc == platform::IoOk;
}

void CloseStrokeFont(StrokeFont& font) { platform::CloseFile(font.File); }

void CheckStrokeFont() {
  StrokeFont font;
  if (!OpenStrokeFont(font))
    FatalError("Error in CheckStrokeFont", "The stroke font " + std::string(StrokeFontName) +
                                               " is missing or shorter than its glyph table",
               platform::IoDiskReadError);
  CloseStrokeFont(font);
}

void StrokeText(DisplayListPtr& l, StrokeFont& font, const std::string& text, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2, double sweep, uint16_t pen) {
  // Characters past the limit are dropped before the cell width is worked out, so those kept fill
  // the whole box.
  std::size_t n = std::min(text.size(), DisplayTextLimit);
  if (n == 0) return;
  StrokeState s;
  s.List = &l;
  s.Font = &font;
  if (platform::ReadAt(font.File, 0, s.Table, sizeof s.Table) != platform::IoOk) {
    LogNote("Stroke font " + font.File.Path + ": cannot read its glyph table; texts are drawn blank");
    return;
  }
  // With X1 100, X2 180 and 8 characters each cell is 10 wide, and the origins run 100, 110 up to
  // 170.
  s.CellWidth = (static_cast<double>(x2) - x1) / static_cast<double>(n);
  s.Height = static_cast<double>(y1) - y2;
  s.OriginY = y2;
  s.Sweep = sweep;
  s.Pen = pen;
  for (std::size_t i = 0; i < n; ++i) {
    s.OriginX = x1 + static_cast<double>(i) * s.CellWidth;
    StrokeCharacter(s, static_cast<uint8_t>(text[i]));
  }
}

void StrokeDisplayTexts(DisplayListPtr& l) {
  if (!l || l->Spilled) return;
  StrokeFont font;
  if (!OpenStrokeFont(font)) {
    LogNote("Stroke font " + std::string(StrokeFontName) + " cannot be read: the texts of the drawing stay texts");
    return;
  }
  for (auto it = l->Entities.begin(); it != l->Entities.end();) {
    if (!IsDisplayText(*it)) {
      ++it;
      continue;
    }
    // The copy is needed because the entity is removed before its text and box are used.
    DisplayListEntity text = *it;
    it = RemoveDisplayEntity(*l, it);
    // The strokes go in at the head of the chain, before the walk's place.
    StrokeText(l, font, text.Text, text.X1, text.Y1, text.X2, text.Y2, text.Sweep, text.Pen);
    // A list that spilled meanwhile keeps its other texts, in its file.
    if (l->Spilled || l->Failed) break;
  }
  // Reached after an early break as well, so the font is closed on either way out of the loop.
  CloseStrokeFont(font);
}

}  // namespace kelvor
