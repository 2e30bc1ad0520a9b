// Makes the screen fonts into C++ tables at build time:
//   kelvor-fontgen BITMAP.psf.gz STROKES.jhf OUTPUT.cpp
// The bitmap font is a PSF (version 1) console font with a Unicode table; each
// code 0-255 of code page 437 takes the glyph that the table gives its Unicode
// code point, so the screen shows the same characters the old 8x8 ROM font did.
// The stroked font is a Hershey font (tools/fontgen/hershey_font.h).
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fontgen/hershey_font.h"

namespace {

// Code page 437: the Unicode code point shown for each code. Code 0 shows
// blank (the font has no glyph for U+0000).
const std::array<uint16_t, 256> Cp437ToUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Where the console font shows a character under another code point.
const std::map<uint16_t, uint16_t> AlternativeCodePoint = {
    {0x25BA, 0x25B6},  // code 16, the pointer right
    {0x25C4, 0x25C0},  // code 17, the pointer left
};

// Code page 437 characters the console font lacks, drawn here, and the
// percent sign redrawn: the console font's rings are two-pixel blocks that
// run into the stroke between them, so that on the screen it reads as "x".
const std::map<int, std::array<uint8_t, 8>> OwnGlyphs = {
    {37, {0xE2, 0xA4, 0xE8, 0x10, 0x2E, 0x4A, 0x8E, 0x00}},  // percent sign, with open rings
    {158, {0xE0, 0x90, 0x94, 0xEE, 0x84, 0x84, 0x83, 0x00}},  // peseta sign
    {169, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
    {236, {0x00, 0x00, 0x6E, 0xDB, 0xDB, 0x76, 0x00, 0x00}},  // infinity
    {239, {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {240, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
};

constexpr int FirstStrokeChar = kelvor::hershey::FirstChar;
constexpr int StrokeCharCount = kelvor::hershey::CharCount;

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "kelvor-fontgen: " << message << "\n";
  std::exit(1);
}

std::vector<uint8_t> ReadGzipFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) Fail("cannot open " + path);
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 4096> buffer;
  int count;
  while ((count = gzread(file, buffer.data(), buffer.size())) > 0) {
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
  }
  bool failed = count < 0;
  gzclose(file);
  if (failed) Fail("cannot read " + path);
  return bytes;
}

// PSF1: magic 36h 04h, mode byte (bit 0: 512 glyphs, bit 1: Unicode table),
// bytes per glyph; the glyphs; then per glyph its 16-bit code points, FFFEh
// starting a sequence (skipped here) and FFFFh ending the glyph's entry.
std::array<std::array<uint8_t, 8>, 256> ReadBitmapFont(const std::string& path) {
  std::vector<uint8_t> psf = ReadGzipFile(path);
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) Fail(path + " is not a PSF1 font");
  int mode = psf[2];
  int glyphBytes = psf[3];
  int glyphCount = (mode & 1) ? 512 : 256;
  if (glyphBytes != 8) Fail(path + " is not an 8x8 font");
  if ((mode & 2) == 0) Fail(path + " has no Unicode table");
  std::size_t tableStart = 4 + static_cast<std::size_t>(glyphCount) * glyphBytes;
  if (psf.size() < tableStart) Fail(path + " is cut short");

  std::map<uint16_t, int> glyphOf;  // code point -> first glyph that shows it
  std::size_t at = tableStart;
  int glyph = 0;
  bool inSequence = false;
  while (glyph < glyphCount) {
    if (at + 2 > psf.size()) Fail(path + ": Unicode table cut short");
    uint16_t code = static_cast<uint16_t>(psf[at] | (psf[at + 1] << 8));
    at += 2;
    if (code == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (code == 0xFFFE) {
      inSequence = true;
    } else if (!inSequence) {
      glyphOf.emplace(code, glyph);
    }
  }

  std::array<std::array<uint8_t, 8>, 256> font{};
  for (int c = 1; c < 256; ++c) {
    if (auto own = OwnGlyphs.find(c); own != OwnGlyphs.end()) {
      font[c] = own->second;
      continue;
    }
    auto found = glyphOf.find(Cp437ToUnicode[c]);
    if (auto alternative = AlternativeCodePoint.find(Cp437ToUnicode[c]);
        found == glyphOf.end() && alternative != AlternativeCodePoint.end()) {
      found = glyphOf.find(alternative->second);
    }
    if (found == glyphOf.end()) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", Cp437ToUnicode[c]);
      Fail(path + " has no glyph for code " + std::to_string(c) + " (" + hex + ")");
    }
    for (int row = 0; row < 8; ++row) font[c][row] = psf[4 + found->second * 8 + row];
  }
  return font;
}

using StrokeGlyph = kelvor::hershey::Glyph;

// The capitals' top and baseline, from the glyph of "H".
void CapitalBounds(const StrokeGlyph& h, int& top, int& baseline) {
  if (h.Vertices.empty()) Fail("the stroked \"H\" has no strokes");
  top = h.Vertices[0][1];
  baseline = top;
  for (const auto& v : h.Vertices) {
    top = std::min(top, v[1]);
    baseline = std::max(baseline, v[1]);
  }
}

std::string WriteTables(const std::array<std::array<uint8_t, 8>, 256>& bitmap,
                        const std::vector<StrokeGlyph>& strokes) {
  std::ostringstream out;
  out << "// Made by kelvor-fontgen from the console font and the Hershey font; not edited.\n"
         "#include \"platform/graphics_fonts.h\"\n\n"
         "namespace kelvor::platform {\n\n"
         "const uint8_t BitmapFont[256][8] = {\n";
  for (int c = 0; c < 256; ++c) {
    out << "  {";
    for (int row = 0; row < 8; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", bitmap[c][row]);
      out << hex << (row < 7 ? ", " : "");
    }
    out << "},  // " << c << "\n";
  }
  out << "};\n\nconst StrokeGlyph StrokeGlyphs[" << StrokeCharCount << "] = {\n";
  int first = 0;
  for (int i = 0; i < StrokeCharCount; ++i) {
    const StrokeGlyph& g = strokes[i];
    out << "  {" << g.Left << ", " << g.Right << ", " << first << ", " << g.Vertices.size() << "},  // "
        << (FirstStrokeChar + i) << "\n";
    first += static_cast<int>(g.Vertices.size());
  }
  out << "};\n\nconst StrokeVertex StrokeVertices[" << first << "] = {\n";
  for (int i = 0; i < StrokeCharCount; ++i) {
    out << " ";
    for (const auto& v : strokes[i].Vertices) {
      out << " {" << v[0] << ", " << v[1] << ", " << (v[2] ? "true" : "false") << "},";
    }
    out << "\n";
  }
  int top = 0;
  int baseline = 0;
  CapitalBounds(strokes['H' - FirstStrokeChar], top, baseline);
  out << "};\n\nconst int StrokeCapTop = " << top << ";\nconst int StrokeBaseline = " << baseline
      << ";\n\n}  // namespace kelvor::platform\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: kelvor-fontgen BITMAP.psf.gz STROKES.jhf OUTPUT.cpp");
  std::vector<StrokeGlyph> strokes;
  try {
    strokes = kelvor::hershey::ReadFont(argv[2]);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  std::string tables = WriteTables(ReadBitmapFont(argv[1]), strokes);
  std::string output = argv[3];
  std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << tables;
    if (!out) Fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) Fail("cannot write " + output);
  return 0;
}
