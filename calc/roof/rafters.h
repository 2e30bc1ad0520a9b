#pragma once
// The rafters of the roof, each cut from its rafter setup with a length, two
// end cuts and, where it carries glazing bars or a roof light, positions:
// the end rafters that carry the bell-end edges (gables and walls), the
// common rafters of every facet, the jack rafters against hips and
// valleys, and the close rafters of the facets beside a bell end.
#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_helpers.h"
#include "model/structures.h"

namespace kelvor {

// Roof steps.
void DoEndRafters();
void DoRafters();
void DoHipRafters();
void DoCloseRafters();
void DoValleyRafters();

// The positions along the end rafter of Edge: the module joints of the plan
// side under the edge, walked from the edge's foot, over the cosine of the
// edge's pitch; closed by the rafter's main length, the first and last
// spacings shortened by the two deductions. A plan side that cannot be found
// ends the program ("Error in DoEndRafter"); false when the edge is upright.
bool DoEndRafter(const RoofSegment& facet, const FacetEdge& edge, double mainLength, double deduction1,
                 double deduction2, PositionList& positions);

}  // namespace kelvor
