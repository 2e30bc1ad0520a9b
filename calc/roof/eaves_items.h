#pragma once
// The items that run along the eaves, one bar per plan side: the dentil
// rail under the eaves, the eaves beam that carries the rafter feet and the
// box gutter on sides that have one instead of eaves. Each is mitred where
// the run turns a corner, squared and capped where it stops, with the
// rafter feet and the module joints below as machining positions.
#include <array>

#include "calc/partslist/putting_parts.h"
#include "model/structures.h"

namespace kelvor {

// Roof steps.
void DoDentilRail();
void DoEavesBeam();
void DoBoxGutter();

// How far the eaves run beyond each end of the side: the extensions of the
// facet over it at the ends where the side meets the facet's eave corners.
std::array<double, 2> SideEavesExtensions(const PlanSide& side);
// Positions along a run that begins Offset after the side's start (negative:
// before it) and is RunLength long: the feet of the hip jack, full and fixed
// rafters of the side's facet, and the joints between its modules (walked
// from its last module when the sides run right to left). Positions outside
// the run are left out.
void RafterFootPositions(PositionList& positions, const PlanSide& side, double offset, double runLength);
void ModuleJointPositions(PositionList& positions, const PlanSide& side, double offset, double runLength);
// Closes a position list at the run's end and shortens its first and last
// spacings by the end deductions.
void CloseRunPositions(PositionList& positions, double runLength, double deduction1, double deduction2);

}  // namespace kelvor
