/*
 * Joins further stored designs to the one being edited on a shared plan screen, and leads on to
 * the 3D view. ShowJobOr3D saves the design, runs the joining loop and puts the editor's state
 * back. In that loop AddJoinedUnit loads a design into the next slot of StructureTable and
 * PlaceJoinedUnit moves it against a clicked side or corner. Slot 1 is the editor's own structure,
 * the slots above it are joined ones, freed when the loop ends. Drawing and fitting switch
 * CurrentSlot and DesignMode for each slot, and later steps rely on both being set back to the
 * editor's.
 */
#include "editors/roof/job_composition.h"

#include <algorithm>
#include <string>

#include "editors/design/design_pickers.h"
#include "editors/design/design_saving.h"
#include "editors/design/editor_state.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_hits.h"
#include "editors/views/plan_views.h"
#include "foundation/configuration.h"
#include "foundation/plane_geometry.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/plan_passes.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "model/structure_warnings.h"
#include "platform/graphics.h"
#include "shell/main_menu.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

JobCompositionState JobComposition;

namespace {

constexpr uint8_t CmdF3 = CmdF1 + 2;
constexpr uint8_t CmdF6 = CmdF1 + 5;
constexpr uint8_t CmdF10 = CmdF1 + 9;
constexpr uint8_t CmdView3DLeave = 10;
constexpr uint8_t CmdDeleteItem = 12;

constexpr int JoinDialog = 76;
constexpr int NotStoredBox = 16;
constexpr int PlacePrompt = 38;
constexpr int RoofFailedBox = 185;
constexpr int16_t CompositionKeyBar = 498;
constexpr int CompositionButton = 13;
constexpr uint8_t CompositionButtonIcon = 10;
constexpr uint16_t PlanFlags = 23;         // joint ticks, blank modules dashed, bay poles, packer lines
constexpr uint16_t PlanEraseFlags = 1045;  // the same marks whatever their conditions, and the ticks
constexpr double Gap = 2;                  // mm between units joined
constexpr int PromptFrame = 2;
constexpr int32_t DesignFaultText = 1061;  // the reason in place of the "@"

uint8_t NotBuiltView3D() {
  ShowNotBuiltBox("3D view");
  return 0;
}

// 10 and 12 are passed back to the editor; any other code is dropped.
uint8_t PassedBack(uint8_t code) {
  // The code goes both into the return value and into Keyboard.CommandCode so that the two agree.
  // The F10 or escape that ended the joining thus does not reach the editor as a command of its
  // own.
  const uint8_t passed = code == CmdView3DLeave || code == CmdDeleteItem ? code : CmdNone;
  Keyboard.CommandCode = passed;
  return passed;
}

// The design mode structure Slot was joined in; the editor's for its own.
uint8_t SlotMode(int16_t slot, uint8_t editorMode) {
  // Slots count from 1 and Modes from 0. A mode of 0 means none was recorded, and the editor's is
  // used.
  const uint8_t mode = JobComposition.Modes[static_cast<std::size_t>(slot - 1)];
  return slot == 1 || mode == 0 ? editorMode : mode;
}

// Every structure of the table drawn (in Colour with Flags); the first is
// current again afterwards.
void DrawAllPlans(uint16_t flags, int colour) {
  // Kept before the loop, because the loop overwrites DesignMode while SlotMode still needs the
  // editor's own.
  const uint8_t mode = StructureTable.DesignMode;
  platform::SetColour(colour);
  for (int16_t slot = 1; slot <= StructureTable.SlotCount; ++slot) {
    StructureTable.CurrentSlot = slot;
    StructureTable.DesignMode = SlotMode(slot, mode);
    DrawPlanView(flags, Screen.PixelScale);
  }
  platform::SetColour(Screen.Ink);
  StructureTable.CurrentSlot = 1;
  StructureTable.DesignMode = mode;
}

// Called on every turn of the key loop; the flag keeps the plans from being redrawn after each
// key.
void ShowPlans() {
  if (JobComposition.PlansDrawn) return;
  DrawAllPlans(PlanFlags, Screen.Ink);
  JobComposition.PlansDrawn = true;
}

// Erases by drawing the same lines in the paper colour, so it must run before coordinates or scale
// change, or the old lines would stay on the screen.
void ErasePlans() {
  DrawAllPlans(PlanEraseFlags, Screen.Paper);
  JobComposition.PlansDrawn = false;
}

void DrawCompositionFrame() {
  BlankSideButtons();
  Screen.SideButtons[CompositionButton - 1] = CompositionButtonIcon;
  // The literal is split because a hex escape takes in all hex digits that follow: joined up, the
  // "3D" would become part of the character code.
  DrawScreenFrame("\x03" "3D JOINING");
  ShowKeyBar(CompositionKeyBar);
  SetWorkView();
}

// Looks a side up by its own number, not its position in the list; null when no side has it.
PlanSide* SideOf(Structure& s, int32_t n) {
  for (PlanSide& side : s.PlanSides.Nodes)
    if (side.OwnNumber == n) return &side;
  return nullptr;
}

// The offset that joins the new structure to side Q of a structure shown:
// at Q's start corner (Corner above 0) the new side whose direction is
// opposite that of the side before Q, and whose own side before it runs
// opposite Q; otherwise the new side that runs opposite Q, midpoint on
// midpoint. The new structure stands 2 mm off. False when no side matches.
bool JoinOffset(Structure& shown, int32_t q, int32_t corner, Structure& added, double& dx, double& dy) {
  PlanSide* qs = SideOf(shown, q);
  if (!qs) return false;
  PlanSide* before = SideOf(shown, qs->PreviousNumber);
  for (PlanSide& s : added.PlanSides.Nodes) {
    // The gap is laid at right angles to the new side. The first side in list order that fits
    // decides the offset.
    const double across = s.Direction + 90;
    if (corner != 0) {
      PlanSide* sBefore = SideOf(added, s.PreviousNumber);
      // A corner fits only when both sides meeting there face their counterparts, so both
      // structures need a side before the one compared.
      if (!before || !sBefore || !SameDirection(s.Direction, before->Direction + 180) ||
          !SameDirection(sBefore->Direction, qs->Direction + 180))
        continue;
      dx = qs->Start.X - s.Start.X + Gap * CosDeg(across);
      dy = qs->Start.Y - s.Start.Y + Gap * SinDeg(across);
      return true;
    }
    if (!SameDirection(s.Direction, qs->Direction + 180)) continue;
    // Q from (0, 0) in direction 0, 4000 long, and a new side in direction 180, 2000 long: along
    // is 3000, so the new side starts at (3000, -2) and ends at x 1000. Both midpoints lie at x
    // 2000, with the 2 mm gap between the sides.
    const double along = (qs->Length + s.Length) / 2;
    dx = qs->Start.X - s.Start.X - along * CosDeg(s.Direction) + Gap * CosDeg(across);
    dy = qs->Start.Y - s.Start.Y - along * SinDeg(s.Direction) + Gap * SinDeg(across);
    return true;
  }
  return false;
}

void MovePoint(Point3D& p, double dx, double dy) {
  p.X += dx;
  p.Y += dy;
}

void MoveShape(PolygonShape& shape, double dx, double dy) {
  for (ShapeSide& side : shape.Sides) {
    side.EndX += dx;
    side.EndY += dy;
    side.LineStartX += dx;
    side.LineStartY += dy;
    side.LineEndX += dx;
    side.LineEndY += dy;
  }
  // The bounds derive from the points just moved and would otherwise still describe the old place.
  CalcShapeBounds(shape);
}

// The dialog of the joining's choice: the name, then the three kind
// switches.
int JoinDialogInit() {
  const SessionSettings& s = SessionVars.Settings;
  auto line = Dialogs.FormLines.Nodes.begin();
  if (line == Dialogs.FormLines.Nodes.end()) return 0;
  line->Text = s.JoinDesignName.str();
  for (bool on : s.JoinKindSwitches)
    if (++line != Dialogs.FormLines.Nodes.end()) line->Text = on ? "Y" : "N";
  return 0;
}

// Escape leaves the session's settings untouched. Otherwise the form is copied into them, which is
// where ChooseJoinedDesign reads the choice; only an exact "Y" switches a kind on.
int JoinDialogCheck() {
  if (Keyboard.CommandCode == CmdEscape) return 0;
  SessionSettings& s = SessionVars.Settings;
  auto line = Dialogs.FormLines.Nodes.begin();
  if (line == Dialogs.FormLines.Nodes.end()) return 0;
  s.JoinDesignName = line->Text.str();
  for (bool& on : s.JoinKindSwitches)
    if (++line != Dialogs.FormLines.Nodes.end()) on = line->Text.str() == "Y";
  return 0;
}

struct JoinKind {
  DesignKind Kind;
  uint8_t Mode;
  const char* PickTitle;
};
// The order must match JoinKindSwitches, whose index picks the entry.
constexpr JoinKind JoinKinds[] = {{DesignKind::House, 2, "SELECT HOUSE"},
                                  {DesignKind::Conservatory, 5, "SELECT CONSERVATORY"},
                                  {DesignKind::Bay, 8, "SELECT BAY"}};

// The design to join chosen: its kind and name; false on escape.
bool ChooseJoinedDesign(JoinKind& kind, std::string& name) {
  for (;;) {
    DialogCall call;
    call.Init = JoinDialogInit;
    call.Check = JoinDialogCheck;
    call.Number = JoinDialog;
    RunDialog(call);
    const uint8_t code = Keyboard.CommandCode;
    if (code == CmdEscape) return false;
    const SessionSettings& s = SessionVars.Settings;
    // The first switch that is on wins when several are: off, on, on gives index 1, a conservatory
    // in mode 5.
    const auto on = std::find(s.JoinKindSwitches.begin(), s.JoinKindSwitches.end(), true);
    if (on == s.JoinKindSwitches.end()) {
      ErrorBeep();  // no kind switched on
      continue;
    }
    kind = JoinKinds[on - s.JoinKindSwitches.begin()];
    name = s.JoinDesignName.str();
    if (code == CmdAccept) {
      if (DesignExists(kind.Kind, name)) return true;
      ShowMessageBox(NotStoredBox);
      continue;
    }
    // Any other code opens the picker for the chosen kind. If nothing is accepted there, the
    // dialog comes again with the session's settings.
    PickDesign(name, kind.PickTitle, kind.Mode);
    if (Keyboard.CommandCode == CmdAccept) return true;
  }
}

// The joining screen until F10, escape or a delete from the 3D view.
uint8_t RunComposition() {
  DrawCompositionFrame();
  uint8_t code = CmdNone;
  for (bool first = true;; first = false) {
    if (!first) DrawCompositionFrame();
    JobComposition.PlansDrawn = false;
    FitAllPlans();
    for (;;) {
      ShowPlans();
      WaitClickOrKey();
      code = Keyboard.CommandCode;
      if (code == CmdNone) Mouse.Armed = false;  // a click here does nothing
      if (code == CmdF1) {
        ShowPriceBreakdown(true);
        if (CurrentStructure().CalculationFlags[RoofFailedByte]) ShowMessageBox(RoofFailedBox);
      } else if (code == CmdF3) {
        AddJoinedUnit();
      } else if (code == CmdF6 || code == CmdF10 || code == CmdEscape) {
        // Leaves the inner loop only; the code is sorted out after the work window has been
        // cleared.
        break;
      }
    }
    ClearTextWindow(Screen.WorkWindow, 0);
    JobComposition.PlansDrawn = false;
    // PassedBack reduces the result to 10, 12 or none, so an F10 or escape used inside the 3D view
    // does not end the joining too. With 10 or none the frame and plans are drawn anew.
    if (code == CmdF6) code = PassedBack(JobComposition.View3D());
    if (code == CmdF10 || code == CmdDeleteItem || code == CmdEscape) break;
  }
  // FreeStructure works on the current slot, so each joined structure is made current first. Slot
  // 1 is left out because the editor goes on with it.
  for (int16_t slot = StructureTable.SlotCount; slot >= 2; --slot) {
    StructureTable.CurrentSlot = slot;
    FreeStructure();
  }
  StructureTable.SlotCount = 1;
  StructureTable.CurrentSlot = 1;
  return code;
}

}  // namespace

