#pragma once
// The plan of a structure type without a shape (a bay): a house wall and a
// run of equal sides on a circular arc that stands out from it by a given
// depth.
#include <cstdint>

namespace kelvor {

// The side count asked for a bay: its arc sides, 1 to 155 (the wall is one
// more side).
constexpr int32_t DefaultSideCount = 5;
bool SideCountAccepted(int32_t n);

// The default bay on the current structure: a wall of 1000 mm and as many
// arc sides as the default side count (DefaultSideCount when the count
// remembered is not one SideCountAccepted takes), reaching 300 mm out; base, roof base
// and frame heights 2000 mm, overall width 1000 and height 300 of slot 1.
// The wall is blank and no side has a roof segment.
void SetupDefaultPlan();
// The first side of a plan without a shape is the house wall and blank (no
// windows); the others are not. The flag is not stored, so a stored bay
// takes it again when it is loaded.
void MarkBayWall();
// Side 1 := the wall of length W; the others equal, on an arc reaching D
// from the wall, with the plan angles that close the ring. Failed, with no
// side changed, when the sides cannot be worked out (fewer than two sides,
// or no radius gives the depth).
void CalcDefaultPlan(double w, double d, bool& failed);

}  // namespace kelvor
