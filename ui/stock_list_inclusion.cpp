/*
 * Edits the item-link list behind one item-link field of another setup screen.
 * StockListInclusionEntry suspends that screen, copies its list into a shared working list and
 * lets the setup-screen engine edit it link by link, with ShowLink filling the form and
 * ReadLinkForm checking it before StoreLink writes. Its F3 key leads through a menu to
 * ConstructionDetails, which edits the extra pieces of a link in the same working list. That
 * second screen finds its target through the shared CurrentLink and CurrentEntry, so both must be
 * set before it runs. The working list is copied back when the entry screen closes.
 */
#include "ui/stock_list_inclusion.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/stock_list_picker.h"

namespace kelvor {

StockListInclusionState StockListInclusion;

namespace {

// Form 533, line by line.
enum EntryLine {
  // Line numbers start at 1 because ReadLinkForm returns them as the first refused line, with 0
  // meaning that the form was accepted.
  ElementLine = 1,
  NoteLine,
  MultiplierLine,
  PieceLengthLine,
  RoundUpLine,
  FixedLengthLine,
  CountLine,
  FactorLine,
  Allowance1Line,
  Allowance2Line,
  Pivot1Line,
  Pivot2Line,
  Cut1Line,
  Cut2Line,
  LengthFromLine,
  LengthToLine,
  AngleFromLine,
  AngleToLine,
  FirstFinishLine,
  OptionLine = FirstFinishLine + 12,
  NumberLine,
  SwitchALine,
  SwitchBLine,
};

// The pick values of form 533, by pick-field ordinal - 1.
constexpr int ElementPick = 0;
// Pivots, cuts and finishes each take consecutive entries: pivots 1 and 2, cuts 3 and 4, finishes
// 5 to 16. The picker table filled in StockListInclusionEntry uses the same positions, so the two
// must change together.
constexpr int Pivot1Pick = 1;
constexpr int Cut1Pick = 3;
constexpr int FirstFinishPick = 5;
constexpr int OptionPick = 17;
constexpr int NumberPick = 18;

// Form 765: "no extra piece", the three flags (a radio group with it), the
// three values.
enum DetailsLine { NoExtraLine = 1, FlagALine, FlagBLine, FlagCLine, ValueALine, ValueCLine, ValueBLine };
constexpr int DetailsPickers = 5;

constexpr int16_t Int16Max = std::numeric_limits<int16_t>::max();
constexpr int32_t ByteMax = 255;

// Trimmed, so that a field holding only blanks counts as empty in the checks. The note is read
// without this.
std::string LineText(const SetupScreenRec& rec, int n) { return TrimBoth(FormLineText(rec.FormLines, n, "")); }

void SetLine(SetupScreenRec& rec, int n, const std::string& text) {
  if (FormLine* line = GetListNode(rec.FormLines, n)) line->Text = text;
}

void PutNumber(SetupScreenRec& rec, int n, double x, bool showZero) {
  if (FormLine* line = GetListNode(rec.FormLines, n)) PutRealLine(*line, x, showZero);
}

// The item of a text list for a stored position, "" for 0.
std::string ListItem(const PickList& list, int32_t n) { return PickItemText(list, n, ""); }

// The pointer goes into the vector and does not survive an append or a delete, so look the link up
// again after either.
ItemLink* LinkAt(int n) {
  std::vector<ItemLink>& links = StockListInclusion.Working.Links;
  return n >= 1 && n <= static_cast<int>(links.size()) ? &links[n - 1] : nullptr;
}

// A positive element is a stock item and a negative one a stock group: -3 passes when there are at
// least three groups. 0 is in neither range and is refused.
bool ElementInSetup(int32_t element) {
  if (element > 0) return element <= SetupTables.StockItemCount;
  return element < 0 && -element <= SetupTables.StockGroupCount;
}

// The form shows Link; a link without an element shows an empty line 1.
void ShowLink(SetupScreenRec& rec, const ItemLink& link) {
  // The link keeps its cut, option and number choices as list positions; these lists supply the
  // texts to show for them.
  PickList cuts = std::move(LoadResource(CutList).TextList);
  PickList options = std::move(LoadResource(OptionList).TextList);
  PickList numbers = std::move(LoadResource(NumberList).TextList);
  const SetupNameLists& names = SetupTables.Names;

  // Converted on a copy, since the stored element is negative for a stock group while ReadLinkForm
  // accepts only a pick value above 0.
  int32_t position = link.Element;
  NormaliseElementPos(position);
  SetLine(rec, ElementLine, link.Element != 0 ? ElementText(link.Element, true) : "");
  rec.PickValues[ElementPick] = static_cast<int16_t>(position);
  SetLine(rec, NoteLine, link.Note ? link.Note->str() : "");
  PutNumber(rec, MultiplierLine, link.Multiplier, true);
  PutNumber(rec, PieceLengthLine, link.PieceLength, false);
  SetLine(rec, RoundUpLine, BoolToYN(link.RoundUp));
  PutNumber(rec, FixedLengthLine, link.FixedLength, false);
  PutNumber(rec, CountLine, link.Count, false);
  PutNumber(rec, FactorLine, link.LengthFactor, false);
  PutNumber(rec, Allowance1Line, link.EndAllowance1, false);
  PutNumber(rec, Allowance2Line, link.EndAllowance2, false);
  const std::array<uint8_t, 2> pivots = {link.Pivot1, link.Pivot2};
  const std::array<uint8_t, 2> endCuts = {link.EndCut1, link.EndCut2};
  for (int end = 0; end < 2; ++end) {
    SetLine(rec, Pivot1Line + end, PickItemName(names.Pivots, pivots[end], ""));
    rec.PickValues[Pivot1Pick + end] = pivots[end];
    // Makes the picker find its start item by the field's text. The text also decides on storing,
    // where ReadLinkForm looks the pivot up by name and ignores this pick value.
    rec.PickFlags[Pivot1Pick + end] = 1;
    SetLine(rec, Cut1Line + end, ListItem(cuts, endCuts[end]));
    rec.PickValues[Cut1Pick + end] = endCuts[end];
  }
  PutNumber(rec, LengthFromLine, link.LengthFrom, true);
  PutNumber(rec, LengthToLine, link.LengthTo, true);
  PutNumber(rec, AngleFromLine, link.AngleFrom, true);
  PutNumber(rec, AngleToLine, link.AngleTo, true);
  for (int i = 0; i < 12; ++i) {
    SetLine(rec, FirstFinishLine + i, PickItemName(names.Finishes, link.Finishes[i], ""));
    rec.PickValues[FirstFinishPick + i] = link.Finishes[i];
  }
  SetLine(rec, OptionLine, ListItem(options, link.OptionCode));
  rec.PickValues[OptionPick] = link.OptionCode;
  SetLine(rec, NumberLine, ListItem(numbers, link.NumberCode));
  rec.PickValues[NumberPick] = link.NumberCode;
  SetLine(rec, SwitchALine, BoolToYN(link.SwitchA));
  SetLine(rec, SwitchBLine, BoolToYN(link.SwitchB));
}

void LoadLink(SetupScreenRec& rec) {
  if (const ItemLink* link = LinkAt(rec.CurrentRecord)) ShowLink(rec, *link);
}

// A count the form holds as text: 0 when empty; refused (false) when given
// and not above 0 or beyond Limit.
bool PositiveOrEmpty(const std::string& text, int32_t limit, int32_t& value) {
  // The value is set even when the answer is false, so test the answer before using it. An empty
  // text passes, but a typed 0 is refused.
  value = TextToLong(text);
  return text.empty() || (value > 0 && value <= limit);
}

// The range is tested on the 16-bit value, not on the narrowed byte: 300 would become 44 and look
// valid.
bool ByteChoice(const SetupScreenRec& rec, int pick, uint8_t& value) {
  int16_t v = rec.PickValues[pick];
  value = static_cast<uint8_t>(v);
  return v >= 0 && v <= ByteMax;
}

// The link as the form gives it, checked line by line; the first refused
// line, or 0.
int ReadLinkForm(const SetupScreenRec& rec, ItemLink& link, std::string& note) {
  // The element comes from the pick value, not from the line's text. The engine zeroes the pick
  // values of a new record, so one without a picked element is refused here.
  link.Element = ElementRef(rec.PickValues[ElementPick]);
  if (rec.PickValues[ElementPick] <= 0 || !ElementInSetup(link.Element)) return ElementLine;
  // The setup file cannot hold a comma (it ends the link's field list) or
  // an "_" (it is read back as a blank) in a note.
  note = FormLineText(rec.FormLines, NoteLine, "");
  if (note.find_first_of(",_") != std::string::npos) return NoteLine;

  // Checked as 32 bits before narrowing: 40000 is refused instead of turning into -25536.
  int32_t n = TextToLong(LineText(rec, MultiplierLine));
  if (n <= 0 || n > Int16Max) return MultiplierLine;
  link.Multiplier = static_cast<int16_t>(n);
  // A link with a multiplier keeps no piece length in the setup file.
  if (!PositiveOrEmpty(LineText(rec, PieceLengthLine), Int16Max, n) || (n > 0 && link.Multiplier != 1))
    return PieceLengthLine;
  link.PieceLength = static_cast<int16_t>(n);
  link.RoundUp = YNToBool(LineText(rec, RoundUpLine));
  if (!PositiveOrEmpty(LineText(rec, FixedLengthLine), std::numeric_limits<int32_t>::max(), link.FixedLength))
    return FixedLengthLine;
  if (!PositiveOrEmpty(LineText(rec, CountLine), Int16Max, n)) return CountLine;
  link.Count = static_cast<int16_t>(n);
  std::string factor = LineText(rec, FactorLine);
  link.LengthFactor = TextToReal(factor);
  // Only a factor that was given must be above 0; an empty field is let through.
  if (!factor.empty() && link.LengthFactor <= 0) return FactorLine;
  link.EndAllowance1 = TextToReal(LineText(rec, Allowance1Line));
  link.EndAllowance2 = TextToReal(LineText(rec, Allowance2Line));

  std::array<uint8_t*, 2> pivots = {&link.Pivot1, &link.Pivot2};
  for (int end = 0; end < 2; ++end) {
    std::string name = LineText(rec, Pivot1Line + end);
    int32_t pivot = name.empty() ? 0 : FindPickItem(name, SetupTables.Names.Pivots, false);
    if (pivot > ByteMax) return Pivot1Line + end;
    *pivots[end] = static_cast<uint8_t>(pivot);
  }
  if (!ByteChoice(rec, Cut1Pick, link.EndCut1)) return Cut1Line;
  if (!ByteChoice(rec, Cut1Pick + 1, link.EndCut2)) return Cut2Line;
  link.LengthFrom = TextToLong(LineText(rec, LengthFromLine));
  link.LengthTo = TextToLong(LineText(rec, LengthToLine));
  // Equal ends are accepted, so a range may be a single value; 500 to 499 is refused at its upper
  // line. The angles follow the same rule.
  if (link.LengthTo < link.LengthFrom) return LengthToLine;
  link.AngleFrom = TextToLong(LineText(rec, AngleFromLine));
  link.AngleTo = TextToLong(LineText(rec, AngleToLine));
  if (link.AngleTo < link.AngleFrom) return AngleToLine;
  for (int i = 0; i < 12; ++i)
    if (!ByteChoice(rec, FirstFinishPick + i, link.Finishes[i])) return FirstFinishLine + i;
  if (!ByteChoice(rec, OptionPick, link.OptionCode)) return OptionLine;
  if (!ByteChoice(rec, NumberPick, link.NumberCode)) return NumberLine;
  link.SwitchA = YNToBool(LineText(rec, SwitchALine));
  link.SwitchB = YNToBool(LineText(rec, SwitchBLine));
  return 0;
}

// Writes nothing unless every line is acceptable.
int StoreLink(SetupScreenRec& rec) {
  ItemLink form;
  std::string note;
  int bad = ReadLinkForm(rec, form, note);
  // For a new record the engine calls the store twice. The first call only checks and must return
  // here, because NewLink has not yet appended the link that LinkAt would look for.
  if (bad > 0 || rec.CheckOnly) return bad;
  ItemLink* link = LinkAt(rec.CurrentRecord);
  if (!link) return 0;
  // What the form does not show stays as it was.
  form.Note = link->Note;
  form.LinkNumber = link->LinkNumber;
  // StoreDetails writes the extra pieces straight into the working list; without this line,
  // storing the form would wipe them.
  form.Extras = link->Extras;
  *link = form;
  // Must follow the assignment, which puts the old note back into the link and would undo a note
  // set earlier.
  SetItemLinkNote(StockListInclusion.Working, *link, note);
  return 0;
}

// Appends a default link at the end, where its number equals the engine's CurrentRecord; the store
// call that follows fills it from the form.
int16_t NewLink(SetupScreenRec&) {
  ItemLink link;
  ClearItemLink(link);
  AppendItemLink(StockListInclusion.Working, link);
  return 0;
}

// The 0 tells the engine that the link is gone, and it then lowers its record count.
int16_t DeleteLink(SetupScreenRec& rec) {
  DeleteItemLink(StockListInclusion.Working, rec.CurrentRecord);
  return 0;
}

// The go-to list: each link as its multiplier (when 2 or more) and its
// element.
int16_t GotoLink(SetupScreenRec& rec) {
  PickList list;
  for (const ItemLink& link : StockListInclusion.Working.Links) {
    std::string count = MakeSpaces(7);
    if (link.Multiplier >= 2) {
      std::string m = std::to_string(link.Multiplier);
      // Keeps the elements aligned: a multiplier of 12 gives one blank, "12" and " of ", seven
      // characters like the blank column of a single piece.
      count = MakeSpaces(3 - static_cast<int>(m.size())) + m + " of ";
    }
    AddPickItem(count + ElementText(link.Element, false), list, 0, false);
  }
  int32_t current = rec.CurrentRecord;
  // The list has one row per link in link order, so the chosen row is the record number.
  // Cancelling returns 0, which keeps the current record.
  SelectFromList("STOCK LIST INCLUSION GOTO", InclusionGotoRows, list, current);
  bool chosen = Keyboard.CommandCode == CmdAccept;
  Keyboard.CommandCode = CmdNone;
  return chosen ? static_cast<int16_t>(current) : 0;
}

// Gives nullptr unless CurrentLink names an existing link and CurrentEntry is 1 or 2; load and
// store then do nothing.
ExtraPiece* CurrentExtra() {
  ItemLink* link = LinkAt(StockListInclusion.CurrentLink);
  int entry = StockListInclusion.CurrentEntry;
  return link && entry >= 1 && entry <= 2 ? &link->Extras[entry - 1] : nullptr;
}

void LoadDetails(SetupScreenRec& rec) {
  const ExtraPiece* e = CurrentExtra();
  if (!e) return;
  // Derived rather than stored: Y only while all three flags are off. StoreDetails therefore does
  // not read this line back.
  SetLine(rec, NoExtraLine, BoolToYN(!e->ExtraFlagA && !e->ExtraFlagB && !e->ExtraFlagC));
  SetLine(rec, FlagALine, BoolToYN(e->ExtraFlagA));
  SetLine(rec, FlagBLine, BoolToYN(e->ExtraFlagB));
  SetLine(rec, FlagCLine, BoolToYN(e->ExtraFlagC));
  PutNumber(rec, ValueALine, e->ExtraValueA, false);
  PutNumber(rec, ValueCLine, e->ExtraValueC, false);
  PutNumber(rec, ValueBLine, e->ExtraValueB, false);
}

int StoreDetails(SetupScreenRec& rec) {
  ExtraPiece* e = CurrentExtra();
  if (!e || rec.CheckOnly) return 0;
  e->ExtraFlagA = YNToBool(LineText(rec, FlagALine));
  e->ExtraFlagB = YNToBool(LineText(rec, FlagBLine));
  e->ExtraFlagC = YNToBool(LineText(rec, FlagCLine));
  e->ExtraValueA = TextToLong(LineText(rec, ValueALine));
  e->ExtraValueC = TextToLong(LineText(rec, ValueCLine));
  e->ExtraValueB = TextToLong(LineText(rec, ValueBLine));
  return 0;
}

// A menu operation takes no arguments, so each entry needs a function of its own to pass its
// number.
bool DetailsOfEntry1() {
  ConstructionDetails(1);
  return false;
}

bool DetailsOfEntry2() {
  ConstructionDetails(2);
  return false;
}

}  // namespace

void StockListInclusionEntry(SetupScreenRec& caller, bool stockGroupsAllowed) {
  int n = caller.CurrentPick;
  if (n < 1 || n > SubListLimit) return;
  SuspendSetupScreen(caller);
  ItemLinkList& working = StockListInclusion.Working;
  CopyItemLinks(working, caller.SubLists[n - 1]);

  SetupScreenRec rec;
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  InitScreenOps(keys, pickers);
  // The index is the key number less 1: F2, F3, F8 and F11. Having an F8 handler is also what lets
  // the engine open on an empty list.
  keys[1] = GotoLink;
  keys[2] = StockListMoreInfo;
  keys[7] = NewLink;
  keys[10] = DeleteLink;
  pickers[0] = PickStockElement;
  pickers[1] = pickers[2] = PickPivot;
  pickers[3] = pickers[4] = PickCut;
  for (int i = 5; i <= 16; ++i) pickers[i] = PickItemFinish;
  pickers[17] = PickOption;
  pickers[18] = PickNumber;
  rec.FormResource = InclusionEntryForm;
  rec.KeyBarResource = InclusionEntryKeyBar;
  rec.CheckComplete = true;
  rec.RecordCount = static_cast<int16_t>(working.Links.size());
  rec.CurrentRecord = 1;
  rec.StockGroupsAllowed = stockGroupsAllowed;
  StockListPicker.EditedLinks = &working;
  OpenSetupScreen("STOCK LIST INCLUSION ENTRY", rec);
  // A new link starts with the texts last shown: on an empty list those of
  // a link with every default, so that the first link is not stored with
  // a length range of 0 to 0 and a factor of 0 from empty fields.
  if (working.Links.empty()) {
    // Must come after OpenSetupScreen, which loads the form lines being filled. The engine still
    // blanks the pick fields of the new record, but the other lines keep these texts.
    ItemLink defaults;
    ClearItemLink(defaults);
    ShowLink(rec, defaults);
  }
  RunSetupScreen(rec, keys, pickers, stockGroupsAllowed, LoadLink, StoreLink);
  CloseSetupScreen(rec);
  // Cleared before the working list is freed below, so that the picker keeps no pointer to a list
  // no longer being edited.
  StockListPicker.EditedLinks = nullptr;

  // The caller's window was closed and is opened anew, so its next form run has to draw
  // everything.
  caller.FullRedraw = 1;
  ReopenSetupScreen(caller.Title.str(), caller);
  // Done whichever key ended the entry screen. The engine's PickField reads this list right after
  // the return to set the field's "*" mark.
  CopyItemLinks(caller.SubLists[n - 1], working);
  FreeItemLinks(working);
}

int16_t StockListMoreInfo(SetupScreenRec& entry) {
  SuspendSetupScreen(entry);
  // The engine stores the form before calling this handler, so even a link just entered as new
  // already exists under this number.
  StockListInclusion.CurrentLink = entry.CurrentRecord;
  static const MenuOp ops[] = {DetailsOfEntry1, DetailsOfEntry2};
  RunMenu("STOCK LIST INCLUSION MORE INFO", MoreInfoMenu, ops, StockListInclusion.MoreInfoChoice);
  entry.FullRedraw = 1;
  ReopenSetupScreen(entry.Title.str(), entry);
  return 0;
}

void ConstructionDetails(int entry) {
  // Set before the engine runs, as LoadDetails and StoreDetails find their extra piece through it;
  // rec.CurrentRecord stays 1 and does not identify the link.
  StockListInclusion.CurrentEntry = entry;
  SetupScreenRec rec;
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  InitScreenOps(keys, pickers);
  for (int i = 0; i < DetailsPickers; ++i) pickers[i] = PickCut;
  rec.FormResource = ConstructionDetailsForm;
  rec.KeyBarResource = ConstructionDetailsKeyBar;
  rec.SingleRecord = true;
  rec.CheckComplete = true;
  rec.RecordCount = 1;
  rec.CurrentRecord = 1;
  OpenSetupScreen("STOCK LIST INCLUSION CONSTRUCTION DETAILS", rec);
  RunSetupScreen(rec, keys, pickers, false, LoadDetails, StoreDetails);
  CloseSetupScreen(rec);
}

}  // namespace kelvor
