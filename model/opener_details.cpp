#include "model/opener_details.h"

#include <algorithm>

#include "foundation/bounded_walk.h"
#include "model/code_matching.h"
#include "model/structures.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

int32_t FindOpenerDetailsNo(int32_t openerCode, int32_t kind, int32_t furnitureType, const WindowSpec& spec) {
  // The system has four entries per column; a fifth opener of a category
  // goes on with the last of them.
  kind = std::clamp(kind, 1, PLSystemRec::OpenerKinds);
  int32_t start = PLOpenerDetails(spec.WindowSystem, openerCode, kind);
  const SetupTable<SetupRecord>& openers = SetupTables.Openers;
  BoundedWalk walk;
  walk.Highest = CountTableRecords(openers);
  walk.Ring = true;
  for (int64_t n = start; WalkStep(walk, n);) {
    const SetupRecord& rec = *TableRecord(openers, static_cast<int32_t>(n));
    if (CodesMatch(GetInt16Field(rec, OpenerRec::N3), furnitureType)) return static_cast<int32_t>(n);
    n = GetInt16Field(rec, OpenerRec::N1);
  }
  return 0;
}

}  // namespace kelvor
