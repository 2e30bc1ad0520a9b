#pragma once
// The price of one window element: a window or door of a plan side, a
// stand-alone window item of an order, or the window in the window
// designer. The window's own parts are always put and costed (its parts
// list, labour and totals are left for the documents), and its price comes
// from one of three sources:
//
//   1. the style's price grid, when the descriptor says the window is
//      priced from the grid;
//   2. the parts of the style's stored design scaled to the grid cell the
//      window falls into, when the window carries a stored style with a
//      price list but is not priced from the grid;
//   3. the window's own parts otherwise.
#include <cstdint>
#include <string>

#include "model/structures.h"

namespace kelvor {

// Calculates Quantity identical windows of the design Boxes with Descriptor and
// gives their selling price and their cost. StyleName is the window's style
// (cut to 12 characters), Style its index record for the window system;
// Second dimension is the plan side's link-selection value (-1 outside a
// plan side) and Side its number (0 none). AllSets lets the costing add the
// element's amounts to every total set. The descriptor's result bytes are
// written: a grid that has no cell for the window sets its no-grid-price
// byte, and for a window priced from the grid its error byte too (price and
// cost are then 0). With AllSets, a window priced from the grid totals its
// grid price and cost in the window item type's level totals, in place of
// what its parts came to. The style library is read only when the
// descriptor's stored-style or price-from-grid flag is set.
void CalcWindow(int16_t quantity, BoxList& boxes, const std::string& styleName, WindowSpec& descriptor,
                const StyleIndexRecord& style, double secondDimension, int16_t side, bool allSets, double& price,
                double& cost);

}  // namespace kelvor
