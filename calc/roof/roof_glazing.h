#pragma once
// The glazing of a glazed roof: every facet gets its eaves glazing bar and
// is cut into apertures between its rafters, each glazed with its beads,
// gaskets, glass and trims. Which outline an aperture has depends on the
// members either side of it and on the facet's top (glazing_shapes.h).
#include "calc/roof/glazing_apertures.h"

namespace kelvor {

// Roof step of a glazed roof: every facet of the current structure glazed
// in list order, the apertures numbered across the whole roof.
void DoGlass();

// The member data of the facet's top for the aperture about to be built
// (a bell end, the ridge or wall plate, or the facet's own bell end), from
// the walk's previous and current rafters and its first and last flags.
void SetTopMember(GlazingWalk& walk);

}  // namespace kelvor
