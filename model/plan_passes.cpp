/*
 * Turns the lengths and corner angles of plan sides and roof segments into positions on the plan,
 * and derives dimensions, numbers and rafters from them. UpdatePlanSides and UpdateRoofSegments
 * make the same round trip: ring to polygon outline, CalcShapePoints, and back to the ring. The
 * plan has to be updated first, because the roof outline is then shifted to fit the points and
 * directions of two plan sides. Everything works on the current structure and starts from the
 * shared PlanStartAngle.
 */
#include "model/plan_passes.h"

#include <algorithm>
#include <cmath>

#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/rafter_geometry.h"
#include "model/segment_geometry.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

// Serves both as the distance of the inner points from a side's ends and as the length of the
// square lines that place the roof.
constexpr double InnerPointDistance = 100;

// The outline is given as many sides as the ring has; its own side count is
// otherwise left to the set-up and the side edits.
void SizeShape(PolygonShape& shape, int32_t count, const char* routine) {
  if (shape.SideCount == count) return;
  bool failed = false;
  NewShape(shape, count, failed);
  if (failed) FatalError(std::string("Out of Memory in ") + routine, "", count);
}

// The ring's nodes get the outline's lengths and angles.
template <typename T>
void RingToShape(LinkedList<T>& ring, PolygonShape& shape, const char* routine) {
  // Sizing comes first because the loop indexes the outline's sides without checking their number.
  SizeShape(shape, CountListNodes(ring), routine);
  std::size_t i = 0;
  for (const T& node : ring.Nodes) {
    shape.Sides[i].Length = node.Length;
    // The outline measures the corner from its other side: 90 becomes 270, and 270 becomes 90.
    shape.Sides[i].Angle = 360 - node.Angle;
    ++i;
  }
}

// Start and end points of every node from the outline's end points, and the
// directions walked from the start direction.
template <typename T, typename Fields>
void RingFromShape(LinkedList<T>& ring, const PolygonShape& shape, Point3D Fields::*start, Point3D Fields::*end) {
  // The first node takes the start angle and its own corner is not used. From 0, a following
  // corner of 90 gives 0 + 90 - 180 = -90, while one of 180 goes straight on.
  double running = StructureTable.PlanStartAngle;
  int i = 0;
  for (T& node : ring.Nodes) {
    ++i;
    // Node i runs from outline point i - 1 to point i, so its end is the next node's start. Only X
    // and Y are written; Z keeps its value.
    Point3D from = ShapeEndPoint(shape, i - 1);
    Point3D to = ShapeEndPoint(shape, i);
    (node.*start).X = from.X;
    (node.*start).Y = from.Y;
    (node.*end).X = to.X;
    (node.*end).Y = to.Y;
    if (i > 1) running += node.Angle - 180;
    node.Direction = NormAngle(running);
  }
}

// Corners and joints share one running count. Two sides of 3 and 2 modules get joints 1 and 2,
// corner 3, joint 4, and closing corner 5. Right to left, the first side's joints are 2 and 1, but
// corners keep their numbers.
void NumberCornersAndJoints(Structure& s) {
  int32_t c = 0;
  int32_t step = s.RightToLeft ? -1 : 1;
  PlanSide* previous = nullptr;
  for (PlanSide& side : s.PlanSides.Nodes) {
    if (side.OwnNumber > 1) {
      ++c;
      side.StartCorner = static_cast<int16_t>(c);
      if (previous) previous->EndCorner = static_cast<int16_t>(c);
    }
    side.InnerEnd = PointAlong(side.End, side.Direction, -InnerPointDistance);
    side.InnerStart = PointAlong(side.Start, side.Direction, InnerPointDistance);
    int32_t n = std::clamp<int32_t>(side.ModuleCount, 0, SideModuleSlots);
    int32_t v = s.RightToLeft ? c + n : c;
    // The last module gets no joint number, as it ends at a corner.
    for (int32_t slot = 1; slot <= n - 1; ++slot) {
      v += step;
      if (Module* m = SideModule(side, slot)) m->JointNumber = static_cast<int16_t>(v);
    }
    c += n - 1;
    previous = &side;
  }
  if (!s.PlanSides.Nodes.empty()) {
    // The corner where the last side meets the first closes the ring, so both ends take the same,
    // final number.
    s.PlanSides.Nodes.front().StartCorner = static_cast<int16_t>(c + 1);
    s.PlanSides.Nodes.back().EndCorner = static_cast<int16_t>(c + 1);
  }
}

}  // namespace

