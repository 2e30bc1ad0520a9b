/*
 * Derives the heights of the structure from its roof slope and checks or resets the rafters along
 * a facet. The base heights and the frame height are linked by the overhang factor, which is
 * divided by the cosine of a facet's pitch to measure it upright. The functions work on the
 * current structure and rely on pitches, top points and total lengths already being up to date.
 */
#include "model/roof_heights.h"

#include <utility>

#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "model/rafter_geometry.h"
#include "model/rafter_placement.h"
#include "model/segment_geometry.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

constexpr int16_t LeanToShape = 1;
constexpr int32_t LeanToReferenceSegment = 3;

// The overhang factor upright on a slope of Pitch.
double UprightDepth(double factor, double pitch) { return SafeDivide(factor, CosDeg(pitch), 0); }

}  // namespace

void CalcSegmentEaveHeights(RoofSegment& s) {
  const Structure& st = CurrentStructure();
  // Both heights are zeroed before the test, so a facet that is left out does not keep old ones.
  s.EaveStart.Z = 0;
  s.EaveEnd.Z = 0;
  if (st.RoofSystemNumber <= 0 || !s.Active || s.NotAFacet) return;
  s.EaveStart.Z = CalcEaveHeight(st.BaseHeight, s.EaveStart, s.StartTop, st.OverhangFactor);
  s.EaveEnd.Z = CalcEaveHeight(st.BaseHeight, s.EaveEnd, s.EndTop, st.OverhangFactor);
}

void CalcAllEaveHeights() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) CalcSegmentEaveHeights(s);
}

void SetBaseHeightFromSegment(RoofSegment& s) {
  CalcSegmentPitch(s);
  Structure& st = CurrentStructure();
  // The pitch is refreshed first because the depth depends on it. With an eave start at 2500, a
  // factor of 100 and a pitch of 60, the depth is 100 / 0.5 = 200 and the base 2300.
  st.BaseHeight = s.EaveStart.Z - UprightDepth(st.OverhangFactor, s.Pitch);
}

void CRBHeight() {
  Structure& st = CurrentStructure();
  if (st.RoofSystemNumber <= 0) {
    st.RoofBaseHeight = st.Height;
    return;
  }
  const RoofSegment* reference = nullptr;
  if (st.ShapeNumber == LeanToShape) {
    double direction = 0;
    reference = GetRoofThetap_p(LeanToReferenceSegment, direction);
  } else {
    for (const RoofSegment& s : st.RoofSegments.Nodes)
      if (!s.NotRoofed && !RealClose(s.Pitch, 90)) {
        reference = &s;
        break;
      }
  }
  if (!reference) {
    FatalError("Error in CRBHeight", "", 0);
    return;
  }
  // The stored pitch is used as it stands, unlike in SetBaseHeightFromSegment.
  st.RoofBaseHeight = st.Height - UprightDepth(st.OverhangFactor, reference->Pitch);
}

void KeepOldGeometry() {
  Structure& st = CurrentStructure();
  st.OldBaseHeight = st.BaseHeight;
  st.OldRoofBaseHeight = st.RoofBaseHeight;
  st.OldHeight = st.Height;
  for (PlanSide& side : st.PlanSides.Nodes) side.OldLength = side.Length;
  for (RoofSegment& s : st.RoofSegments.Nodes) s.OldTotalLength = s.TotalLength;
}

void SideAllowanceTotal(double& total, const PlanSide& side) {
  total = side.StartDeduction + side.EndDeduction;
  // A junction lies between two modules, so 4 modules have 3 allowances to add. A slot without a
  // module adds nothing.
  for (int i = 1; i <= side.ModuleCount - 1 && i <= SideModuleSlots; ++i)
    if (const Module* m = SideModule(side, i)) total += m->JunctionAllowance;
}

void SideEndDeductionsMM(const PlanSide& side, int32_t& first, int32_t& second) {
  first = RoundEps(side.StartDeduction);
  second = RoundEps(side.EndDeduction);
  if (CurrentStructure().RightToLeft) std::swap(first, second);
}

void CheckRafterSpacing(const RoofSegment& s, bool& tooClose, bool& beyond) {
  tooClose = false;
  beyond = false;
  // The corner lies before position 0, hence the minus sign: with a corner distance of 50, a first
  // rafter at 120 has a gap of 170 and is too close.
  double previous = CurrentStructure().FurtherRoofOption ? -s.EndCornerDistance : -s.StartCornerDistance;
  for (const Rafter& r : s.Rafters.Nodes) {
    if (tooClose || beyond) break;
    // Rafters are expected in rising order of position; one out of order gives a negative gap and
    // counts as too close.
    tooClose = r.Position - previous < SmallestRafterGap;
    beyond = r.Position > s.TotalLength;
    previous = r.Position;
  }
  // This checks the gap from the last rafter looked at to the end. A rafter beyond the end makes
  // it negative, so beyond is reported together with too close.
  if (s.TotalLength - previous < SmallestRafterGap) tooClose = true;
}

void MarkRaftersAuto(RoofSegment& s) {
  for (Rafter& r : s.Rafters.Nodes)
    if (r.Kind != RafterFixed) r.Kind = RafterCommon;
}

void MarkAllRaftersAuto() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) MarkRaftersAuto(s);
}

}  // namespace kelvor
