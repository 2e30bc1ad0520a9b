/*
 * Runs the picker as one round trip: PickStockElement builds a list of positions, the list dialog
 * calls back into StockElementText to draw each row and into StockSearch to jump, and the accepted
 * position goes back to the field. Positions, counted from 1 through items and then groups, drive
 * the list and the search; signed elements serve for display and for comparing with item links.
 * ElementRef and NormaliseElementPos convert between the two and must work from the same
 * stock-item count. The search dialog passes its answers on through the session settings, which
 * FindStockPosition then reads.
 */
#include "ui/stock_list_picker.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {

StockListPickerState StockListPicker;

namespace {

constexpr int ElementCodeWidth = 15;
constexpr int ElementNumberWidth = 4;

// The search dialog's fields: the text, the switches by number, in the code,
// stock groups and from the start, then the opposite of from the start.
constexpr int SearchTextField = 1;
constexpr int FirstSwitchField = 2;
constexpr int FromCurrentField = 6;

// Without the number the prefix is empty and the text starts at its code column. With it, 37
// becomes a blank, two padding blanks, "37" and a blank, six characters in all.
std::string NumberPrefix(int32_t n, bool withNumber) {
  if (!withNumber) return "";
  std::string number = std::to_string(n);
  return " " + MakeSpaces(ElementNumberWidth - static_cast<int>(number.size())) + number + " ";
}

std::string ItemCode(const SetupRecord& item) { return GetTextField(item, StockItemRec::C2); }
std::string ItemDescription(const SetupRecord& item) { return GetTextField(item, StockItemRec::D); }
std::string GroupName(const SetupRecord& group) { return GetTextField(group, StockGroupRec::GroupName); }

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Compares signed elements, so item 3 and group 3 (element -3) are never confused.
bool IsEdited(int16_t element) {
  if (element == StockListPicker.CurrentElement) return true;
  if (!StockListPicker.EditedLinks) return false;
  const std::vector<ItemLink>& links = StockListPicker.EditedLinks->Links;
  return std::any_of(links.begin(), links.end(), [element](const ItemLink& l) { return l.Element == element; });
}

// The text procedure of the list: each node (id = position) shows its
// element with its number, "*" in front when the element is in the list
// being edited or is the field's own.
bool StockElementText(const PickListNode& node, std::string& text) {
  int16_t element = ElementRef(node.Id);
  text = ElementText(element, true);
  // Overwrites the leading blank that NumberPrefix supplies, so marked and unmarked rows stay
  // aligned.
  if (!text.empty() && IsEdited(element)) text[0] = '*';
  return true;
}

FormLine* SearchField(int n) { return GetListNode(Dialogs.FormLines, n); }

void SetSearchField(int n, const std::string& text) {
  if (FormLine* line = SearchField(n)) line->Text = text;
}

bool SearchFieldOn(int n) { return YNToBool(FormLineText(Dialogs.FormLines, n, "")); }

int StockSearchInit() {
  SessionSettings& s = SessionVars.Settings;
  SetSearchField(SearchTextField, s.FieldPickerText.str());
  for (int i = 0; i < 4; ++i) SetSearchField(FirstSwitchField + i, BoolToYN(s.FieldPickerSwitches[i]));
  // Shown as the opposite of the from-the-start switch; StockSearchCheck reads back only fields 2
  // to 5, so this field is not stored.
  SetSearchField(FromCurrentField, BoolToYN(!s.FieldPickerSwitches[SearchFromStart]));
  return 0;
}

// Refuses an empty text, and a search by none of number, code and groups.
int StockSearchCheck() {
  if (Keyboard.CommandCode != CmdAccept) return 0;
  std::string text = FormLineText(Dialogs.FormLines, SearchTextField, "");
  if (TrimTrailing(text).empty()) return SearchTextField;
  if (!SearchFieldOn(FirstSwitchField) && !SearchFieldOn(FirstSwitchField + 1) && !SearchFieldOn(FirstSwitchField + 2))
    return FirstSwitchField;
  SessionSettings& s = SessionVars.Settings;
  s.FieldPickerText = text;
  for (int i = 0; i < 4; ++i) s.FieldPickerSwitches[i] = SearchFieldOn(FirstSwitchField + i);
  return 0;
}

// By number takes precedence over in the code, and with both off the description is searched.
// Groups ignore those two switches and match by name alone. Text matching is case-sensitive and
// finds the text anywhere in the field.
bool PositionMatches(int32_t position) {
  const SessionSettings& s = SessionVars.Settings;
  const std::string& text = s.FieldPickerText.str();
  if (position <= SetupTables.StockItemCount) {
    const SetupRecord* item = TableRecord(SetupTables.StockItems, position);
    if (!item) return false;
    if (s.FieldPickerSwitches[SearchByNumber]) return position == TextToLong(text);
    return Contains(s.FieldPickerSwitches[SearchInCode] ? ItemCode(*item) : ItemDescription(*item), text);
  }
  const SetupRecord* group = TableRecord(SetupTables.StockGroups, position - SetupTables.StockItemCount);
  return s.FieldPickerSwitches[SearchStockGroups] && group && Contains(GroupName(*group), text);
}

}  // namespace

