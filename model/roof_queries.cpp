/*
 * Answers questions about the current structure's roof for other geometry code: whether a point
 * lies in the outline, where a point given relative to an eave falls on the plan, which facets
 * border a ridge and which surround a ridge end. Positions relative to a facet are measured along
 * its eave from the eave start, and across at right angles to it. Facets and ridges are addressed
 * by number, counted from 1. Several answers depend on flags and top points that the ridge search
 * and the classification have to set first.
 */
#include "model/roof_queries.h"

#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "model/segment_geometry.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

GeometryUnitState GeometryUnit;

namespace {

RoofSegment* SegmentAt(int32_t n) {
  double direction = 0;
  return GetRoofThetap_p(n, direction);
}

int32_t CountRafters(const RoofSegment& s, uint8_t kind, int side) {
  int32_t n = 0;
  // A negative side counts rafters of the kind on every side.
  for (const Rafter& r : s.Rafters.Nodes)
    if (r.Kind == kind && (side < 0 || r.Side == side)) ++n;
  return n;
}

}  // namespace

bool GetRoofEdgeLines(std::vector<Segment2D>& lines) {
  lines.clear();
  Structure& s = CurrentStructure();
  int32_t count = CountListNodes(s.RoofSegments);
  if (!ChargeBlock(RoofEdgeLineBytes, count)) return false;
  // The charge is given back at once: it tests whether the memory can be had and does not track
  // the vector. On failure the caller gets an empty list.
  ReleaseCharge(RoofEdgeLineBytes * count);
  for (const RoofSegment& segment : s.RoofSegments.Nodes)
    lines.push_back(Segment2D{segment.EaveStart.X, segment.EaveStart.Y, segment.EaveEnd.X, segment.EaveEnd.Y});
  return true;
}

bool IsPointInRoof(double x, double y) {
  std::vector<Segment2D> lines;
  // If the edge lines cannot be built the point counts as outside, which makes a ridge tested by
  // CalcRidgeEndPoints invalid.
  return GetRoofEdgeLines(lines) && PointInPolygon(x, y, lines);
}

void RoofPointFromSegment(int32_t n, double along, double across, double& x, double& y) {
  const RoofSegment* s = SegmentAt(n);
  if (!s) return;
  double t = s->Direction;
  // Across is turned 90 degrees from the eave's direction. From an eave start at (0, 0) with
  // direction 90, along 1000 and across 500 give x = -500 and y = 1000. An unknown segment leaves
  // x and y untouched.
  x = s->EaveStart.X + along * CosDeg(t) - across * SinDeg(t);
  y = s->EaveStart.Y + along * SinDeg(t) + across * CosDeg(t);
}

void ProjectPointToEaves(double x, double y, int32_t n, double& across, double& along) {
  const RoofSegment* s = SegmentAt(n);
  if (!s) return;
  Point3D p{x, y, 0};
  // The length 100 only fixes the direction of the perpendicular, as the lines are crossed without
  // being limited to their end points.
  Point3D q = PointAlong(p, s->Direction + 90, 100);
  double fx = 0, fy = 0;
  IntersectLines(p.X, p.Y, q.X, q.Y, false, s->EaveStart.X, s->EaveStart.Y, s->EaveEnd.X, s->EaveEnd.Y, false, fx, fy);
  Point3D foot{fx, fy, 0};
  // Both results are plain distances without a sign, so they do not tell on which side of the
  // eave, or of its start, the point lies.
  across = PlanDistance(p, foot);
  along = PlanDistance(s->EaveStart, foot);
}

void FindRidgeSegments(int32_t n, RoofSegment*& a, RoofSegment*& b) {
  a = nullptr;
  b = nullptr;
  const Ridge* ridge = GetRidge(n);
  if (!ridge) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    // Facets that merely touch the ridge with a corner, such as a hipped end, are left out by the
    // test for parallel directions.
    if ((s.StartRidge != n && s.EndRidge != n) || !AnglesParallel(s.Direction, ridge->Direction)) continue;
    (a ? b : a) = &s;
  }
  // The first facet is exchanged when it is not a full, active one with a top edge. The second is
  // not tested, so callers must still check it.
  if (a && b && (a->NotAFacet || !a->Proper || !a->Active || !a->TopEdge)) std::swap(a, b);
}

RoofSegment& FindFirstRSegProper() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (s.Active && s.Proper && !s.NotAFacet && s.Pitch < 90) return s;
  FatalError("Nil Error in FindFirstRSegProper", "", 0);
  return CurrentStructure().RoofSegments.Nodes.front();  // reached only while the program ends
}

