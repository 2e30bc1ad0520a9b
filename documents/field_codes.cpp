// The values of the template field codes: FormatField tries the label
// counters, then the codes that need no stock item (the step, the job and
// order, the totals, the roof and its question script), then those of the
// entry's stock item or, for an entry without one, of its glass.
#include <array>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/structure/order_totals.h"
#include "documents/entry_bytes.h"
#include "documents/part_lines.h"
#include "documents/template_fields.h"
#include "foundation/dates.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "model/roof_questions.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"

namespace kelvor {

namespace {

constexpr int OrderItemSet = 3;

// The number formats of the table: whole numbers (blank below 0.001), n.d
// (zero printed), n.d or blank, and an angle printed only when it is odd.
std::string Whole(double x, int width) { return RealToTextOrEmpty(x, width, 0); }
std::string Fixed(double x, int width, int decimals) { return RealToText(x, width, decimals); }
std::string FixedOrBlank(double x, int width, int decimals) { return RealToTextOrEmpty(x, width, decimals); }
std::string OddAngleText(double angle, int width, int decimals) {
  return OddAngle(angle) ? RealToText(angle, width, decimals) : std::string();
}

// A code in one of the runs of five codes: Formats[i] for code First + i.
struct WidthDecimals {
  int Width;
  int Decimals;
};
// The end is exclusive: first 14 with count 9 covers codes 14 to 22.
bool InRun(int32_t code, int32_t first, int32_t count) { return code >= first && code < first + count; }

const std::array<WidthDecimals, 5> Lengths04567 = {{{4, 0}, {0, 0}, {5, 0}, {6, 0}, {7, 0}}};
// Only the first two widths are swapped against Lengths04567: the first code of a run has width 0
// here and width 4 there. The two tables are not interchangeable.
const std::array<WidthDecimals, 5> Lengths04567Marked = {{{0, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}};

// The order-item total set of the step's kind: windows, side junctions or
// roof; none for other steps.
const ItemTypeRow* StepTotals(uint16_t flags) {
  // The first matching bit wins, in the order 4, 64, 32. A step with flags 68 therefore gets the
  // window totals.
  if (flags & 4) return &ItemTypeTotals(ItemTypeWindow, OrderItemSet);
  if (flags & 64) return &ItemTypeTotals(ItemTypeSideJunctions, OrderItemSet);
  if (flags & 32) return &ItemTypeTotals(ItemTypeRoof, OrderItemSet);
  return nullptr;
}

double StepSellingAmount(uint16_t flags) {
  // The bits must be tested in the same order as in StepTotals, because the row comes from there
  // and the column is chosen here. A different order could pair one kind's row with another kind's
  // column. Since the tested bit is set, StepTotals does not return null here.
  if (flags & 4) return (*StepTotals(flags))[static_cast<std::size_t>(LevelTotalValue(ItemTypeWindow, 2))];
  if (flags & 64)
    return (*StepTotals(flags))[static_cast<std::size_t>(LevelTotalValue(ItemTypeSideJunctions, 2))];
  if (flags & 32) return (*StepTotals(flags))[static_cast<std::size_t>(LevelTotalValue(ItemTypeRoof, 2))];
  return 0;
}

std::string Money(double x) { return RealToText(x, 9, 2); }

// Adds X to the running amount and gives it as money.
std::string Accumulate(double x) {
  // The amount lives in the shared TemplateFields and outlasts the call. The text returned is the
  // amount just added, not the new sum, which code 219 prints.
  TemplateFields.FieldAccumulator += x;
  return Money(x);
}

std::string DiscountText() { return RealToText(JobStore.Order.DiscountPercent, 0, 1) + "% DISCOUNT"; }

bool HouseOrConservatory() {
  const uint8_t mode = StructureTable.DesignMode;
  return IsHouseMode(mode) || IsConservatoryMode(mode);
}

// The N-th counted roof angle of a house or conservatory: the pitch of each
// facet that differs from the last counted one by half a degree or more.
std::string RoofValueText(int n, int width, int decimals) {
  if (!HouseOrConservatory()) return "";
  // Starting from 0 means that a leading facet with a pitch close to 0 is not counted. Each pitch
  // is compared with the last counted one only, so pitches 30, 45, 30 count as three angles and N
  // = 3 gives 30 again.
  double last = 0;
  int counted = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (s.NotAFacet || !s.Active || !s.Proper) continue;
    if (RealClose(s.Pitch, last)) continue;
    last = s.Pitch;
    if (++counted == n) return Fixed(s.Pitch, width, decimals);
  }
  return "";
}

// The ridge whose lean-to state is Which (0 any, 1 a lean-to, 2 not), first
// of the list; none on a bay.
const Ridge* FindRidge(int which) {
  if (!HouseOrConservatory()) return nullptr;
  for (const Ridge& r : CurrentStructure().Ridges.Nodes) {
    const bool leanTo = r.DoubleSided == 0;
    // For Which 2 the left side is false, so the test holds for the first ridge that is not a
    // lean-to. Null is returned when the list has no match.
    if (which == 0 || (which == 1) == leanTo) return &r;
  }
  return nullptr;
}

// Sixteen values of a ridge: its third, second, fifth and fourth measure
// (after the two end points: the plan length, then the two heights of each
// end), four formats each.
std::string RidgeMeasureText(int which, int k) {
  const Ridge* r = FindRidge(which);
  if (!r) return "";
  const std::array<double, 5> measures = {r->Length, r->EndHeights[0], r->EndHeights[1], r->EndHeights[2],
                                          r->EndHeights[3]};
  // These positions count from 1 in measures, hence the - 1 below. Position 1, the length, is not
  // among them, so no code of these runs prints it.
  constexpr std::array<int, 4> order = {3, 2, 5, 4};
  static const std::array<std::array<WidthDecimals, 4>, 4> formats = {{
      {{{5, 0}, {7, 1}, {0, 0}, {0, 1}}},
      {{{0, 0}, {0, 1}, {5, 0}, {7, 1}}},
      {{{5, 0}, {7, 1}, {0, 0}, {0, 1}}},
      {{{5, 0}, {7, 1}, {0, 0}, {0, 1}}},
  }};
  // K runs from 0 to 15: K / 4 picks the measure and K % 4 its format. K = 5 gives group 1, format
  // 1: measure 2, which is EndHeights[0], with width 0 and one decimal. The second group lists its
  // formats in another order than the rest.
  const WidthDecimals f = formats[static_cast<std::size_t>(k / 4)][static_cast<std::size_t>(k % 4)];
  return Fixed(measures[static_cast<std::size_t>(order[static_cast<std::size_t>(k / 4)] - 1)], f.Width, f.Decimals);
}

// A line of what the roof system's question script lists in report mode
// Mode for item N.
std::string ScriptFieldText(uint8_t mode, int32_t n, int line) {
  PickList report;
  bool answered = false, hasScript = false;
  // The script is run afresh for each field that is formatted. The two result flags are not looked
  // at; a line that is not in the report gives an empty text.
  AskRoofQuestions(mode, n, report, answered, hasScript);
  const PickListNode* node = GetListNode(report, line);
  // The text is copied out before the list is freed, since the node belongs to the list.
  std::string text = node ? node->Text.value_or("") : "";
  FreePickList(report);
  return text;
}

bool ScriptField(int32_t code, std::string& value) {
  struct Range {
    int32_t First, Last;
    uint8_t Mode;
    int32_t Sign, Offset;  // N = Sign x (code - Offset)
    int Line;
  };
  static const Range ranges[] = {
      {195, 214, 4, 1, 194, 2},    {280, 299, 4, 1, 279, 1},    {300, 319, 8, 1, 299, 1},
      {320, 329, 16, 1, 319, 1},   {330, 339, 4, 1, 319, 1},    {340, 359, 64, 1, 339, 1},
      {360, 379, 64, 1, 359, 2},   {380, 398, 64, -1, 379, 2},  {399, 399, 4, -1, 379, 2},
      {400, 419, 128, -1, 399, 1}, {420, 429, 64, -1, 419, 1},  {430, 439, 64, 1, 419, 1},
  };
  for (const Range& r : ranges)
    if (code >= r.First && code <= r.Last) {
      // The code counts as handled even when the script gives no text, and the field is then
      // blank.
      value = ScriptFieldText(r.Mode, r.Sign * (code - r.Offset), r.Line);
      return true;
    }
  return false;
}

std::string CustomText(int n) {
  return JobStore.HasCustomTexts ? JobStore.CustomTexts.Text[static_cast<std::size_t>(n)].str() : "";
}

// The job's and the order's texts, by code.
bool JobField(int32_t code, std::string& value) {
  const JobHeader& h = JobStore.Header;
  const OrderRecord& o = JobStore.Order;
  // Two runs of eleven codes index this array, from 122 and from 237: codes 124 and 239 both give
  // index 2, the invoice number. Moving an element changes what both runs print.
  const std::array<const CountedText<12>*, 11> orderTexts = {
      &o.QuoteNo,   &o.OrderNo,   &o.InvoiceNo,         &o.InvoiceDate,       &o.QuoteDate,        &o.QuoteTime,
      &o.OrderDate, &o.OrderTime, &o.QuoteDateRequired, &o.OrderDateRequired, &o.WorksDateRequired};
  switch (code) {
    case 118: value = h.Surname.str(); return true;
    case 119: value = h.FirstName.str(); return true;
    case 120: value = h.Company.str(); return true;
    case 121:
    case 248: value = o.ClientRef.str(); return true;
    // Without a first name the surname stands alone, with no leading space.
    case 229: value = h.FirstName.empty() ? h.Surname.str() : h.FirstName.str() + " " + h.Surname.str(); return true;
    case 235: value = h.PostCode.str(); return true;
    case 236: value = h.Telephone.str(); return true;
    default: break;
  }
  if (code >= 122 && code <= 132) value = orderTexts[static_cast<std::size_t>(code - 122)]->str();
  else if (code >= 237 && code <= 247) value = orderTexts[static_cast<std::size_t>(code - 237)]->str();
  else if (code >= 230 && code <= 234) value = h.Address[static_cast<std::size_t>(code - 230)].str();
  else if (code >= 249 && code <= 254) value = o.DeliveryAddress[static_cast<std::size_t>(code - 249)].str();
  else if (code >= 440 && code <= 444) value = CustomText(code - 440);
  else return false;
  return true;
}

// The money fields, which add to the running amount.
bool MoneyField(const LabelDataRecord& data, int32_t code, std::string& value) {
  const double percent = JobStore.Order.DiscountPercent;
  // A reference to the shared running amount, so the result of a money code depends on the codes
  // formatted before it. Code 215 starts a new sum, and formatting a field twice adds its amount
  // twice.
  double& acc = TemplateFields.FieldAccumulator;
  switch (code) {
    case 215: acc = 0; value = ""; return true;
    case 216: value = Accumulate(StepSellingAmount(data.StepFlags)); return true;
    case 217: value = Accumulate(SumOrderExtras()); return true;
    case 218: value = Accumulate(acc * FixedBlocks.Company.TaxRate / 100); return true;
    // The tax is worked out on the sum so far and then added to it: with 200 accumulated and a
    // rate of 20, 40.00 is printed and the sum becomes 240.
    case 219: value = Money(acc); return true;
    case 220: value = Accumulate(JobStore.Order.Carriage); return true;
    case 221: value = Accumulate(JobStore.Order.OrderAmount); return true;
    case 480:
    // Codes 480 and 481 stay blank when there is no discount, while 482 and 483 print even for 0
    // percent.
    case 482: value = code == 480 && RealEqual(percent, 0) ? "" : DiscountText(); return true;
    case 481:
    // The discount is taken from the sum so far and entered as a negative amount: 200 at 10
    // percent prints -20.00 and leaves 180.
    case 483: value = code == 481 && RealEqual(percent, 0) ? "" : Accumulate(-acc * percent / 100); return true;
    case 445:
    case 446: {
      const ItemTypeRow* row = StepTotals(data.StepFlags);
      // A step of another kind has no totals row and prints 0.0 rather than a blank.
      value = Fixed(row ? (*row)[RowMinutes1] : 0, code == 445 ? 4 : 5, 1);
      return true;
    }
    default: return false;
  }
}

// The codes of the step, the order, the totals, the roof and its script;
// entry values of the quantity, cost and position for any entry.
bool GeneralField(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier, int32_t code,
                  std::string& value) {
  switch (code) {
    case 0: value = Whole(data.StepNumber, 3); return true;
    case 23: value = Whole(data.StepNumber, 4); return true;
    case 3: value = Whole(data.Side, 3); return true;
    case 4: value = Whole(data.Module, 3); return true;
    case 5: value = Whole(data.BatchNumber, 3); return true;
    case 6: value = Whole(data.FirstBin, 3); return true;
    case 7: value = Whole(data.LastBin, 3); return true;
    case 162: value = data.StyleName.str(); return true;
    case 163: value = data.ItemStyleName.str(); return true;
    case 164:
    case 165:
    case 166: value = data.Notes[static_cast<std::size_t>(code - 164)].str(); return true;
    case 479: value = TodayText(); return true;
    default: break;
  }
  // The chain stops at the first group that knows the code, and a code known here is not looked up
  // further down, even if its value is empty.
  if (JobField(code, value) || MoneyField(data, code, value) || ScriptField(code, value)) return true;
  if (InRun(code, 14, 9) || InRun(code, 255, 9)) {
    // Both runs count angles 1 to 9 and differ in format only: code 16 gives the third angle as a
    // whole number, code 257 the same angle with one decimal.
    value = RoofValueText(code <= 22 ? code - 13 : code - 254, code <= 22 ? 2 : 4, code <= 22 ? 0 : 1);
    return true;
  }
  if (InRun(code, 264, 16) || InRun(code, 447, 16) || InRun(code, 463, 16)) {
    // The three runs print the same sixteen values for the first ridge of any kind, the first
    // lean-to and the first other ridge. Code 452 is the lean-to run with K = 452 - 447 = 5.
    const int which = code < 447 ? 0 : code < 463 ? 1 : 2;
    const int first = which == 0 ? 264 : which == 1 ? 447 : 463;
    value = RidgeMeasureText(which, code - first);
    return true;
  }
  // The codes below read the entry's record, so a field formatted without an entry ends here as
  // unknown.
  if (!entry) return false;
  const EntryBytes e(*entry);
  // The product is formed in double, so a large multiplier and quantity cannot overflow a 32-bit
  // integer.
  const double quantity = static_cast<double>(multiplier) * e.Long(EntryQuantityAt);
  switch (code) {
    case 9: value = Whole(quantity, 3); return true;
    case 13: value = Whole(quantity, 4); return true;
    case 186:
    case 187:
    // The code gives the width: 186, 187 and 188 print 5, 6 and 7 characters wide. Codes 155 to
    // 157 do the same for the cost.
    case 188: value = Whole(quantity, code - 181); return true;
    case 151: value = PartPositionText(e.Word(EntryPositionAt), e.Byte(EntryEndTypeAt)); return true;
    case 152: value = Fixed(e.Real(33), 4, 1); return true;
    case 153: value = Fixed(e.Real(33), 5, 1); return true;
    case 154: value = Fixed(e.Real(EntryCostAt), 0, 0); return true;
    case 155:
    case 156:
    case 157: value = Fixed(e.Real(EntryCostAt), code - 150, 0); return true;
    case 158:
    case 159:
    case 160:
    // Four consecutive values six bytes apart: code 158 reads at 51, code 161 at 69.
    case 161: value = Fixed(e.Real(51 + 6 * (code - 158)), 9, 0); return true;
    default: return false;
  }
}

std::string ListName(const PickList& list, int32_t n) { return PickItemName(list, n, ""); }

std::string HoleText(const PartsListEntry& entry, int block, bool running) {
  const std::string holes = running ? HoleRunningText(entry, block) : HolePositionsText(entry, block);
  // The side mark is added only when there are holes, so an undrilled piece leaves the field empty
  // instead of printing a bare "L/H".
  return holes.empty() ? "" : (block == 1 ? "L/H " : "R/H ") + holes;
}

// The codes of an entry with a stock item; an item that is not measured by
// length has only its piece numbers, finish, code, description, sizes and
// totals.
bool StockField(const LabelDataRecord& data, const PartsListEntry& entry, int32_t multiplier, int32_t code,
                std::string& value) {
  const EntryBytes e(entry);
  const SetupRecord* item = TableRecord(SetupTables.StockItems, e.Word(EntryStockItemAt));
  // A stock item number without a record leaves the value empty, as FormatField does not use the
  // result.
  if (!item) return false;
  const bool byLength = GetFlagField(*item, StockItemRec::F8);
  const double count = static_cast<double>(multiplier) * e.Long(EntryQuantityAt);
  switch (code) {
    case 8: value = Whole(data.PieceNumber, 3); return true;
    case 24: value = Whole(data.PieceNumber, 4); return true;
    case 150: value = ListName(SetupTables.Names.Finishes, GetInt16Field(*item, StockItemRec::I12)); return true;
    case 167: value = GetTextField(*item, StockItemRec::C2); return true;
    case 168: value = GetTextField(*item, StockItemRec::D); return true;
    case 185: {
      const int32_t a = e.Long(161), b = e.Long(165);
      // The sum is taken in 64 bits to avoid overflow. When it is not above 0 the code still
      // counts as handled, with an empty value.
      if (static_cast<int64_t>(a) + b > 0) value = Whole(a, 4) + " x " + Whole(b, 4);
      return true;
    }
    case 189:
    case 190:
    case 191: value = Whole(byLength ? count * e.Real(EntryCutLengthAt) : count, code - 184); return true;
    // An item measured by length gives its total length, another item its plain count: 4 pieces
    // cut at 1200 print 4800, or 4 if the item is only counted. Codes 189 to 191 have widths 5 to
    // 7, and so do 192 to 194 with the length per piece.
    case 192:
    case 193:
    case 194: value = Whole(byLength ? count * e.Real(EntryLengthPerPieceAt) : count, code - 187); return true;
    default: break;
  }
  if (!byLength) return false;
  const auto lengthRun = [&](int at, int32_t first, const std::array<WidthDecimals, 5>& formats, bool marked) {
    // Code - first must stay within 0 to 4, as the index is not checked; each caller tests its
    // code before calling.
    const WidthDecimals f = formats[static_cast<std::size_t>(code - first)];
    value = Fixed(e.Real(at), f.Width, f.Decimals) + (marked ? WidthHeightMark(entry) : "");
  };
  const auto angle = [&](int at, int width, int decimals) { value = OddAngleText(e.Real(at), width, decimals); };
  switch (code) {
    case 1: value = EndCutName(e.Byte(EntryFirstEndCutAt)); return true;
    case 2: value = EndCutName(e.Byte(EntrySecondEndCutAt)); return true;
    case 10: lengthRun(EntryCutLengthAt, 10, Lengths04567, false); return true;
    case 11: lengthRun(EntryLengthPerPieceAt, 11, Lengths04567, false); return true;
    case 12: value = Fixed(e.Real(EntryCostAt), 4, 0); return true;
    case 29: value = Fixed(e.Real(97), 4, 0); return true;
    case 30: value = Fixed(e.Real(103), 4, 0); return true;
    case 28:
    case 142: value = e.Note(EntryNoteAt); return true;
    case 138: angle(EntryFirstAngleAt, 4, 1); return true;
    case 139: angle(EntryFirstAngleAt, 5, 1); return true;
    case 140: angle(EntrySecondAngleAt, 4, 1); return true;
    case 141: angle(EntrySecondAngleAt, 5, 1); return true;
    case 181: value = HoleText(entry, 1, false); return true;
    case 182: value = HoleText(entry, 1, true); return true;
    case 183: value = HoleText(entry, 2, false); return true;
    case 184: value = HoleText(entry, 2, true); return true;
    default: break;
  }
  struct LengthRun {
    int32_t First, Count;
    int At;
    const std::array<WidthDecimals, 5>* Formats;
    bool Marked;
  };
  // Marked runs append the width or height mark to the number. Code 108 therefore prints the cut
  // length with width 0 and its mark, code 109 the same with width 4.
  const LengthRun runs[] = {
      {100, 4, EntryCutLengthAt, &Lengths04567, false},          {104, 4, EntryLengthPerPieceAt, &Lengths04567, false},
      {108, 5, EntryCutLengthAt, &Lengths04567Marked, true},     {113, 5, EntryLengthPerPieceAt, &Lengths04567Marked, true},
      {133, 5, EntrySecondLengthAt, &Lengths04567Marked, false}, {489, 5, 97, &Lengths04567Marked, false},
      {494, 5, 103, &Lengths04567Marked, false},
  };
  // A run of four passes its first code less 1, which skips format 0: code 100 gives index 100 -
  // 99 = 1 and width 0, code 103 index 4 and width 7. Format 0 of those runs belongs to codes 10
  // and 11.
  for (const LengthRun& r : runs)
    if (InRun(code, r.First, r.Count)) {
      // 100-103 and 104-107 continue the formats of 10 and 11.
      lengthRun(r.At, r.Count == 4 ? r.First - 1 : r.First, *r.Formats, r.Marked);
      return true;
    }
  // The four angles of the further cuts, each as 4.1, 2.0, 3.0 and 5.1.
  static const std::array<WidthDecimals, 4> angleFormats = {{{4, 1}, {2, 0}, {3, 0}, {5, 1}}};
  static const std::array<int, 4> angleAt = {121, 127, 133, 139};
  for (std::size_t k = 0; k < 4; ++k) {
    // Each angle has three adjacent codes, from 31, 34, 37 and 40, and a fourth one from 485 on.
    // Code 35 is the second angle, read at 127, in format 2.0; code 487 is the third, read at 133,
    // in format 5.1.
    const int32_t first = 31 + 3 * static_cast<int32_t>(k);
    if (InRun(code, first, 3) || code == 485 + static_cast<int32_t>(k)) {
      // Codes from 485 on must take format 3 directly, since code - first would lie far outside
      // the table for them.
      const WidthDecimals f = angleFormats[code >= 485 ? 3 : static_cast<std::size_t>(code - first)];
      angle(angleAt[k], f.Width, f.Decimals);
      return true;
    }
  }
  return false;
}

// The codes of a glass entry.
bool GlassField(const PartsListEntry& entry, int32_t code, std::string& value) {
  const EntryBytes e(entry);
  const SetupNameLists& names = SetupTables.Names;
  // A pane with a count of 2 or less leaves the third and fourth sizes (171, 172) and the third
  // and fourth angles (177, 178) blank, whatever the record holds there.
  const bool manySides = e.Word(EntryGlassCountAt) > 2;
  switch (code) {
    case 143: value = ListName(names.GlassPatterns, e.Word(GlassOuterPatternAt)); return true;
    case 145: value = ListName(names.GlassPatterns, e.Word(GlassInnerPatternAt)); return true;
    case 144: value = ListName(names.GlassTypes, e.Word(GlassOuterTypeAt)); return true;
    case 146: value = ListName(names.GlassTypes, e.Word(GlassInnerTypeAt)); return true;
    case 147: value = ListName(names.UnitTypes, e.Word(GlassUnitTypeAt)); return true;
    case 148: value = ListName(names.Spacers, e.Word(GlassSpacerAt)); return true;
    // Style numbers up to 1 mean no style here, as in the document headings, so they give no name.
    case 149: value = e.Word(GlassStyleAt) > 1 ? ListName(names.GlassStyles, e.Word(GlassStyleAt)) : ""; return true;
    default: break;
  }
  static const std::array<std::pair<int32_t, int>, 6> sides = {
      {{169, 106}, {170, 112}, {171, 118}, {172, 124}, {173, 130}, {174, 136}}};
  for (auto [c, at] : sides)
    if (code == c) {
      value = (c == 171 || c == 172) && !manySides ? "" : FixedOrBlank(e.Real(at), 4, 0);
      return true;
    }
  if (code >= 175 && code <= 180) {
    const bool needsMany = code == 177 || code == 178;
    // The angles lie six bytes apart: code 175 reads at 142, code 180 at 172. Like the angles of
    // cut pieces, they go through OddAngleText and may be left blank.
    value = needsMany && !manySides ? "" : OddAngleText(e.Real(142 + 6 * (code - 175)), 4, 1);
    return true;
  }
  return false;
}

}  // namespace

void FormatField(const LabelDataRecord& data, const PartsListEntry* entry, int32_t multiplier, int32_t code,
                 std::string& value) {
  // Clearing first means that an unknown code gives an empty field, not the text of the field
  // before it.
  value.clear();
  switch (code) {
    case 25: value = Whole(data.LabelNumber, 4); return;
    case 26: value = Whole(data.FirstLabelCounter, 4); return;
    case 27: value = Whole(data.SecondLabelCounter, 4); return;
    default: break;
  }
  // A general code with an empty value goes on to the entry's codes as well. No code is in both
  // sets, so the field simply stays blank. GeneralField runs once per field, which matters because
  // its money codes change the running amount.
  if (GeneralField(data, entry, multiplier, code, value) && !value.empty()) return;
  if (!entry) return;
  value.clear();
  // A stock item number above 0 decides how the record is read, because stock and glass entries
  // use some of the same byte positions for different values: glass type and pattern words lie
  // where a cut piece holds its lengths.
  if (EntryBytes(*entry).Word(EntryStockItemAt) > 0)
    StockField(data, *entry, multiplier, code, value);
  else
    GlassField(*entry, code, value);
}

}  // namespace kelvor
