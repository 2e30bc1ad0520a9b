#pragma once
// The rafters of bell ends: where a facet with a top edge meets the fan of
// triangular facets round a ridge end, the roof system's chain of bell-end
// set-ups is searched for one that suits the fan (its number of members,
// the angles round it, the ridge); a set-up with a rafter of its own gives
// the facet a rafter at its offset from the hip.
#include <cstdint>

#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// The fan round one ridge end, as the bell-end search tests it: its first
// facet, its entries with the angle accumulated before each, and the
// members its bell end holds.
struct FanEntries {
  const RoofSegment* First = nullptr;
  PickList Entries;
  int32_t Count = 0;
};

// Some set-up of the roof system's bell-end chain has a rafter of its own.
bool BellEndHasRafters();
// The bell-end rafters at both ends of the facet (a facet with a hip there).
void PlaceBellEndRafters(RoofSegment& segment);
// The first set-up of the roof system's chain that suits the fan, with L
// the true top-edge length of a double-sided ridge beside it (0 for a
// single-sided one); 0 when none does.
int32_t FindBellEndSetup(const FanEntries& fan, double l);
// Set-up K suits: the fan's count within its range, its rafter-at-end rule,
// and each of the fan's first ten entries within its angle row (a fan of
// more than ten entries suits none).
bool BellEndSetupMatches(int32_t k, const FanEntries& fan, double l);
// With no double-sided ridge (L of 0): neither rafter-at-end flag is set;
// otherwise the flag for the ridge of the facet before the fan's first is.
bool BellEndRafterAtEnd(int32_t k, const RoofSegment& first, double l);
// The set-up's rafter offset, when it has a rafter of its own and the
// facet's plan top edge is longer than the offset and 200 mm.
bool BellEndOffset(int32_t k, const RoofSegment& segment, double& offset);

}  // namespace kelvor
