#pragma once
// The records a window design hangs in: the window descriptor, and the
// structure (house wall, conservatory or bay) with its plan sides and their
// modules, roof segments, rafters, ridges and ridge definitions, held in the
// table of 20 structures that the design model works on.
//
// Lengths are millimetres and angles degrees. A point on the plan or in space
// is a Point3D with X and Y on the plan and Z the height. The sides of a
// structure form a ring in list order (the last side's next is the first),
// and so do its roof segments.
//
// A record whose copy must not take its lists along is a plain record of its
// fields (PlanSideFields, ModuleFields, RoofSegmentFields) under the record
// that adds the lists, so that the copies assign the fields in one step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/counted_text.h"
#include "foundation/degree_maths.h"
#include "foundation/lists.h"
#include "model/polygon_shapes.h"
#include "model/window_boxes.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// A point and a rectangle on the screen, in pixels of the viewport the
// views draw in (y grows downwards).
struct ScreenPoint {
  int32_t X = 0;
  int32_t Y = 0;
};
struct ScreenRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// The descriptor of one window design, held in a module, an order item and a
// style.
struct WindowSpec {
  int32_t Height = 0;  // mm
  int32_t Width = 0;
  int32_t HeadDropLeft = 0;  // the head's drop below the window's top at its left and right
  int32_t HeadDropRight = 0;
  int32_t RakeWidth = 0;     // width of the level part of a raked head
  double Markup = 0;         // percent added to the window's cost price
  int16_t SystemChoice = 0;  // in the GLAZED/UN-GLAZED window-system list: odd = glazed
  uint8_t EqualDivisionMode = 0;
  int16_t FrameProfile = 0;
  int16_t FrameFinish = 0;
  int16_t SillNumber = 0;
  int16_t SillFinish = 0;
  // How a four-way crossing of bars is made: 0 the vertical member runs
  // through, 1 the horizontal one, other values neither. The first choice
  // serves crossings whose right or bottom side kind is 4.
  uint8_t CrossingChoiceKind4 = 0;
  uint8_t CrossingChoice = 0;
  uint8_t PriceFromGrid = 0;  // the window's price is read from its style's price grid
  uint8_t Glazing = 0;
  uint8_t Mirrored = 0;
  uint8_t FlatLeft = 0;  // the raked head is highest at the left, its level part there
  uint8_t FlatRight = 0;
  uint8_t Raked = 0;
  uint8_t StoredStyle = 0;  // the window carries a named style of the style library
  uint8_t PriceListOption = 0;  // from the structure type or the window system
  // The three option bytes a new descriptor takes from its window system
  // (the second, SpecPlainSight, puts the plain sight size on the outline)
  // and the opening flag, set from the design's openers.
  std::array<uint8_t, 4> Options{};
  uint8_t HingeNotFound = 0;
  uint8_t FurnitureNotFound = 0;
  // What the last calculation of the window found (cleared by each) and the
  // design set-up's warnings, in record order: a pane outside its glass
  // price band, no price in the style's grid, a pane without a glass price,
  // a part or pane the calculation could not make, a set-up warning, and a
  // further warning after them.
  uint8_t GlassSizeOutOfRange = 0;
  uint8_t NoGridPrice = 0;
  uint8_t GlassNotFound = 0;
  uint8_t Error = 0;
  uint8_t SetupWarning = 0;
  uint8_t FurtherWarning = 0;
  uint8_t LargePane = 0;
  int16_t WindowSystem = 0;  // number in the window-system table, from the choice
  uint8_t Glazed = 0;
  int16_t Bin1 = 0;
  int16_t Bin2 = 0;
  int32_t BatchNumber = 0;
  int32_t SillLength = 0;
};

constexpr std::size_t SpecPlainSight = 1;
constexpr std::size_t SpecOpening = 3;

// A style's index record, one per price-list number, as the style library
// keeps it (40 bytes there): the size limits of its design (a maximum of 0
// is no limit), a yes/no flag and a value.
struct StyleIndexRecord {
  uint8_t Present = 0;  // 1 once read from or written to the library: the limits are set
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t MinHeight = 0;
  int32_t MaxHeight = 0;
  int32_t MaxWidthPlusHeight = 0;
  uint8_t YesNo = 1;  // set by default
  double Value = 0;   // not negative: the labour minutes of the style's windows, whatever their design; 0 none
};

