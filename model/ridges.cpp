/*
 * Lays a roof's ridges on the plan and finds the point where the hip or valley from each facet's
 * start corner ends on them. RebuildRidges fills the ridge list from the definitions; UpdateRidges
 * then turns that list into end points, searches the corners and hands each result to the
 * neighbouring facet. Everything is read from and written to the current structure, and the steps
 * depend on what earlier ones left there. Facets name a ridge by its position in the list, counted
 * from 1, with 0 for none.
 */
#include "model/ridges.h"

#include <cmath>
#include <vector>

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/rafter_geometry.h"
#include "model/roof_queries.h"
#include "model/segment_geometry.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

// The best top point found so far for the facet being searched.
struct HipCandidate {
  bool Found = false;
  Point3D Point;
  double Distance = 0;   // squared, from the facet's eave start
  double Deviation = 0;  // of the ridge from the eave's direction
  int16_t Ridge = 0;
  uint8_t EndFlag = 0;
};

// Keeps P when it is nearer to the eave start than the best so far, or as
// near (within 0.5) with its ridge closer to parallel with the eave.
void OfferHipPoint(const RoofSegment& s, HipCandidate& best, const Point3D& p, double ridgeDirection, int16_t ridge,
                   uint8_t endFlag) {
  double dy = s.EaveStart.Y - p.Y, dx = s.EaveStart.X - p.X;
  double d = dy * dy + dx * dx;
  double a = AngleDeviation(ridgeDirection, s.Direction);
  // The tolerance applies to squared distances: 1000000 and 1000000.3 count as equally near, and
  // the smaller deviation then decides. The first offer is taken without comparison, because
  // Distance and Deviation hold nothing real until Found is set.
  bool better = !best.Found || (RealClose(d, best.Distance) ? a < best.Deviation : d < best.Distance);
  if (better) best = HipCandidate{true, Point3D{p.X, p.Y, 0}, d, a, ridge, endFlag};
}

bool SamePlanPoint(const Point3D& a, const Point3D& b) { return RealClose(a.X, b.X) && RealClose(a.Y, b.Y); }

}  // namespace

double EvalRidgeRefs(const LinkedList<RidgeRef>& list) {
  const Structure& s = CurrentStructure();
  double sum = 0;
  for (const RidgeRef& ref : list.Nodes) {
    double value = 0;
    bool slot = ref.Number >= 1 && ref.Number <= DimensionSlots;
    // Slot numbers count from 1. An unusable number leaves k at 0 so that the subtraction cannot
    // wrap, and the slot test below keeps that index from being read.
    std::size_t k = slot ? static_cast<std::size_t>(ref.Number - 1) : 0;
    switch (ref.Kind) {
      case TermIntegerSize: value = s.TypeIntegerSize; break;
      case TermWidth: value = slot ? s.OverallWidths[k] : 0; break;
      case TermHeight: value = slot ? s.OverallHeights[k] : 0; break;
      // A segment number is not limited to the dimension slots. RoofSideLength treats one above
      // the segment count as fatal and reads segment 1 for numbers below 2.
      case TermLength: value = RoofSideLength(ref.Number); break;
      default: value = 0;
    }
    // A zero divisor makes the term 0. With a width of 6000 over 2 and a segment length of 4000
    // over 4 the sum grows by 3000 and then by 1000, to 4000.
    sum += SafeDivide(value, ref.Divisor, 0);
  }
  return sum;
}

void RebuildRidges(bool force, bool& failed) {
  failed = false;
  Structure& s = CurrentStructure();
  if (s.RoofSystemNumber <= 0 || (!force && s.Ridges.Nodes.empty())) return;
  LinkedList<Ridge> kept;
  // The copy has to be taken before the list is freed, as it is the one source for putting the old
  // ridges back after a failure.
  CopyRidgeList(kept, s.Ridges);
  FreeListNodes(s.Ridges);
  for (const RidgeDef& def : s.RidgeDefs.Nodes) {
    if (failed) break;
    if (!def.Always && def.Variant != s.RoofOptions[0]) continue;
    Ridge& r = NewRidge(s.Ridges);
    r.FirstSegment = def.FirstSide;
    r.SecondSegment = def.SecondSide;
    r.FirstAlong = EvalRidgeRefs(def.FirstAlong);
    r.FirstAcross = EvalRidgeRefs(def.FirstAcross);
    r.SecondAlong = EvalRidgeRefs(def.SecondAlong);
    r.SecondAcross = EvalRidgeRefs(def.SecondAcross);
    // Equal values pass even when rounding puts the first slightly above the second, so a ridge
    // lying parallel to the eave is not refused. The failing ridge is already in the list by now;
    // the loop stops and the copy below replaces the partly built list.
    failed = (r.FirstAlong > r.SecondAlong && !RealEqual(r.FirstAlong, r.SecondAlong)) ||
             (r.FirstAcross > r.SecondAcross && !RealEqual(r.FirstAcross, r.SecondAcross));
  }
  if (failed) CopyRidgeList(s.Ridges, kept);
}

