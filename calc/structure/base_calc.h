#pragma once
// The base of a conservatory: a slab inside the plan, a perimeter under the
// windows and low brick walls under the runs of windows, put from the item
// links of the structure's brick base and costed as item type 16 (base).
//
// The walls stand outside the plan line, under the windows: the slab
// reaches out by the wall thickness under every side with windows, and at
// a corner between windows the walls and the perimeter gain (a corner
// turning out, angle above 180) or lose (turning in) by the end cut of a
// wall of that thickness at half the corner angle.
#include <cstdint>

#include "setupdata/setup_records.h"

namespace kelvor {

// The base step of the current structure for Count identical structures;
// AllSets is the costing's pair of all-sets flags. Only in the conservatory
// design modes: in any other it does nothing, not even clear the parts
// list. The brick base is that of the first module with a window; a
// structure without one (no window, or brick base 0) has no base and costs
// an empty list. A brick base number that names no brick base puts nothing
// for its part and sets the base's error byte.
void CalcBase(int16_t count, bool allSets);

// The slab: the plan outline moved out by the wall thickness along every
// side with a window (not along a side whose modules are all blank), its
// area in square metres put with Brick's slab items, area priced. An
// outline that comes out with fewer than three sides puts nothing; no
// memory for the outlines is fatal ("Out of memory in DoSlab").
void DoSlab(const SetupRecord& brick);

}  // namespace kelvor
