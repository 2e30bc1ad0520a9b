/*
 * Cuts and puts the common, hip jack, close and valley jack rafters, one kind per roof step. Each
 * step walks the facets' rafters, picks those of its kind, settles a setup, cuts with
 * CutRafterPieces and puts the result from the shared end-cut records. On a bell-end facet
 * RafterWithinRidgeLimits divides the work: full and hip jack rafters inside the limits go to
 * DoCloseRafters, those outside to DoRafters and DoHipRafters. A missing setup or a failed cut
 * sets an error and the walk goes on with the next rafter.
 */
#include "calc/roof/rafters.h"

#include <cmath>
#include <iterator>

#include "calc/partslist/position_lists.h"
#include "calc/roof/rafter_cuts.h"
#include "calc/roof/roof_setups.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "model/side_queries.h"

namespace kelvor {

namespace {

constexpr int16_t OriginCommonRafter = 69;
constexpr int16_t OriginRafterSecond = 169;
constexpr int16_t OriginHipRafter = 70;
constexpr int16_t OriginCloseRafter = 71;
constexpr int16_t OriginValleyRafter = 72;
// A rafter whose line passes a hip's top corner closer than this on the plan
// runs to that corner.
constexpr double RafterToCornerOffset = 2.0;

// The fan row of the facet's start edge, when it has a bell-end setup.
const SetupRecord* FacetBellEnd(const RoofSegment& facet) {
  return RoofSetup(SetupTables.BellEnds, facet.RoofCalc.BellEnds[0]);
}

RafterPieceInput RafterInput(RafterCut cut, const RoofSegment& facet, const Rafter& r, const SetupRecord* setup,
                             PieceSources sources) {
  // Edge, Previous and Next stay unset here: jack rafters need Edge and common rafters their
  // neighbours, which the caller adds before cutting.
  RafterPieceInput in;
  in.Cut = cut;
  in.Facet = &facet;
  in.Setup = setup;
  in.Sources = sources;
  in.Angle = r.Pitch;
  in.Corner = r.FootCut;
  in.Length = r.Length;
  in.Member = &r;
  return in;
}

// The main piece of a rafter cut by CutRafterPieces, with the pivot angles
// of its step.
PutArgs MainPiece(const RoofSegment& facet, const Rafter& r, double length, double pivot1, double pivot2,
                  int16_t origin) {
  // Reads the record the last cut left behind, so CutRafterPieces must have run for this same
  // rafter with nothing cut in between.
  PutArgs args = RafterPiecePut(RoofStep.EndCuts[0], facet, r.MemberNumber, length, origin);
  args.PivotAngle1 = pivot1;
  args.PivotAngle2 = pivot2;
  return args;
}

void PutSecondPiece(const SetupRecord& setup, const RoofSegment& facet, const Rafter& r, double length,
                    const PositionList* positions1, const PositionList* positions2, uint8_t& error) {
  PutArgs args = RafterPiecePut(RoofStep.EndCuts[1], facet, r.MemberNumber, length, OriginRafterSecond);
  args.Positions1 = positions1;
  args.Positions2 = positions2;
  Put2ListRoof(ListAt(setup, RafterLayout, RafterField::Second), args, error);
}

// Cuts a jack rafter against the edge on its side and puts its main piece;
// its pivots are taken at the foot's angle and the slope plus 90 (against a
// hip), or square to the slope and at the top's angle (against a valley).
void PutJackRafter(RafterCut cut, const RoofSegment& facet, const Rafter& r, const SetupRecord& setup,
                   const PieceSources& sources, int16_t origin, uint8_t& error) {
  RafterPieceInput in = RafterInput(cut, facet, r, &setup, sources);
  in.Edge = GetFacetEdge(facet, r.Side == 1);
  // The second length is worked out too but goes unused, as jack rafters put a main piece alone.
  double mainLength = 0, secondLength = 0;
  if (!CutRafterPieces(in, mainLength, secondLength)) {
    error = 1;
    return;
  }
  const EndCutRecord& c = RoofStep.EndCuts[0];
  bool hip = cut == RafterCut::HipJack;
  Put2ListRoof(ListAt(setup, RafterLayout, RafterField::Main),
               MainPiece(facet, r, mainLength, hip ? c.Angles[0] : 90 - r.Pitch, hip ? r.Pitch + 90 : c.Angles[1],
                         origin),
               error);
}

// The roof light a rafter holds as positions along a rafter of Length.
PositionList RoofLightPositions(const Rafter* holder, double length) {
  // A roof light from 800 with a length of 1200 on a rafter of 3000 gives 800, 2000 and 3000.
  // Without a holder, as before the first rafter, the list has the length alone.
  PositionList positions;
  if (holder && holder->RoofLightLength > 0) {
    InsertListPosition(positions, holder->RoofLightStart, -1, -1);
    InsertListPosition(positions, holder->RoofLightStart + holder->RoofLightLength, -1, -1);
  }
  InsertListPosition(positions, length, -1, -1);
  return positions;
}

bool IsCommonRafter(const RoofSegment& facet, const Rafter& r, bool bellEnd) {
  // A full rafter inside the ridge limits of a bell-end facet is left out because DoCloseRafters
  // puts it; taking it here as well would put it twice.
  return r.Kind == RafterFixed || (r.Kind == RafterFull && (!bellEnd || !RafterWithinRidgeLimits(facet, r)));
}

int32_t CommonRafterSetup(const SetupRecord& roof, const RoofSegment& facet, const Rafter& r, bool bellEnd) {
  bool overJoint = IsRafterOverJoint(r, facet);
  bool left = r.Side == 1;
  // The choices are tried in order. A bell-end facet goes straight to the splay lines. Otherwise a
  // bell end at the facet's start edge decides through its fan row, and a number already on the
  // rafter counts only where there is no such bell end. A fan row that gives 0 falls back on the
  // roof system's line for the ridge zone.
  if (bellEnd)
    return RoofSystemRafter(roof, RafterZone::Splay, overJoint ? SplayCommonOverJointLine : SplayCommonLine, left);
  int32_t setup = 0;
  if (const SetupRecord* bell = FacetBellEnd(facet))
    setup =
        FanRowByte(*bell, facet.RoofCalc.FanNumbers[0], overJoint ? FanRowField::CommonOverJoint : FanRowField::Common);
  else if (r.SetupNumber > 0)
    return r.SetupNumber;
  if (setup == 0)
    setup = RoofSystemRafter(roof, FacetRidgeZone(facet), overJoint ? CommonOverJointLine : CommonLine, left);
  return setup;
}

void DoFacetRafters(const SetupRecord& roof, RoofSegment& facet) {
  bool bellEnd = IsBellEndFacet(facet);
  // Setup numbers are stored in a pass of their own before any cutting. The labour count goes up
  // here, so a rafter whose setup or cut fails later is still counted.
  for (Rafter& r : facet.Rafters.Nodes) {
    if (!IsCommonRafter(facet, r, bellEnd)) continue;
    ++RoofStep.Labour.Rafters;
    r.SetupNumber = static_cast<int16_t>(CommonRafterSetup(roof, facet, r, bellEnd));
  }
  PieceSources sources = FacetRidgeSources(facet, RidgeMember::CommonRafter);
  if (const SetupRecord* bell = FacetBellEnd(facet); bell && !bellEnd)
    sources = FanRowSources(*bell, facet.RoofCalc.FanNumbers[0], FanMember::CommonRafter);
  uint8_t& error = RoofErrorByte(RafterPutError);
  // Two different neighbours are tracked. previousPut is the last common rafter that had a setup
  // and serves the foot angles; previousInList is the rafter directly before, of whatever kind,
  // and serves the roof light. The loop header advances previousInList so that a continue cannot
  // skip it.
  const Rafter* previousPut = nullptr;
  const Rafter* previousInList = nullptr;
  for (auto it = facet.Rafters.Nodes.begin(); it != facet.Rafters.Nodes.end(); previousInList = &*it, ++it) {
    const Rafter& r = *it;
    if (!IsCommonRafter(facet, r, bellEnd)) continue;
    const SetupRecord* setup = RoofSetup(SetupTables.Rafters, r.SetupNumber);
    if (!setup) {
      SetRoofError(RafterSetupError);
      continue;
    }
    RafterPieceInput in = RafterInput(RafterCut::Common, facet, r, setup, sources);
    in.Previous = previousPut;
    auto next = std::next(it);
    in.Next = next == facet.Rafters.Nodes.end() ? nullptr : &*next;
    previousPut = &r;
    double mainLength = 0, secondLength = 0;
    if (!CutRafterPieces(in, mainLength, secondLength)) {
      error = 1;
      continue;
    }
    // A rafter can border two roof lights, one held by the rafter before it and one it holds
    // itself. The puts below point at these local lists, so they must stay within this pass of the
    // loop.
    PositionList before = RoofLightPositions(previousInList, mainLength);
    PositionList own = RoofLightPositions(&r, mainLength);
    PutArgs main = MainPiece(facet, r, mainLength, 90 - r.Pitch, r.Pitch + 90, OriginCommonRafter);
    main.Positions1 = &before;
    main.Positions2 = &own;
    Put2ListRoof(ListAt(*setup, RafterLayout, RafterField::Main), main, error);
    PutSecondPiece(*setup, facet, r, secondLength, &before, &own, error);
  }
}

// How far Corner lies from the rafter's line on the plan; from its foot for
// a rafter without length.
double DistanceFromRafterLine(const Rafter& r, const Point3D& corner) {
  const double dx = r.Top.X - r.Foot.X, dy = r.Top.Y - r.Foot.Y;
  // The cross product over the line's length is the distance square to the line. From foot (0, 0)
  // to top (0, 3000), a corner at (5, 3000) gives 15000 / 3000 = 5.
  const double cross = dx * (corner.Y - r.Foot.Y) - dy * (corner.X - r.Foot.X);
  return SafeDivide(std::fabs(cross), std::hypot(dx, dy), PlanDistance(r.Foot, corner));
}

// A hip jack rafter is put unless it ends beside the top corner of its hip
// on a facet that has no bell end, or is a close rafter of one that has.
// One whose line runs through that corner but for the whole millimetres of
// the rafter spacing is the facet's rafter to the corner: on a narrow facet
// it meets the hip a few millimetres below the corner, and is put.
bool IsHipRafter(const RoofSegment& facet, const Rafter& r, bool bellEnd) {
  if (r.Kind != RafterHipJack) return false;
  if (bellEnd) return !RafterWithinRidgeLimits(facet, r);
  const Point3D& corner = r.Side ? facet.StartTop : facet.EndTop;
  // A top 150 from the corner is put at once. A top 40 away is put only when the line passes
  // within 2 of the corner, so an offset of 1.5 is put and one of 10 is not.
  return Distance3D(r.Top, corner) >= 100 || DistanceFromRafterLine(r, corner) < RafterToCornerOffset;
}

int32_t HipRafterSetup(const SetupRecord& roof, const RoofSegment& facet, const Rafter& r, bool bellEnd) {
  bool overJoint = IsRafterOverJoint(r, facet);
  bool left = r.Side == 1;
  int32_t setup = 0;
  // Four bytes lie in a row from HipJacks: over a joint, left at 0 and right at 1; off a joint,
  // left at 2 and right at 3. A 0 there leaves the choice to the roof system.
  if (const SetupRecord* bell = FacetBellEnd(facet); bell && !bellEnd)
    setup =
        FanRowByte(*bell, facet.RoofCalc.FanNumbers[0], FanRowField::HipJacks + (overJoint ? 0 : 2) + (left ? 0 : 1));
  if (setup != 0) return setup;
  if (bellEnd)
    return RoofSystemRafter(roof, RafterZone::Splay, overJoint ? SplayHipJackOverJointLine : SplayHipJackLine, left);
  return RoofSystemRafter(roof, FacetRidgeZone(facet), overJoint ? HipJackOverJointLine : HipJackLine, left);
}

}  // namespace

void DoRafters() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (IsProperFacet(s)) DoFacetRafters(*roof, s);
}