void PlanSidesToShape() {
  Structure& s = CurrentStructure();
  RingToShape(s.PlanSides, s.PlanShape, "PlanSidesToShape");
}

void PlanSidesFromShape() {
  Structure& s = CurrentStructure();
  // Without an outline the sides keep the points they had.
  if (s.PlanShape.Sides.empty()) return;
  RingFromShape(s.PlanSides, s.PlanShape, &PlanSide::Start, &PlanSide::End);
}

// Slot k itself is not looked at, so flags with nothing selected pass too; the caller must test
// separately that k is selected.
bool OnlySlotSelected(const SlotFlags& flags, int k) {
  for (int i = 1; i <= DimensionSlots; ++i)
    if (i != k && flags[static_cast<std::size_t>(i - 1)]) return false;
  return true;
}

void CalcOverallDimensions() {
  Structure& s = CurrentStructure();
  // In these cases the overall figures already stored are left alone.
  if (s.ShapeNumber == 0 || s.StoredPlanKept || AnySideFixedDims()) return;
  for (int k = 1; k <= DimensionSlots; ++k) {
    std::size_t slot = static_cast<std::size_t>(k - 1);
    bool anyX = false, anyY = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const PlanSide& side : s.PlanSides.Nodes) {
      bool sharedSelected = false, sharedOnly = true;
      for (std::size_t sel = 2; sel <= 5; ++sel) {
        sharedSelected = sharedSelected || side.Selections[sel][slot];
        sharedOnly = sharedOnly && OnlySlotSelected(side.Selections[sel], k);
      }
      // Lists 2 to 5 count for both width and height, but only if one of them has slot k and none
      // has another slot. Lists 0 and 1 count for width and height alone, whatever else they
      // select.
      bool shared = sharedSelected && sharedOnly;
      if (shared || side.Selections[0][slot]) {
        // The first side counted seeds the range. Starting from 0 instead, a plan lying between X
        // 500 and 900 would measure 900 and not 400.
        if (!anyX) minX = maxX = side.Start.X;
        anyX = true;
        minX = std::min({minX, side.Start.X, side.End.X});
        maxX = std::max({maxX, side.Start.X, side.End.X});
      }
      if (shared || side.Selections[1][slot]) {
        if (!anyY) minY = maxY = side.Start.Y;
        anyY = true;
        minY = std::min({minY, side.Start.Y, side.End.Y});
        maxY = std::max({maxY, side.Start.Y, side.End.Y});
      }
    }
    // A slot that no side selects comes out as 0.
    s.OverallWidths[slot] = maxX - minX;
    s.OverallHeights[slot] = maxY - minY;
  }
}

void UpdatePlanSides() {
  Structure& s = CurrentStructure();
  PlanSidesToShape();
  CalcShapePoints(s.PlanShape, StructureTable.PlanStartAngle);
  PlanSidesFromShape();
  // Returns before the first side is read, which an empty ring does not have.
  if (s.PlanSides.Nodes.empty()) return;
  double firstY = s.PlanSides.Nodes.front().Start.Y;
  for (PlanSide& side : s.PlanSides.Nodes) side.OffsetFromFirst = std::fabs(side.Start.Y - firstY);
  CalcOverallDimensions();
  // Comes after the points are read back, since the inner points are measured from the new starts,
  // ends and directions.
  NumberCornersAndJoints(s);
}

void RoofSegmentsToShape() {
  Structure& s = CurrentStructure();
  RingToShape(s.RoofSegments, s.RoofShape, "RoofSegmentsToShape");
}