// One window or door position on a plan side, but its window boxes.
struct ModuleFields {
  CountedText<12> StyleName;  // the window style put into the module; "" for a default window
  WindowSpec Window;
  uint8_t Blank = 0;  // no window in this position
  // Two stored values, scaled with the module; on a house wall the
  // window's position along the wall and the height of its bottom above
  // the ground (HousePositionLink, HouseHeightLink).
  std::array<int32_t, 2> Links{};
  int32_t Height = 0;  // mm
  double JunctionAllowance = 0;  // connecting-piece size at the junction after the module
  int16_t Packer = 0;
  int16_t FirstSetupNumber = 0;  // 1 for the first module of a side
  int16_t JointNumber = 0;  // running number of the joint after the module
  int16_t ConnectingPiece = 0;
  std::array<CountedText<40>, 3> Texts;
  StyleIndexRecord StyleIndex;
  uint8_t SideMark = 0;
  uint8_t Mark = 0;
  int16_t GroupSerial = 0;  // identical-module grouping
  int16_t Group = 0;
  int16_t GroupCount = 0;
  double Price = 0;  // the window's selling price from the last recalculation; not stored
  // Where the views last drew the module, kept in memory only: the plan
  // view's joint after it; the side elevation's arrow point under it, the
  // frame rectangle of its height allowance under the window and the packer
  // rectangle between the two.
  ScreenPoint ScreenJoint;
  ScreenPoint ScreenArrow;
  ScreenRect ScreenFrame;
  ScreenRect ScreenPacker;
  // Copied from the setup before each 3D drawing (drawing/drawing_values.h):
  // the size of the module's packer (0 without a window or a packer), and
  // the width along the side and the depth into the room of the post that
  // its connecting piece puts after it (both 0 without one).
  double PackerSize = 0;
  std::array<double, 2> JunctionPostSizes{};
};

constexpr std::size_t HousePositionLink = 0;
constexpr std::size_t HouseHeightLink = 1;

struct Module : ModuleFields {
  BoxList Boxes;  // the window design
};

constexpr int32_t SideModuleSlots = 20;
// The most sides a plan may have.
constexpr int MaxPlanSides = 155;
// Dimension slots: five flags, one per overall dimension.
using SlotFlags = std::array<uint8_t, 5>;
constexpr int DimensionSlots = 5;
constexpr int DimensionSelections = 12;

