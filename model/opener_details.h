#pragma once
// The opener details of an opening box: the sash description that the
// window system names for the box's opener code and its running number
// within the opener's category, chosen along the same-name chain of opener
// details by furniture type.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The opener-details record for a box of opener code OpenerCode with opener
// kind number Kind in the window system of Descriptor, whose furniture type suits
// FurnitureType (equal, or either 0). The system gives the first record of
// the chain; the walk follows the same-name links until a record suits,
// stopping at 0, back at the start, or at a link that is damaged (out of
// the table or looping). 0 when no record suits, for a fixed pane and for a
// code the system has no column for. A kind above 4 takes the fourth entry
// of the column, a kind below 1 the first.
int32_t FindOpenerDetailsNo(int32_t openerCode, int32_t kind, int32_t furnitureType, const WindowSpec& descriptor);

}  // namespace kelvor