void CalcRidgeEndPoints() {
  for (Ridge& r : CurrentStructure().Ridges.Nodes) {
    // The results are cleared before the first continue, so a ridge that is skipped or rejected
    // keeps no length or validity from an earlier run.
    r.WorkWords = {};
    r.WallAtFirst = r.WallAtSecond = 0;
    r.Valid = 0;
    r.Length = 0;
    if (r.FirstSegment <= 0 || r.SecondSegment <= 0) continue;
    RoofPointFromSegment(r.FirstSegment, r.FirstAlong, r.FirstAcross, r.FirstEnd.X, r.FirstEnd.Y);
    RoofPointFromSegment(r.SecondSegment, r.SecondAlong, r.SecondAcross, r.SecondEnd.X, r.SecondEnd.Y);
    // Both ends must lie in the roof outline. The later searches pass over an invalid ridge, so
    // its end points are not offered to any corner.
    r.Valid = IsPointInRoof(r.FirstEnd.X, r.FirstEnd.Y) && IsPointInRoof(r.SecondEnd.X, r.SecondEnd.Y);
    if (!r.Valid) continue;
    r.Direction = Atan2Deg(r.FirstEnd.Y - r.SecondEnd.Y, r.FirstEnd.X - r.SecondEnd.X);
    // A ridge has no sense of travel, so a direction of 270 becomes 90 and compares like that of a
    // ridge measured from its other end.
    if (r.Direction >= 180) r.Direction -= 180;
    r.Length = PlanDistance(r.FirstEnd, r.SecondEnd);
  }
}

void ResetSegmentClassification() {
  Structure& st = CurrentStructure();
  for (RoofSegment& s : st.RoofSegments.Nodes) {
    // Active is decided afresh here. The hip search and the later classification only switch it
    // off, so this reset has to come before them.
    s.Active = st.RoofSystemNumber != 0 && !s.NotRoofed;
    s.Proper = 0;
    s.TopEdge = 0;
    s.StartTop = Point3D{};
    s.EndTop = Point3D{};
    s.RidgeDoubleSided = 0;
    s.StartRidge = s.EndRidge = 0;
    s.StartMember = s.EndMember = 0;
    s.HorizontalOverhang = 0;
    s.RoofCalc = FacetCalcValues{};
    ClearRafterGeometry(s.Rafters);
  }
}

void SetAllSegmentsRecalc(uint8_t value) {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) s.Recalc = value;
}

bool PointInCornerWedge(const RoofSegment& s, const Point3D& p) {
  // A point on the corner itself has no direction from it, so it is accepted before angles are
  // measured.
  if (SamePlanPoint(p, s.EaveStart)) return true;
  const RoofSegment& previous = RingPrevious(CurrentStructure().RoofSegments, s);
  double a1 = VertexAngle(OnPlan(p), OnPlan(s.EaveStart), OnPlan(s.InnerStart));
  double a2 = VertexAngle(OnPlan(previous.InnerEnd), OnPlan(previous.EaveEnd), OnPlan(p));
  // A point inside the corner splits its angle into two parts that add up to the whole. With Angle
  // 270 the corner spans 360 - 270 = 90, and a point giving 45 and 45 is accepted.
  return RealClose(a1 + a2, 360 - s.Angle);
}

void FindHipPoint(RoofSegment& s) {
  Structure& st = CurrentStructure();
  // Best starts with ridge 0. When no point is offered, that 0 reaches StartRidge and tells
  // FindAllHipPoints that the corner has no ridge.
  HipCandidate best;
  std::vector<Ridge*> ridges = RingNodes(st.Ridges);
  for (std::size_t i = 0; i < ridges.size(); ++i) {
    const Ridge& r = *ridges[i];
    int16_t number = static_cast<int16_t>(i + 1);
    // Invalid ridges have no end points of this pass: they take part in
    // neither search.
    if (!r.Valid) continue;
    if (CornerBelow180(s.Angle)) {
      // A valley: where this ridge, parallel to the eave, crosses another.
      if (!AnglesParallel(s.Direction, r.Direction)) continue;
      for (std::size_t j = 0; j < ridges.size(); ++j) {
        const Ridge& r2 = *ridges[j];
        Point3D at;
        if (j == i || !r2.Valid ||
            !IntersectLines(r.FirstEnd.X, r.FirstEnd.Y, r.SecondEnd.X, r.SecondEnd.Y, true, r2.FirstEnd.X,
                            r2.FirstEnd.Y, r2.SecondEnd.X, r2.SecondEnd.Y, true, at.X, at.Y))
          continue;
        OfferHipPoint(s, best, at, r.Direction, number, 1);
      }
      continue;
    }
    // A hip: the nearest ridge end in the corner's angle; the second pass
    // leaves out the end the first pass chose.
    bool again = s.Recalc && s.StartRidge == number;
    if (PointInCornerWedge(s, r.FirstEnd) && !(again && s.StartEndFlag == 1))
      OfferHipPoint(s, best, r.FirstEnd, r.Direction, number, 1);
    if (PointInCornerWedge(s, r.SecondEnd) && !(again && s.StartEndFlag == 0))
      OfferHipPoint(s, best, r.SecondEnd, r.Direction, number, 0);
  }
  s.StartTop = Point3D{best.Point.X, best.Point.Y, st.Height};
  s.StartRidge = best.Ridge;
  s.StartEndFlag = best.EndFlag;
}

