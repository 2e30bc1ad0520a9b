#pragma once
// The pictures of a structure on its documents, each drawn on the screen in
// colour 0 into a rectangle of screen pixels that a picture port reserved,
// then printed with its page: the plan with side numbers, lengths and
// corner angles; the brick base's outline at one height; the elevation of a
// plan side's windows; a shaped glass unit's outline; and the structure in
// 3D. Aspect divides vertical distances so that the printed picture keeps
// its proportions (the documents pass the printer's PageRasterUnitRatio).
#include <cstdint>

#include "calc/partslist/parts_list_entry.h"
#include "model/structures.h"

namespace kelvor {

// The current structure's plan (the flags go to DrawPlanView too), then
// its outline's labels by the label flags of ShapeDimensions. Dimension
// lines change sides where the plan turns between convex and concave
// corners.
void DrawPlanPicture(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags, double aspect);
// The outline of the brick base, its sides at ReferenceHeight drawn thick
// and dimensioned, with the angles of the corners that are not square.
// Failed when an outline cannot be had; nothing is drawn then.
void DrawBasePicture(double referenceHeight, int32_t left, int32_t top, int32_t right, int32_t bottom, double aspect,
                     bool& failed);
// The elevation of Side's modules side by side; Scale divides the sizes of
// bars and marks (1 full size).
void DrawModulePicture(PlanSide& side, int32_t left, int32_t top, int32_t right, int32_t bottom, int scale,
                       double aspect);
// A shaped glass unit's outline from its parts-list entry, with dimension
// lines and every corner angle. An entry whose side count is not 3 to 6
// (the sides an entry holds) sets Failed and draws nothing.
void DrawUnitShapePicture(const PartsListEntry& entry, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          double aspect, bool& failed);
// The current structure in 3D with hidden lines removed, fitted into the
// rectangle: turned 45 degrees for the first shape, else tilted 15. The 3D
// view's model, drawing and eye are left as they were; a failure on the way
// keeps what was drawn.
void Draw3DPicture(int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace kelvor
