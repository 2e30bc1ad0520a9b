#pragma once
// Whether a window system can make a window design, the search through a
// list of candidate systems, and the first size of a new design from its
// number of panes.
#include <string>

#include "foundation/pick_lists.h"
#include "model/structures.h"

namespace kelvor {

// Whether the descriptor's window system can make the design: it has both
// frame profiles; the style name matches its style mask (or, without a
// mask, no other system's mask claims the name; not tested with the
// suitability debug bit); it allows the design's head (level, lower at the
// left or lower at the right); it has the mullion, transom and special
// members the bars need; and, without a mask, opener details for every
// opener. True for a descriptor without a window system.
bool SystemSuitsDesign(const std::string& styleName, const BoxList& boxes, const WindowSpec& descriptor);
// The first of the candidate systems (node values) that suits the design
// becomes the descriptor's system (its choice the glazed one); when none
// suits the result is false and the descriptor is left as it was. An empty
// list gives true and changes nothing.
bool FindSystemForDesign(const std::string& styleName, const BoxList& boxes, WindowSpec& descriptor,
                         const PickList& candidates);

// Numbers the boxes and sizes the design to 600 mm a pane, across and up.
void SizeWindowByPanes(BoxList& boxes);

}  // namespace kelvor
