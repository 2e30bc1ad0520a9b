#pragma once
// A window design set up with the window system its descriptor names: the
// frame profile, and for every box its opener details, furniture, bead
// finish, the profiles of its four sides (frame, mullion, transom, the
// inner bars of a sash and the special members) with their finishes, and
// its sash.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Sets the descriptor's frame profile and finish (the system's second frame
// profile when an opener line runs along the head) and every box of the
// list from the window system and its opener details. The design must have
// a box of level 0 on its top outline, and every box of level 1 must lie in
// an internal box. An opening box whose opener the system has no details
// for is fatal ("OpenerDetailsNo=0 in SetupWindowWithSystem").
void SetupWindowWithSystem(BoxList& list, WindowSpec& descriptor);

// The box's sash profile and finish from its opener details for an opener
// code above 0, else none. Opener details without a sash profile are fatal
// ("SashExt=0 in SetSashExt").
void SetSashExt(WindowBox& box, int32_t openerCode);

// The box's furniture number, type and finish := 0, and its hand furniture
// values cleared.
void ClearBoxFurniture(WindowBox& box);

}  // namespace kelvor
