/*
 * Turns the run's accumulated totals and the optimised bar groups into text lines, one for a
 * demanded stock item or part number and optional ones for labour and glass, and prints them as a
 * ruled table. A line begins with its demand code, so sorting the text orders the table; the
 * numbering then overwrites the code. Printing builds the same lines on the counting and the
 * printing pass and sends them only on the latter, which keeps the row and page counts alike.
 */
#include "documents/batch_demand.h"

#include <algorithm>
#include <vector>

#include "calc/partslist/pricing.h"
#include "calc/partslist/total_sets.h"
#include "documents/page_lists.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/table_lines.h"
#include "documents/title_block.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "setupdata/report_toggles.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

// Separator columns. DemandLine starts its fields one column to the right of these and cuts the
// part number to 15 characters (columns 6 to 20) and the description to 44 (22 to 65), so that
// neither runs into the separator put in later.
constexpr std::initializer_list<int> Columns = {5, 21, 66, 75};
constexpr int LabourCode = 0;
constexpr int GlassCode = 999;
constexpr int RunSet = 5;

int Outer() { return ReportOptions.OuterLineStyle; }

std::string DemandLine(int code, const std::string& partNumber, const std::string& description,
                       const std::string& quantity, const char* unit) {
  std::string line = BlankBoxLine(Outer());
  OverwriteAt(RealToText(code, 3, 0), line, 2);
  OverwriteAt(partNumber.substr(0, 15), line, 6);
  OverwriteAt(description.substr(0, 44), line, 22);
  OverwriteAt(quantity, line, 67);
  OverwriteAt(unit, line, 76);
  return line;
}

// The bars the optimisation cut for a part number: the groups of that key
// (one per finish) each count the bar of their last piece.
int32_t BarsOf(const OptimisedGroups& groups, const std::string& partNumber) {
  // A group whose last piece lies on bar 4 adds 4, so the pieces must stand in bar order, with the
  // bars numbered from 1 in each group.
  int32_t bars = 0;
  for (const OptimisedGroup& g : groups)
    if (g.BarCode.str() == partNumber && !g.Pieces.empty()) bars += g.Pieces.back().BarNumber;
  return bars;
}

// The labour minutes of the run over the window, roof, side-junction,
// common-parts and base tables.
double RunLabourMinutes() {
  double minutes = 0;
  for (const auto& table : Totals.ItemRows) minutes += table[RunSet][RowMinutes1];
  return minutes;
}

// The row advances on the counting pass too; otherwise the two passes would break pages at
// different places.
void SendHeadingLine(bool printing, int& row, const std::string& line) {
  if (printing) OutLine(line);
  ++row;
}

void DemandHeading(bool printing, bool, int& row) {
  const char v = SeparatorChar();
  SendHeadingLine(printing, row, TopLine(Columns));
  std::string line = TextLine({{"ITM", 2}, {"PART", 6}});
  PutSeparators(line, Columns, v);
  SendHeadingLine(printing, row, line);
  line = TextLine({{"NO.", 2}, {"NUMBER", 6}, {"DESCRIPTION", 22}, {"QUANTITY", 67}, {"UNIT", 76}});
  PutSeparators(line, Columns, v);
  SendHeadingLine(printing, row, line);
  SendHeadingLine(printing, row, DividerLine(Columns, BoxLines(ReportOptions.InnerLineStyle).Crossing));
}

void DemandFooting(bool printing, bool, int& row) { SendHeadingLine(printing, row, FootingLine(Columns)); }

}  // namespace

PickList BuildDemandLines(const OptimisedGroups& groups) {
  const BatchDemandToggles toggles = BatchDemandSwitches();
  PickList lines;
  std::vector<std::string> barsListed;
  for (int32_t n = 1; n <= CountTableRecords(SetupTables.StockItems); ++n) {
    const SetupRecord& item = *TableRecord(SetupTables.StockItems, n);
    const int code = GetInt16Field(item, StockItemRec::LabelCode);
    if (code <= 0) continue;
    const std::string partNumber = GetTextField(item, StockItemRec::SecondCode);
    std::string quantity;
    const char* unit = "QTY";
    if (IsBarOptimisedItem(n)) {
      // BarsOf already sums all groups of a part number, so a second stock item with the same
      // number would demand the same bars twice. The first item found lends the line its code and
      // description.
      if (std::find(barsListed.begin(), barsListed.end(), partNumber) != barsListed.end()) continue;
      barsListed.push_back(partNumber);
      quantity = RealToTextOrEmpty(BarsOf(groups, partNumber), 5, 0);
      unit = "BAR";
    } else {
      double q = StockPricedTotal(n, 1, RunSet);
      if (toggles.IncludeWastage) q += StockWastageTotal(n, 1, RunSet);
      const bool bar = GetFlagField(item, StockItemRec::F8);
      quantity = RealToTextOrEmpty(q, bar ? 8 : 5, bar ? 2 : 0);
      if (bar) unit = "MTR";
    }
    // A quantity that comes out as blank text gives no line. The labour and glass lines below have
    // no such test and appear whatever their value.
    if (TrimBoth(quantity).empty()) continue;
    AddPickLine(DemandLine(code, partNumber, GetTextField(item, StockItemRec::Description), quantity, unit), lines, 0);
  }
  if (toggles.LabourLine)
    AddPickLine(DemandLine(LabourCode, "LABOUR", "LABOUR", RealToTextOrEmpty(RunLabourMinutes(), 5, 0), "MINS"), lines,
                0);
  if (toggles.GlassLine) {
    // Glass sets are stored from 0, so set 5 is at index 4, while RunLabourMinutes indexes its
    // rows by the set number itself.
    const GlassTotals& glass = Totals.Glass[0][RunSet - 1];
    const double area = glass.Area + (toggles.IncludeWastage ? glass.WastageArea : 0);
    AddPickLine(DemandLine(GlassCode, "GLASS", "GLASS", RealToTextOrEmpty(area, 8, 2), "M2"), lines, 0);
  }
  // Sorting must come before numbering: the codes that give the order are gone once the line
  // numbers are written over them.
  SortPickList(lines, false, true);
  int32_t counter = 1;
  NumberLines(counter, lines, 1, 3, 0, 0);
  CutLinesToWidth(lines);
  for (PickListNode& node : lines.Nodes) {
    std::string text = node.Text.value_or("");
    PutSeparators(text, Columns, SeparatorChar());
    node.Text = text;
  }
  return lines;
}

void PrintBatchDemand(const OptimisedGroups& groups, bool printing, int32_t batchNumber, const std::string& date,
                      const std::string& time) {
  ++Channel.PageNumber;
  TitleValues title;
  title.Title = "BATCH MATERIALS DEMAND";
  title.BatchNo = batchNumber;
  title.BatchDate = date;
  title.BatchTime = time;
  title.Mode = TitleBatchDemand;
  int row = 1;
  WPCPTitle(title, row, printing);
  PickList lines = BuildDemandLines(groups);
  PrintTitledLines(title, row, printing, lines, false, DemandHeading, DemandFooting);
  FreePickList(lines);
  if (printing) FinishBoxPage(0, 0, row);
}

}  // namespace kelvor
