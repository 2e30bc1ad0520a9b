/*
 * Runs four setup screens, each described by a table of lines that ties form lines to record
 * fields and handed to the shared component engine. The pivot screen adds its own load and store
 * steps, because a formula kind is kept as a number but shown as text. Its test tool asks for
 * values in a dialog, keeps them in the session settings, rebuilds the pivot chains by name and
 * evaluates the group of the shown record. The other three screens need only their tables and
 * pickers.
 */
#include "setupscreens/pivot_setups.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

// The end of a pivot's range is not below its start.
bool RangeEndAllowed(const SetupScreenRec& rec, const std::string& text) {
  return TextToLong(text) >= LineLong(rec, 2);
}

// The pivot: its name, range and formula kind (shown from list 233 by the
// screen's own load and store), the six values and the negate flag.
const std::array<ScreenLine, 11> PivotLines = {{
    {LineKind::Name},
    {LineKind::Int32, PivotRec::A1},
    {LineKind::Int32, PivotRec::A2, 0, false, SetupList::Suppliers, RangeEndAllowed},
    {LineKind::Shown},
    {LineKind::Real, PivotRec::R1},
    {LineKind::Real, PivotRec::R2},
    {LineKind::Real, PivotRec::R3},
    {LineKind::Real, PivotRec::R4},
    {LineKind::Real, PivotRec::R5},
    {LineKind::Real, PivotRec::R6},
    {LineKind::Flag, PivotRec::G1},
}};
constexpr int PivotKindLine = 4;
constexpr int PivotKindPick = 0;  // pick field 1

// LoadPivot and StorePivot dereference the result at once, so CurrentRecord must number an
// existing pivot when they run.
SetupRecord* ShownPivot(const SetupScreenRec& rec) { return TableRecord(SetupTables.Pivots, rec.CurrentRecord); }

// The general load comes first and fills the lines tied to fields; the kind line is tied to none,
// so its text is looked up here from the stored byte.
void LoadPivot(SetupScreenRec& rec) {
  LoadComponentRecord(rec);
  int16_t kind = static_cast<int16_t>(GetByteField(*ShownPivot(rec), PivotRec::N2));
  PickList kinds = std::move(LoadResource(PivotKindList).TextList);
  if (FormLine* line = GetListNode(rec.FormLines, PivotKindLine)) line->Text = PickItemText(kinds, kind, "");
  FreePickList(kinds);
  // The pick value follows the record just loaded, so it does not keep the kind of the one shown
  // before.
  rec.PickValues[PivotKindPick] = kind;
  rec.PickFlags[PivotKindPick] = 0;
}

// The formula kind is the position of the line's text in list 233; a text
// not in it stores 0, which gives no value.
int StorePivot(SetupScreenRec& rec) {
  int bad = StoreComponentRecord(rec);
  // A refused line or a check-only pass leaves here, before the kind byte is touched.
  if (bad != 0 || rec.CheckOnly) return bad;
  PickList kinds = std::move(LoadResource(PivotKindList).TextList);
  int32_t kind = FindPickItem(LineText(rec, PivotKindLine), kinds, true);
  FreePickList(kinds);
  // The kind is held in one byte, so positions in the list must stay within 255. The third item of
  // the list is stored as 3, so reordering the list would change the meaning of stored pivots.
  SetByteField(*ShownPivot(rec), PivotRec::N2, static_cast<uint8_t>(kind));
  return 0;
}

void PickPivotKind(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "PIVOT TYPE", PivotKindList, false); }

// Rebuilds the chains of pivots that share a name, with the busy pointer shown meanwhile.
void LinkPivots() {
  SetMouseShape(MouseBusy);
  ChainSameNames(SetupTables.Names.Pivots, SetupTables.Pivots);
  SetMouseShape(MouseArrow);
}

// Returns a reference, so the dialog procedures and the reset work on the session settings
// themselves and the values last from one test to the next.
auto& TestValues() { return SessionVars.Settings.PivotTestValues; }

int PivotTestInit() {
  int n = 0;
  for (double value : TestValues())
    if (FormLine* line = GetListNode(Dialogs.FormLines, ++n)) line->Text = RealToText(value, 0, 1);
  return 0;
}

// Reads the lines back in the order PivotTestInit filled them. The result 0 means that no line is
// refused.
int PivotTestCheck() {
  int n = 0;
  for (double& value : TestValues()) value = TextToReal(TrimBoth(FormLineText(Dialogs.FormLines, ++n, "")));
  return 0;
}

// The order matters: the first picker serves pick field 1, the one PivotKindPick indexes as 0.
const std::array<FieldPicker, 1> PivotPickers = {PickPivotKind};
const std::array<ComponentKey, 1> PivotKeys = {{{1, TestPivot}}};

