/*
 * Finds the smallest scale at which both sides of a drawing fit their share of the page, taking
 * the page size from the output channel and the rotation and standard-scale switches from the
 * settings.
 */
#include "drawing/drawing_scale.h"

#include <cmath>

#include "drivers/output_channel.h"
#include "foundation/degree_maths.h"
#include "setupdata/fixed_blocks.h"
#include "shell/session_vars.h"

namespace kelvor {

namespace {

// Word 13 of the snap-plot settings.
bool StandardScalesOn() { return FixedBlocks.Misc.SnapPlot.FlagsB[1]; }

constexpr double StandardScaleSteps[] = {10, 20, 25, 50, 75, 100, 125, 150, 200, 250};

}  // namespace

double ChooseDrawingScale(double drawWidth, double drawHeight, double areaWidth, double areaHeight, bool round) {
  double widthMm = Channel.Metrics.PageWidthMm;
  double heightMm = Channel.Metrics.PageLengthMm;
  if (!(areaWidth > 0) || !(areaHeight > 0)) return 1;
  double s;
  if (SessionVars.Settings.RotatePlot) {
    s = std::max(SafeDivide(drawWidth, areaHeight * heightMm, 0), SafeDivide(drawHeight, areaWidth * widthMm, 0));
  } else {
    s = std::max(SafeDivide(drawWidth, areaWidth * widthMm, 0), SafeDivide(drawHeight, areaHeight * heightMm, 0));
  }
  if (!std::isfinite(s) || s <= 0) return 1;
  if (round) {
    // Adding just under a half rounds up yet leaves a whole number alone: 6.2 becomes 6.69999 and
    // so 7, while 6 becomes 6.49999 and stays 6. With standard scales on, that 7 then becomes 10.
    s = std::round(s + 0.49999);
    if (s > 5 && StandardScalesOn()) {
      for (double step : StandardScaleSteps) {
        if (step >= s) {
          s = step;
          break;
        }
      }
    }
  }
  return s;
}

}  // namespace kelvor
