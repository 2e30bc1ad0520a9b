/*
 * Holds the one work state the style screens share and lets a screen start when no conflicting
 * work runs at any station. A guard test claims its own activity or resource first, then looks at
 * the others, and gives the claim back when the look fails, so a failed try leaves nothing held.
 * The public waits repeat such a test behind a message box until it passes or the operator
 * escapes.
 */
#include "editors/styles/style_work.h"

#include "foundation/multi_user.h"
#include "model/box_sizes.h"
#include "model/setup_lookups.h"
#include "model/system_suitability.h"
#include "shell/session_vars.h"
#include "ui/keyboard.h"
#include "ui/progress.h"
#include "ui/screen.h"

namespace kelvor {

StyleWorkState StyleWork;

namespace {

bool ResourceFree(int n) {
  bool busy = false;
  TestResource(n, busy);
  return !busy;
}

bool DesignGuardPasses() {
  // Entering comes before counting: if two stations start at once, one of them at least sees the
  // other's entry and backs off.
  EnterActivity(ActivityStyleDesign);
  if (CountActivity(ActivityCatalogue) == 0 && ResourceFree(ResourceStyleDeletion)) return true;
  LeaveActivity(ActivityStyleDesign);
  return false;
}

bool CatalogueGuardPasses() {
  EnterActivity(ActivityCatalogue);
  if (CountActivity(ActivityStyleDesign) == 0 && ResourceFree(ResourceStyleDeletion)) return true;
  LeaveActivity(ActivityCatalogue);
  return false;
}

// Resource 8 is taken here once and held by the deletion screen: a second
// try of this station's own lock would count it as held by another.
bool DeletionGuardPasses() {
  bool failed = false;
  TryLockResource(ResourceStyleDeletion, failed);
  if (failed) return false;
  if (CountActivity(ActivityStyleDesign) == 0 && CountActivity(ActivityCatalogue) == 0) return true;
  UnlockResource(ResourceStyleDeletion);
  return false;
}

bool Waited(WaitTest test) {
  // The answer is read from the command code the wait leaves behind.
  WaitForCondition(test, NoHook, StyleGuardWaitBox);
  return Keyboard.CommandCode != CmdEscape;
}

}  // namespace

bool WaitForDesignGuard() { return Waited(DesignGuardPasses); }
bool WaitForCatalogueGuard() { return Waited(CatalogueGuardPasses); }
bool WaitForDeletionGuard() { return Waited(DeletionGuardPasses); }

void TakeWorkDesign(const BoxList& boxes) {
  CopyBoxList(StyleWork.Boxes, boxes);
  // The heights are scaled in the copy, before the panes are sized from it.
  ScaleDownBoxHeights(StyleWork.Boxes, Screen.PixelScale);
  SizeWindowByPanes(StyleWork.Boxes);
}

void InitStyleMenu() {
  StyleWork.LastMenuItem = 1;
  StyleWork.ToolSet = 0;
  SessionVars.Settings.PriceAdjustments = {};
  StyleWork.Window.SystemChoice = 0;
  DecodeSystemChoice(StyleWork.Window);
}

}  // namespace kelvor
