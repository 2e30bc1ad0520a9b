/*
 * Each edit takes one typed value, checks it, writes it to the current structure and runs the
 * model's passes so that plan, roof and windows agree again. For plan edits the sides are the
 * source: their lengths and angles are settled first, and the roof segments, ridges, eaves and
 * modules follow where the edit reaches the roof. RebuildPlanFromRoof goes the other way and makes
 * the sides from the roof segments. A refusal goes back through the caller's flag, which is set
 * here but not cleared, and dialog answers arrive in the shared Keyboard.CommandCode.
 */
#include "editors/design/field_edits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/roof/site_file.h"
#include "editors/design/editor_confirmations.h"
#include "editors/design/field_list.h"
#include "editors/design/plan_editor_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "editors/design/editor_state.h"
#include "model/default_plan.h"
#include "model/furniture.h"
#include "model/module_heights.h"
#include "model/module_sizing.h"
#include "model/plan_passes.h"
#include "model/rafter_placement.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/roof_heights.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/shape_file.h"
#include "model/side_queries.h"
#include "model/structure_setup.h"
#include "model/module_systems.h"
#include "model/design_selection.h"
#include "model/structure_lists.h"
#include "model/structures.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "ui/field_pickers.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

// Tested on the dimension after the allowance at both ends is taken off, not on the typed value.
constexpr double LeastDimension = 100;
// Without a roof system the modules must fit into the height less this, so a height of 2100 is
// tested as 1600.
constexpr double LeastWindowRoom = 500;
constexpr double HeadroomMargin = 100;
constexpr int FirstAboveSecondBox = 120;
constexpr int SecondBelowFirstBox = 121;
constexpr int RaisedHeadTooNarrowBox = 128;
constexpr int WindowsTooTallBox = 141;
constexpr int BayWidthBox = 161;
constexpr int SiteConfirmBox = 226;
constexpr int32_t BayWidthText = 399;
constexpr int32_t SiteConfirmText = 810;
constexpr int32_t TopographyList = 669;
constexpr int32_t RoughnessList = 671;
constexpr int SiteClassRows = 8;
constexpr int16_t TechnicalSetupForm = 754;
constexpr int OverhangTypes = 247;
// Both the form line the end allowance is read from and the value TechnicalSetupStore returns when
// that entry is negative.
constexpr int EndAllowanceLine = 4;

// Passed for both callbacks of PutStyleInModule, so that filling a module during a rebuild draws
// nothing.
bool NoRefresh() { return true; }

// The caller still has to return by itself. Refusals that have already shown a message box set the
// flag directly and do not beep.
void Refuse(bool& refused) {
  ErrorBeep();
  refused = true;
}

std::vector<PlanSide*> Sides() {
  std::vector<PlanSide*> sides;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) sides.push_back(&side);
  return sides;
}

// The two choices report through separate flags so that a change in either one counts.
// AutomaticChoiceChanged is only raised here, so an earlier change is not lost when this run finds
// none.
void ChooseJunctions() {
  bool changed = false;
  ChooseBayPoles(changed);
  bool pieces = false;
  ChooseAllConnectingPieces(pieces);
  if (changed || pieces) PlanEditor.AutomaticChoiceChanged = true;
}

// The second pass is made only when the first reports a failure, and the callers go on whatever
// the second one reports.
void RebuildRidgesTwice() {
  bool failed = false;
  RebuildRidges(false, failed);
  if (failed) RebuildRidges(false, failed);
}

// The roof and the windows brought up to the new plan.
void RoofAndModulesAfterPlan() {
  // Callers have stored the new lengths or heights before this runs. The ridges and eave heights
  // are renewed before the modules and rafters are scaled, and the segments are updated last.
  UpdateRidges();
  CalcAllEaveHeights();
  ClassifyRoofSegments();
  ScaleAllPlanModules(false, true);
  RescaleAllRafters(false);
  UpdateAllSegments();
}

