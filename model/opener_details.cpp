#include "model/opener_details.h"

#include <algorithm>

#include "model/code_matching.h"
#include "model/setup_chains.h"
#include "setupdata/product_systems.h"
#include "setupdata/window_components.h"

namespace kelvor {

int32_t FindOpenerDetailsNo(int32_t openerCode, int32_t kind, int32_t furnitureType, const WindowSpec& descriptor) {
  // The system has four entries per column; a fifth opener of a category
  // goes on with the last of them.
  kind = std::clamp(kind, 1, PLSystemRec::OpenerKinds);
  int32_t start = PLOpenerDetails(descriptor.WindowSystem, openerCode, kind);
  return FirstInChain(SetupTables.Openers, start, OpenerRec::N1, [&](int32_t, const SetupRecord& rec) {
    return CodesMatch(GetInt16Field(rec, OpenerRec::N3), furnitureType);
  });
}

}  // namespace kelvor
