#pragma once
// Roof lights in the glazing bays of a facet. A roof light belongs to a
// rafter and lies in the bay after it (RoofDraw.PreviousRafter), between the
// previous bar's second side line P1-P2 and the current bar's first side
// line Q1-Q2. Positions along a line run from its second point towards its
// first. The bay drawers cut the bay across at the roof light: the panel
// above it, the roof light (its inner ring, lifted outline, outer frame,
// letter and opening symbol), then the rest of the bay as the caller's
// panel, which ends at the roof light's lower bar.
#include "drawing/roof/roof_state.h"

namespace kelvor {

void DrawQuadBay(OutlinePoint q1, OutlinePoint p1, OutlinePoint p2, OutlinePoint q2);
void DrawPentagonBay(OutlinePoint x, OutlinePoint p1, OutlinePoint p2, OutlinePoint q2, OutlinePoint q1);
void DrawHexagonBay(OutlinePoint x, OutlinePoint y, OutlinePoint p1, OutlinePoint p2, OutlinePoint q2,
                    OutlinePoint q1);
// Draws the roof light of the bay, if any, and moves P2 and Q2 down to its
// lower bar. A roof light on a line of no length, or whose sides would have
// no length, is left out and the bay drawn whole.
void SplitBayForRoofLight(const OutlinePoint& q1, const OutlinePoint& p1, OutlinePoint& p2, OutlinePoint& q2);

}  // namespace kelvor
