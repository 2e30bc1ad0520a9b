// style-library SOURCE DIR: lays out a fresh style library (KVR2D.NDX, .BOX,
// .TAB and .IND) in DIR and stores in it the window styles of SOURCE, with
// their price lists, through the library's own routines.
//
// The source (data/demo/styles.txt describes its lines) gives each style as
// its boxes, rectangles in the style screens' drawing units measured down
// from the window's top with an opener code each. A side on the window's edge becomes a frame member with
// the frame profile, any other side a bar with the bar profile; an opener
// takes the sash profile.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "editors/styles/price_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "model/window_boxes.h"
#include "platform/dos_files.h"

using namespace kelvor;

namespace {

// Coordinates name edges, so two neighbours share one: a box with Right 600 and one with Left 600
// touch without overlapping.
struct BoxSource {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int16_t Opener = 0;
};

// ReadSource fills this over several lines. Descriptor and Grid count only once a price line has
// set Priced; StoreStyles writes no price list otherwise.
struct StyleSource {
  std::string Name;
  std::string Where;  // its line in the source, for messages
  std::vector<BoxSource> Boxes;
  bool Priced = false;
  WindowSpec Descriptor;
  PriceGrid Grid;
};

// Zero stands for "not given": ReadSource refuses the source unless all three end up positive.
struct Profiles {
  int16_t Frame = 0, Bar = 0, Sash = 0;
};

// Returns false in every case, so that a check can report and give up in one return statement.
bool Fail(const std::string& what) {
  std::fprintf(stderr, "style-library: %s\n", what.c_str());
  return false;
}

// A whole number or a price with at most two decimals, the whole word.
template <typename Number>
bool ReadNumber(const std::string& word, Number& value) {
  // from_chars stops at the first character it cannot use, so comparing ptr with end refuses
  // "12x". A value too large for Number gives an error code rather than wrapping: 40000 is refused
  // for an int16_t.
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && !word.empty();
}

bool IsOpenerCode(int32_t code) { return code == 0 || code == 1 || (code >= 7 && code <= 21); }

// The style's boxes are sound rectangles from 0, 0 that tile the window:
// none overlaps another and together they cover its whole outline.
bool BoxesTile(const StyleSource& s) {
  // Coverage is proved by area. With no overlaps and every box inside the outline, the areas add
  // up to width times height only if there is no gap. Boxes 0,0,600,1200 and 600,0,1000,1200 give
  // 720000 + 480000 = 1000 x 1200; ending the second at 1000 gives 1120000 and is refused.
  if (s.Boxes.empty()) return Fail(s.Where + ": a style needs a box");
  int64_t width = 0, height = 0, area = 0;
  for (const BoxSource& b : s.Boxes) {
    if (b.Left < 0 || b.Top < 0 || b.Left >= b.Right || b.Top >= b.Bottom)
      return Fail(s.Where + ": a box is not a rectangle from 0, 0");
    width = std::max<int64_t>(width, b.Right);
    height = std::max<int64_t>(height, b.Bottom);
    // The first factor is widened so that the product is computed in 64 bits. The differences fit
    // in 32 bits because the check above has ruled out negative and reversed sides.
    area += int64_t{b.Right - b.Left} * (b.Bottom - b.Top);
  }
  for (std::size_t i = 0; i < s.Boxes.size(); ++i)
    for (std::size_t j = i + 1; j < s.Boxes.size(); ++j) {
      const BoxSource& a = s.Boxes[i];
      const BoxSource& b = s.Boxes[j];
      // The comparisons are strict so that boxes sharing only an edge or a corner pass.
      if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
        return Fail(s.Where + ": two boxes overlap");
    }
  if (area != width * height) return Fail(s.Where + ": the boxes do not cover the window");
  return true;
}

// Relies on BoxesTile having passed: the window then starts at 0, 0 and ends at the largest Right
// and Bottom, so an outer side can be told by plain equality.
void MakeBoxList(const StyleSource& s, const Profiles& p, BoxList& list) {
  int32_t width = 0, height = 0;
  for (const BoxSource& b : s.Boxes) {
    width = std::max(width, b.Right);
    height = std::max(height, b.Bottom);
  }
  for (const BoxSource& b : s.Boxes) {
    WindowBox& box = GetNewLink(list);
    box.LeftX = b.Left;
    box.TopY = b.Top;
    box.RightX = b.Right;
    box.BottomY = b.Bottom;
    // Both ends of the head get the box's top, so each head made here is level.
    box.HeadYLeft = b.Top;
    box.HeadYRight = b.Top;
    // In a window 1000 wide, a box from 0 to 600 has its left side on the edge and its right side
    // inside, so it gets a frame member on the left and a bar on the right.
    box.Outline = SideBytes{b.Left == 0, b.Right == width, b.Top == 0, b.Bottom == height};
    box.Frame = box.Outline;
    auto kind = [](uint8_t onEdge) { return onEdge ? SideKindFrame : SideKindBar; };
    box.SideKinds = SideBytes{kind(box.Outline.Left), kind(box.Outline.Right), kind(box.Outline.Top),
                              kind(box.Outline.Bottom)};
    auto profile = [&](uint8_t onEdge) { return onEdge ? p.Frame : p.Bar; };
    // Values are matched by position, and the sides run top, bottom, left, right here but left,
    // right, top, bottom in the SideBytes lists above.
    box.Profiles = SideWords{profile(box.Outline.Top), profile(box.Outline.Bottom), profile(box.Outline.Left),
                             profile(box.Outline.Right)};
    box.OpenerCode = b.Opener;
    box.SashProfile = b.Opener != 0 ? p.Sash : 0;
    box.Glazed = 1;
  }
}

// The numbers go into locals first, so a bad line leaves the style as it was.
bool ReadPriceLine(const std::vector<std::string>& words, const std::string& where, StyleSource& s) {
  if (words.size() != 5) return Fail(where + ": price needs a choice, a markup, a sill and Y or N");
  int16_t choice = 0, sill = 0;
  double markup = 0;
  if (!ReadNumber(words[1], choice) || !ReadNumber(words[2], markup) || !ReadNumber(words[3], sill) ||
      (words[4] != "Y" && words[4] != "N"))
    return Fail(where + ": a bad price line");
  s.Priced = true;
  s.Descriptor.SystemChoice = choice;
  s.Descriptor.Markup = markup;
  s.Descriptor.SillNumber = sill;
  s.Descriptor.PriceFromGrid = words[4] == "Y";
  NewPriceGrid(s.Grid);
  // Zero counts tell ReadGridLine that neither heights nor widths have come yet. A second price
  // line for the same style starts the grid over.
  s.Grid.LastRow = 0;
  s.Grid.LastColumn = 0;
  return true;
}

// Row 0 of the grid holds the heights from column 1 on, and column 0 the widths from row 1 on.
// "heights 500 800" sets Cells[0][1] and Cells[0][2] and makes LastColumn 2; "width 600 90 110"
// then fills Cells[1][0] to Cells[1][2] with the width and its two prices.
bool ReadGridLine(const std::vector<std::string>& words, const std::string& where, StyleSource& s) {
  if (!s.Priced) return Fail(where + ": " + words[0] + " before the price line");
  PriceGrid& g = s.Grid;
  std::vector<double> values;
  for (std::size_t i = 1; i < words.size(); ++i) {
    double v = 0;
    if (!ReadNumber(words[i], v) || !PriceFitsGrid(v)) return Fail(where + ": " + words[i] + " is no size or price");
    values.push_back(v);
  }
  if (words[0] == "heights") {
    // A LastColumn other than 0 means that this price list already has its heights.
    if (g.LastColumn != 0 || values.empty() || values.size() > PriceGridMaxSizes)
      return Fail(where + ": one heights line of 1 to 25 heights");
    g.LastColumn = static_cast<int16_t>(values.size());
    for (std::size_t c = 0; c < values.size(); ++c) g.Cells[0][c + 1].Value = values[c];
    return true;
  }
  // The heights must come first, because their number fixes how many values a width line needs.
  if (g.LastColumn == 0 || values.size() != static_cast<std::size_t>(g.LastColumn) + 1)
    return Fail(where + ": a width line gives the width and a price for each height");
  // Tested before LastRow is raised, so the row written below stays within PriceGridMaxSizes.
  if (g.LastRow == PriceGridMaxSizes) return Fail(where + ": more than 25 widths");
  const int r = ++g.LastRow;
  for (std::size_t c = 0; c < values.size(); ++c) g.Cells[r][c].Value = values[c];
  return true;
}

bool ReadSource(const std::string& path, Profiles& profiles, std::vector<StyleSource>& styles) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(path, lines) != platform::IoOk) return Fail("cannot read " + path);
  std::vector<std::string> words;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string where = path + ":" + std::to_string(n + 1);
    // The vector is reused from line to line and cut to the returned count, since the checks below
    // take words.size() as the number of words on this line.
    words.resize(SplitWords(lines[n], words));
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& keyword = words[0];
    if (keyword == "profiles") {
      if (words.size() != 4 || !ReadNumber(words[1], profiles.Frame) || !ReadNumber(words[2], profiles.Bar) ||
          !ReadNumber(words[3], profiles.Sash))
        return Fail(where + ": profiles needs the frame, bar and sash extrusions");
    } else if (keyword == "style") {
      if (words.size() != 2 || words[1].size() > 12) return Fail(where + ": style needs a name of 1 to 12 characters");
      styles.emplace_back();
      styles.back().Name = words[1];
      styles.back().Where = where;
    } else if (styles.empty()) {
      // The branches after this one work on styles.back(), so this test has to stand before them.
      // Only profiles and style lines may come earlier.
      return Fail(where + ": " + keyword + " before the first style");
    } else if (keyword == "box") {
      BoxSource b;
      // Read wider than the field and narrowed only after IsOpenerCode has limited it to at most
      // 21.
      int32_t opener = 0;
      if (words.size() != 6 || !ReadNumber(words[1], b.Left) || !ReadNumber(words[2], b.Top) ||
          !ReadNumber(words[3], b.Right) || !ReadNumber(words[4], b.Bottom) || !ReadNumber(words[5], opener) ||
          !IsOpenerCode(opener))
        return Fail(where + ": box needs left, top, right, bottom and an opener code");
      b.Opener = static_cast<int16_t>(opener);
      styles.back().Boxes.push_back(b);
    } else if (keyword == "price") {
      if (!ReadPriceLine(words, where, styles.back())) return false;
    } else if (keyword == "heights" || keyword == "width") {
      if (!ReadGridLine(words, where, styles.back())) return false;
    } else {
      return Fail(where + ": unknown keyword " + keyword);
    }
  }
  // Checked after the last line, so the profiles line may stand anywhere in the source; if there
  // are several, the last one counts.
  if (profiles.Frame <= 0 || profiles.Bar <= 0 || profiles.Sash <= 0) return Fail(path + ": no profiles line");
  // A style has no closing line, so its boxes and widths are complete only once the whole source
  // is read.
  for (const StyleSource& s : styles) {
    if (!BoxesTile(s)) return false;
    if (s.Priced && s.Grid.LastRow == 0) return Fail(s.Where + ": a price list without widths");
  }
  return true;
}

