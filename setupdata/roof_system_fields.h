#pragma once
// The fields of the roof system and its components by what they mean: the
// roof system's components, rafters, lists, allowances and flags, the rows
// of a bell-end, and the end styles and pivots that ridges and wall plates,
// hips, valleys and rafters give the members cut against them. Setup
// numbers are record numbers from 1; 0 is none.
#include <cstdint>

#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// Record N of a roof component table; nullptr for N <= 0 or beyond it.
const SetupRecord* RoofSetup(const SetupTable<SetupRecord>& table, int32_t n);

// The roof system's fields that are not a rafter by zone.
namespace RoofSystemField {
constexpr int WallPlateSetup = RoofSystemRec::WallPlateRWP;
constexpr int RidgeSetup = RoofSystemRec::RidgeRWP;
constexpr int BellEnd = RoofSystemRec::BellEnd;   // the first bell-end of the chain
constexpr int HipAtCorner = RoofSystemRec::Hips;  // a hip whose foot is on a plan corner
constexpr int HipOther = RoofSystemRec::Hips + 2;
constexpr int ValleyBarPivot = RoofSystemRec::ValleyPivots;
constexpr int ValleyPreviousPivot = RoofSystemRec::ValleyPivots + 2;  // the side piece on the previous facet
constexpr int ValleyThisPivot = RoofSystemRec::ValleyPivots + 4;      // the side piece on the valley's facet
constexpr int ValleyEndStyle = RoofSystemRec::ValleyChoice;           // 8: angled ends
constexpr int Valley = RoofSystemRec::Valley;
constexpr int SquareEndFlag1 = RoofSystemRec::Options + 3;  // flag 229: every eaves end square
constexpr int SquareEndFlag2 = RoofSystemRec::Options + 4;  // flag 230
constexpr int RiseFlag = RoofSystemRec::Options + 8;        // flag 234: rafters take no rise
constexpr int EavesPivot = RoofSystemRec::Pivot;
constexpr int FixedOverhang = RoofSystemRec::MainValues2;
constexpr int EavesBeamDepth = RoofSystemRec::EavesBeamValue;
constexpr int DentilRailDepth = RoofSystemRec::DentilRailValue;
constexpr int GutterDepth = RoofSystemRec::GutterValue;
// The three end-cut flags (always mitre, mitre below 180, mitre from 180)
// of each eaves item: flags 2 to 4 of its page.
constexpr int DentilRailCuts = RoofSystemRec::DentilRailFlags + 1;
constexpr int EavesBeamCuts = RoofSystemRec::EavesBeamFlags + 1;
constexpr int BoxGutterCuts = RoofSystemRec::BoxGutterFlags + 1;
constexpr int GutterCuts = RoofSystemRec::GutterFlags + 1;
// The lists: the ridge's and the wall plate's fixed items and span items,
// the hip items.
constexpr int RidgeFixedItems = RoofSystemRec::Lists + 22 * PointerBytes;
constexpr int RidgeSpanItems = RoofSystemRec::Lists + 23 * PointerBytes;
constexpr int WallPlateFixedItems = RoofSystemRec::Lists + 46 * PointerBytes;
constexpr int WallPlateSpanItems = RoofSystemRec::Lists + 47 * PointerBytes;
constexpr int HipItems = RoofSystemRec::Lists + 59 * PointerBytes;
}  // namespace RoofSystemField

// The roof system gives each rafter by zone, line and side. A facet under a
// double-sided ridge is in the ridge zone, one under a wall plate in the
// wall-plate zone; the facets beside a bell end take their common, hip,
// close and displaced-hip rafters from the splay zone. Every line holds a
// rafter for the left (start) side and one for the right (end) side.
enum class RafterZone { Ridge, WallPlate, Splay };
// The lines of the ridge and wall-plate zones.
enum RidgeZoneLine : int {
  CommonLine = 1,
  CommonOverJointLine = 2,
  HipJackLine = 3,
  HipJackOverJointLine = 4,
  ValleyJackLine = 5,
  EndRafterLine = 6,  // four lines: gable at a plan corner, gable, wall at a plan corner, wall
};
// The lines of the splay zone.
enum SplayZoneLine : int {
  SplayCommonLine = 1,
  SplayCommonOverJointLine = 2,
  DisplacedHipAtCornerLine = 3,
  DisplacedHipLine = 4,
  CloseRafterLine = 5,
  SplayHipJackLine = 6,
  SplayHipJackOverJointLine = 7,
};
int32_t RoofSystemRafter(const SetupRecord& roof, RafterZone zone, int line, bool left);
// The end-rafter line of an edge: gable (the first bell-edge kind) or wall,
// at a plan corner or not.
int EndRafterZoneLine(bool wall, bool atCorner);

// The end style and pivot a setup gives one end of a member.
struct EndSource {
  int32_t Style = 0;
  int32_t Pivot = 0;
};
// The main piece's and the second piece's.
struct PieceSources {
  EndSource A;
  EndSource B;
};

