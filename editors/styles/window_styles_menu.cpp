/*
 * Runs the styles menu, the drawing of a style's design and its storing in the library. The
 * editing loop works on the shared work design, while its name, isNew and changed go by reference
 * through the save helpers, so they follow what was stored. The style's lock and the design
 * activity are given up when the loop ends, and a store is made under the save resource. Style
 * design does not call price-list creation itself: it sets a flag and returns, and the menu entry
 * runs the next screen.
 */
#include "editors/styles/window_styles_menu.h"

#include <array>

#include "editors/design/style_pickers.h"
#include "editors/styles/catalogue_choices.h"
#include "editors/styles/price_list_creation.h"
#include "editors/styles/style_deletion.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_work.h"
#include "editors/views/elevation_drawing.h"
#include "editors/window/box_tools.h"
#include "editors/window/frame_tools.h"
#include "editors/window/measure_tool.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "model/box_numbering.h"
#include "model/box_sizes.h"
#include "model/default_window.h"
#include "model/design_canvas.h"
#include "model/equal_division.h"
#include "model/member_flags.h"
#include "platform/graphics.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr int16_t StylesMenuResource = 202;
constexpr int16_t StyleDesignKeyBar = 305;
constexpr int16_t FrameDesignKeyBar = 323;
constexpr int SelectStyleDialog = 55;
constexpr int NewNameDialog = 64;
constexpr int NameTakenBox = 63;
constexpr int NameTakenMeanwhileDialog = 65;
constexpr int LeaveUnsavedDialog = 20;
constexpr int StyleHeldBox = 239;

// The commands of style design's function keys.
constexpr uint8_t CmdOtherStyle = 5, CmdSaveAsNew = 7, CmdToPriceList = 9, CmdDiscard = 10, CmdFrameDone = 11,
                  CmdEqualSashes = 12;

std::string WorkName() { return SessionVars.Settings.WorkStyleName.str(); }

// The measure left on the screen by the tools taken off.
void EraseMeasure() {
  if (!EditorTools.MeasureShown) return;
  ShowMeasureDistance(false);
  DrawMeasureLine(false);
  EditorTools.MeasureShown = false;
}

void ShowStyleTitle(const std::string& name) { ShowTitleRight(name.empty() ? "" : "STYLE : " + name); }

// A name typed into dialog N; false on Esc.
bool AskName(int16_t n, std::string& name) {
  RunNameDialog(n, name);
  if (Keyboard.CommandCode != CmdAccept) return false;
  // Trailing blanks go before the test, so a name of blanks alone is refused like Esc.
  name = TrimTrailing(Dialogs.NameText.str());
  return !name.empty();
}

// Stores a copy of the design with its heights as the library keeps them.
bool StoreDesign(const std::string& name) {
  BoxList stored;
  // The scaling is done on a copy, so the design on the screen stays in drawing units and can be
  // edited further.
  CopyBoxList(stored, StyleWork.Boxes);
  ScaleUpBoxHeights(stored, Screen.PixelScale);
  return WriteStyle(name, stored);
}

// Command 7: a name that is the style's own or not stored yet, checked
// again under resource 9 when the design is stored under it.
void SaveUnderNewName(std::string& name, bool& isNew, bool& changed) {
  std::string other = name;
  for (;;) {
    if (!AskName(NewNameDialog, other)) return;
    // This look is made without the resource and just refuses a taken name early; the one under
    // the resource decides.
    if (other != name && StyleExists(other)) {
      ShowMessageBox(NameTakenBox);
      continue;
    }
    WaitLockResource(ResourceStyleSave);
    // Another station may have stored the name since the first look. When it has, StoreDesign is
    // not called and the operator is asked again.
    const bool taken = other != name && StyleExists(other);
    const bool stored = !taken && StoreDesign(other);
    UnlockResource(ResourceStyleSave);
    if (taken) {
      ShowMessageBox(NameTakenBox);
      continue;
    }
    if (!stored) {
      ShowMessageBox(StyleHeldBox);
      return;
    }
    // The lock moves with the name: the old style is released only after the design is stored
    // under the new one.
    if (other != name) UnlockStyle(name);
    name = other;
    LockStyle(name);
    isNew = false;
    changed = false;
    return;
  }
}

