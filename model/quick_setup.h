#pragma once
// The quick set-up of a window design's boxes from the descriptor's frame
// and the opener details, as the calculation and the editors need it before
// a window is priced or drawn: head angles, frame profiles, opener details,
// member and sash sizes, hinges and furniture, and the glazing.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The three head-corner values of a raked box from its rake angle a: 90 -
// a at the top-right, 180 - a for the rake, 90 + a at the top-left; the two
// corners change places when the head is lower at the left.
void SetBoxHeadAngles(WindowBox& box);

// Sets one box: head angles, the frame profile on its outline sides (the
// frame finish on its bottom and right), its opener details from its own
// opener (a box of level 1 from its internal box's), its member and sash
// sizes, and for an opening box the hinges and furniture for its sash
// size; a hinge or furniture that cannot be found raises the descriptor's
// flag. An opener the window system has no details for is fatal
// ("OpenerDetailsNo=0 in SetBoxQuick", with the opener code).
void SetBoxQuick(BoxList& list, WindowBox& box, WindowSpec& descriptor);
// The box's opener details (from its own opener, a box of level 1 from its
// internal box's; 0 when the window system has none) and its member and
// sash sizes.
void SetBoxSizes(BoxList& list, WindowBox& box, const WindowSpec& descriptor);
// Clears the descriptor's hinge and furniture not-found flags and sets
// every box.
void SetBoxesQuick(BoxList& list, WindowSpec& descriptor);
// SetBoxesQuick, then the glazing of every box; GlazingError says a bead,
// gasket or finish group could not be found.
void SetWindowQuick(BoxList& list, WindowSpec& descriptor, bool& glazingError);

// Makes Box the outer frame of the window: the descriptor's whole outline
// with the frame profile all round, opener code 255, set up quickly (the
// descriptor's not-found flags kept as they were) with its working outline,
// and its first hinge position sized from the window system's hinge kit for
// the whole window, with the first furniture type found in List.
void SetupHingeBox(const BoxList& list, WindowBox& box, WindowSpec& descriptor);

}  // namespace kelvor
