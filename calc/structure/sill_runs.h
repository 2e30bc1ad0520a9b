#pragma once
// The sills of a conservatory's or bay's plan sides. Each side is walked in
// sill direction from its start corner through its modules to its end
// corner. The sill carries on across modules whose sills stand at one level
// as one run, with the junctions between them; at a corner with a window on
// the neighbouring side it takes the corner's allowance and is cut to half
// the corner. It stops square where the level steps or a module has no
// window; where the neighbouring side's sill stands higher at a corner, the
// run stops short of the corner and the corner's allowance is a piece of
// its own.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Puts the sill runs of Side, whose neighbours in the plan are Previous and
// Next, and gives how many of their ends are cut to an angle. A run of
// modules without a sill (sill number 1) puts nothing, but its angled ends
// still count; a run of no length is no run.
int32_t PutSideSills(PlanSide& previous, PlanSide& side, PlanSide& next);

}  // namespace kelvor
