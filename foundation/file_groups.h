#pragma once
// A group of shared record files opened together under one group lock of
// the lock file, as the design library, the style library and the job store
// open theirs: the lock is held from the open to the close, and what the
// station writes to the files meanwhile is one change, made whole or not at
// all. The writes are held in memory (foundation/held_writes.h) and reach
// the files at the close through the group's rollback journal
// (foundation/group_journal.h); an interrupted change found in the journal
// is rolled back at the next open, by whichever station makes it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos_files.h"

namespace kelvor {

struct GroupFile {
  platform::DosFile* File;
  const char* Name;  // in the data directory
};

struct FileGroup {
  int Resource;                      // the group lock
  std::span<const GroupFile> Files;  // in the order they are opened
  const char* Journal;               // the rollback journal, in the data directory
};

// Waits for the group lock and opens the files for reading and writing, in
// order, with Open set meanwhile; then rolls back a change that the journal
// holds and starts holding the files' writes. A file that cannot be opened
// ends the program through the run-time error, the files opened so far
// closed and the lock given back first. Opening a group already open is a
// fatal error naming Routine (the wait would never end).
void OpenFileGroup(const FileGroup& group, bool& open, const char* routine);
// Commits what was written since the open, closes the files and releases
// the lock; nothing when the group is not open. Closed while an exception
// raised since the open is on its way (a fatal error in the middle of the
// change), the change is dropped instead: the files stay as they were.
void CloseFileGroup(const FileGroup& group, bool& open);
// Drops what was written since the open, closes whatever files are open
// and releases the lock when Open says it is held: the start of a fresh run
// and the clean-up after a fatal error.
void ResetFileGroup(const FileGroup& group, bool& open);

// Lays out a fresh record file of Size-byte records at Path, replacing one
// already there: records 1 (the owner's header) and 2 (the space record, no
// free record) zeros, then an empty root holder at each record from 3 to
// LastTree (none when LastTree is below 3). Answers the I/O result.
int CreateEmptyRecordFile(const std::string& path, int size, int32_t lastTree);

// A group's files open for the life of a block, closed at its end however
// it ends. The close may end the program with a fatal error (a commit that
// fails) and so may throw, unless the block is left by an exception.
template <void (*Open)(), void (*Close)()>
struct FilesOpenFor {
  FilesOpenFor() { Open(); }
  ~FilesOpenFor() noexcept(false) { Close(); }
  FilesOpenFor(const FilesOpenFor&) = delete;
  FilesOpenFor& operator=(const FilesOpenFor&) = delete;
};

}  // namespace kelvor
