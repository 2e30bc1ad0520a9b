/*
 * Runs editing screens over the setup's tables, each described by a SetupComponent constant rather
 * than by code of its own. RunSetupComponent fills the key and picker tables and a screen record,
 * hands them to the screen engine and puts the last record shown back in its slot. The engine then
 * calls the handlers here, which find the description again through the screen's Context. Screen
 * record numbers and table numbers can differ, so handlers translate with ComponentRecord before
 * they touch a table. Pages of a record share SetupPages, which must name the record and side
 * before a page opens.
 */
#include "setupscreens/setup_components.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/configuration.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

SetupPagesState SetupPages;

namespace {

// The message of a refused delete, and the names of the kinds of record.
constexpr int16_t InUseText = 1097;
// The items must stand in the order of the SetupList values, because KindName picks by position:
// value 0 reads item 1, value 4 item 5.
constexpr int16_t KindNamesList = 1098;

// Valid only on screens prepared by FillScreenRecord. RunSettingsScreen sets no Context, so its
// load and store procedures cannot be the component handlers.
const SetupComponent& ComponentOf(const SetupScreenRec& rec) {
  return *static_cast<const SetupComponent*>(rec.Context);
}

// Gives a reference, so that a screen or menu can both start from the kept number and write its
// last one back. Slots count from 1; a number outside the range is held to the nearest end, so a
// component that leaves Slot at 0 shares slot 1.
int16_t& ScreenSlot(int slot) {
  return SessionVars.Settings.SetupScreenSlots[static_cast<std::size_t>(std::clamp(slot, 1, SetupScreenSlotCount) - 1)];
}

// The table record the screen shows: a page's is SetupPageRecord; a screen
// over some of the table's records makes its record the pages' record too.
int32_t ShownRecord(const SetupScreenRec& rec) {
  // CurrentRecord is 1 on a page whatever record it edits, so it cannot tell which one is meant.
  if (rec.SingleRecord) return SetupPages.SetupPageRecord;
  const SetupComponent& c = ComponentOf(rec);
  int32_t n = ComponentRecord(c, rec.CurrentRecord);
  // Load and store both pass here, so the pages' record follows the screen as it moves. A result
  // of 0, no such record, leaves the former number in place.
  if (c.Shows && n > 0) SetupPages.SetupPageRecord = static_cast<int16_t>(n);
  return n;
}

// The names of the records the component shows, in table order.
void ShownNames(const SetupComponent& c, PickList& shown) {
  // Needs a component with Shows and a list that has both a table and names. Name n belongs to
  // table record n, and the copies keep that order, so a position in the result is the screen
  // record number that ComponentRecord expects.
  SetupListEntry entry = SetupListOf(c.List);
  int32_t n = 0;
  for (const PickListNode& node : entry.Names->Nodes) {
    const SetupRecord* record = TableRecord(*entry.Table, ++n);
    if (record && c.Shows(*record)) GetNewLink(shown) = node;
  }
}

// Replaces the first "@" of the lines by Text.
void FillNextField(DisplayLineList& lines, const std::string& text) {
  // Each call uses up one marker, so successive calls fill the message from its top down; a
  // message with no marker left stays as it is.
  for (DisplayLine& line : lines.Nodes) {
    std::string s = line.Text.str();
    std::size_t at = s.find('@');
    if (at == std::string::npos) continue;
    line.Text = s.replace(at, 1, text);
    return;
  }
}

std::string KindName(SetupList list) {
  PickList kinds = std::move(LoadResource(KindNamesList).TextList);
  std::string name = PickItemText(kinds, static_cast<int32_t>(list) + 1, "");
  FreePickList(kinds);
  return name;
}

// The screen keeps only a pointer to the description, so the component must outlive the screen.
// The const is cast away just to fit Context; ComponentOf puts it back.
void FillScreenRecord(SetupScreenRec& rec, const SetupComponent& c) {
  rec.Context = const_cast<SetupComponent*>(&c);
  rec.FormResource = c.Form;
  rec.TextResource = c.TextResource;
  rec.CheckComplete = c.CheckComplete;
  rec.ShowNew = c.ShowNew;
}

// InitScreenOps goes first, so that the component's own entries replace what it sets. Key Fk lies
// at index k - 1; keys outside the function keys and pickers beyond the table are ignored.
void FillHandlers(const SetupComponent& c, KeyHandlerTable& keys, FieldPickerTable& pickers) {
  InitScreenOps(keys, pickers);
  for (const ComponentKey& key : c.Keys)
    if (key.Key >= 1 && key.Key <= FunctionKeyCount) keys[static_cast<std::size_t>(key.Key - 1)] = key.Handler;
  for (std::size_t i = 0; i < c.Pickers.size() && i < pickers.size(); ++i) pickers[i] = c.Pickers[i];
}

// The tables become lists before a record is added or removed.
void ListTables() {
  // The flag is set only when the change is made here, not when the tables were lists already.
  if (SetupTables.TablesAreLists) return;
  SetupScreens.SetupTablesListed = true;
  SetupTables2LL();
}

}  // namespace

