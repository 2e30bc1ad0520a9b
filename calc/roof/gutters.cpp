/*
 * Puts the corner pieces, gutter lengths and downpipes for the eaves sides of the plan ring.
 * DoGutterCorners leaves the number of a corner piece in the WorkWords of both sides that meet
 * there, and DoGutter reads it back to shorten their gutters, so the corners have to be done
 * first. RunStops tells all three steps where a run ends. RoofOptions 3 and 4, for the start and
 * the end of a side, make DoGutter put an outlet instead of a stop end and make DoGutterDownPipe
 * put the pipe, so both steps must read the same two options.
 */
#include "calc/roof/gutters.h"

#include <array>

#include "calc/partslist/end_cuts.h"
#include "calc/partslist/position_lists.h"
#include "calc/partslist/putting_parts.h"
#include "calc/roof/eaves_items.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/pivots.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

constexpr int16_t OriginGutterCorner = 77;
constexpr int16_t OriginDownPipe = 78;
constexpr int16_t OriginFirstEnd = 79;
constexpr int16_t OriginSecondEnd = 80;
constexpr int16_t OriginGutter = 81;

// The gutter run stops at an end of an eaves side: an end byte is set there,
// or the neighbour there has no eaves.
bool RunStops(const PlanSide& side, bool first) {
  LinkedList<PlanSide>& ring = CurrentStructure().PlanSides;
  if (first) return side.GableAtStart || side.WallAtStart || !IsEavesSide(RingPrevious(ring, side));
  return side.GableAtEnd || side.WallAtEnd || !IsEavesSide(RingNext(ring, side));
}

// The outlet (where a downpipe stands) or stop end at a stopping end of a
// gutter: its items put, and its deduction.
double PutGutterEnd(const SetupRecord& gutter, const PlanSide& side, bool first) {
  // The option picks both the item list and the deduction: an outlet takes L4 or L5 and gives U1,
  // a stop end takes L2 or L3 and gives U3. The list differs between the two ends, the deduction
  // does not.
  const Structure& st = CurrentStructure();
  bool downpipe = st.RoofOptions[first ? 3 : 4];
  int list = downpipe ? (first ? GutterRec::L4 : GutterRec::L5) : (first ? GutterRec::L2 : GutterRec::L3);
  PutArgs args = SideItemArgs(side, side.RoofPitch, 1, 0, first ? OriginFirstEnd : OriginSecondEnd);
  args.SecondLength = 0;
  Put2ListRoof(ListAt(gutter, GutterLayout, list), args, RoofErrorByte(GutterPutError));
  return GetRealField(gutter, downpipe ? GutterRec::U1 : GutterRec::U3);
}

// Puts one gutter length. What an end loses is its corner or end deduction plus the result of
// CalcEndCuts, less the eaves extension there. With a side of 5000, deductions of 40, no cut
// results and extensions of 10, both totals are 30 and the cut length is 4940.
void PutGutterRun(const SetupRecord& roof, const SetupRecord& gutter, const PlanSide& side) {
  const PlanSide& next = RingNext(CurrentStructure().PlanSides, side);
  // A side's own Angle lies at its start and the next side's at its end; both gutters at a corner
  // take half of it, so 90 gives 45 to each.
  std::array<double, 2> angles{side.Angle / 2, next.Angle / 2};
  std::array<double, 2> deductions{GutterCornerDeduction(side.WorkWords[0], angles[0], false),
                                   GutterCornerDeduction(side.WorkWords[1], angles[1], true)};
  std::array<uint8_t, 2> codes{};
  std::array<double, 2> pivotAngles = angles;
  for (std::size_t e = 0; e < 2; ++e) {
    // Code 2 marks an end where the corner takes nothing off, 3 an end with a deduction or one
    // where the run stops.
    codes[e] = RealEqual(deductions[e], 0) ? 2 : 3;
    if (!RunStops(side, e == 0)) continue;
    deductions[e] += PutGutterEnd(gutter, side, e == 0);
    codes[e] = 3;
    // A stopping end has no neighbour to meet, so the half corner angle must not reach CalcEndCuts
    // or the put.
    angles[e] = pivotAngles[e] = 0;
  }
  double result1 = 0, result2 = 0, endDeduction1 = 0, endDeduction2 = 0;
  CalcEndCuts(result1, result2, endDeduction1, endDeduction2, angles[0], angles[1],
              GetFlagField(roof, RoofSystemField::GutterCuts), GetFlagField(roof, RoofSystemField::GutterCuts + 1),
              GetFlagField(roof, RoofSystemField::GutterCuts + 2), GetRealField(gutter, GutterRec::U2),
              GetRealField(roof, RoofSystemField::GutterDepth));
  std::array<double, 2> extensions = SideEavesExtensions(side);
  double total1 = deductions[0] + result1 - extensions[0];
  double total2 = deductions[1] + result2 - extensions[1];
  double cutLength = side.Length - total1 - total2;
  PositionList feet, joints;
  // Both lists start from total1, the point where the cut gutter begins, so they can be filled
  // only after the totals are known; closing them with the end deductions comes last.
  RafterFootPositions(feet, side, total1, cutLength);
  ModuleJointPositions(joints, side, total1, cutLength);
  CloseRunPositions(feet, cutLength, endDeduction1, endDeduction2);
  CloseRunPositions(joints, cutLength, endDeduction1, endDeduction2);
  PutArgs args = SideItemArgs(side, side.RoofPitch, cutLength, 1, OriginGutter);
  // The second length leaves out the corner deductions and cut results: the side with both
  // extensions, less the two end deductions.
  args.SecondLength = side.Length + extensions[0] + extensions[1] - endDeduction1 - endDeduction2;
  args.EndCode1 = codes[0];
  args.EndCode2 = codes[1];
  args.EndAngle1 = angles[0];
  args.EndAngle2 = angles[1];
  args.PivotAngle1 = pivotAngles[0];
  args.PivotAngle2 = pivotAngles[1];
  // The put gets pointers to these local lists, so they have to live until Put2ListRoof has
  // returned.
  args.Positions1 = &feet;
  args.Positions2 = &joints;
  Put2ListRoof(ListAt(gutter, GutterLayout, GutterRec::L1), args, RoofErrorByte(GutterPutError));
}

