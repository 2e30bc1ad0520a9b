/*
 * Equality tests on codes in which a 0, or the caller's flag, lets unequal values pass.
 */
#include "model/code_matching.h"

namespace kelvor {

bool MatchOrAll(bool all, uint8_t a, uint8_t b) { return all || a == b; }

bool CodesMatch(int32_t a, int32_t b) { return a == b || a == 0 || b == 0; }

bool CodeMatchesFilter(int32_t filter, int32_t code) { return code == filter || filter == 0; }

}  // namespace kelvor
