/*
 * Turns qualifying plan sides into bars along the eaves for the parts list. A step takes its setup
 * from the current roof system, puts nothing when there is none, and walks the sides of the
 * current structure. For one side, the ends start out mitred with the facet's extensions, are
 * squared where the run stops, and then go to PutEavesRun, which works out lengths, end cuts and
 * positions. Squaring has to come before that call, because it clears the angles and can clear the
 * extensions that the lengths are built from.
 */
#include "calc/roof/eaves_items.h"

#include "calc/partslist/component_puts.h"
#include "calc/partslist/end_cuts.h"
#include "calc/partslist/position_lists.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

constexpr int16_t OriginDentilRail = 74;
constexpr int16_t OriginEavesBeam = 75;
constexpr int16_t OriginBoxGutter = 76;

// One eaves run of a side as its ends are settled: each end mitred (code 2)
// at half the corner there, or squared (code 3, angle 0) with the flag that
// chooses its end items.
struct EavesRun {
  std::array<uint8_t, 2> Codes{2, 2};
  std::array<double, 2> Angles{};
  std::array<double, 2> Extensions{};
  std::array<bool, 2> EndItemFlags{};
};

// A side's own Angle is the corner at its start, so the corner at its end is read from the next
// side in the ring. Both bars at a corner thus take the same half: 90 gives 45 on each.
EavesRun StartEavesRun(const PlanSide& side) {
  const PlanSide& next = RingNext(CurrentStructure().PlanSides, side);
  EavesRun run;
  run.Angles = {side.Angle / 2, next.Angle / 2};
  run.Extensions = SideEavesExtensions(side);
  return run;
}

// End is 0 for the start and 1 for the end. Dropping the extension brings the run back to the
// side's own end.
void SquareEnd(EavesRun& run, int end, bool keepExtension, bool endItemFlag) {
  std::size_t e = static_cast<std::size_t>(end);
  run.Codes[e] = 3;
  run.Angles[e] = 0;
  if (!keepExtension) run.Extensions[e] = 0;
  run.EndItemFlags[e] = endItemFlag;
}

// The setup and roof-system values of one eaves item.
struct EavesItem {
  const SetupRecord* Setup;
  const RecordLayout* Layout;
  int EndAllowance;
  int MainList;
  std::array<int, 4> EndLists;  // end 1 chosen by its flag clear or set, then end 2
  // The first of three neighbouring flag fields in the roof system; PutEavesRun reads it and the
  // two after it.
  int CutFlags;
  double SecondDepth;
  bool Positions;
  int16_t Origin;
  int PutError;
};

// An eaves beam or a box gutter: records of one table, with the same lists.
EavesItem EavesBeamItem(const SetupRecord& setup, int cutFlags, double secondDepth, bool positions, int16_t origin) {
  return {&setup,
          &EavesBeamLayout,
          EavesBeamRec::E1,
          EavesBeamRec::L1,
          {EavesBeamRec::L2, EavesBeamRec::L3, EavesBeamRec::L4, EavesBeamRec::L5},
          cutFlags,
          secondDepth,
          positions,
          origin,
          EavesBeamPutError};
}

// Lengths are measured from the extended start of the run. A side of 3000 with extensions of 100
// and 0 has a total of 3100; end-cut results of 40 and 0 then leave a cut length of 3060, while
// the deductions are taken off the same total to give the overall length.
void PutEavesRun(const EavesRun& settled, const PlanSide& side, const SetupRecord& roof, const EavesItem& item) {
  EavesRun run = settled;
  double depth1 = GetRealField(*item.Setup, item.EndAllowance);
  double result1 = 0, result2 = 0, deduction1 = 0, deduction2 = 0;
  // Saved before CalcEndCuts is handed the angles, so the pivot angles stay as the run was
  // settled, whatever that call does to the run's own.
  std::array<double, 2> pivotAngles = run.Angles;
  CalcEndCuts(result1, result2, deduction1, deduction2, run.Angles[0], run.Angles[1], GetFlagField(roof, item.CutFlags),
              GetFlagField(roof, item.CutFlags + 1), GetFlagField(roof, item.CutFlags + 2), depth1, item.SecondDepth);
  double total = side.Length + run.Extensions[0] + run.Extensions[1];
  double cutLength = total - result1 - result2;
  double overall = total - deduction1 - deduction2;
  PositionList feet, joints;
  if (item.Positions) {
    // The start extension is negated because the bar begins that far before the side: with an
    // extension of 100, a foot 500 along the side lies 600 along the bar.
    RafterFootPositions(feet, side, -run.Extensions[0], total);
    ModuleJointPositions(joints, side, -run.Extensions[0], total);
    CloseRunPositions(feet, total, deduction1, deduction2);
    CloseRunPositions(joints, total, deduction1, deduction2);
  }
  const Structure& st = CurrentStructure();
  PutArgs args = SideItemArgs(side, side.RoofPitch, cutLength, 1, item.Origin);
  args.SecondLength = overall;
  args.EndCode1 = run.Codes[0];
  args.EndCode2 = run.Codes[1];
  args.EndAngle1 = run.Angles[0];
  args.EndAngle2 = run.Angles[1];
  args.PivotAngle1 = pivotAngles[0];
  args.PivotAngle2 = pivotAngles[1];
  args.Positions1 = item.Positions ? &feet : nullptr;
  args.Positions2 = item.Positions ? &joints : nullptr;
  Put2ListRoof(ListAt(*item.Setup, *item.Layout, item.MainList), args, RoofErrorByte(item.PutError));
  for (int end = 0; end < 2; ++end)
    Put2ListEndItems(run.Codes[static_cast<std::size_t>(end)], st.Finish, side.RoofPitch, side.GutterMember,
                     side.OwnNumber, run.EndItemFlags[static_cast<std::size_t>(end)],
                     ListAt(*item.Setup, *item.Layout, item.EndLists[static_cast<std::size_t>(2 * end)]),
                     ListAt(*item.Setup, *item.Layout, item.EndLists[static_cast<std::size_t>(2 * end + 1)]));
}

