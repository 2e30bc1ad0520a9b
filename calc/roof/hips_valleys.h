#pragma once
// The members along the sloping edges between facets: the hip bars with the
// roof system's hip items, the valley bars with their side pieces, and the
// rafters that make the displaced hips of a bell end.
#include <vector>

#include "model/structures.h"

namespace kelvor {

// Roof steps.
void DoHips();
void DoValleys();
void DoDisplacedHips();

// The jack rafters that end on the hip at Facet's start edge, from both of
// its facets, in the order of their tops from the hip's foot (equal within
// 0.5: the facet's own first).
std::vector<const Rafter*> NextHipPosition(const RoofSegment& previous, const RoofSegment& facet);

}  // namespace kelvor