uint8_t ShowJobOr3D(int32_t& designRef) {
  const uint8_t mode = StructureTable.DesignMode;
  if (IsWindowMode(mode)) return PassedBack(JobComposition.View3D());
  // Taken before the save and the joining, so that the editor's design counts as changed or
  // unchanged just as it did on entry.
  const uint8_t changed = EditorShared.Changed;
  const double startAngle = StructureTable.PlanStartAngle;
  SaveDesignUnderLock(designRef);
  JobComposition.Modes.fill(0);
  const uint8_t code = Env.HouseFeatures ? RunComposition() : JobComposition.View3D();
  // The joined structures' loads set the plan's start direction of their
  // own; the editor's structure takes its own again.
  StructureTable.DesignMode = mode;
  StructureTable.PlanStartAngle = startAngle;
  // These follow the return of the mode and start angle, so that sides and roof are worked out
  // with the editor's values.
  UpdatePlanSides();
  UpdateRoofSegments();
  EditorShared.Changed = changed;
  return PassedBack(code);
}

void AddJoinedUnit() {
  if (StructureTable.SlotCount >= StructureSlots) {
    ErrorBeep();
    return;
  }
  JoinKind kind{};
  std::string name;
  if (!ChooseJoinedDesign(kind, name)) return;
  const uint8_t mode = StructureTable.DesignMode;
  SetMouseShape(MouseBusy);
  // A name picked from the list is so far only in the local copy; storing it makes the next
  // joining dialog offer it.
  SessionVars.Settings.JoinDesignName = name;
  // The slot is counted before loading, since the load fills the current slot; a failed load or an
  // escape from placing takes it back below.
  const int16_t slot = ++StructureTable.SlotCount;
  StructureTable.CurrentSlot = slot;
  StructureTable.DesignMode = kind.Mode;
  JobComposition.Modes[static_cast<std::size_t>(slot - 1)] = kind.Mode;
  const bool loaded = LoadDesign(kind.Kind, name);
  if (loaded) SetupExistingStructure();
  SetMouseShape(MouseArrow);
  if (!loaded) ShowFaultText(DesignFaultText, DesignLibrary.Fault);
  // Must precede the placing: drawing and fitting take DesignMode as the editor's, and slot 1
  // would otherwise be handled in the joined unit's mode.
  StructureTable.CurrentSlot = 1;
  StructureTable.DesignMode = mode;
  if (!loaded || !PlaceJoinedUnit()) {
    StructureTable.CurrentSlot = slot;
    FreeStructure();
    --StructureTable.SlotCount;
  }
  StructureTable.CurrentSlot = 1;
  StructureTable.DesignMode = mode;
}

