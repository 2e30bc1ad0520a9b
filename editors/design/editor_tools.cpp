/*
 * Turns clicks on the side buttons, the plan and the side elevation into edits of the structure.
 * HandleEditorClick sorts the command codes: a side button takes or releases the tool in
 * PlanEditor.Tool, a click on the plan picks a field, and a click on the elevation applies the
 * tool to the module there. The edits erase the plan before they change the structure, because
 * erasing draws the plan over again in the paper colour and has to meet the same shape. They also
 * mark the design changed, and several set Redraw bits.
 */
#include "editors/design/editor_tools.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editors/design/distance_measuring.h"
#include "editors/design/editor_state.h"
#include "editors/design/editor_views.h"
#include "editors/design/field_edits.h"
#include "editors/design/field_list.h"
#include "editors/design/plan_editor_state.h"
#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_hits.h"
#include "editors/views/plan_views.h"
#include "editors/views/window_titles.h"
#include "foundation/plane_geometry.h"
#include "model/design_selection.h"
#include "model/module_sizing.h"
#include "model/module_systems.h"
#include "model/roof_classification.h"
#include "model/plan_passes.h"
#include "model/roof_queries.h"
#include "model/side_editing.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/side_queries.h"
#include "model/structure_setup.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int ResetFixedBox = 22;
constexpr int PoleDoesNotFitBox = 147;
constexpr int32_t CornerPoleText = 270;
constexpr int32_t SideStylesText = 287;
constexpr int32_t StyleLinesShown = 12;
constexpr int BayPoleRows = 10;

// Stepping out and bay poles are not offered on house walls, nor deleting on bays. The measure
// button is not listed because it is handled before this test and is not held as a tool.
bool IsTool(int32_t button) {
  const uint8_t mode = StructureTable.DesignMode;
  if (button == ToolStyleDisplay || button == ToolAddOrFill) return true;
  if (button == ToolStepOut || button == ToolBayPole) return !IsHouseMode(mode);
  if (button == ToolDelete) return !IsBayMode(mode);
  return false;
}

void MarkChanged() { EditorShared.Changed = 1; }

Module* CurrentModule(PlanSide& side) { return SideModule(side, side.CurrentModule); }

void ChooseBayPoleTool() {
  int32_t current = 1;
  SelectFromList("SELECT BAY-POLE", BayPoleRows, SetupTables.Names.BayPoles, current);
  if (Keyboard.CommandCode == DialogAccept) {
    PlanEditor.BayPoleChosen = true;
    PlanEditor.BayPole = current;
    return;
  }
  // Escaping the list puts the tool down again: the button is switched back and no tool is held.
  HighlightSideButton(PlanEditor.Tool);
  PlanEditor.Tool = 0;
}

void ResetFixedDimensions();

// Side button N pressed: the tool taken or released.
void PressTool(int32_t n) {
  // HighlightSideButton flips a button's look. With tool 13 held, pressing 4 flips 4 on and 13
  // off; pressing 4 again flips it off and leaves no tool.
  HighlightSideButton(n);
  PlanEditor.StyleDisplay = false;
  PlanEditor.BayPoleChosen = false;
  PlanEditor.PickedByClick = false;
  if (PlanEditor.Tool == n) {
    PlanEditor.Tool = 0;
    return;
  }
  if (PlanEditor.Tool != 0) HighlightSideButton(PlanEditor.Tool);
  PlanEditor.Tool = n;
  if (n == ToolStyleDisplay) PlanEditor.StyleDisplay = true;
  if (n == ToolDelete && IsConservatoryMode(StructureTable.DesignMode)) ResetFixedDimensions();
  if (n == ToolBayPole) ChooseBayPoleTool();
}

// Runs when the delete tool is taken on a conservatory. With no fixed dimension on any side the
// tool is put down again; otherwise it stays in hand whatever the answer, and only a yes rebuilds
// the plan from the roof.
void ResetFixedDimensions() {
  if (!AnySideFixedDims()) {
    ErrorBeep();
    HighlightSideButton(PlanEditor.Tool);
    PlanEditor.Tool = 0;
    return;
  }
  ShowMessageBox(ResetFixedBox);
  if (Keyboard.CommandCode != DialogAccept) {
    Keyboard.CommandCode = CmdNone;
    return;
  }
  Keyboard.CommandCode = CmdNone;
  ErasePlanView();
  HideSideElevation();
  RebuildPlanFromRoof();
  PlanEditor.Redraw |= RedrawPlan | RedrawRebuildRescale;
  MarkChanged();
  KeyClick();
}

