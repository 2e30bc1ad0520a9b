/*
 * Turns a text layout of a drawing sheet into two in-memory forms and keeps the operator's entries
 * for it in a binary settings file. Both readings go through the same line splitter: one yields a
 * flat list in file order for plotting, the other sizes and fills the numbered arrays behind the
 * edit form. The settings records carry no counts, so the arrays must be built from the layout
 * before the settings are loaded over them. File names come from the session's layout name, and
 * array memory is charged to a heap budget that the layout itself keeps count of.
 */
#include "drawing/layout/sheet_layouts.h"

#include <algorithm>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupdata/setup_file.h"
#include "shell/session_vars.h"

namespace kelvor {

Layout SheetLayout;

namespace {

// The new settings are built under this extension beside the old file, so the final rename stays
// within one directory.
constexpr const char* SetNewExtension = ".SE$";
// Four characters of keyword leave at most six for the element's number.
constexpr std::size_t LayoutNameLimit = 10;

// A whole number of a layout line: the fraction cut off, 0 when no number,
// held to 16 bits.
int16_t LayoutNumber(const std::string& word) {
  // Without the clamp a large number would wrap in the cast: 70000 would become 4464, here it
  // becomes 32767.
  return static_cast<int16_t>(std::clamp<int32_t>(TextToLong(word), INT16_MIN, INT16_MAX));
}

// Both paths start from this name. Requiring a plain file name keeps a setting with a directory in
// it from leading elsewhere; the empty result makes the readers and the writer return
// IoFileNotFound.
std::string LayoutBase() {
  std::string name = SessionVars.Settings.LayoutName.str();
  if (name.empty() || !IsPlainFileName(name)) return "";
  return name;
}

// The lines after the title; the I/O result when the file cannot be read.
int ReadLayoutLines(std::vector<std::string>& lines) {
  lines.clear();
  std::string path = LayoutFilePath();
  if (path.empty()) return platform::IoFileNotFound;
  int rc = platform::ReadTextLines(path, lines);
  if (rc != platform::IoOk) {
    lines.clear();
    return rc;
  }
  // The first line is the title and must not be parsed as an element. An empty file passes as a
  // layout without elements.
  if (!lines.empty()) lines.erase(lines.begin());
  return platform::IoOk;
}

// A reference "FTn" or "VTn" and its number.
bool IsReference(const std::string& word, const char* kind, int16_t& n) {
  // Matches at the start of the word only, and case counts, so callers upper-case the word first.
  // "FT12" gives 12; N is left alone when the kind differs.
  if (word.rfind(kind, 0) != 0) return false;
  n = LayoutNumber(word.substr(2));
  return true;
}

LayoutElement MakeElement(const LayoutLine& p, LayoutElementKind kind) {
  LayoutElement e;
  e.X1 = p.X1;
  e.Y1 = p.Y1;
  e.X2 = p.X2;
  e.Y2 = p.Y2;
  e.Kind = kind;
  return e;
}

// Takes or gives back the budget of Count records of Size bytes.
void ChargeLayout(Layout& layout, int64_t size, int64_t count) {
  // The sum in Charge is what FreeSheetLayout later gives back, so array memory has to be charged
  // through here. Refusal is fatal, which is why callers test no result.
  if (size * count == 0) return;
  if (!ChargeBlock(size, count)) FatalError("Out of Memory in ReadSnapShotView_FT", "", 0);
  layout.Charge += size * count;
}

}  // namespace

std::string LayoutFilePath() {
  std::string base = LayoutBase();
  return base.empty() ? "" : platform::ResolvePath(".", base + LayoutExtension);
}

std::string LayoutSetPath() {
  std::string base = LayoutBase();
  return base.empty() ? "" : platform::ResolvePath(Env.PersonalDirectory, base + LayoutSetExtension);
}

LayoutLine ParseLayoutLine(const std::string& line) {
  LayoutLine p;
  // The keyword is cut by position, not by word: a line that begins with a blank matches no
  // keyword and is passed over.
  p.Keyword = UpperStr(line.substr(0, 4));
  p.Name = GetWord(line, 1).substr(0, LayoutNameLimit);
  // "VIEW3" gives 3; a bare "VIEW" gives 0, which lies outside the arrays numbered from 1.
  p.Number = p.Name.size() > 4 ? LayoutNumber(p.Name.substr(4)) : 0;
  p.X1 = TextToReal(GetWord(line, 2));
  p.Y1 = TextToReal(GetWord(line, 3));
  p.X2 = TextToReal(GetWord(line, 4));
  p.Y2 = TextToReal(GetWord(line, 5));
  // Words keep their own numbers as indexes; entries 0 to 5 stay empty because the name and
  // rectangle have their own fields.
  for (int w = 6; w <= 10; ++w) p.Words[w] = GetWord(line, w);
  return p;
}

// Makes one pass and keeps the order of the file. Lines with other keywords, such as CNTL, add no
// element.
int ReadLayoutElements(LayoutElementList& list) {
  list.clear();
  std::vector<std::string> lines;
  int rc = ReadLayoutLines(lines);
  if (rc != platform::IoOk) return rc;
  int16_t block = 0;
  for (const std::string& line : lines) {
    LayoutLine p = ParseLayoutLine(line);
    const auto& w = p.Words;
    // Set before the element is made, so a BLCK line's own text already belongs to the new block.
    // Later TEXT lines inherit the number until the next BLCK line.
    if (p.Keyword == "BLCK") block = p.Number;
    // A BLCK line with no rectangle still starts a block but puts no text of its own on the sheet.
    bool zeroRectangle = p.X1 == 0 && p.Y1 == 0 && p.X2 == 0 && p.Y2 == 0;
    if (p.Keyword == "DATE") {
      LayoutElement e = MakeElement(p, LayoutDate);
      e.Size = LayoutNumber(w[7]);
      e.Pen = LayoutNumber(w[6]);
      e.Text = w[8];
      list.push_back(e);
    } else if (p.Keyword == "TBLK") {
      LayoutElement e = MakeElement(p, LayoutTitle);
      e.Number = p.Number;
      e.Pen = static_cast<uint8_t>(LayoutNumber(w[6]));
      list.push_back(e);
    } else if (p.Keyword == "VIEW") {
      LayoutElement e = MakeElement(p, LayoutView);
      e.Number = p.Number;
      std::string kind = UpperStr(w[6]);
      // Word 7 is a group number for these two kinds only; in a DX line it is the DXF file name.
      e.Group = kind == "US" || kind == "BR" ? LayoutNumber(w[7]) : 0;
      list.push_back(e);
    } else if (p.Keyword == "SCLE") {
      LayoutElement e = MakeElement(p, LayoutScale);
      e.Size = LayoutNumber(w[8]);
      e.Group = p.Number;
      e.Pen = static_cast<uint8_t>(LayoutNumber(w[6]));
      list.push_back(e);
    } else if (p.Keyword == "TEXT" || (p.Keyword == "BLCK" && !zeroRectangle)) {
      LayoutElement e = MakeElement(p, LayoutText);
      std::string options = UpperStr(w[7]);
      std::string reference = UpperStr(w[9]);
      int16_t n = 0;
      // Word 9 of a BLCK line is its count of texts, not a reference, so it is not examined here.
      if (p.Keyword == "BLCK") {
        e.Source = OwnText;
      } else if (IsReference(reference, "VT", n)) {
        e.Source = FromViewCaption;
        e.Number = n;
      } else if (IsReference(reference, "FT", n)) {
        e.Source = FromBlockText;
        e.Number = n;
      } else {
        e.Source = OwnText;
      }
      e.Block = block;
      e.Size = LayoutNumber(w[8]);
      e.Pen = static_cast<uint8_t>(LayoutNumber(w[6]));
      // The options are searched for anywhere in the word, so "^C^U" sets both.
      e.Centre = options.find("^C") != std::string::npos;
      e.Underline = options.find("^U") != std::string::npos;
      e.Text = w[10];
      list.push_back(e);
    } else if (p.Keyword == "BORD") {
      LayoutElement e = MakeElement(p, LayoutBorder);
      std::string first = UpperStr(w[7]), second = UpperStr(w[8]);
      e.Block = LayoutNumber(w[9]);
      e.Pen = static_cast<uint8_t>(LayoutNumber(w[6]));
      e.FirstNoCorner = first == "NC";
      e.SecondNoCorner = second == "NC";
      // Word 8 holds either NC or CL, so the two flags exclude one another.
      e.Clockwise = !e.SecondNoCorner && second == "CL";
      list.push_back(e);
    }
  }
  return platform::IoOk;
}

void FreeSheetLayout(Layout& layout) {
  layout.Views.clear();
  layout.Blocks.clear();
  layout.Titles.clear();
  ReleaseCharge(layout.Charge);
  // Zeroed so that a second call does not release the same budget twice.
  layout.Charge = 0;
}

// Works in two passes: the first counts lines to size the arrays, the second fills them. A TEXT
// line may therefore refer to a view whose VIEW line comes later. The two orientation flags are
// written only when a CNTL line is met, so the caller must give them starting values.
int ReadSnapShotView_FT(Layout& layout, bool& portraitBarred, bool& landscapeBarred) {
  FreeSheetLayout(layout);
  // Cleared before the file is read, so a failed read leaves counts that agree with the empty
  // arrays.
  layout.ViewCount = layout.BlockCount = layout.TitleCount = 0;
  std::vector<std::string> lines;
  int rc = ReadLayoutLines(lines);
  if (rc != platform::IoOk) return rc;
  for (const std::string& line : lines) {
    std::string keyword = UpperStr(line.substr(0, 4));
    layout.ViewCount += keyword == "VIEW";
    layout.BlockCount += keyword == "BLCK";
    layout.TitleCount += keyword == "TBLK";
  }
  ChargeLayout(layout, LayoutBoxBytes, layout.ViewCount);
  layout.Views.assign(layout.ViewCount, LayoutBox{});
  ChargeLayout(layout, TitleBlockBytes, layout.TitleCount);
  layout.Titles.assign(layout.TitleCount, TitleBlock{});
  ChargeLayout(layout, 58, layout.BlockCount);
  layout.Blocks.assign(layout.BlockCount, LayoutBlock{});
  // Points into Blocks, which is not resized during the second pass; resizing it there would leave
  // this pointer dangling.
  LayoutBlock* current = nullptr;
  for (const std::string& line : lines) {
    LayoutLine p = ParseLayoutLine(line);
    const auto& w = p.Words;
    int16_t n = p.Number;
    if (p.Keyword == "BLCK") {
      // A number outside the blocks leaves the texts after it without a block.
      current = nullptr;
      if (n < 1 || n > layout.BlockCount) continue;
      LayoutBlock& b = layout.Blocks[n - 1];
      b.TextsEntered = 0;
      // The count bounds the FT references that follow: with 3 here, FT1 to FT3 are accepted and
      // FT4 is skipped. A negative count becomes 0.
      b.TextCount = std::max<int16_t>(0, LayoutNumber(w[9]));
      b.Caption = w[10];
      ChargeLayout(layout, LayoutBlockTextBytes, b.TextCount);
      b.Texts.assign(b.TextCount, LayoutBlockText{});
      current = &b;
    } else if (p.Keyword == "TBLK") {
      if (n < 1 || n > layout.TitleCount) continue;
      TitleBlock& t = layout.Titles[n - 1];
      t.Caption = w[8];
      t.FileName = w[7];
      t.Flag = 0;
    } else if (p.Keyword == "VIEW") {
      if (n < 1 || n > layout.ViewCount) continue;
      LayoutBox& box = layout.Views[n - 1];
      box.Kind = UpperStr(w[6]);
      if (box.Kind.str() == "DX") box.DxfName = w[7];
      box.RoofOnly = box.Kind.str() == "US" && UpperStr(w[8]) == "ROOF";
    } else if (p.Keyword == "TEXT") {
      std::string reference = UpperStr(w[9]);
      int16_t r = 0;
      if (IsReference(reference, "FT", r)) {
        // An FT number counts within the latest BLCK line, whereas a VT number below counts over
        // the whole layout.
        if (current == nullptr || r < 1 || r > current->TextCount) continue;
        LayoutBlockText& t = current->Texts[r - 1];
        t.Text = w[10];
        t.Number = LayoutNumber(w[8]);
      } else if (IsReference(reference, "VT", r)) {
        if (r < 1 || r > layout.ViewCount) continue;
        LayoutBox& box = layout.Views[r - 1];
        box.ViewSet = 0;
        box.Caption = w[10];
        box.CaptionNumber = LayoutNumber(w[8]);
      }
    } else if (p.Keyword == "CNTL") {
      std::string orientation = UpperStr(w[6]);
      // PORT bars landscape, LAND bars portrait, BOTH bars neither, and any other word bars both.
      // The last CNTL line decides.
      portraitBarred = orientation != "PORT" && orientation != "BOTH";
      landscapeBarred = orientation != "LAND" && orientation != "BOTH";
    }
  }
  return platform::IoOk;
}

// Fixed offsets make up the 213 bytes: caption 0, its number 51, kind 53, view flag 64, view 65 to
// 164, distance 165, choice 171, view options 173, drawing options 187. DecodeLayoutBox must
// mirror any change, and existing settings files depend on them.
void EncodeLayoutBox(const LayoutBox& box, uint8_t* b) {
  // Clears the bytes that a DX box leaves unused at the end of its view field.
  std::fill(b, b + LayoutBoxBytes, 0);
  box.Caption.Store(b);
  PutI16(b + 51, box.CaptionNumber);
  box.Kind.Store(b + 53);
  PutU8(b + 64, box.ViewSet);
  uint8_t* view = b + 65;
  if (box.Kind.str() == "DX") {
    box.DxfName.Store(view);
    box.DxfChoice.Store(view + 13);
  } else {
    // Sixteen 6-byte reals, row by row: entry [1][2] lies at byte 36 of the field. The two sizes
    // then fill it up to 100.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) PutFloat6(view + 6 * (4 * r + c), box.View.Entries[r][c]);
    PutI16(view + 96, box.View.Rows);
    PutI16(view + 98, box.View.Columns);
  }
  PutFloat6(b + 165, box.ViewDistance);
  PutI16(b + 171, box.ViewChoice);
  std::copy(box.ViewOptions.begin(), box.ViewOptions.end(), b + 173);
  std::copy(box.DrawingOptions.begin(), box.DrawingOptions.end(), b + 187);
}

LayoutBox DecodeLayoutBox(const uint8_t* b) {
  LayoutBox box;
  box.Caption.Load(b);
  box.CaptionNumber = GetI16(b + 51);
  box.Kind.Load(b + 53);
  box.ViewSet = GetU8(b + 64);
  const uint8_t* view = b + 65;
  // The kind has to be loaded before this test, since it decides how the 100 bytes are read.
  // Fields of the other form keep their defaults, and RoofOnly stays false.
  if (box.Kind.str() == "DX") {
    box.DxfName.Load(view);
    box.DxfChoice.Load(view + 13);
  } else {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) box.View.Entries[r][c] = GetFloat6(view + 6 * (4 * r + c));
    box.View.Rows = GetI16(view + 96);
    box.View.Columns = GetI16(view + 98);
  }
  box.ViewDistance = GetFloat6(b + 165);
  box.ViewChoice = GetI16(b + 171);
  std::copy(b + 173, b + 187, box.ViewOptions.begin());
  std::copy(b + 187, b + 213, box.DrawingOptions.begin());
  return box;
}

