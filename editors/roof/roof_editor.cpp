/*
 * Runs the interactive screen on which the current structure's roof is edited: a value form, a
 * plan of the whole roof and a view of one segment. RoofEditor sets the screen up and repeats
 * Pass, which shows what is missing, runs one step of the form, applies an edited line and then
 * serves the mouse and the command keys. Changes to the structure are gathered as bits in flags,
 * from which RunUpdate erases the roof, recomputes its geometry and rebuilds or refills the form.
 * The current segment, ridge and column live in the shared RoofEdit, the pressed tool and the
 * change mark in RoofEditorTools. Line drawings are erased by repeating them in the paper colour,
 * so they must go before the geometry or its mapping to the screen changes.
 */
#include "editors/roof/roof_editor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editors/design/distance_measuring.h"
#include "editors/design/editor_confirmations.h"
#include "editors/design/editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/roof/job_composition.h"
#include "editors/roof/rafter_editor.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/roof/roof_screens.h"
#include "editors/roof/roof_updates.h"
#include "editors/roof/roof_value_form.h"
#include "editors/roof/roof_warnings.h"
#include "editors/views/design_titles.h"
#include "editors/views/elevation_hits.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_hits.h"
#include "editors/views/plan_views.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/lists.h"
#include "foundation/pick_lists.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/design_selection.h"
#include "model/roof_heights.h"
#include "model/roof_queries.h"
#include "model/roof_questions.h"
#include "model/roof_system_setup.h"
#include "model/ridges.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "model/system_filters.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "platform/graphics.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

// Outlives a run of the screen: RoofEditor resets Changed, AskMark and Tool but not InfoOnClick,
// so the info tool is pressed again at the next opening if it was left on.
RoofEditorRun RoofEditorTools;