// A change of width (Width) or depth spread over the sides by their rules
// for dimension K: added to the sides of group 3 (depth 4), taken from
// those of group 7 (8), scaled on those of group 5 (6), whose share across
// the dimension is then taken up by the absorbing sides.
void ApplyDimensionChange(bool width, int32_t k, double value, double old) {
  // Two passes are needed: the share the scaled sides take up is known only when all of them have
  // been visited, and only then can it be taken from the absorbing sides.
  Structure& st = CurrentStructure();
  const std::size_t slot = static_cast<std::size_t>(k - 1);
  // The groups count from 0 here, so index 2 is group 3. The index in other is the adding group of
  // the opposite direction: depth for a width, width for a depth.
  const std::size_t add = width ? 2 : 3, subtract = width ? 6 : 7, scaled = width ? 4 : 5;
  const std::size_t other = width ? 3 : 2, takes = width ? 9 : 8, never = width ? 10 : 11;
  const double delta = value - old;
  // The division relies on EditOverallDimension having refused an old dimension of 0.
  const double ratio = value / old;
  double share = 0;
  for (PlanSide& side : st.PlanSides.Nodes) {
    if (side.Selections[add][slot]) {
      side.Length += delta;
    } else if (side.Selections[subtract][slot]) {
      side.Length -= delta;
    } else if (side.Selections[scaled][slot]) {
      const double across = width ? std::fabs(SinDeg(side.Direction)) : std::fabs(CosDeg(side.Direction));
      // The share uses the length before scaling, so it must be added up before the next line. For
      // a width going from 4000 to 5000 the ratio is 1.25; a side of 1000 at 30 degrees adds 0.25
      // * 0.5 * 1000 = 125 and becomes 1250.
      share += (ratio - 1) * across * side.Length;
      side.Length *= ratio;
    }
  }
  // With a shape code of 0 for this dimension every side of the opposite group gives half the
  // share, unless it is exempt. Otherwise the whole share comes off the sides that have this
  // dimension as their only rule in that group or belong to the taking group.
  const bool split = st.ShapeCode[slot] != 0;
  if (!split) share /= 2;
  for (PlanSide& side : st.PlanSides.Nodes) {
    // The exempt group wins over all the absorbing rules below.
    if (side.Selections[never][slot]) continue;
    const bool onlyRule = side.Selections[other][slot] && OnlySlotSelected(side.Selections[other], k);
    if (onlyRule || side.Selections[takes][slot] || (side.Selections[other][slot] && !split)) side.Length -= share;
  }
}

// The angle at a corner from the two sides meeting there (lengths A and B)
// and the distance C between their far ends; false when either side has
// no length (within the 0.001 that lengths are equal within).
bool CornerAngleFromPoints(double a, double b, double c, double& angle) {
  if (RealEqual(a, 0) || RealEqual(b, 0)) return false;
  // Rounding can push the cosine just past 1 or -1 when the three points lie in line, and the arc
  // cosine has no value there. Lengths of 3000 and 4000 with 5000 between the far ends give a
  // cosine of 0, a right angle.
  const double cosine = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
  angle = ArcCosDeg(cosine);
  return true;
}

