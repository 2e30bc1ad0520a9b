/*
 * Turns a side record with a bow flag into the straight sides that replace it. ReadBowSides picks
 * the bow and its count, has BowGeometry work out the sides, and adapts the ends of a half bow,
 * leaving the carries to its caller.
 */
#include "model/shape_bows.h"

#include <cmath>

#include "foundation/degree_maths.h"

namespace kelvor {

void BowGeometry(int32_t n, double chord, double& angle, double& side, double& depth) {
  // With n = 3 the step is 45, each plan angle 225 and, over a chord of 2000, each side 2000 * tan
  // 22.5 = 828.4.
  double step = 180.0 / (n + 1);
  angle = 180 + step;
  side = chord * TanDeg(step / 2);
  depth = 0;
  double d = 270 - angle;
  for (int32_t i = 0; i < n; ++i) {
    depth += side * SinDeg(std::fabs(d));
    d += angle - 180;
  }
  depth /= 2;
}

namespace {

// The highest slot flagged, 1 .. 5; 0 when none is.
int HighestSlot(const SlotFlags& flags) {
  for (int i = static_cast<int>(flags.size()); i >= 1; --i)
    if (flags[static_cast<std::size_t>(i - 1)]) return i;
  return 0;
}

}  // namespace

BowSides ReadBowSides(const ShapeRecord& record, const std::string& enteredKey, bool& tooMany) {
  BowSides bow;
  tooMany = false;
  int slot = 0;
  char kind = 0;
  for (auto [flags, k] : {std::pair{&record.BowA, 'A'}, {&record.BowB, 'B'}, {&record.BowC, 'C'}}) {
    slot = HighestSlot(*flags);
    if (slot > 0) {
      kind = k;
      break;
    }
  }
  if (slot == 0) return bow;
  bow.Kind = kind;
  int32_t n = ShapeKeyWord(enteredKey, slot);
  // Kind is already set, so no sides here means an empty bow, not a straight side.
  if (n < 1) return bow;
  if (n > MaxPlanSides) {
    tooMany = true;
    return bow;
  }
  double chord = record.Length;
  double ownAngle = 360 - record.StoredAngle;
  double angle = 0, s = 0, depth = 0;
  if (kind == 'A') {
    BowGeometry(n, chord, angle, s, depth);
    bow.Sides.assign(static_cast<std::size_t>(n), BowSide{s, angle});
    bow.NextAngle = angle;
    return bow;
  }
  // For n = 2 this is a bow of 3 sides.
  BowGeometry(2 * n - 1, 2 * chord, angle, s, depth);
  bow.Sides.assign(static_cast<std::size_t>(n), BowSide{s, angle});
  if (kind == 'B') {
    bow.Sides.front() = BowSide{s / 2, ownAngle};
    bow.PreviousLength = depth;
    bow.NextAngle = angle;
  } else {
    bow.Sides.back().Length = s / 2;
    bow.NextLength = depth;
  }
  return bow;
}

}  // namespace kelvor
