/*
 * Prints the batch reports, taking the bar reports from the optimisation file and the bars built
 * from it. RunBatchReports chooses the report; all but the labels are laid out twice, first to
 * count the pages and then to print them, so page breaks must not depend on whether lines go out.
 * PrintBarOptimisation prints the contents list and then hands each stock group to PrintGroup,
 * which fills columns side by side and keeps their rows until the page is complete. The labels
 * instead go out in one pass, piece by piece, from the lines stored during the walk.
 */
#include "calc/batch/batch_reports.h"

#include <algorithm>
#include <vector>

#include "calc/batch/batch_files.h"
#include "calc/batch/batch_pieces.h"
#include "calc/partslist/parts_list.h"
#include "documents/batch_demand.h"
#include "documents/cost_breakdown.h"
#include "documents/label_printing.h"
#include "documents/report_run.h"
#include "documents/report_options.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_swap.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

constexpr int32_t EndCodeNames = 667;
constexpr int ColumnWidthUnit = 40;
constexpr int HeaderLines = 10;   // the page header takes lines 1 to 9
constexpr int HeadingRows = 4;    // the piece table's headings
// Positions of the vertical rules in a piece row, counted from 1. The cells start one further on,
// at 9, 17, 21, 25, 31 and 35, so a rule cannot move without its text.
const int Separators[] = {8, 16, 20, 24, 30, 34};

// The report's page as it is laid out: the number of the next line, and
// whether the lines go out.
struct Page {
  bool Printing = false;
  int32_t Count = 1;
  int Style = 2;  // the frame
  int Inner = 1;  // the rules
  int32_t Batch = 0;
  std::string Date;
  std::string Time;
};

// The line is counted even when it is not sent. The page breaks rest on Count, which is what makes
// both passes break at the same places.
void Emit(Page& p, const std::string& line) {
  if (p.Printing) OutLine(line);
  ++p.Count;
}

void PageHeader(Page& p, const std::string& title) {
  ++Channel.PageNumber;
  p.Count = 1;
  Emit(p, "");
  Emit(p, "");
  Emit(p, PageHeadingText("BAR OPTIMISATION"));
  Emit(p, BoxTopText(p.Style, 0));
  std::string line = BlankBoxLine(p.Style);
  OverwriteAt("BATCH NUMBER", line, 2);
  OverwriteAt(": " + SixDigitText(p.Batch), line, 16);
  OverwriteAt("BATCH DATE", line, 44);
  OverwriteAt(": " + p.Date, line, 55);
  Emit(p, line);
  line = BlankBoxLine(p.Style);
  OverwriteAt("BATCH TIME", line, 44);
  OverwriteAt(": " + p.Time, line, 55);
  Emit(p, line);
  Emit(p, BlankBoxLine(p.Style));
  line = BlankBoxLine(p.Style);
  // Centres the title: the 14 characters of "BATCH CONTENTS" on a line of 80 are put at 33.
  OverwriteAt(title, line, (Channel.LineWidth - static_cast<int>(title.size())) / 2);
  Emit(p, line);
  Emit(p, BoxBottomText(p.Style, 0));
}

void FinishPage(Page& p) {
  // Count is the number of the next line, so the last one used is one less.
  if (p.Printing) FinishBoxPage(0, 0, p.Count - 1);
}

std::string Mark(char c) { return std::string(1, c); }

// The contents list's box lines with their column marks.
std::string ContentsTop(const Page& p) {
  std::string line = BoxTopText(p.Style, 0);
  PutColumnMarks(Mark(BoxLines(p.Inner).JunctionDown), line);
  return line;
}
std::string ContentsBottom(const Page& p) {
  std::string line = BoxBottomText(p.Style, 0);
  PutColumnMarks(Mark(BoxLines(p.Inner).JunctionUp), line);
  return line;
}

