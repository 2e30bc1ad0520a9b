/*
 * Runs the rafter screen of one roof segment at a time: a form of gaps and roof lights beside a
 * plan view and a facet view, both of which take clicks. RafterEditor draws the frame and calls
 * RunSegment for the current segment until a command leaves the screen. Each pass of RunSegment
 * turns a form edit, click or key into change flags, and Update then recalculates the geometry and
 * redraws what the flags name. The tool held down, the current gap and light and the arrows drawn
 * are shared through E. Drawings are erased by drawing them again in the paper colour, so erasing
 * has to come before the points move.
 */
#include "editors/roof/rafter_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editors/design/distance_measuring.h"
#include "editors/design/editor_confirmations.h"
#include "editors/design/editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/roof/job_composition.h"
#include "editors/roof/rafter_edits.h"
#include "editors/roof/rafter_spacing_form.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/roof/roof_screens.h"
#include "editors/roof/roof_warnings.h"
#include "editors/roof/segment_glazing.h"
#include "editors/views/elevation_hits.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_hits.h"
#include "editors/views/plan_views.h"
#include "foundation/configuration.h"
#include "foundation/lists.h"
#include "foundation/text_convert.h"
#include "model/design_selection.h"
#include "model/plan_passes.h"
#include "model/rafter_placement.h"
#include "model/setup_lookups.h"
#include "model/structure_walks.h"
#include "platform/graphics.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/progress.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

RafterEditorState RafterEditorUnit;