// Where the run stops, either square flag ends it at the side and sets the end item flag; with
// neither, the end is still squared but keeps its extension, and stopFlag chooses its items. Where
// the run goes on round a corner, squareFlag1 alone can square it and squareFlag2 has no effect.
void SquareByFlags(EavesRun& run, int end, bool stops, bool squareFlag1, bool squareFlag2, bool stopFlag) {
  if (stops) {
    if (squareFlag1 || squareFlag2)
      SquareEnd(run, end, false, true);
    else
      SquareEnd(run, end, true, stopFlag);
  } else if (squareFlag1) {
    SquareEnd(run, end, false, true);
  }
}

bool SquareEndFlag(const SetupRecord& roof, int n) {
  return GetFlagField(roof, n == 1 ? RoofSystemField::SquareEndFlag1 : RoofSystemField::SquareEndFlag2);
}

}  // namespace

// When a facet spans several sides, its first side takes the start extension and its last the end
// extension, and those between get 0 at both ends. A side without a valid facet number also gets 0
// and 0.
std::array<double, 2> SideEavesExtensions(const PlanSide& side) {
  double direction = 0;
  if (side.RoofSegmentNumber <= 0 || side.RoofSegmentNumber > CurrentStructure().SegmentCount) return {0, 0};
  const RoofSegment* s = GetRoofThetap_p(side.RoofSegmentNumber, direction);
  if (!s) return {0, 0};
  return {s->FirstPlanSide == side.OwnNumber ? s->StartExtension : 0,
          s->SecondPlanSide == side.OwnNumber ? s->EndExtension : 0};
}

void RafterFootPositions(PositionList& positions, const PlanSide& side, double offset, double runLength) {
  double direction = 0;
  if (side.RoofSegmentNumber <= 0 || side.RoofSegmentNumber > CurrentStructure().SegmentCount) return;
  const RoofSegment* s = GetRoofThetap_p(side.RoofSegmentNumber, direction);
  if (!s) return;
  // A vector of length 1 in the side's direction, so the dot product below gives the distance
  // along the side even for a foot that stands back from it.
  Point3D along = PointAlong(Point3D{}, side.Direction, 1);
  for (const Rafter& r : s->Rafters.Nodes) {
    if (r.Kind != RafterHipJack && r.Kind != RafterFull && r.Kind != RafterFixed) continue;
    double x = DotProduct(SubVector(OnPlan(r.Foot), OnPlan(side.Start)), along) - offset;
    InsertListPosition(positions, x, 0, runLength);
  }
}

// t runs to the far edge of the junction after the current module, and half the junction is taken
// back to reach its middle. With a deduction of 10, a width of 600 and an allowance of 20, t
// becomes 630 and the joint lies at 620 before the offset. A side with fewer than two modules has
// no joints.
void ModuleJointPositions(PositionList& positions, const PlanSide& side, double offset, double runLength) {
  bool rightToLeft = CurrentStructure().RightToLeft;
  int32_t n = side.ModuleCount;
  double t = rightToLeft ? side.EndDeduction : side.StartDeduction;
  for (int32_t step = 1; step < n; ++step) {
    // Right to left with three modules, the first step takes joint 2 after the width of module 3,
    // the second joint 1 after module 2. In both directions the allowance comes from the
    // lower-numbered module at the joint.
    int32_t joint = rightToLeft ? n - step : step;
    const Module* widthModule = SideModule(side, rightToLeft ? joint + 1 : joint);
    const Module* jointModule = SideModule(side, joint);
    if (!widthModule || !jointModule) continue;
    t += widthModule->Window.Width + jointModule->JunctionAllowance;
    InsertListPosition(positions, t - jointModule->JunctionAllowance / 2 - offset, 0, runLength);
  }
}

