/*
 * Describes the stock item and stock group screens as tables of form lines, pickers, keys and
 * hooks, and hands them to RunSetupComponent. Each load hook calls the shared load first and then
 * fills the line that its table marks as merely shown. Each store hook calls the shared store
 * first and writes its own field only when that returned 0 and the pass was not a mere check. The
 * item screen, its GOTO list and its delete work on StockListPosition; the groups keep their place
 * through a slot.
 */
#include "setupscreens/stock_list_setups.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "setupscreens/stock_where_used.h"
#include "shell/session_vars.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/stock_list_picker.h"

namespace kelvor {

namespace {

// Form lines of the stock item that the screen treats apart: the "priced
// each" line, shown from the pricing unit and never stored, the per-metre
// line it and the cut-to-length check read, and the second price, which
// the install-mode form lacks.
constexpr int PricedEachLine = 8;
constexpr int PerMetreLine = 9;
constexpr int SecondPriceLine = 11;

// A per-metre item must be cut to length.
bool CutItemAllowed(const SetupScreenRec& rec, const std::string& text) {
  // The per-metre answer is read from the form and not from the record, so an unsaved change
  // counts. Y passes whatever the unit; N passes only while the per-metre line is not Y.
  return YNToBool(text) || !YNToBool(LineText(rec, PerMetreLine));
}

// The stock item by the lines of the normal form.
const std::array<ScreenLine, 31>& StockLines() {
  using namespace StockItemRec;
  // An entry's place is its line number on the form, and the line constants above rely on that
  // order. SetupList::Suppliers in the cut-to-length entry only fills the place before the check,
  // since the values are given by position.
  static const std::array<ScreenLine, 31> lines = {{
      {LineKind::Text, StockCode, 20},
      ReferenceLine(SetupBy, SetupList::SetupBy),
      {LineKind::Text, AltCode, 20},
      {LineKind::Text, Description, 50},
      ReferenceLine(ItemFinish, SetupList::Finishes, true),
      ReferenceLine(Supplier, SetupList::Suppliers),
      {LineKind::Real, Price1, 0, true},
      {LineKind::Shown},
      {LineKind::Flag, PerMetre},
      {LineKind::Flag, PerSquareMetre},
      {LineKind::Real, Price2, 0, true},
      {LineKind::Int32, StockLength},
      {LineKind::Flag, CutItem, 0, false, SetupList::Suppliers, CutItemAllowed},
      {LineKind::Percent, MarkUp2, 0, true},
      {LineKind::Percent, MarkUp1, 0, true},
      {LineKind::Real, PrepTimePerUnit, 0, true},
      {LineKind::Flag, MatchLengths},
      ReferenceLine(AnalysisCode, SetupList::AnalysisCodes),
      {LineKind::Flag, Optimise},
      ReferenceLine(DiscountCode, SetupList::DiscountCodes),
      {LineKind::Flag, DiscountApplied},
      {LineKind::Int16, ItemValue(1)},
      {LineKind::ClearFlag, ItemSwitch(1)},
      {LineKind::Int16, ItemValue(2)},
      {LineKind::Int16, ItemValue(3)},
      {LineKind::ClearFlag, ItemSwitch(2)},
      {LineKind::Int16, ItemValue(4)},
      {LineKind::Int16, ItemValue(5)},
      {LineKind::Int16, ItemValue(6)},
      {LineKind::Int16, ItemValue(7)},
      {LineKind::Int16, ItemValue(8)},
  }};
  return lines;
}

// The install-mode form: the same lines without the second price.
const std::vector<ScreenLine>& InstallStockLines() {
  static const std::vector<ScreenLine> lines = [] {
    // Works on a copy, because the normal form goes on using the full table.
    std::vector<ScreenLine> all(StockLines().begin(), StockLines().end());
    all.erase(all.begin() + (SecondPriceLine - 1));
    return all;
  }();
  return lines;
}

SetupRecord& ShownItem(const SetupScreenRec& rec) { return *TableRecord(SetupTables.StockItems, rec.CurrentRecord); }

void LoadStockItem(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  const SetupRecord& item = ShownItem(rec);
  // Priced each means that neither unit flag is set: N and N show Y, while a Y in either shows N.
  // The answer comes from the two stored flags, so it needs no field of its own.
  bool each = !GetFlagField(item, StockItemRec::PerMetre) && !GetFlagField(item, StockItemRec::PerSquareMetre);
  if (FormLine* line = GetListNode(rec.FormLines, PricedEachLine)) line->Text = BoolToYN(each);
}

// Without a second price on the form, the first is both.
int StoreStockItem(SetupScreenRec& rec) {
  int bad = StoreComponentRecord(rec);
  // A check-only pass must leave the record alone, and a refused store must not change the second
  // price by itself.
  if (bad == 0 && !rec.CheckOnly && Env.InstallerMode) {
    SetupRecord& item = ShownItem(rec);
    // Whatever second price the item had is overwritten: with a first price of 12.50 both become
    // 12.50, even if the second was 15.
    SetRealField(item, StockItemRec::Price2, GetRealField(item, StockItemRec::Price1));
  }
  return bad;
}

void PickSetupBy(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "SETUP BY", SetupTables.Names.SetupBy, true, true);
}

void PickSupplier(std::string& text, SetupScreenRec& rec) {
  // With no suppliers there is nothing to offer, so no list opens and the line keeps its text.
  if (SetupTables.Names.Suppliers.Nodes.empty()) return;
  PickNameList(text, rec, "SUPPLIER", SetupTables.Names.Suppliers, false, false);
}

void PickCostAnalysisCode(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "COST ANALYSIS CODE", SetupTables.Names.AnalysisCodes, true, true);
}