namespace {

// A squared distance in pixels, 10 * 10 = 100; a wider reach has to be squared too, so 15 pixels
// would be 225.
constexpr int32_t RafterHitTolerance2 = 100;  // 10 pixels
// Side buttons.
constexpr int ToolInfo = 1, ToolFinish = 4, ToolRoofLight = 6, ToolAutoRafter = 8, ToolGlassType = 10,
              ToolMeasure = 12, ToolDelete = 13, ToolCarry = 17, ToolFixedRafter = 19, ToolGlassPattern = 21,
              ToolUnitType = 22;
constexpr int GlazingListRows = 10;
constexpr int32_t GlazeAllList = 46;  // the question of box 31, the list's title inserted
constexpr int GlazeAllBox = 31;
constexpr uint32_t FormCycle = FormClickOutside | FormSingleStep;
// The form's template: one gap line, then the two lines of a roof light.
constexpr int TemplateLines = 3;

RafterEditorState& E = RafterEditorUnit;

constexpr RoofKeyBars KeyBars = {{496, 497, 342, 343}, {1009, 1010, 1003, 1004}};

// The first number of each pair is a side button and has to agree with the Tool constants above,
// by which HandleClick tells the buttons apart.
void DrawFrame() {
  static constexpr std::array<std::pair<int, uint8_t>, 11> icons = {
      {{1, 24}, {4, 31}, {6, 57}, {8, 58}, {10, 51}, {12, 11}, {13, 10}, {17, 60}, {19, 59}, {21, 52}, {22, 22}}};
  DrawRoofScreenFrame("SEGMENT DETAIL", icons, KeyBars);
}

// The four fractions of the plan view stand again in ClickInDrawing's hit test; if only one place
// is changed, clicks no longer match the picture.
void MapViews() {
  FitRoofPlanView(0.35, 0.08, 0.95, 0.50, Screen.PixelScale);
  FitRoofShapeView(0.05, 0.10, 0.25, 0.50, Screen.PixelScale);
}

// Serves for drawing (Ink) and for erasing (Paper). It leaves the ink colour set, so code that
// follows need not restore it after an erase.
void DrawViews(const RoofSegment& s, int colour) {
  platform::SetColour(colour);
  DrawRoofPlanView(RoofPlanEdges | RoofPlanRafters);
  DrawRoofSegment(s);
  platform::SetColour(Screen.Ink);
}

// The ends of gap I in the facet view: the rafter before it or the corner
// its spacing starts from, and the rafter after it or the other corner.
void GapEnds(RoofSegment& s, int32_t i, ScreenPoint& a, ScreenPoint& b) {
  // With FurtherRoofOption set the gaps count from the far end: gap 1 then begins at FacetEaveEnd
  // and the last gap ends at FacetEaveStart. The first gap has no rafter before it and the last
  // none after it, which is where the corners step in.
  const bool fromFarEnd = CurrentStructure().FurtherRoofOption != 0;
  const Rafter* before = GetRafter(i - 1, s);
  const Rafter* after = GetRafter(i, s);
  a = before ? before->FacetFoot : fromFarEnd ? s.FacetEaveEnd : s.FacetEaveStart;
  b = after ? after->FacetFoot : fromFarEnd ? s.FacetEaveStart : s.FacetEaveEnd;
}

// A dimension line under gap I: 6 pixels below the lower of its ends, from
// 6 pixels inside each end, its arrow heads pointing outwards.
void DrawGapArrow(RoofSegment& s, int32_t i) {
  constexpr int Below = 6, Inside = 6, Head = 3;
  ScreenPoint a, b;
  GapEnds(s, i, a, b);
  // When the gaps count from the far end, the start of a gap may lie to the right of its end; the
  // insets and arrow heads below need the left end first.
  if (a.X > b.X) std::swap(a, b);
  const int y = std::max(a.Y, b.Y) + Below;
  const int x1 = a.X + Inside, x2 = b.X - Inside;
  // No room for two heads of 3 pixels. Ends at x 100 and 116 give a line from 106 to 110, 4 pixels
  // long, and no arrow; a gap 18 pixels wide is the narrowest that gets one.
  if (x2 - x1 < 2 * Head) return;
  platform::Line(x1, y, x2, y);
  for (const int x : {x1, x2}) {
    const int back = x == x1 ? Head : -Head;
    platform::Line(x, y, x + back, y - Head);
    platform::Line(x, y, x + back, y + Head);
  }
}

// Works from the gap numbers stored in E, not from the current line, so that the same arrows can
// be found again for erasing after the operator has moved on.
void DrawGapArrows(RoofSegment& s, int colour) {
  platform::SetColour(colour);
  if (E.ArrowGap > 0) DrawGapArrow(s, E.ArrowGap);
  if (E.ArrowLightGap > 0) DrawGapArrow(s, E.ArrowLightGap);
  platform::SetColour(Screen.Ink);
}

// The place of the arrows is worked out afresh from the segment's facet points, so this has to run
// before those points are recalculated. Without arrows on the screen it does nothing.
void HideGapArrows(RoofSegment& s) {
  if (!E.ArrowsDrawn) return;
  DrawGapArrows(s, Screen.Paper);
  E.ArrowsDrawn = false;
}

// The arrows of the current gap and, when a roof light is current, of the
// gap that follows the rafter carrying it; drawn again only when they move.
void ShowGapArrows(RoofSegment& s) {
  // With no rafters there are no gap lines, and 0 means no arrow; otherwise the number is held
  // within 1 to GapLines.
  int32_t gap = E.GapLines > 0 ? std::clamp(E.CurrentGap, 1, E.GapLines) : 0;
  int32_t lightGap = 0, k = 0, n = 0;
  for (const Rafter& r : s.Rafters.Nodes) {
    ++n;
    // n counts all rafters and k only those with a light. If the second light sits on rafter 3,
    // CurrentLight 2 gives gap 4. CurrentLight 0 matches nothing, as k is at least 1 when
    // compared.
    if (CarriesRoofLight(r) && ++k == E.CurrentLight) lightGap = n + 1;
  }
  if (E.ArrowsDrawn && gap == E.ArrowGap && lightGap == E.ArrowLightGap) return;
  HideGapArrows(s);
  E.ArrowGap = gap;
  E.ArrowLightGap = lightGap;
  DrawGapArrows(s, Screen.Ink);
  E.ArrowsDrawn = true;
}

int32_t RoofLightCount(const RoofSegment& s) {
  int32_t n = 0;
  for (const Rafter& r : s.Rafters.Nodes) n += CarriesRoofLight(r) ? 1 : 0;
  return n;
}

// The references the gaps are measured from: minus the start extension
// and the length plus the end extension.
void GapReferences(const RoofSegment& s, double& start, double& end) {
  start = -s.StartExtension;
  end = s.Length + s.EndExtension;
}

// Runs from the rafter before the gap to the one after it, with the references in place of a
// missing neighbour. With a start extension of 50 and the first rafter at 950, gap 1 is 950 -
// (-50) = 1000. All gaps together make up the length plus both extensions.
double GapValue(RoofSegment& s, int32_t i) {
  double start = 0, end = 0;
  GapReferences(s, start, end);
  const Rafter* before = GetRafter(i - 1, s);
  const Rafter* after = GetRafter(i, s);
  return (after ? after->Position : end) - (before ? before->Position : start);
}

// Lays out the lines without values: one for each gap, then two for each roof light. FillForm,
// LineItem and RafterFormLine all count on this order and on the GapLines set here. A segment
// without rafters gets an empty form and GapLines 0, which RunSegment takes as having no form to
// run.
void BuildForm(RoofSegment& s, FormLineList& form) {
  FreeFormLines(form);
  E.GapLines = CountListNodes(s.Rafters) > 0 ? CountListNodes(s.Rafters) + 1 : 0;
  if (E.GapLines == 0) return;
  FormLineList source = std::move(LoadResource(RafterForm).FormLines);
  if (CountListNodes(source) < TemplateLines) return;
  // The three template lines are copied out because source is freed before the form is put
  // together.
  const FormLine gap = *GetListNode(source, 1);
  const FormLine first = *GetListNode(source, 2);
  const FormLine second = *GetListNode(source, 3);
  FreeFormLines(source);
  FormLine* last = &AppendFormLine(form, gap);
  SetFormLineRow(*last, 1);
  for (int32_t i = 2; i <= E.GapLines; ++i) last = InsertFormLineCopy(form, last, *last, 1);
  const int32_t lights = RoofLightCount(s);
  // Leaves a free row between the gaps and the roof lights: with 3 gaps the first light's lines go
  // to rows 5 and 6.
  int row = E.GapLines + 2;
  for (int32_t k = 1; k <= lights; ++k)
    for (const FormLine* line : {&first, &second}) {
      FormLine& added = AppendFormLine(form, *line);
      SetFormLineRow(added, row++);
    }
  NumberMarkers(form);
}

// One line pointer is handed on from call to call, so the values must be put in the order in which
// BuildForm laid the lines: the gaps, then start and length of each light in rafter order.
void FillForm(RoofSegment& s, FormLineList& form) {
  SaveFormTexts(form);
  FormLine* line = form.Nodes.empty() ? nullptr : &form.Nodes.front();
  for (int32_t i = 1; i <= E.GapLines; ++i) PutRealLineNext(form, line, GapValue(s, i), true);
  for (const Rafter& r : s.Rafters.Nodes)
    if (CarriesRoofLight(r)) {
      PutRealLineNext(form, line, r.RoofLightStart, true);
      PutRealLineNext(form, line, r.RoofLightLength, true);
    }
}

void LineItem(int32_t n) {
  if (n <= E.GapLines) {
    E.CurrentGap = n;
    E.CurrentLight = 0;
  } else {
    E.CurrentLight = (n - E.GapLines + 1) / 2;
    E.LightColumn = (n - E.GapLines + 1) % 2 + 1;
  }
}

// The editing run of one segment's form.
struct SegmentRun : EditorForm {};

// Starts at the top row and asks for a first display; RunSegment clears the option once RunForm
// has used it.
void OpenFormWindow(SegmentRun& r) {
  OpenRoofFormWindow(r.Window, r.Form, 0.60);
  r.TopRow = 1;
  r.Option |= FormFirstDisplay;
}

void CloseFormWindow(SegmentRun& r) { CloseRoofFormWindow(r.Window); }

// Brings form and views into line with a changed segment. The order matters: arrows and old views
// are painted out, then the geometry is recalculated and the views fitted, and only then are the
// values read into the form and the views drawn again.
void Update(RoofSegment& s, SegmentRun& r, uint16_t flags) {
  if (flags == 0) return;
  SetMouseShape(MouseBusy);
  E.Changed = true;
  HideGapArrows(s);
  if (flags & RoofGeometryChanged) DrawViews(s, Screen.Paper);
  UpdateSegmentGeometry(s);
  MapViews();
  if (flags & RoofFormRebuilt) {
    // The number of lines may have changed, so the window goes as well; RunSegment opens a new one
    // when it finds Window at 0.
    CloseFormWindow(r);
    BuildForm(s, r.Form);
    FillForm(s, r.Form);
    r.Line = std::min(r.Line, std::max(1, CountListNodes(r.Form)));
    LineItem(r.Line);
  } else if ((flags & RoofValuesRefilled) && r.Window != 0) {
    // The number of lines is unchanged here, so the window stays; the texts are kept in Copy
    // before refilling because RefreshForm is given both the old and the new ones.
    CopyFormLines(r.Copy, r.Form);
    FillForm(s, r.Form);
    RefreshForm(r.Window, r.Form, r.Copy, r.TopRow, 1, r.PageRows);
  }
  DrawViews(s, Screen.Ink);
  SetMouseShape(MouseArrow);
}

// The typed text already stands in the form; this carries it into the segment. When refused is
// set, no flag is raised and the caller has to put the old text back.
void EditLine(RoofSegment& s, SegmentRun& r, int32_t line, const std::string& old, uint16_t& flags, bool& refused) {
  const double v = TextToReal(ListNodeAt(r.Form, line)->Text.str());
  refused = false;
  if (line <= E.GapLines) {
    if (ChangeRafterGap(s, line, TextToReal(old), v))
      flags |= RoofGeometryChanged | RoofValuesRefilled;
    else
      refused = true;
    return;
  }
  // Sets CurrentLight and LightColumn for the line that was edited, which need not be the line the
  // operator is on by now; ChangeRoofLight is told by them which value to change.
  LineItem(line);
  if (ChangeRoofLight(s, E.CurrentLight, E.LightColumn, v)) {
    flags |= RoofGeometryChanged | RoofValuesRefilled;
  } else {
    ErrorBeep();
    refused = true;
  }
  LineItem(line);
}

// The place along the segment under the cursor, in mm.
double PositionAtCursor(const RoofSegment& s) {
  // Only the horizontal place counts. With the eaves from x 100 to 500, a length of 4000 and the
  // pointer at 200, t is 0.25 and the place 1000 mm, or 3000 when measured from the far end.
  // Beside the segment the result is below 0 or above Length, which the caller has to test.
  const ViewPointer p = PointerInView();
  const double x1 = s.FacetEaveStart.X, x2 = s.FacetEaveEnd.X;
  double t = SafeDivide(p.X - x1, x2 - x1, 0);
  if (CurrentStructure().FurtherRoofOption) t = 1 - t;
  return t * s.Length;
}

// The rafter whose facet-view line passes within 10 pixels of the cursor.
int32_t RafterAtCursor(const RoofSegment& s) {
  // The first rafter in list order wins when several are within reach, not the nearest.
  const ViewPointer p = PointerInView();
  int32_t n = 0;
  for (const Rafter& r : s.Rafters.Nodes) {
    ++n;
    if (IsNearSideLine(r.FacetFoot.X, r.FacetFoot.Y, r.FacetTop.X, r.FacetTop.Y, p.X, p.Y, RafterHitTolerance2)) return n;
  }
  return 0;
}

// The roof light whose marker in the facet view holds the cursor: its
// number among the segment's roof lights, 0 none.
int32_t RoofLightAtCursor(const RoofSegment& s) {
  const ViewPointer p = PointerInView();
  int32_t k = 0;
  for (const Rafter& r : s.Rafters.Nodes) {
    if (!CarriesRoofLight(r)) continue;
    ++k;
    const auto& m = r.FacetRoofLight;
    // The test uses the upright rectangle around the four marker corners, so with a slanted marker
    // a click just outside its outline can still count.
    const auto [left, right] = std::minmax({m[0].X, m[1].X, m[2].X, m[3].X});
    const auto [top, bottom] = std::minmax({m[0].Y, m[1].Y, m[2].Y, m[3].Y});
    if (p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom) return k;
  }
  return 0;
}

// Counts the rafters whose leftmost end lies left of the pointer and adds one: past two of three
// rafters gives 3, past all three gives 4, and without rafters the answer is 1.
int32_t GapAtCursor(const RoofSegment& s) {
  const ViewPointer p = PointerInView();
  int32_t before = 0;
  for (const Rafter& r : s.Rafters.Nodes)
    if (std::min(r.FacetFoot.X, r.FacetTop.X) < p.X) ++before;
  return before + 1;
}

bool RightButton() { return PointerInView().Right; }

void AddRafterAtCursor(RoofSegment& s, uint8_t kind, uint16_t& flags) {
  const double at = PositionAtCursor(s);
  // A click beside the segment is passed over without a beep; the beep is kept for a rafter that
  // InsertRafter refuses.
  if (at < 0 || at > s.Length) return;
  bool failed = false;
  InsertRafter(at, s, kind, LeastGap, !RightButton(), failed);
  if (failed)
    ErrorBeep();
  else
    flags |= RoofFormRebuilt;
}

void DeleteAtCursor(RoofSegment& s, int32_t rafter, uint16_t& flags) {
  Rafter* r = GetRafter(rafter, s);
  if (!r) {
    ErrorBeep();
    return;
  }
  const Rafter* next = GetRafter(rafter + 1, s);
  if (CarriesRoofLight(*r) || (next && CarriesRoofLight(*next))) {
    ErrorBeep();
    return;
  }
  DeleteListNode(rafter, s.Rafters);
  flags |= RoofFormRebuilt;
  // The left button spaces the remaining rafters anew. With the right button they stay where they
  // are, so gaps of 600 and 700 beside the deleted rafter become one of 1300.
  if (!RightButton()) SpaceRafters(s);
}

// A roof light is no list node of its own but two values on its rafter; clearing both removes it
// and leaves the rafter standing. k must be the number of an existing light, as RoofLightAtCursor
// gives it, because the rafter found is used without a test.
void DeleteRoofLight(RoofSegment& s, int32_t k, uint16_t& flags) {
  int32_t n = 0;
  GetRoofLightRafterNo(k, s, n);
  Rafter& r = *GetRafter(n, s);
  KeyClick();
  r.RoofLightStart = 0;
  r.RoofLightLength = 0;
  flags |= RoofFormRebuilt;
}

// The light is stored on the rafter before the gap. It needs a full rafter on either side, so the
// first and last gaps are refused, as are a segment without a top edge and a gap that already has
// a light.
void AddRoofLight(RoofSegment& s, int32_t gap, uint16_t& flags) {
  Rafter* first = GetRafter(gap - 1, s);
  const Rafter* second = GetRafter(gap, s);
  const SetupRecord* system = CurrentRoofSystem();
  if (!s.TopEdge || !first || !second || !system || first->Kind != RafterFull || second->Kind != RafterFull ||
      CarriesRoofLight(*first)) {
    ErrorBeep();
    return;
  }
  // Start and length stand one after the other in the roof system's record, RealBytes apart, and
  // serve as first values that can then be edited in the form.
  first->RoofLightStart = GetRealField(*system, RoofSystemRec::RoofLightValues);
  first->RoofLightLength = GetRealField(*system, RoofSystemRec::RoofLightValues + RealBytes);
  flags |= RoofFormRebuilt;
}

// The call that marks a side button also unmarks it, so calls must stay in pairs; the test for 0
// keeps a button that was never marked from being touched.
void ReleaseTool() {
  if (E.Tool != 0) HighlightSideButton(E.Tool);
  E.Tool = 0;
  E.InfoOnClick = false;
}

// A second press of the same button lets it go, and a press of another replaces it, so one tool at
// most is down.
void PressTool(int32_t n) {
  if (E.Tool == n) {
    ReleaseTool();
    return;
  }
  ReleaseTool();
  E.Tool = n;
  E.InfoOnClick = n == ToolInfo;
  HighlightSideButton(n);
}

struct GlazingTool {
  int Button;
  const char* Title;
  uint8_t Kind;
};
// A further entry also needs its own case in GlazingNames and its own slot in ChooseGlazing; both
// treat a kind that is neither unit type nor glass type as the glass pattern.
constexpr GlazingTool GlazingTools[] = {
    {ToolUnitType, "UNIT TYPE", GlazeUnitType},
    {ToolGlassType, "GLASS TYPE", GlazeGlassType},
    {ToolGlassPattern, "GLASS PATTERN", GlazeGlassPattern},
};

const GlazingTool* GlazingToolOf(int button) {
  for (const GlazingTool& g : GlazingTools)
    if (g.Button == button) return &g;
  return nullptr;
}

// The nodes are copied so that turning names into texts does not touch the lists of the setup
// tables; the caller frees the copy.
PickList GlazingNames(uint8_t kind) {
  const SetupNameLists& n = SetupTables.Names;
  PickList list;
  const PickList& source = kind == GlazeUnitType ? n.UnitTypes : kind == GlazeGlassType ? n.GlassTypes : n.GlassPatterns;
  for (const PickListNode& node : source.Nodes) GetNewLink(list) = node;
  NamesToTexts(list);
  return list;
}

// Glazing tool Button pressed: the list of its names with the last choice
// preselected; once a value is chosen, box 31 asks whether every roof
// segment gets it (then the tool is released) or only those clicked. A
// click on another side button while the list is open is taken as that
// button (Mouse.SideButtonHit stays set for the caller).
void ChooseGlazing(const GlazingTool& tool) {
  if (E.Tool == tool.Button) {
    ReleaseTool();
    return;
  }
  ReleaseTool();
  E.Tool = tool.Button;
  HighlightSideButton(tool.Button);
  PickList list = GlazingNames(tool.Kind);
  // Remembers a place in the list, not the value, and is written only after a choice was accepted,
  // so leaving the list keeps the earlier one. The clamp covers a list that has become shorter;
  // with an empty list no node is found and the choice counts as not accepted.
  int32_t& last = E.LastGlazing[tool.Kind == GlazeUnitType ? 0 : tool.Kind == GlazeGlassType ? 1 : 2];
  int32_t current = std::clamp<int32_t>(last, 1, std::max(1, CountListNodes(list)));
  PopupList(tool.Title, GlazingListRows, list, current);
  const PickListNode* chosen = GetListNode(list, current);
  const bool accepted = Keyboard.CommandCode == DialogAccept && chosen;
  const int16_t value = chosen ? static_cast<int16_t>(chosen->Id) : 0;
  FreeListNodes(list);
  if (!accepted) {
    ReleaseTool();
    return;
  }
  last = current;
  E.GlazingKind = tool.Kind;
  E.GlazingValue = value;
  PickList lines = std::move(LoadResource(GlazeAllList).TextList);
  SetDialogTextLines(lines);
  FreeListNodes(lines);
  InsertDialogText(tool.Title);
  ShowMessageBox(GlazeAllBox);
  const uint8_t answer = Keyboard.CommandCode;
  // Cleared so that the answer to the box is not taken for a command of the editor afterwards.
  Keyboard.CommandCode = CmdNone;
  if (answer == DialogAccept) {
    if (PaintAllSegments(E.GlazingKind, E.GlazingValue))
      KeyClick();
    else
      ErrorBeep();
    E.Changed = true;
    ReleaseTool();
  } else if (answer == CmdEscape) {
    ReleaseTool();
  }
}

// A click on another segment only asks for the change of segment; no tool acts on that click.
// Within the current segment the tool held down decides, and whether or not one is down, the form
// moves to the line of what was hit.
void ClickInDrawing(RoofSegment& s, SegmentRun& r, uint16_t& flags, bool& segmentChanged) {
  int32_t other = 0;
  FindSegmentOrSideAtCursor(other);
  if (other > 0 && other != RoofEdit.CurrentSegment) {
    double direction = 0;
    if (RafterEditorAllowed(GetRoofThetap_p(other, direction))) {
      RoofEdit.CurrentSegment = static_cast<int16_t>(other);
      segmentChanged = true;
      if (E.InfoOnClick) ShowRoofSegmentInfo();
    } else {
      ErrorBeep();
    }
    return;
  }
  RoofEdit.SegmentDrawn = true;
  if (!ClickInCurrentSegment(0.35, 0.08, 0.95, 0.50)) return;
  // A roof light's marker is taken before a rafter near the cursor.
  const int32_t light = RoofLightAtCursor(s);
  const int32_t rafter = light > 0 ? 0 : RafterAtCursor(s);
  const int32_t gap = GapAtCursor(s);
  if (E.InfoOnClick) {
    ShowRoofSegmentInfo();
  } else if (GlazingToolOf(E.Tool)) {
    if (PaintSegmentGlazing(s, E.GlazingKind, E.GlazingValue)) {
      E.Changed = true;
      KeyClick();
    } else {
      ErrorBeep();
    }
  } else if (E.Tool == ToolDelete) {
    if (rafter > 0)
      DeleteAtCursor(s, rafter, flags);
    else if (light > 0)
      DeleteRoofLight(s, light, flags);
    else
      ErrorBeep();
  } else if (E.Tool == ToolFixedRafter || E.Tool == ToolAutoRafter) {
    AddRafterAtCursor(s, E.Tool == ToolFixedRafter ? RafterFixed : RafterCommon, flags);
  } else if (E.Tool == ToolRoofLight) {
    AddRoofLight(s, gap, flags);
  } else if (E.Tool == ToolCarry) {
    const Rafter* carried = GetRafter(rafter, s);
    if (!carried || !CarryRafterOver(s, *carried, RightButton()))
      ErrorBeep();
    else
      flags |= RoofFormRebuilt;
  }
  if (light > 0)
    r.Line = RafterFormLine(0, light, 1);
  else if (gap <= E.GapLines)
    r.Line = gap;
}

void HandleClick(RoofSegment& s, SegmentRun& r, uint16_t& flags, bool& segmentChanged) {
  if (Keyboard.CommandCode != CmdOutsideList) return;
  Keyboard.CommandCode = CmdNone;
  // Choosing from a glazing list can end with a click on another side button, which sets
  // SideButtonHit again; the loop then handles that button too. Once a button was handled the
  // function returns, so the press is not also taken as a click in the drawing.
  while (Mouse.SideButtonHit) {
    const int32_t n = Mouse.SideButton;
    Mouse.SideButtonHit = false;
    if (const GlazingTool* glazing = GlazingToolOf(n)) {
      ChooseGlazing(*glazing);
    } else if (n == ToolMeasure) {
      HighlightSideButton(n);
      MeasureDistance(false);
      HighlightSideButton(n);
    } else if (n == ToolFinish) {
      SelectRoofFinish();
    } else if (n == ToolInfo || n == ToolRoofLight || n == ToolAutoRafter || n == ToolDelete || n == ToolCarry ||
               n == ToolFixedRafter) {
      PressTool(n);
    }
    if (Mouse.SideButtonHit) continue;
    Keyboard.CommandCode = CmdNone;
    return;
  }
  ClickInDrawing(s, r, flags, segmentChanged);
}

// Goes round the segments once, starting after the current one. With 4 segments and 3 current, the
// order tried is 4, 1, 2 and 3 itself. If none is allowed the current one stays.
void NextAllowedSegment() {
  const Structure& st = CurrentStructure();
  for (int16_t step = 1; step <= st.SegmentCount; ++step) {
    const int16_t n = static_cast<int16_t>((RoofEdit.CurrentSegment - 1 + step) % st.SegmentCount + 1);
    double direction = 0;
    if (RafterEditorAllowed(GetRoofThetap_p(n, direction))) {
      RoofEdit.CurrentSegment = n;
      return;
    }
  }
}

// One segment's form until the command leaves it or the segment changes.
uint8_t RunSegment(RoofSegment& s) {
  SegmentRun r;
  BuildForm(s, r.Form);
  FillForm(s, r.Form);
  MapViews();
  DrawViews(s, Screen.Ink);
  RoofEdit.SegmentDrawn = true;
  for (;;) {
    uint16_t flags = 0;
    bool edited = false;
    ShowGapArrows(s);
    if (E.GapLines == 0) {
      WaitClickOrKey();
      // Without a form a plain click comes back with no command; it is given the code a form would
      // answer for a click outside it, so HandleClick serves both cases and the first rafter can
      // be placed.
      if (Keyboard.CommandCode == CmdNone) Keyboard.CommandCode = CmdOutsideList;
    } else {
      if (r.Window == 0) OpenFormWindow(r);
      CopyFormLines(r.Copy, r.Form);
      // Line and text are kept before RunForm, which can move r.Line and has put the new text into
      // the form by the time it returns.
      const int oldLine = r.Line;
      const std::string old = ListNodeAt(r.Copy, oldLine)->Text.str();
      RunForm(r.Window, r.Form, r.Display, r.TopRow, r.Line, {}, {}, FormCycle | r.Option, 1, -1, r.PageRows, edited);
      r.Option = 0;
      if (edited) {
        const uint8_t code = Keyboard.CommandCode;
        bool refused = false;
        EditLine(s, r, oldLine, old, flags, refused);
        if (refused) {
          // A refused value is replaced by the text from before and the operator is put back on
          // that line, even if the form had already moved to another.
          ListNodeAt(r.Form, oldLine)->Text = old;
          r.Line = oldLine;
          r.Option = FormPadCurrent;
        }
        // Accept merely ends the entry of a value here and must not act as a command; any other
        // key that ended it is still carried out below.
        Keyboard.CommandCode = code == DialogAccept ? CmdNone : code;
      }
      LineItem(r.Line);
      E.CurrentGap = std::min(E.CurrentGap, E.GapLines);
    }
    bool segmentChanged = false;
    HandleClick(s, r, flags, segmentChanged);
    uint8_t command = Keyboard.CommandCode;
    // Escape keeps the changes, just as saving does. The only way to leave without them is the
    // command that asks through ConfirmLoseChanges.
    if (command == CmdSaveAndLeave || command == CmdEscape) command = CmdAcceptAndLeave;
    switch (command) {
      case CmdF1:
      case CmdF1 + 1:
        if (Users.Level >= PriceLevelLimit) {
          ErrorBeep();
        } else if (command == CmdF1) {
          ShowPriceBreakdown(true);
          ShowOverLengthItems();
          ShowRoofWarnings();
        } else {
          RunRoofCalculation(true);
        }
        command = CmdNone;
        break;
      case CmdF1 + 4: {
        const int16_t before = RoofEdit.CurrentSegment;
        NextAllowedSegment();
        // If the search comes back to the same segment, the form simply stays open.
        segmentChanged = RoofEdit.CurrentSegment != before;
        command = CmdNone;
        break;
      }
      case CmdF12:
        if (SegmentSpacingDialog(s)) {
          // Arrows and views are painted out before SetSegmentRafters sets the rafters anew, as
          // their lines could not be found again afterwards.
          HideGapArrows(s);
          DrawViews(s, Screen.Paper);
          SetSegmentRafters(s);
          flags |= RoofFormRebuilt;
        }
        command = CmdNone;
        break;
      case CmdF1 + 8: {
        bool left = false, own = E.Changed;
        ConfirmLoseChanges(left, own);
        command = left ? CmdLeaveUnsaved : CmdNone;
        break;
      }
      default:
        break;
    }
    // Comes before the test for leaving, so a value typed just before a leaving key still reaches
    // the geometry.
    if (flags != 0) Update(s, r, flags);
    if (command == CmdF1 + 5 || command == CmdAcceptAndLeave || command == CmdLeaveUnsaved || segmentChanged) {
      CloseFormWindow(r);
      HideGapArrows(s);
      DrawViews(s, Screen.Paper);
      // A change of segment answers no command, which makes the inner loop of RafterEditor start
      // again with the new current segment.
      return segmentChanged ? CmdNone : command;
    }
    if (command != CmdNone && command != CmdForm1) Keyboard.CommandCode = CmdNone;
  }
}

}  // namespace