// The downpipe at the junction of SideA and SideB, one of which is Side:
// the first or the second of the roof system's downpipes by the heads there.
void PutDownPipe(const SetupRecord& roof, const PlanSide& side, PlanSide& sideA, PlanSide& sideB) {
  bool slopeA = false, slopeB = false, level = false, sideEnd = false;
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, sideA, sideB, 0);
  // The two downpipe numbers lie side by side in the roof record; slopeA from the comparison of
  // the heads takes the first, anything else the second.
  int32_t number = GetInt16Field(roof, RoofSystemRec::DownPipes + (slopeA ? 0 : Int16Bytes));
  const SetupRecord* downpipe = RoofSetup(SetupTables.DownPipes, number);
  if (!downpipe) {
    SetRoofError(GutterSetupError);
    return;
  }
  Put2ListRoof(ListAt(*downpipe, DownPipeLayout, DownPipeRec::L1),
               SideItemArgs(side, side.RoofPitch, CurrentStructure().BaseHeight, 2, OriginDownPipe),
               RoofErrorByte(GutterPutError));
}

}  // namespace

int32_t ChooseGutterCorner(double angle) {
  const SetupRecord* roof = CurrentRoofSystem();
  int32_t first = roof ? GetInt16Field(*roof, RoofSystemRec::GutterCorner) : 0;
  if (first <= 0) return 0;
  // The chain is searched from the roof system's own corner onwards, so where ranges overlap the
  // earlier record wins.
  int32_t corner =
      FirstInChain(SetupTables.GutterCorners, first, GutterCornerRec::C1, [&](int32_t, const SetupRecord& rec) {
        return RealInRange(GetRealField(rec, GutterCornerRec::C4), GetRealField(rec, GutterCornerRec::C5), angle);
      });
  if (corner <= 0) SetRoofError(GutterSetupError);
  return corner;
}

double GutterCornerDeduction(int32_t corner, double endAngle, bool secondEnd) {
  const SetupRecord* rec = RoofSetup(SetupTables.GutterCorners, corner);
  if (!rec) return 0;
  // A corner of 90 comes here as an end angle of 45, and the pivot is calculated at 135.
  return CalcPivot(GetInt16Field(*rec, secondEnd ? GutterCornerRec::C2 : GutterCornerRec::C3), 180 - endAngle, 0, 0, 0);
}

// A corner is handled once, by the side that starts at it. Sides whose run stops at their start
// are passed over, since no second gutter meets them there.
void DoGutterCorners() {
  LinkedList<PlanSide>& ring = CurrentStructure().PlanSides;
  for (PlanSide& side : ring.Nodes) {
    if (!IsEavesSide(side) || RunStops(side, true)) continue;
    // The corner ranges are compared with 360 less the side's angle: a side with Angle 90 looks
    // for a range that holds 270.
    double angle = 360 - side.Angle;
    int32_t corner = ChooseGutterCorner(angle);
    side.WorkWords[0] = static_cast<int16_t>(corner);
    if (const SetupRecord* rec = RoofSetup(SetupTables.GutterCorners, corner)) {
      PutArgs args = SideItemArgs(side, angle, 1, 0, OriginGutterCorner);
      args.SecondLength = 0;
      Put2ListRoof(ListAt(*rec, GutterCornerLayout, GutterCornerRec::L1), args, RoofErrorByte(GutterPutError));
    }
    // The previous side ends at this corner and needs the same number for its second end. It is
    // stored even when no corner was found, so that both gutters agree.
    RingPrevious(ring, side).WorkWords[1] = side.WorkWords[0];
  }
}

void DoGutter() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  const SetupRecord* gutter = RoofSetup(SetupTables.Gutters, GetInt16Field(*roof, RoofSystemRec::Gutter));
  // Without a roof system the step ends silently, but a roof system whose gutter can't be found is
  // an error, and no side gets a gutter.
  if (!gutter) {
    SetRoofError(GutterSetupError);
    return;
  }
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (IsEavesSide(side)) PutGutterRun(*roof, *gutter, side);
}

void DoGutterDownPipe() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  Structure& st = CurrentStructure();
  LinkedList<PlanSide>& ring = st.PlanSides;
  for (PlanSide& side : ring.Nodes) {
    if (!IsEavesSide(side)) continue;
    // The junction is passed in ring order, the earlier side as A, because PutDownPipe chooses the
    // pipe by the slope at A. A side that stops at both ends can get two pipes.
    if (st.RoofOptions[3] && RunStops(side, true)) PutDownPipe(*roof, side, RingPrevious(ring, side), side);
    if (st.RoofOptions[4] && RunStops(side, false)) PutDownPipe(*roof, side, side, RingNext(ring, side));
  }
}

}  // namespace kelvor
