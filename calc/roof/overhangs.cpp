#include "calc/roof/overhangs.h"

#include <algorithm>

#include "calc/roof/roof_helpers.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

bool TakesNoOverhang(const RoofSegment& s) {
  return !IsProperFacet(s) || RealClose(s.Pitch, 90) || RealClose(s.Pitch, 0);
}

void MarkOverhangsDone(LinkedList<RoofSegment>& ring) {
  for (RoofSegment& s : ring.Nodes) s.RoofCalc.OverhangDone = TakesNoOverhang(s);
}

// How much the member along an edge takes from the overhang carried round
// it: half the wider size of a displaced hip's rafter, the width pivot of a
// hip, the edge pivot of a valley.
double EdgeDeduction(const RoofSegment& s, bool left) {
  FacetEdge e = GetFacetEdge(s, left);
  int32_t n = s.RoofCalc.EdgeSetups[EdgeIndex(left)];
  if (n <= 0) return 0;
  if (e.DisplacedHip) {
    const SetupRecord* rafter = RoofSetup(SetupTables.Rafters, n);
    if (!rafter) return 0;
    return std::max(GetRealField(*rafter, RafterField::EdgeSize1), GetRealField(*rafter, RafterField::EdgeSize2)) / 2;
  }
  if (e.Hip) {
    const SetupRecord* hip = RoofSetup(SetupTables.Hips, n);
    return hip ? CalcPivot(GetInt16Field(*hip, HipField::WidthPivot), e.PlanAngle, 0, 0, 0) : 0;
  }
  if (e.Valley) {
    const SetupRecord* valley = RoofSetup(SetupTables.Valleys, n);
    return valley ? CalcPivot(GetInt16Field(*valley, ValleyField::EdgePivot), e.PlanAngle, 0, 0, 0) : 0;
  }
  return 0;
}

// TanDeg(90 - Angle) times the deduction, 0 where the tangent has no value.
double CornerCorrection(double deduction, double angle) {
  double t = 0;
  GuardedTan(90 - angle, t);
  return deduction * t;
}

// S takes N's overhang carried round the edge they share (N's start edge
// when S lies before N).
void CarryOverhang(const RoofSegment& n, RoofSegment& s, bool sBeforeN) {
  bool nLeft = sBeforeN;
  double nCorner = GetFacetEdge(n, nLeft).CornerAngle;
  double sCorner = GetFacetEdge(s, !nLeft).CornerAngle;
  double t = 0;
  if (!DivideBySin(n.HorizontalOverhang, nCorner, t)) return;
  if (EavesCodeIn(EavesCodeSet::EdgeCorrection))
    t = t - CornerCorrection(EdgeDeduction(n, nLeft), nCorner) + CornerCorrection(EdgeDeduction(s, !nLeft), sCorner);
  s.HorizontalOverhang = t * SinDeg(sCorner);
}

// The facet to start a run from: the first bell-end facet not done, else
// the first facet not done.
RoofSegment* NextRunStart(LinkedList<RoofSegment>& ring) {
  for (RoofSegment& s : ring.Nodes)
    if (!s.RoofCalc.OverhangDone && IsBellEndFacet(s)) return &s;
  for (RoofSegment& s : ring.Nodes)
    if (!s.RoofCalc.OverhangDone) return &s;
  return nullptr;
}

}  // namespace

double StartOverhang(double pitch) {
  const Structure& st = CurrentStructure();
  const SetupRecord* roof = CurrentRoofSystem();
  double depth = 0;
  if (EavesCodeIn(EavesCodeSet::DepthTerm)) {
    depth = SinDeg(pitch) * st.OverhangFactor;
    if (EavesCodeIn(EavesCodeSet::NegatedDepth)) depth = -depth;
  }
  double projection = 0;
  if (EavesCodeIn(EavesCodeSet::PlainProjection))
    projection = st.RoofSystemSize;
  else if (EavesCodeIn(EavesCodeSet::CosineProjection))
    projection = CosDeg(pitch) * st.RoofSystemSize;
  else if (roof)
    projection = CalcPivot(GetInt16Field(*roof, RoofSystemField::EavesPivot), pitch, 0, 0, 0);
  double fixed = roof ? GetRealField(*roof, RoofSystemField::FixedOverhang) : 0;
  return depth + projection + fixed;
}

void CalcHOverHangs() {
  Structure& st = CurrentStructure();
  LinkedList<RoofSegment>& ring = st.RoofSegments;
  MarkOverhangsDone(ring);
  while (RoofSegment* start = NextRunStart(ring)) {
    start->HorizontalOverhang = StartOverhang(start->Pitch);
    start->RoofCalc.OverhangDone = 1;
    for (RoofSegment* n = start;;) {
      RoofSegment& s = RingPrevious(ring, *n);
      if (s.RoofCalc.OverhangDone || s.ValleyAtEnd) break;
      CarryOverhang(*n, s, true);
      s.RoofCalc.OverhangDone = 1;
      n = &s;
    }
    for (RoofSegment* n = start;;) {
      RoofSegment& s = RingNext(ring, *n);
      if (s.RoofCalc.OverhangDone || s.ValleyAtStart) break;
      CarryOverhang(*n, s, false);
      s.RoofCalc.OverhangDone = 1;
      n = &s;
    }
  }
  MarkOverhangsDone(ring);
  if (!EavesCodeIn(EavesCodeSet::FinalDepth)) return;
  for (RoofSegment& s : ring.Nodes)
    if (!s.RoofCalc.OverhangDone) s.HorizontalOverhang += SinDeg(s.Pitch) * st.OverhangFactor;
}

}  // namespace kelvor
