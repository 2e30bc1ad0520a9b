/*
 * Draws and erases what surrounds the edited module, with a shown flag in Designer for each layer
 * so that repeated calls do no harm. Arrows, markers and the plan are erased by drawing them again
 * in the paper colour, the info line and the elevation by clearing their area. The elevation
 * brings its module arrow along and the plan its side arrow, both when shown and when hidden. The
 * three side bars are filled into Screen.SideButtons and then drawn with the screen frame.
 */
#include "editors/window/designer_layers.h"

#include <cmath>
#include <string>

#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/view_fitting.h"
#include "editors/views/window_titles.h"
#include "editors/window/box_tools.h"
#include "editors/window/designer_state.h"
#include "model/box_numbering.h"
#include "model/design_selection.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

constexpr uint16_t PlanShowFlags = 23;
constexpr uint16_t PlanEraseFlags = 1045;
constexpr const char* DesignerTitle = "\x03MODULE DETAIL";

bool StructureModes() { return !IsWindowMode(StructureTable.DesignMode); }
bool SideModes() { return IsConservatoryMode(StructureTable.DesignMode) || IsBayMode(StructureTable.DesignMode); }

// The drawing copy of the current module in the elevation side.
WindowBox* ElevationBox(char category, int32_t n) {
  PlanSide* side = DesignerSide();
  if (!side) return nullptr;
  Module* m = SideModule(Elevation.Side, side->CurrentModule);
  if (!m) return nullptr;
  NumberBoxes(m->Boxes);
  return FindBoxByNumber(m->Boxes, category, n);
}

// Draws in whatever colour is set, so the same call both shows and erases. Coordinates grow
// downward. A width marker lies halfway between the lower head corner and the bottom, which keeps
// it inside a raked box: heads at 40 and 100 over a bottom at 300 put it at 200.
void DrawMarker(BoxList& list, const WindowBox& b, char category) {
  const double aspect = Screen.PixelScale;
  if (category == '1') {
    const int y = (std::max(b.HeadYLeft, b.HeadYRight) + b.BottomY) / 2;
    const int x1 = b.LeftX + 6, x2 = b.RightX - 6;
    platform::Line(x1, y, x2, y);
    DrawArrow(x1, y, 0, 3, 0, aspect);
    DrawArrow(x2, y, 180, 3, 0, aspect);
    return;
  }
  const int x = (b.LeftX + b.RightX) / 2;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(list, left, top, right, bottom);
  // The height of a raked box does not count from its own top, so its line starts at the top of
  // the whole box list and not 6 inside the box.
  const int y1 = b.Raked ? top : b.TopY + 6;
  const int y2 = b.BottomY - 6;
  platform::Line(x, y1, x, y2);
  DrawArrow(x, y1, 270, b.Raked ? 0 : 3, 0, aspect);
  DrawArrow(x, y2, 90, 3, 0, aspect);
}

void DrawModuleArrowIn(uint8_t colour) {
  PlanSide* side = DesignerSide();
  if (!side) return;
  platform::SetColour(colour);
  DrawModuleArrow(side->CurrentModule);
  platform::SetColour(Screen.Ink);
}

}  // namespace

void MarkBarDimension(BoxList& list, char category, int32_t n, bool show) {
  if (category != '0' && category != '1') return;
  WindowBox* b = FindBoxByNumber(list, category, n);
  if (!b) return;
  HideMouse(HideDrawing);
  platform::SetColour(show ? Screen.Ink : Screen.Paper);
  DrawMarker(list, *b, category);
  // The ink has to be back before DrawBoxMembers restores the lines the marker crossed, or they
  // would be drawn in the paper colour.
  platform::SetColour(Screen.Ink);
  if (!show) DrawBoxMembers(list, *b, 1);  // the box's outline and marks come back
  ShowMouse(HideDrawing);
}

void ShowBarDimension(char category, int32_t n) {
  if (Designer.EditMode != 0 || n <= 0 || (category != '0' && category != '1')) return;
  if (Designer.MarkerShown) {
    // The same marker is left alone; a different one is erased first, which keeps it to one marker
    // at a time.
    if (Designer.MarkerCategory == category && Designer.MarkerNumber == n) return;
    HideBarDimension();
  }
  PlanSide* side = DesignerSide();
  Module* m = side ? SideModule(Elevation.Side, side->CurrentModule) : nullptr;
  // ElevationBox also renumbers the boxes of the drawing copy, and MarkBarDimension relies on
  // those numbers. The marker's state is recorded only when the box exists.
  if (!m || !ElevationBox(category, n)) return;
  MarkBarDimension(m->Boxes, category, n, true);
  Designer.MarkerShown = 1;
  Designer.MarkerCategory = category;
  Designer.MarkerNumber = static_cast<int16_t>(n);
}

void HideBarDimension() {
  if (!Designer.MarkerShown) return;
  // The flag falls even if the module can no longer be found, so that a vanished marker does not
  // count as drawn.
  Designer.MarkerShown = 0;
  PlanSide* side = DesignerSide();
  Module* m = side ? SideModule(Elevation.Side, side->CurrentModule) : nullptr;
  if (m) MarkBarDimension(m->Boxes, Designer.MarkerCategory, Designer.MarkerNumber, false);
}

void ShowInfoLine() {
  if (Designer.InfoShown || !Designer.InfoWindow) return;
  Module* m = DesignerModule();
  if (!m) return;
  std::string text = GetStyleShortTitle(m->StyleName.str(), m->Window);
  if (StructureModes()) text += "  " + GetSizeText(m->Window);
  ClearTextWindow(Designer.InfoWindow, 0);
  SetWindowCursor(Designer.InfoWindow, 1, 1);
  WindowWriteCoded(Designer.InfoWindow, std::string("\x03\x15") + text);
  Designer.InfoShown = 1;
}

