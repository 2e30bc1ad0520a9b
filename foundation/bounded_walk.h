#pragma once
// The one way to follow record numbers through data that may be damaged:
// next-record chains, same-name rings, free lists and index trees. A walk
// ends at 0, at its first number again when it walks a ring, or at a fault:
// a number outside the valid range, or more steps than there are records
// (which only a loop can cause). A loop in a user's data is therefore a
// fault the caller reports, never a hang.
#include <cstdint>

namespace kelvor {

struct BoundedWalk {
  int64_t Lowest = 1;   // the smallest valid number
  int64_t Highest = 0;  // the largest valid number: the table's or file's record count
  bool Ring = false;    // coming back to the first number ends the walk
  int64_t First = 0;    // the first number stepped to
  int64_t Steps = 0;    // numbers stepped to so far
  bool Fault = false;   // set by a bad number or a walk too long; stays set
  int64_t FaultAt = 0;  // the number that caused the fault
};

// Answers whether Next is a further number to visit, and counts it. False
// ends the walk: at 0, back at First in a ring, or at a fault (Fault set).
bool WalkStep(BoundedWalk& walk, int64_t next);

}  // namespace kelvor