// The plan walked from the end of side 1 round to its start; side 1 then
// closes it, and the angles at its two ends follow from the cosine rule.
// False, nothing changed, when the plan cannot be closed.
bool RecalcCornerGeometry() {
  std::vector<PlanSide*> sides = Sides();
  const std::size_t n = sides.size();
  if (n < 3) return false;
  // Points[i] is the start of side i + 1 (from 0); the walk starts at the
  // start of side 2.
  std::vector<Point3D> points(n + 1);
  // The starting direction is arbitrary, because only distances between the points are used
  // afterwards. The old angle of side 2 likewise just turns the whole walk.
  double direction = 0;
  points[1] = Point3D{};
  for (std::size_t i = 1; i < n; ++i) {
    // Angles are stored as seen from outside, so a right-angled corner of 270 turns the walk by
    // -90 degrees.
    direction += 180 - sides[i]->Angle;
    points[i + 1] = points[i];
    points[i + 1].X += sides[i]->Length * CosDeg(direction);
    points[i + 1].Y += sides[i]->Length * SinDeg(direction);
  }
  // The open walk leaves a gap between the end of the last side and the start of side 2, and side
  // 1 becomes exactly that gap.
  const Point3D wallStart = points[n];  // the end of the last side
  const Point3D wallEnd = points[1];
  const double wall = Distance3D(wallStart, wallEnd);
  // The far end of the side before the wall (the one before that when it
  // has no length), and of the side after it.
  std::size_t before = n - 1;
  while (before > 1 && RealEqual(sides[before]->Length, 0)) --before;
  // A side without length gives the cosine rule no direction, so the search moves on to the next
  // side that has one, stopping at the ends of the list.
  std::size_t after = 1;
  while (after + 1 < n && RealEqual(sides[after]->Length, 0)) ++after;
  // A point is the start of the side with the same index, so the side before the wall needs its
  // own point and the side after it needs the following one. Both are the ends away from the wall.
  const Point3D beforeFar = points[before];
  const Point3D afterFar = points[after + 1];
  // Both angles are worked out before anything is stored, so a failure in the second leaves the
  // plan untouched. A wall without length fails here too.
  double atStart = 0, atEnd = 0;
  if (!CornerAngleFromPoints(Distance3D(beforeFar, wallStart), wall, Distance3D(beforeFar, wallEnd), atStart) ||
      !CornerAngleFromPoints(wall, Distance3D(wallEnd, afterFar), Distance3D(wallStart, afterFar), atEnd))
    return false;
  // The cosine rule yields only 0 to 180 degrees, so the old angle decides which side of the
  // corner is meant. With an old angle of 270 a result of 85 is stored as 275.
  auto keepSide = [](double old, double a) { return NormAngle(old <= 180 ? a : 360 - a); };
  sides[0]->Length = wall;
  sides[0]->Angle = keepSide(sides[0]->Angle, atStart);
  sides[1]->Angle = keepSide(sides[1]->Angle, atEnd);
  return true;
}

// The two values the plan walks overwrite. Keeping just these is enough to undo a refused edit
// without copying the modules.
struct SideShape {
  double Length;
  double Angle;
};

std::vector<SideShape> KeepSideShapes() {
  std::vector<SideShape> kept;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) kept.push_back({side.Length, side.Angle});
  return kept;
}

// Values go back by position, so the list of sides must not have been reordered or resized since
// KeepSideShapes.
void RestoreSideShapes(const std::vector<SideShape>& kept) {
  std::size_t i = 0;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (i >= kept.size()) break;
    side.Length = kept[i].Length;
    side.Angle = kept[i].Angle;
    ++i;
  }
}

// Message box N with text list List, its first "#" replaced by Text.
void ShowListBox(int n, int32_t list, const std::string& text) {
  // The text lines must be set before the box is shown. The answer is left in Keyboard.CommandCode
  // for the caller to read and clear.
  PickList lines = std::move(LoadResource(list).TextList);
  for (PickListNode& line : lines.Nodes) {
    if (!line.Text || line.Text->find('#') == std::string::npos) continue;
    ReplaceHash(*line.Text, text);
    break;
  }
  SetDialogTextLines(lines);
  ShowMessageBox(n);
}

}  // namespace

void CopySidesToRoofSegments() {
  // Sides and segments are paired by place, and the copying stops at the end of the shorter list.
  // The new side lengths must be final before this is called.
  Structure& st = CurrentStructure();
  auto segment = st.RoofSegments.Nodes.begin();
  for (const PlanSide& side : st.PlanSides.Nodes) {
    if (segment == st.RoofSegments.Nodes.end()) break;
    segment->Angle = side.Angle;
    segment->Length = side.Length;
    ++segment;
  }
  LinkRoofSegments(st.RoofSegments, st.SegmentCount);
}