void FindAllHipPoints(int pass) {
  std::vector<RoofSegment*> ring = RingNodes(CurrentStructure().RoofSegments);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    RoofSegment& s = *ring[i];
    // The second pass leaves the facets that CountCrossingHips did not mark as they were.
    if (pass == 2 && !s.Recalc) continue;
    FindHipPoint(s);
    if (s.StartRidge == 0) {
      s.Active = 0;
      // The facet before shares this corner as its end, so it loses its end top too. Adding the
      // ring size first keeps the unsigned index from wrapping: in a ring of 4, facet 0 gives (0 +
      // 4 - 1) % 4 = 3.
      ring[(i + ring.size() - 1) % ring.size()]->Active = 0;
    }
  }
}

bool HipLinesShareEnd(const RoofSegment& a, const RoofSegment& b) {
  return SamePlanPoint(a.EaveStart, b.EaveStart) || SamePlanPoint(a.StartTop, b.StartTop);
}

int32_t CountCrossingHips(bool mark) {
  int32_t count = 0;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (CornerBelow180(s.Angle)) continue;
    for (const RoofSegment& t : CurrentStructure().RoofSegments.Nodes) {
      double x = 0, y = 0;
      // Lines that start at one corner or end at one top point meet there without crossing, so
      // they are left out.
      if (&t == &s || HipLinesShareEnd(s, t) ||
          !IntersectLines(s.EaveStart.X, s.EaveStart.Y, s.StartTop.X, s.StartTop.Y, true, t.EaveStart.X,
                          t.EaveStart.Y, t.StartTop.X, t.StartTop.Y, true, x, y))
        continue;
      // Two crossing lines from salient corners are met once from each facet and add 2; a salient
      // one crossing a valley adds 1. UpdateRidges asks only whether the count is above 0.
      ++count;
      if (mark) s.Recalc = 1;
    }
  }
  return count;
}

void ClearPointRidgeEnds() {
  Structure& st = CurrentStructure();
  int16_t i = 0;
  for (const Ridge& r : st.Ridges.Nodes) {
    ++i;
    if (!RealClose(r.Length, 0)) continue;
    for (RoofSegment& s : st.RoofSegments.Nodes) {
      // Both ends of a ridge without length are the same point. One common flag lets facets that
      // chose different ends of it compare as meeting at the same end.
      if (s.StartRidge == i) s.StartEndFlag = 0;
      if (s.EndRidge == i) s.EndEndFlag = 0;
    }
  }
}

void PassHipPointsBack() {
  std::vector<RoofSegment*> ring = RingNodes(CurrentStructure().RoofSegments);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const RoofSegment& s = *ring[i];
    RoofSegment& previous = *ring[(i + ring.size() - 1) % ring.size()];
    // A facet's end corner is the next facet's start corner, so one search serves both. This has
    // to follow the last search and ClearPointRidgeEnds, or the facet before would receive
    // outdated points and flags.
    previous.EndTop = s.StartTop;
    previous.EndRidge = s.StartRidge;
    previous.EndEndFlag = s.StartEndFlag;
  }
}

void CopyFacetTopPoints() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    s.StartTopCopies = {s.StartTop, s.StartTop};
    s.EndTopCopies = {s.EndTop, s.EndTop};
  }
}

void UpdateRidges() {
  Structure& st = CurrentStructure();
  if (st.RoofSegments.Nodes.empty()) return;
  CalcRidgeEndPoints();
  for (PlanSide& side : st.PlanSides.Nodes) side.WorkWords = {};
  ResetSegmentClassification();
  // Recalc must be 0 for the first pass, since FindHipPoint bars an earlier choice where it is
  // set. Counting the crossings then marks the facets for the second pass.
  SetAllSegmentsRecalc(0);
  FindAllHipPoints(1);
  if (CountCrossingHips(true) > 0) FindAllHipPoints(2);
  ClearPointRidgeEnds();
  PassHipPointsBack();
  CopyFacetTopPoints();
}

}  // namespace kelvor
