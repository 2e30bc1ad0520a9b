/*
 * Lays out the production sheets of a job as boxed text tables, one calculation step per call.
 * PrintWorksOrder picks title, comment and picture by the step's kind, then PrintStepLists sends
 * the parts in a fixed order, from the title block to the glazing. One WorksOrderCall carries the
 * page row and the printing switch through it all; rows and page numbers advance even when nothing
 * is sent, so a silent call counts like a printing one. Searches in the parts list move one shared
 * cursor, which is why the glazing code copies its entries before it searches on.
 */
#include "documents/works_order.h"

#include <algorithm>

#include "calc/partslist/parts_list.h"
#include "documents/custom_reports.h"
#include "documents/entry_bytes.h"
#include "documents/glass_table.h"
#include "documents/page_lists.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/step_pictures.h"
#include "documents/table_lines.h"
#include "documents/template_fields.h"
#include "drawing/plan_pictures.h"
#include "drawing/raster_output.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "drivers/raster_bands.h"
#include "foundation/text_convert.h"
#include "model/setup_lookups.h"
#include "model/structure_setup.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/product_systems.h"
#include "setupdata/report_toggles.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// Separator columns of the cutting list. Columns 60 and 70 split the two end groups, 56 to 66 and
// 66 to 76, into cut and angle; the first heading row leaves these two out because LEFT END and
// RIGHT END are written across them.
constexpr std::initializer_list<int> CutColumns = {5, 16, 36, 40, 47, 56, 60, 66, 70, 76};
constexpr std::initializer_list<int> PartColumns = {5, 16, 62, 67, 76};
constexpr char DegreeSign = '\xF8';

const BoxLineCharacters& Inner() { return BoxLines(ReportOptions.InnerLineStyle); }
int Outer() { return ReportOptions.OuterLineStyle; }

std::string Whole(double x, int width) { return RealToTextOrEmpty(x, width, 0); }

// Angles of 0, 45 and 90 get no text in the extra cut lines; 22.5, for example, is printed.
bool OddAngle(double a) { return !RealEqual(a, 0) && !RealEqual(a, 45) && !RealEqual(a, 90); }

// The state of one call.
struct WorksOrderCall {
  ReportRun& Run;
  ReportStep& Step;
  bool Printing;
  TitleValues Title;
  // The page line the next text goes to, counted from 1.
  int Row = 1;
  bool ShowPositions = false;
  int32_t CommentNo = 0;
  StepPicture Picture;
};

void Send(WorksOrderCall& c, const std::string& line) {
  // The row advances even when nothing is sent; the measuring pass of PrintGlazing relies on this
  // to learn how high a unit is.
  if (c.Printing) OutLine(line);
  ++c.Row;
}

void EndPage(WorksOrderCall& c) {
  // The page is finished while Row still tells how far it is filled; then Row restarts at 1. The
  // caller has to print the title block of the next page.
  if (c.Printing) FinishBoxPage(Outer(), 0, c.Row);
  c.Row = 1;
  ++Channel.PageNumber;
}

// The table headings and footings of the page-list printer.
void SendHeadingLine(bool printing, int& row, const std::string& line) {
  if (printing) OutLine(line);
  ++row;
}

std::string TitleText(const char* title, bool continued) {
  return CentredBoxLine(continued ? std::string(title) + " (CONT)" : std::string(title));
}

