#pragma once
// The roof of the current structure in the 3D model, after its walls: for
// every pitched facet its box gutters, its outline (and, on request, its
// detail), closing faces at ends beside a vertical or missing facet and the
// face below its eaves; then every ridge with its face and its cresting.
// Also the parts lists' tag plan, in which every member carries a number
// tag and no end or eaves face is drawn.
#include <cstdint>
#include <list>

#include "drawing/model_3d.h"
#include "drawing/view_options.h"
#include "model/structures.h"

namespace kelvor {

// TagSize 0 draws the full roof; any other value draws the tag plan, its
// tags scaled by it, numbered when NumberTags is set. Nothing when Failed
// is set already; a model builder that runs out of memory sets it.
void DrawRoof(int16_t tagSize, const DrawingToggles& view, const WindowDrawingSettings& drawing, bool numberTags,
              Model3DPtr& model, bool& failed);

// The steps of DrawRoof, on the facet in RoofDraw.Segment.
void DrawRoofFacet();
void SetEavesPoints(RoofSegment& segment);
void SetTagEavesPoints(RoofSegment& segment);
// The segment is no facet, or stands at 90 degrees (within 0.001).
bool IsUnpitchedFacet(const RoofSegment& segment);
// The facet is drawn: a roof facet below 89.5 degrees.
bool IsDrawnFacet(const RoofSegment& segment);
void DrawFacetEndA();
void DrawFacetEndB();
void DrawEavesFace();
// The box gutters of the plan sides from the cursor up to the facet's.
void DrawBoxGutters(LinkedList<PlanSide>& sides, std::list<PlanSide>::iterator& cursor);

// The structure drawing draws its roof with DrawRoof.
void InitRoofDrawing();

}  // namespace kelvor
