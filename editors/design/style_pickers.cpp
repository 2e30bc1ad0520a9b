/*
 * Lets the user settle on a stored window style and on the window system a design is made in.
 * EnterStyleName repeats its dialog until a typed or pictured name passes StyleAccepted, and
 * writes the caller's name only then. ListSystemsForDesign tries the system choices on copies of
 * the descriptor, sorts the survivors by a key put before their text, then swaps that key for the
 * marks; EnterSystem shows the result and decodes the pick. Outcomes travel in
 * Keyboard.CommandCode, which callers must read before another dialog changes it.
 */
#include "editors/design/style_pickers.h"

#include "editors/design/style_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/text_convert.h"
#include "model/editor_hooks.h"
#include "model/setup_lookups.h"
#include "model/system_filters.h"
#include "model/system_suitability.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {

namespace {

constexpr int NotStoredBox = 16;
constexpr int InUseBox = 239;
constexpr int RakedRefusedBox = 119;
constexpr int LevelRakedRequiredBox = 118;
constexpr int OneEndHigherRequiredBox = 117;
constexpr int SystemRows = 12;
// Must equal the length of what SystemSortKey returns, since ListSystemsForDesign cuts that many
// characters off again after sorting.
constexpr std::size_t SortKeyLength = 4;

// The title that the running style-name dialog shows.
std::string DialogTitle;

// RunNameDialog takes an init routine without arguments, so the title has to reach it through
// DialogTitle.
int StyleNameInit() {
  NameEntryInit();
  InsertDialogText(DialogTitle);
  return 0;
}

// The message box that refuses a design of the outline for Category; 0 when
// it is of the category.
int CategoryRefusal(const WindowSpec& outline, int category) {
  // Level means exactly equal drops. A raked outline with drops 0 and 300 passes 2048, but gives
  // 118 for 1024 and 119 for 512.
  const bool level = outline.HeadDropLeft == outline.HeadDropRight;
  switch (category) {
    case StyleNotRaked: return outline.Raked ? RakedRefusedBox : 0;
    case StyleLevelRaked: return outline.Raked && level ? 0 : LevelRakedRequiredBox;
    case StyleOneEndHigher: return level ? OneEndHigherRequiredBox : 0;
    default: return 0;
  }
}

// Whether the style Chosen passes the dialog's checks; each refusal is shown.
bool StyleAccepted(const std::string& chosen, const std::string& current, const WindowSpec& design, int category,
                   bool lockCheck, bool mustExist) {
  if (mustExist && !StyleExists(chosen)) {
    ShowMessageBox(NotStoredBox);
    return false;
  }
  // LockStyle returns true when the lock is not obtained. The caller's own style is exempt, and
  // the flag is kept so that a later refusal gives back a lock taken here and no other.
  const bool locking = lockCheck && chosen != current;
  if (locking && LockStyle(chosen)) {
    ShowMessageBox(InUseBox);
    return false;
  }
  BoxList boxes;
  if (!ReadStyleDesign(chosen, boxes)) return true;  // a new style has no outline yet
  // The category is judged on the chosen style's stored boxes, so their size goes into a copy and
  // the caller's design stays as it is.
  WindowSpec outline = design;
  SetWindowSizeFromBoxes(boxes, outline);
  const int refusal = CategoryRefusal(outline, category);
  if (refusal == 0) return true;
  if (locking) UnlockStyle(chosen);
  ShowMessageBox(refusal);
  return false;
}

// The order of a choice in the chooser: "A" when the system's mark for
// conservatories and bays matches a structure's design mode, else "B";
// then its sort number in three characters ("ZZZ" without one).
std::string SystemSortKey(const SetupRecord& system, bool structureMode) {
  // A matching system with order 250 gets "A250"; an order of 0 or 1000 gives "AZZZ", which sorts
  // after the numbered ones.
  const bool marked = GetFlagField(system, PLSystemRec::ChoiceGroupFlag);
  const int32_t sort = GetInt16Field(system, PLSystemRec::ChoiceOrder);
  const std::string number = sort > 0 && sort < 1000 ? RealToText(sort, 3, 0) : "ZZZ";
  return (marked == structureMode ? "A" : "B") + number;
}

}  // namespace