void HideInfoLine() {
  if (!Designer.InfoShown) return;
  if (Designer.InfoWindow) ClearTextWindow(Designer.InfoWindow, 0);
  Designer.InfoShown = 0;
}

void ShowDesignerElevation() {
  if (Designer.ElevationShown) return;
  PlanSide* side = DesignerSide();
  if (!side) return;
  const auto& r = Designer.ElevationRect;
  // A window item passes on -1 for both; the structure modes replace them with the extent from
  // GetElevationExtent.
  int32_t width = -1, height = -1;
  if (StructureModes()) GetElevationExtent(width, height);
  LayoutSideElevationFractions(Elevation.Side, *side, width, height, r[0], r[1], r[2], r[3], Screen.PixelScale);
  platform::SetColour(Screen.Ink);
  DrawSideWindows(Elevation.Side, false, true, 1);
  Designer.ElevationShown = 1;
  Designer.SideWindowsShown = 1;
  ShowModuleArrow();
}

void HideDesignerElevation() {
  if (!Designer.ElevationShown) return;
  HideModuleArrow();
  // The windows' marks ("NS", frames under them) lie inside the elevation
  // rectangle or just below it: the strip is cleared whole.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  const auto& r = Designer.ElevationRect;
  ScaleToPixels(r[0], r[1], r[2], r[3], left, top, right, bottom);
  HideMouse(HideDrawing);
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(left, top, right, bottom + 20);
  platform::SetColour(Screen.Ink);
  ShowMouse(HideDrawing);
  Designer.ElevationShown = 0;
  Designer.SideWindowsShown = 0;
  // The marker went with the cleared area, so only its flag is reset. HideBarDimension would draw
  // box members onto the emptied paper.
  Designer.MarkerShown = 0;
}

void ShowModuleArrow() {
  PlanSide* side = DesignerSide();
  if (Designer.ModuleArrowShown || !SideModes() || !side || side->ModuleCount < 2) return;
  DrawModuleArrowIn(Screen.Ink);
  Designer.ModuleArrowShown = 1;
}

void HideModuleArrow() {
  if (!Designer.ModuleArrowShown) return;
  // This covers the old arrow only while CurrentModule is still the one it was drawn for, so hide
  // the arrow before choosing another module.
  DrawModuleArrowIn(Screen.Paper);
  Designer.ModuleArrowShown = 0;
}

void ShowDesignerPlan() {
  if (Designer.PlanShown || !StructureModes()) return;
  platform::SetColour(Screen.Ink);
  DrawPlanView(PlanShowFlags, Screen.PixelScale);
  Designer.PlanShown = 1;
  ShowDesignerSideArrow();
}

void HideDesignerPlan() {
  if (!Designer.PlanShown) return;
  platform::SetColour(Screen.Paper);
  DrawPlanView(PlanEraseFlags, Screen.PixelScale);
  platform::SetColour(Screen.Ink);
  Designer.PlanShown = 0;
  HideDesignerSideArrow();
}

void ShowDesignerSideArrow() {
  PlanSide* side = DesignerSide();
  if (Designer.SideArrowShown || !StructureModes() || !side) return;
  platform::SetColour(Screen.Ink);
  DrawSideArrow(DesignSelection.CurrentSide, side->CurrentModule, 0);
  Designer.SideArrowShown = 1;
}

void HideDesignerSideArrow() {
  if (!Designer.SideArrowShown) return;
  PlanSide* side = DesignerSide();
  platform::SetColour(Screen.Paper);
  // As with the module arrow, side and module must be unchanged since the arrow was drawn, or the
  // wrong place is painted over.
  if (side) DrawSideArrow(DesignSelection.CurrentSide, side->CurrentModule, 0);
  platform::SetColour(Screen.Ink);
  Designer.SideArrowShown = 0;
}

void ShowComponentBar() {
  struct Button {
    int Number;
    uint8_t Icon;
    int Modes;  // 0 every mode, 1 conservatory and bay, 2 all but bay
  };
  static constexpr Button Buttons[] = {
      {1, 24, 0},  {3, 8, 0},   {4, 31, 0},  {5, 53, 0},  {6, 20, 0},  {7, 18, 0},  {8, 50, 1},
      {9, 49, 2},  {10, 45, 1}, {11, 44, 1}, {12, 6, 0},  {14, 17, 0}, {15, 30, 0}, {16, 32, 0},
      {17, 21, 0}, {18, 19, 0}, {19, 22, 0}, {20, 16, 0}, {21, 7, 0},  {22, 14, 0}};
  // Blanking comes first so that a button skipped for the current mode, or missing from the table,
  // keeps no icon of the previous bar. Button numbers count from 1: button 9 goes to
  // SideButtons[8] and is left out in bay mode.
  BlankSideButtons();
  const bool bay = IsBayMode(StructureTable.DesignMode);
  for (const Button& b : Buttons) {
    if (b.Modes == 1 && !SideModes()) continue;
    if (b.Modes == 2 && bay) continue;
    Screen.SideButtons[static_cast<std::size_t>(b.Number - 1)] = b.Icon;
  }
  DrawScreenFrame(DesignerTitle);
}

void ShowToolBar1() {
  SetToolIcons(0);
  // Indexes 1 and 11 are buttons 2 and 12. They are set after SetToolIcons, so that its icons do
  // not replace them, and before the frame is drawn.
  Screen.SideButtons[1] = Screen.SideButtons[11] = 255;
  DrawScreenFrame(DesignerTitle);
}

void ShowToolBar2() {
  SetToolIcons(1);
  Screen.SideButtons[1] = Screen.SideButtons[11] = 255;
  DrawScreenFrame(DesignerTitle);
}

}  // namespace kelvor
