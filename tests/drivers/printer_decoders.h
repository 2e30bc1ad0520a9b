#pragma once
// Readers of what the printer drivers send, written from the printers'
// command tables: each turns the bytes of a printed page back into its text
// lines and a bitmap of the dots printed. Three command families:
// - column graphics (the Epson and IBM printers): ESC * m n1 n2 (m 1: 120
//   dots an inch, 6: 90, 8 pins a column; m 39: 180 dots an inch, 24 pins in
//   three bytes), ESC L n1 n2 (120) and ESC Z n1 n2 (240), the column bytes
//   with the top pin in bit 7; ESC J n moves the paper n units; blanks and
//   text at ten characters an inch; CR, and LF one text line;
// - the escape-bracket raster (the Canon laser's ISO mode):
//   ESC [ total ; bytes-per-row ; resolution . r and the rows' bytes, the
//   image printed at the current position without moving the paper;
// - the page-description raster (the DeskJet and the LaserJet): ESC * p x X
//   (cursor to x in 300ths of an inch), ESC * t R (resolution), ESC * r S
//   (width), ESC * r A (start at the left edge) or ESC * r 1 A (at the
//   cursor), ESC * b x X (the next row's offset in dots), ESC * b n W and n
//   bytes (one row, moving the paper one dot row), ESC * r B (end);
//   ESC & a n H after a character (a fine move within its cell) is passed over.
// Dots are counted from the left margin and from the top of the bytes
// decoded, in the dots of the raster that printed them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvor::test {

struct PrintedPage {
  std::map<int, std::string> Lines;      // text line (from 0): its characters
  std::set<std::pair<int, int>> Dots;    // (column, row)
  std::vector<std::string> Unknown;      // what the reader did not know
  std::set<int> Resolutions;             // dots an inch of the rasters met
};

// The bytes of a table's hexadecimal pairs: "1B 45" gives ESC E.
inline std::string Bytes(const std::string& pairs) {
  std::string out;
  std::size_t i = 0;
  for (;;) {
    while (i < pairs.size() && pairs[i] == ' ') ++i;
    if (i >= pairs.size()) return out;
    out += static_cast<char>(std::stoi(pairs.substr(i, 2), nullptr, 16));
    i += 2;
  }
}

// Lines without their trailing blanks.
inline std::map<int, std::string> TrimmedLines(const PrintedPage& page) {
  std::map<int, std::string> lines;
  for (const auto& [n, text] : page.Lines) {
    std::string t = text.substr(0, text.find_last_not_of(' ') + 1);
    if (!t.empty()) lines[n] = t;
  }
  return lines;
}

namespace decoder {

// A character printed over what the cell holds: a blank leaves it.
inline void Print(PrintedPage& page, int line, int column, char c) {
  std::string& text = page.Lines[line];
  if (static_cast<int>(text.size()) <= column) text.resize(static_cast<std::size_t>(column) + 1, ' ');
  if (c != ' ') text[static_cast<std::size_t>(column)] = c;
}

inline uint8_t At(const std::string& s, std::size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }

// A raster row of Count bytes of S from I: eight dots a byte, the first in
// bit 7, from column X in row Y.
inline void RowDots(PrintedPage& page, const std::string& s, std::size_t i, int64_t count, int64_t x, int y) {
  for (int64_t b = 0; b < count; ++b) {
    uint8_t v = At(s, i + static_cast<std::size_t>(b));
    for (int bit = 7; bit >= 0; --bit)
      if (v >> bit & 1) page.Dots.insert({static_cast<int>(x + b * 8 + (7 - bit)), y});
  }
}

// The print position: across in units of which a character takes Cell, down
// in units of which a text line takes Line.
struct Head {
  int Cell;
  int Line;
  int64_t X = 0;
  int64_t Y = 0;
  // A carriage return, a line feed or a printed character; false for any
  // other byte.
  bool Take(PrintedPage& page, uint8_t c) {
    if (c == 0x0D) {
      X = 0;
    } else if (c == 0x0A) {
      Y += Line;
    } else if (c >= 0x20 && c != 0x1B) {
      Print(page, static_cast<int>(Y / Line), static_cast<int>(X / Cell), static_cast<char>(c));
      X += Cell;
    } else {
      return false;
    }
    return true;
  }
};

}  // namespace decoder

// Column graphics. Across in 720ths of an inch (a character 72); down in
// the printer's paper unit, LineUnits to a text line (36 on the 9-pin and
// IBM printers, of 1/216 inch; 30 on the 24-pin, of 1/180): 8-pin columns
// have their pins 3 units apart, 24-pin columns 1 unit.
inline PrintedPage DecodeColumnGraphics(const std::string& s, int lineUnits) {
  PrintedPage page;
  decoder::Head head{72, lineUnits};
  int64_t &x = head.X, &y = head.Y;
  std::size_t i = 0;
  while (i < s.size()) {
    uint8_t c = decoder::At(s, i);
    if (head.Take(page, c)) {
      ++i;
    } else if (c == 0x1B) {
      uint8_t k = decoder::At(s, i + 1);
      int dpi = 0, pins = 8;
      std::size_t counts = 0;
      if (k == 'J') {
        y += decoder::At(s, i + 2);
        i += 3;
        continue;
      }
      if (k == '*') {
        uint8_t m = decoder::At(s, i + 2);
        dpi = m == 1 ? 120 : m == 6 ? 90 : m == 39 ? 180 : 0;
        pins = m == 39 ? 24 : 8;
        counts = i + 3;
      } else if (k == 'L' || k == 'Z') {
        dpi = k == 'L' ? 120 : 240;
        counts = i + 2;
      }
      if (dpi == 0) {
        page.Unknown.push_back("ESC " + std::to_string(k));
        i += 2;
        continue;
      }
      page.Resolutions.insert(dpi);
      int n = decoder::At(s, counts) + 256 * decoder::At(s, counts + 1);
      int dotUnits = 720 / dpi, pitch = pins == 24 ? 1 : 3, bytesPerColumn = pins / 8;
      if (x % dotUnits != 0 || y % pitch != 0) page.Unknown.push_back("graphics off the dot grid");
      std::size_t data = counts + 2;
      for (int column = 0; column < n; ++column)
        for (int b = 0; b < bytesPerColumn; ++b) {
          uint8_t v = decoder::At(s, data + static_cast<std::size_t>(column * bytesPerColumn + b));
          for (int bit = 7; bit >= 0; --bit)
            if (v >> bit & 1)
              page.Dots.insert({static_cast<int>(x / dotUnits) + column,
                                static_cast<int>(y / pitch) + b * 8 + (7 - bit)});
        }
      x += int64_t{n} * dotUnits;
      i = data + static_cast<std::size_t>(n * bytesPerColumn);
    } else {
      page.Unknown.push_back("control " + std::to_string(c));
      ++i;
    }
  }
  return page;
}

