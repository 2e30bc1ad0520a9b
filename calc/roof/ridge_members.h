#pragma once
// Ridges and wall plates: the top edges of the roof. Each valid ridge is a
// ridge between two facets or, on a lean-to, a wall plate against the house
// wall; it takes its setup from the roof system's chain, the roof system's
// fixed and span items, the pieces between its rafters and its bar with
// its end cuts and the rafter positions for machining.
#include <cstdint>

#include "model/structures.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// Roof step.
void DoR_WPs();

// The first setup of the ridge and wall-plate chain from First that suits
// facet A: A's pitch within its pitch range and, when it names a bell-end
// pair, A's two bell-end setups that pair in either order; 0 when none does.
int32_t ChooseRidgeSetup(int32_t first, const RoofSegment& a);
// The two heights of one end of the bar for the drawings: the height above
// the eaves less the end's pivot at the facet's pitch plus the structure's
// ridge pivot, and the ridge height less the end's pivot.
void RidgeEndHeights(double& first, double& second, const RoofSegment& a, int32_t pivot);
// The end cut of one end of the bar: the style of the bell end there, else
// the setup's style for a gable or a wall edge, else Style as it is; style 3
// angles the end by HalfCorner (code 2), any other squares it.
void RidgeEndStyle(uint8_t& code, double& angle, int32_t& style, double halfCorner, int32_t bellEnd, bool gable,
                   bool wall, const SetupRecord& ridgeSetup);

}  // namespace kelvor
