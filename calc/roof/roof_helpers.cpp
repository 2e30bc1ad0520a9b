/*
 * Answers the questions the roof steps share about a facet and brings its derived geometry up to
 * date after points have moved. The facet tests build on one another, from roof facet to proper
 * facet to fan or bell-end facet, and the last also looks at the neighbours in the segment ring.
 * GetFacetEdge turns the start and end fields into one side-neutral record, from which
 * EdgeListChoice picks a parts list. Divisions by a sine or cosine go through DivideBy, which
 * reports a divisor too near zero. Much of the code reads the current structure, so that must be
 * set before any call that depends on it.
 */
#include "calc/roof/roof_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/rafter_geometry.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

bool IsRoofFacet(const RoofSegment& s) { return s.Active && !s.NotAFacet; }

bool IsProperFacet(const RoofSegment& s) { return IsRoofFacet(s) && s.Proper; }

bool IsFanFacet(const RoofSegment& s) { return IsProperFacet(s) && !s.TopEdge && !RealClose(s.Pitch, 90); }

// A facet with a top edge counts when a ring neighbour is a fan facet and the edge on that same
// side is a hip or a displaced hip.
bool IsBellEndFacet(const RoofSegment& s) {
  if (!IsProperFacet(s) || !s.TopEdge) return false;
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  bool fanBefore = IsFanFacet(RingPrevious(ring, s)) && (s.HipAtStart || s.FurtherEdgeFlags[0]);
  bool fanAfter = IsFanFacet(RingNext(ring, s)) && (s.HipAtEnd || s.FurtherEdgeFlags[1]);
  return fanBefore || fanAfter;
}

int32_t FacetRidge(const RoofSegment& s) { return s.StartRidge > 0 ? s.StartRidge : s.EndRidge; }

// Tests StartRidge just as FacetRidge does, so that the ridge number and the end flag come from
// the same end.
uint8_t FacetRidgeEnd(const RoofSegment& s) { return s.StartRidge > 0 ? s.StartEndFlag : s.EndEndFlag; }

// The record is a copy: later changes to the segment do not reach it.
FacetEdge GetFacetEdge(const RoofSegment& s, bool left) {
  FacetEdge e;
  e.Left = left;
  if (left) {
    e.Hip = s.HipAtStart;
    e.Valley = s.ValleyAtStart;
    e.Gable = s.GableAtStart;
    e.Wall = s.WallAtStart;
    e.CornerAngle = s.StartCornerAngle;
    e.Pitch = s.StartEdgePitch;
    e.PlanAngle = s.StartBevel;
    e.Length = s.TrueStartEdgeLength;
    e.EaveCornerAngle = s.TrueStartCornerAngle;
    e.TopCornerAngle = s.TrueTopStartCornerAngle;
    e.EavePoint = s.EaveStart;
    e.TopPoint = s.StartTop;
    e.Reference = s.StartMember;
  } else {
    e.Hip = s.HipAtEnd;
    e.Valley = s.ValleyAtEnd;
    e.Gable = s.GableAtEnd;
    e.Wall = s.WallAtEnd;
    e.CornerAngle = s.EndCornerAngle;
    e.Pitch = s.EndEdgePitch;
    e.PlanAngle = s.EndBevel;
    e.Length = s.TrueEndEdgeLength;
    e.EaveCornerAngle = s.TrueEndCornerAngle;
    e.TopCornerAngle = s.TrueTopEndCornerAngle;
    e.EavePoint = s.EaveEnd;
    e.TopPoint = s.EndTop;
    e.Reference = s.EndMember;
  }
  e.DisplacedHip = s.FurtherEdgeFlags[EdgeIndex(left)];
  return e;
}

// The quotient is written even when the result is false. As x is passed by value, out may be the
// same variable as the dividend.
bool DivideBy(double x, double divisor, double& out) {
  out = SafeDivide(x, divisor, 0);
  return std::fabs(divisor) >= DivisorTolerance;
}