// Expects the new structure in the last slot and slot 1 current. Misses beep and wait again, keys
// other than escape are ignored, and false tells the caller to discard the structure.
bool PlaceJoinedUnit() {
  const int16_t added = StructureTable.SlotCount;
  ShowMessageBox(PlacePrompt);
  bool placed = false;
  for (;;) {
    WaitClickOrKey();
    if (Keyboard.CommandCode == CmdEscape) break;
    const bool click = Keyboard.CommandCode == CmdNone && Mouse.InWorkArea;
    Mouse.Armed = false;
    if (!click) continue;
    int16_t hit = 0;
    int32_t side = 0, corner = 0;
    // The search stops one slot short of the new structure, which has no place on the screen yet
    // and must not be joined to itself.
    FindPlanItemAtCursor(true, static_cast<int16_t>(added - 1), hit, side, corner);
    double dx = 0, dy = 0;
    if (hit != 0 && JoinOffset(StructureTable.Slots[static_cast<std::size_t>(hit - 1)], side, corner,
                               StructureTable.Slots[static_cast<std::size_t>(added - 1)], dx, dy)) {
      // The order matters: erase at the old scale, move, fit, then draw. Erasing also clears
      // PlansDrawn, without which ShowPlans would return at once.
      ErasePlans();
      MoveStructure(added, dx, dy);
      FitAllPlans();
      ShowPlans();
      KeyClick();
      placed = true;
      break;
    }
    ErrorBeep();
  }
  int win = Dialogs.Window;
  CloseTextWindow(win, PromptFrame, false, true);
  return placed;
}

