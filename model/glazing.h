#pragma once
// The glazing of a window's boxes: the glass unit chosen by the glass size
// (standard or large pane), its details for the structure's glazing side,
// and the gaskets and beads that suit the unit's thickness and the box's
// finish.
#include <array>
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The gasket of the chain from First that suits the glass unit's thickness
// class (equal, or either 0). Without one, NotFound and Gasket := First;
// First 0 gives 0 and no error.
void FindGasket(int32_t unitSize, int32_t first, int32_t& gasket, bool& notFound);
// The bead of the chain from First that suits the unit's thickness class
// exactly and the finish (equal, or either 0), and whose finish groups give
// exactly one item in that finish. Without one, NotFound and Bead := First;
// First 0 gives 0 and no error.
void FindBead(int32_t unitSize, int32_t finish, int32_t first, int32_t& bead, bool& notFound);

// The box's two gaskets: the window system's, or the opener details' where
// they name one. Internal boxes are left alone.
void SetBoxGaskets(WindowBox& box, const WindowSpec& descriptor, bool& notFound);
// The box's four beads (top, bottom, left, right): the opener details' or,
// without them, the window system's, the raked set for a raked box.
// Internal boxes are left alone.
void SetBoxBeads(WindowBox& box, const WindowSpec& descriptor, bool& notFound);
// A glazed box takes the window system's large-pane unit when its glass is
// larger than the system's area limit or its dimension limit (one
// dimension, or with the system's flag both), else the standard unit; the
// descriptor's large-pane flag is set for a large pane. Then its gaskets
// and beads.
void SetBoxGlassUnit(WindowBox& box, WindowSpec& descriptor, bool& notFound);
// Every box: an internal box loses its beads and gaskets; any other box has
// its glass size worked out and its glass unit set. The descriptor's
// large-pane flag says whether any box is a large pane.
void SetBoxesGlass(BoxList& list, WindowSpec& descriptor, bool& notFound);

// The six glass-unit details of unit type UnitSize for glazing side Side (0
// the conservatory side, 1 houses and bays), in the order a box keeps them:
// outer pattern, outer glass type, inner pattern, inner glass type, spacer,
// glass style. Unit 0 gives zeros.
void GetUnitSizeDetails(int32_t side, int32_t unitSize, std::array<int16_t, 6>& details);

}  // namespace kelvor
