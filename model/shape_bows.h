#pragma once
// The bows of the shape file: a side record whose bow flags are set stands
// for a curved run of straight sides, half of a regular polygon drawn round a
// circle whose diameter is the record's length (the chord).
//
// Bow A is the whole half polygon of n sides, each turning by 180 / (n + 1)
// from the one before, and the side after it turns once more. Bows B and C
// are one half of a bow of 2n - 1 sides over twice the chord: B starts with
// the half of the middle side and ends the run, C starts the run and ends
// with the half of the middle side. The count n is the size parameter that
// the bow's slot flags choose.
#include <cstdint>
#include <string>
#include <vector>

#include "model/shape_records.h"

namespace kelvor {

struct BowSide {
  double Length = 0;
  double Angle = 0;  // the plan angle to the side before
};

// What a side record gives: the sides of its bow (when it has one) and the
// carries it hands on: a length for the plan side before it, a length and an
// angle for the next new plan side.
struct BowSides {
  char Kind = 0;  // 'A', 'B' or 'C' when one of the three bow flags is set, else 0
  std::vector<BowSide> Sides;
  double PreviousLength = 0;
  double NextLength = 0;
  double NextAngle = 0;
};

// A bow of N sides over Chord: the plan angle of each side, its length and
// the bow's depth. N must be 1 or more.
void BowGeometry(int32_t n, double chord, double& angle, double& side, double& depth);

// The bow of a side record with the sub-side counts of the entered shape key
// (the parameter of the highest slot flagged). A count below 1 gives no side
// and no carries. A count above MaxPlanSides gives no side either and sets
// TooMany.
BowSides ReadBowSides(const ShapeRecord& record, const std::string& enteredKey, bool& tooMany);

}  // namespace kelvor
