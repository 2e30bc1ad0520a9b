#pragma once
// Putting parts: a component of the design (a frame bar, a rafter, a gutter
// run, a pane) becomes parts-list entries through its item links. Each link
// that applies to the component gives its quantity and cut length; a stock
// item is one entry, a stock group is expanded by its type (kits, finish
// groups, joined runs, one member per side) or left as a placeholder for the
// optimisation; the machining holes of each entry are marked; common items
// are held back in their own chain.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "foundation/memory_blocks.h"
#include "setupdata/item_links.h"

namespace kelvor {

// Spacings in whole mm between successive positions along a run, the first
// measured from the run's start.
using PositionList = std::vector<int32_t>;

// Stock-group types.
constexpr int32_t GroupKit = 1;
constexpr int32_t GroupFinishKit = 7;
constexpr int32_t GroupEqualJoins = 6;
constexpr int32_t GroupSizeReduction = 12;
constexpr int32_t GroupBeep = 13;
constexpr int32_t GroupPerSide = 18;

// The arguments of a put.
struct PutArgs {
  int16_t Reference = 0;  // the caller's component reference
  uint8_t EndCode1 = 0;   // used where the link has no end code of its own
  uint8_t EndCode2 = 0;
  double EndAngle1 = 0;
  double EndAngle2 = 0;
  double Extra1 = 0;  // copied when the link asks for dimensions
  double Extra2 = 0;
  double Extra3 = 0;
  double Extra4 = 0;
  double PivotAngle1 = 0;  // the angles the pivots of the two ends are taken at
  double PivotAngle2 = 0;
  int16_t Finish = 0;
  double SecondDimension = -1;  // checked against the link's range; -1 none
  int16_t Component = 0;
  uint8_t FlagByte = 0;
  int16_t Side = 0;  // chooses the member of a type-18 group
  const PositionList* Positions1 = nullptr;
  const PositionList* Positions2 = nullptr;
  int32_t Size1 = 0;
  int32_t Size2 = 0;
  double FirstLength = 0;   // the length the link's factor applies to
  double SecondLength = 0;  // the priced length, or an area
  double Extra5 = 0;
  double Extra6 = 0;
  uint8_t AreaPriced = 0;  // the second length is an area in square metres
  int16_t Origin = 0;      // shown when a link is invalid
};

// The end codes and angles of a put; the angles are also its pivot angles.
void SetPutEnds(PutArgs& args, uint8_t code1, uint8_t code2, double angle1, double angle2);

// What one link gives for a put.
struct LinkLengths {
  bool Applies = false;
  int32_t Quantity = 0;
  double CutLength = 0;
  double SecondLength = 0;
  double Deduction1 = 0;  // the allowance at each end, times the factor
  double Deduction2 = 0;
};

// Puts the links for a component. Nothing is put while the parts list's
// suppress byte is set.
void Put2List(const ItemLinkList& links, const PutArgs& args);
// The roof steps' put: sets ErrorByte when a finish group among the links
// has not exactly one member for the finish (ErrorByte is never cleared).
void Put2ListRoof(const ItemLinkList& links, PutArgs args, uint8_t& errorByte);
// The engine behind both; Override1 and Override2 replace the end codes of
// every link (0: none).
void Put2ListLinks(const ItemLinkList& links, const PutArgs& args, uint8_t override1, uint8_t override2);

// Whether a link applies to a put, and its quantity and lengths. An element
// that names no stock item or group is fatal.
LinkLengths Put2ListItem_p(const ItemLink& link, const PutArgs& args);

// The end code of one end (Override if set, else the link's, else the put's)
// and its angle, kept only for an angled code away from 0 and 90 degrees.
void ResolveEndCut(uint8_t override, uint8_t linkCode, uint8_t putCode, double angle, uint8_t& code,
                   double& resolvedAngle);

// One stock-item entry of Link into Chain, as a piece of its run: First and
// Last say whether it begins and ends the run. Its holes are marked from the
// link's hole sets along the run of RunLength.
void Put2ListEntry(EntryChain& chain, const ItemLink& link, const LinkLengths& lengths, const PutArgs& args,
                   uint8_t override1, uint8_t override2, bool first, bool last, double runLength);

// The second line of a fatal error of a put that the operator mends in the
// setup: Detail, followed by what is being put when the calculation step
// has named it (the parts list's put context).
std::string WithPutContext(const std::string& detail);

// The memory of a table of Count lengths, held while the block lives;
// when it cannot be had the program ends with OutOfMemory.
MemoryBlock TakeLengthTable(int32_t count, const char* outOfMemory);

}  // namespace kelvor
