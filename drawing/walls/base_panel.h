#pragma once
// One leaf of a brick-base run drawn as a solid block: its long faces at
// the depths Z1 and Z2 with bed joints and perpends (or random stone), its
// top with header joints, its bottom and its two end faces with their bed
// joints. Each end is cut to the plan angle at a corner (90: square) and,
// where the neighbouring run is of another height, stepped so that the
// higher block covers the lower one's end. Hidden parts of an outline get
// pen 0: they still close their face for the hidden-line view. In plan or
// numbered mode only the top is drawn.
//
// An end angle of 0 or 180 (or beyond), whose cut would never meet the
// other face, is cut square.
#include "drawing/walls/base_side_context.h"

namespace kelvor {

// StyleA marks the Z2 face's top edge and the top's Z2 side for
// dimensioning, StyleB the Z1 face's and the top's Z1 side. YT and YB are
// the block's top and bottom; NeighbourStart and NeighbourEnd the brick
// heights of what adjoins its ends (0 nothing).
void DrawBasePanel(BaseSideContext& c, uint8_t styleA, uint8_t styleB, double x1, double yt, double z1, double x2,
                   double yb, double z2, double neighbourStart, double neighbourEnd, int32_t startAngle,
                   int32_t endAngle);

}  // namespace kelvor