void ContentsHeadings(Page& p) {
  Emit(p, ContentsTop(p));
  std::string line;
  ColumnRuleLine(p.Style, 0, Mark(BoxLines(p.Inner).Vertical), line);
  // Copied while the row is still blank, so the second heading row does not show the first row's
  // words.
  std::string first = line;
  OverwriteAt(" ORDER", first, 2);
  OverwriteAt(" CLIENT", first, 10);
  Emit(p, first);
  OverwriteAt(" NUMBER", line, 2);
  OverwriteAt(" REFERENCE", line, 10);
  OverwriteAt("ORDER ITEM", line, 33);
  OverwriteAt("BIN", line, 73);
  Emit(p, line);
  ColumnRuleLine(p.Style, p.Inner, Mark(BoxLines(p.Inner).Crossing), line);
  Emit(p, line);
}

// Contents lines and pieces lie mixed in the file, told apart by the first byte of a record. The
// kept lines stay in the order in which the walk wrote them, and reading ends at the first record
// that cannot be read.
std::vector<std::string> ContentsLines() {
  std::vector<std::string> lines;
  platform::DosFile file;
  if (int rc = platform::OpenFile(file, OptimisationFilePath(), platform::FileMode::ReadOnly); rc != platform::IoOk)
    FatalError("Error in PrintBarOptimisation", "OPTIM.$$$ cannot be opened", rc);
  OptimisationRecord record;
  for (int64_t n = 0; ReadOptimisationRecord(file, n, record); ++n)
    if (record[0] == OptimisationContentsVariant) lines.push_back(DecodeContentsLine(record.data()));
  platform::CloseFile(file);
  return lines;
}

void PrintContents(Page& p) {
  const std::vector<std::string> lines = ContentsLines();
  PageHeader(p, "BATCH CONTENTS");
  ContentsHeadings(p);
  std::string previous;
  bool first = true;
  for (const std::string& record : lines) {
    if (p.Count >= Channel.PageLines - 3) {
      Emit(p, ContentsBottom(p));
      FinishPage(p);
      PageHeader(p, "BATCH CONTENTS");
      ContentsHeadings(p);
      first = true;
    }
    std::string line = record;
    // The order's number and client show only on its first line of a page.
    if (!first && line.substr(0, 32) == previous.substr(0, 32)) {
      std::string blank;
      ColumnRuleLine(p.Style, 0, Mark(BoxLines(p.Inner).Vertical), blank);
      line = blank.substr(0, 32) + (line.size() > 32 ? line.substr(32) : "");
    }
    // Keeps the record as it was read. Were the blanked line kept, the next comparison would fail
    // and the order number would come back on every second line.
    previous = record;
    first = false;
    Emit(p, line);
  }
  Emit(p, ContentsBottom(p));
  FinishPage(p);
}

// One column of the cutting lists: a box of Width characters whose rows
// are kept until the page is printed.
struct Column {
  std::vector<std::string> Rows;
  int32_t Count = HeaderLines + HeadingRows;  // the line its next row takes
  // While false, the headings are still to be added and the next bar is taken without testing
  // whether it fits.
  bool HasBars = false;
};

// A width below 2 is raised to 2, so that both edge characters have a place.
std::string ColumnLine(int width, char left, char fill, char right) {
  std::string s(static_cast<std::size_t>(std::max(width, 2)), fill);
  s.front() = left;
  s.back() = right;
  return s;
}

// Positions count from 1, and those beyond the end are dropped, which keeps a narrow column within
// its row.
void PutSeparators(std::string& row, char c, std::initializer_list<int> at) {
  for (int n : at)
    if (n <= static_cast<int>(row.size())) row[static_cast<std::size_t>(n - 1)] = c;
}

void Put(std::string& row, const std::string& text, int at) { OverwriteAt(text, row, at); }

// Builds the rows of one column. It holds a pointer to the caller's page, which must outlive it,
// and takes the line characters from that page's two styles: the outer for the frame, the inner
// for the rules.
struct Cutting {
  const Page* P;
  int Width;
  std::string EndNames(uint8_t code) const { return PickItemText(Names.TextList, code, ""); }
  ResourceItem Names;
  const BoxLineCharacters& Frame() const { return BoxLines(P->Style); }
  const BoxLineCharacters& Rule() const { return BoxLines(P->Inner); }

