/*
 * Builds the table lines of one calculation step as text in pick lists and hands them to
 * PrintTitledLines. The step's flags choose title and picture; StockLines, run once for bars and
 * once for the rest, and GlassLines walk the same parts list, rewinding it first. Merging and
 * numbering read the quantity back out of the text by column, so the columns written by the row
 * builders must agree with PackingColumns. Line width and page number are shared through Channel.
 */
#include "documents/packing_list.h"

#include "calc/partslist/parts_list.h"
#include "documents/entry_bytes.h"
#include "documents/page_lists.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/step_pictures.h"
#include "documents/table_lines.h"
#include "documents/template_fields.h"
#include "documents/title_block.h"
#include "documents/works_order.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "editors/views/elevation_side.h"
#include "foundation/text_convert.h"
#include "setupdata/report_toggles.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

// The fields start one column after a separator: the quantity fills 78 to 80, between 77 and 81,
// and is read back as 77, 3.
constexpr std::initializer_list<int> PackingColumns = {5, 26, 77, 81, 88, 98, 102, 108, 112, 118, 122};
constexpr char DegreeSign = '\xF8';

int Outer() { return ReportOptions.OuterLineStyle; }
const BoxLineCharacters& Inner() { return BoxLines(ReportOptions.InnerLineStyle); }
std::string Whole(double x, int width) { return RealToTextOrEmpty(x, width, 0); }
bool OddAngle(double a) { return !RealEqual(a, 0) && !RealEqual(a, 45) && !RealEqual(a, 90); }

void PackingHeading(bool printing, bool, int& row) {
  const auto v = [] { return SeparatorChar(); };
  SendCondensed(printing, row, [] { return TopLine(PackingColumns); });
  SendCondensed(printing, row, [&] {
    std::string line = TextLine({{"ITM", 2}, {"PART", 6}, {"LEFT END", 99}, {"RIGHT END", 109}});
    // Without separators at 102 and 112, LEFT END and RIGHT END each stand over a CUT and a DEG
    // column.
    PutSeparators(line, {5, 26, 77, 81, 88, 98, 108, 118, 122}, v());
    return line;
  });
  SendCondensed(printing, row, [] { return PartRuleLine({5, 26, 77, 81, 88, 122}, 98, 118, {102, 112}, {108}); });
  SendCondensed(printing, row, [&] {
    const std::string degrees = std::string("DEG") + DegreeSign;
    std::string line = TextLine({{"NO.", 2},
                                 {"NUMBER", 6},
                                 {"DESCRIPTION", 27},
                                 {"QTY", 78},
                                 {"LENGTH", 82},
                                 {"FINISH", 89},
                                 {"CUT", 99},
                                 {degrees.c_str(), 103},
                                 {"CUT", 109},
                                 {degrees.c_str(), 113},
                                 {"POS", 119},
                                 {"CHECKED", 123}});
    PutSeparators(line, PackingColumns, v());
    return line;
  });
  SendCondensed(printing, row, [] { return DividerLine(PackingColumns, Inner().Crossing); });
}

void PackingFooting(bool printing, bool, int& row) {
  SendCondensed(printing, row, [] { return FootingLine(PackingColumns); });
}

// The lines of the step's stock items, of bar items (Bars) or of the
// others, each merged with its equals.
void StockLines(bool bars, int32_t multiplier, bool positions, PickList& lines) {
  for (RewindBDList(); const PartsListEntry* current = CurrentBDRecord(); NextBDRecord()) {
    const PartsListEntry entry = *current;
    if (entry.Kind != EntryStockItem || entry.StockItem <= 0) continue;
    const SetupRecord* item = TableRecord(SetupTables.StockItems, entry.StockItem);
    if (!item || GetFlagField(*item, StockItemRec::F8) != bars) continue;
    const EntryBytes e(entry);
    // The item number serves as a sort key here, until NumberLines writes the running number over
    // it. 0 becomes 499 whether or not install mode is on, and WidthHeightNumber makes that 998,
    // or 999 for a height piece, which still fits the three columns.
    int32_t sort = GetInt16Field(*item, StockItemRec::I1);
    if (sort == 0) sort = 499;
    std::string mark;
    WidthHeightNumber(entry, sort, mark);
    std::string line = TextLine({});
    OverwriteAt(Whole(sort, 3), line, 2);
    OverwriteAt(GetTextField(*item, StockItemRec::C2), line, 6);
    OverwriteAt(GetTextField(*item, StockItemRec::D).substr(0, 50), line, 27);
    OverwriteAt(Whole(static_cast<double>(entry.Quantity) * multiplier, 3), line, 78);
    OverwriteAt(GetFinishName(GetInt16Field(*item, StockItemRec::I12)), line, 89);
    if (bars) {
      OverwriteAt(Whole(e.Real(EntryCutLengthAt), 5) + mark, line, 82);
      OverwriteAt(EndCutName(e.Byte(EntryFirstEndCutAt)), line, 99);
      OverwriteAt(EndCutName(e.Byte(EntrySecondEndCutAt)), line, 109);
      if (OddAngle(e.Real(EntryFirstAngleAt))) OverwriteAt(RealToText(e.Real(EntryFirstAngleAt), 5, 1), line, 103);
      if (OddAngle(e.Real(EntrySecondAngleAt))) OverwriteAt(RealToText(e.Real(EntrySecondAngleAt), 5, 1), line, 113);
    }
    if (positions) OverwriteAt(PartPositionText(e.Word(EntryPositionAt), e.Byte(EntryEndTypeAt)), line, 119);
    // Separators go in after the fields, so a code or finish name that runs long cannot write over
    // them.
    PutSeparators(line, PackingColumns, SeparatorChar());
    // The value makes neighbouring lines of one stock item a group that PrintTitledLines tries to
    // keep on one page.
    AddPickLine(line, lines, entry.StockItem);
  }
  MergeEqualLines(lines, 77, 3);
}