// Counts only the records that pass: if records 2, 5 and 6 do, m = 2 gives 5 and m = 4 gives 0.
int32_t ShownTableRecord(SetupList list, bool (*shows)(const SetupRecord& rec), int32_t m) {
  SetupTable<SetupRecord>* table = SetupListOf(list).Table;
  if (!table || m < 1) return 0;
  int32_t found = 0;
  for (int32_t n = 1; n <= CountTableRecords(*table); ++n)
    if (shows(*TableRecord(*table, n)) && ++found == m) return n;
  return 0;
}

// With fixed ends and six records in the list, screen records 1 to 4 are table records 2 to 5, and
// m = 5 gives 0.
int32_t ComponentRecord(const SetupComponent& c, int32_t m) {
  if (c.Shows) return ShownTableRecord(c.List, c.Shows, m);
  if (m < 1 || m > CountComponentRecords(c)) return 0;
  return c.FixedEnds ? m + 1 : m;
}

// The limit at 0 covers a list with fewer than its two fixed records. With Shows, each record that
// passes adds 1, and a list without a table counts as 0.
int32_t CountComponentRecords(const SetupComponent& c) {
  if (c.FixedEnds) return std::max(CountSetupRecords(c.List) - 2, 0);
  if (!c.Shows) return CountSetupRecords(c.List);
  SetupTable<SetupRecord>* table = SetupListOf(c.List).Table;
  int32_t count = 0;
  for (int32_t n = 1; table && n <= CountTableRecords(*table); ++n) count += c.Shows(*TableRecord(*table, n));
  return count;
}

void RunSetupComponent(const SetupComponent& c) {
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  FillHandlers(c, keys, pickers);
  // Set after FillHandlers, so Goto and New win over an entry for F2 or F8 in the component's
  // Keys. F11 is replaced only where deleting is allowed; elsewhere it keeps what FillHandlers
  // gave it.
  keys[1] = c.Goto;
  keys[7] = c.New;
  if (Env.InstallerMode || c.DeleteAlways) keys[10] = c.Delete;

  SetupScreenRec rec;
  FillScreenRecord(rec, c);
  rec.KeyBarResource = Env.InstallerMode ? c.InstallKeyBar : c.KeyBar;
  rec.RecordCount = static_cast<int16_t>(CountComponentRecords(c));
  // Held as a reference across the run, so that the record last shown is written to the same place
  // it was read from.
  int16_t& slot = c.Position ? *c.Position : ScreenSlot(c.Slot);
  rec.CurrentRecord = slot;
  OpenSetupScreen(c.Title, rec);
  RunSetupScreen(rec, keys, pickers, c.StockGroupsInLinks, c.Load, c.Store);
  slot = rec.CurrentRecord;
  SetMouseShape(MouseArrow);
  SetupListEntry entry = SetupListOf(c.List);
  if (c.Groups && entry.Table && entry.Names) {
    SetMouseShape(MouseBusy);
    ChainSameNames(*entry.Names, *entry.Table);
    SetMouseShape(MouseArrow);
  }
  CloseSetupScreen(rec);
}

// Leaves GotoPosition alone when the user cancels, so the next GOTO opens at the last record
// actually chosen.
int16_t ComponentGoto(SetupScreenRec& rec) {
  const SetupComponent& c = ComponentOf(rec);
  PickList* names = SetupListOf(c.List).Names;
  if (!names) return 0;
  PickList shown;
  if (c.Shows) {
    ShownNames(c, shown);
    names = &shown;
  }
  if (names->Nodes.empty()) return 0;
  int32_t position = rec.GotoPosition;
  if (SetupListOf(c.List).NamedByText) {
    SelectFromList(c.GotoTitle, GotoRows, *names, position);
  } else {
    SelectFromCopy(c.GotoTitle, GotoRows, *names, position);
  }
  FreePickList(shown);
  // The answer must be read before the command code is cleared, and the code is cleared either way
  // so that the list's own command does not stay pending for the screen.
  bool taken = Keyboard.CommandCode == CmdAccept;
  Keyboard.CommandCode = CmdNone;
  if (!taken) return 0;
  rec.GotoPosition = static_cast<int16_t>(position);
  return rec.GotoPosition;
}

