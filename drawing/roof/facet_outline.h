#pragma once
// One pitched facet of the 3D roof: its outline (eaves, sides and, on a
// facet with a top side, its top), the inner outline of its glazed area
// inside the frame members, and each rafter or glazing bar as a centre line,
// a solid and two side lines clipped to the glazed area. They work on the
// facet of RoofDraw.Segment, whose working eaves points are set.
#include "drawing/roof/roof_state.h"

namespace kelvor {

// The outline of the facet, pushed out by RoofDraw.Outline.Overhang, with
// its top corners and lengths, drawn; the working points move with it.
void SetFacetOutline();
void DrawFacetOutline();
// Narrows the outline to the glazed area inside the side bars, the eaves or
// top bar (or its fixed eaves allowance); draws the decoration line.
void SetFacetFrame();
// The bar's number tag, its centre line, its solid, and its side lines
// (RoofDraw.Outline.BarSides) for the glazing.
void DrawRoofBar(const Rafter& bar);
// The sixteen edges of a bar's solid, in four groups.
void DrawBarSolid(const Rafter& bar);
// The 3D move of L up the slope of the facet, square to its eaves on the
// plan: inward, rising by L sin(pitch).
void SlopeVector(double l, double& dx, double& dh, double& dz);

}  // namespace kelvor
