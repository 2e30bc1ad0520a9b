/*
 * Puts the members along the sloping edges of the roof facets: hip bars and hip items, valley bars
 * with two side pieces, and the rafters of displaced hips. A hip or valley belongs to the facet
 * that starts at it, so walking the ring makes it once, while displaced hips are tried at both
 * edges of a bell-end facet. The members share RoofStep.EndCuts[0]: it is cleared, filled with
 * deductions, styles and angles, and then turned into put arguments, so a cut set after that step
 * would be lost. Lengths start from the overhang's projection on the slope plus the edge length,
 * less the deductions.
 */
#include "calc/roof/hips_valleys.h"

#include <algorithm>

#include "calc/partslist/position_lists.h"
#include "calc/partslist/putting_parts.h"
#include "calc/roof/rafter_cuts.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_setups.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "model/pivots.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"

namespace kelvor {

namespace {

constexpr int16_t OriginHipBar = 64;
constexpr int16_t OriginHipItems = 65;
constexpr int16_t OriginValleyBar = 66;
constexpr int16_t OriginDisplacedHip = 67;
constexpr int16_t OriginValleyPrevious = 166;
constexpr int16_t OriginValleyThis = 266;
// The roof system's ValleyEndStyle that gives the side pieces an angled foot; other values leave
// that angle unset.
constexpr int32_t AngledValleyEnds = 8;

// The foot of a hip that belongs to a bell end, cut as its fan row asks.
void CutHipFoot(const SetupRecord& bellEnd, int row, const RoofSegment& facet, const RoofSegment& previous,
                double width) {
  EndCutRecord& cut = RoofStep.EndCuts[0];
  const Structure& st = CurrentStructure();
  FacetEdge edge = GetFacetEdge(facet, true);
  PieceSources foot = FanRowSources(bellEnd, row, FanMember::HipFoot);
  cut.Styles[0] = foot.A.Style;
  cut.Pivots[0] = foot.A.Pivot;
  // Pivots at a foot are calculated at the complement of the edge's pitch: a pitch of 30 gives 60.
  cut.Deductions[0] = CalcPivot(foot.A.Pivot, 90 - edge.Pitch, edge.CornerAngle, 0, 0);
  // The rafter pointers start as null, and the cases below then measure from the facet's own
  // corners instead of from a rafter.
  const Rafter* pFirst = nullptr;
  const Rafter* pLast = nullptr;
  FindRafterRange(previous, pFirst, pLast);
  const Rafter* first = nullptr;
  const Rafter* last = nullptr;
  FindRafterRange(facet, first, last);
  switch (foot.A.Style) {
    case 2: SetAngledEnd(cut, 0, 90 - edge.Pitch); break;
    case 4: SetAngledEnd(cut, 0, 180 - edge.EaveCornerAngle); break;
    case 10: {
      // Half of the angle between the hip and the previous facet's last rafter, or its far edge
      // when it has no rafter.
      double a = pLast ? VertexAngle(previous.EaveEnd, pLast->Top, pLast->Foot) / 2
                       : VertexAngle(previous.EaveEnd, previous.EndTop, previous.EaveStart) / 2;
      double t = 0, ta = 0;
      GuardedTan(edge.Pitch, t);
      GuardedTan(a, ta);
      cut.Extras[0] = a;
      // The width left after the bevel. With width 60, deduction 100, pitch 45, OverhangFactor 40
      // and a of 20, it is 60 - (100 - 40) * 0.364, about 38.2.
      cut.FurtherExtras[0] = width - (cut.Deductions[0] - t * st.OverhangFactor) * ta;
      // When nothing of the width is left the bevel is dropped altogether; a deduction of 300 in
      // the same example gives about -34.6 and so clears the angles too.
      if (cut.FurtherExtras[0] <= 0) cut.Extras[0] = cut.Extras[1] = cut.FurtherExtras[0] = 0;
      break;
    }
    case 11:
      // A bell-end facet gets no half angle here; its extra keeps the value ClearEndCuts left.
      if (!IsBellEndFacet(previous))
        cut.Extras[0] = pLast ? VertexAngle(pLast->Foot, pLast->Top, previous.EaveEnd) / 2
                              : VertexAngle(previous.EaveStart, previous.StartTop, previous.EaveEnd) / 2;
      if (!IsBellEndFacet(facet))
        cut.Extras[1] = last ? VertexAngle(facet.EaveStart, last->Top, last->Foot) / 2
                             : VertexAngle(facet.EaveStart, facet.StartTop, facet.EaveEnd) / 2;
      cut.Extras[2] = 90 - edge.PlanAngle;
      cut.Extras[3] = 90 - GetFacetEdge(facet, false).PlanAngle;
      break;
    case 12:
      // Unlike the two cases above, these angles are taken on the plan and not halved; both then
      // go through PitchBand.
      cut.Extras[0] =
          pLast ? VertexAngle(OnPlan(pLast->Foot), OnPlan(pLast->Top), OnPlan(previous.EaveEnd))
                : VertexAngle(OnPlan(previous.EaveStart), OnPlan(previous.StartTop), OnPlan(previous.EaveEnd));
      cut.Extras[1] = first ? VertexAngle(OnPlan(facet.EaveStart), OnPlan(first->Top), OnPlan(first->Foot))
                            : VertexAngle(OnPlan(facet.EaveStart), OnPlan(facet.StartTop), OnPlan(facet.EaveEnd));
      PitchBand(cut.Extras[0]);
      PitchBand(cut.Extras[1]);
      break;
    default: break;
  }
}

// Puts the hip at the facet's start edge. The foot has to be cut before the length is taken,
// because CutHipFoot sets a deduction: slope 500, edge 4000 and deductions of 30 and 20 give a bar
// of 4450.
void DoHip(const SetupRecord& roof, RoofSegment& facet) {
  const SetupRecord* hip = RoofSetup(SetupTables.Hips, facet.RoofCalc.EdgeSetups[0]);
  // EdgeSetups numbers a hip, a valley or a rafter setup depending on the edge, so the record
  // found counts only if the edge really is a hip.
  if (!facet.HipAtStart || !hip) return;
  ClearEndCuts();
  uint8_t& error = RoofErrorByte(HipPutError);
  EndCutRecord& cut = RoofStep.EndCuts[0];
  RoofSegment& previous = RingPrevious(CurrentStructure().RoofSegments, facet);
  FacetEdge edge = GetFacetEdge(facet, true);
  double plan = 0, slope = 0;
  double width = CalcPivot(GetInt16Field(*hip, HipField::WidthPivot), edge.PlanAngle, 0, 0, 0);
  double tangent = 0;
  // A corner angle whose complement has no tangent, or an overhang that can't be projected, sets
  // the put error and leaves the hip out.
  if (!EaveProjection(facet, edge.CornerAngle, edge.Pitch, plan, slope) ||
      !GuardedTan(90 - edge.CornerAngle, tangent)) {
    error = 1;
    return;
  }
  // A corner of 90 corrects nothing; at 60, a width of 60 gives tan 30 times 60, about 34.6.
  if (EavesCodeIn(EavesCodeSet::EdgeCorrection)) cut.Deductions[1] = tangent * width;
  if (const SetupRecord* bellEnd = RoofSetup(SetupTables.BellEnds, facet.RoofCalc.BellEnds[0]))
    CutHipFoot(*bellEnd, facet.RoofCalc.FanNumbers[0], facet, previous, width);
  int32_t top = GetInt16Field(*hip, HipField::TopStyle);
  cut.Styles[1] = top;
  // With a pitch of 40, style 2 gives an angle of 130 and style 3 one of 25.
  if (top == 2) SetAngledEnd(cut, 1, edge.Pitch + 90);
  if (top == 3) SetAngledEnd(cut, 1, (90 - edge.Pitch) / 2);
  double length = slope + edge.Length - cut.Deductions[0] - cut.Deductions[1];

  PositionList positions;
  Point3D from = facet.EaveStart;
  // The projection and one deduction go into the first spacing alone, or into the closing one when
  // no jack rafter meets the hip. With the figures above and jack tops at 1000 and 2500, the
  // spacings are 1480, 1500 and 1470, which add up to the bar's 4450.
  double carried = slope - cut.Deductions[1];
  for (const Rafter* r : NextHipPosition(previous, facet)) {
    AppendListSpacing(positions, Distance3D(from, r->Top) + carried, -1, -1);
    carried = 0;
    from = r->Top;
  }
  AppendListSpacing(positions, Distance3D(from, facet.StartTop) + carried - cut.Deductions[0], -1, -1);

  PutArgs bar = MemberPut(cut);
  bar.Reference = 2;
  bar.SecondDimension = edge.Pitch;
  bar.Component = edge.Reference;
  bar.Side = facet.OwnNumber;
  bar.Positions1 = &positions;
  bar.FirstLength = bar.SecondLength = length;
  bar.Origin = OriginHipBar;
  Put2ListRoof(ListAt(*hip, HipLayout, HipField::Bar), bar, error);
  // The hip items come from the roof system, not the hip setup. They keep the bar's cuts but drop
  // the extras, and their length is measured on the plan.
  PutArgs items = MemberPut(cut);
  items.Extra1 = items.Extra2 = items.Extra3 = items.Extra4 = items.Extra5 = items.Extra6 = 0;
  items.SecondDimension = 0;
  items.Side = facet.OwnNumber;
  items.FirstLength = items.SecondLength = PlanDistance(facet.EaveStart, facet.StartTop);
  items.Origin = OriginHipItems;
  Put2ListRoof(ListAt(roof, RoofSystemLayout, RoofSystemField::HipItems), items, error);
}

// One side piece of a valley: the projection of the overhang along the
// edge and the piece put; gives the piece's reach (projection and edge).
double PutValleySide(const SetupRecord& roof, const SetupRecord& valley, const RoofSegment& valleyFacet,
                     const RoofSegment& facet, bool thisSide, uint8_t& error) {
  ClearEndCuts();
  EndCutRecord& cut = RoofStep.EndCuts[0];
  FacetEdge edge = GetFacetEdge(facet, thisSide);
  double plan = 0, slope = 0;
  // The overhang is projected from the facet that starts at the valley for both pieces; only the
  // angles and the pitch come from the piece's own facet. A failure returns 0, so the other side
  // decides the reach.
  if (!EaveProjection(valleyFacet, edge.CornerAngle, edge.Pitch, plan, slope)) {
    error = 1;
    return 0;
  }
  int pivotField = thisSide ? RoofSystemField::ValleyThisPivot : RoofSystemField::ValleyPreviousPivot;
  // The two pieces are mirrored: the previous facet's has its foot at end 0, this facet's at end
  // 1.
  std::size_t footEnd = thisSide ? 1 : 0;
  std::size_t topEnd = 1 - footEnd;
  cut.Deductions[footEnd] = CalcPivot(GetInt16Field(roof, pivotField), 90 - edge.Pitch, edge.CornerAngle, 0, 0);
  if (GetInt16Field(roof, RoofSystemField::ValleyEndStyle) == AngledValleyEnds)
    SetAngledEnd(cut, static_cast<int>(footEnd), 180 - edge.EaveCornerAngle);
  if (GetInt16Field(valley, ValleyField::SecondEndStyle) == 4)
    SetAngledEnd(cut, static_cast<int>(topEnd), 180 - edge.TopCornerAngle);
  // The reach is kept free of the piece's deductions, because the valley bar takes its own from
  // it.
  double reach = slope + edge.Length;
  PutArgs args = MemberPut(cut);
  args.Reference = 2;
  args.SecondDimension = edge.Pitch;
  args.Component = edge.Reference;
  args.FlagByte = thisSide ? 4 : 3;
  args.Side = facet.OwnNumber;
  args.FirstLength = args.SecondLength = reach - cut.Deductions[0] - cut.Deductions[1];
  args.Origin = thisSide ? OriginValleyThis : OriginValleyPrevious;
  Put2ListRoof(ListAt(valley, ValleyLayout, thisSide ? ValleyField::ThisSide : ValleyField::PreviousSide), args, error);
  return reach;
}

// Puts the valley at the facet's start edge, the side pieces before the bar because the bar's
// length comes from the longer reach. Reaches of 4520 and 4500 with a bar deduction of 20 give
// 4500.
void DoValley(const SetupRecord& roof, RoofSegment& s) {
  const SetupRecord* valley = RoofSetup(SetupTables.Valleys, s.RoofCalc.EdgeSetups[0]);
  if (!s.ValleyAtStart || !valley) return;
  uint8_t& error = RoofErrorByte(ValleyPutError);
  const RoofSegment& previous = RingPrevious(CurrentStructure().RoofSegments, s);
  double reach = std::max(PutValleySide(roof, *valley, s, previous, false, error),
                          PutValleySide(roof, *valley, s, s, true, error));
  // The record still holds the cuts of a side piece, which must not pass to the bar.
  ClearEndCuts();
  ++RoofStep.Labour.Valleys;
  FacetEdge edge = GetFacetEdge(s, true);
  double deduction =
      CalcPivot(GetInt16Field(roof, RoofSystemField::ValleyBarPivot), 90 - edge.Pitch, edge.CornerAngle, 0, 0);
  PutArgs bar = MemberPut(RoofStep.EndCuts[0]);
  bar.Reference = 2;
  bar.SecondDimension = edge.Pitch;
  bar.Component = edge.Reference;
  bar.Side = s.OwnNumber;
  bar.FirstLength = bar.SecondLength = reach - deduction;
  bar.Origin = OriginValleyBar;
  Put2ListRoof(ListAt(*valley, ValleyLayout, ValleyField::Bar), bar, error);
}

// Puts a rafter in place of a hip at one edge of a bell-end facet. The edge's setup number refers
// to the rafters here, and failures go to the rafters' error byte. An edge without a rafter setup
// is skipped with no error.
void DoDisplacedHip(const RoofSegment& facet, bool left) {
  FacetEdge edge = GetFacetEdge(facet, left);
  if (!edge.DisplacedHip) return;
  ClearEndCuts();
  EndCutRecord& cut = RoofStep.EndCuts[0];
  const EndSource source = FacetRidgeSources(facet, RidgeMember::DisplacedHip).A;
  const SetupRecord* rafter = RoofSetup(SetupTables.Rafters, facet.RoofCalc.EdgeSetups[EdgeIndex(left)]);
  if (!rafter) return;
  uint8_t& error = RoofErrorByte(RafterPutError);
  double plan = 0, slope = 0;
  if (!EaveProjection(facet, edge.CornerAngle, edge.Pitch, plan, slope)) {
    error = 1;
    return;
  }
  cut.Styles[0] = source.Style;
  cut.Pivots[0] = source.Pivot;
  cut.Deductions[0] = CalcPivot(source.Pivot, 90 - edge.Pitch, edge.CornerAngle, 0, 0);
  if (source.Style == 2) SetAngledEnd(cut, 0, 90 - edge.Pitch);
  if (GetInt16Field(*rafter, RafterField::TopStyle) == 2) SetAngledEnd(cut, 1, edge.Pitch + 90);
  PutArgs args = RafterPiecePut(cut, facet, edge.Reference,
                                slope + edge.Length - cut.Deductions[0] - cut.Deductions[1], OriginDisplacedHip);
  // These replace whatever RafterPiecePut set: a pitch of 30 gives pivot angles of 60 at the foot
  // and 30 at the top.
  args.PivotAngle1 = 90 - edge.Pitch;
  args.PivotAngle2 = edge.Pitch;
  Put2ListRoof(ListAt(*rafter, RafterLayout, RafterField::Main), args, error);
}

}  // namespace

// Sorts the jacks of both facets by the distance of their tops from the hip's foot and merges
// them. The pointers lead into the facets' own rafter lists, so the result lasts only while those
// lists are unchanged.
std::vector<const Rafter*> NextHipPosition(const RoofSegment& previous, const RoofSegment& facet) {
  std::vector<const Rafter*> theirs, ours, merged;
  for (const Rafter& r : previous.Rafters.Nodes)
    if (r.Kind == RafterHipJack && !r.Side) theirs.push_back(&r);
  for (const Rafter& r : facet.Rafters.Nodes)
    if (r.Kind == RafterHipJack && r.Side) ours.push_back(&r);
  auto reach = [&](const Rafter* r) { return Distance3D(facet.EaveStart, r->Top); };
  auto byReach = [&](const Rafter* a, const Rafter* b) { return reach(a) < reach(b); };
  std::stable_sort(theirs.begin(), theirs.end(), byReach);
  std::stable_sort(ours.begin(), ours.end(), byReach);
  std::size_t i = 0, j = 0;
  while (i < theirs.size() || j < ours.size()) {
    // With theirs at 1000, ours at 1000.4 still goes first, but ours at 1000.6 follows. Testing
    // for an exhausted list first keeps both indexes in range.
    bool takeOurs = i == theirs.size() || (j < ours.size() && reach(ours[j]) <= reach(theirs[i]) + 0.5);
    merged.push_back(takeOurs ? ours[j++] : theirs[i++]);
  }
  return merged;
}

void DoHips() {
  // DoHip needs the roof record for the hip items, so without a roof system no bars are put
  // either.
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) DoHip(*roof, s);
}

void DoValleys() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) DoValley(*roof, s);
}

void DoDisplacedHips() {
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    // Facets outside a bell end are passed over; DoDisplacedHip then drops an edge that isn't
    // marked as a displaced hip.
    if (!IsBellEndFacet(s)) continue;
    DoDisplacedHip(s, true);
    DoDisplacedHip(s, false);
  }
}

}  // namespace kelvor
