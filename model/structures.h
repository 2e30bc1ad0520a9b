#pragma once
// The records a window design hangs in: the window descriptor, and the
// structure (house wall, conservatory or bay) with its plan sides and their
// modules, roof segments, rafters and ridges, held in the table of 20
// structures that the design model works on.
//
// So far each record holds the fields that the window boxes, the window
// set-up and the walks over sides and segments use; the rest of each record
// joins it with the code that sets and reads it.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/degree_maths.h"
#include "foundation/lists.h"
#include "model/window_boxes.h"

namespace kelvor {

// The descriptor of one window design, held in a module, an order item and a
// style.
struct WindowSpec {
  int32_t Height = 0;  // mm
  int32_t Width = 0;
  int32_t HeadDropLeft = 0;  // the head's drop below the window's top at its left and right
  int32_t HeadDropRight = 0;
  int32_t RakeWidth = 0;     // width of the level part of a raked head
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
  uint8_t Glazing = 0;
  uint8_t Mirrored = 0;
  uint8_t FlatLeft = 0;  // the raked head is highest at the left, its level part there
  uint8_t FlatRight = 0;
  uint8_t Raked = 0;
  // The three option bytes a new descriptor takes from its window system
  // (the second, SpecPlainSight, puts the plain sight size on the outline)
  // and the opening flag.
  std::array<uint8_t, 4> Options{};
  uint8_t HingeNotFound = 0;
  uint8_t FurnitureNotFound = 0;
  uint8_t LargePane = 0;
  int16_t WindowSystem = 0;  // number in the window-system table, from the choice
  uint8_t Glazed = 0;
  int16_t Bin1 = 0;
  int16_t Bin2 = 0;
  int32_t BatchNumber = 0;
  int32_t SillLength = 0;
  double Markup = 0;  // percent on the sell prices of the window's parts and labour
  uint8_t PriceFromGrid = 0;  // priced from its style's price grid: its glass is listed, not priced
  // What the last calculation of the window found, cleared by each: a pane
  // outside its glass price band, no price in the style's grid, a pane
  // without a glass price, a part or pane the calculation could not make,
  // and a further warning of the set-up.
  uint8_t GlassSizeOutOfRange = 0;
  uint8_t NoGridPrice = 0;
  uint8_t GlassNotFound = 0;
  uint8_t Error = 0;
  uint8_t SetupWarning = 0;
};

constexpr std::size_t SpecPlainSight = 1;

// A style's index record: the size limits of its design (a maximum of 0 is
// no limit), a yes/no flag and a value.
struct StyleIndexRecord {
  uint8_t Present = 0;  // the limits are set
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t MinHeight = 0;
  int32_t MaxHeight = 0;
  int32_t MaxWidthPlusHeight = 0;
  uint8_t YesNo = 1;
  double Value = 0;  // the labour minutes of the style's windows, whatever their design; 0 none
};

// One window or door position on a plan side.
struct Module {
  BoxList Boxes;  // the window design
  WindowSpec Window;
  uint8_t Blank = 0;  // no window in this position
  int32_t Height = 0;  // mm
  double JunctionAllowance = 0;  // the connecting piece's size at the junction after the module
  int16_t Packer = 0;  // packer number; below 1 none
  int16_t FirstSetupNumber = 0;
  StyleIndexRecord StyleIndex;
  // Identical modules of a structure: the running number of the module's
  // window, its group and, on the group's first module, the group's size.
  int16_t GroupSerial = 0;
  int16_t Group = 0;
  int16_t GroupCount = 0;
};

constexpr int32_t SideModuleSlots = 20;

// One rafter of a roof segment.
struct Rafter {
  uint8_t Kind = 1;  // 1 common or automatic, 2 hip jack, 3 full, 4 valley jack, 5 fixed
  double RoofLightStart = 0;  // mm along the rafter
  double RoofLightLength = 0;  // a roof light up to the next rafter when above 0
  double Position = 0;  // mm along the segment
  uint8_t Creator = 0;  // 0 spaced or joint rafters, 1 bell-end rafters
  Point3D Foot;  // X, height, Y
};

// One side of a structure's plan. The sides of a structure form a ring in
// list order: the last side's next is the first.
struct PlanSide {
  int16_t OwnNumber = 0;  // 1 .. side count in ring order
  int16_t RoofSegmentNumber = 0;  // the roof segment over this side
  double Angle = 180;  // to the previous side in degrees; 180 = straight on
  double Length = 0;
  uint8_t BoxGutter = 0;  // a box gutter runs along the side
  int16_t ModuleCount = 0;
  std::array<std::unique_ptr<Module>, SideModuleSlots> Modules;  // slot N at Modules[N - 1]
  // The side's start corner on the plan and its direction in degrees.
  double StartX = 0;
  double StartY = 0;
  double Direction = 0;
  double StartDeduction = 0;  // mm taken at the side's start and end by the corners
  double EndDeduction = 0;
  uint8_t StartFixed = 0;  // the end dimensions at the start and end are fixed
  uint8_t EndFixed = 0;
  double RoofPitch = 0;  // degrees; 90 for a vertical side
  uint8_t NoRoofDeduction = 0;
};

// One facet of a roof; the segments form a ring as the plan sides do.
struct RoofSegment {
  int16_t OwnNumber = 0;
  double Angle = 180;
  double Length = 0;
  uint8_t Active = 0;     // set by the roof-edge classification
  uint8_t NotAFacet = 0;  // the segment carries no roof facet
  LinkedList<Rafter> Rafters;  // sorted by position
};

// One ridge between two roof segments.
struct Ridge {
  int16_t FirstSegment = 0;
  int16_t SecondSegment = 0;
  double FirstAlong = 0;
  double FirstAcross = 0;
  double SecondAlong = 0;
  double SecondAcross = 0;
};

// What one node of these lists takes from the heap.
int64_t NodeHeapBytes(const Rafter& rafter);
int64_t NodeHeapBytes(const PlanSide& side);
int64_t NodeHeapBytes(const RoofSegment& segment);
int64_t NodeHeapBytes(const Ridge& ridge);

// Module N (from 1) of the side; nullptr outside its module count or in an
// empty slot.
Module* SideModule(PlanSide& side, int32_t n);

constexpr int ScriptLetters = 26;

// One house wall, conservatory or bay; it owns its lists.
struct Structure {
  // The answers of the roof system's question script: selection, option and
  // number variables for the letters A to Z.
  uint8_t Answered = 0;
  std::array<int16_t, ScriptLetters> Selections{};
  std::array<uint8_t, ScriptLetters> Options{};
  std::array<int16_t, ScriptLetters> Numbers{};
  int16_t SideCount = 0;
  int16_t SegmentCount = 0;
  int16_t TypeNumber = 0;  // the structure type it was set up from
  uint8_t RightToLeft = 0;  // the sides are numbered right to left
  // The roof-system choice in the GLAZED/UN-GLAZED list (0 no roof), and the
  // roof system and glazed flag decoded from it.
  int16_t RoofSystemChoice = 0;
  int16_t RoofSystemNumber = 0;
  uint8_t GlazedRoof = 0;
  // Copies of roof-system options; the second is the head-allowance flag.
  std::array<uint8_t, 5> RoofOptions{};
  double HeadAllowance = 0;  // mm
  int16_t RoofDeductionPivot = 0;
  LinkedList<PlanSide> PlanSides;
  LinkedList<RoofSegment> RoofSegments;
  LinkedList<Ridge> Ridges;
};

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

// The structure of the current slot; a current slot outside 1 to 20 is a
// program fault and is fatal.
Structure& CurrentStructure();

// Every slot empty, the current slot and the slot count 1.
void InitStructureTable();

}  // namespace kelvor
