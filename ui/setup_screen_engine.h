#pragma once
// The setup record-screen engine: every setup screen edits a table of the
// setup data one record at a time on it. A screen routine fills a
// SetupScreenRec with its resources and counts, sets its key handlers and
// field pickers, opens the screen, runs the engine with its two callbacks
// (load a record into the form, store the form into the record) and closes
// the screen. The engine owns the loop, the record position ("record m of n"
// at the top right of the work area), the calls of the key handlers and
// pickers, the store-before-every-move rule, the new-record and delete
// protocol with the setup tables, and the change flags the setups menu reads.
//
// Keys on a multi-record screen: F2 go to a record (the handler chooses), F4
// and F6 the previous and next record, F8 a new record, F9 leave without
// storing, F10 and Escape store and leave, F11 delete after a confirmation;
// F1, F3, F5, F7 and F12 are the screen's own. A key whose handler is the
// default is off on that screen.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

constexpr int PickFieldLimit = 20;  // pick fields (kind "L") of one form
constexpr int SubListLimit = 12;    // item-link fields (kind "S") of one form
constexpr int FunctionKeyCount = 12;

// Message boxes of the engine.
constexpr int LeaveUnsavedBox = 20;  // leave without storing the changes?
constexpr int DeleteRecordBox = 86;  // delete this record?

struct SetupScreenRec {
  // Entry n - 1: the value chosen in the n-th pick field (usually a position
  // in its list), and the flag that asks its picker to find the start item
  // by the field's text instead.
  std::array<int16_t, PickFieldLimit> PickValues{};
  std::array<uint8_t, PickFieldLimit> PickFlags{};
  // Entry n - 1: the item-link list shown by the n-th item-link field.
  std::array<ItemLinkList, SubListLimit> SubLists;
  FormLineList FormLines;
  DisplayLineList DisplayLines;
  CountedText<80> Title;
  // Free for the screen routine and its callbacks: what the screen edits.
  void* Context = nullptr;
  bool StockGroupsAllowed = false;  // the stock-list picker offers stock groups
  bool RecordChanged = false;  // a record was stored with changes, created or deleted
  bool FieldChanged = false;   // a field was changed since the record was last stored
  bool SingleRecord = false;   // one record (a settings page), no record position
  bool CheckComplete = false;  // an incomplete form is not stored
  bool Restoring = false;      // the store puts back the values the record had when shown
  // Set while the store is called on a new record before the record exists:
  // the store checks the form and returns its first bad line, writing
  // nothing. The record is appended only when this check passes.
  bool CheckOnly = false;
  // A new record starts with an empty form rather than the texts last shown.
  bool NewRecordBlank = false;
  int Window = 0;           // the screen's text window
  int16_t CurrentPick = 0;  // ordinal of the field being picked
  int16_t TextResource = 0;  // display lines; 0 none
  int16_t FormResource = 0;
  int16_t KeyBarResource = 0;  // function-key labels; 0 none
  int16_t RecordCount = 0;
  int16_t CurrentRecord = 1;  // from 1; RecordCount + 1 is a new record
  int PageRows = 0;           // form rows shown, from the last RunForm
  int TopRow = 1;
  int CurrentField = 1;
  int16_t GotoPosition = 1;  // the highlighted line of the GOTO list; 1 each time the screen runs
  int16_t FullRedraw = 0;  // the flags of the next RunForm: 1 draws everything
  uint8_t LeavingCommand = 0;  // the key that left the screen: F9, F10 or Escape
  // When set, puts a new record's starting values into the form before the
  // new record is shown; the other fields keep the texts last shown.
  void (*ShowNew)(SetupScreenRec& rec) = nullptr;
};