namespace {

constexpr uint32_t FormCycle = FormClickOutside | FormSingleStep;
constexpr int RoofSystemRows = 10;
constexpr int RoofOptionLines = 5;
// Option numbers count from 1, while RoofOptions is indexed from 0; EditRoofOptions takes 1 off.
constexpr int DentilRailOption = 2;
constexpr int RidgeVariantOption = 3;
constexpr int FirstSideBox = 40, SecondSideBox = 41, RoofPointBox = 39;
// The plan's area for the roof outline and the facet view's.
constexpr double OutlineArea[4] = {0.05, 0.10, 0.45, 0.55};
// HandleMouse passes the same four numbers to its click test, so a change here moves the drawing
// and its clickable area together.
constexpr double FacetArea[4] = {0.55, 0.10, 0.95, 0.60};

RoofEditorRun& T = RoofEditorTools;

// One run of the screen: the value form and its copy, its window and what
// is drawn of the roof (the current segment's drawing is RoofEdit's, for
// the hit tests). Each part is drawn and erased only when its flag says it
// is not, or is, on the screen.
struct ScreenRun : EditorForm {
  bool PlanDrawn = false;    // the roof plan's eaves
  bool RidgesDrawn = false;  // the ridges, hips, valleys and rafters on the plan
  bool SideDrawn = false;    // the current segment's mark on the plan
};

constexpr RoofKeyBars KeyBars = {{492, 493, 302, 309}, {1005, 1006, 1059, 998}};

void DrawFrame() {
  static constexpr std::array<std::pair<int, uint8_t>, 8> icons = {
      {{1, 24}, {2, 12}, {4, 31}, {6, 39}, {12, 11}, {13, 10}, {17, 41}, {19, 43}}};
  DrawRoofScreenFrame("ROOF PLAN DESIGN", icons, KeyBars);
}

// Refits both views to the present geometry. Call it while the roof is erased: a drawing made with
// the old mapping can no longer be covered by repeating it with the new one.
void MapViews() {
  FitRoofShapeView(OutlineArea[0], OutlineArea[1], OutlineArea[2], OutlineArea[3], Screen.PixelScale);
  FitRoofPlanView(FacetArea[0], FacetArea[1], FacetArea[2], FacetArea[3], Screen.PixelScale);
}

// The facet view is wiped as a whole rectangle, which removes a text label as well as a drawing.
void EraseFacetView() {
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(FacetView.X1, FacetView.Y1, FacetView.X2, FacetView.Y2);
}

// Ink draws and Paper erases with the same call, which works as long as the ridges and the mapping
// are those of the last drawing.
void DrawRidges(int colour) {
  platform::SetColour(colour);
  DrawRoofPlanView(RoofPlanEdges | RoofPlanRafters);
  platform::SetColour(Screen.Ink);
}

// The current segment in the facet view, or why it has no drawing.
void DrawCurrentSegment() {
  // Without a segment of that number the view stays empty, and ShowRoof still counts it as drawn.
  RoofSegment* s = RoofSegmentNumbered(RoofEdit.CurrentSegment);
  if (!s) return;
  // The switched-off states are tested before the pitch, so a segment that is off and has pitch 0
  // reads NO ROOF SEGMENT.
  if (s->NotAFacet || !s->Active)
    ShowFacetViewLabel("NO ROOF SEGMENT");
  else if (RealEqual(s->Pitch, 0))
    ShowFacetViewLabel("ROOF SEGMENT BOWED");
  else
    DrawRoofSegment(*s);
}

// The segment comes from RoofEdit, so to erase a mark the number there must still be the one it
// was drawn for.
void DrawSideMark(int colour) {
  if (RoofEdit.CurrentSegment < 1) return;
  platform::SetColour(colour);
  DrawRoofSideArrow(RoofEdit.CurrentSegment);
  platform::SetColour(Screen.Ink);
}

// What is not on the screen yet: the roof plan, the current segment, its
// mark on the plan and the ridges. Erasing the ridges or the mark took the
// eaves under them too, so the plan is drawn over again with them.
void ShowRoof(ScreenRun& r) {
  if (!r.PlanDrawn || !r.RidgesDrawn || !r.SideDrawn) {
    platform::SetColour(Screen.Ink);
    DrawRoofPlanView(0);
    r.PlanDrawn = true;
  }
  if (!RoofEdit.SegmentDrawn) {
    platform::SetColour(Screen.Ink);
    DrawCurrentSegment();
    RoofEdit.SegmentDrawn = true;
  }
  if (!r.SideDrawn) {
    DrawSideMark(Screen.Ink);
    r.SideDrawn = true;
  }
  if (!r.RidgesDrawn) {
    DrawRidges(Screen.Ink);
    r.RidgesDrawn = true;
  }
}

void HideRidges(ScreenRun& r) {
  if (!r.RidgesDrawn) return;
  DrawRidges(Screen.Paper);
  r.RidgesDrawn = false;
}

// The current segment's drawing and its mark on the plan.
void HideSegment(ScreenRun& r) {
  if (RoofEdit.SegmentDrawn) {
    EraseFacetView();
    RoofEdit.SegmentDrawn = false;
  }
  if (r.SideDrawn) {
    DrawSideMark(Screen.Paper);
    r.SideDrawn = false;
  }
}

// The item of the cursor line made current; the old segment's drawing is
// erased when the segment changes.
void FollowLine(ScreenRun& r) {
  const int16_t before = RoofEdit.CurrentSegment;
  RoofFormLineItem(r.Line);
  const int16_t now = RoofEdit.CurrentSegment;
  if (now == before) return;
  // The old number is put back while its drawing and mark are erased. Going from segment 3 to 5,
  // RoofFormLineItem has already set 5; HideSegment must see 3, or it would erase a mark at 5 and
  // leave the one at 3 standing. ShowRoof later draws 5.
  RoofEdit.CurrentSegment = before;
  HideSegment(r);
  RoofEdit.CurrentSegment = now;
}

// Each part is guarded by its flag, so a second call erases nothing. RunUpdate relies on this
// after handlers that have already hidden the roof or a part of it.
void HideRoof(ScreenRun& r) {
  HideRidges(r);
  HideSegment(r);
  if (r.PlanDrawn) {
    platform::SetColour(Screen.Paper);
    DrawRoofPlanView(0);
    platform::SetColour(Screen.Ink);
    r.PlanDrawn = false;
  }
}

void OpenFormWindow(ScreenRun& r) {
  OpenRoofFormWindow(r.Window, r.Form, 0.65);
  r.TopRow = 1;
  r.Option |= FormFirstDisplay;
}

void CloseFormWindow(ScreenRun& r) { CloseRoofFormWindow(r.Window); }

// Leaves the form without a window; Pass opens one when it finds Window at 0. The cursor returns
// to the item that was current before the form was built anew.
void BuildForm(ScreenRun& r) {
  CloseFormWindow(r);
  BuildRoofForm(r.Form);
  FillRoofForm(r.Form);
  const int lines = std::max(1, CountListNodes(r.Form));
  r.Line = std::clamp(RoofFormLine(RoofEdit.CurrentSegment, RoofEdit.CurrentRidge, RoofEdit.CurrentColumn,
                                   RoofEdit.ExtraLine),
                      1, lines);
}

// The update sequence after an editing step.
void RunUpdate(ScreenRun& r, uint16_t flags) {
  // Handlers that were refused or cancelled leave flags at 0, and then neither the screen nor the
  // change mark is touched.
  if (flags == 0) return;
  SetMouseShape(MouseBusy);
  T.Changed = true;
  // Must come before the geometry update, while the mapped points still match what is on the
  // screen.
  HideRoof(r);
  UpdateRoofGeometry(flags);
  MapViews();
  // A rebuilt form is filled as part of BuildForm, so the refill bit matters only when the form
  // keeps its lines.
  if (flags & RoofFormRebuilt) {
    BuildForm(r);
  } else if ((flags & RoofValuesRefilled) && r.Window != 0) {
    // The old texts are copied first, so that RefreshForm gets both the old and the new state of
    // the lines.
    CopyFormLines(r.Copy, r.Form);
    FillRoofForm(r.Form);
    RefreshForm(r.Window, r.Form, r.Copy, r.TopRow, 1, r.PageRows);
  }
  SetMouseShape(MouseArrow);
}

// The new text of the line the cursor was on applied to the structure.
void ApplyEdit(ScreenRun& r, int line, uint16_t& flags, bool& failed) {
  // RunForm may have moved the cursor on, so the edited line's own item is made current again
  // before its value is applied.
  RoofFormLineItem(line);
  failed = false;
  const std::string typed = TrimBoth(ListNodeAt(r.Form, line)->Text.str());
  const RoofEditorState& e = RoofEdit;
  // Comment lines are stored as typed text and set no flags, since no geometry depends on them.
  // ExtraLine counts from 1.
  if (e.ExtraLine > 0) {
    CurrentStructure().RoofComments[static_cast<std::size_t>(e.ExtraLine - 1)] = typed;
    return;
  }
  const double v = TextToReal(typed);
  if (e.CurrentRidge > 0)
    ApplyRidgeValue(e.CurrentRidge, e.CurrentColumn, v, flags, failed);
  else if (e.CurrentColumn == 2)
    ApplyEaveHeightValue(v, flags, failed);
  else
    ApplyPitchValue(v, flags, failed);
}

// Plan millimetres of a point of the roof plan on the screen.
Point3D ScreenToRoofPlan(int32_t x, int32_t y) {
  // Screen y grows downwards and plan Y upwards, hence the minus sign. With OriginX 50, MaxX 10000
  // and Scale 20, x = 150 gives 10000 + 100 * 20 = 12000; with OriginY 40, MinY 0 and Aspect 1, y
  // = 90 gives -1000.
  const PolygonShape& shape = CurrentStructure().RoofShape;
  return Point3D{std::trunc(shape.MaxX + (x - shape.OriginX) * shape.Scale),
                 std::trunc(shape.MinY - (y - shape.OriginY) * shape.Scale * shape.Aspect), 0};
}

// A valid ridge whose end (column 2 or 4) or line (column 1) lies within
// 14 pixels of the cursor.
bool FindRidgeAtCursor(int16_t& ridge, int16_t& column) {
  const ViewPointer p = PointerInView();
  int16_t n = 0;
  for (const Ridge& rd : CurrentStructure().Ridges.Nodes) {
    ++n;
    // Invalid ridges are skipped after being counted, so that the number returned stays the
    // ridge's place in the list.
    if (!rd.Valid) continue;
    column = 0;
    // The ends are tried before the line: an end lies on the line too, so in the other order a
    // click on an end would be taken for the whole ridge.
    if (IsNearPoint(rd.PlanFirstEnd.X, rd.PlanFirstEnd.Y, p.X, p.Y, SideHitTolerance2))
      column = 2;
    else if (IsNearPoint(rd.PlanSecondEnd.X, rd.PlanSecondEnd.Y, p.X, p.Y, SideHitTolerance2))
      column = 4;
    else if (IsNearSideLine(rd.PlanFirstEnd.X, rd.PlanFirstEnd.Y, rd.PlanSecondEnd.X, rd.PlanSecondEnd.Y, p.X, p.Y,
                            SideHitTolerance2))
      column = 1;
    if (column != 0) {
      ridge = n;
      return true;
    }
  }
  return false;
}

// HighlightSideButton works as a toggle here: the call that lit the button is repeated to put it
// out.
void ReleaseTool() {
  if (T.Tool != 0) HighlightSideButton(T.Tool);
  T.Tool = 0;
}

void DeleteRidge(ScreenRun& r, int16_t n, uint16_t& flags) {
  ShowMessageBox(DeleteRidgeBox);
  if (Keyboard.CommandCode == DialogAccept && GetRidge(n)) {
    // The ridges are erased while the doomed one is still in the list; afterwards its line could
    // no longer be repeated in the paper colour.
    HideRidges(r);
    DeleteListNode(n, CurrentStructure().Ridges);
    // After the deletion the old number would mean the next ridge or none at all, and BuildForm
    // places the cursor by it.
    RoofEdit.CurrentRidge = 0;
    flags |= RoofGeometryChanged | RoofFormRebuilt;
    KeyClick();
    // A deletion uses the tool up, while a declined question leaves it pressed for another try.
    ReleaseTool();
  }
  Keyboard.CommandCode = CmdNone;
}

// The ridge's ends follow the mouse while the left button is held; an end
// outside the eaves puts the cursor back to its last good place.
void DragRidge(ScreenRun& r, int16_t n, int16_t column, uint16_t& flags) {
  Ridge* ridge = GetRidge(n);
  if (!ridge) return;
  std::vector<Segment2D> eaves;
  if (!GetRoofEdgeLines(eaves)) return;
  // The loop starts by erasing the ridges, so everything has to be on the screen first; a click
  // may have hidden part of it.
  ShowRoof(r);
  const ScreenPoint a = ridge->PlanFirstEnd, b = ridge->PlanSecondEnd;
  // Half the ridge's extent on the screen keeps its length and direction when it is dragged by its
  // line. For ends at (100,50) and (180,50) the half is (40,0) and the grip (140,50); moving the
  // grip to (150,60) gives ends at (110,60) and (190,60).
  const int32_t halfX = (b.X - a.X) / 2, halfY = (b.Y - a.Y) / 2;
  int32_t gx = column == 2 ? a.X : column == 4 ? b.X : a.X + halfX;
  int32_t gy = column == 2 ? a.Y : column == 4 ? b.Y : a.Y + halfY;
  // The pointer is put exactly on the grip, so the ridge does not jump at the first movement.
  SetMousePos(gx, gy);
  bool moved = false;
  for (;;) {
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);
    if (!left) break;
    x -= WorkAreaLeft;
    y -= WorkAreaTop;
    if (x == gx && y == gy) continue;
    Point3D first = ridge->FirstEnd, second = ridge->SecondEnd;
    if (column == 2) first = ScreenToRoofPlan(x, y);
    if (column == 4) second = ScreenToRoofPlan(x, y);
    if (column == 1) {
      first = ScreenToRoofPlan(x - halfX, y - halfY);
      second = ScreenToRoofPlan(x + halfX, y + halfY);
    }
    // Only the ends being moved are tested: dragging the second end (column 4) does not test the
    // first, and column 2 does not test the second.
    const bool inside = (column == 4 || PointInPolygon(first.X, first.Y, eaves)) &&
                        (column == 2 || PointInPolygon(second.X, second.Y, eaves));
    if (!inside) {
      SetMousePos(gx, gy);
      continue;
    }
    // Erase, change, map again, draw: the old lines must go before MapRoofDetails replaces their
    // screen points.
    DrawRidges(Screen.Paper);
    // Just X and Y are taken over, because ScreenToRoofPlan returns Z as 0 and would overwrite the
    // height of the end.
    ridge->FirstEnd.X = first.X;
    ridge->FirstEnd.Y = first.Y;
    ridge->SecondEnd.X = second.X;
    ridge->SecondEnd.Y = second.Y;
    MapRoofDetails();
    DrawRidges(Screen.Ink);
    gx = x;
    gy = y;
    moved = true;
  }
  Mouse.Armed = true;
  if (!moved) return;
  // The ridge also records its ends by eave segment and distances across and along it. These are
  // renewed for the moved ends; an end that stayed keeps its own.
  if (column != 4)
    ProjectPointToEaves(ridge->FirstEnd.X, ridge->FirstEnd.Y, ridge->FirstSegment, ridge->FirstAcross, ridge->FirstAlong);
  if (column != 2)
    ProjectPointToEaves(ridge->SecondEnd.X, ridge->SecondEnd.Y, ridge->SecondSegment, ridge->SecondAcross,
                        ridge->SecondAlong);
  flags |= RoofRidgeEdit;
}

