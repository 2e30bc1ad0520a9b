#pragma once
// Insetting the working outline of a raked box. When the members of a box
// under a sloping head are taken off its outline, the sides move inwards
// parallel to themselves, and a corner where the sloping head meets a side
// slides along that side by more than the plain amount.
#include "model/window_boxes.h"

namespace kelvor {

// Moves the working outline of a raked box inwards by Amounts (top, bottom,
// left, right, in mm) times Factor: 1 insets, -1 expands. A level part of
// the head moves down by the top amount and loses the left (right) amount
// and the top amount times tan(rake angle / 2) of its width; a corner of the
// sloping head moves along its side to where the moved head meets the moved
// side. A corner so flat or so sharp that the two never meet moves by the
// top amount. Nothing happens to a box that is not raked.
void InsetRakedOutline(WindowBox& box, const SideReals& amounts, double factor);

}  // namespace kelvor