void DoHipRafters() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  uint8_t& error = RoofErrorByte(HipRafterPutError);
  for (RoofSegment& facet : CurrentStructure().RoofSegments.Nodes) {
    if (!IsProperFacet(facet)) continue;
    bool bellEnd = IsBellEndFacet(facet);
    for (Rafter& r : facet.Rafters.Nodes) {
      if (!IsHipRafter(facet, r, bellEnd)) continue;
      ++RoofStep.Labour.HipRafters;
      r.SetupNumber = static_cast<int16_t>(HipRafterSetup(*roof, facet, r, bellEnd));
      const SetupRecord* setup = RoofSetup(SetupTables.Rafters, r.SetupNumber);
      if (!setup) {
        SetRoofError(HipRafterSetupError);
        continue;
      }
      // The hip's setup gives only source A. B stays at its default, because it serves the second
      // piece, which is not put for a hip jack.
      PieceSources sources;
      if (const SetupRecord* hip = RoofSetup(SetupTables.Hips, facet.RoofCalc.EdgeSetups[EdgeIndex(r.Side == 1)]))
        sources.A = {GetInt16Field(*hip, HipField::RafterStyle), GetInt16Field(*hip, HipField::RafterPivot)};
      PutJackRafter(RafterCut::HipJack, facet, r, *setup, sources, OriginHipRafter, error);
    }
  }
}

