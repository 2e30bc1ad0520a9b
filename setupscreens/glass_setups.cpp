#include "setupscreens/glass_setups.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/pick_lists.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "setupscreens/glass_price_lists.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "shell/session_vars.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

constexpr int16_t NameKeyForm = 183;
constexpr int16_t GlassStyleScreenInstall = 160, GlassStyleScreen = 182;
constexpr int16_t GlassStyleTextInstall = 368, GlassStyleText = 391;
constexpr int16_t SpacerScreenInstall = 501, SpacerScreen = 502;
constexpr int16_t SpacerTextInstall = 551, SpacerText = 550;
constexpr int16_t UnitTypeScreen = 158, UnitTypeText = 390;
constexpr int GlassTypeSlot = 16, GlassPatternSlot = 17, GlassStyleSlot = 18, SpacerSlot = 19, UnitTypeSlot = 15;
// The message of a glass type or unit type refused for the price lists it
// would need.
constexpr int16_t TooManyPriceListsText = 1087;
// Users of this level and above have only the price lists.
constexpr int GlassLevelLimit = 10;

constexpr int Columns = 2, Options = 3;
// The values of one cell of a glass style and of a spacer: the last is the
// percentage.
constexpr int StyleValues = 3, SpacerValues = 4;

// The name and key lines that begin every form of the menu: both required.
constexpr ScreenLine NameLine{LineKind::Name, 0, 0, false, SetupList::Suppliers, NotEmpty};
constexpr ScreenLine KeyLine{LineKind::Key, 0, 0, false, SetupList::Suppliers, NotEmpty};

const std::array<ScreenLine, 2> NameKeyLines = {{NameLine, KeyLine}};

// The cells of price columns 1 to Columns, for every glass option: Values
// values each, the last a percentage; the value at Measure(column, option,
// value) from 1.
template <typename MeasureFn>
std::vector<ScreenLine> CellLines(int columns, int values, MeasureFn measure) {
  std::vector<ScreenLine> lines;
  for (int k = 1; k <= columns; ++k)
    for (int d = 1; d <= Options; ++d)
      for (int j = 1; j <= values; ++j)
        lines.push_back({j == values ? LineKind::Percent : LineKind::Real, measure(k, d, j)});
  return lines;
}

std::vector<ScreenLine> GlassStyleLines(int columns) {
  std::vector<ScreenLine> lines{NameLine, KeyLine,
                                ReferenceLine(GlassStyleRec::PanelPattern, SetupList::Panels)};
  for (const ScreenLine& line : CellLines(columns, StyleValues, GlassStyleRec::Measure)) lines.push_back(line);
  return lines;
}

std::vector<ScreenLine> SpacerLines(int columns) {
  std::vector<ScreenLine> lines{NameLine, KeyLine};
  for (const ScreenLine& line : CellLines(columns, SpacerValues, SpacerRec::Measure)) lines.push_back(line);
  return lines;
}

// A reference of a unit type's set, shown and found by the record's key.
constexpr ScreenLine SetLine(int offset, SetupList of) { return ReferenceLine(offset, of, true); }

const std::array<ScreenLine, 16> UnitTypeLines = {{
    NameLine,
    KeyLine,
    {LineKind::Byte, UnitTypeRec::U1, 0, true},
    FlagLine(UnitTypeRec::U2),
    // Set 1, then set 2: glass type A, pattern A, glass type B, pattern B,
    // glass style, spacer.
    SetLine(UnitTypeRec::Set1, SetupList::GlassTypes),
    SetLine(UnitTypeRec::Set1 + 4, SetupList::GlassPatterns),
    SetLine(UnitTypeRec::Set1 + 2, SetupList::GlassTypes),
    SetLine(UnitTypeRec::Set1 + 6, SetupList::GlassPatterns),
    SetLine(UnitTypeRec::Set1 + 8, SetupList::GlassStyles),
    SetLine(UnitTypeRec::Set1 + 10, SetupList::Spacers),
    SetLine(UnitTypeRec::Set2, SetupList::GlassTypes),
    SetLine(UnitTypeRec::Set2 + 4, SetupList::GlassPatterns),
    SetLine(UnitTypeRec::Set2 + 2, SetupList::GlassTypes),
    SetLine(UnitTypeRec::Set2 + 6, SetupList::GlassPatterns),
    SetLine(UnitTypeRec::Set2 + 8, SetupList::GlassStyles),
    SetLine(UnitTypeRec::Set2 + 10, SetupList::Spacers),
}};

void PickInnerGlassPattern(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "INNER GLASS PATTERN", SetupTables.Names.GlassPatterns, false, true);
}

void PickSpacerColour(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "SPACER COLOUR", SetupTables.Names.Spacers, false, true);
}

void PickGlassStyle(std::string& text, SetupScreenRec& rec) {
  PickNameList(text, rec, "GLASS STYLE", SetupTables.Names.GlassStyles, false, true);
}