// A function-key handler; entry k - 1 of the table belongs to Fk. The F2
// handler answers the record to go to (0: stay); the F11 handler answers 0
// when it deleted the current record, anything else when it refused (the
// record count and the changed flag then stay as they were).
using SetupKeyHandler = int16_t (*)(SetupScreenRec& rec);
using KeyHandlerTable = std::array<SetupKeyHandler, FunctionKeyCount>;
// A field picker: Text holds the field's text on the call and the picked
// text on return. The picker leaves the command code at accept (22) when a
// choice was made, at Escape (25) when it was cancelled, or at 0; only after
// accept does the field take the text.
using FieldPicker = void (*)(std::string& text, SetupScreenRec& rec);
using FieldPickerTable = std::array<FieldPicker, PickFieldLimit>;
// Load fills the form lines (and pick values and item-link lists) from
// record CurrentRecord; store writes them back and returns 0, or the
// number of the first form line that is not acceptable.
using SetupLoadProc = void (*)(SetupScreenRec& rec);
using SetupStoreProc = int (*)(SetupScreenRec& rec);

// The handler of a key not in use: returns 0.
int16_t DefaultKeyHandler(SetupScreenRec& rec);
// The picker of a field without one: the empty text, the command left at 0.
void DefaultPicker(std::string& text, SetupScreenRec& rec);

struct SetupScreenUnitState {
  // Set before the engine adds or deletes a record: the tables are lists
  // since the setups menu was entered, so item-link lists are copied by
  // allocation.
  bool SetupTablesListed = false;
  // Set when a screen closes after a change; the setups menu asks from it
  // whether to save.
  bool SetupsChanged = false;
};
extern SetupScreenUnitState SetupScreens;

void InitScreenOps(KeyHandlerTable& keys, FieldPickerTable& pickers);

// Busy cursor; the frame with the title centred and underlined; the key bar
// when there is one; the text and form resources loaded; item-link lists
// and pick flags emptied, RecordChanged cleared; the window opened in the
// middle of the work area, as wide as the widest line plus 2 and as high as
// the last row.
void OpenSetupScreen(const std::string& title, SetupScreenRec& rec);
// The frame, key bar and window again, keeping everything loaded (after a
// sub-screen).
void ReopenSetupScreen(const std::string& title, SetupScreenRec& rec);
// Closes the window, blanks the record position of a multi-record screen,
// passes a change on to SetupScreens.SetupsChanged, and frees the item-link
// lists and the lines.
void CloseSetupScreen(SetupScreenRec& rec);
// The same without freeing anything (before a sub-screen).
void SuspendSetupScreen(SetupScreenRec& rec);

// The engine's loop over the records; returns when the operator leaves, or
// at once on a multi-record screen over an empty table without an F8
// handler. StockGroupsAllowed is handed to the item-link entry screen.
void RunSetupScreen(SetupScreenRec& rec, const KeyHandlerTable& keys, const FieldPickerTable& pickers,
                    bool stockGroupsAllowed, SetupLoadProc load, SetupStoreProc store);

// "record m of n" on row 1 of the work window, ending a column before its
// right edge: ten blanks, the number (" NEW" past the end), " OF " and the
// count; with Clear 25 blanks.
void ShowRecordPos(const SetupScreenRec& rec, bool clear);
// "*" for a list that is not empty, else "".
std::string SubListMark(const ItemLinkList& list);
// A record's item-link list := Source: copied by allocation once the tables
// are lists, otherwise in place.
void CopySubList(ItemLinkList& target, const ItemLinkList& source);
// Links the records of Table whose names in Names are equal: each record of
// a group holds the number of the next one in its same-name link (the
// 16-bit field after the next pointer), the last the first; a record with
// a unique name holds 0.
void ChainSameNames(const PickList& names, SetupTable<SetupRecord>& table);

// Every setup-screen slot of the working settings := 1, the stock-list
// picker's remembered position := 0.
void ResetScreenSlots();
// The unit's initialisation: ResetScreenSlots, both engine flags cleared.
void InitSetupScreenUnit();

}  // namespace kelvor
