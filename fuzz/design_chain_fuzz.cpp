// A damaged design chain is refused with a message, never a crash or a
// hang. The input is a design file and its box file, one after the other
// with the marker "@KVR3D@" between them; every record whose serial says it
// heads a chain is read as a design. A design that reads is written again
// as a new chain, which must then read back, and the old chain is freed.
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/file_helpers.h"
#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/structures.h"

using namespace kelvor;

namespace {

constexpr int MostChains = 8;

platform::DosFile Design, Box;

void ReadAndWriteAgain(int32_t first) {
  if (!ReadStructureChain(Design, Box, first)) return;
  int32_t written = first;
  if (!WriteStructureChain(Design, Box, written, "FUZZ")) return;
  DesignChainRecords found;
  if (!CheckDesignChain(Design, Box, written, found).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  fuzz::FreshRecordFiles();
  InitStructureTable();
  const std::vector<std::string> files = fuzz::SplitInput(data, size, "@KVR3D@", 2);
  const std::string& design = files[0];
  const std::string& box = files[1];
  const std::string designPath =
      fuzz::WriteInput("KVR3D.CON", reinterpret_cast<const uint8_t*>(design.data()), design.size());
  const std::string boxPath = fuzz::WriteInput("KVR3D.BOX", reinterpret_cast<const uint8_t*>(box.data()), box.size());
  platform::OpenFile(Design, designPath, platform::FileMode::ReadWrite);
  platform::OpenFile(Box, boxPath, platform::FileMode::ReadWrite);
  int chains = 0;
  for (int32_t r = 3; chains < MostChains && static_cast<std::size_t>(r) * DesignRecordSize <= design.size(); ++r) {
    if (GetI16(reinterpret_cast<const uint8_t*>(design.data()) + (r - 1) * DesignRecordSize + 17) != 1) continue;
    ++chains;
    fuzz::TryRecord(ReadAndWriteAgain, r);
  }
  platform::CloseFile(Design);
  platform::CloseFile(Box);
  InitStructureTable();
  return 0;
}
