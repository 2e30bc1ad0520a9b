/*
 * Draws and erases the plan, the side elevation, the field arrow and the module mark of the plan
 * editor. A flag for each in EditorViews tells what is on the screen, so that showing a view twice
 * draws it once. The arrow and the mark also remember what they were drawn for: they are erased by
 * drawing the same shape in the paper colour, and by then the current field may have moved on.
 */
#include "editors/design/editor_views.h"

#include "editors/design/plan_editor_state.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_views.h"
#include "editors/views/view_fitting.h"
#include "model/structure_walks.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

EditorViewsState EditorViews;

namespace {

constexpr uint16_t PlanShowFlags = 23;
constexpr uint16_t PlanEraseFlags = 1045;
constexpr int ArrowGap = 14;
constexpr int ArrowShaft = 24;

bool HouseLayout() { return IsHouseMode(StructureTable.DesignMode); }

// Showing and hiding share this rectangle; if they differed, parts of the elevation would stay on
// the screen.
void ElevationRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  if (HouseLayout())
    ScaleToPixels(0.20, 0.08, 0.95, 0.65, left, top, right, bottom);
  else
    ScaleToPixels(0.53, 0.08, 0.98, 0.50, left, top, right, bottom);
}

// The arrow of the remembered field in the current colour.
void DrawRememberedArrow() {
  // A projection's arrow takes its X from the start of the side numbered projection + 2 and its Y
  // from side 1, so projection 1 uses sides 3 and 1.
  if (EditorViews.ArrowProjection > 0) {
    double direction = 0;
    const PlanSide* corner = GetPlanThetap_p(EditorViews.ArrowProjection + 2, direction);
    const PlanSide* wall = GetPlanThetap_p(1, direction);
    if (!corner || !wall) return;
    HideMouse(HideDrawing);
    DrawArrow(corner->ScreenStart.X, wall->ScreenStart.Y, static_cast<int>(StructureTable.PlanStartAngle - 90),
              ArrowGap, ArrowShaft, Screen.PixelScale);
    ShowMouse(HideDrawing);
    return;
  }
  DrawSideArrow(EditorViews.ArrowSide, EditorViews.ArrowModule, EditorViews.ArrowCorner);
}

}  // namespace

// A projection takes precedence over Side: projection 2 gives side 4 whatever Side holds. The
// result is null when the number is below 1 or beyond the side count, so callers test it.
PlanSide* CurrentPlanSide() {
  const int32_t n = PlanEditor.Projection > 0 ? PlanEditor.Projection + 2 : PlanEditor.Side;
  if (n < 1 || n > CurrentStructure().SideCount) return nullptr;
  double direction = 0;
  return GetPlanThetap_p(n, direction);
}

void FitEditorPlanView() {
  if (HouseLayout())
    FitPlanView(0.05, 0.10, 0.15, 0.65, Screen.PixelScale);
  else
    FitPlanView(0.05, 0.10, 0.45, 0.50, Screen.PixelScale);
  // The fit changes where the plan lies on the screen, so the module points are mapped again.
  MapModulePoints();
}

void ShowPlanView() {
  if (EditorViews.PlanDrawn) return;
  platform::SetColour(Screen.Ink);
  DrawPlanView(PlanShowFlags, Screen.PixelScale);
  EditorViews.PlanDrawn = true;
}

void ErasePlanView() {
  platform::SetColour(Screen.Paper);
  DrawPlanView(PlanEraseFlags, Screen.PixelScale);
  platform::SetColour(Screen.Ink);
  EditorViews.PlanDrawn = false;
  // The arrow counts as gone with the plan, so EraseFieldArrow does nothing after this.
  EditorViews.ArrowDrawn = false;
}

