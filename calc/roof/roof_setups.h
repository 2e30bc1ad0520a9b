#pragma once
// What a facet's own ridge setup gives the roof steps: the rafter zone of
// the facet and the end styles and pivots of the members cut against its
// ridge or wall plate.
#include "model/structures.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

// The ridge or wall-plate zone of a facet, by its ridge.
RafterZone FacetRidgeZone(const RoofSegment& facet);
// What the facet's own ridge setup gives Member; none without one.
PieceSources FacetRidgeSources(const RoofSegment& facet, RidgeMember member);

}  // namespace kelvor