// The lowest slot with a side under the cursor wins, and all three results are 0 when there is
// none.
void FindPlanItemAtCursor(bool joints, int16_t slots, int16_t& structure, int32_t& side, int32_t& corner) {
  const uint8_t mode = StructureTable.DesignMode;
  structure = 0;
  side = corner = 0;
  for (int16_t slot = 1; slot <= slots && slot <= StructureTable.SlotCount; ++slot) {
    StructureTable.CurrentSlot = slot;
    int32_t s = 0, c = 0;
    FindPlanSideAtCursor(s, c, !joints);
    if (s == 0) continue;
    structure = slot;
    side = s;
    corner = c;
    break;
  }
  StructureTable.CurrentSlot = 1;
  StructureTable.DesignMode = mode;
}

// Plan, roof, rafters and ridges each hold their own absolute points, copies included, so a point
// left out would stay behind at the old place. Only X and Y change.
void MoveStructure(int16_t index, double dx, double dy) {
  Structure& s = StructureTable.Slots[static_cast<std::size_t>(index - 1)];
  for (PlanSide& side : s.PlanSides.Nodes)
    for (Point3D* p : {&side.Start, &side.End, &side.InnerStart, &side.InnerEnd, &side.Corner3DA, &side.Corner3DB})
      MovePoint(*p, dx, dy);
  for (RoofSegment& segment : s.RoofSegments.Nodes) {
    for (Point3D* p : {&segment.EaveStart, &segment.EaveEnd, &segment.InnerStart, &segment.InnerEnd,
                       &segment.StartTop, &segment.EndTop, &segment.StartTopCopies[0], &segment.StartTopCopies[1],
                       &segment.EndTopCopies[0], &segment.EndTopCopies[1]})
      MovePoint(*p, dx, dy);
    for (Rafter& r : segment.Rafters.Nodes) {
      MovePoint(r.Foot, dx, dy);
      MovePoint(r.Top, dx, dy);
      for (Point3D& p : r.RoofLightPoints) MovePoint(p, dx, dy);
      for (Point3D& p : r.TopCopies) MovePoint(p, dx, dy);
    }
  }
  for (Ridge& ridge : s.Ridges.Nodes) {
    MovePoint(ridge.FirstEnd, dx, dy);
    MovePoint(ridge.SecondEnd, dx, dy);
  }
  MoveShape(s.PlanShape, dx, dy);
  MoveShape(s.RoofShape, dx, dy);
}

