#include "model/structure_walks.h"

#include "foundation/error_log.h"

namespace kelvor {

namespace {

// Node P of a ring of sides or segments, with the direction of its start;
// Routine names the fatal error for a P beyond Count or beyond the list.
template <typename T>
T* WalkToSide(LinkedList<T>& ring, int32_t count, int32_t p, double& direction, const char* routine) {
  if (p <= 0) return nullptr;
  if (p > count || p > CountListNodes(ring)) {
    FatalError(routine, "", p);
    return nullptr;
  }
  auto it = ring.Nodes.begin();
  double d = StructureTable.PlanStartAngle;
  for (int32_t i = 2; i <= p; ++i) {
    ++it;
    d += it->Angle - 180;
  }
  direction = d;
  return &*it;
}

}  // namespace

PlanSide* GetPlanThetap_p(int32_t p, double& direction) {
  Structure& s = CurrentStructure();
  return WalkToSide(s.PlanSides, s.SideCount, p, direction, "Error in GetPlanThetap_p");
}

RoofSegment* GetRoofThetap_p(int32_t p, double& direction) {
  Structure& s = CurrentStructure();
  return WalkToSide(s.RoofSegments, s.SegmentCount, p, direction, "Error in GetRoofThetap_p");
}

bool IsBoxGutterSide(const PlanSide& side) { return side.BoxGutter != 0; }

bool IsEavesSide(const PlanSide& side) {
  if (side.RoofSegmentNumber <= 0) return false;
  double direction = 0;
  const RoofSegment* segment = GetRoofThetap_p(side.RoofSegmentNumber, direction);
  return segment && !IsBoxGutterSide(side) && segment->Active && !segment->NotAFacet;
}

void CopyRafterList(LinkedList<Rafter>& dest, const LinkedList<Rafter>& source) {
  if (&dest == &source) return;
  FreeListNodes(dest);
  for (const Rafter& r : source.Nodes) GetNewLink(dest) = r;
}

Ridge* GetRidge(int32_t n) { return n <= 0 ? nullptr : GetListNode(CurrentStructure().Ridges, n); }

}  // namespace kelvor
