#pragma once
// Joined runs: a run longer than a stock bar, cut into pieces joined end to
// end. A join group has at least four members of one stock item, whose stock
// length is the bar length: member 1 for a run of one piece, 2 for the first
// piece, 3 for the last, 4 for a middle piece; members 5 onwards are the
// joint parts, put once at each joint. Only the first piece put carries the
// run's priced length, so that the run is priced once by its whole length.
#include <cstdint>

#include "calc/partslist/putting_parts.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The bar length of a join group; a group that is not a join group is fatal.
int32_t CheckJoinGroup(const SetupRecord& group);

// Joints where the run's position list allows them: at the positions
// themselves, or (Mid) in the middle of the spacings between them. Without
// a list the run is one piece.
void Put2ListJoinAtPositions(EntryChain& chain, const SetupRecord& group, const LinkLengths& run,
                             const PutArgs& args, uint8_t override1, uint8_t override2, const PositionList* positions,
                             bool mid);
// The run in pieces of equal whole millimetres.
void Put2ListJoinEqually(EntryChain& chain, const SetupRecord& group, const LinkLengths& run, const PutArgs& args,
                         uint8_t override1, uint8_t override2);

}  // namespace kelvor