void EditOverallDimension(uint16_t code, double entered, bool& refused) {
  Structure& st = CurrentStructure();
  // The typed value includes the allowance at both ends: 4100 with an allowance of 50 is stored as
  // 4000.
  const double value = entered - 2 * GetDimensionAllowance();
  const int32_t k = DimensionOfCode(code);
  const bool width = code < FieldDepth;
  const double old = k > 0 ? (width ? st.OverallWidths : st.OverallHeights)[static_cast<std::size_t>(k - 1)] : 0;
  // An unknown code leaves old at 0 without indexing the arrays. A dimension of 0 is refused
  // because the spreading divides by it.
  if (k == 0 || value < LeastDimension || AnySideFixedDims() || RealEqual(old, 0)) {
    Refuse(refused);
    return;
  }
  SetMouseShape(MouseBusy);
  ApplyDimensionChange(width, k, value, old);
  // The roof segments take their lengths from the sides, so they are copied before either list is
  // updated, and the ridges are rebuilt only after both.
  CopySidesToRoofSegments();
  UpdatePlanSides();
  ChooseJunctions();
  UpdateRoofSegments();
  RebuildRidgesTwice();
  RoofAndModulesAfterPlan();
  PlanEditor.Redraw |= RedrawPlan;
  SetMouseShape(MouseArrow);
}

void EditBaySize(uint16_t code, double entered, bool& refused) {
  Structure& st = CurrentStructure();
  const bool width = code == FieldWidth;
  bool failed = false;
  // The measure that is not being edited goes in at its stored value, and the typed one is stored
  // only once the default plan has succeeded. A bay uses the first slot of each array.
  CalcDefaultPlan(width ? entered : st.OverallWidths[0], width ? st.OverallHeights[0] : entered, failed);
  if (failed) {
    Refuse(refused);
    return;
  }
  (width ? st.OverallWidths : st.OverallHeights)[0] = entered;
  ChooseJunctions();
  UpdatePlanSides();
  ScaleAllPlanModules(false, true);
  PlanEditor.Redraw |= RedrawPlan;
}

void EditHeight(uint16_t code, double entered, bool& refused) {
  Structure& st = CurrentStructure();
  double heightAdd = 0;
  GetRoofSystemHeightAdd(heightAdd);
  // From here on the roof system's addition is off, and h is what the structure stores.
  const double h = TruncEps(entered - heightAdd);
  const bool first = code == FieldFirstHeight;
  if (st.RoofSystemNumber != 0) {
    // The answer decides whether the other height moves along (yes) or stays where it is. Escape
    // refuses the edit altogether.
    bool yes = false;
    ConfirmRoofHeightChange(yes);
    if (Keyboard.CommandCode == CmdEscape) {
      Keyboard.CommandCode = CmdNone;
      refused = true;
      return;
    }
    Keyboard.CommandCode = CmdNone;
    // The change that the linked heights are moved by. With a first height of 2100 and a second of
    // 3000, a new first height of 2200 gives 100: yes makes the second 3100, no leaves it at 3000.
    const double t = h - (first ? st.BaseHeight : st.SecondHeight);
    bool failed = false;
    if (first) {
      // The order of the two heights can only break when one moves alone, so it is not tested
      // after a yes.
      if (!yes && st.SecondHeightSet && h > st.SecondHeight) {
        ShowMessageBox(FirstAboveSecondBox);
        refused = true;
        return;
      }
      if (!yes) CheckModuleHeights(h, failed);
      if (failed) {
        refused = true;
        return;
      }
      if (yes) {
        // Height and the second height use the same change, so the distance between the heights is
        // kept.
        st.Height += t;
        st.SecondHeight += t;
      }
      st.BaseHeight = h;
    } else {
      if (!yes && h < st.BaseHeight) {
        ShowMessageBox(SecondBelowFirstBox);
        refused = true;
        return;
      }
      // On yes the first height rises with the second, so the modules are checked against the
      // first height they would get. A first height of 2100 and a change of 100 are checked as
      // 2200.
      if (yes) CheckModuleHeights(st.BaseHeight + t, failed);
      if (failed) {
        refused = true;
        return;
      }
      if (yes) st.BaseHeight += t;
      st.SecondHeight = h;
      st.Height += t;
    }
  } else {
    // Without a roof system nothing is asked and no other height is moved. The only condition is
    // that the modules fit.
    if (!ModulesFitHeight(h - LeastWindowRoom)) {
      ShowMessageBox(WindowsTooTallBox);
      Keyboard.CommandCode = CmdNone;
      refused = true;
      return;
    }
    (first ? st.BaseHeight : st.SecondHeight) = h;
  }
  RoofAndModulesAfterPlan();
}

