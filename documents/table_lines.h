#pragma once
// The lines of the boxed tables of the production documents: box lines
// with texts at their columns, separators in the inner line style, row
// rules with junctions, and the box bottom with bottom junctions in the
// frame style. Columns count from 1.
#include <initializer_list>
#include <string>
#include <utility>

#include "drivers/output_channel.h"

namespace kelvor {

// The inner line style's vertical; a blank when box lines are off.
char SeparatorChar();
// C at each column of the line.
void PutSeparators(std::string& line, std::initializer_list<int> columns, char c);
// A box line of the frame style with the texts at their columns.
std::string TextLine(std::initializer_list<std::pair<const char*, int>> texts);
// A row rule across the box, with Junction at the columns.
std::string DividerLine(std::initializer_list<int> columns, char junction);
// The box bottom with bottom junctions at the columns: single junctions on
// a double frame.
std::string FootingLine(std::initializer_list<int> columns);
// The box top with top junctions at the columns: single junctions on a
// double frame.
std::string TopLine(std::initializer_list<int> columns);
// A box line holding Text from column (page width - its length) / 2.
std::string CentredBoxLine(const std::string& text);
// A box line with separators at the columns and a rule of the inner style
// from column From to column To under part of the heading: a left
// junction at From, top junctions at Down, crossings at Crossings and a
// right junction at To.
std::string PartRuleLine(std::initializer_list<int> separators, int from, int to, std::initializer_list<int> down,
                         std::initializer_list<int> crossings);

// One line of a table's heading or footing, made on the condensed page and
// sent in condensed print on the printing pass; Row counts it on both.
template <typename Make>
void SendCondensed(bool printing, int& row, Make make) {
  SetCondensedPrint(printing);
  const std::string line = make();
  if (printing) OutLine(line);
  ++row;
  SetNormalPrint(printing);
}

}  // namespace kelvor
