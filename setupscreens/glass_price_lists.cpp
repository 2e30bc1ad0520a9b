/*
 * Edits the glass price lists and their bands on two nested setup screens, the second run from a
 * key handler of the first. A record number is no table index: FindPriceListEntry turns it into a
 * row by walking the unit types and checking which of their lists are in use. Storing, clearing or
 * changing bands can switch that state and so renumber the records, which is why those handlers
 * keep the row and call FollowShownLists afterwards. Band handlers reach their list through
 * Bands.Row, which must be set before the band screen runs.
 */
#include "setupscreens/glass_price_lists.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "setupscreens/glass_setups.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "shell/session_vars.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

namespace G = GlassPriceListRec;
namespace B = GlassPriceLineRec;

constexpr int16_t PriceListForm = 180, PriceListText = 562, PriceListKeyBar = 330;
constexpr int16_t BandFormInstall = 185, BandForm = 186, BandTextInstall = 392, BandText = 393;
constexpr int PriceListSlot = 20, BandSlot = 22;
constexpr int UnitTypeNameWidth = 20;
constexpr int Columns = 2, Options = 3, Sizes = 2, CellValues = 2;
// 3 options by 2 sizes by 2 values make 12 reals for each price column.
constexpr int ColumnCells = Options * Sizes * CellValues;

// The price list whose bands the band screen shows.
struct PriceBandState {
  // Kept outside the screen record because the band handlers receive only the band screen's own
  // record, which does not tell them the list.
  int32_t Row = 0;
};
PriceBandState Bands;

// The row is not range-checked here, so it must come from FindPriceListEntry or from GlassPLSIndex
// for a priced unit type.
GlassPriceRow& RowAt(int32_t row) { return SetupTables.GlassPriceLists[static_cast<std::size_t>(row)]; }
bool InUse(int32_t row) { return GetFlagField(RowAt(row).Row, G::Has); }

// The unit types with price lists, while the table has every one of them.
int32_t PricedUnitTypes() {
  // The first and last unit types have no lists, hence the 2 taken off. With 5 unit types and 3
  // glass types, 3 groups of 3 + 1 lists need exactly 12 rows; any other table size gives 0, so no
  // row is worked out from counts that do not match the table.
  int32_t groups = std::max(SetupTables.UnitTypeCount - 2, 0);
  if (int64_t{TextLists.GlassTypeCount + 1} * groups != static_cast<int64_t>(SetupTables.GlassPriceLists.size()))
    return 0;
  return groups;
}

// Which lists unit type U shows: 1 the list for any glass type alone (it is
// in use), 2 the glass types' lists (one of them is), 3 all of them.
int ShowMode(int32_t unitType) {
  int32_t first = GlassPLSIndex(unitType, 0);
  // Tested before the glass types, so this list hides the others even if one of them is in use as
  // well.
  if (InUse(first)) return 1;
  for (int32_t g = 1; g <= TextLists.GlassTypeCount; ++g)
    if (InUse(first + g)) return 2;
  return 3;
}

// With 3 glass types, modes 1, 2 and 3 give 1, 3 and 4 entries.
int32_t EntriesShown(int mode) {
  return mode == 1 ? 1 : mode == 2 ? TextLists.GlassTypeCount : TextLists.GlassTypeCount + 1;
}

// The entry that shows table row Row, or 0 when none does.
int16_t EntryOfRow(int32_t row) {
  // An entry's number depends on the state of all unit types before it, so it is found by search
  // and not by arithmetic.
  int32_t count = CountPriceListEntries();
  for (int32_t n = 1; n <= count; ++n) {
    int32_t r = 0, u = 0, g = 0;
    if (FindPriceListEntry(n, r, u, g) && r == row) return static_cast<int16_t>(n);
  }
  return 0;
}