void EditHeadroomHeight(double entered, bool& refused) {
  Structure& st = CurrentStructure();
  // All modules of all sides are checked before the height is stored, so a refusal needs nothing
  // undone. Blank modules have no say.
  for (PlanSide& side : st.PlanSides.Nodes)
    for (int32_t m = 1; m <= side.ModuleCount; ++m) {
      const Module* module = SideModule(side, m);
      if (!module || module->Blank) continue;
      const WindowSpec& w = module->Window;
      // Only a window with FlatLeft or FlatRight set is limited. For a height of 800 its width
      // must be at least 900.
      if ((w.FlatLeft || w.FlatRight) && w.Width < entered + HeadroomMargin) {
        ShowMessageBox(RaisedHeadTooNarrowBox);
        Keyboard.CommandCode = CmdNone;
        refused = true;
        return;
      }
    }
  st.ThirdHeight = entered;
  // The ridges are rebuilt before the common passes, which by themselves only update them.
  RebuildRidgesTwice();
  RoofAndModulesAfterPlan();
}

void EditFixedEndOffset(uint16_t code, double entered, bool& refused) {
  Structure& st = CurrentStructure();
  if (st.RoofSystemNumber == 0) return;
  // The part of an offset that is not dimension. With end allowances of 75 and 25 it is 50, so an
  // offset of 200 is stored with a dimension of 150.
  const double allowance = st.EndAllowances[0] - st.EndAllowances[1];
  if (entered < allowance) {
    Refuse(refused);
    return;
  }
  const int32_t wanted = FixedEndIndex(code);
  // The marks are reset first so that only the edited side carries one. This edit passes true
  // first to ScaleAllPlanModules, where the others pass false.
  MarkAllSidesRescale(0);
  int32_t n = 0;
  for (PlanSide& side : st.PlanSides.Nodes) {
    // Ends are counted in side order, start before end, as FillFieldList numbers them. If side 1
    // is fixed at its end and side 2 at both, number 2 is the start of side 2.
    for (int end = 0; end < 2; ++end) {
      if (!(end == 0 ? side.StartFixed : side.EndFixed)) continue;
      if (++n != wanted) continue;
      double& offset = end == 0 ? side.StartEndOffset : side.EndEndOffset;
      // The length moves by the difference, so this must come before the old offset is
      // overwritten. From 180 to 200 the side grows by 20.
      side.Length += entered - offset;
      offset = entered;
      (end == 0 ? side.StartDimension : side.EndDimension) = entered - allowance;
      side.Rescale = 1;
    }
  }
  CalcSideEndOffsets();
  UpdatePlanSides();
  UpdateRoofSegments();
  ChooseJunctions();
  UpdateRidges();
  CalcAllEaveHeights();
  ClassifyRoofSegments();
  ScaleAllPlanModules(true, true);
  UpdateAllSegments();
  PlanEditor.Redraw |= RedrawPlan;
}