// One side of a structure's plan, but its modules.
struct PlanSideFields {
  int16_t ModuleCount = 0;  // modules in use, 0 .. 20
  int16_t CurrentModule = 0;
  int16_t PreviousNumber = 0;  // of the neighbouring sides in ring order
  int16_t NextNumber = 0;
  int16_t OldNumber = 0;  // own number before the last side insertion
  int16_t OwnNumber = 0;  // 1 .. side count in ring order
  int16_t RoofShapeSide = 0;  // side of the roof shape the side carries; 0 none
  int16_t RoofSegmentNumber = 0;  // the roof segment over this side
  int16_t StartCorner = 0;  // running corner numbers
  int16_t EndCorner = 0;
  int16_t StartBayPole = 0;
  int16_t EndBayPole = 0;
  int16_t GutterMember = 0;  // running number of eaves and box-gutter sides
  // Cleared by every ridge pass; the roof calculation keeps there the gutter
  // corners at the side's start and end.
  std::array<int16_t, 2> WorkWords{};
  // Dimension selections 1 .. 12 at [0 .. 11]; 1 to 6 choose the sides
  // measured by the overall dimensions.
  std::array<SlotFlags, DimensionSelections> Selections{};
  double StartTangentAllowance = 0;
  double EndTangentAllowance = 0;
  double StartDeduction = 0;
  double EndDeduction = 0;
  double Angle = 180;  // to the previous side; 180 = straight on
  double StartEndOffset = 0;
  double EndEndOffset = 0;
  double Length = 0;
  double StartDimension = 0;  // fixed dimensions at the ends, with the end-offset flags
  double EndDimension = 0;
  // Written by the plan pass.
  double OffsetFromFirst = 0;
  double OldLength = 0;
  double Direction = 0;
  Point3D Start;
  Point3D End;
  Point3D InnerEnd;    // 100 mm before the end
  Point3D InnerStart;  // 100 mm after the start
  // The side's two corners in 3D world coordinates, written by the drawing.
  Point3D Corner3DA;
  Point3D Corner3DB;
  // Written by the roof-edge classification.
  double StartEdgePitch = 0;
  double EndEdgePitch = 0;
  double RoofPitch = 0;
  double StartCornerDistance = 0;
  double EndCornerDistance = 0;
  uint8_t BoxGutter = 0;  // a box gutter runs along the side
  uint8_t StartFixed = 0;  // the end-offset flags
  uint8_t EndFixed = 0;
  uint8_t RoofActive = 0;  // copies of the facet over the side
  uint8_t RoofNotAFacet = 0;
  uint8_t WallAtStart = 0;
  uint8_t WallAtEnd = 0;
  uint8_t GableAtStart = 0;
  uint8_t GableAtEnd = 0;
  // From the shape file.
  uint8_t SegmentDefault = 0;  // the roof segment over the side is no facet by default
  uint8_t Blank = 0;           // no windows; copied to the side's modules
  uint8_t Raked = 0;           // the side's frames rise under a sloping roof; not roofed
  uint8_t RakeDirection = 0;
  uint8_t NoRoofDeduction = 0;  // the roof takes nothing off the head of the side's frames
  uint8_t Rescale = 0;  // the side's modules are to be rescaled
  uint8_t StartSolidNeighbour = 0;
  uint8_t EndSolidNeighbour = 0;
  // Where the views last drew the side, kept in memory only: the plan
  // view's start and end points with the direction and corner angle the
  // plan was mapped with; the side elevation's origin (its left end on the
  // ground line), its width and its house outline.
  ScreenPoint ScreenStart;
  ScreenPoint ScreenEnd;
  double ScreenDirection = 0;
  double ScreenAngle = 0;
  ScreenPoint ScreenOrigin;
  int32_t ScreenWidth = 0;
  int32_t HouseLeftX = 0;
  int32_t HouseBottomY = 0;
  int32_t HouseRightX = 0;
  int32_t HouseEavesY = 0;
  int32_t HouseRidgeX = 0;
  int32_t HouseRidgeY = 0;
  // Worked out before each 3D drawing (drawing/drawing_values.h): what the
  // roof takes off the head of the side's frames, which is also how far the
  // top of its wall lies below its height datum; the cut of a junction
  // post's top (degrees: the pitch of the roof over the side); at each end
  // the distance along the side by which the wall's two faces differ at the
  // bay pole's corner, and whether that end has no bay pole; and the flag
  // that the side was prepared.
  double RoofDeduction = 0;
  double HeadAngle = 0;
  double StartPoleDeduction = 0;
  double EndPoleDeduction = 0;
  uint8_t StartNoPole = 0;
  uint8_t EndNoPole = 0;
  uint8_t DrawingPrepared = 0;
  // For the 3D roof, refreshed before each drawing (drawing/roof/roof_values.h):
  // the depth of the box gutter along the side (0 none given), and that the
  // side's end takes no frame-offset mitre (the side has no windows, so its
  // frames do not stand off).
  double BoxGutterDepth = 0;
  uint8_t NoMitre = 0;
};

struct PlanSide : PlanSideFields {
  std::array<std::unique_ptr<Module>, SideModuleSlots> Modules;  // slot N at Modules[N - 1]
};

// Module N (from 1) of the side; nullptr outside its module count or in an
// empty slot.
Module* SideModule(PlanSide& side, int32_t n);
const Module* SideModule(const PlanSide& side, int32_t n);

// Rafter kinds.
constexpr uint8_t RafterCommon = 1;  // also every automatic rafter
constexpr uint8_t RafterHipJack = 2;
constexpr uint8_t RafterFull = 3;
constexpr uint8_t RafterValleyJack = 4;
constexpr uint8_t RafterFixed = 5;

