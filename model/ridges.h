#pragma once
// The ridges of the current structure's roof: the ridge list built from the
// ridge definitions of the shape file, the ridges' end points on the plan,
// and for every facet the point where the hip or valley at its start corner
// meets the ridges, which gives the facet its two top points.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The sum of the terms' values, each divided by its divisor: 0, the type
// integer size, the overall width or height of a dimension slot, or a roof
// segment's length. A term of another kind, slot or divisor counts 0.
double EvalRidgeRefs(const LinkedList<RidgeRef>& list);
// Rebuilds the ridge list from the definitions that apply (always, or of
// the variant of roof option 1); nothing without a roof system, or with
// Force 0 and no ridges yet. Failed: a rebuilt ridge's first end lies beyond
// its second along or across, and the old list is kept.
void RebuildRidges(bool force, bool& failed);

// The ridge end points and directions, the facets' top points and the hip
// and valley search, with the facets' classification cleared first; nothing
// without roof segments. A facet whose hip or valley reaches no ridge is
// switched off with the facet before it.
void UpdateRidges();
// Step by step, as UpdateRidges runs them.
void CalcRidgeEndPoints();
void ResetSegmentClassification();
void SetAllSegmentsRecalc(uint8_t value);
void FindAllHipPoints(int pass);
void FindHipPoint(RoofSegment& segment);
// The ridge end or crossing P in the angle of the facet's start corner.
bool PointInCornerWedge(const RoofSegment& segment, const Point3D& p);
// The crossing pairs of hip lines; with Mark, the salient facet of each pair
// is searched again.
int32_t CountCrossingHips(bool mark);
bool HipLinesShareEnd(const RoofSegment& a, const RoofSegment& b);
void ClearPointRidgeEnds();
void PassHipPointsBack();
void CopyFacetTopPoints();

}  // namespace kelvor
