#pragma once
// The values the 3D roof reads from the design records, refreshed with the
// other drawing values before every drawing, each with its source: the
// structure's eaves-beam size (measure E3 of its roof system's eaves beam,
// as the box-gutter size is that of its box gutter); each plan side's
// box-gutter depth (the roof system's box-gutter measure, on a box-gutter
// side) and whether its end takes no frame-offset mitre (a side without
// windows, whose frames do not stand off); each facet's extension flags
// (the plan side before its first and after its last plan side has
// windows, so that the frames there stand off too); each bar's solid (its
// bar width, and the depth of its rafter setup).
#include "model/structures.h"

namespace kelvor {

void RefreshRoofValues(Structure& s);

}  // namespace kelvor