void EnterStyleName(int dialog, std::string& name, const WindowSpec& design, const PickList& candidates,
                    const std::string& title, int category, bool lockCheck, bool mustExist) {
  DialogTitle = title;
  std::string working = name;
  for (;;) {
    RunNameDialog(static_cast<int16_t>(dialog), working, StyleNameInit);
    const uint8_t code = Keyboard.CommandCode;
    if (code == CmdEscape) return;
    std::string chosen = Dialogs.NameText.str();
    // A refused name stays in the dialog for correction, while name keeps the original that the
    // lock check compares with.
    working = chosen;
    if (code == CmdF1) {
      // The List button: a style picked from the pictures is checked as a
      // typed one is.
      PickStylePicture(chosen, title, category, design, candidates);
      // Leaving the pictures without a pick brings the dialog back with the text typed before.
      if (Keyboard.CommandCode != CmdAccept) continue;
      working = chosen;
    } else if (code != CmdAccept) {
      continue;
    }
    if (StyleAccepted(chosen, name, design, category, lockCheck, mustExist)) {
      name = chosen;
      Keyboard.CommandCode = CmdAccept;
      return;
    }
  }
}

void ListSystemsForDesign(const std::string& styleName, const BoxList& boxes, const WindowSpec& descriptor,
                          PickList& offered) {
  FreePickList(offered);
  const uint8_t mode = StructureTable.DesignMode;
  const bool consOrBay = IsConservatoryMode(mode) || IsBayMode(mode);
  const SetupRecord* type = consOrBay ? CurrentStructureType() : nullptr;
  const bool keepSystem = type && GetFlagField(*type, ConsSystemRec::KeepsWindowSystem);
  PickList choices;
  ListWindowSystemChoices(choices);
  for (const PickListNode& choice : choices.Nodes) {
    // Each choice is decoded in a fresh copy, so the result of one trial cannot leak into the
    // next.
    WindowSpec trial = descriptor;
    trial.SystemChoice = static_cast<int16_t>(choice.Value);
    DecodeSystemChoice(trial);
    const SetupRecord* system = TableRecord(SetupTables.PLSystems, trial.WindowSystem);
    if (!system || !SystemSuitsDesign(styleName, boxes, trial)) continue;
    if (consOrBay && !GetFlagField(*system, PLSystemRec::ChoiceGroupFlag)) continue;
    if (keepSystem && trial.WindowSystem != descriptor.WindowSystem) continue;
    AddPickItem(SystemSortKey(*system, !IsWindowMode(mode)) + choice.Text.value_or(""), offered, choice.Value, false);
  }
  FreePickList(choices);
  if (offered.Nodes.empty()) return;
  SortPickList(offered, false, true);
  StyleFilesOpen open;
  for (PickListNode& node : offered.Nodes) {
    // "A250Slider" becomes "   Slider   ", and with both records found "PC Slider   ". The marks
    // overwrite blanks, so the names stay aligned.
    std::string text = "   " + node.Text.value_or("").substr(SortKeyLength) + "   ";
    int32_t key = 0, target = 0;
    FindStyleSubKey(styleName, node.Value, PriceListTree, key, target);
    if (target != 0) text[0] = 'P';
    FindStyleSubKey(styleName, node.Value, StyleIndexTree, key, target);
    if (target != 0) text[1] = 'C';
    node.Text = text;
  }
}

void EnterSystem(const std::string& styleName, const BoxList& boxes, WindowSpec& descriptor) {
  PickList offered;
  ListSystemsForDesign(styleName, boxes, descriptor, offered);
  if (offered.Nodes.empty()) {
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  // The first row is preselected when the descriptor's own choice is not among those offered.
  int32_t current = 1, n = 0;
  for (const PickListNode& node : offered.Nodes) {
    ++n;
    if (node.Value == descriptor.SystemChoice) current = n;
  }
  SelectFromList("ENTER SYSTEM", SystemRows, offered, current);
  if (Keyboard.CommandCode == CmdAccept) {
    if (const PickListNode* picked = GetListNode(offered, current)) {
      descriptor.SystemChoice = static_cast<int16_t>(picked->Value);
      DecodeSystemChoice(descriptor);
    }
  }
  FreePickList(offered);
}

void InitStylePickers() { EditorHooks.EnterStyleName = EnterStyleName; }

}  // namespace kelvor
