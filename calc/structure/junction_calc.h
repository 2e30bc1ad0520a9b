#pragma once
// The side junctions of a conservatory or bay: what joins its windows. At
// each corner between two plan sides a bay pole as high as the windows
// either side of it (cut to the roof where one side carries a roof facet);
// under each run of modules of one packer that packer; the sills in runs
// across the modules (see sill_runs.h); between two windows of a side a
// connecting piece with, under a sloping roof, a piece on its top. Each with
// its reinforcement, priced as item type 4 with the labour of the sill ends
// cut to an angle.
#include <cstdint>

namespace kelvor {

// The side-junction step of the current structure for Count identical
// structures; AllSets is the costing's pair of all-sets flags. It clears the
// parts list and the side junctions' error byte; outside the conservatory
// and bay design modes it ends there, with nothing put and nothing costed.
// A pole, packer or connecting piece number that names none puts nothing
// for that part and sets the error byte.
void CalcSideJunctions(int16_t count, bool allSets);

}  // namespace kelvor
