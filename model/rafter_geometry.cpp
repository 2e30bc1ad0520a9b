#include "model/rafter_geometry.h"

#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/segment_geometry.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

constexpr double StepLength = 100;
// A hip jack whose top lies this close to the hip's top reaches the top.
constexpr double ReachesTopDistance = 2.0;

// The crossing of the rafter's plan line (unbounded) with the line from A to
// B, bounded or not; the crossing's height is left 0.
bool CrossRafterLine(const Point3D& foot, const Point3D& top, const Point3D& a, const Point3D& b, bool bounded,
                     Point3D& at) {
  at = Point3D{};
  return IntersectLines(foot.X, foot.Y, top.X, top.Y, false, a.X, a.Y, b.X, b.Y, bounded, at.X, at.Y);
}

// The height at P on the line from the eave corner (at height Low) to the
// top corner, by X, or by Y when the two corners have the same X.
double HeightOnEdge(const Point3D& p, const Point3D& eave, double low, const Point3D& top) {
  if (RealEqual(eave.X, top.X)) return Interpolate(p.Y, low, top.Z, eave.Y, top.Y);
  return Interpolate(p.X, low, top.Z, eave.X, top.X);
}

// Which half of the facet the rafter lies in: 1 the start half.
uint8_t RafterSide(const RoofSegment& s, const Rafter& r) {
  double m = s.TopEdge ? s.TopEdgePlanLength / 2 + CosDeg(s.StartCornerAngle) * s.StartEdgePlanLength
                       : CosDeg(s.StartCornerAngle) * s.TopEdgePlanLength;
  return r.Position < m ? 1 : 0;
}

// A sloping edge of the facet, from its eave corner to its top corner, with
// the corner's angle in the facet's plane.
struct SlopingEdge {
  double TrueCornerAngle;
  const Point3D& Eave;
  const Point3D& Top;
};

// The start edge, then the end edge.
std::array<SlopingEdge, 2> SlopingEdges(const RoofSegment& s) {
  return {SlopingEdge{s.TrueStartCornerAngle, s.EaveStart, s.StartTop},
          SlopingEdge{s.TrueEndCornerAngle, s.EaveEnd, s.EndTop}};
}

// The valley test: a rafter whose line crosses a valley edge and the top
// edge runs from the valley to the top edge. The side is 1 for the start
// edge and 0 once the end edge is tried.
void TryValleyJack(const Structure& st, const RoofSegment& s, Rafter& r, double& h) {
  r.Kind = RafterCommon;
  r.Side = 1;
  for (const SlopingEdge& e : SlopingEdges(s)) {
    if (&e.Eave == &s.EaveEnd) r.Side = 0;
    Point3D onEdge, onTop;
    if (e.TrueCornerAngle > 90 && CrossRafterLine(r.Foot, r.Top, e.Eave, e.Top, true, onEdge) &&
        CrossRafterLine(r.Foot, r.Top, s.StartTop, s.EndTop, true, onTop)) {
      r.Kind = RafterValleyJack;
      r.Foot = onEdge;
      r.Top = AtHeight(onTop, s.StartTop.Z);
      h = HeightOnEdge(onEdge, e.Eave, st.BaseHeight, e.Top);
      return;
    }
  }
}

// The hip test: a rafter whose line crosses a hip ends on it; one that meets
// the hip at its top reaches the top.
bool TryHipJack(const RoofSegment& s, Rafter& r) {
  r.Kind = RafterCommon;
  r.Side = 1;
  for (const SlopingEdge& e : SlopingEdges(s)) {
    if (&e.Eave == &s.EaveEnd) r.Side = 0;
    Point3D at;
    if (e.TrueCornerAngle < 90 && CrossRafterLine(r.Foot, r.Top, e.Eave, e.Top, true, at)) {
      r.Kind = RafterHipJack;
      r.Top = AtHeight(at, HeightOnEdge(at, e.Eave, e.Eave.Z, e.Top));
      return PlanDistance(at, e.Top) < ReachesTopDistance;
    }
  }
  return false;
}

void PlaceRoofLights(RoofSegment& s) {
  for (auto it = s.Rafters.Nodes.begin(); it != s.Rafters.Nodes.end(); ++it) {
    auto next = std::next(it);
    Rafter& r = *it;
    if (next == s.Rafters.Nodes.end() || r.RoofLightLength <= 0) continue;
    // A rafter without length has nowhere to hold a roof light.
    double length = Distance3D(r.Foot, r.Top);
    if (RealEqual(length, 0)) continue;
    double t1 = SafeDivide(r.RoofLightStart, length, 0);
    double t2 = SafeDivide(r.RoofLightStart + r.RoofLightLength, length, 0);
    const Rafter& n = *next;
    for (int k = 0; k < 2; ++k) {
      double t = k == 0 ? t1 : t2;
      Point3D& own = r.RoofLightPoints[static_cast<std::size_t>(k)];
      Point3D& other = r.RoofLightPoints[static_cast<std::size_t>(k + 2)];
      Lerp3(own.X, r.Foot.X, r.Top.X, t);
      Lerp3(own.Y, r.Foot.Y, r.Top.Y, t);
      Lerp3(own.Z, r.Foot.Z, r.Top.Z, t);
      Lerp3(other.X, n.Foot.X, n.Top.X, t);
      Lerp3(other.Y, n.Foot.Y, n.Top.Y, t);
      Lerp3(other.Z, n.Foot.Z, n.Top.Z, t);
    }
    r.RoofLight = 1;
  }
}