void DoCloseRafters() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& facet : CurrentStructure().RoofSegments.Nodes) {
    if (!IsBellEndFacet(facet)) continue;
    PieceSources sources = FacetRidgeSources(facet, RidgeMember::CloseRafter);
    for (Rafter& r : facet.Rafters.Nodes) {
      // The common and hip jack steps pass over these rafters, and the labour counts them with the
      // common ones.
      if ((r.Kind != RafterHipJack && r.Kind != RafterFull) || !RafterWithinRidgeLimits(facet, r)) continue;
      ++RoofStep.Labour.Rafters;
      // A number above 0 is kept. Without one, a rafter over a joint takes the splay zone's close
      // rafter line; one off a joint goes on with the number it has.
      if (r.SetupNumber <= 0 && IsRafterOverJoint(r, facet))
        r.SetupNumber = static_cast<int16_t>(RoofSystemRafter(*roof, RafterZone::Splay, CloseRafterLine, r.Side == 1));
      const SetupRecord* setup = RoofSetup(SetupTables.Rafters, r.SetupNumber);
      if (!setup) {
        SetRoofError(CloseRafterSetupError);
        continue;
      }
      RafterPieceInput in = RafterInput(RafterCut::Close, facet, r, setup, sources);
      double mainLength = 0, secondLength = 0;
      if (!CutRafterPieces(in, mainLength, secondLength)) {
        SetRoofError(CloseRafterPutError);
        continue;
      }
      Put2ListRoof(ListAt(*setup, RafterLayout, RafterField::Main),
                   MainPiece(facet, r, mainLength, 90 - r.Pitch, r.Pitch + 90, OriginCloseRafter),
                   RoofErrorByte(CloseRafterPutError));
      PutSecondPiece(*setup, facet, r, secondLength, nullptr, nullptr, RoofErrorByte(RafterPutError));
    }
  }
}