  std::string Blank() const { return ColumnLine(Width, Frame().Vertical, ' ', Frame().Vertical); }
  std::string Table() const {
    std::string row = Blank();
    for (int n : Separators) PutSeparators(row, Rule().Vertical, {n});
    return row;
  }
  // The junction tells which side the piece table is on: upward ones close the table above a bar's
  // title rows, downward ones open the table below them.
  std::string Divider(char junction) const {
    std::string row = ColumnLine(Width, Frame().JunctionRight, Rule().Horizontal, Frame().JunctionLeft);
    for (int n : Separators) PutSeparators(row, junction, {n});
    return row;
  }
  std::string Top(bool separators) const {
    std::string row = ColumnLine(Width, Frame().TopLeft, Frame().Horizontal, Frame().TopRight);
    if (separators)
      for (int n : Separators) PutSeparators(row, Frame().JunctionDown, {n});
    return row;
  }
  std::string Bottom(bool separators) const {
    std::string row = ColumnLine(Width, Frame().BottomLeft, Frame().Horizontal, Frame().BottomRight);
    if (separators)
      for (int n : Separators) PutSeparators(row, Frame().JunctionUp, {n});
    return row;
  }
  std::string Plain() const { return ColumnLine(Width, Frame().JunctionRight, Rule().Horizontal, Frame().JunctionLeft); }

  // Adds exactly the four rows that HeadingRows counts. The rules at 24 and 34 are left out of the
  // upper row, because "LEFT END" and "RIGHT END" run across them.
  void Headings(Column& c) const {
    c.Rows.push_back(Top(true));
    std::string row = Blank();
    PutSeparators(row, Rule().Vertical, {8, 16, 20, 30});
    Put(row, " ITEM", 2);
    Put(row, "LEFT END", 21);
    Put(row, "RIGHT END", 31);
    c.Rows.push_back(row);
    row = Blank();
    PutSeparators(row, Rule().Vertical, {8, 16});
    // The rule is drawn first and the junctions are then put over it. It stops before the last
    // character, which is the frame.
    for (int n = 21; n < Width; ++n) row[static_cast<std::size_t>(n - 1)] = Rule().Horizontal;
    PutSeparators(row, Rule().JunctionRight, {20});
    PutSeparators(row, Rule().Crossing, {30});
    PutSeparators(row, Rule().JunctionDown, {24, 34});
    c.Rows.push_back(row);
    row = Table();
    Put(row, "  NO.", 2);
    Put(row, "LENGTH", 9);
    Put(row, "BIN", 17);
    Put(row, "CUT", 21);
    // In the DOS character set F8 is the degree sign.
    Put(row, " DEG\xF8", 25);
    Put(row, "CUT", 31);
    Put(row, " DEG\xF8", 35);
    c.Rows.push_back(row);
  }
};

// Angles of 45 and 0 leave the cell empty; others, such as 22.5, are shown with one decimal.
std::string AngleText(double angle) {
  if (RealEqual(angle, 45) || RealEqual(angle, 0)) return "";
  return RealToText(angle, 5, 1);
}

// Used adds up whole stock lengths. Wastage takes what is left of all bars, Net only what is left
// of bars too short to retain, and Retained counts the others.
struct GroupTotals {
  double Used = 0;
  double Wastage = 0;
  double Net = 0;
  int32_t Retained = 0;
};

struct BarFigures {
  double Remaining = 0;  // after saw cuts and allowances
  double Leftover = 0;   // the stock less the pieces' own lengths
};

// Both figures start from the full stock length. For pieces of 2500 and 3000 overall in a bar of
// 6000, Leftover is 500, while Remaining follows PieceBarLength, piece by piece, with the saw cuts
// and allowances.
BarFigures Figures(const OptimisedGroup& g, BarRange bar, const OptimisationSettings& s) {
  BarFigures f{g.StockLength, g.StockLength};
  for (std::size_t i = bar.First; i < bar.End; ++i) {
    f.Remaining = PieceBarLength(f.Remaining, g.Pieces[i], s);
    f.Leftover -= PieceOverallLength(g.Pieces[i]);
  }
  return f;
}

