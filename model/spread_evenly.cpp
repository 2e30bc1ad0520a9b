/*
 * Shares a signed length among whole-number slots by spreading its magnitude and putting the sign
 * back on each part.
 */
#include "model/spread_evenly.h"

namespace kelvor {

void SpreadEvenly(int32_t total, bool leftFirst, std::span<int32_t> parts) {
  int64_t n = static_cast<int64_t>(parts.size());
  if (n == 0) return;
  int64_t magnitude = total < 0 ? -static_cast<int64_t>(total) : total;
  int64_t sign = total < 0 ? -1 : 1;
  int64_t whole = magnitude / n;
  int64_t extra = magnitude % n;
  std::size_t low = 0;
  std::size_t high = parts.size() - 1;
  bool fromLow = leftFirst;
  for (int64_t filled = 0; filled < n; ++filled) {
    // With 11 over four parts from the left, slots 1, 4 and 2 take the spare units: 3, 3, 2, 3.
    std::size_t at = fromLow ? low++ : high--;
    fromLow = !fromLow;
    int64_t part = whole;
    if (extra > 0) {
      ++part;
      --extra;
    }
    parts[at] = static_cast<int32_t>(sign * part);
  }
}

}  // namespace kelvor
