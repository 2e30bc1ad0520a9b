#include "ui/setup_screen_engine.h"

#include <algorithm>
#include <utility>

#include "foundation/text_convert.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/stock_list_inclusion.h"
#include "ui/text_windows.h"

namespace kelvor {

SetupScreenUnitState SetupScreens;

int16_t DefaultKeyHandler(SetupScreenRec&) { return 0; }
void DefaultPicker(std::string& text, SetupScreenRec&) { text.clear(); }

namespace {

constexpr int ScreenWindowKind = 1;  // spacing 5: a form of 19 rows fits the work area
constexpr int RecordPosBlankWidth = 25;
constexpr int RecordPosLead = 10;  // blanks before the number, over what was there
constexpr std::size_t PickedTextLimit = 100;

constexpr uint8_t KeyF2 = CmdF1 + 1;
constexpr uint8_t KeyF4 = CmdF1 + 3;
constexpr uint8_t KeyF6 = CmdF1 + 5;
constexpr uint8_t KeyF8 = CmdF1 + 7;
constexpr uint8_t KeyF9 = CmdF1 + 8;
constexpr uint8_t KeyF10 = CmdF1 + 9;
constexpr uint8_t KeyF11 = CmdF11;

// The handler of a function-key command, or nullptr for any other command.
SetupKeyHandler HandlerOf(const KeyHandlerTable& keys, uint8_t cmd) {
  if (cmd < CmdF1 || cmd >= CmdF1 + FunctionKeyCount) return nullptr;
  return keys[cmd - CmdF1];
}

bool KeyInUse(const KeyHandlerTable& keys, uint8_t cmd) {
  SetupKeyHandler h = HandlerOf(keys, cmd);
  return h != nullptr && h != DefaultKeyHandler;
}

bool IsNewRecord(const SetupScreenRec& rec) { return !rec.SingleRecord && rec.CurrentRecord > rec.RecordCount; }

bool IsLeavingKey(uint8_t cmd) { return cmd == KeyF9 || cmd == KeyF10 || cmd == CmdEscape; }

// The keys the engine serves without a handler.
bool EngineAllows(const SetupScreenRec& rec, uint8_t cmd) {
  if (IsLeavingKey(cmd)) return true;
  if (rec.SingleRecord) return cmd == CmdAccept;
  return cmd == KeyF4 || cmd == KeyF6;
}

void OpenScreenWindow(SetupScreenRec& rec) {
  int width = std::max(MaxFormColumn(rec.FormLines), MaxDisplayColumn(rec.DisplayLines)) + 2;
  int rows = std::max(MaxFormRow(rec.FormLines), MaxDisplayRow(rec.DisplayLines));
  OpenTextWindow(rec.Window, -1, -1, width, std::max(rows, 1), 0, ScreenWindowKind, true, false);
}

void DrawScreen(const std::string& title, SetupScreenRec& rec) {
  SetMouseShape(MouseBusy);
  rec.Title = title;
  Screen.SideButtons[0] = SideButtonNone;
  DrawScreenFrame(std::string("\x03\x15") + title);
  if (rec.KeyBarResource > 0) ShowKeyBar(rec.KeyBarResource);
}

// What the engine keeps of one visit of a record: the form as it is shown
// (to redraw only what changes), and the form and pick values as loaded
// (to put back on leaving without storing).
struct RecordVisit {
  FormLineList Shown;
  FormLineList Loaded;
  std::array<int16_t, PickFieldLimit> LoadedValues{};
  std::array<uint8_t, PickFieldLimit> LoadedFlags{};
};

void VisitRecord(SetupScreenRec& rec, RecordVisit& visit, SetupLoadProc load) {
  SetMouseShape(MouseBusy);
  if (IsNewRecord(rec)) {
    // A new record starts with the texts last shown and counts as unchanged.
    // Its pick and item-link fields start empty, as their values do, so that
    // the form never shows a choice the record would not get.
    for (FormLine& line : rec.FormLines.Nodes)
      if (rec.NewRecordBlank || line.Kind == 'L' || line.Kind == 'S') line.Text = "";
    rec.PickValues.fill(0);
    rec.PickFlags.fill(0);
    for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
    if (rec.ShowNew) rec.ShowNew(rec);
    SaveFormTexts(rec.FormLines);
  } else {
    load(rec);
  }
  if (!rec.FullRedraw) RefreshForm(rec.Window, rec.FormLines, visit.Shown, rec.TopRow, 1, rec.PageRows);
  CopyFormLines(visit.Shown, rec.FormLines);
  CopyFormLines(visit.Loaded, rec.FormLines);
  visit.LoadedValues = rec.PickValues;
  visit.LoadedFlags = rec.PickFlags;
  rec.FieldChanged = false;
  SetMouseShape(MouseArrow);
}

void RedrawChanges(SetupScreenRec& rec, RecordVisit& visit) {
  RefreshForm(rec.Window, rec.FormLines, visit.Shown, rec.TopRow, 1, rec.PageRows);
  CopyFormLines(visit.Shown, rec.FormLines);
}

// The pick command on the current field: its picker, or the item-link entry
// screen for an item-link field. The command is cleared afterwards.
void PickField(SetupScreenRec& rec, RecordVisit& visit, const FieldPickerTable& pickers, bool stockGroupsAllowed) {
  Keyboard.CommandCode = CmdNone;
  FormLine* line = GetListNode(rec.FormLines, rec.CurrentField);
  std::string text = line ? line->Text.str() : std::string();
  int n = FieldOrdinal(rec.FormLines, rec.CurrentField, 'L');
  rec.CurrentPick = static_cast<int16_t>(n);
  if (n > 0 && n <= PickFieldLimit) {
    pickers[n - 1](text, rec);
    if (Keyboard.CommandCode != CmdEscape) rec.FieldChanged = true;
  } else {
    n = FieldOrdinal(rec.FormLines, rec.CurrentField, 'S');
    rec.CurrentPick = static_cast<int16_t>(n);
    if (n > 0 && n <= SubListLimit) {
      StockListInclusionEntry(rec, stockGroupsAllowed);
      text = SubListMark(rec.SubLists[n - 1]);
      Keyboard.CommandCode = CmdAccept;
    }
  }
  if (Keyboard.CommandCode == CmdAccept && n > 0 && line) {
    rec.FieldChanged = true;
    line->Text = text.substr(0, PickedTextLimit);
    RedrawChanges(rec, visit);
    if (rec.CurrentField < CountListNodes(rec.FormLines)) ++rec.CurrentField;
  }
  Keyboard.CommandCode = CmdNone;
}

// Stores the form into the record before a command acts; the first bad
// line, or 0. A new record is appended only once its form has passed the
// store's check, so that a refused form never leaves a blank record.
int StoreForm(SetupScreenRec& rec, const KeyHandlerTable& keys, SetupStoreProc store) {
  if (rec.CheckComplete && FormIncomplete(rec.FormLines)) return 1;
  if (IsNewRecord(rec)) {
    rec.CheckOnly = true;
    int bad = store(rec);
    rec.CheckOnly = false;
    if (bad > 0) return bad;
    SetupScreens.SetupTablesListed = true;
    rec.RecordChanged = true;
    SetupTables2LL();
    keys[KeyF8 - CmdF1](rec);
    ++rec.RecordCount;
  }
  int bad = store(rec);
  if (bad == 0) {
    if (rec.FieldChanged) rec.RecordChanged = true;
    rec.FieldChanged = false;
  }
  return bad;
}

// Deletes the current record after message box 86; true when the box was
// accepted. Nothing is deleted, and nothing marked changed, on the new
// record's position, nor when the handler refuses the record.
bool DeleteCurrent(SetupScreenRec& rec, const KeyHandlerTable& keys) {
  ShowMessageBox(DeleteRecordBox);
  if (Keyboard.CommandCode != CmdAccept) return false;
  if (rec.CurrentRecord <= rec.RecordCount) {
    SetupScreens.SetupTablesListed = true;
    SetupTables2LL();
    if (keys[KeyF11 - CmdF1](rec) != 0) return true;
    rec.RecordChanged = true;
    --rec.RecordCount;
    if (rec.CurrentRecord > rec.RecordCount) --rec.CurrentRecord;
  }
  return true;
}

// What the loop does after a command.
enum class NextStep { Form, Beep, Visit, Leave };

NextStep ActOnCommand(SetupScreenRec& rec, uint8_t cmd, const KeyHandlerTable& keys, SetupLoadProc load,
                      RecordVisit& visit) {
  if (IsLeavingKey(cmd)) return NextStep::Leave;
  if (!rec.SingleRecord) {
    int16_t before = rec.CurrentRecord;
    switch (cmd) {
      case KeyF2: {
        int16_t goTo = keys[KeyF2 - CmdF1](rec);
        if (goTo > 0 && goTo <= rec.RecordCount) rec.CurrentRecord = goTo;
        return rec.CurrentRecord != before ? NextStep::Visit : NextStep::Form;
      }
      case KeyF4:
        if (rec.CurrentRecord - 1 < 1) return NextStep::Beep;
        --rec.CurrentRecord;
        return NextStep::Visit;
      case KeyF6:
        if (rec.CurrentRecord + 1 > rec.RecordCount) return NextStep::Beep;
        ++rec.CurrentRecord;
        return NextStep::Visit;
      case KeyF8:
        rec.CurrentRecord = static_cast<int16_t>(rec.RecordCount + 1);
        rec.CurrentField = 1;
        return NextStep::Visit;
      case KeyF11:
        if (!DeleteCurrent(rec, keys)) return NextStep::Form;
        return rec.RecordCount <= 0 ? NextStep::Leave : NextStep::Visit;
      default:
        break;
    }
  }
  // Enter past the last field of a settings page: shown again as stored.
  if (cmd == CmdAccept && !KeyInUse(keys, cmd)) return NextStep::Visit;
  // The screen's own key: the record is shown again as the handler left it.
  keys[cmd - CmdF1](rec);
  load(rec);
  RedrawChanges(rec, visit);
  return NextStep::Form;
}

}  // namespace

void InitScreenOps(KeyHandlerTable& keys, FieldPickerTable& pickers) {
  keys.fill(DefaultKeyHandler);
  pickers.fill(DefaultPicker);
}

void OpenSetupScreen(const std::string& title, SetupScreenRec& rec) {
  DrawScreen(title, rec);
  FreeDisplayLines(rec.DisplayLines);
  if (rec.TextResource > 0) rec.DisplayLines = std::move(LoadResource(rec.TextResource).DisplayLines);
  rec.FormLines = std::move(LoadResource(rec.FormResource).FormLines);
  for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
  rec.PickFlags.fill(0);
  rec.RecordChanged = false;
  OpenScreenWindow(rec);
  SetMouseShape(MouseArrow);
}

void ReopenSetupScreen(const std::string& title, SetupScreenRec& rec) {
  DrawScreen(title, rec);
  OpenScreenWindow(rec);
  SetMouseShape(MouseArrow);
}

void SuspendSetupScreen(SetupScreenRec& rec) {
  CloseTextWindow(rec.Window, 0, true, false);
  if (!rec.SingleRecord) ShowRecordPos(rec, true);
  if (rec.RecordChanged) SetupScreens.SetupsChanged = true;
}

void CloseSetupScreen(SetupScreenRec& rec) {
  SuspendSetupScreen(rec);
  for (ItemLinkList& list : rec.SubLists) FreeItemLinks(list);
  FreeDisplayLines(rec.DisplayLines);
  FreeFormLines(rec.FormLines);
}

void RunSetupScreen(SetupScreenRec& rec, const KeyHandlerTable& keys, const FieldPickerTable& pickers,
                    bool stockGroupsAllowed, SetupLoadProc load, SetupStoreProc store) {
  if (!rec.SingleRecord && !KeyInUse(keys, KeyF8) && rec.RecordCount <= 0) return;
  rec.TopRow = rec.CurrentField = 1;
  rec.GotoPosition = rec.FullRedraw = 1;
  // A position from the working settings may be anything: 1 to the count,
  // the new record's place when the table is empty.
  rec.CurrentRecord = std::clamp<int16_t>(rec.CurrentRecord, 1, std::max<int16_t>(rec.RecordCount, 1));
  rec.Restoring = false;

  RecordVisit visit;
  bool visitNow = true;
  uint8_t cmd = CmdNone;
  for (;;) {
    if (visitNow) VisitRecord(rec, visit, load);
    visitNow = false;

    if (!rec.SingleRecord) ShowRecordPos(rec, false);
    bool changed = false;
    RunForm(rec.Window, rec.FormLines, rec.DisplayLines, rec.TopRow, rec.CurrentField, FormCaptions{}, FormCodes{},
            static_cast<uint32_t>(rec.FullRedraw), 1, -1, rec.PageRows, changed);
    rec.FullRedraw = 0;
    if (changed) rec.FieldChanged = true;
    cmd = Keyboard.CommandCode;
    if (cmd == CmdForm2) {
      PickField(rec, visit, pickers, stockGroupsAllowed);
      cmd = CmdNone;
    } else if (cmd == CmdAccept) {
      rec.CurrentField = 1;
      if (!rec.SingleRecord) cmd = IsNewRecord(rec) ? KeyF8 : KeyF6;
    }

    if (cmd == KeyF9 && rec.FieldChanged) {
      ShowMessageBox(LeaveUnsavedBox);
      if (Keyboard.CommandCode == CmdAccept) {
        rec.FieldChanged = false;
      } else {
        cmd = CmdNone;
      }
    }
    if (!KeyInUse(keys, cmd) && !EngineAllows(rec, cmd)) {
      if (cmd != CmdNone) ErrorBeep();
      continue;
    }
    if (cmd != KeyF9 && cmd != KeyF11) {
      int bad = StoreForm(rec, keys, store);
      if (bad > 0) {
        rec.CurrentField = bad;
        ErrorBeep();
        continue;
      }
      CopyFormLines(visit.Shown, rec.FormLines);
    }
    NextStep next = ActOnCommand(rec, cmd, keys, load, visit);
    if (next == NextStep::Leave || (!rec.SingleRecord && rec.RecordCount <= 0)) break;
    if (next == NextStep::Beep) ErrorBeep();
    visitNow = next == NextStep::Visit;
  }

  rec.LeavingCommand = cmd;
  // Leaving without storing: the values the record had when it was shown
  // are put back, undoing what own keys stored during the visit.
  if (cmd == KeyF9 && rec.CurrentRecord <= rec.RecordCount) {
    CopyFormLines(rec.FormLines, visit.Loaded);
    rec.PickValues = visit.LoadedValues;
    rec.PickFlags = visit.LoadedFlags;
    rec.Restoring = true;
    store(rec);
    rec.Restoring = false;
  }
}

void ShowRecordPos(const SetupScreenRec& rec, bool clear) {
  int win = Screen.WorkWindow;
  if (win <= 0 || win > TextWindowCount || !Windows.Slots[win].InUse) return;
  TextWindow& w = Windows.Slots[win];
  std::string text = MakeSpaces(RecordPosBlankWidth);
  if (!clear) {
    std::string number = rec.CurrentRecord > rec.RecordCount ? " NEW" : std::to_string(rec.CurrentRecord);
    text = MakeSpaces(RecordPosLead) + number + " OF " + std::to_string(rec.RecordCount);
  }
  if (!w.RowFlags.empty()) w.RowFlags[0] = true;
  SetWindowCursor(win, w.Columns - static_cast<int>(text.size()), 1);
  WindowWrite(win, text);
}

std::string SubListMark(const ItemLinkList& list) { return list.Links.empty() ? "" : "*"; }

void CopySubList(ItemLinkList& target, const ItemLinkList& source) {
  if (SetupScreens.SetupTablesListed) {
    CopyItemLinks(target, source);
  } else {
    CopyItemLinksInPlace(target, source);
  }
}

void ChainSameNames(const PickList& names, SetupTable<SetupRecord>& table) {
  constexpr int SameNameLink = PointerBytes;
  int32_t count = std::min(CountListNodes(names), CountTableRecords(table));
  std::vector<std::string> keys;
  for (const PickListNode& node : names.Nodes) {
    if (static_cast<int32_t>(keys.size()) == count) break;
    keys.push_back(node.Name.str());
  }
  for (int32_t i = 1; i <= CountTableRecords(table); ++i) SetInt16Field(*TableRecord(table, i), SameNameLink, 0);
  for (int32_t i = 1; i <= count; ++i) {
    if (GetInt16Field(*TableRecord(table, i), SameNameLink) != 0) continue;
    int32_t last = i;
    for (int32_t j = i + 1; j <= count; ++j) {
      if (keys[j - 1] != keys[i - 1]) continue;
      SetInt16Field(*TableRecord(table, last), SameNameLink, j);
      last = j;
    }
    if (last != i) SetInt16Field(*TableRecord(table, last), SameNameLink, i);
  }
}

void ResetScreenSlots() {
  SessionVars.Settings.SetupScreenSlots.fill(1);
  SessionVars.Settings.StockListPosition = 0;
}

void InitSetupScreenUnit() {
  ResetScreenSlots();
  SetupScreens = SetupScreenUnitState{};
}

}  // namespace kelvor
