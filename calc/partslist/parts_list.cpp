#include "calc/partslist/parts_list.h"

#include <unistd.h>

#include <limits>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"

namespace kelvor {

PartsList BDList;

namespace {

bool HasCurrentInMemory() { return BDList.Current != BDList.Entries.end(); }

void FileResult(int rc) {
  if (rc != platform::IoOk) RunTimeError(rc);
}

void WriteRecord(int32_t index, const PartsListEntry& entry) {
  std::array<uint8_t, PartsListEntryBytes> bytes = EncodeBDRecord(entry);
  FileResult(platform::WriteAt(BDList.File, int64_t{index} * PartsListEntryBytes, bytes.data(), bytes.size()));
}

// Reads record Index into the buffer; false past the last record.
bool ReadRecord(int32_t index) {
  if (index >= BDList.RecordCount) return false;
  std::array<uint8_t, PartsListEntryBytes> bytes{};
  FileResult(platform::ReadAt(BDList.File, int64_t{index} * PartsListEntryBytes, bytes.data(), bytes.size()));
  BDList.Buffer = DecodeBDRecord(bytes.data());
  return true;
}

// Writes the pending entry as the next record of the file; it stays the
// current entry, now as the record it became.
void CommitPending() {
  if (BDList.BufferHolds != BufferUse::Pending) return;
  WriteRecord(BDList.RecordCount, BDList.Buffer);
  BDList.ReadIndex = BDList.RecordCount;
  ++BDList.RecordCount;
  BDList.BufferHolds = BufferUse::Read;
}

void FreeEntries(std::list<PartsListEntry>& entries, int64_t& charge) {
  entries.clear();
  ReleaseCharge(charge);
  charge = 0;
}

// Appends Entry at the end of the list as its current, pending entry.
void AppendEntry(const PartsListEntry& entry) {
  ++BDList.EntriesMade;
  if (!BDList.Spilled) {
    // The first entry is taken without the spill procedure; later ones with
    // it, so that a list that outgrows the memory moves to the file.
    SetLowMemoryCallback(BDList.Entries.empty() ? nullptr : OpenBDFileP);
    ChargeSafe(PartsListEntryBytes);
    if (!BDList.Spilled) {
      BDList.EntriesCharge += PartsListEntryBytes;
      BDList.Current = BDList.Entries.insert(BDList.Entries.end(), entry);
      return;
    }
    // The spill ran: the new entry lives in the buffer, which has its own memory.
    ReleaseCharge(PartsListEntryBytes);
  }
  CommitPending();
  BDList.Buffer = entry;
  BDList.BufferHolds = BufferUse::Pending;
}

}  // namespace

std::string BDFileName() {
  return Env.ScratchDirectory + "BDDUMP" + std::to_string(MultiUserLocks.Station) + "-" + std::to_string(::getpid()) +
         ".$$$";
}

void InitBDList() {
  ClearBDList();
  FreeCommonItems();
  FreePickList(BDList.OverLength);
  FreePickList(BDList.CutShortGroups);
  BDList.EntriesMade = 0;
  BDList.SpilledRecords = 0;
  BDList.Suppress = false;
  BDList.RoofPuts = false;
  BDList.PutContext.clear();
}

void ClearBDList() {
  SetLowMemoryCallback(nullptr);
  if (BDList.Spilled) {
    int rc = platform::CloseFile(BDList.File);
    int erased = platform::EraseFile(BDList.FilePath);
    ReleaseCharge(BDList.BufferCharge);
    BDList.BufferCharge = 0;
    BDList.Spilled = false;
    BDList.RecordCount = 0;
    BDList.BufferHolds = BufferUse::None;
    BDList.Buffer = PartsListEntry{};
    FileResult(rc);
    FileResult(erased);
  }
  FreeEntries(BDList.Entries, BDList.EntriesCharge);
  BDList.Current = BDList.Entries.end();
  BDList.Optimise = false;
  BDList.Sequence = 0;
}

void NewBDRecord() { AppendEntry(PartsListEntry{}); }

int16_t NextBDSequence() {
  if (BDList.Sequence >= std::numeric_limits<int16_t>::max())
    FatalError("Too many entries in the parts list", "", BDList.Sequence);
  return static_cast<int16_t>(++BDList.Sequence);
}

void AppendBDChain(EntryChain& chain) {
  for (PartsListEntry& entry : chain.Nodes) {
    entry.Sequence = NextBDSequence();
    AppendEntry(entry);
  }
  FreeListNodes(chain);
}

PartsListEntry& NewChainEntry(EntryChain& chain) { return GetNewLink(chain); }

PartsListEntry* CurrentBDRecord() {
  if (BDList.Spilled) return BDList.BufferHolds == BufferUse::None ? nullptr : &BDList.Buffer;
  return HasCurrentInMemory() ? &*BDList.Current : nullptr;
}

void FirstBDRecord() {
  if (!BDList.Spilled) {
    BDList.Current = BDList.Entries.begin();
    return;
  }
  CommitPending();
  BDList.ReadIndex = 0;
  BDList.BufferHolds = ReadRecord(0) ? BufferUse::Read : BufferUse::None;
}

void RewindBDList() { FirstBDRecord(); }

void NextBDRecord() {
  if (!BDList.Spilled) {
    if (HasCurrentInMemory()) ++BDList.Current;
    return;
  }
  CommitPending();
  if (BDList.BufferHolds == BufferUse::None) return;
  ++BDList.ReadIndex;
  if (!ReadRecord(BDList.ReadIndex)) BDList.BufferHolds = BufferUse::None;
}

void RewriteBDRecord() {
  if (BDList.Spilled && BDList.BufferHolds == BufferUse::Read) WriteRecord(BDList.ReadIndex, BDList.Buffer);
}

void GotoBDRecord(int32_t n) {
  FirstBDRecord();
  for (int32_t i = 2; i <= n && CurrentBDRecord(); ++i) NextBDRecord();
}

void ClearBDRecord(PartsListEntry& entry) { entry = PartsListEntry{}; }

void FreeCommonItems() { FreeListNodes(BDList.CommonItems); }

void FlushCommonItems() {
  if (BDList.CommonItems.Nodes.empty()) return;
  BDList.Optimise = true;
  AppendBDChain(BDList.CommonItems);
}

bool OpenBDFileP() {
  if (BDList.Spilled) return false;
  BDList.FilePath = BDFileName();
  // A file left under this name by an earlier run of a process with the same
  // number is removed; the new one is made afresh, never through a link.
  platform::EraseFile(BDList.FilePath);
  FileResult(platform::CreateNewFile(BDList.File, BDList.FilePath, 0600));
  // The entries before the current one, and after it, become records; the
  // current entry becomes the buffer: pending when it is the last entry (it
  // may still be being built), else the record a walk has reached.
  auto last = BDList.Entries.empty() ? BDList.Entries.end() : std::prev(BDList.Entries.end());
  bool pendingLast = HasCurrentInMemory() && BDList.Current == last;
  BDList.RecordCount = 0;
  BDList.BufferHolds = BufferUse::None;
  for (auto it = BDList.Entries.begin(); it != BDList.Entries.end(); ++it) {
    if (it == BDList.Current) {
      BDList.Buffer = *it;
      BDList.BufferHolds = pendingLast ? BufferUse::Pending : BufferUse::Read;
      BDList.ReadIndex = BDList.RecordCount;
      if (pendingLast) break;
    }
    WriteRecord(BDList.RecordCount, *it);
    ++BDList.RecordCount;
    ++BDList.SpilledRecords;
  }
  if (pendingLast) ++BDList.SpilledRecords;
  // The buffer keeps the memory of one entry; the others are given back.
  int64_t keep = BDList.EntriesCharge < PartsListEntryBytes ? BDList.EntriesCharge : PartsListEntryBytes;
  BDList.Entries.clear();
  ReleaseCharge(BDList.EntriesCharge - keep);
  BDList.EntriesCharge = 0;
  BDList.BufferCharge = keep;
  BDList.Current = BDList.Entries.end();
  BDList.Spilled = true;
  return true;
}

}  // namespace kelvor
