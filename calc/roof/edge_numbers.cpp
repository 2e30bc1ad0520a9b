/*
 * Chooses a setup number for the sloping edges of the roof, one kind of edge per step, and stores
 * it in the EdgeSetups of the facets. Valleys, hips and displaced hips are written to both facets
 * that share the edge, while a bell-end edge is written to the facet being visited alone. Hips and
 * bell-end edges look first at the facet's bell-end setup and fan number, so those must be settled
 * before these steps run. A number that is not positive raises the roof error of its step but is
 * still stored.
 */
#include "calc/roof/edge_numbers.h"

#include <array>

#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_setups.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/plane_geometry.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"

namespace kelvor {

namespace {

// Sets the setup of the facet's edge and of the same edge on its neighbour.
void SetEdgeSetup(RoofSegment& facet, bool left, int32_t setup) {
  // The facets form a ring, so the left edge of this facet is the right edge of the one before it,
  // also across the ends of the list.
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  facet.RoofCalc.EdgeSetups[EdgeIndex(left)] = static_cast<int16_t>(setup);
  RoofSegment& neighbour = left ? RingPrevious(ring, facet) : RingNext(ring, facet);
  neighbour.RoofCalc.EdgeSetups[EdgeIndex(!left)] = static_cast<int16_t>(setup);
}

// The rafter that carries a bell-end edge of a facet: from its fan row when
// it has a bell-end setup, else from the roof system.
int32_t BellEdgeRafter(const SetupRecord& roof, const RoofSegment& facet, const FacetEdge& edge, bool atCorner,
                       bool fanRow) {
  std::size_t i = EdgeIndex(edge.Left);
  int32_t setup = 0;
  if (fanRow) {
    if (const SetupRecord* bellEnd = RoofSetup(SetupTables.BellEnds, facet.RoofCalc.BellEnds[i]))
      setup = FanRowEdgeRafter(*bellEnd, facet.RoofCalc.FanNumbers[i], edge.Left, edge.Wall, atCorner);
  }
  // Reached when the facet takes no fan row, has no bell-end setup on this edge, or its row names
  // no rafter.
  if (setup == 0)
    setup = RoofSystemRafter(roof, FacetRidgeZone(facet), EndRafterZoneLine(edge.Wall, atCorner), edge.Left);
  return setup;
}

}  // namespace

bool AtPlanCorner(const Point3D& p) { return FindSideAtPoint(p.X, p.Y); }

void CalcValleys() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.ValleyAtStart) continue;
    int32_t setup = GetInt16Field(*roof, RoofSystemField::Valley);
    if (setup <= 0) SetRoofError(ValleySetupError);
    SetEdgeSetup(s, true, setup);
  }
}

// The fan row is asked first, and the roof system when it gives nothing positive. That choice is
// final: if no setup in the fan row's chain holds the angle, the result is 0 and the roof system's
// chain is not tried.
int32_t ChooseHipSetup(const RoofSegment& facet, double angle) {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return 0;
  bool atCorner = AtPlanCorner(facet.EaveStart);
  int32_t candidate = 0;
  if (const SetupRecord* bellEnd = RoofSetup(SetupTables.BellEnds, facet.RoofCalc.BellEnds[0]))
    candidate =
        FanRowByte(*bellEnd, facet.RoofCalc.FanNumbers[0], atCorner ? FanRowField::HipAtCorner : FanRowField::HipOther);
  if (candidate <= 0)
    candidate = GetInt16Field(*roof, atCorner ? RoofSystemField::HipAtCorner : RoofSystemField::HipOther);
  if (candidate <= 0) return 0;
  return FirstInChain(SetupTables.Hips, candidate, HipField::Next, [&](int32_t, const SetupRecord& hip) {
    return RealInRange(GetRealField(hip, HipField::AngleLow), GetRealField(hip, HipField::AngleHigh), angle);
  });
}

void CalcHipsConsNo() {
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.HipAtStart) continue;
    ++RoofStep.Labour.Hips;
    // The hip ranges are compared with the rest of the full turn: a facet angle of 225 is looked
    // up as 135.
    int32_t setup = ChooseHipSetup(s, 360 - s.Angle);
    if (setup <= 0) SetRoofError(HipSetupError);
    SetEdgeSetup(s, true, setup);
  }
}

void CalcBellEdgeNumbers() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  for (RoofSegment& s : ring.Nodes) {
    if (!IsProperFacet(s)) continue;
    bool bellEndFacet = IsBellEndFacet(s);
    std::array<bool, 2> corners{AtPlanCorner(s.EaveStart), AtPlanCorner(RingNext(ring, s).EaveStart)};
    for (bool left : {true, false}) {
      FacetEdge edge = GetFacetEdge(s, left);
      if (!edge.BellEdge()) continue;
      ++RoofStep.Labour.BellEndEdges;
      // A facet that is itself part of a bell end skips the fan row and takes its rafter from the
      // roof system.
      int32_t setup = BellEdgeRafter(*roof, s, edge, corners[EdgeIndex(left)], !bellEndFacet);
      if (setup <= 0) SetRoofError(BellEdgeSetupError);
      // The neighbour's entry for this edge is left alone, so the two facets can hold different
      // rafters for it.
      s.RoofCalc.EdgeSetups[EdgeIndex(left)] = static_cast<int16_t>(setup);
    }
  }
}

void CalcDisplacedHipsConsNo() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!IsBellEndFacet(s)) continue;
    for (bool left : {true, false}) {
      FacetEdge edge = GetFacetEdge(s, left);
      if (!edge.DisplacedHip) continue;
      ++RoofStep.Labour.Rafters;
      bool atCorner = AtPlanCorner(edge.EavePoint);
      // The rafter comes from the splay zone of the roof system whatever the facet's ridge, and
      // the foot of this edge decides between the two lines.
      int32_t setup =
          RoofSystemRafter(*roof, RafterZone::Splay, atCorner ? DisplacedHipAtCornerLine : DisplacedHipLine, left);
      if (setup <= 0) SetRoofError(RafterSetupError);
      SetEdgeSetup(s, left, setup);
    }
  }
}

}  // namespace kelvor
