/*
 * Runs the operator's loop for removing window styles, either one typed name shown as a picture
 * first or a batch marked in a grid. Both routes ask for confirmation and then go through
 * DeleteOrSay to DeleteStyleFully, which removes the design before its price lists. The deletion
 * guard is obtained before the loop and given back after it, so Escape at the name dialog is the
 * one way out once the loop has started.
 */
#include "editors/styles/style_deletion.h"

#include "editors/design/style_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "editors/styles/style_work.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/view_fitting.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "model/box_sizes.h"
#include "model/member_flags.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int DeleteOneDialog = 47;
constexpr int DeleteSeveralDialog = 48;
constexpr int StyleNameDialog = 49;
constexpr int NotStoredBox = 16;
constexpr int StyleHeldBox = 239;
// Dialog 49's List button.
constexpr uint8_t CmdList = 2;

// One side of another kind than frame is enough; an empty list gives false.
bool AnyBarSide(const BoxList& list) {
  for (const WindowBox& b : list.Nodes)
    for (uint8_t kind : {b.SideKinds.Left, b.SideKinds.Right, b.SideKinds.Top, b.SideKinds.Bottom})
      if (kind != SideKindFrame) return true;
  return false;
}

// The style drawn in the upper middle of the work area; the picture is
// kept in Shown so that it can be taken off again.
void DrawStyle(const std::string& name, BoxList& shown) {
  BoxList design;
  ReadStyleDesign(name, design);
  ScaleDownBoxHeights(design, Screen.PixelScale);
  if (AnyBarSide(design)) AssignBoxMembers(design, false, Elevation.DefaultWindow);
  MapWindowToViewFractions(shown, design, -1, 0, 0, 0, 0.3, 0.05, 0.7, 0.4, Screen.PixelScale);
  DrawWindowDefault(nullptr, &shown, false, 1);
}

// A refusal is reported for this style alone, so a marked batch carries on with the next name.
void DeleteOrSay(const std::string& name) {
  if (!DeleteStyleFully(name)) ShowMessageBox(StyleHeldBox);
}

}  // namespace

bool DeleteStyleFully(const std::string& name) {
  // DeleteStyle opens and closes the style files itself, so it must finish before they are opened
  // here: opening them twice is fatal. It also answers true for a name not stored, whose leftover
  // price lists are then still removed.
  if (!DeleteStyle(name)) return false;
  StyleFilesOpen open;
  DeleteAllPriceLists(name);
  return true;
}

void DeleteStyles() {
  BlankSideButtons();
  DrawScreenFrame("DELETE STYLES");
  SetWorkView();
  ClearTextWindow(Screen.WorkWindow, 0);
  // Leaving here skips the unlock below, as the guard was not obtained.
  if (!WaitForDeletionGuard()) return;
  std::string name;
  for (;;) {
    RunNameDialog(StyleNameDialog, name);
    const uint8_t code = Keyboard.CommandCode;
    if (code == CmdEscape) break;
    if (code == CmdList) {
      PickList marked;
      const PickList candidates;
      MarkStylesInGrid("SELECT STYLES FOR DELETION", candidates, WindowSpec{}, name, marked);
      if (marked.Nodes.empty()) continue;
      ShowMessageBox(DeleteSeveralDialog);
      if (Keyboard.CommandCode == CmdAccept)
        for (const PickListNode& n : marked.Nodes) DeleteOrSay(n.Name.str());
      continue;
    }
    if (code != CmdAccept) continue;
    name = TrimTrailing(Dialogs.NameText.str());
    if (!StyleExists(name)) {
      ShowMessageBox(NotStoredBox);
      continue;
    }
    BoxList shown;
    DrawStyle(name, shown);
    ShowMessageBox(DeleteOneDialog);
    if (Keyboard.CommandCode == CmdAccept) DeleteOrSay(name);
    // Shown still holds the boxes in memory, so the picture can be taken off even after the stored
    // design is gone.
    DrawWindowDefault(&shown, nullptr, false, 1);
  }
  UnlockResource(ResourceStyleDeletion);
  Keyboard.CommandCode = CmdNone;
}

}  // namespace kelvor
