/*
 * Builds the lines of document boxes and headings as strings as wide as Channel.LineWidth, and
 * sends them through the output channel. The Text functions only compose, reading the channel's
 * width and page numbers at each call, so these must be set first. The Print functions pass the
 * result on, and FinishBoxPage uses them to fill up and close a page.
 */
#include "drivers/box_lines.h"

#include <algorithm>

#include "drivers/output_channel.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// The double style's junctions join its double frame to single inner rules,
// and so does its crossing: a single column line through a double row line.
constexpr std::array<BoxLineCharacters, 3> LineCharacters = {{
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {'\xB3', '\xC4', '\xC5', '\xDA', '\xBF', '\xC0', '\xD9', '\xC2', '\xC1', '\xC3', '\xB4'},
    {'\xBA', '\xCD', '\xD8', '\xC9', '\xBB', '\xC8', '\xBC', '\xD1', '\xCF', '\xC7', '\xB6'},
}};

std::string EdgeLine(int style, int indent, char left, char right) {
  // The indent is taken out of the rule, not added to the line: with a LineWidth of 80 and an
  // indent of 5 the parts are 5, 1, 73 and 1.
  return MakeSpaces(indent) + left + HorizontalLine(style, Channel.LineWidth - indent - 2) + right;
}

std::string PageText(int n) { return n == 0 ? std::string() : std::to_string(n); }

}  // namespace

const BoxLineCharacters& BoxLines(int style) {
  return LineCharacters[static_cast<std::size_t>(style >= 1 && style <= 2 ? style : 0)];
}

std::string HorizontalLine(int style, int length) {
  // A negative length, from a line narrower than its corners, would turn into a huge unsigned
  // count, so it is held at 0.
  return std::string(static_cast<std::size_t>(std::max(length, 0)), BoxLines(style).Horizontal);
}

std::string BoxTopText(int style, int indent) {
  const BoxLineCharacters& c = BoxLines(style);
  return EdgeLine(style, indent, c.TopLeft, c.TopRight);
}

std::string BoxBottomText(int style, int indent) {
  const BoxLineCharacters& c = BoxLines(style);
  return EdgeLine(style, indent, c.BottomLeft, c.BottomRight);
}

void PrintBoxTop(int style, int indent) { OutLine(BoxTopText(style, indent)); }
void PrintBoxBottom(int style, int indent) { OutLine(BoxBottomText(style, indent)); }

std::string BoxSideText(int style, int indent) {
  char v = BoxLines(style).Vertical;
  return MakeSpaces(indent) + v + MakeSpaces(Channel.LineWidth - 2 - indent) + v;
}

void PrintBoxSide(int style, int indent, bool endLine) {
  OutCodes("\r");
  OutText(BoxSideText(style, indent));
  if (endLine) OutLine("");
}

std::string BoxDividerText(int junctionStyle, int lineStyle) {
  const BoxLineCharacters& c = BoxLines(junctionStyle);
  // The junctions are named by the way they open, so the one opening to the right stands at the
  // left end.
  return c.JunctionRight + HorizontalLine(lineStyle, Channel.LineWidth - 2) + c.JunctionLeft;
}

std::string BlankBoxLine(int style) {
  std::string line = MakeSpaces(Channel.LineWidth);
  // An empty line has no first or last character to write to.
  if (!line.empty()) line.front() = line.back() = BoxLines(style).Vertical;
  return line;
}

std::string CentreText(const std::string& text) {
  std::string line = MakeSpaces(Channel.LineWidth);
  OverwriteAt(text, line, (Channel.LineWidth - static_cast<int>(text.size())) / 2);
  return line;
}

std::string PageHeadingText(const std::string& text) {
  std::string line = CentreText(text);
  std::string page = "PAGE " + PageText(Channel.PageNumber) + " OF " + PageText(Channel.PageCount);
  // Written after the centred text, so it wins where they meet. "PAGE 2 OF 5" has 11 characters
  // and starts at column 69 of 80.
  OverwriteAt(page, line, Channel.LineWidth - static_cast<int>(page.size()));
  return line;
}

void PrintPageHeading(const std::string& text) { OutLine(PageHeadingText(text)); }

void FinishBoxPage(int style, int indent, int row) {
  // With 60 PageLines and a row of 50 this prints nine side lines, 52 to 60; from row 59 on it
  // prints none.
  for (int line = row + 2; line <= Channel.PageLines; ++line) PrintBoxSide(style, indent, true);
  PrintBoxBottom(style, 0);
  if (row < Channel.PageLines) OutLine("");
}

}  // namespace kelvor
