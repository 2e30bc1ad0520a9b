#pragma once
// The small tests by which setup records are matched against a design's
// codes (finishes, furniture types, filters): 0 stands for "any".
#include <cstdint>

namespace kelvor {

// All, or A equal to B.
bool MatchOrAll(bool all, uint8_t a, uint8_t b);
// A equal to B, or either of them 0.
bool CodesMatch(int32_t a, int32_t b);
// Code equal to Filter, or no filter (0).
bool CodeMatchesFilter(int32_t filter, int32_t code);

}  // namespace kelvor