void SetSegmentState(ScreenRun& r, bool on, uint16_t& flags) {
  RoofSegment* s = RoofSegmentNumbered(RoofEdit.CurrentSegment);
  if (!s) return;
  // A segment that is no facet by default, or that stands at 90 degrees, cannot be switched on;
  // switching off has no such bar.
  if (on && (s->NotAFacetDefault || RealClose(s->Pitch, 90))) {
    ErrorBeep();
    return;
  }
  // NotAFacet is the reverse of on. With NotAFacet 0 and on true both sides are true, so the
  // segment is already as wanted and no update is run.
  if ((s->NotAFacet == 0) == on) return;
  KeyClick();
  HideSegment(r);
  s->NotAFacet = on ? 0 : 1;
  flags |= RoofGeometryChanged | RoofValuesRefilled;
}

// Box N stays up while the operator clicks, until Found holds for a click
// in the work area; false on escape.
template <typename Found>
bool WaitForClick(int box, Found found) {
  ShowMessageBox(box);
  const int window = Dialogs.Window;
  bool picked = false;
  for (;;) {
    WaitClickOrKey();
    if (Keyboard.CommandCode == CmdEscape) break;
    const bool click = Keyboard.CommandCode == CmdNone && Mouse.InWorkArea;
    Mouse.Armed = false;
    if (click && found()) {
      picked = true;
      break;
    }
  }
  CloseShownBox(window);
  // Cleared so that an escape from the box is not carried on as a command of the screen.
  Keyboard.CommandCode = CmdNone;
  return picked;
}