// The members a ridge or wall-plate setup gives end styles and pivots.
enum class RidgeMember { EndRafterLeft = 1, EndRafterRight, CommonRafter, ValleyRafter, DisplacedHip, CloseRafter };
PieceSources RidgeSources(const SetupRecord& ridgeSetup, RidgeMember member);
namespace RidgeSetupField {
constexpr int Next = RidgeWallPlateRec::W1;
constexpr int PitchLow = RidgeWallPlateRec::W2;
constexpr int PitchHigh = RidgeWallPlateRec::W3;
constexpr int RafterWindowLow = RidgeWallPlateRec::W4;  // 32-bit, mm
constexpr int RafterWindowHigh = RidgeWallPlateRec::W5;
constexpr int BellEndPair = RidgeWallPlateRec::W6;    // two words; the first 0 fits any
constexpr int GableEndStyle = RidgeWallPlateRec::W8;  // 3: angled
constexpr int WallEndStyle = RidgeWallPlateRec::W9;
constexpr int EndHeightPivot1 = RidgeWallPlateRec::W22;
constexpr int EndHeightPivot2 = RidgeWallPlateRec::W23;
constexpr int AlternativeBar = RidgeWallPlateRec::W41;
constexpr int Bar = RidgeWallPlateRec::W43;
constexpr int AlternativeBarItems = RidgeWallPlateRec::W43 + PointerBytes;
constexpr int PlainBarItems = RidgeWallPlateRec::W43 + 2 * PointerBytes;
constexpr int Pieces = RidgeWallPlateRec::W43 + 3 * PointerBytes;  // ten lists between rafters
}  // namespace RidgeSetupField

// A bell-end and its rows (row 1 to 10 for the facets of a fan).
namespace BellEndField {
constexpr int Next = BellEndRec::B1;
constexpr int MinFacets = BellEndRec::B2;
constexpr int MaxFacets = BellEndRec::B3;
constexpr int MaxRafters = BellEndRec::B4;  // rafters of kinds 3 and 5 on one facet
constexpr int RafterAtEndDoubleSided = BellEndRec::B5;
constexpr int RafterAtEndSingleSided = BellEndRec::B6;
constexpr int EndRafter = BellEndRec::B7;
constexpr int DisplacedHips = BellEndRec::B8;
constexpr int EdgeOffsetFlag = BellEndRec::B9;
constexpr int PitchLow = BellEndRec::B10;
constexpr int PitchHigh = BellEndRec::B11;
constexpr int EdgeOffset = BellEndRec::B12;
constexpr int EndRafterDistance = BellEndRec::B13;
constexpr int PlainFacetDistance = BellEndRec::B14;
constexpr int RidgeEndStyle = BellEndRec::B15;
}  // namespace BellEndField
namespace FanRowField {
constexpr int GlassLineAngle = BellEndRow::M(1);
constexpr int GlassLineDistance = BellEndRow::M(2);
constexpr int EdgeOffsets = BellEndRow::M(3);    // angle, along, across, height
constexpr int RafterOffsets = BellEndRow::M(7);  // the same
constexpr int AngleLow = BellEndRow::M(11);      // of the angle the fan has turned before the facet
constexpr int AngleHigh = BellEndRow::M(12);
constexpr int RafterAngleLow = BellEndRow::M(13);
constexpr int RafterAngleHigh = BellEndRow::M(14);
constexpr int HipAtCorner = BellEndRow::E(1);
constexpr int HipOther = BellEndRow::E(2);
constexpr int EdgeRafters = BellEndRow::E(3);  // eight: left then right, gable then wall, at a corner or not
constexpr int CommonOverJoint = BellEndRow::E(11);
constexpr int Common = BellEndRow::E(12);
constexpr int HipJacks = BellEndRow::E(13);  // over a joint: left, right; not over one: left, right
constexpr int RafterPivot = BellEndRow::P1;
constexpr int EdgePivot = BellEndRow::P2;
}  // namespace FanRowField
// Where row Row of a bell-end begins.
constexpr int FanRow(int row) { return BellEndRec::Row(row); }
int32_t FanRowByte(const SetupRecord& bellEnd, int row, int field);
double FanRowReal(const SetupRecord& bellEnd, int row, int field);
// The edge rafter of a fan row: edge, kind and corner.
int32_t FanRowEdgeRafter(const SetupRecord& bellEnd, int row, bool left, bool wall, bool atCorner);
// The members a fan row gives end styles and pivots.
enum class FanMember { HipFoot, EndRafterGable, EndRafterWall, CommonRafter };
PieceSources FanRowSources(const SetupRecord& bellEnd, int row, FanMember member);

namespace HipField {
constexpr int Next = HipRec::H1;
constexpr int AngleLow = HipRec::H2;
constexpr int AngleHigh = HipRec::H3;
constexpr int TopStyle = HipRec::H6;  // 2 or 3: angled
constexpr int RafterPivot = HipRec::H7;
constexpr int WidthPivot = HipRec::H8;
constexpr int RafterStyle = HipRec::H9;
constexpr int Bar = HipRec::L1;
}  // namespace HipField

namespace ValleyField {
constexpr int SecondEndStyle = ValleyRec::V3;  // 4: angled
constexpr int EdgePivot = ValleyRec::V4;
constexpr int RafterPivot = ValleyRec::V5;
constexpr int RafterStyle = ValleyRec::V6;
constexpr int Bar = ValleyRec::L1;
constexpr int PreviousSide = ValleyRec::L2;
constexpr int ThisSide = ValleyRec::L3;
}  // namespace ValleyField

namespace RafterField {
constexpr int TopStyle = RafterRec::A1;
constexpr int SecondTopStyle = RafterRec::A2;
constexpr int EdgeSize1 = RafterRec::A12;
constexpr int EdgeSize2 = RafterRec::A13;
constexpr int Depth = RafterRec::A14;
constexpr int Width = RafterRec::A15;
constexpr int Main = RafterRec::L1;
constexpr int Second = RafterRec::L2;
}  // namespace RafterField

}  // namespace kelvor
