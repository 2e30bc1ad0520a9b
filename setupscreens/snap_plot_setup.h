#pragma once
// SNAP PLOT DETAILS: the switches and the four sizes of the snap plot (the
// current drawing printed alone on one page), the words of the snap-plot
// line of the miscellaneous settings.
#include <cstdint>

namespace kelvor {

constexpr int16_t SnapPlotForm = 770;

// The menu operation.
bool SnapPlotSetup();

}  // namespace kelvor
