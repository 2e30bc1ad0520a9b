#pragma once
// The plan and roof update passes: the positions of a structure's plan sides
// and roof segments are derived from their lengths and corner angles, and
// these passes work them out again after every change, on the current
// structure.
//
// A full rebuild runs, in this order: UpdatePlanSides; the side-end steps
// when the side ends changed; UpdateRoofSegments; RebuildRidges when the
// ridge definitions apply anew; UpdateRidges; CalcAllEaveHeights;
// ClassifyRoofSegments; CRBHeight when the roof height changed; the module
// sizing; the rafter rescaling when rafters follow a changed length; last
// UpdateAllSegments.
#include "model/structures.h"

namespace kelvor {

// The plan pass: the plan outline from the sides' lengths and angles,
// centred on the origin and started in the plan start direction; every
// side's start and end point, direction, offset from the first side and
// inner points; the corner and joint numbers; the overall dimensions.
void UpdatePlanSides();
// Plan outline side i := length of plan side i, angle 360 less its angle (the
// outline is given as many sides as the plan has).
void PlanSidesToShape();
// The sides' start and end points and directions from the plan outline.
void PlanSidesFromShape();
// For dimension slots 1 to 5, the X and Y extents of the sides each slot
// selects; nothing for a structure without a shape, one whose shape could
// not be read again on loading, or one with fixed end dimensions.
void CalcOverallDimensions();
// No flag but that of slot K (1 .. 5) is set.
bool OnlySlotSelected(const SlotFlags& flags, int k);

// The roof pass (nothing without roof segments): the roof outline from the
// segments' lengths and angles, the eave points and directions, the outline
// moved unturned so that the corner over the anchor plan corner lies at that
// corner moved by the two sides' end offsets, and the inner points.
void UpdateRoofSegments();
void RoofSegmentsToShape();
void RoofSegmentsFromShape();

// The rafters and member numbers of one facet, when it is an active facet.
void UpdateSegmentGeometry(RoofSegment& segment);
void UpdateAllSegments();

}  // namespace kelvor
