/*
 * Looks up a pivot's deduction along a chain of setup records, and divides a whole length into
 * near-equal whole parts; the two share no state.
 */
#include "calc/partslist/model_stand_ins.h"

#include <cstdlib>

#include "foundation/bounded_walk.h"
#include "foundation/plane_geometry.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

double CalcPivot(int32_t pivotNo, double angle, double, double, double) {
  if (pivotNo <= 0) return 0;
  // The ranges have whole-number ends, so 44.2 is looked up as 45 and cannot fall between a range
  // ending at 44 and one starting at 45.
  double whole = CeilReal(angle);
  BoundedWalk walk{1, CountTableRecords(SetupTables.Pivots), true};
  for (int32_t n = pivotNo; WalkStep(walk, n);) {
    const SetupRecord& rec = *TableRecord(SetupTables.Pivots, n);
    if (RealInRange(GetInt32Field(rec, PivotRec::A1), GetInt32Field(rec, PivotRec::A2), whole)) {
      double value = GetByteField(rec, PivotRec::N2) == 1 ? GetRealField(rec, PivotRec::R1) : 0;
      return GetFlagField(rec, PivotRec::G1) ? -value : value;
    }
    n = GetInt16Field(rec, PivotRec::N1);
  }
  return 0;
}

void SpreadEvenly(int32_t total, bool leftFirst, std::span<int32_t> parts) {
  int32_t n = static_cast<int32_t>(parts.size());
  if (n <= 0) return;
  // 11 in 4 parts, left first: q is 2 and r is 3, the slots fill in the order 0, 3, 1, 2, giving
  // 3, 3, 2, 3.
  int32_t q = std::abs(total) / n, r = std::abs(total) % n, sign = total < 0 ? -1 : 1;
  int32_t low = 0, high = n - 1;
  for (int32_t k = 0; k < n; ++k) {
    bool fromLow = (k % 2 == 0) == leftFirst;
    int32_t i = fromLow ? low++ : high--;
    parts[static_cast<std::size_t>(i)] = sign * (q + (r-- > 0 ? 1 : 0));
  }
}

}  // namespace kelvor
