#pragma once
// Whole-millimetre division of a length: box sizes, module widths, rafter
// gaps and hole pitches are spread with it.
#include <cstdint>
#include <span>

namespace kelvor {

// Divides Total into as many whole parts as Parts holds: each part is
// |Total| div n with the sign of Total, and the |Total| mod n units left
// over go one each to the outermost parts, filled from both ends towards
// the middle: parts 1, n, 2, n - 1 ... when LeftFirst, else n, 1, n - 1, 2 ...
// Parts are 32-bit, so no division of a 32-bit total overflows them.
void SpreadEvenly(int32_t total, bool leftFirst, std::span<int32_t> parts);

}  // namespace kelvor
