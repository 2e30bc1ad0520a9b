#pragma once
// The pattern of a solid roof's facet, in place of its glazing: lines at the
// first pattern spacing across the facet, or courses at the second spacing
// parallel to the eaves with staggered joints between them, each clipped to
// the facet outline as a plain line of the facet group.
#include "drawing/roof/roof_state.h"

namespace kelvor {

// The pattern of RoofDraw.Segment on RoofDraw.Outline. It sets the side
// frame to the facet (origin at its first working eaves point, along its
// eaves), which stays in force after it.
void DrawSolidRoofPattern();

}  // namespace kelvor