// Sends seven heading lines and moves the caller's row by as many. The parameters are those of
// PartsHeading, so that PrintTitledLines can take either one as its heading routine.
void CutHeading(bool printing, bool continued, int& row) {
  const char v = SeparatorChar();
  SendHeadingLine(printing, row, BoxTopText(Outer(), 0));
  SendHeadingLine(printing, row, TitleText("CUTTING LIST", continued));
  SendHeadingLine(printing, row, DividerLine({5, 16, 36, 40, 47, 56, 66, 76}, Inner().JunctionDown));
  std::string line = TextLine({{"ITM", 2}, {" PART", 6}, {"LEFT END", 57}, {"RIGHT END", 67}});
  PutSeparators(line, {5, 16, 36, 40, 47, 56, 66, 76}, v);
  SendHeadingLine(printing, row, line);
  line = BlankBoxLine(Outer());
  PutSeparators(line, {5, 16, 36, 40, 47}, v);
  // This rule covers just the two end groups, columns 57 to 75. It is drawn first so that the
  // junctions at 60, 66 and 70 can replace its characters; the cells further left keep their plain
  // separators.
  for (int col = 57; col < 76; ++col) OverwriteAt(std::string(1, Inner().Horizontal), line, col);
  PutSeparators(line, {56}, Inner().JunctionRight);
  PutSeparators(line, {60, 70}, Inner().JunctionDown);
  PutSeparators(line, {66}, Inner().Crossing);
  PutSeparators(line, {76}, Inner().JunctionLeft);
  SendHeadingLine(printing, row, line);
  const std::string degrees = std::string("DEG") + DegreeSign;
  line = TextLine({{"NO.", 2},
                   {"NUMBER", 6},
                   {"DESCRIPTION", 17},
                   {"QTY", 37},
                   {"LENGTH", 41},
                   {"FINISH", 48},
                   {"CUT", 57},
                   {degrees.c_str(), 61},
                   {"CUT", 67},
                   {degrees.c_str(), 71},
                   {"POS", 77}});
  PutSeparators(line, CutColumns, v);
  SendHeadingLine(printing, row, line);
  SendHeadingLine(printing, row, DividerLine(CutColumns, Inner().Crossing));
}

void CutFooting(bool printing, bool, int& row) { SendHeadingLine(printing, row, FootingLine(CutColumns)); }

void PartsHeading(bool printing, bool continued, int& row) {
  SendHeadingLine(printing, row, BoxTopText(Outer(), 0));
  SendHeadingLine(printing, row, TitleText("PARTS LIST", continued));
  SendHeadingLine(printing, row, DividerLine(PartColumns, Inner().JunctionDown));
  std::string line = TextLine({{"ITM", 2}, {"PART", 6}});
  PutSeparators(line, PartColumns, SeparatorChar());
  SendHeadingLine(printing, row, line);
  line = TextLine({{"NO.", 2}, {"NUMBER", 6}, {"DESCRIPTION", 17}, {"QTY", 63}, {"FINISH", 68}, {"POS", 77}});
  PutSeparators(line, PartColumns, SeparatorChar());
  SendHeadingLine(printing, row, line);
  SendHeadingLine(printing, row, DividerLine(PartColumns, Inner().Crossing));
}

void PartsFooting(bool printing, bool, int& row) { SendHeadingLine(printing, row, FootingLine(PartColumns)); }

// Walks the shared parts-list cursor from the start and leaves it on the entry found, so a caller
// in the middle of its own walk loses its place. The result is null when no entry has the sequence
// number.
const PartsListEntry* EntryBySequence(int32_t sequence) {
  for (RewindBDList(); const PartsListEntry* e = CurrentBDRecord(); NextBDRecord())
    if (e->Sequence == sequence) return e;
  return nullptr;
}

const SetupRecord* StockItemOf(const PartsListEntry& e) {
  return e.Kind == EntryStockItem && e.StockItem > 0 ? TableRecord(SetupTables.StockItems, e.StockItem) : nullptr;
}

// Decides which list prints an entry's extra lines: the cutting list adds them for bar entries,
// the parts list for the others. An entry without a stock item record is not a bar.
bool IsBarEntry(const PartsListEntry& e) {
  const SetupRecord* item = StockItemOf(e);
  return item && GetFlagField(*item, StockItemRec::F8);
}

