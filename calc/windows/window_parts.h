#pragma once
// The window step of every calculation: one window design (its descriptor
// and boxes) becomes the parts list of its frame, bars, sashes with their
// hinges, furniture and gaskets, its glazing, the items that go with the
// window as a whole or with counted features, and its sill; its labour is
// the window system's minutes for what was counted; and the list is costed
// as item type 1 (window).
#include <cstdint>

#include "calc/windows/window_step.h"
#include "model/structures.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The labour minutes of one window: the style's fixed minutes when it has
// them (above 0), else the base minutes of the window system and its minutes
// per count for the counts; 0 while the parts list puts nothing.
double WindowLabourMinutes(const SetupRecord* system, const WindowCounts& counts, const StyleIndexRecord& style);

// Calculates Quantity identical windows of the design Boxes with Descriptor. The
// descriptor's result bytes are written; Second dimension is the plan
// side's link-selection value (-1 outside a plan side), Side its number.
// The two all-sets flags are the costing's: level-1 (cost) and level-2
// (sell) amounts go into every total set only when they are set. A bead,
// gasket or glass that the window's glazing cannot find is fatal ("Bead/
// Gasket/Glass Error in DoWindowBD", naming the window and its box).
void DoWindowBD(int16_t quantity, BoxList& boxes, WindowSpec& descriptor, const StyleIndexRecord& style,
                double secondDimension, int16_t side, bool allSets1, bool allSets2);

}  // namespace kelvor
