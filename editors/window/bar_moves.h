#pragma once
// Moving a mullion or a transom of a window design by a typed size: the box
// beside the bar gets the new size, and either the boxes beyond the bar or
// the boxes before the box give way. Boxes already sized by an earlier move
// keep their size and are shifted whole, unless nothing else can give way.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// The smallest box a bar move may leave, in mm across and down.
constexpr int32_t MinBarMoveBox = 50;

// Box N of Category ('1' a column, whose width row it is, '0' a row, whose
// height row it is) grows by Delta mm: by its far edge (the bar to its right
// or below it) or by its near edge. The edge whose boxes reach fewer boxes is
// taken (the far edge on equal counts), an edge on the window's outline
// never. Boxes on the moved line get the category's moved mark (mark 0 for
// columns, mark 2 for rows). The list must be numbered (NumberBoxes). A move
// that leaves a box smaller than 50 x 50 mm, or finds no bar N, changes
// nothing and sets Error.
void MoveBar(BoxList& list, char category, int32_t n, int32_t delta, bool& error);

}  // namespace kelvor