void LookUpSiteCode(const std::string& code, bool& refused) {
  SetMouseShape(MouseBusy);
  SiteRecord site;
  bool notFound = false;
  FindWSRecord(code, site, notFound);
  SetMouseShape(MouseArrow);
  if (notFound) {
    Refuse(refused);
    return;
  }
  // The code is stored only after the named site has been accepted. Declining refuses the line
  // without the beep that an unknown code gets.
  ShowListBox(SiteConfirmBox, SiteConfirmText, site.Name.str());
  if (Keyboard.CommandCode != DialogAccept) {
    Keyboard.CommandCode = CmdNone;
    refused = true;
    return;
  }
  Keyboard.CommandCode = CmdNone;
  CurrentStructure().SiteCode = code;
  PlanEditor.Redraw |= RedrawNextLine;
}

void ChooseSiteClass(uint16_t code) {
  Structure& st = CurrentStructure();
  const bool topography = code == FieldTopography;
  PickList list = std::move(LoadResource(topography ? TopographyList : RoughnessList).TextList);
  // A class of 0 means none chosen yet, so the list opens on its first row.
  int32_t current = std::max<int32_t>(1, st.TechnicalWords[topography ? 0 : 1]);
  SelectFromList(topography ? "TOPOGRAPHY" : "ROUGHNESS", SiteClassRows, list, current);
  // Leaving the list in another way keeps the stored class. The command code stays as the list set
  // it.
  if (Keyboard.CommandCode != DialogAccept) return;
  st.TechnicalWords[topography ? 0 : 1] = static_cast<int16_t>(current);
  PlanEditor.Redraw |= RedrawNextLine;
}

void EditSideLengthOrAngle(int32_t sideNumber, int32_t corner, double value, bool& refused) {
  std::vector<PlanSide*> sides = Sides();
  if (AnySideFixedDims() || sideNumber < 1 || sideNumber > static_cast<int32_t>(sides.size())) {
    Refuse(refused);
    return;
  }
  // The new value is written into the plan before it is known whether the plan can close, so the
  // old shape is kept for the way back.
  const std::vector<SideShape> kept = KeepSideShapes();
  PlanSide& side = *sides[static_cast<std::size_t>(sideNumber - 1)];
  if (corner == 0) side.Length = value;
  // The stored angle is the one seen from outside, so an inside angle of 90 becomes 270.
  if (corner == 1) side.Angle = 360 - value;
  if (corner == 2) side.Angle = value;
  if (!RecalcCornerGeometry()) {
    RestoreSideShapes(kept);
    Refuse(refused);
    return;
  }
  CopySidesToRoofSegments();
  UpdatePlanSides();
  UpdateRoofSegments();
  RebuildRidgesTwice();
  PlanEditor.Redraw |= RedrawPlan;
  ChooseJunctions();
  RoofAndModulesAfterPlan();
}

