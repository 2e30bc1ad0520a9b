// panel-file SOURCE OUT: builds the panel file KELVOR.PAN from its text source.
//
// The source holds one panel after another:
//   PANEL name D1 D2      a panel: its name ("_" for a blank) and its two numbers
//   LINE f1 f2 f3 f4      a line of the panel above: four fields of 11 bytes,
//                         each written as 22 hexadecimal digits or as
//                         first,second,factor,centring (two whole offsets,
//                         a real and a flag, in the field's byte order)
// Empty lines and lines starting with "#" are skipped.
//
// The file is a chain of links from offset 0: the 32-bit offset of the next
// link, the name as a length byte and its characters, D1, D2 and the line
// count (16 bits each), then 44 bytes per line. A last link whose next offset
// is 0 ends the chain and is not a panel.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"

using namespace kelvor;

namespace {

constexpr std::size_t PanelFieldBytes = 11;

struct PanelSource {
  std::string Name;
  int32_t D1 = 0, D2 = 0;
  std::vector<std::vector<uint8_t>> Lines;  // 44 bytes each
};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "panel-file: %s\n", what.c_str());
  return false;
}

// A field written as its four values: a 16-bit first and second offset, a
// six-byte real factor and a centring byte.
bool ParseValueField(const std::string& text, std::vector<uint8_t>& out) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  if (parts.size() != 4) return false;
  uint8_t field[PanelFieldBytes] = {};
  PutI16(field, static_cast<int16_t>(TextToLong(parts[0])));
  PutI16(field + 2, static_cast<int16_t>(TextToLong(parts[1])));
  PutFloat6(field + 4, TextToReal(parts[2]));
  field[10] = static_cast<uint8_t>(TextToLong(parts[3]));
  out.insert(out.end(), field, field + PanelFieldBytes);
  return true;
}

bool ParseHexField(const std::string& hex, std::vector<uint8_t>& out) {
  if (hex.find(',') != std::string::npos) return ParseValueField(hex, out);
  if (hex.size() != 2 * PanelFieldBytes) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    std::size_t used = 0;
    unsigned long byte = 0;
    try {
      byte = std::stoul(hex.substr(i, 2), &used, 16);
    } catch (...) {
      return false;
    }
    if (used != 2) return false;
    out.push_back(static_cast<uint8_t>(byte));
  }
  return true;
}

bool ReadSource(const std::string& path, std::vector<PanelSource>& panels) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(path, lines) != platform::IoOk) return Fail("cannot read " + path);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    std::string where = path + ":" + std::to_string(n + 1);
    std::string keyword = GetWord(line, 1);
    if (keyword.empty() || keyword[0] == '#') continue;
    if (keyword == "PANEL") {
      if (CountWords(line) != 4) return Fail(where + ": PANEL needs a name and two numbers");
      PanelSource panel;
      panel.Name = GetWord(line, 2);
      if (panel.Name.size() > 255) return Fail(where + ": name longer than 255 characters");
      panel.D1 = TextToLong(GetWord(line, 3));
      panel.D2 = TextToLong(GetWord(line, 4));
      panels.push_back(panel);
    } else if (keyword == "LINE") {
      if (panels.empty()) return Fail(where + ": LINE before the first PANEL");
      std::vector<uint8_t> bytes;
      for (int f = 2; f <= 5; ++f)
        if (!ParseHexField(GetWord(line, f), bytes)) return Fail(where + ": a field is 22 hexadecimal digits or four values");
      if (CountWords(line) != 5) return Fail(where + ": LINE needs four fields");
      panels.back().Lines.push_back(bytes);
    } else {
      return Fail(where + ": unknown keyword " + keyword);
    }
  }
  return true;
}

void PutInt(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  // Bytes beyond the four of V are zeros.
  for (int i = 0; i < bytes; ++i) out.push_back(i < 4 ? static_cast<uint8_t>(v >> (8 * i)) : 0);
}

std::vector<uint8_t> BuildPanelFile(const std::vector<PanelSource>& panels) {
  std::vector<uint8_t> out;
  for (const PanelSource& panel : panels) {
    std::size_t link = out.size();
    PutInt(out, 0, 4);  // next offset, filled in below
    out.push_back(static_cast<uint8_t>(panel.Name.size()));
    out.insert(out.end(), panel.Name.begin(), panel.Name.end());
    PutInt(out, static_cast<uint32_t>(panel.D1), 2);
    PutInt(out, static_cast<uint32_t>(panel.D2), 2);
    PutInt(out, static_cast<uint32_t>(panel.Lines.size()), 2);
    for (const auto& line : panel.Lines) out.insert(out.end(), line.begin(), line.end());
    uint32_t next = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[link + i] = static_cast<uint8_t>(next >> (8 * i));
  }
  // The link that ends the chain: next offset 0 and an empty name.
  PutInt(out, 0, 4);
  out.push_back(0);
  PutInt(out, 0, 6);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: panel-file SOURCE OUT\n");
    return 2;
  }
  std::vector<PanelSource> panels;
  if (!ReadSource(argv[1], panels)) return 1;
  std::vector<uint8_t> bytes = BuildPanelFile(panels);
  platform::DosFile f;
  if (platform::CreateFile(f, argv[2]) != platform::IoOk ||
      platform::WriteAt(f, 0, bytes.data(), bytes.size()) != platform::IoOk || platform::CloseFile(f) != platform::IoOk)
    return Fail(std::string("cannot write ") + argv[2]) ? 0 : 1;
  return 0;
}
