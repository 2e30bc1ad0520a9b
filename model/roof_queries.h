#pragma once
// Queries on the current structure's roof that the editors, the roof
// calculation and the drawings ask: the roof outline as lines and whether a
// plan point lies under it, points measured from a facet's eave and back,
// the facets at a ridge, the first proper facet, a facet's length, and the
// fan of facets round a ridge end; the design mode of the structure's kind;
// and the choices the editors' lists remember.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/pick_lists.h"
#include "foundation/plane_geometry.h"
#include "model/structures.h"

namespace kelvor {

// What one line of the roof outline takes from the heap.
constexpr int64_t RoofEdgeLineBytes = 24;

struct GeometryUnitState {
  // The 1-based item last picked in each of the editors' 18 choice lists.
  std::array<int16_t, 18> RememberedChoices{};
};
extern GeometryUnitState GeometryUnit;

// Line i := the eave of segment i, start to end; false (and no lines) when
// the heap cannot give them.
bool GetRoofEdgeLines(std::vector<Segment2D>& lines);
// The point lies inside the roof outline or on it; false when the outline's
// lines cannot be had.
bool IsPointInRoof(double x, double y);
// The point Along the eave of segment N from its start and Across it,
// towards the inside.
void RoofPointFromSegment(int32_t n, double along, double across, double& x, double& y);
// The foot of the perpendicular from the point to the eave line of segment
// N: Across its distance from the point, Along its distance from the eave
// start, both without sign.
void ProjectPointToEaves(double x, double y, int32_t n, double& across, double& along);
// The facets that reach ridge N and run parallel to it, in ring order: A the
// first, B the last of the others (nullptr for none). When both are found
// and A is no facet, not proper, not active or has no top edge, the two are
// exchanged.
void FindRidgeSegments(int32_t n, RoofSegment*& a, RoofSegment*& b);
// The first facet that is active, proper, a facet and pitched below 90; none
// is fatal "Nil Error in FindFirstRSegProper".
RoofSegment& FindFirstRSegProper();
// The length of segment N (any N below 2 gives the first); N beyond the
// segments is fatal "Error in RoofSideLength".
double RoofSideLength(int32_t n);
// The fan of facets round the end (first end when EndFlag is 1) of ridge
// RidgeNumber, walking the ring from Start: one entry per facet of the fan
// and one for the facet after it (value and id the segment number, the
// angle accumulated before it as a six-byte real in the first six payload
// bytes), and in Count the members the fan's bell end holds.
void CollectBellEndSegments(PickList& list, int32_t& count, const RoofSegment& start, int32_t ridgeNumber,
                            uint8_t endFlag);
// The accumulated angle an entry of the fan holds.
double BellEndEntryAngle(const PickListNode& entry);
// One line of a plan side's outline seen from inside a house: X along the
// side from its start, Y the height.
struct InsideDimPoint {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
};
// What one line takes from the heap.
constexpr int64_t InsideDimPointBytes = 24;
// The side's outline from inside a house: its floor, its end, its top and
// its start, the top a gable (two lines to the apex, at the fraction of the
// side's X run where the roof segment's start top point lies) when
// IsInsideHouseSide. Lines that cannot be had are fatal "Out of Memory in
// Dim4InsideHouse" with their count.
std::vector<InsideDimPoint> Dim4InsideHouse(PlanSide& side);

// The design mode of the structure's kind: 2 (house) for a negative shape
// number, 5 (conservatory) for a positive one, 8 (bay) for none.
void SetStructureStyleType();

// Every remembered choice 1.
void GeometryUnitInit();

}  // namespace kelvor