std::string UnitTypeText(int32_t u) { return TrimBoth(PickItemText(SetupTables.Names.UnitTypes, u, "")); }
// Glass type 0 stands for the list for any glass type and has an empty name.
std::string GlassTypeText(int32_t g) {
  return g > 0 ? TrimBoth(PickItemText(SetupTables.Names.GlassTypes, g, "")) : std::string();
}

// After a list changed its state: the screen's count follows the lists
// shown, and its record stays on the list (when it is still shown).
void FollowShownLists(SetupScreenRec& rec, int32_t row) {
  // The in-use flag must already be changed, since both calls read it. Example: with 3 glass types
  // and no list in use, glass type 2 of the first priced unit type is entry 3 of 4; once it is in
  // use, only 3 entries remain there and it becomes entry 2.
  rec.RecordCount = static_cast<int16_t>(CountPriceListEntries());
  if (int16_t n = EntryOfRow(row)) rec.CurrentRecord = n;
}

// --- The price list ---

const std::array<ScreenLine, 13> PriceListLines = {{
    RealLine(G::MinimumArea),
    {LineKind::Percent, G::X2},
    {LineKind::Percent, G::X1},
    ReferenceLine(G::GlassSupplier, SetupList::Suppliers),
    FlagLine(G::Q2),
    FlagLine(G::Q1),
    FlagLine(G::Q3),
    {LineKind::Int32, G::A1},
    {LineKind::Int32, G::A2},
    {LineKind::Int32, G::B1},
    {LineKind::Int32, G::B2},
    RealLine(G::V1),
    ReferenceLine(G::PanelPattern, SetupList::Panels),
}};

// "GLASS SUPPLIER": the glass suppliers with a blank first, opening at the
// list's supplier; the field takes the supplier's text.
void PickGlassSupplier(std::string& text, SetupScreenRec& rec) {
  // The text stays empty unless a line is accepted, while the pick value keeps its old supplier on
  // a cancel.
  text.clear();
  if (TextLists.GlassSuppliers.Nodes.empty()) return;
  PickList items;
  CopyListBlank(items, TextLists.GlassSuppliers);
  int32_t line = 1;
  int32_t supplier = rec.PickValues[0];
  int32_t n = 0;
  for (const PickListNode& node : items.Nodes) {
    ++n;
    if (n > 1 && supplier > 0 && node.Value == supplier) line = n;
  }
  SelectFromList("GLASS SUPPLIER", PickerRows, items, line);
  if (Keyboard.CommandCode == CmdAccept) {
    const PickListNode* chosen = GetListNode(items, line);
    rec.PickValues[0] = static_cast<int16_t>(chosen ? chosen->Value : 0);
    text = PickItemText(items, line, "");
  }
  FreePickList(items);
}

// The two "#" of the screen's text take the unit type and the glass type.
void ShowListNames(SetupScreenRec& rec, int32_t u, int32_t g) {
  FreeDisplayLines(rec.DisplayLines);
  // The text is loaded afresh for each record because filling it in uses up the "#" marks. One
  // mark is replaced per line, so the two names need two separate lines.
  rec.DisplayLines = std::move(LoadResource(PriceListText).DisplayLines);
  const std::string names[] = {UnitTypeText(u), GlassTypeText(g)};
  int k = 0;
  for (DisplayLine& line : rec.DisplayLines.Nodes) {
    if (k == 2) break;
    std::string s = line.Text.str();
    std::size_t at = s.find('#');
    if (at == std::string::npos) continue;
    line.Text = s.replace(at, 1, names[k++]);
  }
  rec.FullRedraw = 1;
}

void LoadGlassPriceList(SetupScreenRec& rec) {
  int32_t row = 0, u = 0, g = 0;
  if (!FindPriceListEntry(rec.CurrentRecord, row, u, g)) return;
  GlassPriceRow& list = RowAt(row);
  // A list not in use shows the defaults, whatever it held before; its
  // bands stay.
  if (!InUse(row)) {
    // InitGlassPL resets the whole row, so the bands are moved out before it and put back after
    // it.
    std::vector<SetupRecord> lines = std::move(list.Lines);
    InitGlassPL(list);
    list.Lines = std::move(lines);
  }
  ShowListNames(rec, u, g);
  LoadRecordLines(rec, PriceListLines, list.Row, GlassPriceListLayout);
  rec.PickValues[0] = GetInt16Field(list.Row, G::GlassSupplier);
  rec.PickValues[1] = static_cast<int16_t>(GetInt16Field(list.Row, G::PanelPattern) + 1);
  rec.PickFlags[0] = rec.PickFlags[1] = 0;
}