// One rafter of a roof segment.
struct Rafter {
  uint8_t Kind = RafterCommon;
  double RoofLightStart = 0;   // mm along the rafter
  double RoofLightLength = 0;  // a roof light up to the next rafter when above 0
  double Position = 0;         // mm along the segment's total length
  uint8_t Creator = 0;         // 0 spaced or joint rafters, 1 bell-end rafters
  Point3D Foot;
  Point3D Top;
  double Length = 0;
  double Pitch = 0;
  double FootCut = 0;
  double TopCut = 0;
  uint8_t Side = 0;  // 1 the rafter lies in or runs to the start half of the facet
  std::array<Point3D, 4> RoofLightPoints{};  // two on this rafter, two on the next
  uint8_t RoofLight = 0;
  uint8_t Mark = 0;
  int16_t MemberNumber = 0;
  std::array<Point3D, 2> TopCopies{};
  int16_t SetupNumber = 0;  // the rafter's setup (rafters section); 0 none
  int16_t RoofLightSetup = 0;  // the setup of the roof light that starts at the rafter; 0 none
  // Where the roof plan and the facet view last drew the rafter, kept in
  // memory only: its foot and top, and the corners of its roof light in the
  // order of RoofLightPoints.
  ScreenPoint PlanFoot;
  ScreenPoint PlanTop;
  std::array<ScreenPoint, 4> PlanRoofLight{};
  ScreenPoint FacetFoot;
  ScreenPoint FacetTop;
  std::array<ScreenPoint, 4> FacetRoofLight{};
  // For the 3D roof, refreshed before each drawing (drawing/drawing_values.h):
  // the bar's width (55 when none is given), and the lift, outer frame and
  // inner frame of the roof light that starts at the rafter.
  double BarWidth = 0;
  double RoofLightLift = 0;
  double RoofLightOuterFrame = 0;
  double RoofLightInnerFrame = 0;
  // The width and depth of the bar's solid in the 3D roof, refreshed before
  // each drawing (drawing/roof/roof_values.h).
  double SolidWidth = 0;
  double SolidDepth = 0;
};

// What the roof calculation keeps in a facet from one of its steps to the
// next; cleared by every ridge pass. Pairs hold the start (left) edge, then
// the end (right) edge.
struct FacetCalcValues {
  std::array<int16_t, 2> EdgeSetups{};  // the hip, valley or rafter setup that makes each edge
  std::array<int16_t, 2> BellEnds{};    // the bell-end setup of the fan each edge belongs to
  std::array<int16_t, 2> FanNumbers{};  // each edge's place in its fan, from 1
  int16_t RidgeSetup = 0;               // the ridge and wall-plate setup of the facet's ridge
  uint8_t OverhangDone = 0;
  // What the glazing takes off the glass at the facet's top and at each
  // edge, for the drawings; and the flat-roofing setup of a solid roof.
  double TopGlassDeduction = 0;
  std::array<double, 2> EdgeDeductions{};
  int16_t FlatRoofSetup = 0;
};

