#pragma once
// The numbering steps that give every sloping edge between two facets its
// setup before any member is cut: valleys, hips (from the hip chain),
// the bell-end edges carried by rafters, and displaced hips. Each edge's
// setup is kept on the facet on its right (its start edge) and copied to the
// facet on its left (its end edge).
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Roof steps.
void CalcValleys();
void CalcHipsConsNo();
void CalcBellEdgeNumbers();
void CalcDisplacedHipsConsNo();

// The hip setup of the facet's start edge: from the hip of its fan row, else
// from the roof system's hip for a foot on a plan corner or not, the first
// setup of that hip chain whose angle range holds Angle; 0 when none does.
int32_t ChooseHipSetup(const RoofSegment& facet, double angle);
// A plan side starts at the point (within 0.5 mm).
bool AtPlanCorner(const Point3D& p);

}  // namespace kelvor