// The lines that follow a piece's cutting line: its hole blocks when the
// holes are shown, then its note and its two further cuts.
void AddCutDetailLines(const PartsListEntry& entry, int32_t value, bool holes, PickList& out) {
  const EntryBytes e(entry);
  if (holes) {
    // The stored count is limited to 0 to 2. A block takes a blank line and two centred text
    // lines, and one more blank line closes the group, so two blocks give 3 + 3 + 1 = 7 lines.
    const int blocks = std::clamp<int>(e.Word(EntryHoleBlocksAt), 0, 2);
    for (int b = 1; b <= blocks; ++b) {
      AddPickLine(BlankBoxLine(Outer()), out, value);
      for (const std::string& text : {HolePositionsText(entry, b), HoleRunningText(entry, b)}) {
        std::string line = BlankBoxLine(Outer());
        OverwriteAt(text, line, (Channel.LineWidth - static_cast<int>(text.size())) / 2);
        AddPickLine(line, out, value);
      }
    }
    if (blocks > 0) AddPickLine(BlankBoxLine(Outer()), out, value);
  }
  const double second = e.Real(EntrySecondLengthAt);
  const std::string note = e.Note(EntryNoteAt);
  const bool notes = WorksOrderNotes() && !note.empty();
  // Note and second length share one line, which is left out when there is neither. A second
  // length of 0 counts as absent.
  if (!RealEqual(second, 0) || notes) {
    std::string line = BlankBoxLine(Outer());
    if (notes) OverwriteAt(note.substr(0, 21), line, 17);
    if (!RealEqual(second, 0)) OverwriteAt(Whole(second, 5) + "g", line, 41);
    PutSeparators(line, CutColumns, SeparatorChar());
    AddPickLine(line, out, value);
  }
  // Byte offsets of the length, left angle and right angle of the two further cuts. A cut whose
  // three values are all 0 is skipped; one with a length of 0 but an angle set still gets its
  // line.
  for (const auto& [lengthAt, leftAt, rightAt] : {std::tuple{97, 121, 127}, std::tuple{103, 133, 139}}) {
    const double length = e.Real(lengthAt), left = e.Real(leftAt), right = e.Real(rightAt);
    if (RealEqual(length, 0) && RealEqual(left, 0) && RealEqual(right, 0)) continue;
    std::string line = BlankBoxLine(Outer());
    OverwriteAt(Whole(length, 5), line, 41);
    if (OddAngle(left)) OverwriteAt(RealToText(left, 5, 1), line, 61);
    if (OddAngle(right)) OverwriteAt(RealToText(right, 5, 1), line, 71);
    PutSeparators(line, CutColumns, SeparatorChar());
    AddPickLine(line, out, value);
  }
}

// Each line with its separators, and after it the lines its entry adds.
template <typename Follow>
PickList WithFollowingLines(PickList& lines, std::initializer_list<int> columns, Follow follow) {
  // The extra lines are added after merging and numbering, so they take no part in either. A
  // node's value is the sequence number of a parts-list entry, and a merged line shows the details
  // of the entry whose number it carries. The given list is freed here; the returned one is the
  // caller's to free.
  PickList out;
  for (const PickListNode& node : lines.Nodes) {
    std::string line = node.Text.value_or("");
    PutSeparators(line, columns, SeparatorChar());
    AddPickLine(line, out, node.Value);
    if (const PartsListEntry* entry = EntryBySequence(node.Value)) follow(*entry, node.Value, out);
  }
  FreePickList(lines);
  return out;
}

// Equal lines merged on their quantity field after Column, numbered from
// the run's running counter stepping by it, and cut to the page.
void MergeAndNumber(WorksOrderCall& c, PickList& lines, int32_t column, int32_t width) {
  // Merging has to come first, because different item numbers would make equal lines differ. The
  // cutting list passes column 36 and width 3: its quantity cell is columns 37 to 39, between the
  // separators at 36 and 40.
  MergeEqualLines(lines, column, width);
  // The run keeps its counter in 16 bits while NumberLines works on 32, hence the copy out and
  // back. Both lists of a step pass through here, so the parts list goes on from the number the
  // cutting list reached.
  int32_t counter = c.Run.Counters[0];
  NumberLines(counter, lines, 1, 3, column, width);
  c.Run.Counters[0] = static_cast<int16_t>(counter);
  CutLinesToWidth(lines);
}

void PrintCuttingList(WorksOrderCall& c) {
  PickList lines;
  PartLineFlags flags;
  CutLines(c.Step.Quantity, c.ShowPositions, lines, flags);
  MergeAndNumber(c, lines, 36, 3);
  // Holes need both the report option and a piece that has them. The option for notes is tested
  // later, in AddCutDetailLines.
  const bool holes = WorksOrderHoles() && flags.HasHoles;
  const bool details = flags.HasNotes || flags.HasDetails || flags.HasSecondLength;
  PickList out = WithFollowingLines(lines, CutColumns, [&](const PartsListEntry& e, int32_t value, PickList& to) {
    if (!IsBarEntry(e)) return;
    if (holes || details) AddCutDetailLines(e, value, holes, to);
  });
  PrintTitledLines(c.Title, c.Row, c.Printing, out, false, CutHeading, CutFooting);
  FreePickList(out);
}