bool PickSide(int box, int32_t& side) {
  return WaitForClick(box, [&] {
    int32_t corner = 0;
    FindRoofSideAtCursor(side, corner, true);
    return side > 0;
  });
}

bool PickRoofPoint(Point3D& p) {
  return WaitForClick(RoofPointBox, [&] {
    // A click outside the roof is ignored and the box keeps waiting, so P is set only from a point
    // within it.
    if (!IsCursorInRoof()) return false;
    const ViewPointer v = PointerInView();
    p = ScreenToRoofPlan(v.X, v.Y);
    return true;
  });
}

void AddRidge(ScreenRun& r, uint16_t& flags) {
  HighlightSideButton(RoofToolAddRidge);
  int32_t first = 0, second = 0;
  Point3D a, b;
  if (CurrentStructure().ShapeOneFlag) {
    ErrorBeep();
  } else if (PickSide(FirstSideBox, first) && PickRoofPoint(a) && PickSide(SecondSideBox, second) && PickRoofPoint(b)) {
    HideRoof(r);
    Ridge& ridge = NewRidge(CurrentStructure().Ridges);
    ridge.FirstSegment = static_cast<int16_t>(first);
    ridge.SecondSegment = static_cast<int16_t>(second);
    // The clicked points are kept as distances from the two chosen eaves, not as plan coordinates.
    ProjectPointToEaves(a.X, a.Y, first, ridge.FirstAcross, ridge.FirstAlong);
    ProjectPointToEaves(b.X, b.Y, second, ridge.SecondAcross, ridge.SecondAlong);
    flags |= RoofGeometryChanged | RoofFormRebuilt | RoofBellEndRafters | RoofSystemSpacing;
  }
  HighlightSideButton(RoofToolAddRidge);
  Keyboard.CommandCode = CmdNone;
}

