#include "foundation/lists.h"

#include "foundation/error_log.h"
#include "platform/memory_budget.h"

namespace kelvor {

void ChargeListNode(int64_t bytes) {
  if (ChargeBlock(bytes, 1)) return;
  FatalError("Out of memory in GetNewLink", "", 2);
  // Only while the program is ending does FatalError return: the node is
  // made all the same.
  platform::TakeHeap(bytes);
}

}  // namespace kelvor