void PickDiscountCode(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "DISCOUNT CODE", SetupTables.Names.DiscountCodes, true, true);
}

int16_t ItemWhereUsedKey(SetupScreenRec& rec) {
  // An item goes in under its positive number; GroupWhereUsedKey passes groups as negative ones,
  // so one tool serves both.
  StockWhereUsed(rec.CurrentRecord);
  return 0;
}

bool StockGotoLine(const PickListNode& node, std::string& text) {
  // The list nodes carry only item numbers; the row text is made here from the number.
  text = StockItemText(node.Id, true);
  return true;
}

// These follow the order of the reference lines, which are 2, 5, 6, 18 and 20 on the normal form.
// A new reference line needs its picker at the matching place.
const std::array<FieldPicker, 5> StockPickers = {PickSetupBy, PickItemFinish, PickSupplier, PickCostAnalysisCode,
                                                 PickDiscountCode};
const std::array<ComponentKey, 1> StockKeys = {{{1, ItemWhereUsedKey}}};

// The lines come as a view, not a copy, so callers pass tables that live as long as the program.
SetupComponent StockListComponent(std::span<const ScreenLine> lines, int16_t form) {
  return {.Title = "STOCK LIST SETUPS",
          .List = SetupList::StockItems,
          .Form = form,
          .InstallKeyBar = StockKeyBarInstall,
          .KeyBar = StockKeyBar,
          .Position = &SessionVars.Settings.StockListPosition,
          .Lines = lines,
          .Pickers = StockPickers,
          .Keys = StockKeys,
          .Goto = StockListGoto,
          .Delete = DeleteStockItem,
          .Load = LoadStockItem,
          .Store = StoreStockItem};
}

// The stock group: its type is shown from list 673 by the screen's own
// load and stored from the picker's value.
const std::array<ScreenLine, 7> GroupLines = {{
    {LineKind::Text, StockGroupRec::GroupName, 50},
    {LineKind::Shown},
    {LineKind::Int32, StockGroupRec::GroupLow},
    {LineKind::Int32, StockGroupRec::GroupHigh},
    {LineKind::Int32, StockGroupRec::GroupStep},
    {LineKind::Flag, StockGroupRec::GroupFlag},
    {LineKind::Links, StockGroupRec::Members},
}};
constexpr int GroupTypeLine = 2;
constexpr int GroupTypePick = 0;  // pick field 1

SetupRecord& ShownGroup(const SetupScreenRec& rec) { return *TableRecord(SetupTables.StockGroups, rec.CurrentRecord); }

void LoadStockGroup(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  int16_t type = static_cast<int16_t>(GetInt16Field(ShownGroup(rec), StockGroupRec::GroupType));
  // The list is moved out of the loaded resource, so this function owns it and frees it once the
  // text is taken.
  PickList types = std::move(LoadResource(GroupTypeList).TextList);
  if (FormLine* line = GetListNode(rec.FormLines, GroupTypeLine)) line->Text = PickItemText(types, type, "");
  FreePickList(types);
  // Sets the pick field to the stored type. The store writes this value back even when the picker
  // was never opened, so without this step saving a renamed group could give it the type left by
  // another one.
  rec.PickValues[GroupTypePick] = type;
  rec.PickFlags[GroupTypePick] = 0;
}

