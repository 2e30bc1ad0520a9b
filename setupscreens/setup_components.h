#pragma once
// The common pattern of a setup component: a record screen over one list of
// the setup (a table and its name list) on the record-screen engine, with
// its settings by install mode, its GOTO over the names, the new record with
// its name node, the delete that refuses a record the setup still uses, the
// load and store by the screen's line table, the re-linking of records that
// share a name, and the pages of a record (further single-record screens
// over the same record, opened from a page menu).
//
// A component is described by a SetupComponent and run by
// RunSetupComponent; its screen record's Context points to the description,
// so that the shared handlers below serve every component. A component
// whose screens need more than this uses the handlers one by one.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "setupdata/setup_references.h"
#include "setupscreens/screen_lines.h"
#include "ui/menus.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

// The record and the side that the pages of a component edit: set before a
// page opens and valid while it runs.
struct SetupPagesState {
  int16_t SetupPageRecord = 1;
  int16_t SetupPageSide = 1;  // 1 the left side or side 1, 2 the right or side 2
};
extern SetupPagesState SetupPages;

// Key bars of the record screens: with and without the delete key, and of a
// single record or page.
constexpr int16_t RecordKeyBarInstall = 325;
constexpr int16_t RecordKeyBar = 328;
constexpr int16_t PageKeyBar = 329;
constexpr int16_t PagedRecordKeyBarInstall = 336;
constexpr int16_t PagedRecordKeyBar = 337;

// The rows a GOTO list shows.
constexpr int GotoRows = 15;

// A component's own key: Fk and its handler.
struct ComponentKey {
  int Key;
  SetupKeyHandler Handler;
};

int16_t ComponentGoto(SetupScreenRec& rec);
// A GOTO of the screen's own over Lines, which it frees: SelectFromList at
// the screen's GOTO position; the line chosen, kept as the next position, or
// 0 after Escape or for no lines. The command code is cleared.
int16_t GotoFromLines(SetupScreenRec& rec, const char* title, PickList& lines);
int16_t NewComponentRecord(SetupScreenRec& rec);
int16_t DeleteComponentRecord(SetupScreenRec& rec);
void LoadComponentRecord(SetupScreenRec& rec);
int StoreComponentRecord(SetupScreenRec& rec);

struct SetupComponent {
  const char* Title = "";
  // A page titled with its record's name: the name, then Title.
  std::string (*TitleOf)() = nullptr;
  const char* GotoTitle = "";
  SetupList List = SetupList::Suppliers;
  int16_t Form = 0;
  int16_t TextResource = 0;
  int16_t InstallKeyBar = RecordKeyBarInstall;  // install mode (TQINSTALL): with the delete key
  int16_t KeyBar = RecordKeyBar;
  int16_t PageKeys = PageKeyBar;  // the key bar of a page
  int Slot = 0;  // the SetupScreenSlots slot of the current record, from 1
  int16_t* Position = nullptr;  // where the current record is kept instead, when not in a slot
  std::span<const ScreenLine> Lines{};
  std::span<const FieldPicker> Pickers{};  // entry n - 1 serves pick field n
  std::span<const ComponentKey> Keys{};
  bool CheckComplete = true;
  bool DeleteAlways = false;  // F11 outside install mode too
  bool Groups = false;        // records share names: their same-name links are rebuilt after the screen
  bool StockGroupsInLinks = true;  // its item links may name stock groups as well as stock items
  // The list's first and last records are fixed entries that the screen
  // does not show: screen record n is record n + 1 of the list.
  bool FixedEnds = false;
  // The records of the table the screen shows, when not all: screen record m
  // is the m-th of them in table order.
  bool (*Shows)(const SetupRecord& rec) = nullptr;
  // What a new record holds besides zeros and empty lists.
  void (*NewRecord)(SetupRecord& rec) = nullptr;
  // The F2, F8 and F11 handlers, and the load and store.
  SetupKeyHandler Goto = ComponentGoto;
  SetupKeyHandler New = NewComponentRecord;
  SetupKeyHandler Delete = DeleteComponentRecord;
  SetupLoadProc Load = LoadComponentRecord;
  SetupStoreProc Store = StoreComponentRecord;
  // Puts a new record's starting values into the form (the engine's ShowNew).
  void (*ShowNew)(SetupScreenRec& rec) = nullptr;
};

// The component's screen: key bar and F11 by install mode, F2 GOTO, F8 new,
// the current record from its slot (or its own position) and back, the
// screen opened, run on its line table and closed; then the same-name links
// of a grouped component.
void RunSetupComponent(const SetupComponent& component);

// The table number of screen record M of the component (M itself when it
// shows every record, M + 1 past fixed ends); 0 when there is none.
int32_t ComponentRecord(const SetupComponent& component, int32_t m);
// The M-th record of List's table in table order for which Shows is true;
// 0 when there is none.
int32_t ShownTableRecord(SetupList list, bool (*shows)(const SetupRecord& rec), int32_t m);
// The number of records the component's screen shows.
int32_t CountComponentRecords(const SetupComponent& component);

