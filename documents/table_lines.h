#pragma once
// The lines of the boxed tables of the production documents: box lines
// with texts at their columns, separators in the inner line style, row
// rules with junctions, and the box bottom with bottom junctions in the
// frame style. Columns count from 1.
#include <initializer_list>
#include <string>
#include <utility>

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

}  // namespace kelvor