// One facet of a roof, but its rafters.
struct RoofSegmentFields {
  int16_t PreviousNumber = 0;
  int16_t NextNumber = 0;
  int16_t OwnNumber = 0;
  int16_t FirstPlanSide = 0;  // the plan sides under the facet
  int16_t SecondPlanSide = 0;
  int16_t WorkValue = 0;
  int16_t StartRidge = 0;  // the ridge the hip or valley at each corner reaches; 0 none
  int16_t EndRidge = 0;
  int16_t StartMember = 0;
  int16_t EndMember = 0;
  int16_t UnitType = 0;
  std::array<int16_t, 6> GlassUnitDetails{};
  double Angle = 180;
  double Length = 0;
  // Written by the roof pass and the facet geometry.
  double Direction = 0;
  Point3D EaveStart;
  Point3D EaveEnd;
  Point3D InnerStart;  // 100 mm after the eave start
  Point3D InnerEnd;    // 100 mm before the eave end
  double OldTotalLength = 0;
  double Run = 0;
  double Pitch = 0;
  std::array<double, 14> Spacing1{};
  std::array<double, 13> Spacing2{};
  Point3D StartTop;
  Point3D EndTop;
  std::array<Point3D, 2> StartTopCopies{};
  std::array<Point3D, 2> EndTopCopies{};
  double StartCornerAngle = 0;
  double EndCornerAngle = 0;
  double TopEndCornerAngle = 0;
  double TopStartCornerAngle = 0;
  double EavePlanLength = 0;
  double EndEdgePlanLength = 0;
  double TopEdgePlanLength = 0;
  double StartEdgePlanLength = 0;
  double TrueEaveLength = 0;
  double TrueEndEdgeLength = 0;
  double TrueTopEdgeLength = 0;
  double TrueStartEdgeLength = 0;
  double TrueStartCornerAngle = 0;
  double TrueEndCornerAngle = 0;
  double TrueTopEndCornerAngle = 0;
  double TrueTopStartCornerAngle = 0;
  double StartBevel = 0;
  double EndBevel = 0;
  double StartEdgePitch = 0;
  double EndEdgePitch = 0;
  double StartCornerDistance = 0;
  double EndCornerDistance = 0;
  double StartExtension = 0;
  double EndExtension = 0;
  double StartInset = 0;
  double EndInset = 0;
  double TotalLength = 0;  // eave length and the two end extensions
  // The bay-pole deductions at the start of the first plan side under the
  // facet and at the end of the last.
  double StartSideDeduction = 0;
  double EndSideDeduction = 0;
  double HorizontalOverhang = 0;  // a working value of the roof calculation
  FacetCalcValues RoofCalc;
  std::array<double, 2> StoredValues{};
  uint8_t StoredByte = 0;
  uint8_t NotAFacetDefault = 0;
  uint8_t NotRoofed = 0;
  uint8_t RaftersUnderJoints = 0;
  uint8_t SpacedRafters = 0;
  uint8_t AutoRafters = 0;
  uint8_t RafterMark = 0;
  uint8_t StartEndFlag = 0;  // 1 when the top point is its ridge's first end
  uint8_t EndEndFlag = 0;
  uint8_t HipAtStart = 0;
  uint8_t HipAtEnd = 0;
  uint8_t ValleyAtStart = 0;
  uint8_t ValleyAtEnd = 0;
  uint8_t WallAtStart = 0;
  uint8_t WallAtEnd = 0;
  uint8_t GableAtStart = 0;
  uint8_t GableAtEnd = 0;
  std::array<uint8_t, 2> FurtherEdgeFlags{};  // set by the roof calculation: a displaced hip at the start, at the end
  uint8_t NotAFacet = 0;  // the segment carries no roof facet
  uint8_t Active = 0;     // the facet takes part in the roof
  uint8_t Proper = 0;     // a triangle, or its top edge parallel to the eave
  uint8_t TopEdge = 0;    // its two top points differ
  uint8_t Recalc = 0;     // its hip point is searched again
  uint8_t RidgeDoubleSided = 0;
  // Where the roof plan and the facet view last drew the facet, kept in
  // memory only: its eave start and end and its top corners at the start
  // and end in each, the direction and angle the roof plan was mapped with,
  // and the facet's own shift inside the facet view.
  ScreenPoint PlanEaveStart;
  ScreenPoint PlanEaveEnd;
  ScreenPoint PlanStartTop;
  ScreenPoint PlanEndTop;
  double ScreenDirection = 0;
  double ScreenAngle = 0;
  ScreenPoint FacetEaveStart;
  ScreenPoint FacetEaveEnd;
  ScreenPoint FacetStartTop;
  ScreenPoint FacetEndTop;
  ScreenPoint FacetShift;
  // For the 3D roof, refreshed before each drawing (drawing/drawing_values.h):
  // the number of its glass unit type (0 for the first two unit types), the
  // flag of its ridge and wall-plate section, the depth of its flat roofing
  // and that roofing's size per count, and the widths of its first and
  // second side bars and of its eaves or top bar (55 when none is given).
  int16_t UnitTypeNumber = 0;
  uint8_t RidgeWallPlateFlag = 0;
  double RoofDepth = 0;
  double SizePerCount = 0;
  // The spacings of a solid roof's pattern: along the eaves (0 no pattern)
  // and of its courses (0 lines in one direction only).
  double PatternSpacing1 = 0;
  double PatternSpacing2 = 0;
  std::array<double, 3> BarWidths{};
  // The 3D roof's working eaves points A and B (x, plan y, height as the
  // eave corners hold them), written by each roof drawing; and, refreshed
  // before it (drawing/roof/roof_values.h), whether the eaves run on by the
  // frame-offset mitre at the facet's start and at its end even beside a
  // facet that is not pitched.
  Point3D WorkA;
  Point3D WorkB;
  uint8_t StartExtensionFlag = 0;
  uint8_t FinishExtensionFlag = 0;
};

