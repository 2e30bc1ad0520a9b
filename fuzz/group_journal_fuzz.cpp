// A damaged journal of a file group gives a fatal error, never a hang, a
// crash or a write outside the files it names: the input is the journal,
// with its checksum made to fit its body (so that the body is read), found
// beside two small record files of the group, which the open then rolls
// back.
#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/file_groups.h"
#include "foundation/group_journal.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

namespace {

platform::DosFile IndexFile, DataFile;
const GroupFile Files[] = {{&IndexFile, "TEST.NDX"}, {&DataFile, "TEST.DAT"}};
const FileGroup Group{ResourceBatches, Files, "TEST.JNL"};
bool GroupOpen = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  fuzz::FreshProgramState();
  RecordFilesInit();
  ResetFileGroup(Group, GroupOpen);
  Journals.Sync = false;
  const std::vector<uint8_t> index(3 * 27, 0), records(5 * 40, 'r');
  fuzz::WriteInput("TEST.NDX", index.data(), index.size());
  fuzz::WriteInput("TEST.DAT", records.data(), records.size());
  std::vector<uint8_t> journal(data, data + size);
  if (journal.size() >= 20 && GetI64(journal.data() + 8) == static_cast<int64_t>(journal.size()) - 20)
    PutU32(journal.data() + 16, static_cast<uint32_t>(crc32(0, journal.data() + 20, static_cast<uInt>(journal.size() - 20))));
  fuzz::WriteInput("TEST.JNL", journal.data(), journal.size());
  try {
    OpenFileGroup(Group, GroupOpen, "OpenTestFiles");
    CloseFileGroup(Group, GroupOpen);
  } catch (const FatalExit&) {
    ResetFileGroup(Group, GroupOpen);
  }
  return 0;
}
