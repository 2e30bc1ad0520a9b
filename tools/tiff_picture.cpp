// tiff-picture [-m] SOURCE OUT.TIF: writes an uncompressed TIFF picture from a
// text source of character art, for the title pictures of an installation.
// -m writes the file in big-endian ("MM") byte order, else little-endian.
//
// The source, line by line ("#" starts a comment line):
//   bits 1            1: black-and-white; 4: colour in four one-bit planes
//   scale 3           each character becomes 3 x 3 pixels (default 1)
//   palette .0 #1 r4  each pair: a character and its colour (0-1 or 0-15)
//   picture           every line after this is one row of the picture
// Rows shorter than the longest are filled with colour 0; a character not in
// the palette is an error. A black-and-white picture sets its bit for colour
// 1; a colour picture puts bit p - 1 of the colour into plane p.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int Bits = 1;
  int Scale = 1;
  std::map<char, int> Palette;
  std::vector<std::string> Rows;
  int Width = 0;   // in pixels
  int Height = 0;
};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "tiff-picture: %s\n", what.c_str());
  return false;
}

bool ReadSource(const std::string& path, Picture& pic) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read " + path);
  std::string line;
  bool inPicture = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inPicture) {
      pic.Rows.push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "bits") {
      words >> pic.Bits;
    } else if (key == "scale") {
      words >> pic.Scale;
    } else if (key == "palette") {
      for (std::string pair; words >> pair;) {
        if (pair.size() < 2) return Fail("palette entry " + pair + " needs a character and a colour");
        pic.Palette[pair[0]] = std::stoi(pair.substr(1));
      }
    } else if (key == "picture") {
      inPicture = true;
    } else {
      return Fail("unknown line: " + line);
    }
  }
  if (pic.Bits != 1 && pic.Bits != 4) return Fail("bits must be 1 or 4");
  if (pic.Scale < 1) return Fail("scale must be at least 1");
  const int maxColour = (1 << pic.Bits) - 1;
  for (const auto& [c, colour] : pic.Palette)
    if (colour < 0 || colour > maxColour) return Fail(std::string("colour out of range for ") + c);
  std::size_t columns = 0;
  for (const std::string& row : pic.Rows) {
    columns = std::max(columns, row.size());
    for (char c : row)
      if (!pic.Palette.count(c)) return Fail(std::string("character not in the palette: ") + c);
  }
  pic.Width = static_cast<int>(columns) * pic.Scale;
  pic.Height = static_cast<int>(pic.Rows.size()) * pic.Scale;
  if (pic.Width == 0 || pic.Height == 0) return Fail("the picture is empty");
  return true;
}

int ColourAt(const Picture& pic, int x, int y) {
  const std::string& row = pic.Rows[y / pic.Scale];
  const std::size_t col = static_cast<std::size_t>(x / pic.Scale);
  return col < row.size() ? pic.Palette.at(row[col]) : 0;
}

// One plane of one-bit pixels, rows padded to whole bytes, most significant
// bit first.
std::vector<uint8_t> PlaneBytes(const Picture& pic, int plane) {
  const int rowBytes = (pic.Width + 7) / 8;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(rowBytes) * pic.Height, 0);
  for (int y = 0; y < pic.Height; ++y)
    for (int x = 0; x < pic.Width; ++x)
      if ((ColourAt(pic, x, y) >> plane) & 1) bytes[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return bytes;
}

struct Writer {
  bool BigEndian = false;
  std::vector<uint8_t> Bytes;
  void Put(uint32_t v, int size) {
    for (int i = 0; i < size; ++i) Bytes.push_back(static_cast<uint8_t>(v >> (8 * (BigEndian ? size - 1 - i : i))));
  }
  void PutAt(std::size_t at, uint32_t v, int size) {
    for (int i = 0; i < size; ++i) Bytes[at + i] = static_cast<uint8_t>(v >> (8 * (BigEndian ? size - 1 - i : i)));
  }
};

struct Entry {
  uint16_t Tag;
  uint16_t Type;  // 3 SHORT, 4 LONG
  std::vector<uint32_t> Values;
};

// Header, the planes (one strip each), the value arrays that do not fit in an
// entry, then the one directory.
std::vector<uint8_t> TiffBytes(const Picture& pic, bool bigEndian) {
  Writer w{bigEndian, {}};
  w.Bytes = {static_cast<uint8_t>(bigEndian ? 'M' : 'I'), static_cast<uint8_t>(bigEndian ? 'M' : 'I')};
  w.Put(42, 2);
  w.Put(0, 4);  // the directory's offset, set below
  const int planes = pic.Bits == 1 ? 1 : 4;
  std::vector<uint32_t> stripOffsets;
  for (int p = 0; p < planes; ++p) {
    stripOffsets.push_back(static_cast<uint32_t>(w.Bytes.size()));
    const std::vector<uint8_t> plane = PlaneBytes(pic, p);
    w.Bytes.insert(w.Bytes.end(), plane.begin(), plane.end());
  }
  const uint32_t w32 = static_cast<uint32_t>(pic.Width), h32 = static_cast<uint32_t>(pic.Height);
  std::vector<Entry> entries = {{256, 3, {w32}}, {257, 3, {h32}}};
  if (planes == 1) {
    entries.insert(entries.end(), {{258, 3, {1}}, {259, 3, {1}}, {262, 3, {0}}, {273, 4, stripOffsets},
                                   {277, 3, {1}}, {278, 3, {h32}}});
  } else {
    entries.insert(entries.end(), {{258, 3, {1, 1, 1, 1}}, {259, 3, {1}}, {262, 3, {2}}, {273, 4, stripOffsets},
                                   {277, 3, {4}}, {278, 3, {h32}}, {284, 3, {2}}, {338, 3, {0}}});
  }
  // Arrays longer than the 4-byte value field go before the directory.
  std::vector<uint32_t> valueOffsets(entries.size(), 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int size = entries[i].Type == 3 ? 2 : 4;
    if (entries[i].Values.size() * size <= 4) continue;
    if (w.Bytes.size() % 2) w.Bytes.push_back(0);
    valueOffsets[i] = static_cast<uint32_t>(w.Bytes.size());
    for (uint32_t v : entries[i].Values) w.Put(v, size);
  }
  if (w.Bytes.size() % 2) w.Bytes.push_back(0);
  w.PutAt(4, static_cast<uint32_t>(w.Bytes.size()), 4);
  w.Put(static_cast<uint32_t>(entries.size()), 2);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const int size = e.Type == 3 ? 2 : 4;
    w.Put(e.Tag, 2);
    w.Put(e.Type, 2);
    w.Put(static_cast<uint32_t>(e.Values.size()), 4);
    if (valueOffsets[i] != 0) {
      w.Put(valueOffsets[i], 4);
    } else {
      for (uint32_t v : e.Values) w.Put(v, size);
      for (std::size_t pad = e.Values.size() * size; pad < 4; ++pad) w.Bytes.push_back(0);
    }
  }
  w.Put(0, 4);  // no further directory
  return w.Bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool bigEndian = false;
  if (!args.empty() && args[0] == "-m") {
    bigEndian = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tiff-picture [-m] SOURCE OUT.TIF\n");
    return 2;
  }
  Picture pic;
  if (!ReadSource(args[0], pic)) return 1;
  const std::vector<uint8_t> bytes = TiffBytes(pic, bigEndian);
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Fail("cannot write " + args[1]) ? 0 : 1;
  return 0;
}