struct RoofSegment : RoofSegmentFields {
  LinkedList<Rafter> Rafters;  // sorted by position
};

// One ridge between two roof segments.
struct Ridge {
  int16_t FirstSegment = 0;  // the facets that carry the two ends
  int16_t SecondSegment = 0;
  // Each end as a distance along its segment's eave from the eave start and
  // across it, towards the inside.
  double FirstAlong = 0;
  double FirstAcross = 0;
  double SecondAlong = 0;
  double SecondAcross = 0;
  double Direction = 0;  // 0 <= d < 180
  Point3D FirstEnd;  // on the plan
  Point3D SecondEnd;
  double Length = 0;
  uint8_t WallAtFirst = 0;
  uint8_t WallAtSecond = 0;
  uint8_t Valid = 0;  // both ends lie inside the roof outline
  uint8_t DoubleSided = 0;  // the ridge separates two active sloped facets
  int16_t MemberNumber = 0;
  // Set by the roof calculation: the ridge and wall-plate setup, and the
  // bell-end setups of the second and the first end.
  std::array<int16_t, 3> WorkWords{};
  // Written by the roof calculation for the drawings: the two end heights
  // of the first end, then of the second.
  std::array<double, 4> EndHeights{};
  // Where the roof plan last drew the ridge, kept in memory only.
  ScreenPoint PlanFirstEnd;
  ScreenPoint PlanSecondEnd;
  // The cresting design drawn along it (0 none), refreshed before each 3D
  // drawing from its ridge and wall-plate section.
  int16_t CrestingNumber = 0;
};

// Kinds of a ridge definition's term.
constexpr uint8_t TermZero = 1;
constexpr uint8_t TermIntegerSize = 2;  // the type integer size
constexpr uint8_t TermWidth = 3;        // the overall width of slot n
constexpr uint8_t TermHeight = 4;       // the overall height of slot n
constexpr uint8_t TermLength = 5;       // the length of roof segment n

// One term of a ridge end value: its value divided by the divisor.
struct RidgeRef {
  uint8_t Kind = 0;
  int16_t Number = 0;
  double Divisor = 1;
};

// A ridge definition read from the shape file.
struct RidgeDef {
  uint8_t Always = 0;
  uint8_t Variant = 0;  // applies when Always is 0 and the variant is roof option 1
  int16_t FirstSide = 0;  // roof-shape sides, then plan sides, used as roof segments
  int16_t SecondSide = 0;
  LinkedList<RidgeRef> FirstAlong;
  LinkedList<RidgeRef> SecondAlong;
  LinkedList<RidgeRef> FirstAcross;
  LinkedList<RidgeRef> SecondAcross;
};

// What one node of these lists takes from the heap.
int64_t NodeHeapBytes(const Rafter& rafter);
int64_t NodeHeapBytes(const PlanSide& side);
int64_t NodeHeapBytes(const RoofSegment& segment);
int64_t NodeHeapBytes(const Ridge& ridge);
int64_t NodeHeapBytes(const RidgeRef& ref);
int64_t NodeHeapBytes(const RidgeDef& def);

constexpr int ScriptLetters = 26;
constexpr int RoofOptionCount = 5;

// The structure's calculation flags: the error bytes of its own steps
// (windows, side junctions, common items, base), then the roof's error
// bytes, numbered as the roof editors report them, the last of which says
// that the roof calculation failed. The calculation sets them; the design
// model and the editors show them.
constexpr std::size_t WindowsErrorByte = 0;
constexpr std::size_t SideJunctionsErrorByte = 1;
constexpr std::size_t CommonItemsErrorByte = 2;
constexpr std::size_t BaseErrorByte = 3;
// Where roof error byte 0 lies in the calculation flags.
constexpr int RoofErrorFlagsStart = 4;
constexpr int RoofErrorCount = 38;
constexpr std::size_t RoofFailedByte = RoofErrorFlagsStart + RoofErrorCount - 1;

