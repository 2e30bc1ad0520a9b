// resource-compiler OUTPUT SOURCE...: compiles the readable resource sources
// (resources/*.txt) into the resource file the program reads, KELVOR.CSC.
//
// A source is a list of items, each opened by a directive line and filled by
// the lines that follow it up to the next directive:
//
//   @list N        a text list: one item a line; "_" is the empty item
//   @form N        form lines: ROW COL WIDTH KIND [fresh] [required]
//                  [| PROMPT-ROW PROMPT-COL PROMPT TEXT]
//   @display N     display lines: ROW COL TEXT
//   @keybar N      key-bar labels: Fk LABEL, k = 1-12; a key not given gets "!"
//   @icon N        icon N (0-70, resource N + 400) as character art: "B" a
//                  set pixel, "." a clear one, all rows of one width
//   @icon N button the same art centred in a side button: a 36 x 21 image
//                  whose outline (rows 1-20) is the frame the highlight fills
//   @raw N FILE    the bytes of FILE (beside the source) as a raw block
//
// N is 0-1100 and may be given once in all the sources. A line whose first
// character is "#" is a comment; blank lines are skipped (so an empty list
// item is written "_", as the file stores it). A text is the rest of its line
// after the numbers, in UTF-8; it is stored in code page 437, where "\c" is
// the centring mark 03h, "\u" the underline mark 15h, "\xHH" any byte and
// "\\" a backslash (a text that begins with "@" or "#" starts with \x40 or
// \x23). A display line whose text begins with a mark is stored as coded.
// Any fault stops the compile with the file and line named, and leaves no
// output behind.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/form_lines.h"
#include "platform/dos_files.h"
#include "platform/input.h"
#include "ui/resource_file.h"

namespace fs = std::filesystem;
using namespace kelvor;

