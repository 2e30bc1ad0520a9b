#pragma once
// Queries over the plan sides and modules of the current structure: the
// head comparison at a junction between two modules, the side at a plan
// point, whether a rafter stands over a module joint, fixed side ends, and
// the module order in sill direction.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The four flags of the junction between two modules: modules I and I + 1
// of SideA when SideB is the same side, else the corner's modules (module 1
// of SideA and the last of SideB when the sides run right to left, else the
// last of SideA and module 1 of SideB). SlopeA: either module's head drops
// at its left less than at its right; SlopeB: more; Level: both level.
// SideEnd: two modules of about equal height (within 0.5) are a side end
// when that height is 0; when only one of them has a height of 0 the
// structure type's end flags decide (those between modules for I above 0,
// those of corners for I = 0). All four are false outside conservatory and
// bay designs and when either module is missing.
void CompareJunctionHeads(bool& slopeA, bool& slopeB, bool& level, bool& sideEnd, PlanSide& sideA, PlanSide& sideB,
                          int32_t i);

// Some plan side, in ring order, starts within 0.5 mm of (X, Y) in both x
// and y.
bool FindSideAtPoint(double x, double y);
// A module joint of an eaves side under Segment lies at the rafter's foot
// (within 0.5 mm in x and y). The joints are found along each such side from
// its start: its start deduction, then each module's width with the
// connecting piece between two modules, the joint at the middle of that
// piece.
bool IsRafterOverJoint(const Rafter& rafter, const RoofSegment& segment);
// Some plan side has the end dimension at its start or end fixed.
bool AnySideFixedDims();
// The side is a gable wall seen from inside a house: it has a roof segment
// whose facet is no facet (the house wall), and the facets of the sides
// before and after it meet a wall at one of their ends.
bool IsInsideHouseSide(PlanSide& side);

// The first and last module of a side in sill direction: the module count
// and 1 when the sides run right to left, else 1 and the count.
int32_t FirstModuleNo(const PlanSide& side);
int32_t LastModuleNo(const PlanSide& side);
// The first-setup number of the first module with a window, sides in ring
// order and each side's modules from 1; 0 when no module has a window.
void FirstModuleSetupNo(int32_t& n);

}  // namespace kelvor
