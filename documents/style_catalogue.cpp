/*
 * Sends the catalogue's boxed pages line by line to the output channel and counts them in
 * Catalogue.Line, the state that ties the functions together. CatalogueHeader sets the count at
 * the top of a page, the text lines and the price table advance it, and CatalogueFooter uses it to
 * fill the page and sets it back to 1. A page therefore needs the header first and the footer
 * last, with the lines between them counted. PrintCatalogueTextFiles runs that sequence itself for
 * each text file it can read.
 */
#include "documents/style_catalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"

namespace kelvor {

CatalogueState Catalogue;

namespace {

constexpr int MostIndent = 80;
constexpr unsigned char TextSwitch = 29;
constexpr unsigned char LineFeed = 10;
constexpr int TextMargin = 3;  // blanks between the box side and the text

// The setup value is limited on each use, so the width sums below start from 0 to 80 columns
// whatever is stored.
int Indent() { return std::clamp(FixedBlocks.Company.CatalogueIndent, 0, MostIndent); }

// Text centred in the page right of the indent.
std::string CentredRightOfIndent(const std::string& text) {
  // Only the blanks are returned; the caller sends the text after them. With a line of 80, an
  // indent of 10 and a text of 20 characters this is 10 + (80 - 10 - 20) / 2 = 35 blanks.
  return CatalogueIndentText() + MakeSpaces((Channel.LineWidth - Indent() - static_cast<int>(text.size())) / 2);
}

void Line(const std::string& text) {
  OutLine(text);
  ++Catalogue.Line;
}

// One text line inside the box: the indent, three blanks and the text,
// closed by the box sides.
void BoxedTextLine(int style, const std::string& text) {
  // The 2 is for the box sides. A line of 80 with indent 10 leaves 65 characters; longer text is
  // cut, not wrapped.
  const int room = std::max(Channel.LineWidth - Indent() - TextMargin - 2, 0);
  OutText(CatalogueIndentText() + MakeSpaces(TextMargin) + text.substr(0, static_cast<std::size_t>(room)));
  PrintBoxSide(style, Indent(), true);
  ++Catalogue.Line;
}

// The bytes of the plain file at Path; false when there is none.
bool ReadBytes(const std::string& path, std::string& bytes) {
  int64_t size = 0;
  // The size itself is not used; the call only tells whether the file is there. An empty file
  // counts as read and gives a page without text.
  if (platform::PlainFileSize(path, size) != platform::IoOk) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void PrintTextFile(const std::string& bytes, int style) {
  bool on = true;
  std::string line;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Only the exact byte 29 switches off, tested before the top bit is cleared. While the text is
    // off, 29 or 157 (29 with the top bit set) switches it on again, and line feeds in between are
    // ignored, so the text before and after a hidden part joins on one line.
    if (on && b == TextSwitch) {
      on = false;
      continue;
    }
    // Clearing the top bit turns 138 into a line feed, and 141 into 13, which is dropped like the
    // other control characters.
    const auto c = static_cast<unsigned char>(b & 0x7F);
    if (c == TextSwitch) on = true;
    if (!on) continue;
    if (c == LineFeed) {
      BoxedTextLine(style, line);
      line.clear();
    } else if (c >= 32 && c <= 126) {
      line += static_cast<char>(c);
    }
  }
  // A last line without its line feed is printed too.
  if (!line.empty()) BoxedTextLine(style, line);
}

// A side line of the box: blanks inside it.
void SideLine(int style, bool printing) {
  if (printing) PrintBoxSide(style, Indent(), true);
  ++Catalogue.Line;
}

std::string Size(double mm) { return RealToTextOrEmpty(mm, 5, 0); }

// One line of the table: its text parts from the margin, the underlined
// ones between the printer's underline codes, in condensed pitch when
// asked; closed by the box sides in normal pitch.
struct TablePart {
  std::string Text;
  bool Underlined = false;
};
void TableLine(const std::vector<TablePart>& parts, int style, bool condensed, bool printing) {
  if (printing) {
    if (condensed) SetCondensedPrint(true);
    for (const TablePart& part : parts) {
      if (part.Underlined) OutCodes(Channel.Printer.UnderlineOnCodes.str());
      OutText(part.Text);
      if (part.Underlined) OutCodes(Channel.Printer.UnderlineOffCodes.str());
    }
    // Normal pitch comes back before the sides because the indent that places them is counted in
    // normal columns.
    if (condensed) SetNormalPrint(true);
    PrintBoxSide(style, Indent(), true);
  }
  ++Catalogue.Line;
}

}  // namespace

std::string CatalogueIndentText() { return MakeSpaces(Indent()); }

void CatalogueHeader(int style, const std::string& header) {
  OutLine("");
  OutLine("");
  Catalogue.Line = 3;
  OutText(CentredRightOfIndent(header));
  OutCodes(Channel.Printer.UnderlineOnCodes.str());
  OutText(header);
  OutCodes(Channel.Printer.UnderlineOffCodes.str());
  OutLine("");
  OutLine(BoxTopText(style, Indent()));
  Catalogue.Line += 2;
}

void CatalogueFooter(int style, const std::string& footer) {
  while (Catalogue.Line <= Channel.PageLines - 2) {
    PrintBoxSide(style, Indent(), true);
    ++Catalogue.Line;
  }
  Line(BoxBottomText(style, Indent()));
  Line(CentredRightOfIndent(footer) + footer);
  while (Catalogue.Line <= Channel.PageLines) Line("");
  Catalogue.Line = 1;
}

void CataloguePriceTable(const PriceGrid& grid, int style, bool printing) {
  printing = printing && Channel.OutputOn;
  const int rows = std::clamp<int>(grid.LastRow, 0, PriceGridMaxSizes);
  const int columns = std::clamp<int>(grid.LastColumn, 0, PriceGridMaxSizes);
  SideLine(style, printing);
  SideLine(style, printing);
  // Five characters for each price and 10 for the label at the left: "H/W mm" with 4 blanks, or a
  // 5-character height with 5 blanks.
  const int width = 5 * rows + 10;
  const int page = Channel.NormalWidth;
  // On a normal width of 80 with indent 10 there is room for 68: 11 sizes need 65 and fit, 12 need
  // 70 and go condensed.
  const bool condensed = width > page - Indent() - 2;
  int margin = Indent() + (page - width - Indent()) / 2 - 1;
  if (condensed) {
    // The indent counts normal columns, so it is converted to condensed ones to keep its place on
    // the paper: 10 of 80 becomes 17 of 132. A page width of 0 gives 0 instead of a division by
    // zero.
    const int x = page > 0 ? static_cast<int>(std::lround(static_cast<double>(Indent()) * Channel.CondensedWidth / page)) : 0;
    margin = x + (Channel.CondensedWidth - width - x) / 2 - 1;
  }
  std::vector<TablePart> header = {{MakeSpaces(margin) + "H/W mm" + MakeSpaces(4)}};
  for (int r = 1; r <= rows; ++r) header.back().Text += Size(grid.Cells[static_cast<std::size_t>(r)][0].Value);
  TableLine(header, style, condensed, printing);
  SideLine(style, printing);
  // Index 0 in either direction holds the sizes, so prices start at 1 in both.
  for (int c = 1; c <= columns; ++c) {
    std::vector<TablePart> line = {{MakeSpaces(margin) + Size(grid.Cells[0][static_cast<std::size_t>(c)].Value) +
                                    MakeSpaces(5)}};
    for (int r = 1; r <= rows; ++r) {
      const PriceCell& cell = grid.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // Each price is a part of its own so that it can be underlined alone; 100.2 prints as 101.
      line.push_back({Size(std::ceil(cell.Value)), cell.AlternativeGlass});
    }
    TableLine(line, style, condensed, printing);
  }
}

void PrintCatalogueTextFiles(const std::string& names, int style, const std::string& header,
                             const std::string& footer) {
  const std::string dir = platform::NativeName(FixedBlocks.Company.CatalogueText.str());
  std::istringstream list(names);
  for (std::string name; list >> name && Channel.OutputOn;) {
    std::string bytes;
    // The file is read before the header is sent, so a skipped name uses no page.
    if (!IsPlainFileName(name) || !ReadBytes(platform::ResolvePath(dir, name), bytes)) continue;
    CatalogueHeader(style, header);
    PrintTextFile(bytes, style);
    CatalogueFooter(style, footer);
  }
}

}  // namespace kelvor
