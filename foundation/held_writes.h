#pragma once
// The writes of one operation on a group of record files, held in memory
// from the group's open to its close. While a file's writes are held, the
// record engine reads and writes its records here: a read sees the held
// bytes of a record written earlier in the operation, and the file's length
// is the length it will have. Nothing reaches the file until the group's
// journal commits the operation (foundation/group_journal.h), so an
// operation cut short anywhere before its commit leaves the file as it was.
//
// A file is held with one record size, fixed by its first transfer; records
// lie at multiples of it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/dos_files.h"

namespace kelvor {

struct HeldFile {
  platform::DosFile* File = nullptr;
  int Size = 0;            // the record size of its transfers; 0 before the first
  int64_t DiskLength = 0;  // the file's length when the holding began
  int64_t Length = 0;      // its length with the held writes
  std::unordered_map<int64_t, std::size_t> Slots;  // a held record's offset -> its place in Offsets
  std::vector<int64_t> Offsets;                    // the held records' offsets, in the order first written
  std::vector<uint8_t> Bytes;                      // Size bytes a held record, in the order of Offsets
  const uint8_t* RecordBytes(std::size_t slot) const { return Bytes.data() + slot * static_cast<std::size_t>(Size); }
};

struct HeldWritesState {
  std::vector<std::unique_ptr<HeldFile>> Files;  // the files whose writes are held now
};
extern HeldWritesState HeldWrites;

// Starts holding the writes to the open file F; answers the I/O result of
// finding its length.
int HoldWrites(platform::DosFile& f);
// Forgets what is held for F, which then reads and writes its file again.
void DropHeldWrites(const platform::DosFile& f);
// What is held for F; nullptr when its transfers go to the file.
HeldFile* HeldWritesOf(const platform::DosFile& f);

// The record engine's transfers of a held file, whose Size the engine has
// set: Count bytes at the start of the record at Offset. Each answers the
// I/O result the file itself would give (a read beyond the length is
// IoDiskReadError).
int ReadHeld(HeldFile& h, int64_t offset, uint8_t* buffer, int count);
int WriteHeld(HeldFile& h, int64_t offset, const uint8_t* buffer, int count);

}  // namespace kelvor