// With four modules and the second current, the swaps carry it past the third and fourth into slot
// 4; the count of 3 then drops it while the others keep their order.
void DeleteCurrentModule(PlanSide& side) {
  const int32_t m = side.CurrentModule;
  if (m < 1 || m > side.ModuleCount) return;
  HideSideElevation();
  ErasePlanView();
  // The modules after it move down one place; the last slot is freed by
  // the new count.
  for (int32_t i = m; i < side.ModuleCount; ++i)
    std::swap(side.Modules[static_cast<std::size_t>(i - 1)], side.Modules[static_cast<std::size_t>(i)]);
  const BoxList none;
  SetNumModules(side, side.ModuleCount - 1, "", none, WindowSpec{}, StyleIndexRecord{});
  // Deleting the last module of the row moves the current number back by one, to 0 when none is
  // left.
  if (side.CurrentModule > side.ModuleCount) side.CurrentModule = side.ModuleCount;
  MapModulePoints();
  MarkChanged();
}

void SplitSideAtCurrentModule(PlanSide& side) {
  const Module* m = CurrentModule(side);
  if (!m || m->Blank) return;
  SetMouseShape(MouseBusy);
  ErasePlanView();
  HideSideElevation();
  bool changed = false;
  SplitSideAtModule(side, changed);
  if (changed) PlanEditor.AutomaticChoiceChanged = true;
  MarkChanged();
  PlanEditor.Redraw |= RedrawPlan | RedrawRebuildRescale | RedrawRebuild;
  SetMouseShape(MouseArrow);
  KeyClick();
}

// The pointer on the elevation in the wall's millimetres: along the side
// from its start, and up from the ground.
void PointerOnWall(const PlanSide& side, double& x, double& y) {
  const PlanSide& e = Elevation.Side;
  // A side of 3000 mm drawn 300 pixels wide gives 10 mm per pixel, so a pointer 45 pixels right of
  // the origin is at 450. Screen Y grows downward, hence the reversed subtraction, and PixelScale
  // corrects for pixels that are not square. A width of 0 gives position 0 instead of a division
  // by zero.
  const double perPixel = e.ScreenWidth > 0 ? side.Length / e.ScreenWidth : 0;
  x = (Mouse.WorkX - e.ScreenOrigin.X) * perPixel;
  y = (e.ScreenOrigin.Y - Mouse.WorkY) * perPixel * Screen.PixelScale;
}

void AddHouseModule(PlanSide& side) {
  if (side.ModuleCount >= SideModuleSlots) return;
  BoxList boxes;
  WindowSpec window;
  StyleIndexRecord style;
  MakeDefaultWindow(boxes, window, style);
  double x = 0, y = 0;
  PointerOnWall(side, x, y);
  std::vector<Segment2D> outline;
  for (const InsideDimPoint& p : Dim4InsideHouse(side)) outline.push_back({p.X1, p.Y1, p.X2, p.Y2});
  const double right = x + window.Width;
  const bool inside = PointInPolygon(x, y, outline) && PointInPolygon(right, y, outline) &&
                      PointInPolygon(right, y + window.HeadDropLeft, outline) &&
                      PointInPolygon(x, y + window.HeadDropRight, outline);
  // The test comes before any erasing, so a refused click leaves the views and the module count as
  // they were.
  if (!inside) {
    ErrorBeep();
    return;
  }
  ErasePlanView();
  SetNumModules(side, side.ModuleCount + 1, "", boxes, window, style);
  // The new module takes the last slot, and its position and height are in place before the style
  // is put in.
  side.CurrentModule = side.ModuleCount;
  Module& added = *SideModule(side, side.CurrentModule);
  added.Links[HousePositionLink] = TruncEps(x);
  added.Links[HouseHeightLink] = TruncEps(y);
  PickList systems;
  TypeSystemList(systems);
  bool poles = false, a = false, b = false, failed = false;
  PutStyleInModule(side, side.CurrentModule, "", systems, false, HideElevationCallback, HidePlanCallback, poles, a, b,
                   failed);
  HideSideElevation();
  ShowSideElevation();
  MarkChanged();
  PlanEditor.Redraw |= RedrawPlan | RedrawRebuildRescale;
  KeyClick();
}

