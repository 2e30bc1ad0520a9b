// A damaged job store is refused with a message, never a crash or a hang.
// The input is KVROP.DAT and KVROP.LNK, one after the other with the marker
// "@KVROP@" between them. Every block that says it heads a header or an
// order is read; an order's items are walked and read. A header or order
// that reads is written back over its chain, which must then be a sound
// chain.
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/file_helpers.h"
#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"
#include "jobs/job_records.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"

using namespace kelvor;

namespace {

constexpr int MostChains = 16;

// A chain written back must read again as a sound chain.
void ExpectSound(int32_t rec, bool order) {
  std::vector<int32_t> records;
  if (!CheckJobChain(OrderFiles.Data, rec, order, records).empty()) std::abort();
}

void Header(int32_t rec) {
  if (!ReadJobHeader(OrderFiles.Data, rec)) return;
  // The names as read: no index entry moves.
  if (!WriteJobHeader(OrderFiles.Index, OrderFiles.Data, rec)) std::abort();
  ExpectSound(rec, false);
}

void Order(int32_t rec) {
  if (!ReadOrder(OrderFiles.Data, rec)) return;
  std::vector<int32_t> items;
  OrderItemRecords(OrderFiles.Items, items);
  for (int32_t item : items)
    if (!ReadOrderItem(OrderFiles.Items, item)) std::abort();
  // Its blocks change: the extras go or come, and the chain is rewritten.
  JobStore.HasExtras = !JobStore.HasExtras;
  if (!WriteOrder(OrderFiles.Index, OrderFiles.Data, rec)) std::abort();
  ExpectSound(rec, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  fuzz::FreshRecordFiles();
  OrderFilesInit();
  JobStoreInit();
  if (CreateJobStore(fuzz::ScratchDirectory()) != 0) return 0;
  const std::vector<std::string> files = fuzz::SplitInput(data, size, "@KVROP@", 2);
  fuzz::WriteInput("KVROP.DAT", reinterpret_cast<const uint8_t*>(files[0].data()), files[0].size());
  fuzz::WriteInput("KVROP.LNK", reinterpret_cast<const uint8_t*>(files[1].data()), files[1].size());
  OpenOrderFiles();
  int chains = 0;
  const uint8_t* blocks = reinterpret_cast<const uint8_t*>(files[0].data());
  for (int32_t r = 3; chains < MostChains && static_cast<std::size_t>(r) * StoreBlockSize <= files[0].size(); ++r) {
    const uint16_t kind = BlockKindOf(blocks + static_cast<std::size_t>(r - 1) * StoreBlockSize);
    if (kind != BlockJobHeader && kind != BlockOrder) continue;
    ++chains;
    fuzz::TryRecord(kind == BlockJobHeader ? Header : Order, r);
  }
  CloseOrderFiles();
  JobStoreInit();
  return 0;
}
