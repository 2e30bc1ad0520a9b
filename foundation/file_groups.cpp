#include "foundation/file_groups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"

namespace kelvor {

void OpenFileGroup(int resource, std::span<const GroupFile> files, bool& open, const char* routine) {
  if (open) {
    FatalError(std::string("Error in ") + routine, "The files are open already", resource);
    return;
  }
  WaitLockResource(resource);
  open = true;
  for (const GroupFile& g : files) {
    int rc = platform::OpenFile(*g.File, platform::ResolvePath(Env.DataDirectory, g.Name),
                                platform::FileMode::ReadWrite);
    if (rc != platform::IoOk) {
      ResetFileGroup(resource, files, open);
      RunTimeError(rc, g.File);
    }
  }
}

void CloseFileGroup(int resource, std::span<const GroupFile> files, bool& open) {
  if (open) ResetFileGroup(resource, files, open);
}

void ResetFileGroup(int resource, std::span<const GroupFile> files, bool& open) {
  for (const GroupFile& g : files)
    if (g.File->Handle >= 0) platform::CloseFile(*g.File);
  if (open) UnlockResource(resource);
  open = false;
}

int CreateEmptyRecordFile(const std::string& path, int size, int32_t lastTree) {
  constexpr int32_t firstTree = 3;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max(lastTree, int32_t{2})) * static_cast<std::size_t>(size), 0);
  IndexNode holder;
  holder.Multi = 1;
  for (int32_t tree = firstTree; tree <= lastTree; ++tree)
    PutIndexNode(bytes.data() + static_cast<std::size_t>(tree - 1) * static_cast<std::size_t>(size), holder);
  platform::DosFile f;
  int rc = platform::CreateFile(f, path);
  if (rc == platform::IoOk) rc = platform::WriteAt(f, 0, bytes.data(), bytes.size());
  if (f.Handle >= 0) platform::CloseFile(f);
  return rc;
}

}  // namespace kelvor