void PrintPartsList(WorksOrderCall& c) {
  PickList lines;
  bool hasNotes = false;
  PartsLines(c.Step.Quantity, c.ShowPositions, lines, hasNotes);
  MergeAndNumber(c, lines, 62, 4);
  PickList out = WithFollowingLines(lines, PartColumns, [&](const PartsListEntry& e, int32_t value, PickList& to) {
    const std::string note = EntryBytes(e).Note(EntryNoteAt);
    // Bar entries are passed over because their notes belong to the cutting list.
    if (!hasNotes || IsBarEntry(e) || note.empty() || !WorksOrderNotes()) return;
    std::string line = BlankBoxLine(Outer());
    OverwriteAt(note.substr(0, 47), line, 17);
    PutSeparators(line, PartColumns, SeparatorChar());
    AddPickLine(line, to, value);
  });
  PrintTitledLines(c.Title, c.Row, c.Printing, out, false, PartsHeading, PartsFooting);
  FreePickList(out);
}

void PrintSpecialInstructions(WorksOrderCall& c) {
  const auto& notes = c.Step.Notes;
  if (std::all_of(notes.begin(), notes.end(), [](const auto& n) { return n.str().empty(); })) return;
  // Keeps the box from starting near the foot of a page: with 66 lines to a page, row 58 still
  // begins here, while row 59 moves to a new page with its own title block.
  if (c.Row > Channel.PageLines - 8) {
    EndPage(c);
    WPCPTitle(c.Title, c.Row, c.Printing);
  }
  Send(c, BoxTopText(Outer(), 0));
  std::string heading = BlankBoxLine(Outer());
  OverwriteAt("SPECIAL INSTRUCTIONS", heading, (Channel.LineWidth - 20) / 2);
  Send(c, heading);
  for (const auto& note : notes)
    if (!note.str().empty()) {
      std::string line = BlankBoxLine(Outer());
      OverwriteAt(note.str(), line, 2);
      Send(c, line);
    }
  Send(c, BoxBottomText(Outer(), 0));
}

void PrintSystemComment(WorksOrderCall& c) {
  // The number counts from 1, so 0, the start value, means that there is no comment to print.
  if (c.CommentNo < 1 || c.CommentNo > static_cast<int32_t>(TextLists.Comments.size())) return;
  const LabelDataRecord data = StepLabelData(c.Run, c.Step);
  // The comment belongs to no part, so an empty entry is handed to the template expansion.
  const PartsListEntry zero;
  for (const auto& text : TextLists.Comments[static_cast<std::size_t>(c.CommentNo - 1)].Lines) {
    std::string line;
    int32_t counter = 1;
    bool found = false;
    ExpandTemplateLine(data, &zero, c.Step.Quantity, line, text.str(), FieldDirect, counter, found);
    CleanReportLine(line);
    // A negative width would turn into a huge unsigned count and cut nothing, so it is raised to 0
    // first.
    Send(c, line.substr(0, static_cast<std::size_t>(std::max(Channel.LineWidth, 0))));
  }
}

// The GLAZING table's heading.
void GlazingHeading(WorksOrderCall& c, bool continued) {
  Send(c, BoxTopText(Outer(), 0));
  Send(c, TitleText("GLAZING", continued));
  for (const std::string& line : GlassHeadingLines()) Send(c, line);
}

// A shaped pane's outline in a strip of 20 box lines with a separator at
// column 4.
void PrintUnitPicture(WorksOrderCall& c, const PartsListEntry& entry, bool draw) {
  PicturePort port;
  SetPicturePort(5, 4, 10, 10, 20, 7, port);
  PageBuffer strip;
  bool failed = false;
  if (draw) {
    NewPageBuffer(strip, failed);
    if (!failed) {
      for (int n = 1; n <= 20 && n <= static_cast<int>(strip.Lines.size()); ++n) {
        std::string line = BlankBoxLine(Outer());
        PutSeparators(line, {4}, SeparatorChar());
        strip.Lines[static_cast<std::size_t>(n - 1)] = line;
      }
    }
    ClearScreen();
    bool shapeFailed = false;
    DrawUnitShapePicture(entry, port.PictureLeft, port.PictureTop, port.PictureRight, port.PictureBottom,
                         PictureAspect(), shapeFailed);
  }
  // PrintPageRaster is called with draw false too, because it is what moves the row on; a
  // measuring pass without it would find the unit too short. A strip that could not be set up is
  // passed as null.
  int32_t line = c.Row;
  bool rasterFailed = false;
  PrintPageRaster(port.AreaLeft, port.AreaTop, port.AreaRight, port.AreaBottom, Outer(), 0, failed ? nullptr : &strip,
                  false, draw, line, rasterFailed);
  c.Row = line;
  FreePageBuffer(strip);
}