// A line per glass unit: its outer pane, unless excluded.
void GlassLines(int32_t multiplier, bool positions, PickList& lines) {
  for (RewindBDList(); const PartsListEntry* current = CurrentBDRecord(); NextBDRecord()) {
    const PartsListEntry entry = *current;
    if (entry.Kind != EntryGlassPane || entry.Glass.Present != 1 || entry.Excluded) continue;
    const EntryBytes e(entry);
    std::string line = TextLine({});
    if (positions) OverwriteAt(PartPositionText(e.Word(EntryPositionAt), e.Byte(EntryEndTypeAt)), line, 119);
    OverwriteAt(GlassUnitText(entry).substr(0, 50), line, 27);
    // One entry stands for one unit, so the quantity is the multiplier alone. Equal units are not
    // merged and stay in parts list order.
    OverwriteAt(Whole(multiplier, 3), line, 78);
    PutSeparators(line, PackingColumns, SeparatorChar());
    AddPickLine(line, lines, 0);
  }
}

void Append(PickList& to, PickList& from) {
  // Ids are not carried over: the merged quantity is back in the text by now, and NumberLines sets
  // new ids.
  for (const PickListNode& node : from.Nodes) AddPickLine(node.Text.value_or(""), to, node.Value);
  FreePickList(from);
}

}  // namespace

void PrintPackingList(ReportRun& run, ReportStep& step, bool printNow) {
  uint16_t flags = step.Flags;
  // Works on a copy, as the closing bit is tested at the end in the step's own flags. Just the
  // miscellaneous, window and roof switches can clear a bit here.
  StepFilter(flags, true, PackingMiscSteps(), PackingWindowSteps(), PackingRoofSteps(), true);
  const char* title = nullptr;
  bool positions = false;
  StepPicture picture;
  if (flags & StepRoof) {
    title = "PACKING LIST - ROOF";
    positions = PackingRoofPositions();
    if (PackingRoofPicture())
      RoofStepPicture(StepTitleValues(run, step, title, TitlePackingList), printNow, PackingRoofOwnPage(), positions,
                      12, picture);
  } else if (flags & StepJunctions) {
    title = "PACKING LIST - MISCELLANEOUS";
    positions = PackingMiscPositions();
    if (PackingMiscPicture())
      JunctionStepPicture(StepTitleValues(run, step, title, TitlePackingList), printNow, PackingMiscOwnPage(), 7,
                          picture);
  } else if (flags & StepWindow) {
    title = "PACKING LIST - WINDOW";
    positions = PackingWindowPositions();
    if (PackingWindowPicture()) WindowStepPicture(step, printNow, 12, picture);
  }
  if (title && !run.Aborted) {
    const TitleValues values = StepTitleValues(run, step, title, TitlePackingList);
    int row = 1;
    WPCPTitle(values, row, printNow);
    if (picture.Beside) PrintPictureBeside(picture, printNow, row);
    // The lines are built and printed on the condensed page.
    const int32_t width = Channel.LineWidth;
    Channel.LineWidth = Channel.CondensedWidth;
    PickList lines, others, glass;
    // Bars and other items are sorted before the lists are joined and not again after, so bars,
    // other items and glass stay in this order.
    StockLines(true, step.Quantity, positions, lines);
    StockLines(false, step.Quantity, positions, others);
    GlassLines(step.Quantity, positions, glass);
    Append(lines, others);
    Append(lines, glass);
    // A line takes as many numbers as its quantity: from 1, quantities 4 and 2 show 1 and 5, and
    // the step number becomes 7.
    int32_t counter = run.StepNumber;
    NumberLines(counter, lines, 1, 3, 77, 3);
    run.StepNumber = static_cast<int16_t>(counter);
    // Must come before the width is put back, as the cut goes by the condensed width now in
    // Channel.
    CutLinesToWidth(lines);
    Channel.LineWidth = width;
    PrintTitledLines(values, row, printNow, lines, true, PackingHeading, PackingFooting);
    FreePickList(lines);
    if (printNow) FinishBoxPage(Outer(), 0, row);
    ++Channel.PageNumber;
  }
  // Runs even when the closing step itself had no table to print.
  if (step.Flags & StepClosing) --Channel.PageNumber;
}

void InitPackingList() { ReportHooks.Documents[ReportPackingList] = PrintPackingList; }

}  // namespace kelvor
