#pragma once
// Where the rafters of the current structure's roof facets go when a
// facet's rafters are automatic: under the joints of the windows below, or
// spread at the roof system's maximum spacing with further rafters at set
// fractions of the hips; and at bell ends, where the roof system's bell-end
// set-ups ask for one. Also the rafter positions rescaled to a changed
// facet length. The rafters' geometry is worked out afterwards by the facet
// pass.
//
// Positions are measured along the facet's total length. No two rafters
// stand closer than 200 mm, and none within 200 mm of the ends of the facet
// reckoned with its extensions and corner distances: a rafter that would
// break these rules is not placed.
#include <array>
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The least distance between two rafters and from a rafter to a facet's
// ends.
constexpr double SmallestRafterGap = 200;

// One hip set of a spacing block: the hip length it needs to exceed and
// three percentages of the hip at which rafters go.
struct HipSet {
  double MinimumEdge = 0;
  std::array<double, 3> Percentages{};
};

// The facet's automatic rafters built again (nothing without a roof system,
// for a roof system without rafters, or for a facet that is not active, no
// facet, or placed by hand): bell-end rafters, then the rafters under joints
// or the spaced rafters; then the facet's geometry.
void SetSegmentRafters(RoofSegment& segment);
void SetAllRafters();
// The facet over the side, when it has one.
void SetSideRafters(const PlanSide& side);
// Every rafter's position scaled by the facet's change of total length and
// made automatic (kind 1) unless fixed; with Force also on an automatic
// facet (whose rafters are otherwise built again). Nothing for a facet
// whose old total length is 0.
void RescaleSegmentRafters(RoofSegment& segment, bool force);
void RescaleAllRafters(bool force);

// The steps of a rebuild, on the facet being rebuilt.
// Appends an automatic rafter at X (Creator 0 for spaced and joint rafters,
// 1 for bell-end rafters) unless it breaks the 200 mm rules; true when it
// was placed.
bool AddRafter(RoofSegment& segment, double x, uint8_t creator);
// Rafters at even whole-millimetre gaps of at most Spacing over the total
// length, kept clear of the hips by the roof system's hip offset when it
// asks for that. Nothing for a span of 0 or less.
void DoAutoDistance(RoofSegment& segment, double spacing);
// The spacing block of the facet's kind (with a top edge, or triangular),
// with a centre rafter on a triangular facet longer than the block's
// centre-rafter length; the list sorted.
void DistributeRafters(RoofSegment& segment);
// DoAutoDistance (for a spacing above 0), then at each end the first of the
// three hip sets that places a rafter.
void DistributeWithHipSets(RoofSegment& segment, double spacing, const std::array<HipSet, 3>& sets);
// The set's rafters along the hip at the facet's start or end; nothing on a
// hip not longer than the set's minimum or at a corner of 90 or more.
// Placed: the set gave a position (even one the rules then refused).
void PlaceHipSet(RoofSegment& segment, bool atStart, const HipSet& set, bool& placed);
// A rafter under each module joint (and at each bay pole and at the boxes'
// joints on the head) of every plan side under the facet. Sides numbered
// right to left are measured from the facet's end and their rafters turned
// round; rafters the facet holds already are left where they stand.
void RaftersUnderJoints(RoofSegment& segment);

}  // namespace kelvor