// With 200 stock items, position 200 gives 200 and position 203 gives 200 - 203 = -3, group 3.
int16_t ElementRef(int32_t position) {
  int32_t items = SetupTables.StockItemCount;
  return static_cast<int16_t>(position <= items ? position : items - position);
}

void NormaliseElementPos(int32_t& value) {
  // The inverse for groups: with 200 items, -3 becomes 200 + 3 = 203. Zero is left alone and still
  // means no element.
  if (value < 0) value = SetupTables.StockItemCount - value;
}

std::string StockItemText(int32_t n, bool withNumber) {
  const SetupRecord* item = TableRecord(SetupTables.StockItems, n);
  std::string code = item ? ItemCode(*item) : "";
  std::string description = item ? ItemDescription(*item) : "";
  return NumberPrefix(n, withNumber) + PadRight(code, ElementCodeWidth) + description;
}

std::string StockGroupText(int32_t group, bool withNumber) {
  const SetupRecord* rec = TableRecord(SetupTables.StockGroups, group);
  return NumberPrefix(group, withNumber) + PadRight("GROUP", ElementCodeWidth) + (rec ? GroupName(*rec) : "");
}

std::string ElementText(int32_t element, bool withNumber) {
  return element < 0 ? StockGroupText(-element, withNumber) : StockItemText(element, withNumber);
}

// On any command but accept, the text, the pick value and the remembered position all stay
// unchanged.
void PickStockElement(std::string& text, SetupScreenRec& rec) {
  int32_t position = rec.PickValues[0];
  if (position == 0) position = SessionVars.Settings.StockListPosition;
  NormaliseElementPos(position);
  int32_t count = SetupTables.StockItemCount + (rec.StockGroupsAllowed ? SetupTables.StockGroupCount : 0);
  PickList list;
  for (int32_t p = 1; p <= count; ++p) {
    PickListNode& node = GetNewLink(list);
    // Ids run from 1 without gaps, which lets StockSearch use the node count as the highest
    // position.
    node.Id = p;
    node.Value = ElementRef(p);
  }
  StockListPicker.CurrentElement = position > 0 ? ElementRef(position) : 0;
  std::string title = PadRight(CentreSpaces("STOCK LIST", StockListWidth) + "STOCK LIST", StockListWidth);
  SelectFromListCB(title, StockListRows, list, StockElementText, StockSearch, position);
  // Cleared before the command is tested, so that leaving by Escape resets it too. Zero marks
  // nothing, as no listed position has element 0.
  StockListPicker.CurrentElement = 0;
  if (Keyboard.CommandCode != CmdAccept) return;
  // The field receives the position, not the signed element, so a chosen group is stored as a
  // positive number above the item count.
  rec.PickValues[0] = static_cast<int16_t>(position);
  SessionVars.Settings.StockListPosition = static_cast<int16_t>(position);
  text = ElementText(ElementRef(position), true);
}

bool StockSearch(PickList& list, PickListNode& temp) {
  // The list dialog is still open underneath, so its state is put aside while the search dialog
  // runs.
  DialogState saved;
  SaveDialogState(saved);
  DialogCall call;
  call.Check = StockSearchCheck;
  call.Init = StockSearchInit;
  call.Number = StockSearchDialog;
  RunDialog(call);
  bool accepted = Keyboard.CommandCode == CmdAccept;
  RestoreDialogState(saved);
  if (!accepted) return false;
  // Counting the list's nodes keeps the search to what is on offer: without groups in the list, no
  // group can be found.
  int32_t found = FindStockPosition(temp.Id, CountListNodes(list));
  if (found == 0) {
    ErrorBeep();
    return false;
  }
  temp.Id = found;
  return true;
}

int32_t FindStockPosition(int32_t current, int32_t count) {
  int32_t start = 0;
  // Searching on from position 5 first tests 6, so repeating a search moves to the next match.
  // There is no wrap: from the last position nothing is tested and the result is 0.
  if (!SessionVars.Settings.FieldPickerSwitches[SearchFromStart] && current >= 1 && current <= count) start = current;
  for (int32_t p = start + 1; p <= count; ++p)
    if (PositionMatches(p)) return p;
  return 0;
}

void InitStockListPicker() {
  // Also drops the pointer to the edited list, so no rows are marked for it until a screen sets it
  // again. The remembered list position is not reset here.
  StockListPicker = StockListPickerState{};
  SessionSettings& s = SessionVars.Settings;
  s.FieldPickerText = "";
  s.FieldPickerSwitches = {true, false, false, true};
}

}  // namespace kelvor
