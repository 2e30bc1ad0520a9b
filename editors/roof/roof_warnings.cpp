/*
 * Finds the roof segment the mouse points at and reports what a roof calculation found. The hit
 * tests build an outline from a segment's stored screen corners and test the pointer against it,
 * so they hold only while those corners match what is on the screen. The warning routines read
 * error bytes from the current structure's calculation flags and so belong after a calculation.
 * They mark failing segments first, then show the boxes, and end with the technical check and the
 * failed roof.
 */
#include "editors/roof/roof_warnings.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/views/elevation_hits.h"
#include "editors/views/elevation_side.h"
#include "editors/views/plan_drawing.h"
#include "editors/views/plan_hits.h"
#include "foundation/lists.h"
#include "foundation/pick_lists.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/setup_lookups.h"
#include "model/structure_walks.h"
#include "model/structure_warnings.h"
#include "platform/graphics.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int FinishButton = 4;
constexpr int FinishListRows = 14;
// The roof error bytes that read the calculation's whole analysis, with
// their boxes, in the order they are reported.
constexpr std::array<std::pair<int, int>, 32> ErrorBoxes = {{
    {6, 221},  {5, 222},  {17, 167}, {18, 168}, {19, 169}, {3, 170},  {4, 171},  {1, 172},
    {2, 173},  {7, 174},  {8, 175},  {9, 176},  {10, 177}, {11, 178}, {12, 179}, {13, 180},
    {14, 181}, {15, 182}, {16, 183}, {20, 184}, {21, 186}, {22, 187}, {24, 189}, {25, 190},
    {26, 191}, {28, 192}, {29, 193}, {30, 194}, {31, 195}, {32, 196}, {33, 197}, {34, 198},
}};
constexpr std::pair<int, int> LastErrorBox = {36, 200};
// Byte 37 is left out of the table because both warning routines show it, after the technical
// check.
constexpr int RoofFailedError = 37;

bool RoofError(int b) { return CurrentStructure().CalculationFlags[RoofErrorFlagsStart + b] != 0; }

bool IsFacetWithRafters(const RoofSegment& s) { return s.Active && !s.NotAFacet && s.Proper; }

// The segment's outline from its four screen corners: three edges when its
// top corners meet, four for a bell-end facet.
std::vector<Segment2D> Outline(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, const ScreenPoint& d,
                               bool topEdge) {
  // The corners must follow one another round the outline (eave start, eave end, end top, start
  // top), since each is joined to the next.
  std::vector<ScreenPoint> corners = {a, b, c};
  // When the top corners meet, the fourth corner would repeat the third and add an edge of no
  // length.
  if (topEdge) corners.push_back(d);
  std::vector<Segment2D> lines;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const ScreenPoint& p = corners[i];
    // The remainder closes the outline: with three corners, i = 2 gives (2 + 1) % 3 = 0, the first
    // corner.
    const ScreenPoint& q = corners[(i + 1) % corners.size()];
    lines.push_back({double(p.X), double(p.Y), double(q.X), double(q.Y)});
  }
  return lines;
}

bool CursorIn(const std::vector<Segment2D>& outline) {
  const ViewPointer p = PointerInView();
  return PointInPolygon(p.X, p.Y, outline);
}

bool FailsCheck(const RoofSegment& s, int k) {
  switch (k) {
    // This byte belongs to the whole roof, so when it is set every active segment fails and gets
    // marked. CheckRoofError0 works the same way.
    case CheckRoofFailed: return RoofError(18);
    case CheckNotProper: return !s.Proper && !s.NotAFacet;
    case CheckPitchRange: {
      const SetupRecord* system = CurrentRoofSystem();
      // Without a roof system there are no limits to compare with, and a segment that is not
      // proper is left to CheckNotProper, so neither fails here.
      if (!system || !s.Proper || s.NotAFacet) return false;
      return !RealInRangeClose(GetRealField(*system, RoofLowestPitch), GetRealField(*system, RoofHighestPitch), s.Pitch);
    }
    case CheckRoofError0: return RoofError(0);
    default: return false;
  }
}

int CheckDialog(int k) {
  switch (k) {
    case CheckRoofFailed: return 43;
    case CheckNotProper: return 99;
    case CheckPitchRange: return 136;
    default: return 100;
  }
}

void ShowSegmentChecks() {
  for (int k : {CheckRoofFailed, CheckNotProper, CheckPitchRange, CheckRoofError0}) ShowSegmentCheck(k);
}

void ShowTechnicalAndFailed() {
  ReportTechnicalCheck();
  if (RoofError(RoofFailedError)) ShowMessageBox(RoofFailedBox);
}

}  // namespace

bool ClickInCurrentSegment(double f1, double f2, double f3, double f4) {
  // Without this test a click could match a segment that is current but not highlighted on the
  // screen.
  if (!RoofEdit.SegmentDrawn) return false;
  const RoofSegment* s = RoofSegmentNumbered(RoofEdit.CurrentSegment);
  if (!s) return false;
  if (IsFacetWithRafters(*s))
    return CursorIn(Outline(s->FacetEaveStart, s->FacetEaveEnd, s->FacetEndTop, s->FacetStartTop, s->TopEdge));
  // Other segments have no facet outline to test, so the four fractions are turned into pixels and
  // used as left, top, right and bottom.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(f1, f2, f3, f4, left, top, right, bottom);
  const ViewPointer p = PointerInView();
  return RealInRange(left, right, p.X) && RealInRange(top, bottom, p.Y);
}