// One house wall, conservatory or bay; it owns its lists and outlines.
struct Structure {
  int16_t SideCount = 0;
  int16_t SegmentCount = 0;
  // A private copy of the roof-system record as it was before the question
  // script changed the table entry; held exactly when the structure was
  // built from a shape.
  std::unique_ptr<SetupRecord> SavedRoofSystem;
  CountedText<12> FoundShapeKey;    // the key the shape search found
  CountedText<12> EnteredShapeKey;  // shape number and the five size parameters entered
  PolygonShape PlanShape;  // one polygon side per plan side
  PolygonShape RoofShape;  // one polygon side per roof segment
  LinkedList<PlanSide> PlanSides;
  LinkedList<RoofSegment> RoofSegments;
  LinkedList<Ridge> Ridges;
  LinkedList<RidgeDef> RidgeDefs;
  uint8_t FlatRoof = 0;
  // Copies of roof-system options: 1 selects the variant of the ridge
  // definitions, 2 is the head-allowance flag.
  std::array<uint8_t, RoofOptionCount> RoofOptions{};
  int16_t RoofSystemWord = 0;
  double TypeSize = 0;
  double RoofSystemSize = 0;
  uint16_t TechnicalCheckBits = 0;
  std::array<uint8_t, RoofErrorFlagsStart + RoofErrorCount> CalculationFlags{};
  uint8_t RightToLeft = 0;  // sides numbered right to left
  uint8_t FurtherRoofOption = 0;  // rafter spacing starts from the end corner
  std::array<uint8_t, 3> TypeFlags{};
  uint8_t IntegerSizeFlag = 0;
  std::array<double, DimensionSlots> OverallHeights{};
  std::array<double, DimensionSlots> OverallWidths{};
  SlotFlags ShapeCode{};
  double TypeIntegerSize = 0;
  double BoxGutterSize = 0;
  // The frames stand off the base by the offset length (from the type).
  uint8_t FrameOffset = 0;
  double OffsetLength = 0;
  // The rest of what the 3D walls read, copied from the type and the roof
  // system before each drawing (drawing/drawing_values.h): the frames'
  // depth; how far the brick base's outer face lies in front of the frames'
  // outer face; whether a raked blank side is drawn as a raked gable, and
  // along it the distance from its low corner over which its top rises; the
  // dentil rail and its height; what a non-zero end offset gains at a
  // side's end.
  double FrameDepth = 0;
  double BaseDepth = 0;
  // The size of the roof system's eaves beam, for the 3D roof's box gutters
  // (drawing/roof/roof_values.h).
  double EavesBeamSize = 0;
  uint8_t RakedGable = 0;
  double GableRakeLength = 0;
  uint8_t DentilRail = 0;
  double DentilRailHeight = 0;
  double EndOffsetAllowance = 0;
  double BaseHeight = 0;      // the eaves frame height, from which eave heights are worked out
  double RoofBaseHeight = 0;  // CRBHeight
  double Height = 0;          // the height of the roof's top points
  double OldBaseHeight = 0;
  double OldRoofBaseHeight = 0;
  double OldHeight = 0;
  int16_t RoofSystemChoice = 0;  // odd = glazed; 0 = no roof
  int16_t TypeNumber = 0;
  std::array<CountedText<40>, 3> RoofComments;
  std::array<CountedText<40>, 3> PlanComments;
  std::array<int16_t, 4> BatchBins{};  // bins 1 and 2 of the first and of the second assignment
  std::array<int32_t, 2> BatchNumbers{};
  // The site data of the roof technical check: the site's code in the site
  // file; the topography (1-3) and the ground roughness (1-4), 0 not chosen;
  // the technical height and the technical length (mm).
  CountedText<12> SiteCode;
  std::array<int16_t, 2> TechnicalWords{};
  std::array<double, 2> TechnicalValues{};
  // Further lengths of the technical set-up, kept in memory only (mm).
  double CheckLength = 0;
  double BaseLevel = 0;
  // The rest of the plan editor's technical set-up, kept in memory only: the
  // allowance added to each end of an overall dimension shown (mm), the two
  // allowances whose difference a fixed end's offset adds to its end
  // dimension (mm), and the over-hang type (an entry of its list, 0 none).
  double DimensionAllowance = 0;
  std::array<double, 2> EndAllowances{};
  int16_t OverhangType = 0;
  // The second and third heights of the plan editor's field list and the
  // flags that they apply, kept in memory only (mm): the height at the wall
  // of a structure with two frame heights, and the head room that a window
  // with a raised head keeps.
  uint8_t SecondHeightSet = 0;
  uint8_t ThirdHeightSet = 0;
  double SecondHeight = 0;
  double ThirdHeight = 0;
  uint8_t RoofYN = 1;
  // Kept in memory only: the plan's dimensions are internal ones (else
  // external), and the roof is described by its segments alone (the
  // documents then give segment pages and caption a roof step "ROOF").
  uint8_t InternalDimensions = 0;
  uint8_t RoofMode = 0;
  // Three sizes of the gutter item, the roof system's gutter measure, the
  // fourth gutter size and the box-gutter measure; by meaning, the indexes
  // below.
  std::array<double, 6> GutterSizes{};
  std::array<double, 2> TypeSizes{};
  int16_t ShapeNumber = 0;  // negative for houses, 0 = no shape
  // The shape could not be read again when the structure was loaded, so its
  // sides hold no dimension selections: the overall widths and heights and
  // the ridges stand as stored, and the plan pass leaves the dimensions
  // alone. Kept in memory only; cleared with the structure.
  uint8_t StoredPlanKept = 0;
  double HeadAllowance = 0;
  double SecondRafterSize = 0;
  double OverhangFactor = 0;
  int16_t Finish = 0;
  int16_t RoofSystemNumber = 0;  // 0 = none
  int16_t RoofDeductionPivot = 0;
  uint8_t SeveralRidges = 0;
  uint8_t GlazedRoof = 0;
  uint8_t ShapeOneFlag = 0;
  // The answers of the roof system's question script: selection, option and
  // number variables for the letters A to Z.
  uint8_t Answered = 0;
  std::array<int16_t, ScriptLetters> Selections{};
  std::array<uint8_t, ScriptLetters> Options{};
  std::array<int16_t, ScriptLetters> Numbers{};
};