void DoValleyRafters() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  uint8_t& error = RoofErrorByte(ValleyRafterPutError);
  for (RoofSegment& facet : CurrentStructure().RoofSegments.Nodes) {
    if (!IsProperFacet(facet)) continue;
    for (Rafter& r : facet.Rafters.Nodes) {
      if (r.Kind != RafterValleyJack) continue;
      ++RoofStep.Labour.ValleyRafters;
      bool left = r.Side == 1;
      // Valley jacks consult no fan row, unlike hip jacks: the roof system's line for the ridge
      // zone replaces whatever number was stored.
      r.SetupNumber = static_cast<int16_t>(RoofSystemRafter(*roof, FacetRidgeZone(facet), ValleyJackLine, left));
      const SetupRecord* setup = RoofSetup(SetupTables.Rafters, r.SetupNumber);
      if (!setup) {
        SetRoofError(ValleyRafterSetupError);
        continue;
      }
      PieceSources sources;
      // Source A comes from the ridge and B from the valley. CutRafterPieces takes the main
      // piece's foot style and first deduction from A, and a valley jack's second deduction from
      // B, so the two must not be swapped.
      sources.A = FacetRidgeSources(facet, RidgeMember::ValleyRafter).A;
      if (const SetupRecord* valley = RoofSetup(SetupTables.Valleys, facet.RoofCalc.EdgeSetups[EdgeIndex(left)]))
        sources.B = {GetInt16Field(*valley, ValleyField::RafterStyle),
                     GetInt16Field(*valley, ValleyField::RafterPivot)};
      PutJackRafter(RafterCut::ValleyJack, facet, r, *setup, sources, OriginValleyRafter, error);
    }
  }
}

}  // namespace kelvor
