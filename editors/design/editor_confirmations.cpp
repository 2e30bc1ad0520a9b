/*
 * Asks the operator before a step that loses work or alters the roof, and turns the answer into
 * flags and a command code for the calling editor. A box leaves its answer in
 * Keyboard.CommandCode, so the questions read it straight after the box.
 */
#include "editors/design/editor_confirmations.h"

#include "editors/design/editor_state.h"
#include "model/design_selection.h"
#include "model/module_heights.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

namespace kelvor {

namespace {

constexpr int DeleteStructureBox = 86;
constexpr int LoseChangesBox = 20;
constexpr int RoofHeightBox = 125;
constexpr int WindowsTooTallBox = 42;
// The room a window needs at least under a new height.
constexpr double LeastWindowRoom = 500;

}  // namespace

void ConfirmDeleteStructure() {
  ShowMessageBox(DeleteStructureBox);
  if (Keyboard.CommandCode != DialogAccept) {
    Keyboard.CommandCode = CmdNone;
    return;
  }
  Keyboard.CommandCode = CmdDeleteStructure;
  DesignSelection.StructureLoaded = 0;
  EditorShared.Changed = 0;
}

void ConfirmLoseChanges(bool& left, bool& ownChanged) {
  left = false;
  const bool changed = EditorShared.Changed || ownChanged;
  if (changed) ShowMessageBox(LoseChangesBox);
  // The command code counts only when the box was shown; without changes it is still an older
  // command.
  if (changed && Keyboard.CommandCode != DialogAccept) {
    Keyboard.CommandCode = CmdNone;
    return;
  }
  left = true;
  EditorShared.Changed = 0;
  ownChanged = false;
  Keyboard.CommandCode = CmdLeaveUnsaved;
}

void ConfirmRoofHeightChange(bool& yes) {
  ShowMessageBox(RoofHeightBox);
  yes = Keyboard.CommandCode == DialogAccept;
}

// Failed is not set to false here, so the caller clears it first. A height of 2500 needs modules
// that fit 2000.
void CheckModuleHeights(double height, bool& failed) {
  if (ModulesFitHeight(height - LeastWindowRoom)) return;
  ShowMessageBox(WindowsTooTallBox);
  Keyboard.CommandCode = CmdNone;
  failed = true;
}

}  // namespace kelvor