// One unit's lines from the current row; Print sends them.
void LayOutUnit(WorksOrderCall& c, const PartsListEntry& outer, int32_t unit, bool print) {
  const bool pictures = WorksOrderGlazingPictures();
  const bool plain = WorksOrderGlazingPlain();
  const bool printing = c.Printing;
  // Printing is masked for this unit and restored at the end. A call that is silent as a whole
  // stays silent whatever print says.
  c.Printing = printing && print;
  Send(c, GlassUnitLine(outer, unit, c.Step.Quantity, plain ? "ANGLED" : "SEE BELOW"));
  // Units with a shape code above 2 get outlines in place of the inner pane's line. With pictures
  // switched off, the unit line is all they get.
  const bool shaped = outer.ShapeCode > 2;
  if (shaped && pictures) PrintUnitPicture(c, outer, c.Printing);
  bool later = false;
  FindGlassEntry(unit, 0, later);
  if (const PartsListEntry* inner = CurrentBDRecord()) {
    const PartsListEntry pane = *inner;
    if (!shaped)
      Send(c, GlassPaneLine(pane));
    else if (pictures)
      PrintUnitPicture(c, pane, c.Printing);
  }
  c.Printing = printing;
}

// Ends a page inside the GLAZING table: its box closed when its heading
// was printed, the page finished and the title block of the next page.
void BreakGlazingPage(WorksOrderCall& c, bool& headingPrinted, bool& headingDue) {
  // The bottom rule has to go out before the page is finished, and only when a heading has opened
  // the box on this page.
  if (headingPrinted) Send(c, GlassTableBottom());
  headingPrinted = false;
  headingDue = true;
  EndPage(c);
  WPCPTitle(c.Title, c.Row, c.Printing);
}

void PrintGlazing(WorksOrderCall& c) {
  if (!WorksOrderGlazingPictures() && !WorksOrderGlazingPlain()) return;
  bool headingDue = true, headingPrinted = false, continued = false;
  bool later = true;
  // Unit numbers may have gaps: a number without an outer pane is passed over, and the loop runs
  // on for as long as FindGlassEntry reports a later unit.
  for (int32_t unit = 1; later && Channel.OutputOn && !c.Run.Aborted; ++unit) {
    FindGlassEntry(unit, 1, later);
    const PartsListEntry* found = CurrentBDRecord();
    if (!found) continue;
    // A copy, because LayOutUnit moves the shared cursor on to the inner pane while it still works
    // with the outer one.
    const PartsListEntry outer = *found;
    // A measuring pass from the unit's first line, then the printing pass.
    const int start = c.Row;
    const bool printing = c.Printing;
    // Row is counted as if the heading, when due, and the unit were printed, and is then set back
    // to start. With 66 lines to a page the unit fits if Row comes to 63 or less; otherwise the
    // page is broken before the unit, not inside it.
    c.Printing = false;
    if (headingDue) GlazingHeading(c, continued);
    LayOutUnit(c, outer, unit, false);
    c.Printing = printing;
    const bool over = c.Row > Channel.PageLines - 3;
    c.Row = start;
    if (over) {
      // The table continues only when its heading stood on the page left.
      continued = continued || headingPrinted;
      BreakGlazingPage(c, headingPrinted, headingDue);
    }
    if (headingDue) {
      GlazingHeading(c, continued);
      headingPrinted = true;
      headingDue = false;
    }
    LayOutUnit(c, outer, unit, true);
    // Both passes count the same lines, so this is reached by a unit that was moved to a new page
    // and is too tall even there.
    if (c.Row > Channel.PageLines - 3) {
      continued = true;
      BreakGlazingPage(c, headingPrinted, headingDue);
    }
  }
  if (headingPrinted) Send(c, GlassTableBottom());
}

void PrintStepLists(WorksOrderCall& c, uint16_t flags) {
  WPCPTitle(c.Title, c.Row, c.Printing);
  PrintSystemComment(c);
  if (c.Picture.Beside) PrintPictureBeside(c.Picture, c.Printing, c.Row);
  if ((flags & StepRoof) && WorksOrderRoofQuestions()) {
    PickList questions;
    QuestionLines(questions);
    PrintTitledLines(c.Title, c.Row, c.Printing, questions, false, QuestionsHeading, QuestionsFooting);
    FreePickList(questions);
  }
  PrintSpecialInstructions(c);
  PrintCuttingList(c);
  PrintPartsList(c);
  if (!(flags & StepJunctions)) PrintGlazing(c);
  // EndPage is not needed here, as Row is not used again in this call. The page number still goes
  // up, ready for the next step.
  if (c.Printing) FinishBoxPage(Outer(), 0, c.Row);
  ++Channel.PageNumber;
}

