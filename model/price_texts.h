#pragma once
// Figures written into the texts of the price screens.
#include <string>

namespace kelvor {

// Writes over Text, from its first "#" on, the percentage by which X exceeds
// Y (0 when Y is not above 0) in three characters without decimals, rounded
// half up: characters are replaced, not inserted. A text without "#" stays
// as it is.
void PutPercentInText(std::string& text, double x, double y);

}  // namespace kelvor
