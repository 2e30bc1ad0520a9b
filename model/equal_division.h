#pragma once
// Equal division of a window design along its horizontal lines (boxes of
// equal width, or of equal glass width), and the count of its panes across
// and up.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The most panes along one horizontal line of the design (the top outline
// without its raked boxes, each row's bottom line, the bottom outline), and
// along one vertical line (the left outline, each column's left line, the
// right outline); internal boxes do not count. The boxes must be numbered.
void CountWindowPanes(BoxList& list, int32_t& across, int32_t& up);

// Divides each horizontal line of the design, from the top, into boxes of
// equal size by the descriptor's equal-division mode: 1 box widths (less a
// raked box's level part), 2 glass widths with every box reckoned as a fixed
// pane, 3 glass widths with the openers as they are. A box whose left
// (right) side is on the outline counts LeftAllowance (RightAllowance) more.
// The whole millimetres left over go to the outer boxes first, from the left
// end when LeftFirst. Boxes made equal on one line are not divided again on
// a later one, nor is a row whose head box stands on the bottom outline.
// The outline rake is applied afterwards and marks 0 and 2 are cleared.
// The boxes must be numbered; a line whose boxes do not follow each other
// is fatal ("Setup error in SETUPEQUAL").
void DoSetupEqual(BoxList& list, WindowSpec& descriptor, bool leftFirst, int32_t leftAllowance, int32_t rightAllowance);

}  // namespace kelvor