void AddBar(GroupTotals& t, const OptimisedGroup& g, const BarFigures& f, const OptimisationSettings& s) {
  t.Used += g.StockLength;
  t.Wastage += s.WasteWithoutSawCuts ? f.Leftover : f.Remaining;
  // The choice to retain goes by Remaining, whichever figure is counted as waste. With a minimum
  // of 1000, a bar with 400 left adds to both wastages; one with 1200 left adds to Wastage alone
  // and is counted as retained.
  if (f.Remaining < s.MinimumRetainLength)
    t.Net += s.NetWasteWithoutSawCuts ? f.Leftover : f.Remaining;
  else
    ++t.Retained;
}

// Adds four rows for the bar's title and its dividers, then one for each piece. PrintGroup counts
// on n + 4 rows for a bar of n pieces, so the two must change together.
void BarRows(const Cutting& k, Column& c, const OptimisedGroup& g, BarRange bar, const BarFigures& f) {
  c.Rows.push_back(k.Divider(k.Rule().JunctionUp));
  std::string row = k.Blank();
  Put(row, "BAR NO : " + std::to_string(g.Pieces[bar.First].BarNumber), 2);
  Put(row, "LENGTH :" + RealToText(g.StockLength, 5, 0) + "mm", 22);
  c.Rows.push_back(row);
  row = k.Blank();
  Put(row, "REMAINING :" + RealToText(f.Remaining, 5, 0) + "mm", 19);
  c.Rows.push_back(row);
  c.Rows.push_back(k.Divider(k.Rule().JunctionDown));
  for (std::size_t i = bar.First; i < bar.End; ++i) {
    const OptimisedPiece& piece = g.Pieces[i];
    row = k.Table();
    Put(row, RealToText(piece.CutNumber, 5, 0), 2);
    Put(row, RealToText(piece.CutLength, 5, 0), 9);
    Put(row, RealToText(piece.Bin, 3, 0), 17);
    Put(row, k.EndNames(piece.EndCode1), 21);
    Put(row, AngleText(piece.EndAngle1), 25);
    Put(row, k.EndNames(piece.EndCode2), 31);
    Put(row, AngleText(piece.EndAngle2), 35);
    c.Rows.push_back(row);
  }
}

// Takes nine rows and one for each retained bar, or ten when there are none; PrintGroup reserves
// its room from this. The totals must already include every bar of the group.
void SummaryRows(const Cutting& k, Column& c, const OptimisedGroup& g, const GroupTotals& t,
                 const OptimisationSettings& s) {
  c.Rows.push_back(k.Top(false));
  std::string row = k.Blank();
  Put(row, "BAR SUMMARY", 15);
  c.Rows.push_back(row);
  c.Rows.push_back(k.Plain());
  const auto line = [&](const std::string& label, const std::string& value, int at) {
    std::string r = k.Blank();
    Put(r, label, 5);
    Put(r, value, at);
    c.Rows.push_back(r);
  };
  // Avoids a division by zero when there are no bars, and the percentages are then 0. With 12000
  // mm used and 900 mm wasted the line shows 7.50 %.
  const double used = t.Used > 0 ? t.Used : 1;
  line("TOTAL BAR USED    :", RealToText(t.Used, 7, 0) + " mm", 27);
  line("REQUESTED WASTAGE :", RealToText(s.RequestedWastage, 6, 2) + " %", 28);
  line("TOTAL WASTAGE     :", RealToText(t.Wastage / used * 100, 6, 2) + " %", 28);
  line("NET WASTAGE       :", RealToText(t.Net / used * 100, 6, 2) + " %", 28);
  line("MIN RETAIN LENGTH :", RealToText(s.MinimumRetainLength, 7, 0) + " mm", 27);
  bool any = false;
  // The totals hold only the number of retained bars, so their lengths are worked out again. The
  // same limit as in AddBar makes the lines agree with that number.
  for (BarRange bar : GroupBars(g)) {
    const BarFigures f = Figures(g, bar, s);
    if (f.Remaining < s.MinimumRetainLength) continue;
    line(any ? "" : "RETAINED BAR      :", RealToText(f.Remaining, 7, 0) + " mm", 27);
    any = true;
  }
  if (!any) line("RETAINED BAR      :", "NONE", 30);
  c.Rows.push_back(k.Bottom(false));
}