// Pressing the tool that is already active releases it. A refused press only beeps: ReleaseTool
// comes after the checks, so the tool in use stays active.
void PressTool(int32_t n) {
  const bool single = CurrentStructure().ShapeOneFlag != 0;
  if (n == RoofToolInfo) T.InfoOnClick = !T.InfoOnClick;
  if (T.Tool == n) {
    ReleaseTool();
    return;
  }
  if ((n == RoofToolDrag || n == RoofToolDelete) && single) {
    ErrorBeep();
    return;
  }
  // Dragging is limited to roofs with at most one ridge.
  if (n == RoofToolDrag && CountListNodes(CurrentStructure().Ridges) > 1) {
    ErrorBeep();
    return;
  }
  ReleaseTool();
  T.Tool = n;
  HighlightSideButton(n);
}

void HandleSideButton(ScreenRun& r, uint16_t& flags) {
  // The first group of buttons stays pressed and acts on later clicks in the drawing or the form;
  // the other tools do their work at once.
  const int32_t n = Mouse.SideButton;
  switch (n) {
    case RoofToolInfo: case RoofToolDrag: case RoofToolOff: case RoofToolDelete: case RoofToolOn:
      PressTool(n);
      break;
    case RoofToolAddRidge:
      AddRidge(r, flags);
      break;
    case RoofToolMeasure:
      HighlightSideButton(n);
      MeasureDistance(false);
      HighlightSideButton(n);
      break;
    case RoofToolFinish:
      SelectRoofFinish();
      break;
    default:
      break;
  }
  Keyboard.CommandCode = CmdNone;
}

