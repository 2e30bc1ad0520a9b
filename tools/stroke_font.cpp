// stroke-font STROKES.jhf KELVOR.CHR: writes the stroke font of the drawings
// from a Hershey font (tools/fontgen/hershey_font.h). Every code has an
// offset in the glyph table; the printable codes 32-126 get the Hershey
// glyph's pen-down segments as strokes, every other code the one blank glyph
// (no strokes) that follows the table.
//
// Glyph units: B is 0 on the baseline and 1 at the top of the capitals; A
// runs across the cell on the same scale, each glyph centred between its
// Hershey side bounds at A = 0.5, so that an "H" stands 0.67 wide and 1 high.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/float6.h"
#include "tools/fontgen/hershey_font.h"

using namespace kelvor;

namespace {

constexpr int TableBytes = 256 * 4;
constexpr int MaxStrokes = 255;  // the count is one byte
// The Hershey rows of the baseline and of the capitals' top.
constexpr double Baseline = 9;
constexpr double CapitalTop = -12;

int Fail(const std::string& message) {
  std::fprintf(stderr, "stroke-font: %s\n", message.c_str());
  return 1;
}

void PutReal(std::vector<uint8_t>& out, double v) {
  std::array<uint8_t, 6> bytes = EncodeFloat6(v);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The glyph's strokes: each pair of vertices joined with the pen down.
std::vector<std::array<double, 4>> GlyphStrokes(const hershey::Glyph& g) {
  const double unit = Baseline - CapitalTop;
  const double centre = (g.Left + g.Right) / 2.0;
  auto a = [&](int x) { return 0.5 + (x - centre) / unit; };
  auto b = [&](int y) { return (Baseline - y) / unit; };
  std::vector<std::array<double, 4>> strokes;
  for (std::size_t i = 1; i < g.Vertices.size(); ++i) {
    if (g.Vertices[i][2]) continue;  // the pen was lifted before this vertex
    const auto& p = g.Vertices[i - 1];
    const auto& q = g.Vertices[i];
    strokes.push_back({a(p[0]), b(p[1]), a(q[0]), b(q[1])});
  }
  return strokes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: stroke-font STROKES.jhf KELVOR.CHR");
  std::vector<hershey::Glyph> glyphs;
  try {
    glyphs = hershey::ReadFont(argv[1]);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }

  std::vector<uint8_t> out(TableBytes + 1, 0);  // the table, then the blank glyph
  for (int code = 0; code < 256; ++code) PutI32(out.data() + code * 4, TableBytes);
  for (int i = 0; i < hershey::CharCount; ++i) {
    std::vector<std::array<double, 4>> strokes = GlyphStrokes(glyphs[i]);
    if (strokes.size() > MaxStrokes) return Fail("the glyph of code " + std::to_string(hershey::FirstChar + i) +
                                                 " has more than 255 strokes");
    PutI32(out.data() + (hershey::FirstChar + i) * 4, static_cast<int32_t>(out.size()));
    out.push_back(static_cast<uint8_t>(strokes.size()));
    for (const auto& s : strokes)
      for (double v : s) PutReal(out, v);
  }

  std::string output = argv[2];
  std::string temporary = output + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) return Fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) return Fail("cannot write " + output);
  return 0;
}