void EditBayProjection(int32_t projection, double value, bool& refused) {
  std::vector<PlanSide*> sides = Sides();
  const std::size_t n = sides.size();
  // Projection 1 belongs to the start of side 3, which has index 2.
  const std::size_t target = static_cast<std::size_t>(projection + 1);
  if (projection < 1 || target >= n) {
    Refuse(refused);
    return;
  }
  const std::vector<SideShape> kept = KeepSideShapes();
  std::vector<double> projections(n);
  for (std::size_t i = 0; i < n; ++i) projections[i] = sides[i]->OffsetFromFirst;
  projections[target] = value;
  // The walk starts along the wall. From here d carries the direction between one side and the
  // next.
  double d = -90;
  double run = 0;
  double previousRise = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0) continue;  // the wall takes the total run after the walk
    // A side climbs from its own start to the start of the next one. The last side wraps round to
    // the start of the wall.
    const double rise = projections[(i + 1) % n] - projections[i];
    const double length = sides[i]->Length;
    // A side cannot climb further than it is long, and the root below would have no value. Earlier
    // sides may already have new angles, hence the restore.
    if (std::fabs(rise) > length || RealEqual(length, 0)) {
      RestoreSideShapes(kept);
      Refuse(refused);
      return;
    }
    // The side is the long edge of a right triangle with the rise opposite this angle. A rise of
    // 500 on a side of 1000 gives 30 degrees, a stored angle of 330 and a run of 866.
    double a = ArcSinDeg(std::clamp(std::fabs(rise) / length, 0.0, 1.0));
    if (rise < 0) a = 90 - a;
    const bool first = i == 1;
    // A level side counts as rising. After that first side a level one turns by 60 + 90 + 0 = 150
    // and is stored as 210; a fall of 500 over 1000 then gives 90 + 60 = 150, again 210.
    const bool sameSign = first || (rise < 0) == (previousRise < 0);
    double u = 0;
    if (sameSign)
      u = d + 90 + a;
    else if (rise < 0)
      u = d + a;
    else
      u = d + a + 180;
    sides[i]->Angle = NormAngle(360 - u);
    run += std::sqrt(length * length - rise * rise);
    d = 90 - a;
    previousRise = rise;
  }
  // The wall spans the runs of all the other sides. In the example with a level side of 1000 it
  // becomes 866 + 1000 + 866 = 2732, and its angle is 360 - 30 = 330.
  sides[0]->Length = run;
  sides[0]->Angle = NormAngle(360 - d);
  PlanEditor.Redraw |= RedrawPlan;
  ChooseJunctions();
  ScaleAllPlanModules(false, true);
  UpdatePlanSides();
}

uint8_t CheckBayWidth() {
  Structure& st = CurrentStructure();
  if (st.PlanSides.Nodes.empty()) return 11;
  // Only whole millimetres count, so a difference of 0.6 lets the bay be left without a question.
  const int32_t d = TruncEps(std::fabs(st.OverallWidths[0] - st.PlanSides.Nodes.front().Length));
  if (d == 0) return 11;
  ShowListBox(BayWidthBox, BayWidthText, std::to_string(d));
  const bool leave = Keyboard.CommandCode == DialogAccept;
  Keyboard.CommandCode = CmdNone;
  return leave ? 11 : 0;
}

void RebuildPlanFromRoof() {
  Structure& st = CurrentStructure();
  // These pointers lead into the list that is freed further down, so every copy from them must be
  // made before that.
  std::vector<PlanSide*> old = Sides();
  LinkedList<PlanSide> sides;
  int16_t n = 0;
  for (RoofSegment& segment : st.RoofSegments.Nodes) {
    ++n;
    PlanSide& side = NewPlanSide(sides);
    const int32_t under = segment.FirstPlanSide;
    // Only a segment over one existing side has something to copy. A side number out of range is
    // treated like a span of two sides.
    const bool single = under == segment.SecondPlanSide && under >= 1 && under <= static_cast<int32_t>(old.size());
    if (single) {
      CopyPlanSide(side, *old[static_cast<std::size_t>(under - 1)], true);
      // Besides asking for scaling, the mark tells the later loop which sides are new and need a
      // window.
      side.Rescale = 0;
    } else {
      side.Rescale = 1;
    }
    side.Angle = segment.Angle;
    side.Length = segment.Length;
    side.StartFixed = side.EndFixed = 0;
    side.RoofSegmentNumber = segment.OwnNumber;
    // The segment's old side number has been used by now, so it can be pointed at the new side.
    segment.FirstPlanSide = segment.SecondPlanSide = n;
  }
  FreePlanSideList(st.PlanSides);
  FreeRidgeDefs(st.RidgeDefs);
  st.PlanSides = std::move(sides);
  st.SideCount = n;
  LinkPlanSides(st.PlanSides, n);
  SetupExistingPlanAndRoofFromShapes();
  // The modules must exist before a style can be put into the first one below.
  SetupSideModules(true);
  PickList systems;
  TypeSystemList(systems);
  for (PlanSide& side : st.PlanSides.Nodes) {
    // Copied sides keep the windows they brought along, and a side without modules has nowhere to
    // put one.
    if (!side.Rescale || side.ModuleCount < 1) continue;
    bool poles = false, a = false, b = false, failed = false;
    PutStyleInModule(side, 1, "", systems, false, NoRefresh, NoRefresh, poles, a, b, failed);
    SideModule(side, 1)->Packer = 1;
  }
  UpdatePlanSides();
  CalcSideEndOffsets();
  bool changed = false;
  ChooseBayPoles(changed);
  ScaleAllPlanModules(false, true);
  UpdateAllSegments();
}

