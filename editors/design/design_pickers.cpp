/*
 * Gets a design name from the operator, typed into a dialog or picked from the list of stored
 * designs. The two routes feed each other: the typed text steers which entry is preselected, and a
 * list left without a pick returns to the dialog with that text. Outcomes travel in
 * Keyboard.CommandCode, so it has to be read before the next dialog replaces it.
 */
#include "editors/design/design_pickers.h"

#include "editors/views/design_titles.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/editor_hooks.h"
#include "model/structures.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {

namespace {

constexpr int32_t PickRows = 14;

struct NameDialog {
  int16_t Dialog;
  const char* PickTitle;
};

NameDialog DialogOfMode(int mode) {
  if (IsHouseMode(static_cast<uint8_t>(mode))) return {11, "SELECT HOUSE"};
  if (IsConservatoryMode(static_cast<uint8_t>(mode))) return {12, "SELECT CONSERVATORY"};
  return {13, "SELECT BAY"};
}

}  // namespace

void PickDesign(std::string& name, const std::string& title, int mode) {
  PickList list;
  ListDesigns(KindOfMode(static_cast<uint8_t>(mode)), list, true);
  if (list.Nodes.empty()) {
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  // Each entry shows the design's title: its name and its structure type.
  for (PickListNode& node : list.Nodes) node.Text = DesignTitleText(node.Name.str(), node.Value, true);
  // Current counts from 1, and the first entry stays preselected when no name matches. The letters
  // are compared with case: "garden" passes over "Garden".
  int32_t current = 1, n = 0;
  for (const PickListNode& node : list.Nodes) {
    ++n;
    if (!name.empty() && !node.Name.empty() && node.Name.str()[0] == name[0]) {
      current = n;
      break;
    }
  }
  SelectFromList(title, PickRows, list, current);
  if (Keyboard.CommandCode == CmdAccept) name = PickItemName(list, current, "");
}

void EnterDesignName(std::string& name) {
  const NameDialog d = DialogOfMode(StructureTable.DesignMode);
  // The rounds work on this copy, so Name changes only on the two accepting paths.
  std::string working = name;
  for (;;) {
    RunNameDialog(d.Dialog, working);
    if (Keyboard.CommandCode == CmdEscape) return;
    if (Keyboard.CommandCode == CmdAccept) {
      name = Dialogs.NameText.str();
      return;
    }
    // The List button: a design picked ends the dialog as accepted.
    working = Dialogs.NameText.str();
    PickDesign(working, d.PickTitle, StructureTable.DesignMode);
    if (Keyboard.CommandCode == CmdAccept) {
      name = working;
      return;
    }
  }
}

void InitDesignPickers() { EditorHooks.EnterDesignName = EnterDesignName; }

}  // namespace kelvor
