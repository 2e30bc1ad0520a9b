/*
 * Prints the priced table of labour, stock items and glass for a report step, and a totals table
 * when the step closes an item, an order or a batch. A call chooses the accumulation set to
 * report, takes the step's labour and picture, then builds keyed lines, sorts them and prints them
 * under the title block. What the steps of an item used is remembered during its counting pass, so
 * the steps must be counted in order, from the one flagged first, before the item's totals.
 */
#include "documents/cost_breakdown.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "calc/batch/batch_reports.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/pricing.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_fields.h"
#include "documents/page_lists.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "documents/step_pictures.h"
#include "documents/table_lines.h"
#include "documents/title_block.h"
#include "documents/works_order.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "model/setup_lookups.h"
#include "setupdata/report_toggles.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/structure_type_fields.h"
#include "setupscreens/report_toggles_setup.h"

namespace kelvor {

namespace {

constexpr std::initializer_list<int> CostColumns = {15, 66, 71, 80, 88, 97, 105, 113, 122};
// The accumulation sets the document reads.
constexpr int CalculationSet = 2, ItemSet = 3, OrderSet = 4, RunSet = 5;

// The counting pass of a job's item lays its pages out before the steps
// have added to the calculation and item sets (they add on the printing
// pass only): a step then reads its own element set, and the item's totals
// page takes a line for every stock item and the glass line that the item's
// steps had, so that the page count is the printing pass's.
constexpr int ElementSet = 1;
// Marks gathered over the steps of one item. StockSeen is indexed by stock number from 1, so its
// element 0 is unused. Marks are only ever set, so an item used by any step stays seen until the
// next first step clears them all.
struct CountingState {
  std::vector<bool> StockSeen;
  bool GlassSeen = false;
};
CountingState Counting;

// The bounds test covers the time after a reset, when the list is still empty and nothing counts
// as seen.
bool SeenOnCount(int32_t n) {
  return n < static_cast<int32_t>(Counting.StockSeen.size()) && Counting.StockSeen[static_cast<std::size_t>(n)];
}

const BoxLineCharacters& Inner() { return BoxLines(ReportOptions.InnerLineStyle); }

// What one section of the document prints: its labour and, for a window
// whose price is fixed, that price as the only total. Read is the set its
// lines come from.
struct Section {
  // Set decides the layout and the title, Read where the figures come from. They differ only on
  // the counting pass, where Read may be 1 (the step's own set) or 0 (the marks in Counting).
  int Set = CalculationSet;
  int Read = CalculationSet;
  double Minutes = 0;
  double Rate = 0;
  double LabourCost = 0;
  bool Fixed = false;
  double FixedTotal = 0;
};

// The table's lines before sorting: the key and the line's group (lines of
// one value above 0 stay on one page).
struct CostLine {
  // Keys fix the order of the table: 1000 labour, 2000 plus the sort number for stock items that
  // have one, 3000 for those without, from 4000 glass, 5000 the rule and 5001 the total.
  int Key = 0;
  std::string Text;
  int32_t Group = 0;
};

// A value in the last column, right-aligned in what is left of the page
// after column 122.
void PutTotal(double x, std::string& line) {
  // Depends on the line width in force, so the condensed width must be set before a line is built.
  // At a width of 137, say, the room is 14 and the 8-character value gets 6 spaces in front.
  const int room = Channel.LineWidth - 123;
  std::string text = RealToText(x, 8, 2);
  if (static_cast<int>(text.size()) < room) text.insert(0, static_cast<std::size_t>(room) - text.size(), ' ');
  OverwriteAt(text, line, 123);
}

std::string BlankTableLine() {
  std::string line = TextLine({});
  PutSeparators(line, CostColumns, SeparatorChar());
  return line;
}

// A quantity of a counted item keeps only its whole part, in its place.
std::string QuantityText(double q, int width, bool counted) {
  // 2.75 in 8 places is "   2.750" and becomes "   2", so its units digit still lines up with the
  // metre rows. Only the text is cut: the cost is worked out from the full quantity.
  std::string text = RealToText(q, width, 3);
  if (counted) text = text.substr(0, text.find('.'));
  return text;
}

void LabourLine(const Section& s, std::vector<CostLine>& lines, double& unitSum) {
  std::string line = BlankTableLine();
  OverwriteAt("LABOUR", line, 16);
  OverwriteAt("MINS", line, 67);
  OverwriteAt(RealToText(s.Minutes, 7, 2), line, 72);
  // The rate is shown for a single calculation only; a totals section sums the labour of several
  // item types and carries no rate.
  if (s.Set == CalculationSet) OverwriteAt(RealToText(s.Rate, 7, 2), line, 81);
  OverwriteAt(RealToText(s.LabourCost, 8, 2), line, 89);
  PutTotal(s.LabourCost, line);
  unitSum += s.LabourCost;
  lines.push_back({1000, line, 0});
}

// The stock items used in the set, from the last of the stock list to the
// first, at their prices after the order's discounts.
void StockLines(int set, std::vector<CostLine>& lines, double& unitSum, double& wastageSum) {
  const bool hideUnpriced = CostHideUnpriced();
  const int32_t count = CountTableRecords(SetupTables.StockItems);
  if (set == ElementSet) Counting.StockSeen.resize(static_cast<std::size_t>(count) + 1);
  // The prices read in the loop carry the order's discounts until RestoreStockPrices is called
  // after it. A return from inside the loop would leave the stock list discounted.
  ApplyOrderDiscounts();
  for (int32_t n = count; n >= 1; --n) {
    const SetupRecord& item = *TableRecord(SetupTables.StockItems, n);
    // Set 0 has no totals to read: an item that a step used gets quantity 1, just enough to pass
    // the test below and take up its line.
    const double quantity = set > 0 ? StockPricedTotal(n, 1, set) : SeenOnCount(n) ? 1 : 0;
    const double price = GetRealField(item, StockItemRec::Price1);
    // Marked before the unpriced items are dropped, since the totals page applies that same test
    // again for itself.
    if (set == ElementSet && quantity > 0) Counting.StockSeen[static_cast<std::size_t>(n)] = true;
    if (quantity <= 0 || (hideUnpriced && price <= 0)) continue;
    const double wastage = set > 0 ? StockWastageTotal(n, 1, set) : 0;
    const bool metres = GetFlagField(item, StockItemRec::PerMetre);
    const bool squareMetres = GetFlagField(item, StockItemRec::PerSquareMetre);
    const bool counted = !metres && !squareMetres;
    const double cost = quantity * price, wastageCost = wastage * price;
    std::string line = BlankTableLine();
    OverwriteAt(GetTextField(item, StockItemRec::StockCode).substr(0, 13), line, 2);
    OverwriteAt(GetTextField(item, StockItemRec::Description).substr(0, 50), line, 16);
    OverwriteAt(metres ? "MTR" : squareMetres ? "M2" : "QTY", line, 67);
    OverwriteAt(QuantityText(quantity, 8, counted), line, 72);
    OverwriteAt(RealToText(price, 7, 2), line, 81);
    OverwriteAt(RealToText(cost, 8, 2), line, 89);
    OverwriteAt(QuantityText(wastage, 7, counted), line, 98);
    OverwriteAt(RealToText(price, 7, 2), line, 106);
    OverwriteAt(RealToText(wastageCost, 8, 2), line, 114);
    PutTotal(cost + wastageCost, line);
    // Wastage is kept out of the unit sum, because the total line shows the two sums in separate
    // columns before adding them.
    unitSum += cost;
    wastageSum += wastageCost;
    const int sort = GetInt16Field(item, StockItemRec::I1);
    lines.push_back({sort == 0 ? 3000 : 2000 + sort, line, 0});
  }
  RestoreStockPrices();
}

void GlassLine(const std::string& description, double area, double cost, double wastageArea, double wastageCost,
               int key, std::vector<CostLine>& lines, double& unitSum, double& wastageSum) {
  // Noted before the line can be hidden, so that the item's totals page learns of priced glass
  // from any of its steps.
  if (cost > 0) Counting.GlassSeen = true;
  if (CostHideUnpriced() && cost <= 0) return;
  std::string line = BlankTableLine();
  OverwriteAt("GLASS", line, 2);
  OverwriteAt(description.substr(0, 50), line, 16);
  OverwriteAt("M2", line, 67);
  OverwriteAt(RealToText(area, 8, 3), line, 72);
  OverwriteAt(RealToText(cost, 8, 2), line, 89);
  OverwriteAt(RealToText(wastageArea, 7, 3), line, 98);
  OverwriteAt(RealToText(wastageCost, 8, 2), line, 114);
  PutTotal(cost + wastageCost, line);
  unitSum += cost;
  wastageSum += wastageCost;
  lines.push_back({key, line, 0});
}

// The calculation step's glass units from the parts list, or the glass
// totals of the set (on an item's counting pass, set 0: whether its steps
// had priced glass).
void GlassLines(int set, int16_t quantity, std::vector<CostLine>& lines, double& unitSum, double& wastageSum) {
  if (set == 0) {
    // The cost of 1 only stands for "there was priced glass": it keeps the line when unpriced
    // lines are hidden, and 0 drops it. When they are not hidden, the line is counted either way.
    GlassLine("GLASS", 0, Counting.GlassSeen ? 1 : 0, 0, 0, 4000, lines, unitSum, wastageSum);
    return;
  }
  if (set != CalculationSet && set != ElementSet) {
    const GlassTotals& g = Totals.Glass[0][static_cast<std::size_t>(set - 1)];
    GlassLine("GLASS", g.Area, g.PartValue, g.WastageArea, g.WastageValue, 4000, lines, unitSum, wastageSum);
    return;
  }
  int position = 0;
  // This walk moves the parts list's shared current record and leaves it past the end, so a caller
  // cannot rely on its earlier position.
  for (RewindBDList(); const PartsListEntry* entry = CurrentBDRecord(); NextBDRecord()) {
    // Entries that are not glass count too, so a pane third in the list gets key 4003 and the
    // panes keep the list's order.
    ++position;
    if (entry->Kind != EntryGlassPane || entry->Glass.Present != 1 || entry->Excluded) continue;
    // The list's figures are multiplied by the step's quantity here; the accumulated glass totals
    // above are printed as they stand.
    GlassLine(GlassUnitText(*entry), entry->SecondLength * quantity, entry->PartValue1 * quantity,
              entry->WastageQuantity * quantity, entry->WastageValue1 * quantity, 4000 + position, lines, unitSum,
              wastageSum);
  }
}

void TotalLines(const Section& s, double unitSum, double wastageSum, std::vector<CostLine>& lines) {
  // The rule and the total share group 1, so a page break cannot part them.
  lines.push_back({5000, DividerLine(CostColumns, Inner().JunctionUp), 1});
  std::string line = BlankTableLine();
  OverwriteAt("TOTAL", line, 67);
  // With a fixed price the two sums are left out, as they need not add up to the price shown.
  if (s.Fixed) {
    PutTotal(s.FixedTotal, line);
  } else {
    OverwriteAt(RealToText(unitSum, 8, 2), line, 89);
    OverwriteAt(RealToText(wastageSum, 8, 2), line, 114);
    PutTotal(unitSum + wastageSum, line);
  }
  lines.push_back({5001, line, 1});
}

void CostHeading(bool printing, bool continued, int& row) {
  const auto v = [] { return SeparatorChar(); };
  SendCondensed(printing, row, [] { return TopLine({}); });
  SendCondensed(printing, row, [&] { return CentredBoxLine(continued ? "COST BREAKDOWN (CONT)" : "COST BREAKDOWN"); });
  // The upper heading row has fewer columns: UNIT spans 71 to 97 and WASTAGE 97 to 122. The rule
  // below it then opens the separators at 80, 88, 105 and 113 that split them into quantity, price
  // and cost.
  SendCondensed(printing, row, [] { return DividerLine({15, 66, 71, 97, 122}, Inner().JunctionDown); });
  SendCondensed(printing, row, [&] {
    std::string line = TextLine({{" PART", 2}, {" UNIT", 81}, {"WASTAGE", 106}, {"  TOTAL", 123}});
    PutSeparators(line, {15, 66, 71, 97, 122}, v());
    return line;
  });
  SendCondensed(printing, row, [] { return PartRuleLine({15, 66}, 71, 122, {80, 88, 105, 113}, {97}); });
  SendCondensed(printing, row, [&] {
    std::string line = TextLine({{"NUMBER", 2},
                                 {"DESCRIPTION", 16},
                                 {"UNIT", 67},
                                 {"  QTY.", 72},
                                 {" PRICE", 81},
                                 {"  COST", 89},
                                 {"  QTY.", 98},
                                 {" PRICE", 106},
                                 {"  COST", 114},
                                 {"  COST", 123}});
    PutSeparators(line, CostColumns, v());
    return line;
  });
  SendCondensed(printing, row, [] { return DividerLine(CostColumns, Inner().Crossing); });
}

void CostFooting(bool printing, bool, int& row) {
  SendCondensed(printing, row, [] { return FootingLine(CostColumns); });
}

// The table of a section: built on the condensed page, sorted by key with
// equal keys in the order they were added, and printed under the heading.
void PrintCostTable(const TitleValues& values, const Section& s, int16_t quantity, bool printing, int& row) {
  const int32_t width = Channel.LineWidth;
  // The lines are built and cut at the condensed width, which PutTotal reads from the channel. The
  // normal width must be back before the title block and table are printed.
  Channel.LineWidth = Channel.CondensedWidth;
  std::vector<CostLine> built;
  double unitSum = 0, wastageSum = 0;
  LabourLine(s, built, unitSum);
  StockLines(s.Read, built, unitSum, wastageSum);
  GlassLines(s.Read, quantity, built, unitSum, wastageSum);
  // Must follow the three calls above, which fill the sums it prints.
  TotalLines(s, unitSum, wastageSum, built);
  std::stable_sort(built.begin(), built.end(), [](const CostLine& a, const CostLine& b) { return a.Key < b.Key; });
  PickList lines;
  for (const CostLine& l : built) {
    AddPickLine(l.Text, lines, l.Group);
    SetPickItemName(lines, CountListNodes(lines), RealToText(l.Key, 6, 0));
  }
  CutLinesToWidth(lines);
  Channel.LineWidth = width;
  PrintTitledLines(values, row, printing, lines, true, CostHeading, CostFooting);
  FreePickList(lines);
  if (printing) FinishBoxPage(ReportOptions.OuterLineStyle, 0, row);
}

// The set the call reads; 0 when it prints nothing.
int ChosenSet(const ReportRun& run, uint16_t flags) {
  // The batch report reads the run's set whatever the step's flags say; for the others, order
  // totals go before item totals when both are flagged.
  if (run.Kind == ReportBatchCostBreakdown) return RunSet;
  if (flags & StepOrderTotals) return OrderSet;
  if (flags & StepItemTotals) return CostNoItemTotals() ? 0 : ItemSet;
  return CalculationSet;
}

const ItemTypeRow& Row(int32_t itemType, int set) { return ItemTypeTotals(itemType, set); }

// Read must be chosen before this is called, as the minutes and cost come from that set. The rate
// is for display and is not multiplied here.
void TakeLabour(int32_t itemType, double rate, Section& s) {
  s.Minutes = Row(itemType, s.Read)[RowMinutes1];
  s.LabourCost = Row(itemType, s.Read)[RowLabourCost];
  s.Rate = rate;
}

}  // namespace

void PrintCostBreakdown(ReportRun& run, ReportStep& step, bool printNow, const std::string& batchDate,
                        const std::string& batchTime) {
  uint16_t flags = step.Flags;
  Section s;
  s.Set = ChosenSet(run, flags);
  if (s.Set == 0) return;
  const bool counting = !run.PrintingPass && run.Kind == ReportCostBreakdown;
  if (counting && (flags & StepFirst)) Counting = CountingState{};
  // On a job's counting pass set 2 is read as 1 and set 3 as 0, because neither has been added to
  // yet. The order's set and the batch's set are read as they are.
  s.Read = !counting ? s.Set : s.Set == CalculationSet ? ElementSet : s.Set == ItemSet ? 0 : s.Set;
  // The page number is raised before a table is printed, so the first step takes one off: from 1
  // it goes to 0 and back to 1.
  if (flags & StepFirst) --Channel.PageNumber;
  StepFilter(flags, ReportToggles.RunOnly[CostToggleA], CostMiscSteps(), CostWindowSteps(), CostRoofSteps(),
             ReportToggles.RunOnly[CostToggleB]);
  const int16_t mode = run.Kind == ReportBatchCostBreakdown ? TitleBatchCost : TitleItemCost;
  const auto titleValues = [&](const std::string& title) {
    TitleValues v = StepTitleValues(run, step, title, mode);
    v.BatchDate = batchDate;
    v.BatchTime = batchTime;
    return v;
  };

  // Stays null when none of the section flags tested below is set after the filter; the section
  // page is then skipped and its number not used.
  const char* title = nullptr;
  StepPicture picture;
  if (flags & StepRoof) {
    title = "COST BREAKDOWN - ROOF";
    const SetupRecord* roof = CurrentRoofSystem();
    TakeLabour(ItemTypeRoof, roof ? GetRealField(*roof, RoofSystemRec::LabourValue0) : 0, s);
    RoofStepPicture(titleValues(title), printNow, false, false, 12, picture);
  } else if (flags & StepBase) {
    title = "COST BREAKDOWN - BASE";
    TakeLabour(ItemTypeBase, 0, s);
  } else if (flags & StepJunctions) {
    title = "COST BREAKDOWN - MISCELLANEOUS";
    TakeLabour(ItemTypeSideJunctions, StructureTypeReal(ConsSystemField::JunctionLabourRate), s);
    JunctionStepPicture(titleValues(title), printNow, false, 5, picture);
  } else if (flags & StepWindow) {
    title = "COST BREAKDOWN - WINDOW";
    if (step.Window.PriceFromGrid) {
      // No labour is taken for a window priced from the grid, so its labour line shows zeros and
      // the total is the window's accumulated price.
      s.Fixed = true;
      s.FixedTotal = Row(ItemTypeWindow, s.Read)[static_cast<std::size_t>(LevelTotalValue(ItemTypeWindow, 1))];
    } else {
      const SetupRecord* system = TableRecord(SetupTables.PLSystems, step.Window.WindowSystem);
      TakeLabour(ItemTypeWindow, system ? GetRealField(*system, WindowSystemField::LabourRate) : 0, s);
    }
    WindowStepPicture(step, printNow, 12, picture);
  } else if (flags & StepCommon) {
    title = "COST BREAKDOWN - COMMON";
    TakeLabour(ItemTypeCommonItems, StructureTypeReal(ConsSystemField::CommonLabourRate), s);
  }
  if (title) {
    // Raised even when the run is aborted, so the numbering goes on although nothing is printed.
    ++Channel.PageNumber;
    if (!run.Aborted) {
      const TitleValues values = titleValues(title);
      int row = 1;
      WPCPTitle(values, row, printNow);
      if (picture.Beside) PrintPictureBeside(picture, printNow, row);
      PrintCostTable(values, s, step.Quantity, printNow, row);
    }
  }

  // A calculation step ends here; the item, order and batch sets go on to a totals page of their
  // own.
  if (s.Set == CalculationSet) return;
  ++Channel.PageNumber;
  Section totals;
  totals.Set = s.Set;
  totals.Read = s.Read;
  // Labour is summed over the five item types, whatever section was printed above. Fixed stays
  // false, so the total is the sum of the lines.
  for (int32_t itemType : {ItemTypeBase, ItemTypeWindow, ItemTypeRoof, ItemTypeSideJunctions, ItemTypeCommonItems}) {
    totals.Minutes += Row(itemType, s.Read)[RowMinutes1];
    totals.LabourCost += Row(itemType, s.Read)[RowLabourCost];
  }
  const TitleValues values = titleValues(s.Set == ItemSet    ? "COST BREAKDOWN - ITEM TOTALS"
                                         : s.Set == OrderSet ? "COST BREAKDOWN - ORDER ITEM TOTALS"
                                                             : "BATCH COST BREAKDOWN");
  int row = 1;
  WPCPTitle(values, row, printNow);
  PrintCostTable(values, totals, step.Quantity, printNow, row);
}

void InitCostBreakdown() {
  // The batch date and time are left to their defaults here; they matter only to a caller that
  // passes them itself.
  ReportHooks.Documents[ReportCostBreakdown] = [](ReportRun& run, ReportStep& step, bool printNow) {
    PrintCostBreakdown(run, step, printNow);
  };
}

}  // namespace kelvor
