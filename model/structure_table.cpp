/*
 * Holds the shared structure table, sorts design modes into ranges that do not overlap, and hands
 * out the current slot's record.
 */
#include "model/structure_table.h"

#include "foundation/error_log.h"

namespace kelvor {

StructureTable Structures;

bool IsWindowMode(uint8_t mode) { return mode <= 1; }
bool IsHouseMode(uint8_t mode) { return mode >= 2 && mode <= 4; }
bool IsConservatoryMode(uint8_t mode) { return mode >= 5 && mode <= 7; }
bool IsBayMode(uint8_t mode) { return mode >= 8 && mode <= 10; }

Structure& CurrentStructure() {
  // Slots count from 1, so slot 20 is index 19.
  if (Structures.CurrentSlot < 1 || Structures.CurrentSlot > StructureSlots)
    FatalError("Error in CurrentStructure", "", Structures.CurrentSlot);
  return Structures.Slots[static_cast<std::size_t>(Structures.CurrentSlot - 1)];
}

void InitStructureTable() {
  // The design mode is left as it was.
  Structures.Slots.fill(Structure{});
  Structures.CurrentSlot = 1;
  Structures.SlotCount = 1;
}

}  // namespace kelvor
