#pragma once
// The outlines of the glazing apertures. The aperture between two members
// of a facet takes its shape from the classes of the previous member and the
// current rafter, from whether it is the facet's first or last, and from
// whether the facet has a top edge or ends in an apex; each shape sizes its
// sides from the member points, fills them from the members they lie
// against, chooses its top and bottom trims and puts the aperture.
#include "calc/roof/glazing_apertures.h"

namespace kelvor {

// The shapes, by the name of their row: a first aperture's row begins with
// F; W and Z are the single aperture of a facet without rafters.
enum class ApertureRow {
  None, A, FA, B, C, FD, D, E, FF, F, FG, G, H, I, J, FK, K, L, FM, M, FN, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

// The row for the walk's current aperture: the current rafter's class (or
// the walk's last flag), the facet's top, the previous member's class (or
// its first flag). None when the pair builds no aperture.
ApertureRow SelectApertureRow(const GlazingWalk& walk);

// Builds the walk's current aperture of the selected row and puts it; no
// row, no aperture.
void BuildAperture(GlazingWalk& walk);

}  // namespace kelvor