std::string SystemCommentName(const SetupRecord* system, int offset) {
  return system ? GetTextField(*system, offset) : std::string();
}

}  // namespace

TitleValues StepTitleValues(const ReportRun& run, const ReportStep& step, const std::string& title, int16_t mode) {
  TitleValues v;
  v.Title = title;
  v.Quantity = step.Quantity;
  // Both style names are cut to 12 characters. The flags further down are the step's own, not the
  // filtered set of PrintWorksOrder.
  v.StyleName = step.StyleName.substr(0, 12);
  v.ItemStyleName = run.ItemStyleName.str().substr(0, 12);
  v.Window = step.Window;
  v.Side = step.Side;
  v.Module = step.Module;
  v.BatchNo = step.BatchNumber;
  v.FirstBin = step.FirstBin;
  v.LastBin = step.LastBin;
  v.Mode = mode;
  v.Flags = step.Flags;
  return v;
}

void PrintWorksOrder(ReportRun& run, ReportStep& step, bool printNow) {
  // The filter works on a copy: the report options decide which kinds of step remain in it, while
  // step.Flags stays whole for the title values and the closing test.
  uint16_t flags = step.Flags;
  StepFilter(flags, true, WorksOrderMiscSteps(), WorksOrderWindowSteps(), WorksOrderRoofSteps(), true);
  WorksOrderCall c{run, step, printNow, {}, 1, false, 0, {}};
  const char* title = nullptr;
  // The first kind that matches wins, in the order roof, base, common, junctions, window. A step
  // of just the base or common kind gets a title but prints no lists. The picture routines run
  // before the lists, so c.Picture is filled when PrintStepLists asks for it.
  if (flags & StepRoof) {
    title = "WORKS ORDER - ROOF";
    c.ShowPositions = WorksOrderRoofPositions();
    GetCommentNo(SystemCommentName(CurrentRoofSystem(), RoofCommentName), c.CommentNo);
    RoofStepPicture(StepTitleValues(run, step, title, TitleWorksOrder), c.Printing, WorksOrderRoofWholePage(),
                    WorksOrderRoofPositions(), 10, c.Picture);
  } else if (flags & StepBase) {
    title = "WORKS ORDER - BASE";
  } else if (flags & StepCommon) {
    title = "WORKS ORDER - COMMON";
  } else if (flags & StepJunctions) {
    title = "WORKS ORDER - MISCELLANEOUS";
    c.ShowPositions = WorksOrderMiscPositions();
    GetCommentNo(SystemCommentName(CurrentStructureType(), ConsCommentName), c.CommentNo);
    JunctionStepPicture(StepTitleValues(run, step, title, TitleWorksOrder), c.Printing, WorksOrderMiscWholePage(), 7,
                        c.Picture);
  } else if ((flags & StepWindow) && step.Boxes) {
    title = "WORKS ORDER - WINDOW";
    c.ShowPositions = WorksOrderWindowPositions();
    GetCommentNo(SystemCommentName(TableRecord(SetupTables.PLSystems, step.Window.WindowSystem), PLCommentName),
                 c.CommentNo);
    WindowStepPicture(step, c.Printing, 10, c.Picture);
  }
  // Whenever this is true, one of the branches above has set title, so its null start value does
  // not reach StepTitleValues. An abort while the picture was made stops the lists.
  const bool lists = (flags & (StepRoof | StepJunctions)) || ((flags & StepWindow) && step.Boxes);
  if (lists && !run.Aborted) {
    c.Title = StepTitleValues(run, step, title, TitleWorksOrder);
    PrintStepLists(c, flags);
  }
  // PrintStepLists leaves the number one past its last page, and the closing step takes that one
  // back. The step's own flags are tested, so this happens even when the filter has removed the
  // step's lists.
  if (step.Flags & StepClosing) --Channel.PageNumber;
}

void InitWorksOrder() { ReportHooks.Documents[ReportWorksOrder] = PrintWorksOrder; }

}  // namespace kelvor