namespace {

void PutTechnicalLine(SetupScreenRec& rec, int n, double value) {
  // A form that lacks the line is left as it is.
  auto line = ListNodeAt(rec.FormLines, n);
  if (line != rec.FormLines.Nodes.end()) PutRealLine(*line, value, true);
}

void TechnicalSetupFields(SetupScreenRec& rec) {
  const Structure& st = CurrentStructure();
  PutTechnicalLine(rec, 1, st.CheckLength);
  SetLine(rec, 2, ItemOfList(OverhangTypes, st.OverhangType));
  PickValueOf(rec, 2) = st.OverhangType;
  PutTechnicalLine(rec, 3, st.DimensionAllowance);
  PutTechnicalLine(rec, EndAllowanceLine, st.EndAllowances[0]);
}

int TechnicalSetupStore(SetupScreenRec& rec) {
  Structure& st = CurrentStructure();
  // The only entry that can be refused is checked before anything is stored, so a refused screen
  // leaves the structure unchanged. The result 0 means stored.
  const double endAllowance = TextToReal(LineText(rec, EndAllowanceLine));
  if (endAllowance < 0) return EndAllowanceLine;
  st.CheckLength = TextToReal(LineText(rec, 1));
  // A negative list position is stored as 0.
  st.OverhangType = static_cast<int16_t>(std::max(0, PositionInList(OverhangTypes, LineText(rec, 2))));
  st.DimensionAllowance = TextToReal(LineText(rec, 3));
  st.EndAllowances[0] = endAllowance;
  return 0;
}

// Every side's length moves by Change once for a fixed start and once for
// a fixed end.
void ShiftFixedEnds(double change) {
  // With a change of 10 a side fixed at both ends grows by 20, at one end by 10, and a free side
  // keeps its length.
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    side.Length += change * ((side.StartFixed != 0) + (side.EndFixed != 0));
}

}  // namespace

void TechnicalSetup() {
  Structure& st = CurrentStructure();
  // The screen stores straight into the structure, so the old values are kept here to find out
  // what changed.
  const double oldLength = st.CheckLength, oldAllowance = st.DimensionAllowance, oldEnd = st.EndAllowances[0];
  const int16_t oldType = st.OverhangType;
  const std::array<FieldPicker, 2> pickers = {DefaultPicker, PickOverhangType};
  RunSettingsScreen("TECHNICAL SETUP", TechnicalSetupForm, false, TechnicalSetupFields, TechnicalSetupStore, pickers);
  if (!RealEqual(st.EndAllowances[0], oldEnd)) {
    // The lengths must have moved before the offsets and the plan are worked out again.
    ShiftFixedEnds(st.EndAllowances[0] - oldEnd);
    CalcSideEndOffsets();
    UpdatePlanSides();
    UpdateRoofSegments();
    ScaleAllPlanModules(false, true);
    EditorShared.Changed = 1;
  }
  // These three values only mark the design as changed; no geometry pass follows them.
  if (!RealEqual(st.CheckLength, oldLength) || !RealEqual(st.DimensionAllowance, oldAllowance) ||
      st.OverhangType != oldType)
    EditorShared.Changed = 1;
  Keyboard.CommandCode = CmdNone;
}

}  // namespace kelvor
