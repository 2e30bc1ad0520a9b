#pragma once
// The heights of the current structure: the eave heights of its facets, its
// base and roof base heights and the copies kept before an edit; the
// allowances along a plan side; and the spacing check and automatic marking
// of a facet's rafters.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Both eave heights of the facet: where the top surface of its rafters,
// running from the eave at the base height up to the facet's top points,
// stands above each eave corner; 0 without a roof system or for a facet
// that is inactive or no facet.
void CalcSegmentEaveHeights(RoofSegment& segment);
void CalcAllEaveHeights();
// The facet's pitch, and the base height under its eave start.
void SetBaseHeightFromSegment(RoofSegment& segment);
// The roof base height: the height less the depth of the rafters, upright,
// on the reference facet (segment 3 of shape 1, else the first roofed facet
// that is not upright); the height itself without a roof system. No
// reference facet is fatal "Error in CRBHeight".
void CRBHeight();
// The old base, roof base and frame heights, every side's old length and
// every facet's old total length := the present ones.
void KeepOldGeometry();

// The side's start and end deductions and the junction allowances of its
// modules but the last.
void SideAllowanceTotal(double& total, const PlanSide& side);
// The side's deductions in whole millimetres, exchanged for sides numbered
// right to left.
void SideEndDeductionsMM(const PlanSide& side, int32_t& first, int32_t& second);

// TooClose: two rafters, or a rafter and either end, less than 200 mm apart;
// Beyond: a rafter beyond the facet's total length. The first corner
// distance starts the count (the end corner's when rafters are spaced from
// the end).
void CheckRafterSpacing(const RoofSegment& segment, bool& tooClose, bool& beyond);
// Every rafter but the fixed ones becomes automatic (kind 1).
void MarkRaftersAuto(RoofSegment& segment);
void MarkAllRaftersAuto();

}  // namespace kelvor
