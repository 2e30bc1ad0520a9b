#pragma once
// The two screen fonts as tables, made at build time by kelvor-fontgen from the
// Debian console font and the Hershey font (the tables are not kept in the tree).
#include <cstdint>

namespace kelvor::platform {

// The 8x8 font of code page 437: eight rows per code, the leftmost pixel in
// the top bit of each row.
extern const uint8_t BitmapFont[256][8];

// The stroked font for codes 32-126. Coordinates are font units, y growing
// downwards; a glyph's advance is Right - Left, its origin at Left.
struct StrokeVertex {
  int8_t X;
  int8_t Y;
  bool StartsStroke;  // the pen is lifted before moving here
};

struct StrokeGlyph {
  int8_t Left;
  int8_t Right;
  uint16_t First;  // index of its first vertex in StrokeVertices
  uint16_t Count;
};

extern const StrokeGlyph StrokeGlyphs[95];
extern const StrokeVertex StrokeVertices[];
extern const int StrokeCapTop;    // the capitals' top, in font units
extern const int StrokeBaseline;  // the capitals' bottom

}  // namespace kelvor::platform
