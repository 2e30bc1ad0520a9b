#include "foundation/record_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/bounded_walk.h"
#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/held_writes.h"

namespace kelvor {

RecordFileState RecordFiles;

namespace {

using RecordBuffer = std::array<uint8_t, MaxRecordSize>;

// The result DOS gives for a move before the start of a file.
constexpr int IoNegativeSeek = 131;

// The fatal error of a transfer that does not fit, kept out of line: the
// check runs at every record transfer.
[[gnu::noinline]] bool RefuseTransfer(const platform::DosFile& f, int count, int size, int lowest,
                                      const char* routine) {
  if (size < lowest || size > MaxRecordSize) {
    FatalError(std::string("Bad record size in ") + routine, f.Path, size);
    return false;
  }
  FatalError(std::string("Bad byte count in ") + routine, f.Path, count);
  return false;
}

// A size outside Lowest .. 1024, or a byte count beyond the record, would
// reach into the next record or past a buffer: refused as fatal.
bool TransferFits(const platform::DosFile& f, int count, int size, int lowest, const char* routine) {
  if (size >= lowest && size <= MaxRecordSize && count >= 0 && count <= size) return true;
  return RefuseTransfer(f, count, size, lowest, routine);
}

int64_t RecordOffset(platform::DosFile& f, int32_t recNo, int size) {
  if (recNo < 1) RunTimeError(IoNegativeSeek, &f);
  return (static_cast<int64_t>(recNo) - 1) * size;
}

bool IsFreeable(int64_t recNo, int32_t records) { return recNo >= FirstFreeableRecord && recNo <= records; }

// The flag is down again however the write ends, a fatal error included.
struct SpaceRecordWrite {
  SpaceRecordWrite() { RecordFiles.WritingSpaceRecord = true; }
  ~SpaceRecordWrite() { RecordFiles.WritingSpaceRecord = false; }
};

void WriteSpaceRecord(platform::DosFile& f, const uint8_t* buffer, int size) {
  SpaceRecordWrite writing;
  WriteRecord(f, SpaceRecord, buffer, size, size);
}

// Free lists and chains hold a link in bytes 0-3, so their records need four.
constexpr int LinkedSize = 4;

// Held, what is held for F while its group is open (nullptr when its
// transfers go to the file), with the record size set at its first
// transfer. False, after the fatal error, for a transfer of another size,
// which would read and write records across each other's bounds.
bool FindHeld(platform::DosFile& f, int size, const char* routine, HeldFile*& held) {
  held = HeldWrites.Files.empty() ? nullptr : HeldWritesOf(f);
  if (held == nullptr) return true;
  if (held->Size == 0) held->Size = size;
  if (held->Size == size) return true;
  FatalError(std::string("Mixed record sizes in ") + routine, f.Path, size);
  return false;
}

}  // namespace

void NoWriteHook() {}

void RecordFilesInit() {
  RecordFiles.GrowthAllowed = false;
  RecordFiles.WritingSpaceRecord = false;
  RecordFiles.BeforeWrite = NoWriteHook;
}

void AllowFileGrowth() { RecordFiles.GrowthAllowed = true; }

void WriteRecord(platform::DosFile& f, int32_t recNo, const uint8_t* buffer, int count, int size) {
  if (!TransferFits(f, count, size, 1, "WriteRecord")) return;
  if (recNo == SpaceRecord && !RecordFiles.WritingSpaceRecord) {
    FatalError("Illegal Write to Space Record", "", 0, &f);
    return;
  }
  int64_t offset = RecordOffset(f, recNo, size);
  HeldFile* held = nullptr;
  if (!FindHeld(f, size, "WriteRecord", held)) return;
  int rc = platform::IoOk;
  if (held != nullptr) {
    rc = WriteHeld(*held, offset, buffer, count);
  } else {
    RecordFiles.BeforeWrite();
    rc = platform::WriteRecordAt(f, offset, buffer, static_cast<std::size_t>(count));
  }
  if (rc != platform::IoOk) FatalError("Error in WriteRecord", f.Path, rc);
}

void ReadRecord(platform::DosFile& f, int32_t recNo, uint8_t* buffer, int count, int size) {
  if (!TransferFits(f, count, size, 1, "ReadRecord")) return;
  int64_t offset = RecordOffset(f, recNo, size);
  HeldFile* held = nullptr;
  bool fits = FindHeld(f, size, "ReadRecord", held);
  int rc = !fits               ? platform::IoDiskReadError
           : held != nullptr ? ReadHeld(*held, offset, buffer, count)
                             : platform::ReadRecordAt(f, offset, buffer, static_cast<std::size_t>(count));
  if (rc != platform::IoOk) {
    // Nothing half read is left for a caller that goes on during the exit.
    std::fill(buffer, buffer + count, 0);
    if (fits) FatalError("Error in ReadRecord", std::to_string(recNo) + " of " + f.Path, rc);
  }
}

void WriteRec(platform::DosFile& f, int32_t recNo, const uint8_t* buffer, int size) {
  WriteRecord(f, recNo, buffer, size, size);
}

void ReadRec(platform::DosFile& f, int32_t recNo, uint8_t* buffer, int size) { ReadRecord(f, recNo, buffer, size, size); }

int32_t RecordCount(platform::DosFile& f, int size) {
  if (!TransferFits(f, 0, size, 1, "RecordCount")) return 0;
  HeldFile* held = nullptr;
  if (!FindHeld(f, size, "RecordCount", held)) return 0;
  int64_t bytes = held != nullptr ? held->Length : 0;
  if (held == nullptr)
    if (int rc = platform::FileSize(f, bytes)) RunTimeError(rc, &f);
  int64_t records = bytes / size;
  return records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
}

int32_t SPACEFILE(platform::DosFile& f, int size, bool clearLink) {
  if (!TransferFits(f, size, size, LinkedSize, "SPACEFILE")) return 0;
  RecordBuffer space{};
  ReadRec(f, SpaceRecord, space.data(), size);
  int32_t head = GetI32(space.data());
  if (head != 0) {
    // The head and its link are checked before anything is written: a head
    // outside the file or a record linked to itself would hand out a record
    // that is not free, again and again.
    int32_t records = RecordCount(f, size);
    RecordBuffer taken{};
    int32_t next = 0;
    if (IsFreeable(head, records)) {
      ReadRec(f, head, taken.data(), size);
      next = GetI32(taken.data());
    }
    if (!IsFreeable(head, records) || (next != 0 && (!IsFreeable(next, records) || next == head))) {
      FatalError("Damaged free list in SPACEFILE", f.Path, IsFreeable(head, records) ? next : head);
      return 0;
    }
    // The head moves on before the taken record's link is cleared: cut
    // short between the two, the list still runs from the new head and the
    // taken record is only lost, where the other order would end the list
    // at the taken record.
    PutI32(space.data(), next);
    WriteSpaceRecord(f, space.data(), size);
    if (clearLink) {
      PutI32(taken.data(), 0);
      WriteRec(f, head, taken.data(), size);
    }
    return head;
  }
  if (!RecordFiles.GrowthAllowed) {
    FatalError("No space in file in SPACEFILE", "", 0);
    return 0;
  }
  // The whole record is written, not only its link, so that the file covers
  // it at once and a second call before the caller writes gets the next one.
  int32_t recNo = RecordCount(f, size) + 1;
  RecordBuffer zeros{};
  WriteRec(f, recNo, zeros.data(), size);
  return recNo;
}

int32_t NewRecord(platform::DosFile& f, int size) { return SPACEFILE(f, size, false); }

int32_t NewClearedRecord(platform::DosFile& f, int size) { return SPACEFILE(f, size, true); }

void FreeRecord(platform::DosFile& f, int32_t recNo, int size) {
  if (!TransferFits(f, size, size, LinkedSize, "FreeRecord")) return;
  // The owner's header, the free list's own head and records the file does
  // not hold are never free: refused before anything is written.
  if (!IsFreeable(recNo, RecordCount(f, size))) {
    FatalError("Bad record number in FreeRecord", f.Path, recNo);
    return;
  }
  RecordBuffer space{};
  RecordBuffer freed{};
  ReadRec(f, SpaceRecord, space.data(), size);
  ReadRec(f, recNo, freed.data(), size);
  // The freed record's link is written before the head points at it, so
  // that the head never reaches a record whose link still holds what it
  // held in use (in an index file, a node's target).
  PutI32(freed.data(), GetI32(space.data()));
  WriteRec(f, recNo, freed.data(), size);
  PutI32(space.data(), recNo);
  WriteSpaceRecord(f, space.data(), size);
}

std::vector<int32_t> FollowRecordChain(platform::DosFile& f, int32_t recNo, int size, BoundedWalk& walk) {
  std::vector<int32_t> chain;
  walk = BoundedWalk{.Lowest = FirstFreeableRecord, .Highest = RecordCount(f, size)};
  if (recNo == 0 || !TransferFits(f, LinkedSize, size, LinkedSize, "FollowRecordChain")) return chain;
  uint8_t link[LinkedSize];
  for (int64_t r = recNo; WalkStep(walk, r); r = GetI32(link)) {
    chain.push_back(static_cast<int32_t>(r));
    ReadRecord(f, static_cast<int32_t>(r), link, LinkedSize, size);
  }
  return chain;
}

void FreeRecordChain(platform::DosFile& f, int32_t recNo, int size) {
  if (recNo <= 0 || !TransferFits(f, size, size, LinkedSize, "FreeRecordChain")) return;
  // The whole chain is followed before the first record is freed, so that a
  // chain that loops or leaves the file is refused with the file unchanged.
  BoundedWalk walk;
  std::vector<int32_t> chain = FollowRecordChain(f, recNo, size, walk);
  if (walk.Fault) {
    FatalError("Damaged record chain in FreeRecordChain", f.Path, static_cast<int32_t>(walk.FaultAt));
    return;
  }
  for (int32_t r : chain) FreeRecord(f, r, size);
}

std::string CheckFreeList(platform::DosFile& f, int size, std::vector<bool>& reached) {
  int32_t records = RecordCount(f, size);
  if (reached.size() < static_cast<std::size_t>(records) + 1) reached.resize(static_cast<std::size_t>(records) + 1);
  RecordBuffer space{};
  ReadRec(f, SpaceRecord, space.data(), size);
  BoundedWalk walk{.Lowest = FirstFreeableRecord, .Highest = records};
  uint8_t link[LinkedSize];
  for (int64_t r = GetI32(space.data()); WalkStep(walk, r); r = GetI32(link)) {
    if (reached[static_cast<std::size_t>(r)]) return "free record " + std::to_string(r) + " reached twice";
    reached[static_cast<std::size_t>(r)] = true;
    ReadRecord(f, static_cast<int32_t>(r), link, LinkedSize, size);
  }
  if (walk.Fault) return "free list leaves the file at " + std::to_string(walk.FaultAt);
  return "";
}

}  // namespace kelvor