// The connecting piece: its description and name, the five junction flags
// in the order the form asks them, its three measures, its reinforcing and
// its two item-link lists.
const std::array<ScreenLine, 13> ConnectingPieceLines = {{
    {LineKind::Name},
    {LineKind::Key},
    {LineKind::Flag, ConnectingPieceRec::G3},
    {LineKind::Flag, ConnectingPieceRec::G4},
    {LineKind::Flag, ConnectingPieceRec::G5},
    {LineKind::Flag, ConnectingPieceRec::G2},
    {LineKind::Flag, ConnectingPieceRec::G1},
    {LineKind::Real, ConnectingPieceRec::R1},
    {LineKind::Real, ConnectingPieceRec::R2},
    {LineKind::Real, ConnectingPieceRec::R3},
    ReferenceLine(ConnectingPieceRec::Reinforcing, SetupList::Reinforcing),
    {LineKind::Links, ConnectingPieceRec::L1},
    {LineKind::Links, ConnectingPieceRec::L2},
}};
const std::array<FieldPicker, 1> ConnectingPiecePickers = {PickReinforcing};

const std::array<ScreenLine, 1> LockTypeLines = {{{LineKind::Name}}};

const std::array<ScreenLine, 3> FurnitureTitleLines = {{
    {LineKind::Name},
    ReferenceLine(FurnTypeRec::Finish, SetupList::Finishes, true),
    ReferenceLine(FurnTypeRec::LockType, SetupList::LockTypes),
}};
// In the order of the two reference lines of the table above, finish and then lock type.
const std::array<FieldPicker, 2> FurnitureTitlePickers = {PickItemFinish, PickLockType};

}  // namespace

bool PivotSetups() {
  // Built on the first call and kept for later ones. Load and Store name the pivot's own steps,
  // which call the general ones themselves.
  static const SetupComponent pivots{.Title = "PIVOT DETAILS",
                                     .GotoTitle = "PIVOT GOTO",
                                     .List = SetupList::Pivots,
                                     .Form = PivotForm,
                                     .InstallKeyBar = PivotKeyBarInstall,
                                     .KeyBar = PivotKeyBar,
                                     .Slot = PivotSlot,
                                     .Lines = PivotLines,
                                     .Pickers = PivotPickers,
                                     .Keys = PivotKeys,
                                     .Groups = true,
                                     .Load = LoadPivot,
                                     .Store = StorePivot};
  RunSetupComponent(pivots);
  return false;
}

int16_t TestPivot(SetupScreenRec& rec) {
  DialogCall call;
  call.Number = PivotTestDialog;
  call.Init = PivotTestInit;
  call.Check = PivotTestCheck;
  RunDialog(call);
  // The code is cleared on Cancel too, so the dialog's command is not left behind for the setup
  // screen.
  if (Keyboard.CommandCode != CmdAccept) {
    Keyboard.CommandCode = CmdNone;
    return 0;
  }
  // Names may have changed since the chains were last built, and CalcPivot works on the group, so
  // the linking must come before the calculation.
  LinkPivots();
  // The old message lines are released before the result text takes their place.
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(PivotResultText).DisplayLines);
  const auto& v = TestValues();
  // The first value is the angle, the next three are the further values from the dialog.
  double value = CalcPivot(rec.CurrentRecord, v[0], v[1], v[2], v[3]);
  if (DisplayLine* first = GetListNode(Dialogs.TextLines, 1)) {
    // The number is put into a copy of the first line, which is then written back; the box must
    // open after this to show it.
    std::string text = first->Text.str();
    ReplaceHashReal(text, value, 1);
    first->Text = text;
  }
  ShowMessageBox(PivotResultBox);
  Keyboard.CommandCode = CmdNone;
  return 0;
}

bool ConnectingPieceSetups() {
  static const SetupComponent pieces{.Title = "CONNECTING PIECE SETUP",
                                     .GotoTitle = "CONNECTING PIECE GOTO",
                                     .List = SetupList::ConnectingPieces,
                                     .Form = 191,
                                     .Slot = ConnectingPieceSlot,
                                     .Lines = ConnectingPieceLines,
                                     .Pickers = ConnectingPiecePickers,
                                     .Groups = true};
  RunSetupComponent(pieces);
  return false;
}

bool LockTypeSetups() {
  static const SetupComponent lockTypes{.Title = "LOCK TYPE SETUPS",
                                        .GotoTitle = "LOCK TYPE GOTO",
                                        .List = SetupList::LockTypes,
                                        .Form = 193,
                                        .Slot = LockTypeSlot,
                                        .Lines = LockTypeLines};
  RunSetupComponent(lockTypes);
  return false;
}

bool FurnitureTitleSetups() {
  static const SetupComponent titles{.Title = "LOCK AND FURNITURE TITLES",
                                     .GotoTitle = "LOCK AND FURNITURE GOTO",
                                     .List = SetupList::FurnTypes,
                                     .Form = 195,
                                     .Slot = FurnitureTitleSlot,
                                     .Lines = FurnitureTitleLines,
                                     .Pickers = FurnitureTitlePickers};
  RunSetupComponent(titles);
  return false;
}

// Assigns through the reference, so the stored session values themselves return to 0.
void InitPivotSetups() { TestValues() = {}; }

}  // namespace kelvor
