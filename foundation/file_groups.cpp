#include "foundation/file_groups.h"

#include <string>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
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

}  // namespace kelvor