// The run's end must be in the list before the ends are adjusted, because it bounds the last
// spacing, which deduction2 shortens.
void CloseRunPositions(PositionList& positions, double runLength, double deduction1, double deduction2) {
  InsertListPosition(positions, runLength, -1, -1);
  AdjustListEnds(positions, deduction1, deduction2);
}

void DoDentilRail() {
  const SetupRecord* roof = CurrentRoofSystem();
  Structure& st = CurrentStructure();
  if (!roof || !st.RoofOptions[1]) return;
  const SetupRecord* setup = RoofSetup(SetupTables.DentilRails, GetInt16Field(*roof, RoofSystemRec::DentilRail));
  if (!setup) return;
  EavesItem item{setup,
                 &DentilRailLayout,
                 DentilRailRec::D1,
                 DentilRailRec::L1,
                 {DentilRailRec::L2, DentilRailRec::L3, DentilRailRec::L4, DentilRailRec::L5},
                 RoofSystemField::DentilRailCuts,
                 GetRealField(*roof, RoofSystemField::DentilRailDepth),
                 true,
                 OriginDentilRail,
                 DentilRailPutError};
  for (const PlanSide& side : st.PlanSides.Nodes) {
    if (!IsEavesSide(side)) continue;
    EavesRun run = StartEavesRun(side);
    // The side's own gable and wall flags decide where the rail stops. With no square-end flag
    // set, a wall sets the end item flag and a gable alone leaves it clear.
    SquareByFlags(run, 0, side.GableAtStart || side.WallAtStart, SquareEndFlag(*roof, 1), SquareEndFlag(*roof, 2),
                  side.WallAtStart);
    SquareByFlags(run, 1, side.GableAtEnd || side.WallAtEnd, SquareEndFlag(*roof, 1), SquareEndFlag(*roof, 2),
                  side.WallAtEnd);
    PutEavesRun(run, side, *roof, item);
  }
}

void DoEavesBeam() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  const SetupRecord* setup = RoofSetup(SetupTables.EavesBeams, GetInt16Field(*roof, RoofSystemRec::EavesBeam));
  if (!setup) return;
  EavesItem item = EavesBeamItem(*setup, RoofSystemField::EavesBeamCuts,
                                 GetRealField(*roof, RoofSystemField::EavesBeamDepth), true, OriginEavesBeam);
  LinkedList<PlanSide>& ring = CurrentStructure().PlanSides;
  for (const PlanSide& side : ring.Nodes) {
    if (!IsEavesSide(side)) continue;
    const PlanSide& previous = RingPrevious(ring, side);
    const PlanSide& next = RingNext(ring, side);
    EavesRun run = StartEavesRun(side);
    // Unlike the dentil rail, the beam judges its stops by the kind of the neighbouring sides.
    SquareByFlags(run, 0, !IsEavesSide(previous), SquareEndFlag(*roof, 1), SquareEndFlag(*roof, 2),
                  IsSolidSide(previous));
    SquareByFlags(run, 1, !IsEavesSide(next), SquareEndFlag(*roof, 1), SquareEndFlag(*roof, 2), IsSolidSide(next));
    PutEavesRun(run, side, *roof, item);
  }
}

// The roof system's square-end flags play no part here: an end is squared just where the neighbour
// is not a box gutter side, and it keeps its extension.
void DoBoxGutter() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  const SetupRecord* setup = RoofSetup(SetupTables.EavesBeams, GetInt16Field(*roof, RoofSystemRec::BoxGutter));
  if (!setup) return;
  // PutEavesRun reads its first depth from E1 too, so both depths of the gutter's end cuts are
  // equal.
  EavesItem item = EavesBeamItem(*setup, RoofSystemField::BoxGutterCuts, GetRealField(*setup, EavesBeamRec::E1),
                                 false, OriginBoxGutter);
  LinkedList<PlanSide>& ring = CurrentStructure().PlanSides;
  for (const PlanSide& side : ring.Nodes) {
    if (!IsBoxGutterSide(side)) continue;
    const PlanSide& previous = RingPrevious(ring, side);
    const PlanSide& next = RingNext(ring, side);
    EavesRun run = StartEavesRun(side);
    if (!IsBoxGutterSide(previous)) SquareEnd(run, 0, true, IsSolidSide(previous));
    if (!IsBoxGutterSide(next)) SquareEnd(run, 1, true, IsSolidSide(next));
    PutEavesRun(run, side, *roof, item);
  }
}

}  // namespace kelvor
