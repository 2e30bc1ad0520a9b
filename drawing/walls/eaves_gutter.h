#pragma once
// The gutter along an eaves side in 3D: an open trough of the roof system's
// gutter section (its underside and its outer face), set out from the wall
// by the set-back and lifted above the wall's top by the offset. Where it
// turns a corner onto the next eaves side it is cut on the corner's
// bisector, so the two troughs meet; where it stops it runs on by the
// projection and is closed by an end face.
#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "model/structures.h"

namespace kelvor {

// The gutter of Side in the side frame its walls left; toggles byte 10
// switches it on, settings byte 5 is the line style of its outer top edge.
// Leaves the height datum at 0.
void DrawEavesGutter(PlanSide& side, const DrawingToggles& toggles, const WindowDrawingSettings& settings,
                     Model3DPtr& model, bool& failed);

}  // namespace kelvor