bool DivideBySin(double x, double angle, double& out) { return DivideBy(x, SinDeg(angle), out); }

bool DivideByCos(double x, double angle, double& out) { return DivideBy(x, CosDeg(angle), out); }

bool GuardedTan(double angle, double& out) { return DivideBy(SinDeg(angle), CosDeg(angle), out); }

bool EavesCodeIn(EavesCodeSet set) {
  // The enum value is the row index, so the rows must stay in the order of EavesCodeSet. A code
  // may be in several rows: 13 is in the second, third, fourth and sixth.
  static const std::vector<std::vector<int>> Sets{
      {1, 3, 5, 7, 10, 12, 14, 16, 17, 19, 22, 24},     // depth term
      {9, 10, 11, 12, 13, 14, 15, 16, 22, 24},          // negated depth
      {5, 6, 7, 8, 13, 14, 15, 16, 19, 20, 23, 24},     // edge correction
      {9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24},  // final depth
      {3, 4, 7, 8, 11, 12, 15, 16},                     // plain projection
      {1, 2, 5, 6, 9, 10, 13, 14},                      // cosine projection
  };
  const std::vector<int>& codes = Sets[static_cast<std::size_t>(set)];
  return std::find(codes.begin(), codes.end(), CurrentStructure().RoofSystemWord) != codes.end();
}

bool EaveProjection(const RoofSegment& segment, double edgeAngle, double slopeAngle, double& plan, double& slope) {
  const Structure& st = CurrentStructure();
  double h = segment.HorizontalOverhang;
  if (EavesCodeIn(EavesCodeSet::FinalDepth)) h -= SinDeg(segment.Pitch) * st.OverhangFactor;
  bool ok = true;
  // With an edge angle of zero or less, plan is an input: the caller's value is kept and carried
  // on. Otherwise an overhang of 100 at edge angle 90 gives plan 100, and a slope angle of 60 then
  // gives slope 200, if the code is not in the final-depth set.
  if (edgeAngle > 0) ok = DivideBySin(h, edgeAngle, plan);
  if (EavesCodeIn(EavesCodeSet::FinalDepth)) plan += SinDeg(slopeAngle) * st.OverhangFactor;
  // The division stands before ok so that slope is still set when the first division failed.
  ok = DivideByCos(plan, slopeAngle, slope) && ok;
  return ok;
}

// With a alone the answer is lists[0]; with a and b the right edge decides, with neither the left
// edge, and with b alone both edges together. A null result means that no list fits, as for a
// plain edge.
const ItemLinkList* EdgeListChoice(const RoofSegment& segment, bool a, bool b,
                                   const std::array<const ItemLinkList*, 10>& lists) {
  FacetEdge left = GetFacetEdge(segment, true);
  FacetEdge right = GetFacetEdge(segment, false);
  auto byEdge = [&](const FacetEdge& e) -> const ItemLinkList* {
    if (e.Hip || e.Valley) return lists[1];
    if (e.DisplacedHip) return lists[2];
    if (e.BellEdge()) return lists[3];
    return nullptr;
  };
  if (a) return b ? byEdge(right) : lists[0];
  if (!b) return byEdge(left);
  bool lhv = left.Hip || left.Valley, rhv = right.Hip || right.Valley;
  bool ldh = left.DisplacedHip, rdh = right.DisplacedHip;
  bool lbell = left.BellEdge(), rbell = right.BellEdge();
  // Pairs are matched either way round, hip or valley first, then displaced hip, then bell edge: a
  // hip on the left and a displaced hip on the right give lists[5].
  if (lhv && rhv) return lists[4];
  if ((lhv && rdh) || (rhv && ldh)) return lists[5];
  if ((lhv && rbell) || (rhv && lbell)) return lists[6];
  if (ldh && rdh) return lists[7];
  if ((ldh && rbell) || (rdh && lbell)) return lists[8];
  if (lbell && rbell) return lists[9];
  return nullptr;
}

// Limits that add up to zero count as unset and let x through.
bool InRangeOrUnset(double lo, double hi, double x) { return RealEqual(lo + hi, 0) || RealInRange(lo, hi, x); }