void HandleMouse(ScreenRun& r, uint16_t& flags) {
  const uint8_t code = Keyboard.CommandCode;
  if (code == CmdForm1) {
    FollowLine(r);
    // The delete tool also works from the form: clicking a ridge's line there offers that ridge
    // for deletion.
    if (T.Tool == RoofToolDelete && RoofEdit.CurrentRidge > 0) DeleteRidge(r, RoofEdit.CurrentRidge, flags);
    return;
  }
  if (code != CmdOutsideList) return;
  Keyboard.CommandCode = CmdNone;
  if (Mouse.SideButtonHit) {
    HandleSideButton(r, flags);
    return;
  }
  if (ClickInCurrentSegment(FacetArea[0], FacetArea[1], FacetArea[2], FacetArea[3])) {
    // With any other tool, or none, the click becomes the command for the rafter editor, which
    // Pass reads back from Keyboard.CommandCode.
    if (T.Tool == RoofToolOff || T.Tool == RoofToolOn)
      SetSegmentState(r, T.Tool == RoofToolOn, flags);
    else if (T.Tool == RoofToolInfo)
      ShowRoofSegmentInfo();
    else
      Keyboard.CommandCode = CmdF1 + 4;
    return;
  }
  const bool single = CurrentStructure().ShapeOneFlag != 0;
  int16_t ridge = 0, column = 1;
  int32_t segment = 0;
  // Ridges are tried before segments, because a click on a ridge could also be taken for a segment
  // beside it.
  if (FindRidgeAtCursor(ridge, column)) {
    RoofEdit.CurrentRidge = single ? 1 : ridge;
    RoofEdit.CurrentColumn = single ? 1 : column;
  } else {
    FindSegmentOrSideAtCursor(segment);
    if (segment == 0) return;
    if (single) segment = SingleFacetSegment;
    // The old segment is erased before its number is overwritten, for the same reason as in
    // FollowLine.
    if (segment != RoofEdit.CurrentSegment) HideSegment(r);
    RoofEdit.CurrentSegment = static_cast<int16_t>(segment);
    RoofEdit.CurrentRidge = 0;
    RoofEdit.CurrentColumn = 1;
  }
  RoofEdit.ExtraLine = 0;
  r.Line = RoofFormLine(RoofEdit.CurrentSegment, RoofEdit.CurrentRidge, RoofEdit.CurrentColumn, 0);
  if (T.Tool == RoofToolInfo) ShowRoofSegmentInfo();
  if (T.Tool == RoofToolDelete && ridge > 0) DeleteRidge(r, ridge, flags);
  if (T.Tool == RoofToolDrag && ridge > 0) DragRidge(r, ridge, column, flags);
}

void SelectRoofSystem(ScreenRun& r, uint16_t& flags) {
  PickList list;
  ListRoofSystemChoices(list);
  Structure& st = CurrentStructure();
  int32_t current = std::max<int32_t>(st.RoofSystemChoice, 1);
  SelectFromList("SELECT ROOF SYSTEM", RoofSystemRows, list, current);
  if (Keyboard.CommandCode == DialogAccept) {
    if (const PickListNode* chosen = GetListNode(list, current)) {
      // Unless the debug bit is set, the restore runs before the new choice is stored, while the
      // structure still carries the old one.
      if (!(Env.DebugBits & 8)) RestoreRoofSystem();
      ClearScriptVariables();
      st.RoofSystemChoice = static_cast<int16_t>(chosen->Value);
      DecodeRoofSystemChoice();
      SaveRoofSystem();
      ApplyRoofSystem();
      SetRoofSizesFromSystem();
      HideRoof(r);
      flags = RoofGeometryChanged | RoofFormRebuilt | RoofHeightsChanged;
      // Lets the next pass put the new system's questions, if it has any and they are not answered
      // yet.
      T.AskMark = true;
    }
  }
  FreeListNodes(list);
  Keyboard.CommandCode = CmdNone;
}

void RunRoofQuestions(uint16_t& flags) {
  PickList report;
  bool answered = false, hasScript = false;
  AskRoofQuestions(kelvor::AskQuestions, 0, report, answered, hasScript);
  FreeListNodes(report);
  if (hasScript) {
    ApplyRoofSystem();
    SetRoofSizesFromSystem();
    flags = RoofGeometryChanged | RoofFormRebuilt | RoofHeightsChanged;
  }
  Keyboard.CommandCode = CmdNone;
}

void RebuildRidgesAsked(ScreenRun& r, uint16_t& flags) {
  ShowMessageBox(RebuildRidgesBox);
  if (Keyboard.CommandCode == DialogAccept) {
    SetMouseShape(MouseBusy);
    // The old ridges must be erased before the rebuild replaces them. If it fails no flag is set
    // here, and the next pass simply draws the roof again.
    HideRoof(r);
    bool failed = false;
    RebuildRidges(true, failed);
    SetMouseShape(MouseArrow);
    if (failed)
      ErrorBeep();
    else
      flags |= RoofGeometryChanged | RoofFormRebuilt | RoofSystemSpacing;
  }
  Keyboard.CommandCode = CmdNone;
}