// The shared handlers, working on the component in the screen's Context.
// GOTO (ComponentGoto): the names of the records shown, by their texts
// (SelectFromList) or their keys (SelectFromCopy), at the screen's GOTO
// position; the record chosen, or 0.
// New (NewComponentRecord): a record with every field 0 and every list
// empty (then the component's NewRecord) appended to the table (a list of
// names only has none), and a name node with the new number as its id and
// value (and an empty text in a text-named list); the counts kept beside the
// tables follow.
// Delete (DeleteComponentRecord): refused (1) with a message naming the
// first record of the setup that uses it; otherwise the record and its name
// node go, the names are numbered again and every reference to a later
// record follows (0).
// Load and store (LoadComponentRecord, StoreComponentRecord): the record
// shown, by the component's line table.

// A GOTO over the records of List (a list of names), each shown as its name
// padded to 12 characters and the range held in the reals at From and To
// ("NAME          10.0 to       90.0"), so that the members of a family of
// one name can be told apart.
int16_t RangeGoto(SetupScreenRec& rec, const char* title, SetupList list, int from, int to);

// A GOTO over one line a record: LineOf(n) for records 1 to Count, shown
// at the screen's GOTO position; the record chosen, or 0 after Escape and
// without a list when Count is 0.
int16_t GotoOverLines(SetupScreenRec& rec, const std::string& title, int32_t count, std::string (*lineOf)(int32_t));

// The delete's guard for any list: false, after saying which record uses it,
// while record N of List is named by another record of the setup.
bool RecordFreeToDelete(SetupList list, int32_t n);
// Removes record N of List from its table and its name list, then numbers
// the names again and renumbers the references to later records.
void RemoveSetupRecord(SetupList list, int32_t n);

// A component's pages (the F3 key of most): SetupPageRecord := the table
// number of the current record; the screen is put away, page menu Menu runs
// titled with the record's name and Suffix and keeps its choice in slot Slot;
// then the screen comes back whole and the engine loads the record again.
void RunPageMenu(SetupScreenRec& rec, int16_t menu, int slot, MenuOpsTable ops, const std::string& suffix = "");
// A page: a single-record screen over record SetupPageRecord of the page's
// list, on its line table, with its key bar (329 unless it has keys of its
// own).
void RunSetupPage(const SetupComponent& page);
// The page for side Side (1 or 2) of the record's pairs.
void RunSidePage(const SetupComponent& page, int16_t side);
// The name of List's record SetupPageRecord, as its pages are titled.
template <SetupList List>
std::string PageRecordName() {
  return SetupRecordName(List, SetupPages.SetupPageRecord);
}
// A page of List's record SetupPageRecord on its form, text resource,
// lines and pickers, titled by Title.
constexpr SetupComponent RecordPage(SetupList list, std::string (*title)(), int16_t form, int16_t text,
                                    std::span<const ScreenLine> lines, std::span<const FieldPicker> pickers = {}) {
  return {.TitleOf = title,
          .List = list,
          .Form = form,
          .TextResource = text,
          .Lines = lines,
          .Pickers = pickers,
          .CheckComplete = false};
}
// A page as a menu operation: the page, or with Side 1 or 2 that side of it.
template <const SetupComponent& Page, int16_t Side = 0>
bool OpenSetupPage() {
  if (Side == 0) {
    RunSetupPage(Page);
  } else {
    RunSidePage(Page, Side);
  }
  return false;
}

// A single-record screen over fixed settings (key bar 329): opened with
// Title on Form (and the texts of Text, when not 0), run with Load and Store
// and the pickers of pick fields 1 on, closed.
void RunSettingsScreen(const std::string& title, int16_t form, bool checkComplete, SetupLoadProc load,
                       SetupStoreProc store, std::span<const FieldPicker> pickers = {}, int16_t text = 0);

// A menu of five numbered entries of one screen (the custom fields, the
// custom reports): entry N sets SetupPageRecord to N and runs Screen; the
// choice is kept in SetupScreenSlots slot Slot.
template <int N, bool (*Screen)()>
bool NumberedEntry() {
  SetupPages.SetupPageRecord = N;
  return Screen();
}
void RunNumberedMenu(const std::string& title, int16_t menu, int slot, MenuOpsTable ops);
template <bool (*Screen)()>
bool NumberedMenu(const std::string& title, int16_t menu, int slot) {
  static const std::array<MenuOp, 5> ops = {NumberedEntry<1, Screen>, NumberedEntry<2, Screen>,
                                            NumberedEntry<3, Screen>, NumberedEntry<4, Screen>,
                                            NumberedEntry<5, Screen>};
  RunNumberedMenu(title, menu, slot, ops);
  return false;
}

// The unit initialisation: page record and side 1.
void InitSetupComponents();

}  // namespace kelvor
