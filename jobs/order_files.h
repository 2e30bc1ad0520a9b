#pragma once
// The files of the job store in the data directory, shared by every station
// under group lock 2 of the lock file, which is held from OpenOrderFiles to
// CloseOrderFiles:
//
//   KVROP.NDX  27-byte index nodes
//   KVROP.BOX  145-byte box records: the window designs of items and modules
//   KVROP.HSE  150-byte design records of house items
//   KVROP.CON  150-byte design records of conservatory items
//   KVROP.DAT  the job headers and orders
//   KVROP.LNK  266-byte order items, one chain per order
//   KVROP.BAY  150-byte design records of bay items
//   KVROP.JNL  the rollback journal of the group (foundation/group_journal.h)
#include <string>

#include "foundation/file_groups.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr const char* OrderJournalFileName = "KVROP.JNL";

struct OrderFilesState {
  platform::DosFile Index;           // KVROP.NDX
  platform::DosFile Boxes;           // KVROP.BOX
  platform::DosFile Houses;          // KVROP.HSE
  platform::DosFile Conservatories;  // KVROP.CON
  platform::DosFile Data;            // KVROP.DAT
  platform::DosFile Items;           // KVROP.LNK
  platform::DosFile Bays;            // KVROP.BAY
  bool FilesOpen = false;
};
extern OrderFilesState OrderFiles;

// Closes files left open and gives back group lock 2 when it was held.
void OrderFilesInit();

// Lays out an empty job store in Dir: every file its record 1 and space
// record, KVROP.NDX with the empty root holders of trees 3 to 12. Files
// already there are replaced, and a journal left there is erased. Answers
// the I/O result.
int CreateJobStore(const std::string& dir);

// Waits for group lock 2 and opens the seven files for reading and writing
// (foundation/file_groups.h); a file that cannot be opened ends the program
// through the run-time error, the files opened so far and the lock given
// back first. Opening them while they are open is a fatal error (the wait
// would never end).
void OpenOrderFiles();
// Commits what was written, closes the seven files and releases group lock
// 2.
void CloseOrderFiles();

// The job store open for the life of a block.
using OrderFilesOpen = FilesOpenFor<OpenOrderFiles, CloseOrderFiles>;

}  // namespace kelvor
