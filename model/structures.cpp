/*
 * Holds the table of structures and the checked ways into it. CurrentStructure turns the current
 * slot number into a reference and SideModule turns a module number into a pointer; both count
 * from 1 over arrays that start at 0. InitStructureTable brings the table to its starting state.
 */
#include "model/structures.h"

#include "foundation/error_log.h"
#include "model/roof_system_saves.h"

namespace kelvor {

StructureTableState StructureTable;

// These records have no fixed size of their own: a node takes what the
// record takes in memory.
int64_t NodeHeapBytes(const Rafter&) { return sizeof(Rafter); }
int64_t NodeHeapBytes(const PlanSide&) { return sizeof(PlanSide); }
int64_t NodeHeapBytes(const RoofSegment&) { return sizeof(RoofSegment); }
int64_t NodeHeapBytes(const Ridge&) { return sizeof(Ridge); }
int64_t NodeHeapBytes(const RidgeRef&) { return sizeof(RidgeRef); }
int64_t NodeHeapBytes(const RidgeDef&) { return sizeof(RidgeDef); }

Module* SideModule(PlanSide& side, int32_t n) {
  // The slot test matters when the stored count is too large: with a count of 25, module 21 gives
  // nullptr instead of an index past the array.
  if (n < 1 || n > side.ModuleCount || n > SideModuleSlots) return nullptr;
  return side.Modules[static_cast<std::size_t>(n - 1)].get();
}

// The cast only reaches the overload above, which changes nothing in the side.
const Module* SideModule(const PlanSide& side, int32_t n) { return SideModule(const_cast<PlanSide&>(side), n); }

bool IsWindowMode(uint8_t mode) { return mode <= 1; }
bool IsHouseMode(uint8_t mode) { return mode >= 2 && mode <= 4; }
bool IsConservatoryMode(uint8_t mode) { return mode >= 5 && mode <= 7; }
bool IsBayMode(uint8_t mode) { return mode >= 8 && mode <= 10; }
bool IsLibraryMode(uint8_t mode) { return mode == 2 || mode == 5 || mode == 8; }

Structure& CurrentStructure() {
  int slot = StructureTable.CurrentSlot;
  if (slot < 1 || slot > StructureSlots) {
    FatalError("No such structure slot", "", slot);
    slot = 1;  // reached only while the program ends
  }
  return StructureTable.Slots[static_cast<std::size_t>(slot - 1)];
}

bool CalculationFailed(const Structure& s) {
  const auto& flags = s.CalculationFlags;
  // Of the roof's bytes only the last, index 4 + 38 - 1 = 41, is tested; the other roof error
  // bytes do not count as failure by themselves.
  return flags[WindowsErrorByte] || flags[SideJunctionsErrorByte] || flags[CommonItemsErrorByte] ||
         flags[BaseErrorByte] || flags[RoofFailedByte];
}

void InitStructureTable() {
  // The old contents go with the assignment, so module pointers obtained earlier must not be used
  // afterwards.
  for (Structure& s : StructureTable.Slots) s = Structure{};
  StructureTable.CurrentSlot = 1;
  StructureTable.SlotCount = 1;
  StructureTable.PlanStartAngle = 180;
  StructureTable.DesignMode = 0;
  RoofSystemSavesInit();
}

}  // namespace kelvor
