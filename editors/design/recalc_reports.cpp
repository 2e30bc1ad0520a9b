/*
 * Turns the results of a calculation into message boxes. A report loads its text from the resource
 * file, writes the figures into it and hands it to the dialogs before its box opens. The figures
 * come from shared data, BDList and the SetupTables analysis codes, so the calculation has to run
 * first. InitRecalcReports puts three of the functions into EditorHooks, through which the model
 * reaches them.
 */
#include "editors/design/recalc_reports.h"

#include <algorithm>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/pricing.h"
#include "foundation/text_convert.h"
#include "model/design_limits.h"
#include "model/editor_hooks.h"
#include "model/design_selection.h"
#include "model/glazing.h"
#include "model/price_texts.h"
#include "model/structure_warnings.h"
#include "model/setup_lookups.h"
#include "model/system_suitability.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "shell/users.h"
#include "ui/input_forms.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

constexpr int OverLengthBox = 218;
constexpr int32_t OverLengthLists = 734;      // 734 each, 735 per metre, 736 per square metre
constexpr int32_t NoLengthLists = 737;        // the same for a length of 0 or less
constexpr int AnalysisBox = 220;
constexpr int32_t AnalysisLines = 744;        // below level 30: costs and sells
constexpr int32_t AnalysisSellLines = 745;    // level 30 and above: sells only
constexpr int16_t SellOnlyLevel = 30;
constexpr int FurtherCodesLimit = 9;
constexpr char UnderlineMark = '\x15';
constexpr double NoValue = -1;  // a totals line that is left as it stands

// The text of line N of a text list (1 from the top), nullptr past its end.
PickListNode* ListLine(PickList& lines, int32_t n) { return GetListNode(lines, n); }

// A line past the end is skipped; a line without text counts as empty, so the result then starts
// with the blank.
void AppendToLine(PickList& lines, int32_t n, const std::string& s) {
  if (PickListNode* line = ListLine(lines, n)) line->Text = line->Text.value_or("") + " " + s;
}

void PutInLine(PickList& lines, int32_t n, const std::string& s) {
  if (PickListNode* line = ListLine(lines, n)) {
    std::string text = line->Text.value_or("");
    ReplaceHash(text, s);
    line->Text = text;
  }
}

void ShowOverLengthItem(const PickListNode& node) {
  const OverLengthItem part = ReadOverLengthItem(node);
  const double limit = part.CutLength;
  // The kind is added to a list number, so an outside value would load an unrelated text. Per
  // square metre gives 734 + 2 = 736, or 739 for a length of 0.
  const int32_t kind = std::clamp<int32_t>(part.PricingKind, PricedEach, PricedPerSquareMetre);
  PickList lines = std::move(LoadResource((limit > 0 ? OverLengthLists : NoLengthLists) + kind).TextList);
  const SetupRecord* item = StockItemRecord(part.StockItem);
  // A part whose stock record is not found still gets its box, with length 0 and empty texts.
  const int32_t stockLength = item ? GetInt32Field(*item, StockItemRec::StockLength) : 0;
  AppendToLine(lines, 2, RealToTextOrEmpty(part.StockItem, 0, 0));
  AppendToLine(lines, 3, item ? GetTextField(*item, StockItemRec::Description) : "");
  AppendToLine(lines, 4, item ? GetTextField(*item, StockItemRec::StockCode) : "");
  // Stock length 6000 and cut length 12500 take 4 and 5 characters, so both are written 5 wide.
  const int width = static_cast<int>(
      std::max(RealToText(stockLength, 0, 0).size(), RealToText(limit, 0, 0).size()));
  PutInLine(lines, 5, RealToText(stockLength, width, 0));
  PutInLine(lines, 6, RealToText(limit, width, 0));
  SetDialogTextLines(lines);
  ShowMessageBox(OverLengthBox);
}

// Codes and levels count from 1 and are not checked here; callers must stay within the tables.
const AnalysisCodeRec& CodeTotals(int32_t code) {
  return SetupTables.AnalysisCodes[static_cast<std::size_t>(code - 1)];
}
// The set-1 quantity (part value) and amount (wastage value) of a level.
double Quantity(int32_t code, int level) { return CodeTotals(code).PartValue[static_cast<std::size_t>(level - 1)][0]; }
double Amount(int32_t code, int level) { return CodeTotals(code).WastageValue[static_cast<std::size_t>(level - 1)][0]; }
// Tests the sum, so a quantity of 40 with an amount of -40 counts as no total.
bool HasTotal(int32_t code) { return Quantity(code, 1) + Amount(code, 1) > 0; }