// A roof system with a question script asks it as soon as the editor opens
// on a roof whose questions are not answered yet.
bool AskOnEntry() {
  const int32_t n = CurrentStructure().RoofSystemNumber;
  const std::vector<RoofScriptEntry>& entries = SetupTables.RoofScripts;
  // System numbers count from 1; 0 or a number past the table means there is no script to ask.
  if (n < 1 || n > static_cast<int32_t>(entries.size())) return false;
  const QuestionScript* script = entries[static_cast<std::size_t>(n - 1)].Script.get();
  return script && !script->Lines.empty();
}

// One command of the inner loop; the command that ends the loop, or 0.
uint8_t Pass(ScreenRun& r) {
  FollowLine(r);
  ShowRoof(r);
  uint16_t flags = 0;
  // RunForm changes r.Line when the cursor moves, so the line whose text may have been edited is
  // noted beforehand.
  const int line = r.Line;
  // Keeps the texts from before the step, from which a refused value is put back.
  CopyFormLines(r.Copy, r.Form);
  if (r.Window == 0) OpenFormWindow(r);
  bool edited = false;
  uint8_t command = 0;
  if (T.AskMark && !CurrentStructure().Answered && AskOnEntry()) {
    // The form is only painted, so that it is visible behind the questions; the command for the
    // questions is then supplied as if its key had been pressed.
    RunForm(r.Window, r.Form, r.Display, r.TopRow, r.Line, {}, {}, FormDrawOnly | r.Option, 1, -1, r.PageRows, edited);
    command = CmdF1 + 6;
    T.AskMark = false;
  } else {
    T.AskMark = false;
    command = RunForm(r.Window, r.Form, r.Display, r.TopRow, r.Line, {}, {}, FormCycle | r.Option, 1, -1, r.PageRows, edited);
  }
  r.Option = 0;
  // Escape and save both leave with the changes kept. Dropping them is possible only through CmdF1
  // + 8, which asks first.
  if (command == CmdSaveAndLeave || command == CmdEscape) command = CmdAcceptAndLeave;
  Keyboard.CommandCode = command;
  if (edited) {
    bool failed = false;
    const int newLine = r.Line;
    ApplyEdit(r, line, flags, failed);
    // Applying a value may have altered the command code, so the key that ended the form step is
    // put back and still takes effect.
    Keyboard.CommandCode = command;
    if (failed) {
      // A refused value gives way to the old text, and the cursor returns to that line even if the
      // operator had moved on.
      ListNodeAt(r.Form, line)->Text = ListNodeAt(r.Copy, line)->Text;
      r.Line = line;
      r.Option = FormPadCurrent;
    } else {
      T.Changed = true;
      r.Line = newLine;
    }
  }
  HandleMouse(r, flags);
  // Read again because HandleMouse may have used up the command or replaced it with another.
  command = Keyboard.CommandCode;
  switch (command) {
    case CmdF1 + 2: SelectRoofSystem(r, flags); break;
    case CmdF1 + 3: RebuildRidgesAsked(r, flags); break;
    case CmdF1 + 6: RunRoofQuestions(flags); break;
    case CmdF12: EditRoofOptions(flags); break;
    default: break;
  }
  // Runs before the second switch, so that the calculations and the rafter editor work on updated
  // geometry.
  if (flags != 0) RunUpdate(r, flags);
  switch (command) {
    case CmdF1:
    case CmdF1 + 1:
      if (Users.Level >= PriceLevelLimit) {
        ErrorBeep();
      } else if (command == CmdF1) {
        HideRoof(r);
        ShowPriceBreakdown(true);
        ShowOverLengthItems();
        ShowRoofWarnings();
      } else {
        RunRoofCalculation(true);
      }
      return CmdNone;
    case CmdF1 + 4:
      if (!RafterEditorAllowed(RoofSegmentNumbered(RoofEdit.CurrentSegment))) {
        ErrorBeep();
        return CmdNone;
      }
      return command;
    case CmdF1 + 8: {
      // The question works on a copy of the change mark, so T.Changed is unaffected if the
      // operator decides to stay.
      bool left = false, own = T.Changed;
      ConfirmLoseChanges(left, own);
      return left ? CmdLeaveUnsaved : CmdNone;
    }
    case CmdAcceptAndLeave:
      // Changes made in other editors count too; with none at all the recalculation is skipped.
      if (T.Changed || EditorShared.Changed) {
        HideRoof(r);
        RunRoofCalculation(false);
      }
      return command;
    case CmdF1 + 5:
      return command;
    default:
      return CmdNone;
  }
}

}  // namespace

