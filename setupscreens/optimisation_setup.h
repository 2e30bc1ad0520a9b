#pragma once
// OPTIMISATION DETAILS: the settings of the bar optimisation (its type,
// the saw-cut and trim allowances, the limits of the bar filling search and
// its switches), lines of the miscellaneous settings of the setup file.
#include <cstdint>

namespace kelvor {

constexpr int16_t OptimisationForm = 640;
// The optimisation types, by the number the setup file keeps.
constexpr int16_t OptimisationTypeList = 658;

// The menu operation.
bool OptimisationSetup();

}  // namespace kelvor
