#pragma once
// The helpers the roof steps share: which facets and edges a step works on,
// the guarded divisions of their geometry, the eave projection of an edge,
// the choice of an item list by a facet's edges, the rafter range tests,
// the rise of rafters, the pitch bands and the facets' running directions.
// All work on the current structure and its roof system.
#include <array>
#include <cstdint>

#include "model/structures.h"
#include "setupdata/item_links.h"

namespace kelvor {

// An active facet that takes part in the roof; a proper one is also a
// triangle or has its top edge parallel to its eave.
bool IsRoofFacet(const RoofSegment& s);
bool IsProperFacet(const RoofSegment& s);
// A triangle of a bell-end fan: a proper facet without a top edge that is
// not upright.
bool IsFanFacet(const RoofSegment& s);
// A facet with a top edge beside a fan: its ridge ends in a bell end.
bool IsBellEndFacet(const RoofSegment& s);
// The ridge the facet reaches (the one at its start corner, else at its
// end) and which end of that ridge it belongs to: 1 the first, 0 the second.
int32_t FacetRidge(const RoofSegment& s);
uint8_t FacetRidgeEnd(const RoofSegment& s);

// One sloping edge of a facet as the steps read it: the start (left) edge or
// the end (right) edge. The two kinds of bell-end edges, where a rafter
// carries the edge, are the gable and the wall.
struct FacetEdge {
  bool Left = true;
  bool Hip = false;
  bool Valley = false;
  bool DisplacedHip = false;
  bool Gable = false;
  bool Wall = false;
  double CornerAngle = 0;      // on the plan, between the eave and the edge
  double Pitch = 0;            // the slope of the edge
  double PlanAngle = 0;        // the bevel between the facet and the upright plane through the edge
  double Length = 0;           // the edge's true length
  double EaveCornerAngle = 0;  // the true corner angles at its eave and its top corner
  double TopCornerAngle = 0;
  Point3D EavePoint;
  Point3D TopPoint;
  int16_t Reference = 0;  // the edge's member number
  bool BellEdge() const { return Gable || Wall; }
};
FacetEdge GetFacetEdge(const RoofSegment& s, bool left);
// Pair index of an edge in the facet's calculation values.
inline std::size_t EdgeIndex(bool left) { return left ? 0 : 1; }

// Guarded geometry: false (and Out 0) when the divisor is 0 within the
// divisor tolerance, so that a member at a pitch of 0 or 90, a corner of 0
// or 180 or a length of 0 is refused rather than given an endless length.
bool DivideBy(double x, double divisor, double& out);
bool DivideBySin(double x, double angle, double& out);
bool DivideByCos(double x, double angle, double& out);
// TanDeg(Angle); false at 90 and 270 degrees.
bool GuardedTan(double angle, double& out);

// The sets of the structure's eaves-detail code (1 to 24, the eaves options
// of the roof) that decide the overhangs.
enum class EavesCodeSet { DepthTerm, NegatedDepth, EdgeCorrection, FinalDepth, PlainProjection, CosineProjection };
bool EavesCodeIn(EavesCodeSet set);

// The plan and sloped projections of the facet's overhang along an edge or
// rafter at EdgeAngle to the eave with a slope of SlopeAngle. With an
// EdgeAngle of 0 or less Plan keeps the value passed in. False when a
// projection would divide by 0.
bool EaveProjection(const RoofSegment& segment, double edgeAngle, double slopeAngle, double& plan, double& slope);

// One of the ten lists, or nullptr, by the two flags and the kinds of the
// facet's edges: A alone L1; A and B by the right edge, neither by the left
// edge (hip or valley L2, displaced hip L3, bell-end edge L4); B alone by
// both edges (L5 to L10).
const ItemLinkList* EdgeListChoice(const RoofSegment& segment, bool a, bool b,
                                   const std::array<const ItemLinkList*, 10>& lists);

// No range (Lo + Hi is 0) or X within it.
bool InRangeOrUnset(double lo, double hi, double x);
// The rafter's top lies within the rafter window of the facet's ridge
// setup, measured from the end of the top edge on its own side.
bool RafterWithinRidgeLimits(const RoofSegment& segment, const Rafter& rafter);
// The first and last rafter of the facet that is fixed, or full where it
// may carry the ridge (not a bell-end facet, or within the ridge limits).
void FindRafterRange(const RoofSegment& segment, const Rafter*& first, const Rafter*& last);

// The rise of a rafter at Angle: 0 when the roof system's rise flag is set,
// else the structure type's rise factor over the cosine of the angle (0 at
// 90).
double RiseRatio(double angle);
// How far the roof over Side rises across the structure type's rise factor
// at the side's roof pitch: 0 when the roof system's rise flag is set, else
// TanDeg(pitch) x the factor (0 at 90).
double SideRise(const PlanSide& side);

// X becomes its pitch band: 1 for 35 to 55, 2 for 25 to 35, 3 for 17 to 25,
// tested in that order; 0 and false outside them.
bool PitchBand(double& x);

// Every facet's direction, turned from the roof's start angle by the angle
// at each eave corner.
void RecalcRoofDirections();
// Every segment's edges and rafters worked out again from its points, and
// the facets' running directions.
void RecalcRoofGeometry();

}  // namespace kelvor
