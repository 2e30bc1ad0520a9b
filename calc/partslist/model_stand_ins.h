#pragma once
// Stand-ins for two routines of the design model that are being written
// beside this unit (pivots, and the whole-millimetre division of the
// polygon unit); they go when those units arrive.
#include <cstdint>
#include <span>

namespace kelvor {

// The deduction of pivot N at Angle: the first record of its chain whose
// angle range holds the angle rounded up, formula kind 1 (its value A) only.
double CalcPivot(int32_t pivotNo, double angle, double x, double y, double z);
// Total in as many whole parts as Parts holds, the remainder to the
// outermost parts first.
void SpreadEvenly(int32_t total, bool leftFirst, std::span<int32_t> parts);

}  // namespace kelvor
