#pragma once
// Machining holes: each hole block of an entry is filled from the hole set of
// the item link that made it, at a pitch between two end distances or at the
// positions of one of the put's position lists. The piece's usable stretch,
// in the coordinates of its run, runs from its deduction 1 to the run length
// less its deduction 2. The first value is the distance of the first hole
// from the start of the piece, each further one the distance from the
// previous hole, the last the distance from the last hole to the end.
#include "calc/partslist/putting_parts.h"

namespace kelvor {

void ProcessHoles(PartsListEntry& entry, const ItemLink& link, double runLength, const PutArgs& args);

}  // namespace kelvor
