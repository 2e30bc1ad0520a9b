/*
 * Leads the operator from the design mode to a structure type and then to a shape key present in
 * the shape file, or to a side count. ChooseShape sends a type with a shape number through
 * ReadShapeParamCount, which fills Entered and copies it to Search, and then FindShapeRecord,
 * which loosens Search until tree 3 holds the key. StructureSetup carries the number and both
 * parameter sets between these steps, so their order matters. The dialog callbacks exchange values
 * with the steps through Dialogs.FormLines, StructureSetup and the session settings.
 */
#include "model/shape_search.h"

#include "foundation/index_tree.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "model/default_plan.h"
#include "model/setup_lookups.h"
#include "model/shape_file.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

StructureSetupState StructureSetup;

namespace {

constexpr int TypeListRows = 10;
constexpr int16_t LargestParameter = 9;

// The kinds of structure type: where each keeps its last pick, its title
// and its filter.
struct TypeKind {
  int Slot;
  const char* Title;
  PickPredicate Keep;
};
constexpr TypeKind HouseKind{0, "ENTER HOUSE TYPE", KeepHouseType};
constexpr TypeKind ConservatoryKind{1, "ENTER CONSERVATORY TYPE", KeepConservatoryType};
constexpr TypeKind BayKind{2, "ENTER BAY TYPE", KeepBayType};

// Null when the design mode is none of the three kinds; ChooseStructureType then cancels.
const TypeKind* WantedKind() {
  uint8_t mode = StructureTable.DesignMode;
  if (IsHouseMode(mode)) return &HouseKind;
  if (IsConservatoryMode(mode)) return &ConservatoryKind;
  if (IsBayMode(mode)) return &BayKind;
  return nullptr;
}

// Sets the command code as well as returning false, so that a caller looking at either sees a
// cancel.
bool Cancel() {
  Keyboard.CommandCode = CmdEscape;
  return false;
}

bool NoShape() {
  ShowMessageBox(NoShapeBox);
  return Cancel();
}

// The parameters the dialog asks: as many as it has form lines.
int32_t AskedCount() {
  // The cap keeps StoreShapeParams within the five elements of Entered, however many lines the
  // form has.
  int32_t n = CountListNodes(Dialogs.FormLines);
  return n < ShapeParameters ? n : ShapeParameters;
}

}  // namespace

std::string EnteredShapeKey() { return MakeShapeKey(StructureSetup.ShapeNumber, StructureSetup.Entered); }
std::string SearchShapeKey() { return MakeShapeKey(StructureSetup.ShapeNumber, StructureSetup.Search); }

bool ChooseStructureType(int32_t& type) {
  const TypeKind* kind = WantedKind();
  if (!kind) return Cancel();
  PickList types;
  CopyPickList(types, SetupTables.Names.ConsSystems);
  FilterPickList(types, kind->Keep);
  // A reference, so the assignment after the pick updates the setting itself. It holds a position
  // in the filtered list, not a type number.
  int16_t& last = SessionVars.Settings.DesignSelectionSettings[static_cast<std::size_t>(kind->Slot)];
  int32_t current = last;
  // The remembered position may lie past the end of the present list, in which case the list
  // starts at its first row.
  if (current < 1 || current > CountListNodes(types)) current = 1;
  bool picked = false;
  if (!types.Nodes.empty()) {
    SelectFromList(kind->Title, TypeListRows, types, current);
    picked = Keyboard.CommandCode == CmdAccept;
  }
  if (picked) {
    last = static_cast<int16_t>(current);
    // The value is read out before the list is freed below.
    type = GetListNode(types, current)->Value;
  }
  FreePickList(types);
  return picked ? true : Cancel();
}

bool ChooseShape(int32_t type) {
  const SetupRecord* t = TableRecord(SetupTables.ConsSystems, type);
  if (!t) return Cancel();
  if (GetInt16Field(*t, ConsSystemRec::ShapeNumber) == 0) return AskSideCount();
  // The search runs only after the first call succeeds, since that call sets the Search it starts
  // from.
  return ReadShapeParamCount(type) && FindShapeRecord();
}

bool ReadShapeParamCount(int32_t type) {
  const SetupRecord* t = TableRecord(SetupTables.ConsSystems, type);
  if (!t) return Cancel();
  StructureSetup.ShapeNumber = static_cast<int16_t>(GetInt16Field(*t, ConsSystemRec::ShapeNumber));
  // Parameters beyond the count stay 0, which is what the file's keys hold for those not asked.
  StructureSetup.Entered.fill(0);
  platform::DosFile f;
  if (!OpenShapeFile(f)) return NoShape();
  // Node goes in as the tree's holder record and comes back 0 when the key is not found.
  int32_t node = ShapeCountTree, count = 0;
  bool multi = false;
  IndexSearch(f, ShapeCountKey(StructureSetup.ShapeNumber), node, count, multi);
  // Closed before the dialog, so the file is not held open while the operator types;
  // FindShapeRecord opens it again.
  platform::CloseFile(f);
  if (node == 0) return NoShape();
  // The count comes from the file, and one above 5 would index past Entered.
  if (count < 0 || count > ShapeParameters) {
    LogNote("KELVOR.SHP: shape " + std::to_string(StructureSetup.ShapeNumber) + " asks " + std::to_string(count) +
            " size parameters");
    return NoShape();
  }
  // A shape with no parameters skips the dialog and is searched with five zeros.
  if (count > 0 && !AskShapeParams(count)) return false;
  StructureSetup.Search = StructureSetup.Entered;
  return true;
}