const std::array<FieldPicker, 1> GlassStylePickers = {PickPanelPattern};
const std::array<FieldPicker, 12> UnitTypePickers = {
    PickGlassType, PickInnerGlassPattern, PickGlassType, PickInnerGlassPattern, PickGlassStyle, PickSpacerColour,
    PickGlassType, PickInnerGlassPattern, PickGlassType, PickInnerGlassPattern, PickGlassStyle, PickSpacerColour};

// In install mode the form has the first price column only: the second
// becomes a copy of it, cell for cell.
void CopyFirstColumn(SetupList list, int32_t n, int first, int columnBytes) {
  SetupRecord* rec = TableRecord(*SetupListOf(list).Table, n);
  if (!rec) return;
  auto from = rec->Image.begin() + first;
  std::copy(from, from + columnBytes, from + columnBytes);
}

int StoreWithColumns(SetupScreenRec& rec, int first, int columnBytes) {
  int bad = StoreComponentRecord(rec);
  if (bad == 0 && !rec.CheckOnly && Env.InstallerMode) {
    const SetupComponent& c = *static_cast<const SetupComponent*>(rec.Context);
    CopyFirstColumn(c.List, rec.CurrentRecord, first, columnBytes);
  }
  return bad;
}

int StoreGlassStyle(SetupScreenRec& rec) {
  return StoreWithColumns(rec, GlassStyleRec::First, Options * GlassStyleRec::GroupBytes);
}

int StoreSpacer(SetupScreenRec& rec) { return StoreWithColumns(rec, SpacerRec::First, Options * SpacerRec::GroupBytes); }

// The panel picker's value is the panel's line in its list, the blank first.
void LoadGlassStyle(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  const SetupRecord* style = TableRecord(SetupTables.GlassStyles, rec.CurrentRecord);
  rec.PickValues[0] = static_cast<int16_t>((style ? GetInt16Field(*style, GlassStyleRec::PanelPattern) : 0) + 1);
  rec.PickFlags[0] = 0;
}

// A new glass type or unit type whose price lists the table has no room
// for is refused, with a message, before it is made.
bool PriceListsFit(int32_t glassTypes, int32_t unitTypes) {
  if (int64_t{glassTypes + 1} * std::max(unitTypes - 2, 0) <= GlassPriceRowLimit) return true;
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(TooManyPriceListsText).DisplayLines);
  ShowPreparedBox();
  return false;
}

int StoreGlassType(SetupScreenRec& rec) {
  int bad = StoreComponentRecord(rec);
  if (bad == 0 && rec.CheckOnly && !PriceListsFit(TextLists.GlassTypeCount + 1, SetupTables.UnitTypeCount)) return 1;
  return bad;
}

int16_t NewGlassType(SetupScreenRec& rec) {
  NewComponentRecord(rec);
  AddGlassTypeRows();
  return 0;
}

int16_t DeleteGlassType(SetupScreenRec& rec) {
  if (!RecordFreeToDelete(SetupList::GlassTypes, rec.CurrentRecord)) return 1;
  RemoveGlassTypeRows(rec.CurrentRecord);
  RemoveSetupRecord(SetupList::GlassTypes, rec.CurrentRecord);
  return 0;
}

// The unit types screen: record n is unit type n + 1.
int StoreUnitType(SetupScreenRec& rec) {
  int bad = StoreComponentRecord(rec);
  if (bad == 0 && rec.CheckOnly && !PriceListsFit(TextLists.GlassTypeCount, SetupTables.UnitTypeCount + 1)) return 1;
  return bad;
}

// The unit types from the second to the last but one, so that line n is
// screen record n.
int16_t UnitTypeGoto(SetupScreenRec& rec) {
  PickList names;
  int32_t last = CountListNodes(SetupTables.Names.UnitTypes) - 1;
  for (int32_t n = 2; n <= last; ++n)
    AddPickItem(PickItemText(SetupTables.Names.UnitTypes, n, ""), names, n - 1, false);
  return GotoFromLines(rec, "UNIT TYPE GOTO", names);
}

// A new unit type goes in before the fixed last one, whose number grows by
// one: the records that name it follow. Its price lists are the table's
// last group.
int16_t NewUnitType(SetupScreenRec&) {
  int32_t at = CountListNodes(SetupTables.Names.UnitTypes);
  AddUnitTypeRows();
  InsertTableRecord(SetupTables.UnitTypes, at, NewSetupRecord(UnitTypeLayout));
  PickList node;
  GetNewLink(node).Text = std::string();
  PickListNode* before = at > 1 ? GetListNode(SetupTables.Names.UnitTypes, at - 1) : nullptr;
  InsertListNode(node, before, SetupTables.Names.UnitTypes);
  RenumberPickList(SetupTables.Names.UnitTypes);
  for (PickListNode& name : SetupTables.Names.UnitTypes.Nodes) name.Value = name.Id;
  RenumberForInsert(SetupList::UnitTypes, at);
  RecountSetupTables();
  return 0;
}