// The caller must not use the lines afterwards, whether or not one was chosen.
int16_t GotoFromLines(SetupScreenRec& rec, const char* title, PickList& lines) {
  if (lines.Nodes.empty()) return 0;
  int32_t position = rec.GotoPosition;
  SelectFromList(title, GotoRows, lines, position);
  FreePickList(lines);
  bool taken = Keyboard.CommandCode == CmdAccept;
  Keyboard.CommandCode = CmdNone;
  if (!taken) return 0;
  rec.GotoPosition = static_cast<int16_t>(position);
  return rec.GotoPosition;
}

// Works on a copy, so the setup's own names keep their texts. From and To are field offsets in the
// record; a name over 12 characters is cut to keep the ranges in column, and a name without a
// record shows no range.
int16_t RangeGoto(SetupScreenRec& rec, const char* title, SetupList list, int from, int to) {
  SetupListEntry entry = SetupListOf(list);
  if (!entry.Names || !entry.Table || entry.Names->Nodes.empty()) return 0;
  PickList shown;
  CopyPickList(shown, *entry.Names);
  for (int32_t n = 1; n <= CountListNodes(shown); ++n) {
    std::string line = PickItemName(*entry.Names, n, "");
    line.resize(12, ' ');
    if (const SetupRecord* record = TableRecord(*entry.Table, n))
      line += RealToText(GetRealField(*record, from), 10, 1) + " to " + RealToText(GetRealField(*record, to), 10, 1);
    SetPickItemText(shown, n, line);
  }
  return GotoFromLines(rec, title, shown);
}

int16_t GotoOverLines(SetupScreenRec& rec, const std::string& title, int32_t count, std::string (*lineOf)(int32_t)) {
  PickList lines;
  for (int32_t n = 1; n <= count; ++n) AddPickItem(lineOf(n), lines, n, false);
  return GotoFromLines(rec, title.c_str(), lines);
}

// The record is completed by NewRecord before it is moved into the table. Table and name list must
// grow together, since record n and name n are matched by position; the recount comes last to see
// both.
int16_t NewComponentRecord(SetupScreenRec& rec) {
  const SetupComponent& c = ComponentOf(rec);
  SetupListEntry entry = SetupListOf(c.List);
  ListTables();
  if (entry.Table) {
    SetupRecord added = NewSetupRecord(*entry.Layout);
    if (c.NewRecord) c.NewRecord(added);
    AppendTableRecord(*entry.Table, std::move(added));
  }
  if (entry.Names) {
    PickListNode& node = GetNewLink(*entry.Names);
    // The count already includes the new node: after seven names the eighth gets number 8, that of
    // its record.
    node.Id = node.Value = CountListNodes(*entry.Names);
    if (entry.NamedByText) node.Text = std::string();
  }
  RecountSetupTables();
  return 0;
}

// Shows a message box when it refuses, so it is more than a test. The first marker takes the
// record to be deleted, the second its user.
bool RecordFreeToDelete(SetupList list, int32_t n) {
  std::vector<SetupReference> users = FindSetupUsers(list, n);
  if (users.empty()) return true;
  const SetupReference& first = users.front();
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(InUseText).DisplayLines);
  FillNextField(Dialogs.TextLines, KindName(list) + " " + SetupRecordName(list, n));
  FillNextField(Dialogs.TextLines, KindName(first.Holder) + " " + SetupRecordName(first.Holder, first.Record));
  ShowPreparedBox();
  return false;
}