void EncodeTitleBlock(const TitleBlock& t, uint8_t* b) {
  PutU8(b, t.Flag);
  t.Caption.Store(b + 1);
  t.FileName.Store(b + 52);
  // The entries are copied as raw bytes behind flag, caption and file name: 1 + 51 + 13 + 81 makes
  // 146.
  std::copy(t.Entries.begin(), t.Entries.end(), b + 65);
}

TitleBlock DecodeTitleBlock(const uint8_t* b) {
  TitleBlock t;
  t.Flag = GetU8(b);
  t.Caption.Load(b + 1);
  t.FileName.Load(b + 52);
  std::copy(b + 65, b + TitleBlockBytes, t.Entries.begin());
  return t;
}

int WriteLayoutSet(const Layout& layout) {
  if (layout.BlockCount == 0 && layout.ViewCount == 0) return platform::IoOk;
  std::string path = LayoutSetPath();
  if (path.empty()) return platform::IoFileNotFound;
  std::vector<uint8_t> bytes;
  // The pointer returned is good only until the next call, because growing the vector may move its
  // bytes. Each record is filled before another is appended.
  auto append = [&bytes](std::size_t size) {
    bytes.resize(bytes.size() + size, 0);
    return bytes.data() + bytes.size() - size;
  };
  for (const LayoutBox& box : layout.Views) EncodeLayoutBox(box, append(LayoutBoxBytes));
  for (const LayoutBlock& block : layout.Blocks) {
    *append(1) = block.TextsEntered;
    // A block without entered texts takes one byte; one with three texts takes 1 + 3 * 53 = 160.
    // ReadLayoutSet relies on the same rule.
    if (block.TextsEntered == 0) continue;
    for (const LayoutBlockText& t : block.Texts) {
      uint8_t* at = append(LayoutBlockTextBytes);
      t.Text.Store(at);
      PutI16(at + 51, t.Number);
    }
  }
  for (const TitleBlock& t : layout.Titles) EncodeTitleBlock(t, append(TitleBlockBytes));
  std::string fresh = StripExtension(path) + SetNewExtension;
  platform::DosFile f;
  int rc = platform::CreateFile(f, fresh);
  if (rc != platform::IoOk) return rc;
  rc = platform::WriteAt(f, 0, bytes.data(), bytes.size());
  // The data is flushed before the rename, so the new file does not take the old one's name ahead
  // of its contents.
  if (rc == platform::IoOk) rc = platform::SyncFileData(f);
  int closed = platform::CloseFile(f);
  // The file is closed whatever happened, but the first error is the one reported.
  if (rc == platform::IoOk) rc = closed;
  if (rc == platform::IoOk) rc = platform::RenameFile(fresh, path);
  // Until the rename succeeds the old settings file is untouched, so a failure costs only the new
  // file.
  if (rc != platform::IoOk) platform::EraseFile(fresh);
  return rc;
}

