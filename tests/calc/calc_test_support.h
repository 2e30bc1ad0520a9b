#pragma once
// What the calculation tests share: the units a calculation needs, started
// fresh, with the scratch directory in a temporary directory, and the
// entries of the parts list read back by a walk.
#include <vector>

#include "calc/partslist/parts_list.h"
#include "foundation/configuration.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

struct CalcUnits {
  TempDir Scratch;
  CalcUnits() {
    StartBaseUnits();
    platform::SetHeapBudget(-1);
    Env.ScratchDirectory = Scratch.Dir();
    InitBDList();
  }
  ~CalcUnits() {
    InitBDList();
    platform::SetHeapBudget(-1);
  }
};

// Every entry of the list, front to back.
inline std::vector<PartsListEntry> WalkBDList() {
  std::vector<PartsListEntry> entries;
  RewindBDList();
  while (PartsListEntry* entry = CurrentBDRecord()) {
    entries.push_back(*entry);
    NextBDRecord();
  }
  return entries;
}

// Limits the heap so that only about Entries more parts-list entries fit
// beside the reserve before the list must move to its file.
inline void LeaveRoomFor(int entries) {
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + int64_t{PartsListEntryBytes} * entries + 1);
}

}  // namespace kelvor::test