bool RafterWithinRidgeLimits(const RoofSegment& segment, const Rafter& rafter) {
  const SetupRecord* setup = RoofSetup(SetupTables.RidgeWallPlates, segment.RoofCalc.RidgeSetup);
  if (!setup) return false;
  double x = 0, y = 0;
  if (!IntersectLines(segment.StartTop.X, segment.StartTop.Y, segment.EndTop.X, segment.EndTop.Y, false, rafter.Foot.X,
                      rafter.Foot.Y, rafter.Top.X, rafter.Top.Y, false, x, y))
    return false;
  Point3D crossing{x, y, 0};
  double d1 = PlanDistance(segment.StartTop, segment.EndTop);
  double d2 = rafter.Side ? PlanDistance(crossing, segment.EndTop) : PlanDistance(segment.StartTop, crossing);
  // For a crossing on the top edge, the difference is its distance from the start when Side is
  // set, else from the end. With a top of 3000 and a crossing 500 from the start, Side set, d2 is
  // 2500 and 500 is tested.
  return RealInRange(GetInt32Field(*setup, RidgeSetupField::RafterWindowLow),
                     GetInt32Field(*setup, RidgeSetupField::RafterWindowHigh), d1 - d2);
}

void FindRafterRange(const RoofSegment& segment, const Rafter*& first, const Rafter*& last) {
  first = last = nullptr;
  bool bellEnd = IsBellEndFacet(segment);
  for (const Rafter& r : segment.Rafters.Nodes) {
    // Fixed rafters count regardless; full ones must meet the ridge limits on a bell-end facet
    // only. If none qualifies both pointers stay null, and if one does they are equal.
    bool inRange = r.Kind == RafterFixed || (r.Kind == RafterFull && (!bellEnd || RafterWithinRidgeLimits(segment, r)));
    if (!inRange) continue;
    if (!first) first = &r;
    last = &r;
  }
}

namespace {

// The structure type's rise factor; 0 when the roof system's rise flag says
// the roof takes no rise.
double RiseFactor() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (roof && GetFlagField(*roof, RoofSystemField::RiseFlag)) return 0;
  return CurrentStructure().TypeSize;
}

}  // namespace

double RiseRatio(double angle) {
  double ratio = 0;
  DivideByCos(RiseFactor(), angle, ratio);
  return ratio;
}

double SideRise(const PlanSide& side) {
  double tan = 0;
  GuardedTan(side.RoofPitch, tan);
  return tan * RiseFactor();
}

// Replaces the angle in x by its band number, so a caller that still needs the angle must keep a
// copy: 30 becomes 2, and 60 becomes 0 with a false result.
bool PitchBand(double& x) {
  double band = 0;
  if (RealInRange(35, 55, x))
    band = 1;
  else if (RealInRange(25, 35, x))
    band = 2;
  else if (RealInRange(17, 25, x))
    band = 3;
  x = band;
  return band > 0;
}

void RecalcRoofDirections() {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  double a = StructureTable.PlanStartAngle;
  for (RoofSegment& s : ring.Nodes) {
    // The first segment takes the plan's start angle; each later one adds its corner less 180 to
    // the running sum, so list order matters. A 90 degree corner turns the direction by -90; a
    // reflex one measured as 90 becomes 270 and turns it by +90.
    if (s.OwnNumber > 1) {
      const RoofSegment& previous = RingPrevious(ring, s);
      double v = VertexAngle(OnPlan(previous.EaveStart), OnPlan(s.EaveStart), OnPlan(s.EaveEnd));
      if (s.Angle > 180) v = 360 - v;
      a += v - 180;
    }
    s.Direction = NormAngle(a);
  }
}

void RecalcRoofGeometry() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    CalcSegmentEdges(s);
    CalcRafterGeometry(s);
  }
  // Runs once after the loop, since each direction builds on the eaves of the segment before it.
  RecalcRoofDirections();
}

}  // namespace kelvor
