#pragma once
// The rainwater goods along the eaves: a gutter corner where two eaves
// sides meet, one gutter length per eaves side with its stop ends or
// outlets where the run stops, and downpipes at the ends of each run.
#include <cstdint>

namespace kelvor {

// Roof steps, in this order: the gutter knows its corner pieces.
void DoGutterCorners();
void DoGutter();
void DoGutterDownPipe();

// The first gutter corner of the roof system's chain whose angle range
// holds Angle; 0 with no error when the roof system names no corner, 0 and
// the gutter setup error when none fits.
int32_t ChooseGutterCorner(double angle);
// What a gutter corner takes off the gutter at an end cut at EndAngle: its
// pivot for that end at 180 less the angle; 0 without a corner.
double GutterCornerDeduction(int32_t corner, double endAngle, bool secondEnd);

}  // namespace kelvor
