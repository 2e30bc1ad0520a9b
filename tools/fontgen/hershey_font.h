#pragma once
// The reader of a Hershey stroke font, shared by the font tools: one glyph a
// line (number, vertex count, left and right bound, then coordinate pairs as
// characters offset from 'R', " R" lifting the pen), characters 32-126 in
// order. A glyph may run over several lines in some Hershey files: its
// vertex count says how many coordinate pairs to collect. Y grows downwards.
#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvor::hershey {

constexpr int FirstChar = 32;
constexpr int CharCount = 95;  // 32-126

struct Glyph {
  int Left = 0;
  int Right = 0;
  std::vector<std::array<int, 3>> Vertices;  // x, y, starts a stroke
};

// The 95 glyphs of Path; a file that cannot be read or holds fewer is an
// error (std::runtime_error naming the fault).
inline std::vector<Glyph> ReadFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<Glyph> glyphs;
  std::string line;
  auto nextLine = [&]() {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  while (static_cast<int>(glyphs.size()) < CharCount && nextLine()) {
    if (line.size() < 10) throw std::runtime_error(path + ": short glyph line");
    int count = std::atoi(line.substr(5, 3).c_str());
    std::string pairs = line.substr(8);
    while (static_cast<int>(pairs.size()) < 2 * count && nextLine()) pairs += line;
    if (count < 1 || static_cast<int>(pairs.size()) < 2 * count) throw std::runtime_error(path + ": glyph cut short");
    Glyph glyph;
    glyph.Left = pairs[0] - 'R';
    glyph.Right = pairs[1] - 'R';
    bool penUp = true;
    for (int i = 1; i < count; ++i) {
      char x = pairs[2 * i];
      char y = pairs[2 * i + 1];
      if (x == ' ' && y == 'R') {
        penUp = true;
        continue;
      }
      glyph.Vertices.push_back({x - 'R', y - 'R', penUp ? 1 : 0});
      penUp = false;
    }
    glyphs.push_back(glyph);
  }
  if (static_cast<int>(glyphs.size()) < CharCount) throw std::runtime_error(path + " holds fewer than 95 glyphs");
  return glyphs;
}

}  // namespace kelvor::hershey
