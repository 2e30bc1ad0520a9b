#pragma once
// What the roof steps share while one roof is calculated: the roof's error
// bytes in the structure, the labour counters the steps count up, and the
// end-cut records of the member a step is building.
#include <array>
#include <cstdint>
#include <string>

#include "calc/partslist/putting_parts.h"
#include "model/structures.h"

namespace kelvor {

// The roof's error bytes, numbered as the roof editors report them: 0 is no
// error. They lie in the structure's calculation flags after the four error
// bytes of the windows, side junctions, common items and base.
enum RoofError : int {
  RoofInvalid = 0,
  WallPlateSetupError = 1,
  RidgeSetupError = 2,
  BellEndError = 3,
  BellEndRaftersError = 4,
  RoofGlazingError1 = 5,
  RoofGlazingError2 = 6,
  HipSetupError = 7,
  BellEdgeSetupError = 8,
  ValleySetupError = 9,
  RafterSetupError = 10,  // a displaced hip or a rafter without a setup
  HipRafterSetupError = 11,
  CloseRafterSetupError = 12,
  ValleyRafterSetupError = 13,
  FurtherError14 = 14,  // cleared and summed up with the others; no step sets them
  FurtherError15 = 15,
  GutterSetupError = 16,  // a gutter run, gutter corner or downpipe without a setup
  SolidPanelError1 = 17,
  SolidPanelError2 = 18,
  SolidPanelError3 = 19,
  RoofLightSetupError = 20,
  WallPlatePutError = 21,
  RidgePutError = 22,
  FurtherError23 = 23,
  HipPutError = 24,
  EndRafterPutError = 25,
  ValleyPutError = 26,
  UntouchedError27 = 27,  // neither set nor cleared by the roof calculation
  RafterPutError = 28,  // displaced hips and rafters
  HipRafterPutError = 29,
  CloseRafterPutError = 30,
  ValleyRafterPutError = 31,
  DentilRailPutError = 32,
  EavesBeamPutError = 33,  // eaves beams and box gutters
  GutterPutError = 34,     // gutters, gutter corners and downpipes
  FlatPanelPutError = 35,
  RoofLightPutError = 36,
  RoofFailed = 37,
};
static_assert(RoofErrorFlagsStart + RoofFailed == RoofFailedByte);

// Roof error byte N of the current structure.
uint8_t& RoofErrorByte(int n);
// Sets roof error byte N of the current structure.
void SetRoofError(int n);

// The twelve labour counters of a roof (the thirteenth count is the
// structure's roof-segment count); the driver clears them before the first
// step.
struct RoofLabourCounters {
  int16_t GlazingPanels = 0;
  int16_t Rafters = 0;  // rafters, close rafters and displaced hips
  int16_t HipRafters = 0;
  int16_t ValleyRafters = 0;
  int16_t BellEndEdges = 0;
  int16_t Ridges = 0;
  int16_t WallPlates = 0;
  int16_t Hips = 0;
  int16_t Valleys = 0;
  int16_t GlazingPanelsFirstKind = 0;
  int16_t GlazingPanelsSecondKind = 0;
  int16_t RoofLights = 0;
};

// The end cuts of the member being built (the first record for its main
// piece, the second for a second piece): the end style and pivot of each
// end as its setups give them, the deduction, angle and end code of each
// end, four extra dimensions and two further reals.
struct EndCutRecord {
  std::array<int32_t, 2> Styles{};
  std::array<int32_t, 2> Pivots{};
  std::array<double, 2> Deductions{};
  std::array<double, 2> Angles{};
  std::array<double, 4> Extras{};
  std::array<double, 2> FurtherExtras{};  // extra dimensions 5 and 6
  std::array<uint8_t, 2> Codes{3, 3};
};

struct RoofStepState {
  RoofLabourCounters Labour;
  std::array<EndCutRecord, 2> EndCuts;
};
extern RoofStepState RoofStep;

// Both end-cut records: styles, pivots and reals 0, end codes 3 (square).
void ClearEndCuts();
// An end of the record cut at Angle: code 2 (angled).
void SetAngledEnd(EndCutRecord& cut, int end, double angle);

// A put of a member with the end codes, angles, extra dimensions and further
// reals of Cut; the angles are also the pivot angles.
PutArgs MemberPut(const EndCutRecord& cut);
// A put of an item along or at plan side Side: the side's gutter member and
// number, the structure's finish and Length as both lengths.
PutArgs SideItemArgs(const PlanSide& side, double secondDimension, double length, int16_t reference, int16_t origin);
// A put of items counted once, square cut, in the structure's finish.
PutArgs OnceItemPut(int16_t origin);

// "structure S, facet F" and, when Member is not empty, ", " Member: the
// second line of a fatal error that a drawn roof can reach.
std::string RoofPlace(int32_t facet, const std::string& member);

}  // namespace kelvor