int StoreStockGroup(SetupScreenRec& rec) {
  int bad = StoreComponentRecord(rec);
  // The type is stored as the picked number; the text on the line is never read back.
  if (bad == 0 && !rec.CheckOnly) SetInt16Field(ShownGroup(rec), StockGroupRec::GroupType, rec.PickValues[GroupTypePick]);
  return bad;
}

void PickGroupType(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "GROUP TYPE", GroupTypeList, false); }

int16_t GroupWhereUsedKey(SetupScreenRec& rec) {
  // The sign tells a group from an item: group 7 is asked for as -7.
  StockWhereUsed(static_cast<int16_t>(-rec.CurrentRecord));
  return 0;
}

std::string StockGroupLine(int32_t n) {
  return TrimTrailing(GetTextField(*StockGroupRecord(n), StockGroupRec::GroupName));
}

// The groups by their names, at the screen's GOTO position.
int16_t StockGroupGoto(SetupScreenRec& rec) {
  return GotoOverLines(rec, "STOCK GROUP GOTO", CountTableRecords(SetupTables.StockGroups), StockGroupLine);
}

const std::array<FieldPicker, 1> GroupPickers = {PickGroupType};
const std::array<ComponentKey, 1> GroupKeys = {{{1, GroupWhereUsedKey}}};

}  // namespace

bool StockListSetups() {
  static const SetupComponent normal = StockListComponent(StockLines(), StockListForm);
  static const SetupComponent install = StockListComponent(InstallStockLines(), StockListInstallForm);
  // The mode is looked up at each call, while both descriptions are built once and kept.
  RunSetupComponent(Env.InstallerMode ? install : normal);
  return false;
}

bool StockGroupSetups() {
  static const SetupComponent groups{.Title = "STOCK GROUP SETUPS",
                                     .List = SetupList::StockGroups,
                                     .Form = StockGroupForm,
                                     .InstallKeyBar = StockKeyBarInstall,
                                     .KeyBar = StockKeyBar,
                                     .Slot = StockGroupSlot,
                                     .Lines = GroupLines,
                                     .Pickers = GroupPickers,
                                     .Keys = GroupKeys,
                                     .StockGroupsInLinks = false,
                                     .Goto = StockGroupGoto,
                                     .Load = LoadStockGroup,
                                     .Store = StoreStockGroup};
  RunSetupComponent(groups);
  return false;
}

int16_t StockListGoto(SetupScreenRec&) {
  int32_t count = SetupTables.StockItemCount;
  // Besides sparing an empty list, this protects the clamp below, whose upper bound must not be
  // under 1.
  if (count <= 0) return 0;
  PickList items;
  for (int32_t n = 1; n <= count; ++n) {
    PickListNode& node = GetNewLink(items);
    node.Id = node.Value = n;
  }
  int16_t& remembered = SessionVars.Settings.StockListPosition;
  // The remembered place may no longer fit the list: with 35 items, 40 becomes 35 and 0 becomes 1.
  int32_t position = std::clamp<int32_t>(remembered, 1, count);
  std::string title = PadRight(CentreSpaces("STOCK LIST GOTO", StockListWidth) + "STOCK LIST GOTO", StockListWidth);
  SelectFromListCB(title, StockListRows, items, StockGotoLine, StockSearch, position);
  // The answer must be read before the command code is cleared; clearing it keeps the key that
  // closed the list from being taken again by the screen.
  bool taken = Keyboard.CommandCode == CmdAccept;
  Keyboard.CommandCode = CmdNone;
  FreePickList(items);
  if (!taken) return 0;
  // Reached only after a choice, so Escape leaves the remembered place as it was.
  remembered = static_cast<int16_t>(position);
  return remembered;
}

int16_t DeleteStockItem(SetupScreenRec& rec) {
  // A nonzero result means that the item was not deleted, so the position must stay.
  if (DeleteComponentRecord(rec) != 0) return 1;
  int16_t& position = SessionVars.Settings.StockListPosition;
  // The position can step from 1 down to 0; StockListGoto raises that to 1 when there are items
  // again.
  if (position == rec.RecordCount) --position;
  return 0;
}

}  // namespace kelvor
