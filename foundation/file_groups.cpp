/*
 * Opens a set of record files as one unit under a numbered lock, so that the writes made before
 * the close land together or not at all. The open takes the lock, opens the files, rolls back what
 * the journal holds and then starts holding writes. The close commits and then runs the reset,
 * which the failure paths share. The caller's flag stands for holding the lock.
 */
#include "foundation/file_groups.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/group_journal.h"
#include "foundation/held_writes.h"
#include "foundation/index_tree.h"
#include "foundation/multi_user.h"

namespace kelvor {

namespace {

// The exceptions on their way when each group lock (by resource number) was
// taken: one more at the close means the change was left half done.
std::array<int, 13> ExceptionsAtOpen{};

int& ExceptionsAt(int resource) { return ExceptionsAtOpen.at(static_cast<std::size_t>(resource)); }

void DropHeldFiles(const FileGroup& group) {
  for (const GroupFile& g : group.Files) DropHeldWrites(*g.File);
}

}  // namespace

void OpenFileGroup(const FileGroup& group, bool& open, const char* routine) {
  if (open) {
    FatalError(std::string("Error in ") + routine, "The files are open already", group.Resource);
    return;
  }
  WaitLockResource(group.Resource);
  open = true;
  // Comparing counts lets a group be used in a destructor during unwinding: 1 here and 1 at the
  // close still commits, 2 at the close does not.
  ExceptionsAt(group.Resource) = std::uncaught_exceptions();
  for (const GroupFile& g : group.Files) {
    int rc = platform::OpenFile(*g.File, platform::ResolvePath(Env.DataDirectory, g.Name),
                                platform::FileMode::ReadWrite);
    if (rc != platform::IoOk) {
      // RunTimeError throws and this loop is outside the try below, so the reset has to come
      // first.
      ResetFileGroup(group, open);
      RunTimeError(rc, g.File);
    }
  }
  try {
    // A journal that cannot be rolled back leaves the group closed: no
    // change may be made over files it was to restore.
    if (!RollBackJournal(group)) throw FatalExit{ExitStatusFatal};
    for (const GroupFile& g : group.Files)
      if (int rc = HoldWrites(*g.File)) RunTimeError(rc, g.File);
  } catch (...) {
    ResetFileGroup(group, open);
    throw;
  }
}

void CloseFileGroup(const FileGroup& group, bool& open) {
  if (!open) return;
  if (std::uncaught_exceptions() <= ExceptionsAt(group.Resource)) {
    try {
      CommitJournal(group);
    } catch (...) {
      ResetFileGroup(group, open);
      throw;
    }
  }
  ResetFileGroup(group, open);
}

void ResetFileGroup(const FileGroup& group, bool& open) {
  DropHeldFiles(group);
  for (const GroupFile& g : group.Files)
    if (g.File->Handle >= 0) platform::CloseFile(*g.File);
  // The lock goes last, when this station has no file of the group open any more.
  if (open) UnlockResource(group.Resource);
  open = false;
}

int CreateEmptyRecordFile(const std::string& path, int size, int32_t lastTree) {
  constexpr int32_t firstTree = 3;
  // Records count from 1: lastTree 4 and size 100 make 400 bytes, with root holders at offsets 200
  // and 300.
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