int StoreGlassPriceList(SetupScreenRec& rec) {
  int32_t row = 0, u = 0, g = 0;
  if (!FindPriceListEntry(rec.CurrentRecord, row, u, g)) return 0;
  if (int bad = StoreRecordLines(rec, PriceListLines, RowAt(row).Row, GlassPriceListLayout)) return bad;
  // Merely viewing a list, or restoring its old values, must not bring it into use, as that would
  // hide other lists of the same unit type.
  if (rec.FieldChanged && !rec.Restoring && !InUse(row)) {
    SetFlagField(RowAt(row).Row, G::Has, true);
    FollowShownLists(rec, row);
  }
  return 0;
}

int16_t GlassPriceListGoto(SetupScreenRec& rec) {
  int32_t count = CountPriceListEntries();
  PickList lines;
  for (int32_t n = 1; n <= count; ++n) {
    int32_t row = 0, u = 0, g = 0;
    // The result needs no check, as n stays within the count just taken. An asterisk marks the
    // lists in use.
    FindPriceListEntry(n, row, u, g);
    std::string mark = InUse(row) ? "*" : " ";
    AddPickItem(mark + " " + PadRight(UnitTypeText(u), UnitTypeNameWidth) + GlassTypeText(g), lines, n, false);
  }
  return GotoFromLines(rec, "GLASS PRICE LIST GOTO", lines);
}

// F11: the list's bands go and it is no longer in use. The engine lowers
// the count by one after the handler, so the handler leaves it one above
// the lists now shown.
int16_t ClearGlassPriceList(SetupScreenRec& rec) {
  int32_t row = 0, u = 0, g = 0;
  if (!FindPriceListEntry(rec.CurrentRecord, row, u, g)) return 1;
  GlassPriceRow& list = RowAt(row);
  ReleaseRowLines(list);
  SetFlagField(list.Row, G::Q1, true);
  // Cleared before FollowShownLists, which works out the new numbering from this flag.
  SetFlagField(list.Row, G::Has, false);
  FollowShownLists(rec, row);
  // Example: clearing the list for any glass type with 3 glass types takes its unit type from 1
  // entry to 4; the extra one is what the engine takes off again.
  ++rec.RecordCount;
  return 0;
}

// --- The price bands ---

bool BandLimitSet(const SetupScreenRec&, const std::string& text) { return !RealEqual(TextToReal(text), 0); }

// The order must match the fields of the form. One column gives 2 + 12 + 2 = 16 lines, two give
// 28.
std::vector<ScreenLine> BandLines(int columns) {
  std::vector<ScreenLine> lines{{LineKind::Real, B::L, 0, true, SetupList::Suppliers, BandLimitSet},
                                RealLine(B::W)};
  for (int k = 1; k <= columns; ++k)
    for (int d = 1; d <= Options; ++d)
      for (int c = 1; c <= Sizes; ++c)
        for (int j = 1; j <= CellValues; ++j) lines.push_back(RealLine(B::Grid(k, d, c, j)));
  // Item-link field 1 shows the second list, field 2 the first.
  lines.push_back(LinksLine(B::K2));
  lines.push_back(LinksLine(B::K1));
  return lines;
}

// Both sets are built once, but the choice is made at each call and has to agree with the form
// chosen in PriceBandSetups.
const std::vector<ScreenLine>& ShownBandLines() {
  static const std::vector<ScreenLine> installLines = BandLines(1), lines = BandLines(Columns);
  return Env.InstallerMode ? installLines : lines;
}