// Stops at the first failure; styles stored before it are not taken back here.
bool StoreStyles(const std::vector<StyleSource>& styles, const Profiles& profiles) {
  for (const StyleSource& s : styles) {
    if (StyleExists(s.Name)) return Fail(s.Where + ": " + s.Name + " is there already");
    BoxList list;
    MakeBoxList(s, profiles, list);
    if (!WriteStyle(s.Name, list)) return Fail(s.Where + ": " + s.Name + " could not be stored");
    if (s.Priced && !WritePriceGrid(s.Name, s.Grid, s.Descriptor))
      return Fail(s.Where + ": the price list cannot be stored");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: style-library SOURCE DIR\n");
    return 2;
  }
  StartupGlobalsInit(argv[0]);
  ErrorUnitInit();
  ExitProc = nullptr;
  BaseUnitInit();
  DosFilesInit();
  RecordFilesInit();
  AllowFileGrowth();
  StyleLibraryInit();
  Profiles profiles;
  std::vector<StyleSource> styles;
  // The source is read and checked in full before the library is laid out, so a faulty source ends
  // the run with DIR untouched.
  if (!ReadSource(argv[1], profiles, styles)) return 1;
  Env.DataDirectory = argv[2];
  // "lib" becomes "lib/", while "lib/" stays as it is.
  if (Env.DataDirectory.back() != '/') Env.DataDirectory += '/';
  if (int rc = CreateStyleLibrary(Env.DataDirectory)) {
    Fail("cannot lay out the library in " + Env.DataDirectory + ": I/O result " + std::to_string(rc));
    return 1;
  }
  try {
    return StoreStyles(styles, profiles) ? 0 : 1;
  } catch (const FatalExit&) {
    // The message comes from the first entry of the last error list; a missing entry or one
    // without text falls back to a general wording.
    const PickListNode* first = GetListNode(ErrorLog.LastErrorList, 1);
    Fail(first != nullptr ? first->Text.value_or("a fatal error") : "a fatal error");
    return 1;
  }
}