std::string GroupTitle(const OptimisedGroup& g, bool continued) {
  std::string title = "CUTTING LIST FOR " + g.BarCode.str() + " " + g.Description.str() + " " + g.FinishName.str();
  return continued ? title + " (CONT)" : title;
}

void PrintPageRows(Page& p, const Cutting& k, std::vector<Column>& columns) {
  std::size_t rows = 0;
  for (const Column& c : columns) rows = std::max(rows, c.Rows.size());
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    // A column that has run out of rows is filled with blanks, which keeps the columns to its
    // right in place.
    for (const Column& c : columns) line += r < c.Rows.size() ? c.Rows[r] : std::string(k.Width, ' ');
    Emit(p, TrimTrailing(line));
  }
  FinishPage(p);
}

// Each turn of the outer loop makes one page, and the totals run on across pages. A group without
// bars still gets a page with its summary, since summaryDone starts false.
void PrintGroup(Page& p, Cutting& k, int count, const OptimisedGroup& g, const OptimisationSettings& s) {
  const std::vector<BarRange> bars = GroupBars(g);
  GroupTotals totals;
  std::size_t next = 0;
  bool summaryDone = false;
  bool continued = false;
  while (next < bars.size() || !summaryDone) {
    std::vector<Column> columns(static_cast<std::size_t>(count));
    std::size_t col = 0;
    // Fill the columns from the left with the bars that fit.
    for (; col < columns.size() && next < bars.size(); ++col) {
      Column& c = columns[col];
      while (next < bars.size()) {
        const auto n = static_cast<int32_t>(bars[next].End - bars[next].First);
        if (c.HasBars && c.Count >= Channel.PageLines - n - 6) break;
        if (!c.HasBars) k.Headings(c);
        const BarFigures f = Figures(g, bars[next], s);
        BarRows(k, c, g, bars[next], f);
        AddBar(totals, g, f, s);
        c.HasBars = true;
        c.Count += n + 4;
        ++next;
      }
      if (next == bars.size()) {
        // The last bar is taken: its summary follows it when it fits.
        if (c.Count < Channel.PageLines - totals.Retained - 10) {
          SummaryRows(k, c, g, totals, s);
          summaryDone = true;
        } else {
          c.Rows.push_back(k.Bottom(true));
        }
        // The break passes over the loop's own step, so col is moved on here to name the first
        // free column.
        ++col;
        break;
      }
      c.Rows.push_back(k.Bottom(true));
    }
    // Or the first column left without bars, on this page or the next.
    if (next == bars.size() && !summaryDone && col < columns.size()) {
      SummaryRows(k, columns[col], g, totals, s);
      summaryDone = true;
    }
    // Must come before the rows: it sets Count back to 1, and the rows and the page end count on
    // from there.
    PageHeader(p, GroupTitle(g, continued));
    PrintPageRows(p, k, columns);
    continued = true;
  }
}

}  // namespace

void PrintBarOptimisation(const OptimisedGroups& groups, bool printing, int32_t batchNumber, const std::string& date,
                          const std::string& time) {
  Page p;
  p.Printing = printing;
  p.Style = ReportOptions.OuterLineStyle;
  p.Inner = ReportOptions.InnerLineStyle;
  p.Batch = batchNumber;
  p.Date = date;
  p.Time = time;
  // Each pass starts again from 0, so PageNumber ends as the pages of that pass alone.
  Channel.PageNumber = 0;
  PrintContents(p);
  const OptimisationSettings s = CurrentOptimisationSettings();
  // One column for each full 40 characters, but at least one and at most three: a line of 132
  // characters gives three columns of 44.
  const int count = std::clamp(Channel.LineWidth / ColumnWidthUnit, 1, 3);
  Cutting k{&p, Channel.LineWidth / count, LoadResource(EndCodeNames)};
  for (const OptimisedGroup& g : groups) PrintGroup(p, k, count, g, s);
}

