#pragma once
// The rollback journal of a file group: the one file beside the group's
// record files (KVR3D.JNL for the design library, KVR2D.JNL for the style
// library, KVROP.JNL for the job store), through which a change reaches the
// files whole or not at all, even when the program is killed or the machine
// loses its power in the middle of it.
//
// A change is what a station writes to the group between its open and its
// close; its writes are held in memory meanwhile. At the close the change
// is committed in this order:
//   1. the old bytes of every record the change overwrites, and each file's
//      old length, are written to the journal, which is synced;
//   2. the journal is sealed (its body length and checksum written into its
//      header) and synced: from here on it is a complete undo of the change;
//   3. the records are written to the files, which are synced;
//   4. the journal is emptied and synced: that is the commit.
// Whoever next takes the group lock and finds a sealed journal with content
// rolls it back (writes the old bytes back, cuts each file to its old
// length, syncs, empties the journal) and logs one line; a journal that was
// never sealed was cut short before any file was touched and is emptied. A
// sealed journal whose content is damaged is refused with a fatal error and
// left, with the files, as it is.
//
// The journal (all integers little-endian):
//
//   offset  width  field
//   0       8      "KVRJNL1" and 1Ah
//   8       8      the body's length in bytes; 0 until sealed
//   16      4      CRC-32 of the body; 0 until sealed
//   20      ...    the body: for each file the change writes to,
//                    13  the file's name in the data directory (length byte, 12 bytes)
//                    2   its record size
//                    8   its length in bytes before the change
//                    4   the number of old records that follow
//                  and for each of those records,
//                    8   its offset in the file
//                    2   the number of its bytes that lay within the old length
//                    ... those old bytes
//
// It is created in the data directory with mode 0600, never through a
// link. A change that writes nothing touches no journal.
#include <string>

#include "foundation/file_groups.h"

namespace kelvor {

struct JournalState {
  // Whether the commit and the roll-back sync the journal and the files:
  // TQSYNC=off turns the syncs off, for tests only (a power loss may then
  // lose or damage what the journal protects).
  bool Sync = true;
};
extern JournalState Journals;

// What TQSYNC asks for.
bool JournalSyncSetting();

// With the group's files open and its lock held, before anything is read:
// rolls back a change the journal holds. False after a fatal error (a
// damaged journal, a failed write), with the files as that left them.
bool RollBackJournal(const FileGroup& group);
// Erases the journal Name in Dir, for a group laid out afresh there; IoOk
// when there is none.
int EraseJournal(const std::string& dir, const char* name);

// Commits what is held for the group's files, as above; nothing when the
// held writes change no byte. A failure is a fatal error; once the journal
// is sealed, the next open rolls the change back.
void CommitJournal(const FileGroup& group);

}  // namespace kelvor