// The work design read or made new; true for a new style.
bool LoadStyle(const std::string& name, int& selected) {
  SetWorkView();
  ClearTextWindow(Screen.WorkWindow, 0);
  ShowTitleRight("");
  EraseMeasure();
  selected = 0;
  // A name the library cannot read a design for is treated as a new style.
  const bool isNew = !ReadStyleDesign(name, StyleWork.Boxes);
  if (isNew) {
    const platform::ViewportSettings view = platform::GetViewport();
    // The canvas takes the size of the viewport set by SetWorkView, so that call has to come
    // before this.
    DesignCanvas.Width = static_cast<int16_t>(view.Right - view.Left);
    DesignCanvas.Height = static_cast<int16_t>(view.Bottom - view.Top);
    NewDefaultWindow(StyleWork.Boxes);
    AssignBoxMembers(StyleWork.Boxes, false, Elevation.DefaultWindow);
    FrameDesign();
    // The frame screen has put up its own buttons, frame title and key bar, so those of style
    // design are set again.
    SetToolIcons(StyleWork.ToolSet);
    DrawScreenFrame("STYLE DESIGN");
    SetWorkView();
    ShowKeyBar(StyleDesignKeyBar);
    ClearTextWindow(Screen.WorkWindow, 0);
  } else {
    // Brings the stored heights back to drawing units, the reverse of StoreDesign. The default
    // window of a new style is not scaled.
    ScaleDownBoxHeights(StyleWork.Boxes, Screen.PixelScale);
    AssignBoxMembers(StyleWork.Boxes, false, Elevation.DefaultWindow);
  }
  ShowFrameBox(StyleWork.Boxes);
  ShowStyleTitle(name);
  return isNew;
}

// Runs the screen of a hand-over until none is left.
void RunHandOvers() {
  // A loop instead of calls from screen to screen keeps the stack flat, however often the operator
  // goes back and forth. A flag is cleared before its screen runs, so that a flag found afterwards
  // is a fresh request.
  for (;;) {
    if (StyleWork.ToPriceList) {
      StyleWork.ToPriceList = false;
      PriceListCreate();
    } else if (StyleWork.ToStyleDesign) {
      StyleWork.ToStyleDesign = false;
      StyleDesign();
    } else {
      return;
    }
  }
}

bool StyleDesignEntry() {
  StyleDesign();
  RunHandOvers();
  return false;
}
bool PriceListEntry() {
  PriceListCreate();
  RunHandOvers();
  return false;
}
bool CatalogueEntry() {
  PrintCatalogueChoices();
  return false;
}
bool DeletionEntry() {
  DeleteStyles();
  return false;
}

const std::array<MenuOp, 4> StylesMenuOps = {StyleDesignEntry, PriceListEntry, CatalogueEntry, DeletionEntry};

}  // namespace

bool SaveStyleAs(std::string& name, bool& isNew, bool& changed) {
  // An unchanged design counts as saved, so callers can go on without a write.
  if (!changed) return true;
  for (;;) {
    WaitLockResource(ResourceStyleSave);
    bool stored = false;
    // A style already stored may be written over; a new one must not replace a stored style of
    // that name. Looking and storing under one hold of the resource keeps another station from
    // storing the name in between.
    const bool free = !isNew || !StyleExists(name);
    if (free) stored = StoreDesign(name);
    // Released before any box is shown, so other stations do not wait for this operator's answer.
    UnlockResource(ResourceStyleSave);
    if (free) {
      if (!stored) {
        ShowMessageBox(StyleHeldBox);
        return false;
      }
      // The lock is taken with the first store; later saves find isNew false and leave it alone.
      if (isNew) LockStyle(name);
      isNew = false;
      changed = false;
      return true;
    }
    // Stored meanwhile by another station: another name.
    std::string other = name;
    bool named = false;
    while (!named) {
      // Esc leaves the name, isNew and changed as they were, so the design still counts as
      // unsaved.
      if (!AskName(NameTakenMeanwhileDialog, other)) return false;
      named = !StyleExists(other);
      if (!named) ShowMessageBox(NameTakenBox);
    }
    // The name was free when looked up without the resource, so the loop goes round and looks
    // again under it.
    name = other;
  }
}

void FrameDesign() {
  BlankSideButtons();
  Screen.SideButtons[FrameFlattenButton - 1] = 10;
  Screen.SideButtons[FrameDragButton - 1] = 12;
  Screen.SideButtons[FrameRakeButton - 1] = 48;
  Screen.SideButtons[MeasureToolButton - 1] = 11;
  DrawScreenFrame("FRAME DESIGN");
  SetWorkView();
  ShowKeyBar(FrameDesignKeyBar);
  ClearTextWindow(Screen.WorkWindow, 0);
  ShowFrameBox(StyleWork.Boxes);
  ShowStyleTitle(WorkName());
  int selected = 0;
  for (;;) {
    WaitClickOrKey();
    const uint8_t code = Keyboard.CommandCode;
    if (code == CmdFrameDone || code == CmdEscape) break;
    if (code != CmdNone) continue;
    Mouse.Armed = false;
    // The flag is dropped here: a new style counts as changed in style design anyway.
    bool changed = false;
    RunFrameTool(StyleWork.Boxes, selected, changed);
  }
  EraseMeasure();
  // The command that ended this screen must not reach style design, where Esc saves and leaves.
  Keyboard.CommandCode = CmdNone;
}

