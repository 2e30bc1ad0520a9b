/*
 * Cuts and puts the rafters on the bell-end edges of the proper facets, as a main and a second
 * piece. The setup numbers are read from EdgeSetups, so the edges must have been numbered before.
 * For one edge, CutRafterPieces gives the piece lengths, DoEndRafter then places the module joints
 * of the side below along the slope, and both pieces are put with that one position list. The end
 * cuts pass through the shared RoofStep.EndCuts, so the steps for an edge must stay in this order.
 */
#include "calc/partslist/position_lists.h"
#include "calc/roof/rafter_cuts.h"
#include "calc/roof/rafters.h"
#include "calc/roof/roof_setups.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"

namespace kelvor {

namespace {

constexpr int16_t OriginEndRafter = 68;
constexpr int16_t OriginEndRafterSecond = 168;

// The plan side under a facet's edge: the last side under the facet before
// it for the start edge, the first under the facet after it for the end
// edge.
PlanSide* SideUnderEdge(const RoofSegment& facet, bool left) {
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  const RoofSegment& neighbour = left ? RingPrevious(ring, facet) : RingNext(ring, facet);
  int32_t number = left ? neighbour.SecondPlanSide : neighbour.FirstPlanSide;
  // A neighbour with no second side has its first side under both of its ends.
  if (number <= 0) number = neighbour.FirstPlanSide;
  if (number <= 0 || number > CurrentStructure().SideCount) return nullptr;
  double direction = 0;
  return GetPlanThetap_p(number, direction);
}

PieceSources EndRafterSources(const RoofSegment& facet, const FacetEdge& edge) {
  std::size_t i = EdgeIndex(edge.Left);
  if (!IsBellEndFacet(facet)) {
    if (const SetupRecord* bellEnd = RoofSetup(SetupTables.BellEnds, facet.RoofCalc.BellEnds[i]))
      return FanRowSources(*bellEnd, facet.RoofCalc.FanNumbers[i],
                           edge.Wall ? FanMember::EndRafterWall : FanMember::EndRafterGable);
  }
  return FacetRidgeSources(facet, edge.Left ? RidgeMember::EndRafterLeft : RidgeMember::EndRafterRight);
}

void DoEndRafterOfEdge(const RoofSegment& facet, bool left) {
  FacetEdge edge = GetFacetEdge(facet, left);
  int32_t number = facet.RoofCalc.EdgeSetups[EdgeIndex(left)];
  // An edge without a setup number is passed over quietly, whereas a number with no setup record
  // behind it sets the error byte below.
  if (!edge.BellEdge() || number <= 0) return;
  uint8_t& error = RoofErrorByte(EndRafterPutError);
  const SetupRecord* setup = RoofSetup(SetupTables.Rafters, number);
  if (!setup) {
    error = 1;
    return;
  }
  RafterPieceInput in;
  in.Cut = RafterCut::End;
  in.Facet = &facet;
  in.Setup = setup;
  in.Sources = EndRafterSources(facet, edge);
  in.Angle = edge.Pitch;
  in.Corner = edge.CornerAngle;
  in.Length = edge.Length;
  in.Edge = edge;
  double mainLength = 0, secondLength = 0;
  PositionList positions;
  // The deductions are read after CutRafterPieces has run, since || evaluates its right side last.
  // If either call fails, neither piece is put.
  if (!CutRafterPieces(in, mainLength, secondLength) ||
      !DoEndRafter(facet, edge, mainLength, RoofStep.EndCuts[0].Deductions[0], RoofStep.EndCuts[0].Deductions[1],
                   positions)) {
    error = 1;
    return;
  }
  PutArgs main = RafterPiecePut(RoofStep.EndCuts[0], facet, edge.Reference, mainLength, OriginEndRafter);
  // The two pivot angles add up to 180: a pitch of 30 gives 60 here and 120 at the other end.
  main.PivotAngle1 = 90 - edge.Pitch;
  main.PivotAngle2 = edge.Pitch + 90;
  main.Positions1 = &positions;
  Put2ListRoof(ListAt(*setup, RafterLayout, RafterField::Main), main, error);
  PutArgs second = RafterPiecePut(RoofStep.EndCuts[1], facet, edge.Reference, secondLength, OriginEndRafterSecond);
  second.Positions1 = &positions;
  Put2ListRoof(ListAt(*setup, RafterLayout, RafterField::Second), second, error);
}

}  // namespace

// Joint distances along the level side become distances up the rafter by dividing by the cosine of
// the pitch: 600 on the plan at a pitch of 60 lies 1200 up the slope. An edge with no side under
// it goes to FatalError, while a cosine that cannot be divided by returns false.
bool DoEndRafter(const RoofSegment& facet, const FacetEdge& edge, double mainLength, double deduction1,
                 double deduction2, PositionList& positions) {
  PlanSide* side = SideUnderEdge(facet, edge.Left);
  if (!side) FatalError("Error in DoEndRafter", RoofPlace(facet.OwnNumber, edge.Left ? "start edge" : "end edge"), 0);
  positions.clear();
  double cosine = CosDeg(edge.Pitch);
  // A start edge walks the modules from the last one and an end edge from the first; sides that
  // run right to left swap the two.
  bool fromEnd = edge.Left != static_cast<bool>(CurrentStructure().RightToLeft);
  double t = edge.Left ? side->EndDeduction : side->StartDeduction;
  int32_t n = side->ModuleCount;
  for (int32_t step = 1; step < n; ++step) {
    int32_t joint = fromEnd ? n - step : step;
    const Module* widthModule = SideModule(*side, fromEnd ? joint + 1 : joint);
    const Module* jointModule = SideModule(*side, joint);
    if (!widthModule || !jointModule) continue;
    t += widthModule->Window.Width + jointModule->JunctionAllowance;
    double position = 0;
    if (!DivideBy(t - jointModule->JunctionAllowance / 2, cosine, position)) return false;
    InsertListPosition(positions, position, -1, -1);
  }
  // The rafter's own length closes the list, so that the second deduction shortens the spacing up
  // to its top.
  InsertListPosition(positions, mainLength, -1, -1);
  AdjustListEnds(positions, RoundEps(deduction1), RoundEps(deduction2));
  return true;
}

void DoEndRafters() {
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!IsProperFacet(s)) continue;
    DoEndRafterOfEdge(s, true);
    DoEndRafterOfEdge(s, false);
  }
}

}  // namespace kelvor
