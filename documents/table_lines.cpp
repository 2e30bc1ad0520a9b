/*
 * Builds single lines of boxed tables as strings and sends nothing itself. Each builder takes a
 * blank, top, bottom or divider line in the outer style and writes junctions, separators or texts
 * over it. Both line styles are read from ReportOptions at each call, so a change there shows in
 * the next line built.
 */
#include "documents/table_lines.h"

#include "documents/report_options.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {
int Outer() { return ReportOptions.OuterLineStyle; }
}  // namespace

char SeparatorChar() { return BoxLines(ReportOptions.InnerLineStyle).Vertical; }

void PutSeparators(std::string& line, std::initializer_list<int> columns, char c) {
  // A column outside the line is skipped, so the line keeps its length.
  for (int col : columns)
    if (col >= 1 && col <= static_cast<int>(line.size())) line[static_cast<std::size_t>(col - 1)] = c;
}

std::string DividerLine(std::initializer_list<int> columns, char junction) {
  std::string line = BoxDividerText(Outer(), ReportOptions.InnerLineStyle);
  PutSeparators(line, columns, junction);
  return line;
}

std::string FootingLine(std::initializer_list<int> columns) {
  std::string line = BoxBottomText(Outer(), 0);
  // Style 2 takes a fixed character; other styles use the upward junction of their own set, since
  // the separators come from above.
  const char junction = Outer() == 2 ? '\xCF' : BoxLines(Outer()).JunctionUp;
  PutSeparators(line, columns, junction);
  return line;
}

std::string TopLine(std::initializer_list<int> columns) {
  std::string line = BoxTopText(Outer(), 0);
  const char junction = Outer() == 2 ? '\xD1' : BoxLines(Outer()).JunctionDown;
  PutSeparators(line, columns, junction);
  return line;
}

std::string CentredBoxLine(const std::string& text) {
  std::string line = BlankBoxLine(Outer());
  // With a line of 80, a text of 20 characters starts at column 30.
  OverwriteAt(text, line, (Channel.LineWidth - static_cast<int>(text.size())) / 2);
  return line;
}

std::string PartRuleLine(std::initializer_list<int> separators, int from, int to, std::initializer_list<int> down,
                         std::initializer_list<int> crossings) {
  const BoxLineCharacters& inner = BoxLines(ReportOptions.InnerLineStyle);
  std::string line = BlankBoxLine(Outer());
  // The order matters: the rule covers the separators between From and To, and the junctions then
  // go over the rule. From 10 to 20 the rule itself fills columns 11 to 19.
  PutSeparators(line, separators, SeparatorChar());
  for (int col = from + 1; col < to && col <= static_cast<int>(line.size()); ++col)
    line[static_cast<std::size_t>(col - 1)] = inner.Horizontal;
  PutSeparators(line, {from}, inner.JunctionRight);
  PutSeparators(line, down, inner.JunctionDown);
  PutSeparators(line, crossings, inner.Crossing);
  PutSeparators(line, {to}, inner.JunctionLeft);
  return line;
}

std::string TextLine(std::initializer_list<std::pair<const char*, int>> texts) {
  std::string line = BlankBoxLine(Outer());
  for (const auto& [text, column] : texts) OverwriteAt(text, line, column);
  return line;
}

}  // namespace kelvor