void StyleDesign() {
  SetToolIcons(StyleWork.ToolSet);
  DrawScreenFrame("STYLE DESIGN");
  SetWorkView();
  ShowKeyBar(StyleDesignKeyBar);
  if (!WaitForDesignGuard()) return;
  std::string name = WorkName();
  const PickList candidates;
  // LockStyle answers true when the style could not be locked. It is tried last, so no lock is
  // asked for an empty or unknown name.
  if (name.empty() || !StyleExists(name) || LockStyle(name)) {
    // A style held by another station is not offered again: a name typed
    // is checked for its lock unless it is the one given.
    name.clear();
    EnterStyleName(SelectStyleDialog, name, StyleWork.Window, candidates, "SELECT STYLE", 0, true, false);
    if (Keyboard.CommandCode != CmdAccept || name.empty()) {
      // The guard has entered the activity by now, so this early return has to leave it.
      LeaveActivity(ActivityStyleDesign);
      return;
    }
  }
  SessionVars.Settings.WorkStyleName = name;
  bool loaded = false, isNew = false, changed = false, leave = false;
  int selected = 0;
  while (!leave) {
    if (!loaded) {
      isNew = LoadStyle(name, selected);
      // A new style counts as changed from the start, so Esc stores it even if nothing was drawn.
      changed = isNew;
      loaded = true;
    }
    WaitClickOrKey();
    const uint8_t code = Keyboard.CommandCode;
    if (code == CmdNone) {
      Mouse.Armed = false;
      if (Mouse.SideTopStrip) {
        // Swaps 0 and 1. The selection is dropped because the other tools start without one.
        StyleWork.ToolSet = 1 - StyleWork.ToolSet;
        selected = 0;
        SetToolIcons(StyleWork.ToolSet);
        DrawScreenFrame("STYLE DESIGN");
        SetWorkView();
        ShowFrameBox(StyleWork.Boxes);
        ShowStyleTitle(name);
        WaitToolRelease();
      } else {
        RunBoxTool(StyleWork.Boxes, false, StyleWork.ToolSet, selected, changed);
      }
      continue;
    }
    switch (code) {
      case CmdOtherStyle: {
        SaveStyleAs(name, isNew, changed);
        std::string other = name;
        EnterStyleName(SelectStyleDialog, other, StyleWork.Window, candidates, "SELECT STYLE", 0, true, false);
        if (Keyboard.CommandCode == CmdAccept && !other.empty() && other != name) {
          UnlockStyle(name);
          name = other;
          // The next turn of the loop reads the design of the new name and sets isNew and changed
          // afresh.
          loaded = false;
        }
        break;
      }
      case CmdSaveAsNew:
        SaveUnderNewName(name, isNew, changed);
        ShowStyleTitle(name);
        break;
      case CmdToPriceList:
        // The hand-over needs a stored style; when the save fails the operator stays in the
        // design.
        if (SaveStyleAs(name, isNew, changed)) {
          StyleWork.ToPriceList = true;
          leave = true;
        }
        break;
      case CmdDiscard:
        if (!changed) {
          leave = true;
          break;
        }
        ShowMessageBox(LeaveUnsavedDialog);
        leave = Keyboard.CommandCode == CmdAccept;
        break;
      case CmdEqualSashes: {
        NumberBoxes(StyleWork.Boxes);
        BoxList before;
        // The old boxes are kept so that the redraw can wipe their lines in the paper colour
        // before drawing the new ones.
        CopyBoxList(before, StyleWork.Boxes);
        DoSetupEqual(StyleWork.Boxes, StyleWork.Window, true, 0, 0);
        DrawWindowDefault(&before, &StyleWork.Boxes, false, 1);
        changed = true;
        break;
      }
      case CmdEscape:
        leave = SaveStyleAs(name, isNew, changed);
        break;
      default:
        break;
    }
  }
  // The name may have changed in the loop; written back, it is what the next screen or entry
  // starts with.
  SessionVars.Settings.WorkStyleName = name;
  EraseMeasure();
  // Lock and activity are given up on a hand-over too, so nothing is held between the two screens.
  UnlockStyle(name);
  LeaveActivity(ActivityStyleDesign);
}

bool WindowStylesMenu() {
  ClearGridSizes(StyleWork.Grid);
  FreeListNodes(StyleWork.Boxes);
  StructureTable.DesignMode = 0;
  // A request left from an earlier run would otherwise start a screen after the first entry.
  StyleWork.ToPriceList = StyleWork.ToStyleDesign = false;
  int16_t choice = static_cast<int16_t>(StyleWork.LastMenuItem);
  RunMenu("", StylesMenuResource, StylesMenuOps, choice);
  // The menu opens on this item next time.
  StyleWork.LastMenuItem = choice;
  FreeListNodes(StyleWork.Boxes);
  return false;
}

}  // namespace kelvor