// Goes through the pieces in the order of the optimised bars, not in the order in which the walk
// stored their lines.
void PrintCuttingListLabels(const OptimisedGroups& groups, int32_t batchNumber) {
  platform::DosFile file;
  if (int rc = platform::OpenFile(file, CuttingListFilePath(), platform::FileMode::ReadOnly); rc != platform::IoOk)
    FatalError("Error in PrintCuttingListLabels", "BCLL.$$$ cannot be opened", rc);
  const PartsListEntry buffer;
  LabelDataRecord data;
  data.BatchNumber = batchNumber;
  int32_t label = 1;
  for (const OptimisedGroup& g : groups) {
    for (const OptimisedPiece& piece : g.Pieces) {
      // A piece without a stored line gets no label and uses up no label number.
      if (piece.CuttingListPosition <= 0) continue;
      ReadCuttingListLine(file, piece.CuttingListPosition);
      // Held at the top of the 16-bit field, as the label number is below, so that large numbers
      // do not turn negative.
      data.PieceNumber = static_cast<int16_t>(std::min(piece.BarNumber, 32767));
      data.FirstBin = piece.Bin;
      data.LabelNumber = static_cast<int16_t>(std::min(label, 32767));
      PrintLabel(data, &buffer, FieldReplay);
      ++label;
    }
  }
  // The closing call without an entry is made only when at least one label went out, as label
  // moves past 1 with the first.
  if (label > 1) PrintLabel(data, nullptr, FieldReplay);
  FreePickList(TemplateFields.FieldValueList);
  platform::CloseFile(file);
}

namespace {

// The batch's cost breakdown: a counting pass, then the printing pass, each
// counting its pages from 1.
void PrintBatchCostBreakdown(int32_t batchNumber, const std::string& date, const std::string& time) {
  ReportRun run;
  run.Kind = ReportBatchCostBreakdown;
  run.BatchNumber = batchNumber;
  ReportStep step;
  step.Quantity = 1;
  step.BatchNumber = batchNumber;
  step.Flags = StepFirst;
  for (bool printing : {false, true}) {
    run.PrintingPass = printing;
    Channel.PageNumber = 1;
    PrintCostBreakdown(run, step, printing, date, time);
    // Set between the passes, so the total is known before the first page is printed.
    if (!printing) Channel.PageCount = Channel.PageNumber;
  }
}

}  // namespace

void RunBatchReports(uint8_t kind, int32_t batchNumber) {
  if (!BatchRun.Cancelled && kind == ReportBatchCostBreakdown)
    PrintBatchCostBreakdown(batchNumber, TodayText(), TimeText());
  if (!BatchRun.Cancelled && (kind == ReportBarOptimisation || kind == ReportBarLabels || kind == ReportBatchDemand)) {
    // Taken once for both passes, so all pages carry the same date and time even if the clock
    // moves on meanwhile.
    const std::string date = TodayText();
    const std::string time = TimeText();
    // The setup tables make room for the bars while they are built and
    // printed (in low-memory mode, or when the heap is short); the
    // materials demand reads the stock items and their run totals, so for
    // it they stay.
    const bool swap = kind != ReportBatchDemand;
    if (swap) DumpSetups();
    OptimisedGroups groups;
    BuildOptimisedBars(groups);
    if (kind == ReportBarOptimisation) {
      PrintBarOptimisation(groups, false, batchNumber, date, time);
      // Read between the passes, because the second call sets PageNumber back to 0.
      const int32_t pages = Channel.PageNumber;
      Channel.PageCount = pages;
      PrintBarOptimisation(groups, true, batchNumber, date, time);
    } else if (kind == ReportBatchDemand) {
      // Set to 0 before both passes here, whereas PrintBarOptimisation does this for itself.
      Channel.PageNumber = 0;
      PrintBatchDemand(groups, false, batchNumber, date, time);
      Channel.PageCount = Channel.PageNumber;
      Channel.PageNumber = 0;
      PrintBatchDemand(groups, true, batchNumber, date, time);
    } else {
      PrintCuttingListLabels(groups, batchNumber);
    }
    // The bars are freed before the setup tables return, so the two need not share the memory.
    FreeOptimisedGroups(groups);
    if (swap) UndumpSetups();
  }
  // Reached for a cancelled run and for any kind of report, so no entries are left for the next
  // calculation.
  ClearBDList();
}

}  // namespace kelvor
