#pragma once
// Files of fixed-size records addressed by number from 1. Record n of a file
// of Size-byte records occupies bytes (n - 1) * Size to n * Size - 1; sizes go
// up to 1024 bytes and all integers are little-endian.
//
// Record 1 belongs to the file's owner (a header; never touched here).
// Record 2 is the space record: bytes 0-3 the number of the first free record
// (0 = none), the rest written back as read. Only this unit writes it.
// A free record holds the number of the next free record in bytes 0-3 (0 ends
// the list) and keeps its other bytes. An item longer than one record is a
// chain: bytes 0-3 of each of its records hold the number of the next (0 in
// the last).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/bounded_walk.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr int MaxRecordSize = 1024;
constexpr int32_t SpaceRecord = 2;
constexpr int32_t FirstFreeableRecord = 3;  // records 1 and 2 are never free

// Does nothing: what the write hook starts as.
void NoWriteHook();

struct RecordFileState {
  bool GrowthAllowed = false;       // new records may be added at the end of a file
  bool WritingSpaceRecord = false;  // set while this unit itself writes record 2
  // Called before every write that reaches a file: a record written at
  // once, and for the files of an open group (whose writes are held until
  // the group's close) each write of its journal, of its commit and of a
  // roll-back. The tests cut a change short at a chosen write through it.
  void (*BeforeWrite)() = NoWriteHook;
};
extern RecordFileState RecordFiles;

// Growth off, the record-2 flag off, the write hook doing nothing.
void RecordFilesInit();
// Switched on once at start-up.
void AllowFileGrowth();

// Move Count bytes at the start of record RecNo of a file of Size-byte
// records. Writing record 2 from outside this unit is a fatal error, as is
// any failed transfer.
void WriteRecord(platform::DosFile& f, int32_t recNo, const uint8_t* buffer, int count, int size);
void ReadRecord(platform::DosFile& f, int32_t recNo, uint8_t* buffer, int count, int size);
void WriteRec(platform::DosFile& f, int32_t recNo, const uint8_t* buffer, int size);
void ReadRec(platform::DosFile& f, int32_t recNo, uint8_t* buffer, int size);

// The number of whole records in the file.
int32_t RecordCount(platform::DosFile& f, int size);

// Takes the head of the free list, or (with growth allowed) a new zeroed
// record at the end; with ClearLink a reused record's link is set to 0 in
// the file. Answers the record number.
int32_t SPACEFILE(platform::DosFile& f, int size, bool clearLink);
int32_t NewRecord(platform::DosFile& f, int size);
int32_t NewClearedRecord(platform::DosFile& f, int size);

// The records of the chained item that starts at RecNo, in chain order
// (none for 0), followed within 3 .. the record count. Walk tells a fault
// (a loop, or a record outside that range), before which the list ends.
std::vector<int32_t> FollowRecordChain(platform::DosFile& f, int32_t recNo, int size, BoundedWalk& walk);

// Puts a record at the head of the free list. Record 1 or 2, or one the
// file does not hold, is fatal "Bad record number in FreeRecord", the file
// unchanged.
void FreeRecord(platform::DosFile& f, int32_t recNo, int size);
// Frees every record of the chained item that starts at RecNo.
void FreeRecordChain(platform::DosFile& f, int32_t recNo, int size);

// Integrity walk of the free list: "" when sound, else a message for the
// first fault (a loop, a record outside 3 .. the record count, a record
// already marked in Reached). Marks every free record in Reached, which is
// grown to the record count + 1 when shorter.
std::string CheckFreeList(platform::DosFile& f, int size, std::vector<bool>& reached);

}  // namespace kelvor
