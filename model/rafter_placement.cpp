/*
 * Rebuilds a facet's automatic rafters: the old list is emptied, bell-end rafters come first, then
 * rafters under the window joints or at even spacing with extra ones along the hips, and the
 * geometry follows. Candidates from the steps here pass through AddRafter, which refuses one too
 * close to a rafter already in the list, so the order of the steps decides which rafter wins. When
 * a facet's length changes, rafters placed by hand are not rebuilt but rescaled.
 */
#include "model/rafter_placement.h"

#include <cmath>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/bell_end_rafters.h"
#include "model/editor_hooks.h"
#include "model/plan_passes.h"
#include "model/rafter_geometry.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "model/spread_evenly.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// A spacing block's three hip sets from value First on: each a minimum edge
// and three percentages.
template <std::size_t N>
std::array<HipSet, 3> HipSetsOf(const std::array<double, N>& block, std::size_t first) {
  std::array<HipSet, 3> sets;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    // Four values make a set: with First 1 the sets begin at values 1, 5 and 9, with First 2 at 2,
    // 6 and 10. The block must hold at least First + 12 values.
    std::size_t at = first + 4 * k;
    sets[k] = HipSet{block[at], {block[at + 1], block[at + 2], block[at + 3]}};
  }
  return sets;
}

// The rafters under one side's joints, D the distance from the facet's
// measuring end to the side's. Sides numbered right to left are measured
// from the facet's end, and each of their rafters is turned round as it is
// placed; the rafters the facet had already (its bell end's) stay where
// they are.
void SideJointRafters(RoofSegment& segment, const PlanSide& side, double d) {
  const bool rtl = CurrentStructure().RightToLeft;
  // Walking from the side's end swaps the two deductions, so that d1 is the one met first.
  const double d1 = rtl ? side.EndDeduction : side.StartDeduction;
  const double d2 = rtl ? side.StartDeduction : side.EndDeduction;
  // On a facet of total length 5000 measured from its end, a distance of 800 becomes position
  // 4200.
  auto place = [&](double at) { AddRafter(segment, rtl ? segment.TotalLength - at : at, 0); };
  double x = d + d1;
  // The middle of the deduction: with d 300 and d1 100 the first module begins at 400 and this
  // rafter goes to 350.
  place(x - d1 / 2);
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    const Module* m = SideModule(side, i);
    if (!m) continue;
    // Under the bars that meet the window's head.
    if (!m->Blank)
      for (const WindowBox& b : m->Boxes.Nodes)
        if (b.Outline.Top && !b.Outline.Right && !b.Internal) place(x + b.RightX);
    x += m->Window.Width;
    // No junction follows the last module. Between modules the rafter goes to the middle of the
    // junction: after a module 1200 wide with a junction of 40 it stands 1220 from the module's
    // beginning, and the next module begins at 1240.
    if (i < side.ModuleCount) {
      place(x + m->JunctionAllowance / 2);
      x += m->JunctionAllowance;
    }
  }
  place(x + d2 / 2);
}

}  // namespace

bool AddRafter(RoofSegment& segment, double x, uint8_t creator) {
  for (const Rafter& r : segment.Rafters.Nodes)
    if (std::fabs(x - r.Position) < SmallestRafterGap) return false;
  // With no extensions or corner distances, a facet of length 4000 has the limits 200 and 3800.
  const double low = SmallestRafterGap - segment.StartExtension - segment.StartCornerDistance;
  const double high = segment.Length + segment.EndExtension + segment.EndCornerDistance - SmallestRafterGap;
  if (!RealInRange(low, high, x)) return false;
  Rafter& r = GetNewLink(segment.Rafters);
  // A starting kind; CalcRafterEnds settles the final one from the edges that the rafter's line
  // crosses.
  r.Kind = RafterCommon;
  r.RoofLightStart = 0;
  r.RoofLightLength = 0;
  r.Creator = creator;
  r.Mark = 0;
  r.Position = x;
  return true;
}

void DoAutoDistance(RoofSegment& segment, double spacing) {
  const SetupRecord* system = CurrentRoofSystem();
  double a = 0, b = 0;
  if (system && segment.TopEdge && GetFlagField(*system, RoofSystemRec::AddDistributionAllowance)) {
    const double offset = GetRealField(*system, RoofSystemRec::DistributionAllowance);
    if (segment.HipAtStart) a = offset + segment.StartInset;
    if (segment.HipAtEnd) b = offset + segment.EndInset;
  }
  const double span = segment.TotalLength - a - b;
  if (span <= 0 || spacing <= 0) return;
  const int32_t whole = RoundEps(span);
  // Rounding up keeps the gaps within the spacing: a span of 5000 at spacing 600 gives 9 gaps of
  // about 556, and so 8 rafters between the ends.
  int32_t n = CeilReal(SafeDivide(span, spacing, 0));
  // Gaps below a millimetre place nothing more: the rafters would stand
  // closer than the rules allow.
  if (n > whole) n = whole;
  if (n < 1) return;
  // The charge is released at the end with the same size and count, so a return added in between
  // must release it too.
  if (!ChargeBlock(sizeof(int16_t), n)) FatalError("Out of Memory in DoAutoDistance", "", n);
  std::vector<int32_t> gaps(static_cast<std::size_t>(n), 0);
  SpreadEvenly(whole, segment.Direction < 180, gaps);
  double x = 0;
  if (!RealEqual(a, 0)) {
    x = a;
    AddRafter(segment, a, 0);
  }
  // The last gap is not walked, because it ends at the far end of the span, where the rafter at
  // the hip offset or the facet's end lies.
  for (int32_t k = 0; k + 1 < n; ++k) {
    x += gaps[static_cast<std::size_t>(k)];
    AddRafter(segment, x, 0);
  }
  if (!RealEqual(b, 0)) AddRafter(segment, segment.TotalLength - b, 0);
  ReleaseCharge(static_cast<int64_t>(sizeof(int16_t)) * n);
}

