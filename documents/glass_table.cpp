/*
 * Builds the text lines of the glass table, while paging and printing are left to the caller. Each
 * line is made the same way: texts are written at fixed columns, then the separators are set over
 * them, so the heading, the unit lines and the pane lines agree only as long as their column
 * numbers do. A text starts one column after its separator, for example the quantity at 41 after
 * the rule at 40.
 */
#include "documents/glass_table.h"

#include "documents/entry_bytes.h"
#include "documents/report_options.h"
#include "documents/table_lines.h"
#include "drivers/box_lines.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

const BoxLineCharacters& Inner() { return BoxLines(ReportOptions.InnerLineStyle); }

std::string Whole(double x, int width) { return RealToTextOrEmpty(x, width, 0); }

// Width and height get four characters each, 45 to 48 and 50 to 53, with the separator at 49
// between them.
void PutSizes(std::string& line, const PartsListEntry& entry) {
  OverwriteAt(Whole(entry.Glass.Sides[0], 4), line, 45);
  OverwriteAt(Whole(entry.Glass.Sides[1], 4), line, 50);
}

}  // namespace

std::vector<std::string> GlassHeadingLines() {
  const char v = SeparatorChar();
  std::vector<std::string> lines;
  // The top heading line shows only the wide groups; the finer columns at 12, 30 and 49 begin with
  // the sub-dividers two lines below.
  lines.push_back(DividerLine({4, 22, 40, 44, 54, 63, 70}, Inner().JunctionDown));
  std::string line = TextLine({{"   OUTER GLASS", 5}, {"   INNER GLASS", 23}, {" DIMS mm", 45}, {"SPACER", 64}});
  PutSeparators(line, {4, 22, 40, 44, 54, 63, 70}, v);
  lines.push_back(line);
  // Sub-dividers under the two glass headings and the dimensions.
  line = TextLine({{"NO", 2}, {"QTY", 41}, {"  UNIT", 55}, {" BAR", 64}, {"  STYLE", 71}});
  // Draws over the blanks between two separators, leaving the separator columns themselves to the
  // junctions set next.
  for (auto [from, to] : {std::pair{4, 22}, std::pair{22, 40}, std::pair{44, 54}})
    for (int col = from + 1; col < to; ++col) line[static_cast<std::size_t>(col - 1)] = Inner().Horizontal;
  // The junction follows from where a sub-divider meets the rule: 4 and 44 have one only to the
  // right, 40 and 54 only to the left, and 22 has one on both sides.
  PutSeparators(line, {4, 44}, Inner().JunctionRight);
  PutSeparators(line, {12, 30, 49}, Inner().JunctionDown);
  PutSeparators(line, {22}, Inner().Crossing);
  PutSeparators(line, {40, 54}, Inner().JunctionLeft);
  PutSeparators(line, {63, 70}, v);
  lines.push_back(line);
  line = TextLine({{"PATTERN", 5},
                   {"  TYPE", 13},
                   {"PATTERN", 23},
                   {"  TYPE", 31},
                   {"  W", 45},
                   {"  H", 50},
                   {"  TYPE", 55},
                   {"COLOUR", 64}});
  PutSeparators(line, GlassColumns, v);
  lines.push_back(line);
  lines.push_back(DividerLine(GlassColumns, Inner().Crossing));
  return lines;
}

std::string GlassUnitLine(const PartsListEntry& entry, int32_t unit, int32_t quantity, const std::string& shaped) {
  const SetupNameLists& names = SetupTables.Names;
  const EntryBytes e(entry);
  std::string line = TextLine({});
  // A unit of 0 leaves the number column blank for the caller to fill.
  if (unit > 0) OverwriteAt(Whole(unit, 2), line, 2);
  OverwriteAt(PickItemName(names.GlassPatterns, e.Word(GlassOuterPatternAt), ""), line, 5);
  OverwriteAt(PickItemName(names.GlassTypes, e.Word(GlassOuterTypeAt), ""), line, 13);
  OverwriteAt(PickItemName(names.GlassPatterns, e.Word(GlassInnerPatternAt), ""), line, 23);
  OverwriteAt(PickItemName(names.GlassTypes, e.Word(GlassInnerTypeAt), ""), line, 31);
  OverwriteAt(Whole(quantity, 3), line, 41);
  OverwriteAt(PickItemName(names.UnitTypes, e.Word(GlassUnitTypeAt), ""), line, 55);
  OverwriteAt(PickItemName(names.Spacers, e.Word(GlassSpacerAt), ""), line, 64);
  // Style 1 and below leave the column empty.
  if (e.Word(GlassStyleAt) > 1) OverwriteAt(PickItemName(names.GlassStyles, e.Word(GlassStyleAt), ""), line, 71);
  if (entry.ShapeCode <= 2) PutSizes(line, entry);
  // Set after the names, so that a name reaching into a separator column does not break the rule.
  PutSeparators(line, GlassColumns, SeparatorChar());
  // A shaped unit's text spans the width and height columns, over the
  // separator between them.
  if (entry.ShapeCode > 2) OverwriteAt(shaped, line, 45);
  return line;
}

// An inner pane shows only its sizes, as the line of its unit already names both glasses.
std::string GlassPaneLine(const PartsListEntry& entry) {
  std::string line = TextLine({});
  PutSizes(line, entry);
  PutSeparators(line, GlassColumns, SeparatorChar());
  return line;
}

std::string GlassTableBottom() { return FootingLine(GlassColumns); }

}  // namespace kelvor