// Gives every plan the same overall bounds before fitting, so that all share one scale and origin.
// With plans from X 0 to 4000 and from 4002 to 7000, both are fitted as 0 to 7000.
void FitAllPlans() {
  const int16_t count = StructureTable.SlotCount;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int16_t slot = 1; slot <= count; ++slot) {
    PolygonShape& plan = StructureTable.Slots[static_cast<std::size_t>(slot - 1)].PlanShape;
    // The last fit overwrote each plan's bounds with the common ones, so its own are worked out
    // again first.
    CalcShapeBounds(plan);
    // Slot 1 seeds the extremes; starting from 0 would stretch the view to the origin when no plan
    // lies near it.
    minX = slot == 1 ? plan.MinX : std::min(minX, plan.MinX);
    minY = slot == 1 ? plan.MinY : std::min(minY, plan.MinY);
    maxX = slot == 1 ? plan.MaxX : std::max(maxX, plan.MaxX);
    maxY = slot == 1 ? plan.MaxY : std::max(maxY, plan.MaxY);
  }
  const uint8_t mode = StructureTable.DesignMode;
  for (int16_t slot = 1; slot <= count; ++slot) {
    StructureTable.CurrentSlot = slot;
    StructureTable.DesignMode = SlotMode(slot, mode);
    PolygonShape& plan = CurrentStructure().PlanShape;
    plan.MinX = minX;
    plan.MinY = minY;
    plan.MaxX = maxX;
    plan.MaxY = maxY;
    FitPlanViewInBounds(0.2, 0.2, 0.8, 0.5, Screen.PixelScale);
  }
  StructureTable.CurrentSlot = 1;
  StructureTable.DesignMode = mode;
}

void InitJobComposition() {
  JobComposition = JobCompositionState{};
  // View3D is called without a test for null, so it needs a routine from the start.
  JobComposition.View3D = NotBuiltView3D;
  SessionSettings& s = SessionVars.Settings;
  s.JoinKindSwitches = {false, true, false};
  s.JoinDesignName = "";
}

}  // namespace kelvor
