#include "foundation/bounded_walk.h"

namespace kelvor {

bool WalkStep(BoundedWalk& walk, int64_t next) {
  if (walk.Fault || next == 0) return false;
  if (walk.Ring && walk.Steps > 0 && next == walk.First) return false;
  // Every valid number visited once is the longest walk without a repeat;
  // one step more can only come from a loop.
  int64_t mostSteps = walk.Highest - walk.Lowest + 1;
  if (next < walk.Lowest || next > walk.Highest || walk.Steps >= mostSteps) {
    walk.Fault = true;
    walk.FaultAt = next;
    return false;
  }
  if (walk.Steps == 0) walk.First = next;
  ++walk.Steps;
  return true;
}

}  // namespace kelvor