std::string TotalText(double x) { return RealToText(x, 8, 2); }

// The value's place in a line: its "#", or the whole line.
void PutValue(DisplayLine& line, const std::string& value, bool underlined) {
  std::string text = line.Text.str();
  if (text.find('#') == std::string::npos)
    text = value;
  else
    ReplaceHash(text, value);
  // The mark goes in after the "#" is replaced, and Coded is set with it.
  if (underlined) {
    text = UnderlineMark + text;
    line.Coded = 1;
  }
  line.Text = text;
}

}  // namespace

void ShowOverLengthItems() {
  for (const PickListNode& node : BDList.OverLength.Nodes) ShowOverLengthItem(node);
}

bool AnalysisTotalsLines(int16_t level, DisplayLineList& lines) {
  FreeDisplayLines(lines);
  // Limited to the array's size, because CodeTotals indexes without a check.
  const int32_t count = std::min<int32_t>(SetupTables.AnalysisCodeCount,
                                          static_cast<int32_t>(SetupTables.AnalysisCodes.size()));
  if (count < 3) return false;
  std::vector<int32_t> shown = {1, 2};
  for (int32_t code = 3; code <= count; ++code) {
    if (!HasTotal(code)) continue;
    // Tested before adding: 11 codes are already held, so this one would be the tenth further
    // code.
    if (static_cast<int>(shown.size()) == 2 + FurtherCodesLimit) {
      ErrorBeep();
      return false;
    }
    shown.push_back(code);
  }

  const bool sellOnly = level >= SellOnlyLevel;
  // The resource must follow this layout: 2 + 2 + 1 = 5 lines for sells only, otherwise 3 + 3 + 10
  // = 16. The steps below find lines purely by these counts.
  const int headings = sellOnly ? 2 : 3, codeLines = sellOnly ? 2 : 3, totalLines = sellOnly ? 1 : 10;
  lines = std::move(LoadResource(sellOnly ? AnalysisSellLines : AnalysisLines).DisplayLines);
  if (CountListNodes(lines) < headings + codeLines + totalLines) return false;
  auto firstCode = ListNodeAt(lines, headings + 1);
  // Copied before the first code is filled in, so that later codes still find their "#" places.
  const std::vector<DisplayLine> pattern(firstCode, std::next(firstCode, codeLines));
  // The totals stand below the last code.
  const int added = static_cast<int>(shown.size()) - 1;
  // Each code takes one row: with four codes shown, a total on row 8 moves to row 11.
  for (auto it = std::next(firstCode, codeLines); it != lines.Nodes.end(); ++it)
    it->Row = static_cast<uint8_t>(it->Row + added);

  // Each copy goes in after this line and then becomes it, which keeps the codes in order.
  DisplayLine* last = &*std::prev(std::next(firstCode, codeLines));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::vector<DisplayLine*> code;
    if (i == 0) {
      // The first code fills the loaded lines themselves; only later codes need copies.
      for (auto it = firstCode; code.size() < pattern.size(); ++it) code.push_back(&*it);
    } else {
      for (const DisplayLine& p : pattern) {
        last = InsertDisplayLineCopy(lines, last, p, static_cast<int>(i));
        code.push_back(last);
      }
    }
    const int32_t n = shown[i];
    const bool underlined = i + 1 == shown.size();
    PutValue(*code[0], PickItemName(SetupTables.Names.AnalysisCodes, n, ""), false);
    if (sellOnly) {
      PutValue(*code[1], TotalText(Quantity(n, 2) + Amount(n, 2)), underlined);
    } else {
      PutValue(*code[1], TotalText(Quantity(n, 1)), underlined);
      PutValue(*code[2], TotalText(Amount(n, 1)), underlined);
    }
  }

  double q1 = 0, a1 = 0, q2 = 0, a2 = 0;
  // Sums over all codes, not just those shown, so a code left out of the list still counts in the
  // totals.
  for (int32_t n = 1; n <= count; ++n) {
    q1 += Quantity(n, 1);
    a1 += Amount(n, 1);
    q2 += Quantity(n, 2);
    a2 += Amount(n, 2);
  }
  auto totals = std::next(ListNodeAt(lines, headings + 1), static_cast<long>(codeLines * shown.size()));
  if (sellOnly) {
    PutValue(*totals, TotalText(q2 + a2), true);
    return true;
  }
  // In the order of the resource's total lines. With q1 300, a1 100, q2 240 and a2 80 the
  // differences are 60 and 20 and the last total is 320. The third entry only holds the place of
  // the percentage, made in the loop from 320 and 400.
  const std::array<double, 10> values = {q1, a1, 0, q1 - q2, a1 - a2, NoValue, q2, a2, NoValue, q2 + a2};
  for (std::size_t k = 0; k < values.size() && totals != lines.Nodes.end(); ++k, ++totals) {
    if (k == 2) {
      std::string text = totals->Text.str();
      PutPercentInText(text, q2 + a2, q1 + a1);
      totals->Text = UnderlineMark + text;
      totals->Coded = 1;
    } else if (values[k] != NoValue) {
      PutValue(*totals, TotalText(values[k]), true);
    }
  }
  return true;
}