// Does not look for users itself; callers ask RecordFreeToDelete first. N is a table number, not a
// screen record number.
void RemoveSetupRecord(SetupList list, int32_t n) {
  SetupListEntry entry = SetupListOf(list);
  ListTables();
  if (entry.Table) RemoveTableRecord(*entry.Table, n);
  if (entry.Names) {
    // The text is released while the node can still be reached by its number.
    if (PickListNode* node = GetListNode(*entry.Names, n)) FreePickText(*entry.Names, *node);
    DeleteListNode(n, *entry.Names);
    // The derived lists (the glass suppliers, the finish sub-list) find a
    // name's record by its value.
    RenumberPickList(*entry.Names);
    for (PickListNode& node : entry.Names->Nodes) node.Value = node.Id;
  }
  // Deleting record 4 makes the old record 5 the new 4, so references to 5 must become 4 or they
  // would name the wrong record.
  RenumberSetupReferences(list, n);
  RecountSetupTables();
}

// Returns 1 both for a refused record and when the screen shows none.
int16_t DeleteComponentRecord(SetupScreenRec& rec) {
  const SetupComponent& c = ComponentOf(rec);
  int32_t n = ComponentRecord(c, rec.CurrentRecord);
  if (n <= 0 || !RecordFreeToDelete(c.List, n)) return 1;
  RemoveSetupRecord(c.List, n);
  return 0;
}

void LoadComponentRecord(SetupScreenRec& rec) {
  const SetupComponent& c = ComponentOf(rec);
  LoadScreenLines(rec, c.Lines, c.List, ShownRecord(rec));
}

int StoreComponentRecord(SetupScreenRec& rec) {
  const SetupComponent& c = ComponentOf(rec);
  return StoreScreenLines(rec, c.Lines, c.List, ShownRecord(rec));
}

void RunPageMenu(SetupScreenRec& rec, int16_t menu, int slot, MenuOpsTable ops, const std::string& suffix) {
  const SetupComponent& c = ComponentOf(rec);
  // Set before the menu runs, because its title and the pages it opens read the record from here.
  SetupPages.SetupPageRecord = static_cast<int16_t>(ComponentRecord(c, rec.CurrentRecord));
  SuspendSetupScreen(rec);
  RunMenu(SetupRecordName(c.List, SetupPages.SetupPageRecord) + suffix, menu, ops, ScreenSlot(slot));
  rec.FullRedraw = 1;
  ReopenSetupScreen(rec.Title.str(), rec);
}

// SetupPageRecord must be set by the caller. Only the page's own Keys are added to the standard
// ones: its Goto, New and Delete are not installed, as a page has one record.
void RunSetupPage(const SetupComponent& page) {
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  FillHandlers(page, keys, pickers);
  SetupScreenRec rec;
  FillScreenRecord(rec, page);
  rec.SingleRecord = true;
  rec.KeyBarResource = page.PageKeys;
  rec.RecordCount = rec.CurrentRecord = 1;
  OpenSetupScreen((page.TitleOf ? page.TitleOf() : std::string()) + page.Title, rec);
  RunSetupScreen(rec, keys, pickers, page.StockGroupsInLinks, page.Load, page.Store);
  SetMouseShape(MouseArrow);
  CloseSetupScreen(rec);
}

void RunSidePage(const SetupComponent& page, int16_t side) {
  // Must precede the page's load, which places paired fields by side: with a SideStride of 6, side
  // 2 reads 6 bytes past Offset.
  SetupPages.SetupPageSide = side;
  RunSetupPage(page);
}

void RunSettingsScreen(const std::string& title, int16_t form, bool checkComplete, SetupLoadProc load,
                       SetupStoreProc store, std::span<const FieldPicker> pickers, int16_t text) {
  KeyHandlerTable keys;
  FieldPickerTable table;
  InitScreenOps(keys, table);
  std::copy_n(pickers.begin(), std::min(pickers.size(), table.size()), table.begin());
  SetupScreenRec rec;
  rec.FormResource = form;
  rec.TextResource = text;
  rec.KeyBarResource = PageKeyBar;
  rec.SingleRecord = true;
  rec.RecordCount = 1;
  rec.CheckComplete = checkComplete;
  OpenSetupScreen(title, rec);
  RunSetupScreen(rec, keys, table, false, load, store);
  SetMouseShape(MouseArrow);
  CloseSetupScreen(rec);
}

// Lets the NumberedMenu template in the header reach ScreenSlot, which is local to this file.
void RunNumberedMenu(const std::string& title, int16_t menu, int slot, MenuOpsTable ops) {
  RunMenu(title, menu, ops, ScreenSlot(slot));
}

void InitSetupComponents() { SetupPages = SetupPagesState{}; }

}  // namespace kelvor