std::vector<SetupRecord>& BandList() { return RowAt(Bands.Row).Lines; }

// Gives null outside 1 to the number of bands. The pointer must not be kept across a new or
// deleted band, which can move the records.
SetupRecord* BandAt(int32_t n) {
  std::vector<SetupRecord>& bands = BandList();
  return n >= 1 && n <= static_cast<int32_t>(bands.size()) ? &bands[static_cast<std::size_t>(n - 1)] : nullptr;
}

void LoadPriceBand(SetupScreenRec& rec) {
  if (SetupRecord* band = BandAt(rec.CurrentRecord)) LoadRecordLines(rec, ShownBandLines(), *band, GlassPriceLineLayout);
}

int StorePriceBand(SetupScreenRec& rec) {
  SetupRecord scratch = NewSetupRecord(GlassPriceLineLayout);
  // A check writes to a scratch record, so the real band stays untouched if a field is refused.
  SetupRecord* band = rec.CheckOnly ? &scratch : BandAt(rec.CurrentRecord);
  if (!band) return 0;
  if (int bad = StoreRecordLines(rec, ShownBandLines(), *band, GlassPriceLineLayout)) return bad;
  if (Env.InstallerMode && !rec.CheckOnly) {
    // Copies the 12 reals of column 1 onto the 12 that follow, which relies on column 2 lying
    // directly behind column 1 in the image.
    auto first = band->Image.begin() + B::Grid(1, 1, 1, 1);
    std::copy(first, first + ColumnCells * RealBytes, first + ColumnCells * RealBytes);
  }
  return 0;
}

int16_t PriceBandGoto(SetupScreenRec& rec) {
  PickList lines;
  int32_t n = 0;
  for (const SetupRecord& band : BandList())
    AddPickItem(RealToTextOrEmpty(GetRealField(band, B::L), 7, 2), lines, ++n, false);
  return GotoFromLines(rec, "PRICE BAND GOTO", lines);
}

int16_t NewPriceBand(SetupScreenRec&) {
  // The memory is charged before the band is added, and the table's own tally rises by the same
  // amount; DeletePriceBand takes both down again.
  if (!ChargeBlock(GlassPriceLineBytes, 1)) FatalError("Out of memory in GetNewLink", "", 0);
  SetupTables.GlassPriceCharge += GlassPriceLineBytes;
  BandList().push_back(NewSetupRecord(GlassPriceLineLayout));
  return 0;
}

int16_t DeletePriceBand(SetupScreenRec& rec) {
  std::vector<SetupRecord>& bands = BandList();
  // Returns 1 without touching the bands or the charges when no such band exists.
  if (rec.CurrentRecord < 1 || rec.CurrentRecord > static_cast<int16_t>(bands.size())) return 1;
  bands.erase(bands.begin() + (rec.CurrentRecord - 1));
  ReleaseCharge(GlassPriceLineBytes);
  SetupTables.GlassPriceCharge -= GlassPriceLineBytes;
  return 0;
}

// Slots count from 1. The reference lets callers both read the last record and save the new one.
int16_t& Slot(int slot) { return SessionVars.Settings.SetupScreenSlots[static_cast<std::size_t>(slot - 1)]; }

