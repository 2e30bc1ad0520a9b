#pragma once
// PREPARATION TIMES: the named sets of preparation times that the labour
// calculation reads and that roof, structure and window systems name by
// number. The main screen shows a set's name; F3 opens its seven pages of
// times.
#include <cstdint>

namespace kelvor {

constexpr int16_t PrepTimesMainForm = 762;
constexpr int16_t PrepTimesPagesMenu = 674;
constexpr int PrepTimesSlot = 79;
constexpr int PrepTimesPagesSlot = 80;

// The menu operation of item 1 of the system setups menu.
bool PrepTimesSetup();

}  // namespace kelvor
