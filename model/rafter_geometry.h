#pragma once
// The rafters of a roof facet: where each one's foot and top lie, what kind
// it is (common, hip jack, full, valley jack or fixed), its length, pitch and
// end cuts, the corners of a roof light between two rafters, the height of
// an eave; and the running member numbers of the whole roof.
#include "model/structures.h"

namespace kelvor {

// Clears what the passes work out for each rafter (length, pitch, foot cut,
// roof light and the working copies); kinds, positions, top cuts and roof
// lights asked for are kept.
void ClearRafterGeometry(LinkedList<Rafter>& rafters);
// Feet, tops, kinds and foot heights of the facet's rafters, and their roof
// lights; nothing unless the facet is active and a facet.
void CalcRafterEnds(RoofSegment& segment);
// Length, pitch and end cuts of every rafter.
void CalcRafterGeometry(RoofSegment& segment);
// The height at the eave above Foot of the top surface of a rafter of depth
// Factor whose underside rises from Foot at height H and whose top surface
// reaches Top.
double CalcEaveHeight(double h, const Point3D& foot, const Point3D& top, double factor);
// The member numbers of the current structure: from 1, each proper facet's
// start corner, its rafters and its end corner (the last facet's end corner
// is the first facet's start corner when the ring closes on a facet), then
// the ridges, then the eaves and box-gutter sides.
void NumberRoofMembers();

// Every rafter's position := the facet's total length less it.
void MirrorRafters(RoofSegment& segment);
// The facet's rafter mark and every rafter's mark := 0.
void ClearRafterMarks(RoofSegment& segment);
// (1 - t) a + t b.
void Lerp3(double& result, double a, double b, double t);

}  // namespace kelvor