void PlaceHipSet(RoofSegment& segment, bool atStart, const HipSet& set, bool& placed) {
  placed = false;
  const double edge = atStart ? segment.TrueStartEdgeLength : segment.TrueEndEdgeLength;
  const double angle = atStart ? segment.TrueStartCornerAngle : segment.TrueEndCornerAngle;
  // Turns distances from the end corner into positions from the start. An edge of 3000 at 60
  // degrees with 50 percent lies 750 along the eave: position 750 at the start, or 5250 at the end
  // of a facet of total length 6000.
  const double base = atStart ? 0 : -segment.TotalLength;
  // The facet widens at a corner of 90 or more: that edge is no hip.
  if (edge <= set.MinimumEdge || angle >= 90) return;
  for (double p : set.Percentages) {
    if (p <= 0) continue;
    AddRafter(segment, std::fabs(base + CosDeg(angle) * edge * p / 100), 0);
    placed = true;
  }
}

void DistributeWithHipSets(RoofSegment& segment, double spacing, const std::array<HipSet, 3>& sets) {
  // The even rafters go first, so a hip rafter that falls too near one of them is refused.
  if (spacing > 0) DoAutoDistance(segment, spacing);
  for (bool atStart : {true, false}) {
    bool placed = false;
    for (const HipSet& set : sets) {
      PlaceHipSet(segment, atStart, set, placed);
      // A later set is tried when the hip is too short for this one or it has no percentage above
      // 0.
      if (placed) break;
    }
  }
}

void DistributeRafters(RoofSegment& segment) {
  // The two blocks differ in layout: both begin with the spacing, but the triangular one holds the
  // centre-rafter length in value 1, which moves its hip sets on to value 2.
  if (segment.TopEdge) {
    DistributeWithHipSets(segment, segment.Spacing2[0], HipSetsOf(segment.Spacing2, 1));
  } else {
    DistributeWithHipSets(segment, segment.Spacing1[0], HipSetsOf(segment.Spacing1, 2));
    if (segment.TotalLength > segment.Spacing1[1]) AddRafter(segment, segment.TotalLength / 2, 0);
  }
  // AddRafter appends in order of placing, while roof lights are fitted between a rafter and the
  // next in the list, so the list must follow position.
  SortRafterList(segment.Rafters);
}

void RaftersUnderJoints(RoofSegment& segment) {
  Structure& st = CurrentStructure();
  const bool rtl = st.RightToLeft;
  for (PlanSide& side : st.PlanSides.Nodes) {
    if (side.RoofSegmentNumber != segment.OwnNumber) continue;
    if (!RealEqual(RingPrevious(st.PlanSides, side).EndEndOffset, 0)) continue;
    double d = 0;
    if (rtl) {
      d = PlanDistance(segment.EaveEnd, side.End);
      if (!RealEqual(side.EndEndOffset, 0)) d = -d;
      d += segment.EndExtension;
    } else {
      // PlanDistance has no sign, so a side with an offset at this end is counted backwards from
      // the eave corner. A distance of 150 with an extension of 400 gives 250 with an offset and
      // 550 without.
      d = PlanDistance(segment.EaveStart, side.Start);
      if (!RealEqual(side.StartEndOffset, 0)) d = -d;
      d += segment.StartExtension;
    }
    SideJointRafters(segment, side, d);
  }
  SortRafterList(segment.Rafters);
}

void SetSegmentRafters(RoofSegment& segment) {
  const SetupRecord* system = CurrentRoofSystem();
  if (!system || GetInt16Field(*system, RoofSystemRec::FlatRoof) != 0) return;
  if (!segment.Active || segment.NotAFacet || !segment.AutoRafters) return;
  EditorHooks.MarkDesignChanged();
  // Emptied before any placing, as AddRafter would otherwise refuse new rafters near the old ones.
  FreeListNodes(segment.Rafters);
  if (segment.TopEdge && BellEndHasRafters()) PlaceBellEndRafters(segment);
  if (segment.RaftersUnderJoints)
    RaftersUnderJoints(segment);
  else if (segment.SpacedRafters)
    DistributeRafters(segment);
  UpdateSegmentGeometry(segment);
  ClearRafterMarks(segment);
}

void SetAllRafters() {
  for (RoofSegment& segment : CurrentStructure().RoofSegments.Nodes) SetSegmentRafters(segment);
}

void SetSideRafters(const PlanSide& side) {
  if (side.RoofSegmentNumber <= 0) return;
  double direction = 0;
  if (RoofSegment* segment = GetRoofThetap_p(side.RoofSegmentNumber, direction)) SetSegmentRafters(*segment);
}

void RescaleSegmentRafters(RoofSegment& segment, bool force) {
  if (!force && segment.AutoRafters) return;
  if (RealEqual(segment.OldTotalLength, 0)) return;
  // From 4000 to 5000 the ratio is 1.25, and a rafter at 1000 moves to 1250. The old length is not
  // updated here, so a second call with the same lengths would scale again.
  const double r = SafeDivide(segment.TotalLength, segment.OldTotalLength, 1);
  for (Rafter& rafter : segment.Rafters.Nodes) {
    rafter.Position *= r;
    // Back to common so that CalcRafterEnds tries the valley test again, which it skips for hip
    // jacks and full rafters.
    if (rafter.Kind != RafterFixed) rafter.Kind = RafterCommon;
  }
}

void RescaleAllRafters(bool force) {
  for (RoofSegment& segment : CurrentStructure().RoofSegments.Nodes) RescaleSegmentRafters(segment, force);
}

}  // namespace kelvor