void ShowAnalysisTotals() {
  DisplayLineList lines;
  if (!AnalysisTotalsLines(Users.Level, lines)) return;
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(lines);
  ShowMessageBox(AnalysisBox);
  // Keeps the key that closed the box from reaching the editor as a command.
  Keyboard.CommandCode = CmdNone;
}

void CheckStyleSettings(BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& index, bool& ok) {
  // Saved because the message boxes below can change the command code.
  const uint8_t code = Keyboard.CommandCode;
  ok = true;
  auto check = [](bool failed, int box) {
    if (failed) ShowMessageBox(box);
  };
  check(descriptor.Error != 0, 122);
  check(descriptor.GlassNotFound != 0, 124);
  check(descriptor.HingeNotFound != 0, 35);
  check(descriptor.FurnitureNotFound != 0, 36);
  check(descriptor.SetupWarning != 0, 37);
  check(descriptor.GlassSizeOutOfRange != 0, 140);
  check(descriptor.FurtherWarning != 0, 33);
  int32_t result = 0;
  bool changed = false, tooSmall = false;
  CheckDesignSizeLimits(boxes, descriptor, index, true, result, changed, tooSmall);
  // Only this check can clear ok; the others just inform, and none stops those after it.
  if (result != 0 || tooSmall) {
    ShowMessageBox(32);
    if (!index.YesNo) ok = false;
  }
  // One flag serves both boxes: PriceFromGrid decides which, so at most one of them appears.
  check(descriptor.PriceFromGrid && descriptor.NoGridPrice, 102);
  check(!descriptor.PriceFromGrid && descriptor.NoGridPrice, 101);
  Keyboard.CommandCode = code;
}

bool StyleFitsSystem(const std::string& name, const BoxList& boxes) {
  WindowSpec work;
  SetWindowSizeFromBoxes(boxes, work);
  for (int32_t system = 1; system <= CountTableRecords(SetupTables.PLSystems); ++system) {
    // The system number must be set before EncodeSystemChoice, and both before the test. The size,
    // taken once from the boxes, serves all systems.
    work.WindowSystem = static_cast<int16_t>(system);
    EncodeSystemChoice(work);
    if (SystemSuitsDesign(name, boxes, work)) return true;
  }
  return false;
}

void SetUnitDetailByKind(uint8_t kind, uint16_t value, uint8_t glazing, std::array<int16_t, 6>& details,
                         uint16_t& unit, bool& failed) {
  int detail = -1;
  switch (kind) {
    case 3: detail = 0; break;
    case 4: detail = 1; break;
    case 5: detail = 2; break;
    case 6: detail = 3; break;
    case 8: detail = 4; break;
    case 9: detail = 5; break;
    // Returns early, since the new unit type replaces the whole set of details rather than one.
    case 7:
      unit = value;
      GetUnitSizeDetails(glazing, value, details);
      return;
    default: return;
  }
  int16_t& d = details[static_cast<std::size_t>(detail)];
  // Setting a detail to 0 closes it, so a later value for it fails. Failed is never cleared here;
  // the caller must start it at false.
  if (d != 0)
    d = static_cast<int16_t>(value);
  else
    failed = true;
}

void InitRecalcReports() {
  EditorHooks.ShowOverLengthItems = ShowOverLengthItems;
  EditorHooks.ShowAnalysisTotals = ShowAnalysisTotals;
  EditorHooks.CheckStyleSettings = CheckStyleSettings;
}

void ShowEditorPrices(void (*clearMarks)()) {
  // Tested first, so a refused user keeps the marks on the screen.
  if (Users.Level >= PriceLevelLimit) {
    ErrorBeep();
    return;
  }
  clearMarks();
  // Has to come before the over-length boxes, which read the list the costing leaves in BDList.
  ShowPriceBreakdown(true);
  ShowOverLengthItems();
  // Needed only for the call; the outcome of the warnings changes nothing here.
  bool ok = true;
  CheckStructureWarnings(ok);
}

}  // namespace kelvor
