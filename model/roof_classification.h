#pragma once
// The classification of the current structure's roof facets after the ridge
// pass: which facets take part (active), which are proper (a triangle, or a
// top edge parallel to the eave) and have a top edge, and at each end of a
// facet whether its sloping edge is a hip, a valley, a wall or a gable; then
// the facets' edge geometry and what each plan side takes from the facet
// over it.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

void ClassifyRoofSegments();

// The edge tests at a facet's start (against the facet before it) and end
// (against the facet after it).
bool HipAtStart(const RoofSegment& segment);
bool ValleyAtStart(const RoofSegment& segment);
bool GableAtStart(const RoofSegment& segment);
bool GableAtEnd(const RoofSegment& segment);
bool WallAtStart(const RoofSegment& segment);
bool WallAtEnd(const RoofSegment& segment);
// Every plan side under the segment has no window.
bool AllSidesUnderSegmentSolid(const RoofSegment& segment);
// The ridge's wall flag at its first end (EndFlag 1) or its second.
void MarkRidgeEndAtWall(Ridge& ridge, uint8_t endFlag);
// The pitch, edge pitches, wall and gable flags, corner distances and the
// active and not-a-facet flags of the facet over the side.
void SetSideRoofData(PlanSide& side);

}  // namespace kelvor