int32_t RafterFormLine(int32_t gap, int32_t light, int32_t column) {
  return light > 0 ? E.GapLines + 2 * light - 2 + column : gap;
}

uint8_t RafterEditor(int32_t& designRef) {
  uint8_t command = CmdNone;
  E.Changed = false;
  for (;;) {
    DrawFrame();
    // The new frame carries neither arrows nor a marked button. Were Tool still ToolInfo,
    // PressTool below would take its call as a second press and release the tool instead of
    // marking it.
    E.ArrowsDrawn = false;
    E.Tool = 0;
    if (E.InfoOnClick) PressTool(ToolInfo);
    do {
      RoofSegment* s = RoofSegmentNumbered(RoofEdit.CurrentSegment);
      if (!s) return CmdAcceptAndLeave;
      command = RunSegment(*s);
    } while (command == CmdNone);
    if (command == CmdF1 + 5) {
      command = ShowJobOr3D(designRef);
      // Only the command to delete the structure ends the editor from here; after any other answer
      // the frame is drawn again, since the 3D view or composition screen has taken its place.
      if (command != CmdDeleteStructure) command = CmdNone;
      if (command == CmdNone) continue;
    }
    break;
  }
  // Only ever sets the shared flag, so changes made before this editor was opened stay marked.
  if (E.Changed) EditorShared.Changed = 1;
  Keyboard.CommandCode = command;
  return command;
}

// Also forgets the last glazing choices and the info tool, which otherwise last from one call of
// RafterEditor to the next.
void InitRafterEditor() { RafterEditorUnit = RafterEditorState{}; }

}  // namespace kelvor