bool AskShapeParams(int32_t count) {
  std::array<int16_t, ShapeSizeCount>& remembered = SessionVars.Settings.ShapeSizes;
  for (int32_t i = 0; i < count; ++i) StructureSetup.Entered[static_cast<std::size_t>(i)] = remembered[static_cast<std::size_t>(i)];
  Dialogs.FormLines = std::move(LoadResource(ShapeSizeForm).FormLines);
  if (Dialogs.FormLines.Nodes.empty()) return Cancel();
  const FormLine first = Dialogs.FormLines.Nodes.front();
  // The form already has one line, so a count of 3 adds two copies at the end.
  for (int32_t i = 1; i < count; ++i) InsertFormLineCopy(Dialogs.FormLines, LastListNode(Dialogs.FormLines), first, i);
  if (count == 1)
    BlankMarker(Dialogs.FormLines, "##");
  else
    NumberMarkers(Dialogs.FormLines);
  DialogCall call;
  call.Check = StoreShapeParams;
  call.Init = LoadShapeParams;
  call.Number = ShapeSizesDialog;
  RunDialog(call);
  if (Keyboard.CommandCode == CmdEscape) return false;
  // Reached only when the dialog was not escaped, so a cancel leaves the remembered sizes as they
  // were.
  for (int32_t i = 0; i < count; ++i) remembered[static_cast<std::size_t>(i)] = StructureSetup.Entered[static_cast<std::size_t>(i)];
  return true;
}

int LoadShapeParams() {
  int32_t i = 0;
  for (FormLine& line : Dialogs.FormLines.Nodes)
    if (i < ShapeParameters) line.Text = std::to_string(StructureSetup.Entered[static_cast<std::size_t>(i++)]);
  return 0;
}

int StoreShapeParams() {
  // Returns 0 without checking the fields, so a bad value cannot keep the operator from leaving.
  if (Keyboard.CommandCode == CmdEscape) return 0;
  for (int32_t i = 1; i <= AskedCount(); ++i) {
    int32_t value = TextToLong(FormLineText(Dialogs.FormLines, i, ""));
    if (value < 0 || value > LargestParameter) return i;
    StructureSetup.Entered[static_cast<std::size_t>(i - 1)] = static_cast<int16_t>(value);
  }
  return 0;
}

bool FindShapeRecord() {
  platform::DosFile f;
  if (!OpenShapeFile(f)) return NoShape();
  for (;;) {
    // Set afresh on each pass because the search overwrites node. With five nonzero parameters the
    // loop tries at most 32 keys.
    int32_t node = ShapeKeyTree, target = 0;
    bool multi = false;
    IndexSearch(f, SearchShapeKey(), node, target, multi);
    if (node != 0) break;
    if (!NextShapeKey(StructureSetup.Entered, StructureSetup.Search)) {
      platform::CloseFile(f);
      return NoShape();
    }
  }
  platform::CloseFile(f);
  return true;
}

// Entered 3 4 is searched as 3 4, then -1 4, 3 -1 and -1 -1, so an exact key wins over a looser
// one. The call after that returns false with Search back at 3 4.
bool NextShapeKey(const std::array<int16_t, ShapeParameters>& entered, std::array<int16_t, ShapeParameters>& search) {
  // Add one to the binary count, carrying from the first asked parameter.
  for (std::size_t i = 0; i < entered.size(); ++i) {
    // A parameter of 0 is never loosened, so it matches only a key that holds 0 there.
    if (entered[i] == 0) continue;
    if (search[i] != -1) {
      search[i] = -1;
      return true;
    }
    // The carry: this parameter gets its entered value back and the next one is tried.
    search[i] = entered[i];
  }
  return false;
}

bool AskSideCount() {
  DialogCall call;
  call.Check = StoreSideCount;
  call.Init = LoadSideCount;
  call.Number = SideCountDialog;
  RunDialog(call);
  return Keyboard.CommandCode != CmdEscape;
}

int LoadSideCount() {
  // The test guards front(), which is undefined on an empty list.
  if (!Dialogs.FormLines.Nodes.empty())
    Dialogs.FormLines.Nodes.front().Text = std::to_string(SessionVars.Settings.StructureSetupSetting);
  return 0;
}

int StoreSideCount() {
  if (Keyboard.CommandCode == CmdEscape) return 0;
  int32_t n = TextToLong(FormLineText(Dialogs.FormLines, 1, ""));
  if (!SideCountAccepted(n)) return 1;
  // The setting is both the answer and the next default, and it changes only once the count is
  // accepted.
  SessionVars.Settings.StructureSetupSetting = static_cast<int16_t>(n);
  return 0;
}

void InitStructureSetup() {
  StructureSetup = StructureSetupState{};
  // Overwrites the session settings, so remembered values must be loaded after this call to
  // survive.
  SessionVars.Settings.ShapeSizes.fill(1);
  SessionVars.Settings.StructureSetupSetting = DefaultSideCount;
  SessionVars.Settings.DesignSelectionSettings.fill(1);
}

}  // namespace kelvor