// The escape-bracket raster. Across and down in 300ths of an inch: a
// character 30, a text line 50. An image is placed on its own dot grid at
// or below the current position, so that the 50 rows of three bands at 100
// dots an inch fill three text lines.
inline PrintedPage DecodeEscapeBracket(const std::string& s) {
  PrintedPage page;
  decoder::Head head{30, 50};
  const int64_t &x = head.X, &y = head.Y;
  std::size_t i = 0;
  while (i < s.size()) {
    uint8_t c = decoder::At(s, i);
    if (head.Take(page, c)) {
      ++i;
    } else if (c == 0x1B && decoder::At(s, i + 1) == '[') {
      std::size_t j = i + 2;
      std::string params, intermediate;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) params += s[j++];
      while (j < s.size() && decoder::At(s, j) >= 0x20 && decoder::At(s, j) <= 0x2F) intermediate += s[j++];
      char final = j < s.size() ? s[j] : 0;
      i = j + 1;
      std::vector<int> values;
      for (std::size_t p = 0; p <= params.size();) {
        std::size_t q = params.find(';', p);
        if (q == std::string::npos) q = params.size();
        values.push_back(q > p ? std::stoi(params.substr(p, q - p)) : 0);
        p = q + 1;
      }
      if (final != 'r' || intermediate != "." || values.size() != 3 || values[1] <= 0 || values[2] <= 0 ||
          300 % values[2] != 0) {
        page.Unknown.push_back("ESC [" + params + intermediate + final);
        continue;
      }
      int total = values[0], perRow = values[1], dotUnits = 300 / values[2];
      page.Resolutions.insert(values[2]);
      if (total % perRow != 0 || x % dotUnits != 0) page.Unknown.push_back("image off its grid");
      int x0 = static_cast<int>(x / dotUnits), y0 = static_cast<int>((y + dotUnits - 1) / dotUnits);
      for (int row = 0; row < total / perRow; ++row)
        decoder::RowDots(page, s, i + static_cast<std::size_t>(row * perRow), perRow, x0, y0 + row);
      i += static_cast<std::size_t>(total);
    } else {
      page.Unknown.push_back("byte " + std::to_string(c));
      ++i;
    }
  }
  return page;
}

// The page-description raster. Across and down in 300ths of an inch: a
// character 30, a text line 50; a raster row moves down one of its dots.
inline PrintedPage DecodePageDescription(const std::string& s) {
  PrintedPage page;
  decoder::Head head{30, 50};
  int64_t &x = head.X, &y = head.Y;
  int dotUnits = 0;         // of the resolution set
  int64_t rasterLeft = -1;  // -1: no raster started
  int64_t rowOffset = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    uint8_t c = decoder::At(s, i);
    if (head.Take(page, c)) {
      ++i;
    } else if (c == 0x1B) {
      std::size_t j = i + 1;
      char parameterised = j < s.size() ? s[j++] : 0;
      char group = j < s.size() ? s[j++] : 0;
      std::string value;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '+' || s[j] == '-' ||
                              s[j] == '.'))
        value += s[j++];
      char letter = j < s.size() ? s[j] : 0;
      i = j + 1;
      std::string command = std::string(1, parameterised) + group + letter;
      int64_t n = value.empty() || value == "-" || value == "+" ? 0 : std::stoll(value);
      if (command == "*pX") {
        x = n;
      } else if (command == "*tR") {
        if (n <= 0 || 300 % n != 0) page.Unknown.push_back("resolution " + value);
        dotUnits = n > 0 ? static_cast<int>(300 / n) : 0;
        page.Resolutions.insert(static_cast<int>(n));
      } else if (command == "*rS") {
      } else if (command == "*rA") {
        rasterLeft = n == 1 ? x : 0;
      } else if (command == "*bX") {
        rowOffset = n;
      } else if (command == "*bW") {
        if (rasterLeft < 0 || dotUnits == 0 || rasterLeft % dotUnits != 0) page.Unknown.push_back("row without raster");
        int64_t left = dotUnits ? rasterLeft / dotUnits + rowOffset : 0;
        int row = dotUnits ? static_cast<int>(y / dotUnits) : 0;
        decoder::RowDots(page, s, i, n, left, row);
        i += static_cast<std::size_t>(n);
        y += dotUnits;
        rowOffset = 0;
      } else if (command == "*rB") {
        rasterLeft = -1;
      } else if (command != "&aH") {
        page.Unknown.push_back("ESC " + command + value);
      }
    } else {
      page.Unknown.push_back("byte " + std::to_string(c));
      ++i;
    }
  }
  return page;
}

}  // namespace kelvor::test