int16_t DeleteUnitType(SetupScreenRec& rec) {
  int32_t unitType = rec.CurrentRecord + 1;
  if (!RecordFreeToDelete(SetupList::UnitTypes, unitType)) return 1;
  RemoveUnitTypeRows(unitType);
  RemoveSetupRecord(SetupList::UnitTypes, unitType);
  return 0;
}

}  // namespace

void PickPanelPattern(std::string& text, SetupScreenRec& rec) {
  text.clear();
  if (SetupTables.Names.Panels.Nodes.empty()) return;
  int n = rec.CurrentPick;
  if (n < 1 || n > PickFieldLimit) return;
  int16_t& value = rec.PickValues[static_cast<std::size_t>(n - 1)];
  PickList items;
  CopyListBlank(items, SetupTables.Names.Panels);
  int32_t line = std::clamp<int32_t>(value, 1, CountListNodes(items));
  SelectFromList("PANEL PATTERN", PickerRows, items, line);
  if (Keyboard.CommandCode == CmdAccept) {
    if (line != value) SetupFile.SetupReloadNeeded = true;
    value = static_cast<int16_t>(line);
    text = PickItemText(items, line, "");
  }
  FreePickList(items);
}

bool GlassMenu() {
  std::array<MenuOp, 6> ops = {GlassTypeSetups, GlassPatternSetups, GlassStyleSetups,
                               SpacerTypeSetups, UnitTypeSetups,    GlassPriceListSetups};
  if (Users.Level >= GlassLevelLimit) std::fill(ops.begin(), ops.end() - 1, NoHook);
  RunMenu("", GlassMenuRes, ops, SessionVars.Settings.SetupScreenSlots[GlassMenuSlot - 1]);
  return false;
}

bool GlassTypeSetups() {
  static const SetupComponent glassTypes{.Title = "GLASS TYPE SETUPS",
                                         .GotoTitle = "GLASS TYPE GOTO",
                                         .List = SetupList::GlassTypes,
                                         .Form = NameKeyForm,
                                         .Slot = GlassTypeSlot,
                                         .Lines = NameKeyLines,
                                         .New = NewGlassType,
                                         .Delete = DeleteGlassType,
                                         .Store = StoreGlassType};
  RunSetupComponent(glassTypes);
  return false;
}

bool GlassPatternSetups() {
  static const SetupComponent patterns{.Title = "GLASS PATTERN SETUPS",
                                       .GotoTitle = "GLASS PATTERN GOTO",
                                       .List = SetupList::GlassPatterns,
                                       .Form = NameKeyForm,
                                       .Slot = GlassPatternSlot,
                                       .Lines = NameKeyLines};
  RunSetupComponent(patterns);
  return false;
}

bool GlassStyleSetups() {
  static const std::vector<ScreenLine> installLines = GlassStyleLines(1), lines = GlassStyleLines(Columns);
  SetupComponent styles{.Title = "GLASS STYLE SETUPS",
                        .GotoTitle = "GLASS STYLE GOTO",
                        .List = SetupList::GlassStyles,
                        .Form = Env.InstallerMode ? GlassStyleScreenInstall : GlassStyleScreen,
                        .TextResource = Env.InstallerMode ? GlassStyleTextInstall : GlassStyleText,
                        .Slot = GlassStyleSlot,
                        .Lines = Env.InstallerMode ? installLines : lines,
                        .Pickers = GlassStylePickers,
                        .Load = LoadGlassStyle,
                        .Store = StoreGlassStyle};
  RunSetupComponent(styles);
  return false;
}

bool SpacerTypeSetups() {
  static const std::vector<ScreenLine> installLines = SpacerLines(1), lines = SpacerLines(Columns);
  SetupComponent spacers{.Title = "SPACER TYPE SETUPS",
                         .GotoTitle = "SPACER GOTO",
                         .List = SetupList::Spacers,
                         .Form = Env.InstallerMode ? SpacerScreenInstall : SpacerScreen,
                         .TextResource = Env.InstallerMode ? SpacerTextInstall : SpacerText,
                         .Slot = SpacerSlot,
                         .Lines = Env.InstallerMode ? installLines : lines,
                         .Store = StoreSpacer};
  RunSetupComponent(spacers);
  return false;
}

bool UnitTypeSetups() {
  // The two fixed unit types are expected: a setup without them has no
  // place for a new one.
  if (SetupTables.UnitTypeCount < 2) return false;
  static const SetupComponent unitTypes{.Title = "UNIT TYPE SETUPS",
                                        .List = SetupList::UnitTypes,
                                        .Form = UnitTypeScreen,
                                        .TextResource = UnitTypeText,
                                        .Slot = UnitTypeSlot,
                                        .Lines = UnitTypeLines,
                                        .Pickers = UnitTypePickers,
                                        .FixedEnds = true,
                                        .Goto = UnitTypeGoto,
                                        .New = NewUnitType,
                                        .Delete = DeleteUnitType,
                                        .Store = StoreUnitType};
  RunSetupComponent(unitTypes);
  return false;
}

}  // namespace kelvor