// The cut at a rafter's foot (kinds 3 and 5), between the eave and the
// rafter; at the eave start corner it is taken from the eave end's side.
// Height: that of the eave point and foot.
double EaveCut(const RoofSegment& s, const Rafter& r, double height) {
  Point3D foot = AtHeight(r.Foot, height);
  if (RealClose(r.Foot.X, s.EaveStart.X) && RealClose(r.Foot.Y, s.EaveStart.Y))
    return 180 - VertexAngle(AtHeight(s.EaveEnd, height), foot, r.Top);
  return VertexAngle(AtHeight(s.EaveStart, height), foot, r.Top);
}

}  // namespace

void ClearRafterGeometry(LinkedList<Rafter>& rafters) {
  for (Rafter& r : rafters.Nodes) {
    r.Length = 0;
    r.Pitch = 0;
    r.FootCut = 0;
    r.RoofLight = 0;
    r.RoofLightPoints = {};
    r.TopCopies = {};
  }
}

void CalcRafterEnds(RoofSegment& s) {
  if (!s.Active || s.NotAFacet) return;
  const Structure& st = CurrentStructure();
  double d = s.Direction;
  double meanEave = (s.EaveStart.Z + s.EaveEnd.Z) / 2;
  for (Rafter& r : s.Rafters.Nodes) {
    r.RoofLight = 0;
    r.Foot = AtHeight(PointAlong(s.EaveStart, d, r.Position - s.StartExtension), 0);
    r.Top = PointAlong(r.Foot, d + 90, StepLength);
    double h = st.BaseHeight;
    if (r.Kind == RafterCommon || r.Kind == RafterValleyJack) TryValleyJack(st, s, r, h);
    bool reachesTop = false;
    if (r.Kind == RafterCommon || r.Kind == RafterHipJack) {
      reachesTop = TryHipJack(s, r);
      h = st.BaseHeight;
    }
    if (r.Kind == RafterFixed) {
      r.Side = RafterSide(s, r);
      r.Top = r.Side ? s.StartTop : s.EndTop;
      h = st.BaseHeight;
    }
    if (reachesTop || r.Kind == RafterCommon || r.Kind == RafterFull) {
      r.Kind = RafterCommon;
      r.Side = RafterSide(s, r);
      Point3D at;
      if (!s.TopEdge) {
        r.Top = s.StartTop;
        r.Kind = RafterFull;
      } else if (CrossRafterLine(r.Foot, r.Top, s.StartTop, s.EndTop, false, at)) {
        r.Top = AtHeight(at, s.StartTop.Z);
        r.Kind = RafterFull;
      }
      h = st.BaseHeight;
    }
    r.Foot.Z = RealEqual(h, st.BaseHeight) ? meanEave : CalcEaveHeight(h, r.Foot, r.Top, st.OverhangFactor);
  }
  if (s.TopEdge) PlaceRoofLights(s);
  for (Rafter& r : s.Rafters.Nodes) r.TopCopies = {r.Top, r.Top};
}

void CalcRafterGeometry(RoofSegment& s) {
  for (Rafter& r : s.Rafters.Nodes) {
    r.Length = Distance3D(r.Foot, r.Top);
    r.Pitch = VertexAngle(AtHeight(r.Top, r.Foot.Z), r.Foot, r.Top);
    bool atEave = r.Kind == RafterFull || r.Kind == RafterFixed;
    r.FootCut = atEave ? EaveCut(s, r, 0) : 90;
    if (r.Kind == RafterHipJack) r.TopCut = 90;
    else if (atEave) r.TopCut = EaveCut(s, r, r.Foot.Z);
    else if (r.Kind == RafterValleyJack) r.TopCut = r.Side ? s.TrueTopStartCornerAngle - 90 : s.TrueTopEndCornerAngle + 90;
  }
}

double CalcEaveHeight(double h, const Point3D& foot, const Point3D& top, double factor) {
  double rise = top.Z - h;
  double run = PlanDistance(foot, top);
  double alpha = Atan2Deg(rise, run);
  double s = SqrtAbs(rise * rise + run * run);
  double beta = ArcCosDeg(SafeDivide(factor, s, 1));
  return h + SafeDivide(factor, CosDeg(alpha + beta - 90), 0);
}

void NumberRoofMembers() {
  Structure& st = CurrentStructure();
  std::vector<RoofSegment*> segments = RingNodes(st.RoofSegments);
  int32_t n = 1;
  bool firstNumbered = false;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    RoofSegment& s = *segments[i];
    if (!s.Active || s.NotAFacet || !s.Proper) continue;
    if (i == 0) firstNumbered = true;
    s.StartMember = static_cast<int16_t>(n);
    for (Rafter& r : s.Rafters.Nodes) r.MemberNumber = static_cast<int16_t>(++n);
    // The ring closes on the first facet's start corner; counting goes on,
    // so that no later member takes a number already given.
    if (i + 1 == segments.size() && firstNumbered)
      s.EndMember = segments[0]->StartMember;
    else
      s.EndMember = static_cast<int16_t>(++n);
  }
  for (Ridge& r : st.Ridges.Nodes) r.MemberNumber = static_cast<int16_t>(++n);
  for (PlanSide& side : st.PlanSides.Nodes)
    side.GutterMember = IsEavesSide(side) || IsBoxGutterSide(side) ? static_cast<int16_t>(++n) : 0;
}

void MirrorRafters(RoofSegment& s) {
  for (Rafter& r : s.Rafters.Nodes) r.Position = s.TotalLength - r.Position;
}

void ClearRafterMarks(RoofSegment& s) {
  s.RafterMark = 0;
  for (Rafter& r : s.Rafters.Nodes) r.Mark = 0;
}

void Lerp3(double& result, double a, double b, double t) { result = (1 - t) * a + t * b; }

}  // namespace kelvor
