#pragma once
// The cut of a rafter: its end styles from the setups it is cut against, the
// deductions of their pivots, the angles of its foot and top, its main
// length with the overhang's sloped projection, and its second piece.
#include <cstdint>

#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_step_state.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

// What a rafter is cut as; each knows its own foot styles.
enum class RafterCut { End, Common, HipJack, Close, ValleyJack };

// One rafter or edge to be cut.
struct RafterPieceInput {
  RafterCut Cut = RafterCut::Common;
  const RoofSegment* Facet = nullptr;
  const SetupRecord* Setup = nullptr;  // the rafter's setup
  PieceSources Sources;
  double Angle = 0;   // its slope
  double Corner = 0;  // its foot's corner angle with the eave
  double Length = 0;
  FacetEdge Edge;                    // the edge a jack rafter or an end rafter belongs to
  const Rafter* Member = nullptr;    // the rafter itself (for the foot styles that look at its neighbours)
  const Rafter* Previous = nullptr;  // the rafter before it on the facet
  const Rafter* Next = nullptr;      // the rafter after it
};

// Fills both end-cut records and gives the two lengths. False when the
// rafter cannot be cut: a length of 0, or an overhang projected at a pitch
// or corner that divides by 0.
bool CutRafterPieces(const RafterPieceInput& in, double& mainLength, double& secondLength);

// The put of one piece of a rafter on Facet, cut as Cut says: reference 2,
// the facet's pitch as second dimension, Component, the facet's own number
// as side number and Length as both lengths.
PutArgs RafterPiecePut(const EndCutRecord& cut, const RoofSegment& facet, int16_t component, double length,
                       int16_t origin);

// Half the angle at the rafter's top between the foot of another point and
// the rafter's foot, in space or on the plan.
double HalfTopAngle(const Rafter& r, const Point3D& other, bool onPlan);

}  // namespace kelvor