void FillBlankModule(PlanSide& side) {
  Module* m = CurrentModule(side);
  if (!m || !m->Blank) return;
  SetMouseShape(MouseBusy);
  ErasePlanView();
  HideSideElevation();
  // The blank flag is cleared before the style goes in, so PutStyleInModule meets an ordinary
  // module.
  m->Blank = 0;
  PickList systems;
  TypeSystemList(systems);
  bool poles = false, a = false, b = false, failed = false;
  PutStyleInModule(side, side.CurrentModule, "", systems, false, HideElevationCallback, HidePlanCallback, poles, a, b,
                   failed);
  bool changed = false, pieces = false;
  ChooseBayPoles(changed);
  ChooseAllConnectingPieces(pieces);
  if (changed || pieces) PlanEditor.AutomaticChoiceChanged = true;
  // Only this side and its neighbours in the ring are to be scaled anew, so the marks of all sides
  // are cleared before theirs are set.
  MarkAllSidesRescale(0);
  Structure& st = CurrentStructure();
  side.Rescale = 1;
  RingPrevious(st.PlanSides, side).Rescale = 1;
  RingNext(st.PlanSides, side).Rescale = 1;
  ScaleAllPlanModules(true, true);
  ClassifyRoofSegments();
  UpdateAllSegments();
  MarkChanged();
  PlanEditor.Redraw |= RedrawPlan | RedrawRebuildRescale;
  SetMouseShape(MouseArrow);
  KeyClick();
}

void ShowLines(PickList& lines) {
  SetDialogTextLines(lines);
  ShowPreparedBox();
}

void ShowCornerBayPole(const PlanSide& side) {
  PickList lines = std::move(LoadResource(CornerPoleText).TextList);
  auto third = ListNodeAt(lines, 3);
  if (third != lines.Nodes.end()) third->Text = PickItemText(SetupTables.Names.BayPoles, side.StartBayPole, "");
  ShowLines(lines);
}

void ShowSideStyles(const PlanSide& side) {
  std::vector<std::string> titles, sizes;
  for (int32_t i = 1; i <= std::min<int32_t>(side.ModuleCount, StyleLinesShown); ++i) {
    const Module* m = SideModule(side, i);
    if (!m) continue;
    titles.push_back(m->Blank ? "NO STYLE SET" : GetStyleShortTitle(m->StyleName.str(), m->Window));
    sizes.push_back(m->Blank ? "" : GetSizeText(m->Window));
  }
  // Titles are padded to the longest so that the colons line up: beside one of 12 characters, a
  // title of 8 gets 4 spaces. Text lines left over are removed, and titles beyond the prepared
  // lines are not shown.
  std::size_t widest = 0;
  for (const std::string& t : titles) widest = std::max(widest, t.size());
  PickList lines = std::move(LoadResource(SideStylesText).TextList);
  auto node = lines.Nodes.begin();
  for (std::size_t i = 0; i < titles.size() && node != lines.Nodes.end(); ++i, ++node)
    node->Text = titles[i] + std::string(widest - titles[i].size(), ' ') + ": " + sizes[i];
  while (node != lines.Nodes.end()) node = lines.Nodes.erase(node);
  ShowLines(lines);
}

// The module under the pointer in the shown elevation made the side's
// current one, with its mark and arrow drawn again; false when none.
bool PickModuleInElevation(PlanSide& side) {
  if (!EditorViews.ElevationDrawn) return false;
  int32_t m = 0;
  // Adding to a house wall needs a spot on the wall rather than a module, so a pointer inside it
  // is enough and the current module stays.
  if (IsHouseMode(StructureTable.DesignMode) && PlanEditor.Tool == ToolAddOrFill) {
    if (IsPointerInsideHouse()) return true;
  }
  m = ModuleAtPointer();
  if (m == 0) return false;
  // Mark and arrow are wiped before the current module changes and drawn after it, so they move
  // with it.
  EraseModuleMark();
  EraseFieldArrow();
  side.CurrentModule = static_cast<int16_t>(m);
  MarkCurrentModule();
  ShowFieldArrow();
  return true;
}

