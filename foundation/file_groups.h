#pragma once
// A group of shared record files opened together under one group lock of
// the lock file, as the design library and the job store open theirs: the
// lock is held from the open to the close, so that every change a station
// makes to the group is whole before another station looks at it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos_files.h"

namespace kelvor {

struct GroupFile {
  platform::DosFile* File;
  const char* Name;  // in the data directory
};

// Waits for group lock Resource and opens the files for reading and
// writing, in order, with Open set meanwhile. A file that cannot be opened
// ends the program through the run-time error, the files opened so far
// closed and the lock given back first. Opening a group already open is a
// fatal error naming Routine (the wait would never end).
void OpenFileGroup(int resource, std::span<const GroupFile> files, bool& open, const char* routine);
// Closes the files and releases the lock; nothing when the group is not
// open.
void CloseFileGroup(int resource, std::span<const GroupFile> files, bool& open);
// Closes whatever files are open and releases the lock when Open says it
// is held: the start of a fresh run and the clean-up after a fatal error.
void ResetFileGroup(int resource, std::span<const GroupFile> files, bool& open);

// Lays out a fresh record file of Size-byte records at Path, replacing one
// already there: records 1 (the owner's header) and 2 (the space record, no
// free record) zeros, then an empty root holder at each record from 3 to
// LastTree (none when LastTree is below 3). Answers the I/O result.
int CreateEmptyRecordFile(const std::string& path, int size, int32_t lastTree);

// A group's files open for the life of a block, closed at its end however
// it ends.
template <void (*Open)(), void (*Close)()>
struct FilesOpenFor {
  FilesOpenFor() { Open(); }
  ~FilesOpenFor() { Close(); }
  FilesOpenFor(const FilesOpenFor&) = delete;
  FilesOpenFor& operator=(const FilesOpenFor&) = delete;
};

}  // namespace kelvor
