#pragma once
// New outlines made from an outline: moved parallel side by side (the glass
// and bead lines of a pane, the face of a base), or with one corner cut off
// (the top of a roof aperture).
#include <cstdint>

#include "model/polygon_shapes.h"

namespace kelvor {

// Dest := Source with every side moved to its left by its offset of kind K
// (1-4), inwards for an anticlockwise outline, and the corners intersected
// again. Source's sides get their start points as construction-line starts.
// Sides that turn over are dropped and the corners round them intersected
// again. Fewer than 3 sides left: TooFew set and Dest empty. No memory for
// the sides: Failed set and Dest empty. The bounds are Source's.
void OffsetShape(PolygonShape& dest, PolygonShape& source, int k, double startDirection, bool& tooFew, bool& failed);

// Dest := Source with one side more, which cuts off the corner between
// Source's sides K and K + 1 (side K + 1 is side 1 when K is the last side)
// with a side in the notch direction, Depth from the corner towards the
// notch direction + 90. Finished as OffsetShape finishes, with TooFew and
// Failed as there. K outside 1..SideCount: Dest is a plain copy.
void AddNotchSide(PolygonShape& dest, const PolygonShape& source, int k, double depth, double notchDirection,
                  double startDirection, bool& tooFew, bool& failed);

}  // namespace kelvor
