#include "drawing/tag_text.h"

#include "setupdata/fixed_blocks.h"

namespace kelvor {

// Words 8 and 9 of the snap-plot line are its first two values.
double TagCharWidth() { return FixedBlocks.Misc.SnapPlot.Values[1]; }
double TagCharHeight() { return FixedBlocks.Misc.SnapPlot.Values[0]; }

}  // namespace kelvor