void FindSegmentAtCursor(int32_t& n) {
  n = 0;
  // The first match ends the search, so where two outlines share a point the segment earlier in
  // the list wins. The plan corners are used here, not the facet view's.
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Active) continue;
    if (CursorIn(Outline(s.PlanEaveStart, s.PlanEaveEnd, s.PlanEndTop, s.PlanStartTop, s.TopEdge))) {
      n = s.OwnNumber;
      return;
    }
  }
}

void FindSegmentOrSideAtCursor(int32_t& n) {
  int32_t corner = 0;
  // The roof side has priority; the outlines are searched only when it gives 0. The corner it also
  // reports is not used.
  FindRoofSideAtCursor(n, corner, true);
  if (n == 0) FindSegmentAtCursor(n);
}

bool RafterEditorAllowed(const RoofSegment* s) {
  // The null test must stay first, as the later terms read through the pointer. RealEqual also
  // turns away a pitch that rounding left a hair below 90.
  return s && !CurrentStructure().FlatRoof && s->OwnNumber > 0 && s->Active && s->Pitch < 90 && !RealEqual(s->Pitch, 90) &&
         !s->NotAFacet && s->Proper;
}

void ShowRoofSegmentInfo() {
  const RoofSegment* segment = RoofSegmentNumbered(RoofEdit.CurrentSegment);
  if (!segment) return;
  const RoofSegment& s = *segment;
  SetMouseShape(MouseBusy);
  PickList lines = std::move(LoadResource(RoofSegmentInfoList).TextList);
  // The pane details as a box keeps them: outer pattern, outer glass type,
  // inner pattern, inner glass type, spacer.
  const auto& d = s.GlassUnitDetails;
  const std::array<std::pair<int, std::string>, 7> names = {{
      {3, PickItemName(SetupTables.Names.UnitTypes, s.UnitType, "")},
      {5, PickItemName(SetupTables.Names.GlassTypes, d[1], "")},
      {7, PickItemName(SetupTables.Names.GlassPatterns, d[0], "")},
      {9, PickItemName(SetupTables.Names.GlassTypes, d[3], "")},
      {11, PickItemName(SetupTables.Names.GlassPatterns, d[2], "")},
      {13, PickItemName(SetupTables.Names.Spacers, d[4], "")},
      {15, GetFinishText(CurrentStructure().Finish)},
  }};
  // Only these lines are replaced; the others keep the resource's text, and a line the list does
  // not have is skipped.
  for (const auto& [line, text] : names)
    if (PickListNode* node = GetListNode(lines, line)) node->Text = text;
  SetDialogTextLines(lines);
  FreeListNodes(lines);
  SetMouseShape(MouseArrow);
  ShowPreparedBox();
}

void SelectRoofFinish() {
  HighlightSideButton(FinishButton);
  PickList& finishes = TextLists.FinishSubList;
  // The list position counts from 1, unlike the finish value stored in the structure. If the third
  // node holds the current finish, the dialog starts at 3; if none holds it, at 1.
  int32_t current = 1;
  int32_t i = 0;
  for (const PickListNode& node : finishes.Nodes) {
    ++i;
    if (node.Value == CurrentStructure().Finish) {
      current = i;
      break;
    }
  }
  SelectFromList("ROOF FINISH", FinishListRows, finishes, current);
  if (Keyboard.CommandCode == DialogAccept) {
    if (const PickListNode* chosen = GetListNode(finishes, current)) {
      // The change mark and the finish are set only after an accepted choice, so leaving the
      // dialog any other way keeps the structure as it was.
      EditorShared.Changed = 1;
      CurrentStructure().Finish = static_cast<int16_t>(chosen->Value);
      KeyClick();
    }
  }
  HighlightSideButton(FinishButton);
  // The answer has been used up here; left in place, the caller could take it for a command of its
  // own.
  Keyboard.CommandCode = CmdNone;
}

void ShowSegmentCheck(int k) {
  // The numbers are remembered so that exactly the arrows drawn are taken off again, without
  // running the check a second time.
  std::vector<int16_t> marked;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Active || !FailsCheck(s, k)) continue;
    platform::SetColour(Screen.Ink);
    DrawRoofSideArrow(s.OwnNumber);
    marked.push_back(s.OwnNumber);
  }
  if (marked.empty()) return;
  ShowMessageBox(CheckDialog(k));
  // Drawing the same arrows in the paper colour erases them. Ink is restored afterwards for
  // whatever is drawn next.
  platform::SetColour(Screen.Paper);
  for (int16_t n : marked) DrawRoofSideArrow(n);
  platform::SetColour(Screen.Ink);
}

void ShowRoofWarnings() {
  // The boxes shown below may change the command code, so it is saved here and put back for the
  // caller.
  const uint8_t code = Keyboard.CommandCode;
  ShowSegmentChecks();
  ShowTechnicalAndFailed();
  Keyboard.CommandCode = code;
}

void ShowAllRoofWarnings() {
  const uint8_t code = Keyboard.CommandCode;
  ShowSegmentChecks();
  // A byte can be reported twice: byte 18 marks the segments with dialog 43 in the segment checks
  // and then brings up box 168 here.
  for (auto [b, box] : ErrorBoxes)
    if (RoofError(b)) ShowMessageBox(box);
  if (RoofError(LastErrorBox.first)) ShowMessageBox(LastErrorBox.second);
  ShowTechnicalAndFailed();
  Keyboard.CommandCode = code;
}

}  // namespace kelvor
