#pragma once
// The box lines and page headings of the documents: lines of LineWidth
// characters in the code page 437 line characters of a line style (0 none,
// 1 single, 2 double), where style 0 puts a blank in place of every line
// character so that columns keep their places. Each operation whose name
// ends in Text answers the line; its Print counterpart sends it.
#include <array>
#include <string>

namespace kelvor {

struct BoxLineCharacters {
  char Vertical;
  char Horizontal;
  char Crossing;  // a column line crossing a row line
  char TopLeft;
  char TopRight;
  char BottomLeft;
  char BottomRight;
  char JunctionDown;   // on a top edge
  char JunctionUp;     // on a bottom edge
  char JunctionRight;  // on a left edge
  char JunctionLeft;   // on a right edge
};
// By line style 0 to 2; any other style draws as style 0.
const BoxLineCharacters& BoxLines(int style);
// Length horizontal line characters of the style.
std::string HorizontalLine(int style, int length);

// Indent blanks, the top-left corner, the horizontal line, the top-right
// corner; the bottom line likewise with the bottom corners.
std::string BoxTopText(int style, int indent);
std::string BoxBottomText(int style, int indent);
void PrintBoxTop(int style, int indent);
void PrintBoxBottom(int style, int indent);
// Indent blanks, the vertical, blanks, the vertical.
std::string BoxSideText(int style, int indent);
// CR, then the side line over what the current line already holds; when
// EndLine, then CR LF.
void PrintBoxSide(int style, int indent, bool endLine);
// A row rule: JunctionStyle's junctions at the ends of LineStyle's line.
std::string BoxDividerText(int junctionStyle, int lineStyle);
// Blanks with the style's vertical in the first and the last column.
std::string BlankBoxLine(int style);
// Text centred on blanks: from column (LineWidth - its length) / 2 on.
std::string CentreText(const std::string& text);
// The centred Text with "PAGE n OF m" ending in column LineWidth - 1, n and
// m the channel's PageNumber and PageCount (0 is written as nothing).
std::string PageHeadingText(const std::string& text);
void PrintPageHeading(const std::string& text);
// Closes the box of a page whose last printed line is Row: side lines for
// the lines Row + 2 to PageLines, the bottom line, and an empty line when
// Row is less than PageLines.
void FinishBoxPage(int style, int indent, int row);

}  // namespace kelvor