void ShowSideElevation() {
  if (EditorViews.ElevationDrawn || PlanEditor.Corner != 0 || PlanEditor.Projection > 0) return;
  PlanSide* side = CurrentPlanSide();
  if (!side) return;
  int32_t width = 0, height = 0;
  GetElevationExtent(width, height);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ElevationRect(left, top, right, bottom);
  // The side laid out in Elevation.Side keeps the origin and width that turn a click back into
  // wall millimetres.
  LayoutSideElevation(Elevation.Side, *side, width, height, left, top, right, bottom, Screen.PixelScale);
  platform::SetColour(Screen.Ink);
  DrawSideWindows(Elevation.Side, false, true, 1);
  EditorViews.ElevationDrawn = true;
}

void HideSideElevation() {
  if (!EditorViews.ElevationDrawn && !EditorViews.MarkDrawn) return;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ElevationRect(left, top, right, bottom);
  HideMouse(HideDrawing);
  platform::SetColour(Screen.Paper);
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  // The mark hangs below the windows: the cleared strip reaches 20 pixels
  // further down.
  platform::Bar(left, top, right, bottom + 20);
  platform::SetColour(Screen.Ink);
  ShowMouse(HideDrawing);
  EditorViews.ElevationDrawn = false;
  EditorViews.MarkDrawn = false;
}

void ShowFieldArrow() {
  if (EditorViews.ArrowDrawn) return;
  const PlanSide* side = CurrentPlanSide();
  EditorViews.ArrowSide = PlanEditor.Side;
  EditorViews.ArrowProjection = PlanEditor.Projection;
  EditorViews.ArrowCorner = PlanEditor.Corner;
  // Only a plain side field carries its current module; a corner or projection has 0.
  EditorViews.ArrowModule = side && PlanEditor.Corner == 0 && PlanEditor.Projection == 0 ? side->CurrentModule : 0;
  if (EditorViews.ArrowSide == 0 && EditorViews.ArrowProjection == 0) return;
  platform::SetColour(Screen.Ink);
  DrawRememberedArrow();
  EditorViews.ArrowDrawn = true;
}

void EraseFieldArrow() {
  if (!EditorViews.ArrowDrawn) return;
  platform::SetColour(Screen.Paper);
  DrawRememberedArrow();
  platform::SetColour(Screen.Ink);
  EditorViews.ArrowDrawn = false;
  // What the arrow crossed of the plan is drawn again.
  EditorViews.PlanDrawn = false;
}

void MarkCurrentModule() {
  if (EditorViews.MarkDrawn || HouseLayout() || PlanEditor.Corner != 0 || PlanEditor.Projection > 0) return;
  const PlanSide* side = CurrentPlanSide();
  // With fewer than two modules there is nothing to tell apart, and without the elevation nothing
  // to point at.
  if (!side || side->ModuleCount < 2 || !EditorViews.ElevationDrawn) return;
  EditorViews.MarkModule = side->CurrentModule;
  platform::SetColour(Screen.Ink);
  DrawModuleArrow(EditorViews.MarkModule);
  EditorViews.MarkDrawn = true;
}

void EraseModuleMark() {
  if (!EditorViews.MarkDrawn) return;
  platform::SetColour(Screen.Paper);
  DrawModuleArrow(EditorViews.MarkModule);
  platform::SetColour(Screen.Ink);
  EditorViews.MarkDrawn = false;
}

// Answers true whether or not there was anything to hide.
bool HideElevationCallback() {
  HideSideElevation();
  return true;
}

bool HidePlanCallback() {
  EraseFieldArrow();
  ErasePlanView();
  return true;
}

void HideViews() {
  // The arrow and the mark go first, because the two calls after them clear their flags and their
  // own erasing would then be passed over.
  EraseFieldArrow();
  EraseModuleMark();
  HideSideElevation();
  ErasePlanView();
}

bool HideViewsCallback() {
  HideViews();
  return true;
}

// Resets only the flags and the remembered fields; what is on the screen stays there.
void ForgetEditorViews() { EditorViews = EditorViewsState{}; }

}  // namespace kelvor