// F3: the bands of the list shown, on a screen of their own; the price-list
// screen is closed meanwhile and opened afresh after it. A list whose bands
// were changed is in use, so that the bands are kept with the setup.
int16_t PriceBandSetups(SetupScreenRec& rec) {
  int32_t row = 0, u = 0, g = 0;
  if (!FindPriceListEntry(rec.CurrentRecord, row, u, g)) return 0;
  // Set before the band count is read below, since BandList depends on it.
  Bands.Row = row;
  CloseSetupScreen(rec);

  KeyHandlerTable keys;
  FieldPickerTable pickers;
  InitScreenOps(keys, pickers);
  // The index is one below the function key: F3 is keys[2] and F11 is keys[10].
  keys[1] = PriceBandGoto;
  keys[7] = NewPriceBand;
  keys[10] = DeletePriceBand;
  SetupScreenRec bands;
  bands.FormResource = Env.InstallerMode ? BandFormInstall : BandForm;
  bands.TextResource = Env.InstallerMode ? BandTextInstall : BandText;
  bands.KeyBarResource = RecordKeyBarInstall;
  bands.CheckComplete = true;
  bands.RecordCount = static_cast<int16_t>(BandList().size());
  bands.CurrentRecord = Slot(BandSlot);
  std::string unitKey = TrimBoth(PickItemName(SetupTables.Names.UnitTypes, u, ""));
  std::string glassKey = g > 0 ? TrimBoth(PickItemName(SetupTables.Names.GlassTypes, g, "")) : std::string();
  OpenSetupScreen("GLASS PRICE LIST BAND " + unitKey + " " + glassKey + " SETUP", bands);
  RunSetupScreen(bands, keys, pickers, true, LoadPriceBand, StorePriceBand);
  Slot(BandSlot) = bands.CurrentRecord;
  SetMouseShape(MouseArrow);
  CloseSetupScreen(bands);
  // Done before the price-list screen reopens, so that it opens with the new count and record.
  if (bands.RecordChanged && !InUse(row)) {
    SetFlagField(RowAt(row).Row, G::Has, true);
    FollowShownLists(rec, row);
  }

  OpenSetupScreen("GLASS PRICE LIST SETUPS", rec);
  rec.FullRedraw = 1;
  return 0;
}

}  // namespace

int32_t CountPriceListEntries() {
  int32_t count = 0;
  // Priced unit types start at 2: with 3 groups, u runs from 2 to 4. With none, the count is 0.
  for (int32_t u = 2; u <= PricedUnitTypes() + 1; ++u) count += EntriesShown(ShowMode(u));
  return count;
}

bool FindPriceListEntry(int32_t n, int32_t& row, int32_t& unitType, int32_t& glassType) {
  if (n < 1) return false;
  for (int32_t u = 2; u <= PricedUnitTypes() + 1; ++u) {
    int mode = ShowMode(u);
    int32_t shown = EntriesShown(mode);
    // Example with 3 glass types: if unit type 2 is in mode 1 and unit type 3 in mode 2, entry 4
    // loses 1 at unit type 2 and lands on glass type 3 of unit type 3. Modes 1 and 3 begin with
    // glass type 0, hence n - 1.
    if (n > shown) {
      n -= shown;
      continue;
    }
    unitType = u;
    glassType = mode == 2 ? n : n - 1;
    row = GlassPLSIndex(u, glassType);
    return true;
  }
  return false;
}

bool GlassPriceListSetups() {
  // The last test also keeps the screen shut when the table's size does not fit the counts.
  if (TextLists.GlassTypeCount == 0 || SetupTables.UnitTypeCount - 1 <= 1 || PricedUnitTypes() == 0) return false;
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  InitScreenOps(keys, pickers);
  keys[1] = GlassPriceListGoto;
  keys[2] = PriceBandSetups;
  keys[10] = ClearGlassPriceList;
  pickers[0] = PickGlassSupplier;
  pickers[1] = PickPanelPattern;

  SetupScreenRec rec;
  rec.FormResource = PriceListForm;
  rec.KeyBarResource = PriceListKeyBar;
  rec.CheckComplete = true;
  rec.RecordCount = static_cast<int16_t>(CountPriceListEntries());
  rec.CurrentRecord = Slot(PriceListSlot);
  OpenSetupScreen("GLASS PRICE LIST SETUPS", rec);
  RunSetupScreen(rec, keys, pickers, true, LoadGlassPriceList, StoreGlassPriceList);
  Slot(PriceListSlot) = rec.CurrentRecord;
  SetMouseShape(MouseArrow);
  CloseSetupScreen(rec);
  return false;
}

}  // namespace kelvor
