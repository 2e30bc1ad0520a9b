/*
 * Moves between absolute positions and stored spacings by running sums, so an inserted position
 * splits one spacing at most and every later position stays where it was.
 */
#include "calc/partslist/position_lists.h"

#include <numeric>

#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"

namespace kelvor {

bool PositionInRange(double x, double low, double high) {
  if (RealClose(low, -1) && RealClose(high, -1)) return true;
  return (low < x && x < high) || RealEqual(x, low) || RealEqual(x, high);
}

bool InsertListPosition(PositionList& list, double x, double low, double high) {
  if (!PositionInRange(x, low, high)) return false;
  double sum = 0;
  for (auto it = list.begin(); it != list.end(); ++it) {
    double before = sum;
    sum += *it;
    if (RealEqual(sum, x)) return true;
    // Spacings 100 and 200 with x at 180: the sum reaches 300, so 200 shrinks to 120 and 80 goes
    // in before it. The iterator is not usable after the insert.
    if (sum > x) {
      *it = RoundEps(sum - x);
      list.insert(it, RoundEps(x - before));
      return true;
    }
  }
  list.push_back(RoundEps(x - sum));
  return true;
}

void AppendListSpacing(PositionList& list, double s, double low, double high) {
  double sum = std::accumulate(list.begin(), list.end(), 0.0);
  if (s > 0 && PositionInRange(sum + s, low, high)) list.push_back(RoundEps(s));
}

void AdjustListEnds(PositionList& list, double d1, double d2) {
  if (list.empty()) return;
  list.front() -= RoundEps(d1);
  list.back() -= RoundEps(d2);
}

}  // namespace kelvor