// The gutter sizes by meaning: how far the gutter runs on past a free end,
// its width and height, how far it is set back from the wall's outer face,
// and how far its underside lies above the top of the wall.
constexpr std::size_t GutterProjectionSize = 0;
constexpr std::size_t GutterWidthSize = 1;
constexpr std::size_t GutterHeightSize = 2;
constexpr std::size_t GutterSetBackSize = 3;
constexpr std::size_t GutterOffsetSize = 4;

constexpr int StructureSlots = 20;

struct StructureTableState {
  std::array<Structure, StructureSlots> Slots;  // slot N at Slots[N - 1]
  int16_t CurrentSlot = 1;  // the slot every design-model operation works on
  int16_t SlotCount = 1;
  // The direction of the first plan side and of the first roof segment: 180
  // when the sides are numbered left to right, 0 when right to left; set
  // with the structure.
  double PlanStartAngle = 180;
  uint8_t DesignMode = 0;  // what is being designed: see the mode tests below
};
extern StructureTableState StructureTable;

// Design modes: 0 and 1 window items; 2-4 house, 5-7 conservatory, 8-10 bay
// (a library design, a job item made from one, a job item read back).
bool IsWindowMode(uint8_t mode);        // 0, 1
bool IsHouseMode(uint8_t mode);         // 2-4
bool IsConservatoryMode(uint8_t mode);  // 5-7
bool IsBayMode(uint8_t mode);           // 8-10
bool IsLibraryMode(uint8_t mode);       // 2, 5, 8: a design of the design library

// The structure of the current slot; a current slot outside 1 to 20 is a
// program fault and is fatal.
Structure& CurrentStructure();

// Whether the structure's last calculation failed: an error byte of its
// windows, side junctions, common items or base, or its roof's failed byte.
bool CalculationFailed(const Structure& s);

// Every slot empty, the current slot and the slot count 1; the setup saves'
// hooks for the roof systems installed (model/roof_system_saves.h).
void InitStructureTable();

}  // namespace kelvor
