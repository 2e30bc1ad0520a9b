#pragma once
// Small services over the current structure that the plan, roof and
// calculation code share: the walks to the p-th plan side or roof segment
// with its direction, the eaves and box-gutter tests of a plan side, the copy
// of a rafter list and the lookup of a ridge by number.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Plan side P of the current structure and, in Direction, the direction of
// its start: the start angle turned by each later side's angle minus 180, in
// degrees, not brought into 0..360. For P <= 0 the result is nullptr and
// Direction is left as it was. P above the side count (or beyond the sides
// the structure holds) is fatal "Error in GetPlanThetap_p" with P.
PlanSide* GetPlanThetap_p(int32_t p, double& direction);
// The same for roof segment P ("Error in GetRoofThetap_p").
RoofSegment* GetRoofThetap_p(int32_t p, double& direction);

// A box gutter runs along the side.
bool IsBoxGutterSide(const PlanSide& side);
// The side has eaves: it is not a box-gutter side and the roof segment over
// it is an active facet. False when it has no roof segment.
bool IsEavesSide(const PlanSide& side);

// Dest is freed and rebuilt as a copy of Source, in the same order.
void CopyRafterList(LinkedList<Rafter>& dest, const LinkedList<Rafter>& source);

// Ridge N of the current structure; nullptr for N <= 0 or when the list is
// shorter.
Ridge* GetRidge(int32_t n);

}  // namespace kelvor