// Needs arrays already sized by ReadSnapShotView_FT: their lengths, and those of the text lists,
// say how many records to expect.
int ReadLayoutSet(Layout& layout) {
  std::string path = LayoutSetPath();
  if (path.empty()) return platform::IoFileNotFound;
  platform::DosFile f;
  int rc = platform::OpenFile(f, path, platform::FileMode::ReadOnly);
  if (rc != platform::IoOk) return rc;
  int64_t size = 0;
  std::vector<uint8_t> bytes;
  rc = platform::FileSize(f, size);
  if (rc == platform::IoOk) {
    bytes.resize(static_cast<std::size_t>(size));
    rc = platform::ReadAt(f, 0, bytes.data(), bytes.size());
  }
  platform::CloseFile(f);
  if (rc != platform::IoOk) return rc;
  // The records in the order of the file, into copies, taken only when the
  // file holds exactly what the layout asks for: a settings file left from
  // before the layout was changed is not read as another layout's.
  std::size_t at = 0;
  // Hands out the next N bytes, or null when fewer remain. The position does not pass the end, so
  // the unsigned subtraction cannot wrap.
  auto take = [&](std::size_t n) -> const uint8_t* {
    if (bytes.size() - at < n) return nullptr;
    at += n;
    return bytes.data() + at - n;
  };
  std::vector<LayoutBox> views = layout.Views;
  std::vector<LayoutBlock> blocks = layout.Blocks;
  std::vector<TitleBlock> titles = layout.Titles;
  bool whole = true;
  for (LayoutBox& box : views) {
    const uint8_t* b = take(LayoutBoxBytes);
    if (b == nullptr) {
      whole = false;
      break;
    }
    // Decoding replaces the whole box, so the flag taken from the layout file is carried across.
    bool roofOnly = box.RoofOnly;
    box = DecodeLayoutBox(b);
    box.RoofOnly = roofOnly;
  }
  for (std::size_t i = 0; whole && i < blocks.size(); ++i) {
    const uint8_t* flag = take(1);
    if (flag == nullptr) {
      whole = false;
      break;
    }
    blocks[i].TextsEntered = *flag;
    // The texts of such a block stay as the layout file gave them.
    if (*flag == 0) continue;
    for (LayoutBlockText& t : blocks[i].Texts) {
      const uint8_t* b = take(LayoutBlockTextBytes);
      if (b == nullptr) {
        // The break leaves the inner loop only; the cleared flag ends the outer one and skips the
        // titles.
        whole = false;
        break;
      }
      t.Text.Load(b);
      t.Number = GetI16(b + 51);
    }
  }
  for (std::size_t i = 0; whole && i < titles.size(); ++i) {
    const uint8_t* b = take(TitleBlockBytes);
    if (b == nullptr) {
      whole = false;
      break;
    }
    titles[i] = DecodeTitleBlock(b);
  }
  // Bytes left over count as a misfit too. Two views, one block without entered texts and one
  // title need exactly 2 * 213 + 1 + 146 = 573 bytes.
  if (!whole || at != bytes.size()) {
    LogNote("Layout settings " + path + " do not fit the layout: ignored");
    return platform::IoOk;
  }
  // From here the stored captions, kinds and file names stand in place of those from the layout
  // file. Charge needs no change, as the array lengths are the same.
  layout.Views = std::move(views);
  layout.Blocks = std::move(blocks);
  layout.Titles = std::move(titles);
  return platform::IoOk;
}

void BuildLayoutList(PickList& list) {
  DIR("*.LAY", list);
  for (PickListNode& node : list.Nodes) {
    std::string file = node.Text.value_or(node.Name.str());
    // Only the part before a comma is the file name; without a comma the whole text is used.
    file = file.substr(0, file.find(','));
    std::vector<std::string> lines;
    std::string title;
    // A file that cannot be read stays in the list with a blank title.
    if (platform::ReadTextLines(file, lines) == platform::IoOk && !lines.empty()) title = lines.front();
    std::string name = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    bool hasSet = IsPlainFileName(name) &&
                  platform::FileExists(platform::ResolvePath(Env.PersonalDirectory, name + LayoutSetExtension));
    // Mark and name share the 12 columns: a name of eight characters still leaves two blanks
    // before the title.
    std::string text = PadRight((hasSet ? "* " : "  ") + name, 12) + title;
    node.Text = UpperStr(text.substr(0, 60));
  }
  SortPickList(list, false, true);
}

void InitSheetLayouts() {
  // Must come before the assignment, which zeroes Charge and would otherwise lose track of budget
  // still held.
  FreeSheetLayout(SheetLayout);
  SheetLayout = Layout{};
}

}  // namespace kelvor