namespace {

constexpr char CentreMark = '\x03';
constexpr char UnderlineMark = '\x15';
constexpr int ButtonWidth = 36;
constexpr int ButtonHeight = 21;
constexpr int ButtonArtWidth = 32;
constexpr int ButtonArtHeight = 16;
constexpr std::size_t RawLimit = 65535;  // a raw block's size is 16-bit

struct CompileError {
  std::string Message;
};

// Where a line came from, for the messages.
struct SourceLine {
  std::string File;
  int Number = 0;
  std::string Text;
};

[[noreturn]] void Fail(const SourceLine& line, const std::string& message) {
  throw CompileError{line.File + ":" + std::to_string(line.Number) + ": " + message};
}

// One item being compiled: its kind, count and record bytes.
struct CompiledItem {
  ResourceKind Kind = ResourceKind::RawBlock;
  uint16_t Count = 0;
  std::vector<uint8_t> Bytes;
  SourceLine Origin;  // the directive, for the duplicate message
};

std::vector<std::string> SplitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The rest of S after its first Count words and the blanks after them.
std::string RestAfterWords(const std::string& s, int count) {
  std::size_t i = 0;
  for (int w = 0; w < count; ++w) {
    i = s.find_first_not_of(' ', i);
    if (i == std::string::npos) return "";
    i = s.find(' ', i);
    if (i == std::string::npos) return "";
  }
  i = s.find_first_not_of(' ', i);
  return i == std::string::npos ? "" : s.substr(i);
}

long Number(const SourceLine& line, const std::string& word, long low, long high, const std::string& what) {
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0') Fail(line, what + " \"" + word + "\" is not a number");
  if (value < low || value > high)
    Fail(line, what + " " + word + " is outside " + std::to_string(low) + "-" + std::to_string(high));
  return value;
}

// A source text in code page 437 with its marks and escapes replaced.
std::string SourceText(const SourceLine& line, const std::string& utf8, std::size_t limit) {
  std::size_t characters = std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; });
  std::string cp437 = platform::Utf8ToCp437(utf8);
  if (cp437.size() != characters) Fail(line, "a character that code page 437 lacks");
  std::string out;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    if (cp437[i] != '\\') {
      out += cp437[i];
      continue;
    }
    char next = i + 1 < cp437.size() ? cp437[i + 1] : '\0';
    if (next == 'c' || next == 'u' || next == '\\') {
      out += next == 'c' ? CentreMark : next == 'u' ? UnderlineMark : '\\';
      ++i;
    } else if (next == 'x' && i + 3 < cp437.size() && std::isxdigit(static_cast<unsigned char>(cp437[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(cp437[i + 3]))) {
      out += static_cast<char>(std::stoi(cp437.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      Fail(line, "a \"\\\" that is not \\c, \\u, \\xHH or \\\\");
    }
  }
  if (out.size() > limit) Fail(line, "a text longer than " + std::to_string(limit) + " characters");
  return out;
}

void AppendRecord(CompiledItem& item, std::size_t size, const SourceLine& line) {
  if (item.Count == UINT16_MAX) Fail(line, "too many records in one item");
  ++item.Count;
  item.Bytes.resize(item.Bytes.size() + size);
}

void CompileListLine(CompiledItem& item, const SourceLine& line) {
  AppendRecord(item, TextListItemSize, line);
  CountedText<100>(SourceText(line, line.Text, 100)).Store(item.Bytes.data() + item.Bytes.size() - TextListItemSize);
}

void CompileFormLine(CompiledItem& item, const SourceLine& line) {
  // The prompt follows the first word "|" after the four field words (so
  // that "|" can itself be a field kind).
  std::vector<std::string> words = SplitWords(line.Text);
  auto bar = words.size() > 4 ? std::find(words.begin() + 4, words.end(), "|") : words.end();
  std::optional<std::string> prompt;
  if (bar != words.end()) prompt = RestAfterWords(line.Text, static_cast<int>(bar - words.begin()) + 1);
  words.erase(bar, words.end());
  if (words.size() < 4) Fail(line, "a form line needs ROW COL WIDTH KIND");
  FormLine form;
  form.Row = static_cast<int16_t>(Number(line, words[0], 0, 9999, "row"));
  form.Column = static_cast<uint8_t>(Number(line, words[1], 0, 255, "column"));
  form.Width = static_cast<uint8_t>(Number(line, words[2], 0, 100, "width"));
  std::string kind = SourceText(line, words[3], 255);
  if (kind.size() != 1) Fail(line, "the field kind \"" + words[3] + "\" is not one character");
  form.Kind = kind[0];
  for (std::size_t i = 4; i < words.size(); ++i) {
    if (words[i] == "fresh")
      form.Fresh = 1;
    else if (words[i] == "required")
      form.Required = 1;
    else
      Fail(line, "unknown form-line flag \"" + words[i] + "\" (fresh, required)");
  }
  if (prompt) {
    std::vector<std::string> at = SplitWords(*prompt);
    if (at.size() < 2) Fail(line, "a prompt needs PROMPT-ROW PROMPT-COL");
    PromptBlock block;
    block.Row = static_cast<int16_t>(Number(line, at[0], 0, 9999, "prompt row"));
    block.Column = static_cast<uint8_t>(Number(line, at[1], 0, 255, "prompt column"));
    block.Text = SourceText(line, RestAfterWords(*prompt, 2), PromptTextLimit);
    form.Prompt = block;
  }
  AppendRecord(item, FormLineRecordSize, line);
  WriteFormLineRecord(form, item.Bytes.data() + item.Bytes.size() - FormLineRecordSize);
}

void CompileDisplayLine(CompiledItem& item, const SourceLine& line) {
  std::vector<std::string> words = SplitWords(line.Text);
  if (words.size() < 2) Fail(line, "a display line needs ROW COL TEXT");
  DisplayLine display;
  display.Row = static_cast<uint8_t>(Number(line, words[0], 0, 255, "row"));
  display.Column = static_cast<uint8_t>(Number(line, words[1], 0, 255, "column"));
  std::string text = SourceText(line, RestAfterWords(line.Text, 2), 100);
  display.Text = text;
  auto isMark = [](char c) { return c == CentreMark || c == UnderlineMark; };
  display.Coded = !text.empty() && isMark(text[0]) ? 1 : 0;
  AppendRecord(item, DisplayLineRecordSize, line);
  WriteDisplayLineRecord(display, item.Bytes.data() + item.Bytes.size() - DisplayLineRecordSize);
}

struct KeyBarSource {
  KeyBarLabels Labels;
  std::array<bool, KeyBarLabelCount> Given{};
};

void CompileKeyBarLine(KeyBarSource& bar, const SourceLine& line) {
  std::vector<std::string> words = SplitWords(line.Text);
  const std::string& key = words[0];
  if (key.size() < 2 || (key[0] != 'F' && key[0] != 'f')) Fail(line, "a key-bar line begins with F1 to F12");
  long k = Number(line, key.substr(1), 1, KeyBarLabelCount, "key");
  if (bar.Given[k - 1]) Fail(line, "F" + std::to_string(k) + " is given twice");
  bar.Given[k - 1] = true;
  std::string label = SourceText(line, RestAfterWords(line.Text, 1), 20);
  bar.Labels.Labels[k - 1] = label.empty() ? "!" : label;
}

CompiledItem FinishKeyBar(KeyBarSource& bar, const SourceLine& origin) {
  CompiledItem item;
  item.Kind = ResourceKind::KeyBarLabels;
  item.Origin = origin;
  for (int k = 0; k < KeyBarLabelCount; ++k)
    if (!bar.Given[k]) bar.Labels.Labels[k] = "!";
  AppendRecord(item, KeyBarLabelsSize, origin);
  WriteKeyBarRecord(bar.Labels, item.Bytes.data());
  return item;
}

CompiledItem FinishIcon(const std::vector<SourceLine>& rows, bool button, const SourceLine& origin) {
  if (rows.empty()) Fail(origin, "an icon without rows");
  std::size_t width = rows[0].Text.size();
  for (const SourceLine& row : rows) {
    if (row.Text.size() != width) Fail(row, "an icon row of another width than the first (" + std::to_string(width) + ")");
    if (row.Text.find_first_not_of("B.") != std::string::npos) Fail(row, "an icon row holds only \"B\" and \".\"");
  }
  int artWidth = static_cast<int>(width), artHeight = static_cast<int>(rows.size());
  int imageWidth = artWidth, imageHeight = artHeight, left = 0, top = 0;
  if (button) {
    if (artWidth > ButtonArtWidth || artHeight > ButtonArtHeight)
      Fail(origin, "a button icon's art is at most 32 x 16");
    imageWidth = ButtonWidth;
    imageHeight = ButtonHeight;
    // The art sits in the middle of the inside of the outline (rows 2-19,
    // columns 1-34).
    left = 1 + (ButtonWidth - 2 - artWidth) / 2;
    top = 2 + (ButtonHeight - 3 - artHeight) / 2;
  }
  std::vector<uint8_t> pixels(std::size_t(imageWidth) * imageHeight, '.');
  auto set = [&](int x, int y) { pixels[std::size_t(y) * imageWidth + x] = 'B'; };
  if (button) {
    for (int x = 0; x < ButtonWidth; ++x) {
      set(x, 1);
      set(x, ButtonHeight - 1);
    }
    for (int y = 1; y < ButtonHeight; ++y) {
      set(0, y);
      set(ButtonWidth - 1, y);
    }
  }
  for (int y = 0; y < artHeight; ++y)
    for (int x = 0; x < artWidth; ++x)
      if (rows[y].Text[x] == 'B') set(left + x, top + y);
  if (pixels.size() + 4 > RawLimit) Fail(origin, "an icon too big for a raw block");
  CompiledItem item;
  item.Kind = ResourceKind::RawBlock;
  item.Origin = origin;
  item.Bytes.resize(4);
  PutU16(item.Bytes.data(), static_cast<uint16_t>(imageWidth));
  PutU16(item.Bytes.data() + 2, static_cast<uint16_t>(imageHeight));
  item.Bytes.insert(item.Bytes.end(), pixels.begin(), pixels.end());
  item.Count = static_cast<uint16_t>(item.Bytes.size());
  return item;
}

CompiledItem RawItem(const fs::path& file, const SourceLine& origin) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(origin, "cannot read " + file.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > RawLimit) Fail(origin, file.string() + " is longer than a raw block (65535 bytes)");
  CompiledItem item;
  item.Kind = ResourceKind::RawBlock;
  item.Origin = origin;
  item.Bytes = std::move(bytes);
  item.Count = static_cast<uint16_t>(item.Bytes.size());
  return item;
}

struct Compilation {
  std::map<int, CompiledItem> Items;

  void Add(int n, CompiledItem item) {
    auto found = Items.find(n);
    if (found != Items.end())
      Fail(item.Origin, "resource " + std::to_string(n) + " is already given at " + found->second.Origin.File + ":" +
                            std::to_string(found->second.Origin.Number));
    Items.emplace(n, std::move(item));
  }
};

// The item being filled while its lines are read.
struct OpenItem {
  enum class Body { None, List, FormLines, Display, KeyBar, Icon } Kind = Body::None;
  int Number = 0;
  SourceLine Origin;
  CompiledItem Records;
  KeyBarSource Bar;
  std::vector<SourceLine> IconRows;
  bool Button = false;
};

void CloseItem(OpenItem& open, Compilation& out) {
  switch (open.Kind) {
    case OpenItem::Body::None:
      return;
    case OpenItem::Body::KeyBar:
      out.Add(open.Number, FinishKeyBar(open.Bar, open.Origin));
      break;
    case OpenItem::Body::Icon:
      out.Add(open.Number, FinishIcon(open.IconRows, open.Button, open.Origin));
      break;
    default:
      out.Add(open.Number, std::move(open.Records));
      break;
  }
  open = OpenItem{};
}

void OpenDirective(OpenItem& open, const SourceLine& line, const fs::path& sourceDir, Compilation& out) {
  std::vector<std::string> words = SplitWords(line.Text);
  const std::string& directive = words[0];
  if (words.size() < 2) Fail(line, directive + " needs a number");
  open.Origin = line;
  open.Records.Origin = line;
  if (directive == "@icon") {
    open.Kind = OpenItem::Body::Icon;
    open.Number = static_cast<int>(Number(line, words[1], 0, IconTableSize - 1, "icon")) + IconResourceOffset;
    if (words.size() > 3 || (words.size() == 3 && words[2] != "button")) Fail(line, "@icon N takes only \"button\" after it");
    open.Button = words.size() == 3;
    return;
  }
  open.Number = static_cast<int>(Number(line, words[1], 0, ResourceCount - 1, "resource"));
  if (directive == "@raw") {
    if (words.size() != 3) Fail(line, "@raw N FILE");
    out.Add(open.Number, RawItem(sourceDir / words[2], line));
    open = OpenItem{};
    return;
  }
  if (words.size() != 2) Fail(line, directive + " takes only its number");
  if (directive == "@list") {
    open.Kind = OpenItem::Body::List;
    open.Records.Kind = ResourceKind::TextList;
  } else if (directive == "@form") {
    open.Kind = OpenItem::Body::FormLines;
    open.Records.Kind = ResourceKind::FormLines;
  } else if (directive == "@display") {
    open.Kind = OpenItem::Body::Display;
    open.Records.Kind = ResourceKind::DisplayLines;
  } else if (directive == "@keybar") {
    open.Kind = OpenItem::Body::KeyBar;
  } else {
    Fail(line, "unknown directive " + directive + " (@list, @form, @display, @keybar, @icon, @raw)");
  }
}

void CompileSource(const fs::path& path, Compilation& out) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(path.string(), lines) != platform::IoOk)
    throw CompileError{path.string() + ": cannot be read"};
  OpenItem open;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SourceLine line{path.string(), static_cast<int>(i + 1), lines[i]};
    if (line.Text.find('\t') != std::string::npos) Fail(line, "a tab (blanks separate the words)");
    if (line.Text.empty() || line.Text[0] == '#' || line.Text.find_first_not_of(' ') == std::string::npos) continue;
    if (line.Text[0] == '@') {
      CloseItem(open, out);
      OpenDirective(open, line, path.parent_path(), out);
      continue;
    }
    switch (open.Kind) {
      case OpenItem::Body::None:
        Fail(line, "a line outside any item");
      case OpenItem::Body::List:
        CompileListLine(open.Records, line);
        break;
      case OpenItem::Body::FormLines:
        CompileFormLine(open.Records, line);
        break;
      case OpenItem::Body::Display:
        CompileDisplayLine(open.Records, line);
        break;
      case OpenItem::Body::KeyBar:
        CompileKeyBarLine(open.Bar, line);
        break;
      case OpenItem::Body::Icon:
        line.Text.erase(line.Text.find_last_not_of(' ') + 1);
        open.IconRows.push_back(line);
        break;
    }
  }
  CloseItem(open, out);
}

