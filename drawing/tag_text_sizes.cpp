#include "drawing/tag_text_sizes.h"

#include "setupdata/fixed_blocks.h"

namespace kelvor {

// The snap-plot line's values are its words 8 to 11.
double TagCharWidth() { return FixedBlocks.Misc.SnapPlot.Values[1]; }
double TagCharHeight() { return FixedBlocks.Misc.SnapPlot.Values[0]; }

}  // namespace kelvor