void RoofSegmentsFromShape() {
  Structure& s = CurrentStructure();
  if (s.RoofShape.Sides.empty()) return;
  RingFromShape(s.RoofSegments, s.RoofShape, &RoofSegment::EaveStart, &RoofSegment::EaveEnd);
  // The anchor: the last segment over a plan side whose start corner is
  // salient.
  RoofSegment* anchor = nullptr;
  // The loop runs on after a match, so the last such segment wins.
  for (RoofSegment& segment : s.RoofSegments.Nodes)
    if (segment.FirstPlanSide > 0 && IsReflexAngle(segment.Angle)) anchor = &segment;
  // Without a usable anchor the roof stays where its own outline was laid out.
  if (!anchor || anchor->FirstPlanSide > CountListNodes(s.PlanSides)) return;
  std::vector<PlanSide*> sides = RingNodes(s.PlanSides);
  std::size_t at = static_cast<std::size_t>(anchor->FirstPlanSide - 1);
  const PlanSide& p = *sides[at];
  // Steps back one side round the ring: with four sides, index 0 gives (0 + 3) % 4 = 3.
  const PlanSide& before = *sides[(at + sides.size() - 1) % sides.size()];
  // A line is drawn square to each of the two sides, from a point moved in from their shared
  // corner by the side's end offset. The anchor's eave start belongs where the two lines cross.
  Point3D q1 = PointAlong(p.Start, p.Direction, p.StartEndOffset);
  Point3D q1b = PointAlong(q1, p.Direction + 90, InnerPointDistance);
  Point3D q2 = PointAlong(before.End, before.Direction, -before.EndEndOffset);
  Point3D q2b = PointAlong(q2, before.Direction + 90, InnerPointDistance);
  double ax = 0, ay = 0;
  // Parallel sides give no crossing: the roof then stays where it is.
  if (!IntersectLines(q1.X, q1.Y, q1b.X, q1b.Y, false, q2.X, q2.Y, q2b.X, q2b.Y, false, ax, ay)) return;
  // The whole roof moves by the anchor's error: a crossing at X 300 with the eave start at 100
  // shifts everything by 200, leaving lengths and angles alone.
  double dx = ax - anchor->EaveStart.X, dy = ay - anchor->EaveStart.Y;
  for (RoofSegment& segment : s.RoofSegments.Nodes) {
    segment.EaveStart.X += dx;
    segment.EaveStart.Y += dy;
    segment.EaveEnd.X += dx;
    segment.EaveEnd.Y += dy;
  }
  // The outline is moved as well, so that it still agrees with the segments; its bounds must then
  // be worked out again.
  for (ShapeSide& side : s.RoofShape.Sides) {
    side.EndX += dx;
    side.EndY += dy;
  }
  CalcShapeBounds(s.RoofShape);
}

void UpdateRoofSegments() {
  Structure& s = CurrentStructure();
  if (s.RoofSegments.Nodes.empty()) return;
  RoofSegmentsToShape();
  CalcShapePoints(s.RoofShape, StructureTable.PlanStartAngle);
  RoofSegmentsFromShape();
  // Done after the shift, or the inner points would belong to the roof's old place.
  for (RoofSegment& segment : s.RoofSegments.Nodes) {
    segment.InnerEnd = PointAlong(segment.EaveEnd, segment.Direction, -InnerPointDistance);
    segment.InnerStart = PointAlong(segment.EaveStart, segment.Direction, InnerPointDistance);
  }
}

void UpdateSegmentGeometry(RoofSegment& segment) {
  // Inactive segments and those that are not facets keep whatever rafter geometry they hold.
  if (!segment.Active || segment.NotAFacet) return;
  ClearRafterGeometry(segment.Rafters);
  CalcRafterEnds(segment);
  CalcRafterGeometry(segment);
  // Numbers the members of the whole roof, not just this segment's, so UpdateAllSegments repeats
  // it per facet and the last pass sees every segment up to date.
  NumberRoofMembers();
}

void UpdateAllSegments() {
  for (RoofSegment& segment : CurrentStructure().RoofSegments.Nodes) UpdateSegmentGeometry(segment);
}

}  // namespace kelvor