double RoofSideLength(int32_t n) {
  Structure& s = CurrentStructure();
  if (n > CountListNodes(s.RoofSegments) || s.RoofSegments.Nodes.empty()) {
    FatalError("Error in RoofSideLength", "", n);
    return 0;
  }
  return GetListNode(s.RoofSegments, n < 2 ? 1 : n)->Length;
}

void CollectBellEndSegments(PickList& list, int32_t& count, const RoofSegment& start, int32_t ridgeNumber,
                            uint8_t endFlag) {
  count = 1;
  double angle = 0;
  std::vector<RoofSegment*> ring = RingNodes(CurrentStructure().RoofSegments);
  std::size_t at = 0;
  while (at < ring.size() && ring[at] != &start) ++at;
  // The start is found by its address, so it has to be the list's own segment and not a copy;
  // otherwise the list stays as it was and the count is 1.
  if (at == ring.size()) return;
  auto add = [&](const RoofSegment& t) {
    AddPickItem("", list, t.OwnNumber, true);
    PickListNode& entry = list.Nodes.back();
    entry.Id = t.OwnNumber;
    EncodeFloat6(angle, entry.Payload.data());
  };
  bool afterMember = false, anyMember = false;
  for (std::size_t step = 0; step < ring.size(); ++step) {
    const RoofSegment& t = *ring[(at + step) % ring.size()];
    // A member is a sloping triangle whose start edge is not a valley and whose top lies at the
    // given end of the ridge.
    bool member = !t.TopEdge && !RealClose(t.Pitch, 90) && (t.HipAtStart || t.GableAtStart || t.WallAtStart) &&
                  t.StartRidge == ridgeNumber && t.StartEndFlag == endFlag;
    if (member) {
      if (!anyMember) {
        const RoofSegment& previous = *ring[(at + step + ring.size() - 1) % ring.size()];
        // The facet before the first member adds its fixed rafters of side 0, if it has a top
        // edge.
        if (previous.TopEdge) count += CountRafters(previous, RafterFixed, 0);
      }
      count += 1 + CountRafters(t, RafterFull, -1) + CountRafters(t, RafterFixed, -1);
      add(t);
      // The angle grows after the entry is written, so each entry holds the sum of the members
      // before it. Two members of 45 store 0 and 45, and the closing facet stores 90.
      angle += t.TopEndCornerAngle;
      anyMember = afterMember = true;
    } else if (afterMember) {
      // The first facet after a run of members closes it and is listed too. The walk goes on only
      // if another member follows directly; a start that is no member returns at once.
      add(t);
      count += CountRafters(t, RafterFixed, 1);
      afterMember = false;
    } else {
      return;
    }
  }
}

double BellEndEntryAngle(const PickListNode& entry) { return DecodeFloat6(entry.Payload.data()); }

std::vector<InsideDimPoint> Dim4InsideHouse(PlanSide& side) {
  const Structure& st = CurrentStructure();
  const bool gable = IsInsideHouseSide(side);
  // The outline has a floor, two uprights and either two slopes or one level top, which makes 5 or
  // 4 lines.
  const int32_t count = gable ? 5 : 4;
  if (!ChargeBlock(InsideDimPointBytes, count)) FatalError("Out of Memory in Dim4InsideHouse", "", count);
  ReleaseCharge(InsideDimPointBytes * count);
  const double l = side.Length, b = st.BaseHeight, h = st.Height;
  double f = 0;
  if (gable) {
    double direction = 0;
    const RoofSegment* s = GetRoofThetap_p(side.RoofSegmentNumber, direction);
    // The apex as a fraction of the side's run in X; a side running
    // straight along Y takes its run in Y.
    const double dx = side.End.X - side.Start.X, dy = side.End.Y - side.Start.Y;
    if (s && !RealEqual(dx, 0))
      f = SafeDivide(s->StartTop.X - side.Start.X, dx, 0);
    else if (s)
      f = SafeDivide(s->StartTop.Y - side.Start.Y, dy, 0);
  }
  std::vector<InsideDimPoint> lines{{0, 0, l, 0}, {l, 0, l, b}};
  if (gable) {
    lines.push_back({l, b, f, h});
    lines.push_back({f, h, 0, b});
  } else {
    lines.push_back({l, b, 0, b});
  }
  lines.push_back({0, b, 0, 0});
  return lines;
}

void SetStructureStyleType() {
  int16_t shape = CurrentStructure().ShapeNumber;
  // Only the sign of the shape number matters: -3 gives 2, 4 gives 5 and 0 gives 8.
  StructureTable.DesignMode = shape < 0 ? 2 : (shape > 0 ? 5 : 8);
}

void GeometryUnitInit() { GeometryUnit.RememberedChoices.fill(1); }

}  // namespace kelvor
