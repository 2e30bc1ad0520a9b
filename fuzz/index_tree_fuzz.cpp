// A damaged record file with index trees gives a fatal error, never a hang or
// a crash: the input is the file, record 3 the root holder of one tree.
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 27 * 4096) return 0;
  fuzz::FreshProgramState();
  RecordFilesInit();
  AllowFileGrowth();
  std::string path = fuzz::WriteInput("TEST.NDX", data, size);
  platform::DosFile f;
  if (platform::OpenFile(f, path, platform::FileMode::ReadWrite) != platform::IoOk) return 0;
  try {
    int32_t node = 3, target = 0;
    bool multi = false;
    IndexSearch(f, "SMITH", node, target, multi);
    PickList keys = LoadIndexList(f, 3);
    int32_t holder = 3;
    IndexInsert(f, 42, "JONES", holder);
    IndexInsertMN(f, 3, 7, "SMITH");
    IndexDelete(f, 3, 42, "JONES");
  } catch (const FatalExit&) {
  }
  platform::CloseFile(f);
  return 0;
}