void ClickInWorkArea() {
  int32_t side = 0, corner = 0;
  // The plan is tried first. Only a click that finds no side there goes on to the elevation, and
  // only when the current field is not a corner.
  FindPlanSideAtCursor(side, corner, false);
  if (side > 0) {
    PlanEditor.PickedByClick = true;
    PlanEditor.Projection = 0;
    PlanEditor.Side = side;
    PlanEditor.Corner = corner;
    PlanEditor.Line = FieldLineOf(FieldSideLine, side, corner, 0);
    return;
  }
  PlanSide* current = CurrentPlanSide();
  if (!current || PlanEditor.Corner != 0 || !PickModuleInElevation(*current)) return;
  switch (PlanEditor.Tool) {
    case ToolDelete:
      DeleteCurrentModule(*current);
      break;
    case ToolStepOut:
      SplitSideAtCurrentModule(*current);
      break;
    case ToolAddOrFill:
      if (IsHouseMode(StructureTable.DesignMode))
        AddHouseModule(*current);
      else
        FillBlankModule(*current);
      break;
    case 0:
      if (PlanEditor.StyleDisplay)
        ShowStyleInfo();
      else
        Keyboard.CommandCode = CmdF1 + 3;  // F4 on the module
      return;
    default:
      break;
  }
}

}  // namespace

void HandleEditorClick() {
  const uint8_t code = Keyboard.CommandCode;
  if (code == CmdOutsideList && Mouse.SideButtonHit) {
    Keyboard.CommandCode = CmdNone;
    const int32_t n = Mouse.SideButton;
    if (n == ToolMeasure) {
      HighlightSideButton(n);
      MeasureDistance(true);
      HighlightSideButton(n);
      return;
    }
    // The range is tested before the slot is read, and a slot shown blank takes no press.
    const bool shown = n >= 1 && n <= SideButtonSlots && Screen.SideButtons[static_cast<std::size_t>(n - 1)] != SideButtonBlank;
    if (shown && IsTool(n)) PressTool(n);
    return;
  }
  if (code == CmdOutsideList) {
    Keyboard.CommandCode = CmdNone;
    ClickInWorkArea();
    return;
  }
  // Here the form's line leads: code, side, corner and projection are looked up from it, the
  // reverse of a click on the plan.
  if (code == CmdForm1)
    FieldAtLine(PlanEditor.Line, PlanEditor.Code, PlanEditor.Side, PlanEditor.Corner, PlanEditor.Projection);
}

void PutBayPoleAtCorner() {
  PlanSide* side = CurrentPlanSide();
  if (!side || PlanEditor.Corner == 0) return;
  const SetupRecord* pole = TableRecord(SetupTables.BayPoles, PlanEditor.BayPole);
  // The pole's range is held against the rest of the full turn: an angle of 90 needs 270 to lie
  // between R1 and R2. A refusal comes before anything is altered.
  if (!pole || !RealInRange(GetRealField(*pole, BayPoleRec::R1), GetRealField(*pole, BayPoleRec::R2), 360 - side->Angle)) {
    ShowMessageBox(PoleDoesNotFitBox);
    Keyboard.CommandCode = CmdNone;
    return;
  }
  SetMouseShape(MouseBusy);
  MarkAllSidesRescale(0);
  ErasePlanView();
  MarkChanged();
  // One pole stands where two sides meet, so it is recorded as the start of this side and the end
  // of the one before. The two entries have to agree, and both sides are scaled anew.
  PlanSide& previous = RingPrevious(CurrentStructure().PlanSides, *side);
  side->StartBayPole = static_cast<int16_t>(PlanEditor.BayPole);
  previous.EndBayPole = static_cast<int16_t>(PlanEditor.BayPole);
  side->Rescale = 1;
  previous.Rescale = 1;
  SetupSideEnds();
  ScaleAllPlanModules(true, true);
  SetMouseShape(MouseArrow);
  KeyClick();
}

// With a projection as the current field nothing is shown.
void ShowStyleInfo() {
  PlanSide* side = CurrentPlanSide();
  if (!side) return;
  if (PlanEditor.Corner != 0)
    ShowCornerBayPole(*side);
  else if (PlanEditor.Projection == 0)
    ShowSideStyles(*side);
}

}  // namespace kelvor
