#pragma once
// What the calculation steps of a whole structure (side junctions, base,
// common items) share: the structure type's fields they read, the error
// bytes of the current structure in which they record their problems, and
// the parts list's suppress byte kept across a step.
#include <cstddef>
#include <cstdint>

#include "calc/partslist/parts_list.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// The structure type's fields by meaning.
namespace ConsSystemField {
// The common items: the second labour line (markup percent, labour rate
// per hour) with the second preparation-times list.
constexpr int CommonMarkup = ConsSystemRec::Labour2;
constexpr int CommonLabourRate = ConsSystemRec::Labour2 + RealBytes;
constexpr int CommonPrepTimes = ConsSystemRec::PrepTimes2;
// The base: the third labour line (markup percent, labour rate per hour)
// with the third preparation-times list, and the two grouping flags
// (flags 324 and 326) that say which wall run takes the junction allowance
// where the wall height steps down and where it steps up.
constexpr int BaseMarkup = ConsSystemRec::Labour3;
constexpr int BaseLabourRate = ConsSystemRec::Labour3 + RealBytes;
constexpr int BasePrepTimes = ConsSystemRec::PrepTimes3;
constexpr int BaseWallGrouping1 = ConsSystemRec::Toggles + 5;
constexpr int BaseWallGrouping2 = ConsSystemRec::Toggles + 7;
}  // namespace ConsSystemField

// The error bytes of the structure's own steps lie at the start of its
// calculation flags; the roof's follow them.
constexpr std::size_t WindowsErrorByte = 0;
constexpr std::size_t SideJunctionsErrorByte = 1;
constexpr std::size_t CommonItemsErrorByte = 2;
constexpr std::size_t BaseErrorByte = 3;

// Error byte N of the current structure.
uint8_t& StructureErrorByte(std::size_t n);

// The structure type of the current structure; nullptr when its type number
// names none.
const SetupRecord* CurrentStructureType();
// A real and a flag of that type; 0 without one.
double StructureTypeReal(int offset);
bool StructureTypeFlag(int offset);
int16_t StructureTypeWord(int offset);

// Keeps the parts list's suppress byte for the life of a step and puts it
// back when the step ends, however it ends.
struct KeepSuppressByte {
  bool Saved = BDList.Suppress;
  KeepSuppressByte() = default;
  KeepSuppressByte(const KeepSuppressByte&) = delete;
  KeepSuppressByte& operator=(const KeepSuppressByte&) = delete;
  ~KeepSuppressByte() { BDList.Suppress = Saved; }
};

}  // namespace kelvor
