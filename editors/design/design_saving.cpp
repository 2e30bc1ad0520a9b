/*
 * Writes a changed design while holding the lock of its kind, and tries again under another name
 * as long as the answer is that the name is taken. The lock is released before any question is
 * asked, so other stations need not wait for the operator's typing.
 */
#include "editors/design/design_saving.h"

#include <string>

#include "editors/design/editor_state.h"
#include "foundation/multi_user.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/structures.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {

namespace {

constexpr int16_t AnotherNameDialog = 65;
constexpr int NameTakenBox = 63;

// The shared resource under which designs of the mode's kind are saved.
int SaveResource(uint8_t mode) {
  if (IsHouseMode(mode)) return 10;
  if (IsConservatoryMode(mode)) return 11;
  return 12;
}

// Asks for a name that no design of the kind has; false on escape.
bool AskAnotherName(DesignKind kind, std::string& name) {
  for (;;) {
    RunNameDialog(AnotherNameDialog, name);
    if (Keyboard.CommandCode == CmdEscape) return false;
    // Commands other than accept and escape bring the dialog up again.
    if (Keyboard.CommandCode != CmdAccept) continue;
    name = Dialogs.NameText.str();
    // This test runs without the lock, so the name can still be taken before the save; the
    // caller's loop then asks once more.
    if (!DesignExists(kind, name)) return true;
    ShowMessageBox(NameTakenBox);
  }
}

}  // namespace

bool SaveDesignUnderLock(int32_t& designRef) {
  if (!EditorShared.Changed) return true;
  const uint8_t mode = StructureTable.DesignMode;
  const int resource = SaveResource(mode);
  for (;;) {
    WaitLockResource(resource);
    SetMouseShape(MouseBusy);
    const DesignSaveResult result = SaveStructure(designRef);
    SetMouseShape(MouseArrow);
    UnlockResource(resource);
    if (result == DesignSaveResult::Saved) {
      DesignSelection.NewStructure = 0;
      // After a save to the job store the flag stays set.
      if (IsLibraryMode(mode)) EditorShared.Changed = 0;
      return true;
    }
    if (result != DesignSaveResult::NameTaken) return false;
    std::string name = DesignSelection.DesignName.str();
    if (!AskAnotherName(KindOfMode(mode), name)) return false;
    DesignSelection.DesignName = name;
  }
}

}  // namespace kelvor
