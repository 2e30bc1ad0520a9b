#pragma once
// How much of a box the members on its sides take: the per-side sizes of a
// window box worked out from the profiles of its members, its sash and its
// opener details.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Fills the box's sight sizes, bar half depths, inner offsets, glass
// offsets, sash allowances and glazing-line offsets, side by side from the
// side's profile (its member for that side when it is compound). On the
// window's outline a member shows its whole sight size (its outline sight
// size when it has one, unless the descriptor asks for the plain one);
// elsewhere a bar is shared with the neighbour and shows half. A sash side
// (every side of an opener in the frame, and every side on the box's
// frame) takes its glass offset from the box's sash profile, or from the
// side's profile when the box has no sash, and its sash allowance from the
// opener details.
void SetBoxMemberSizes(WindowBox& box, const WindowSpec& descriptor);

// The box's sash member profiles (the sash profile, or its four members),
// member offsets A (their sight sizes), B (their sash offsets) and sash
// expansion (their outline sight sizes, else their sight sizes); all 0 for
// a box without a sash.
void SetBoxSashSizes(WindowBox& box);

// The size value of the profile, or of its member for side Member (1 top, 2
// bottom, 3 left, 4 right) when it is compound; 0 without one.
void GetProfileSize(double& size, int32_t profile, int member);

}  // namespace kelvor