void EditRoofOptions(uint16_t& flags) {
  Structure& st = CurrentStructure();
  // The dialog's check writes straight into the structure, so this copy is what escape restores
  // and what shows which options were changed.
  const auto before = st.RoofOptions;
  DialogCall call;
  call.Number = RoofOptionsDialog;
  call.Init = [] {
    std::size_t i = 0;
    for (FormLine& line : Dialogs.FormLines.Nodes)
      if (i < RoofOptionLines) line.Text = BoolToYN(CurrentStructure().RoofOptions[i++] != 0);
    return 0;
  };
  call.Check = [] {
    std::size_t i = 0;
    for (const FormLine& line : Dialogs.FormLines.Nodes)
      if (i < RoofOptionLines) CurrentStructure().RoofOptions[i++] = YNToBool(line.Text.str()) ? 1 : 0;
    return 0;
  };
  RunDialog(call);
  if (Keyboard.CommandCode == CmdEscape) {
    st.RoofOptions = before;
    Keyboard.CommandCode = CmdNone;
    return;
  }
  T.Changed = true;
  const std::size_t dentil = DentilRailOption - 1, variant = RidgeVariantOption - 1;
  if (st.RoofOptions[dentil] != before[dentil]) {
    // The three heights move together by the rail's height, and only when the option flips. With a
    // rail of 80, a height of 2500 becomes 2580 when it is switched on and 2500 again when it is
    // switched off.
    const double d = st.RoofOptions[dentil] ? st.DentilRailHeight : -st.DentilRailHeight;
    st.Height += d;
    st.BaseHeight += d;
    st.RoofBaseHeight += d;
    flags |= RoofValuesRefilled;
  }
  if (st.RoofOptions[variant] != before[variant]) {
    bool failed = false;
    // The rebuild runs with the new option already in place. On failure that option alone is
    // reverted; a change of the dentil rail stands.
    RebuildRidges(true, failed);
    if (failed) {
      ErrorBeep();
      st.RoofOptions[variant] = before[variant];
    } else {
      flags |= RoofGeometryChanged | RoofValuesRefilled;
    }
  }
  Keyboard.CommandCode = CmdNone;
}

uint8_t RoofEditor(int32_t& designRef) {
  T.Changed = false;
  T.AskMark = true;
  KeepOldGeometry();
  // The segment left over from an earlier run may not exist in this structure, so a number out of
  // range falls back to a first choice.
  if (RoofEdit.CurrentSegment < 1 || RoofEdit.CurrentSegment > CurrentStructure().SegmentCount)
    RoofEdit.CurrentSegment = static_cast<int16_t>(CurrentStructure().ShapeOneFlag ? SingleFacetSegment : 1);
  uint8_t command = CmdNone;
  for (;;) {
    // Every round starts with a fresh form and cleared drawing flags, because the rafter editor or
    // another screen has drawn over this one.
    ScreenRun r;
    RoofEdit.SegmentDrawn = false;
    DrawFrame();
    T.Tool = 0;
    if (T.InfoOnClick) {
      T.Tool = RoofToolInfo;
      HighlightSideButton(RoofToolInfo);
    }
    SetMouseShape(MouseBusy);
    MapViews();
    BuildForm(r);
    WriteDesignTitle();
    SetMouseShape(MouseArrow);
    do {
      command = Pass(r);
    } while (command == CmdNone);
    // Passed on before another screen is opened, so that the shared mark already covers what was
    // changed here.
    if (T.Changed) EditorShared.Changed = 1;
    CloseFormWindow(r);
    HideRoof(r);
    if (command == CmdF1 + 4) {
      command = RafterEditor(designRef);
      // Dropping the changes or deleting the structure ends this editor as well; any other result
      // comes back to a newly drawn roof screen.
      if (command != CmdLeaveUnsaved && command != CmdDeleteStructure) command = CmdNone;
    } else if (command == CmdF1 + 5) {
      command = ShowJobOr3D(designRef);
      if (command != CmdLeaveUnsaved && command != CmdDeleteStructure) command = CmdNone;
    }
    if (command != CmdNone) break;
  }
  Keyboard.CommandCode = command;
  return command;
}

void InitRoofEditor() { RoofEditorTools = RoofEditorRun{}; }

}  // namespace kelvor