// The index, then every item in number order.
std::vector<uint8_t> ResourceFileBytes(const Compilation& compiled) {
  std::vector<uint8_t> file(ResourceIndexSize, 0);
  for (const auto& [n, item] : compiled.Items) {
    ResourceIndexEntry entry;
    entry.Count = item.Count;
    entry.Position = static_cast<int32_t>(file.size() + 1);
    entry.Kind = static_cast<uint8_t>(item.Kind);
    WriteResourceIndexEntry(entry, file.data() + n * ResourceIndexEntrySize);
    file.insert(file.end(), item.Bytes.begin(), item.Bytes.end());
  }
  return file;
}

// Written beside the output and renamed over it, so that a failed write
// never leaves half a resource file.
bool WriteOutput(const std::string& output, const std::vector<uint8_t>& bytes) {
  std::string scratch = output + ".new";
  platform::DosFile f;
  bool written = platform::CreateFile(f, scratch) == platform::IoOk &&
                 platform::WriteAt(f, 0, bytes.data(), bytes.size()) == platform::IoOk;
  written = platform::CloseFile(f) == platform::IoOk && written;
  if (written && platform::RenameFile(scratch, output) == platform::IoOk) return true;
  platform::EraseFile(scratch);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: resource-compiler OUTPUT SOURCE...\n");
    return 2;
  }
  Compilation compiled;
  try {
    for (int i = 2; i < argc; ++i) CompileSource(argv[i], compiled);
  } catch (const CompileError& e) {
    std::fprintf(stderr, "resource-compiler: %s\n", e.Message.c_str());
    return 1;
  }
  if (!WriteOutput(argv[1], ResourceFileBytes(compiled))) {
    std::fprintf(stderr, "resource-compiler: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
