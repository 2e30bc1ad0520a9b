#include "foundation/held_writes.h"

#include <algorithm>
#include <cstring>

namespace kelvor {

HeldWritesState HeldWrites;

namespace {

// The bytes of [Offset, Offset + Count) that lie in the file as it was when
// the holding began.
int64_t OnDisk(const HeldFile& h, int64_t offset, int count) {
  return std::clamp<int64_t>(h.DiskLength - offset, 0, count);
}

}  // namespace

int HoldWrites(platform::DosFile& f) {
  DropHeldWrites(f);
  int64_t length = 0;
  if (int rc = platform::FileSize(f, length)) return rc;
  auto held = std::make_unique<HeldFile>();
  held->File = &f;
  held->DiskLength = length;
  held->Length = length;
  HeldWrites.Files.push_back(std::move(held));
  return platform::IoOk;
}

void DropHeldWrites(const platform::DosFile& f) {
  std::erase_if(HeldWrites.Files, [&](const std::unique_ptr<HeldFile>& h) { return h->File == &f; });
}

HeldFile* HeldWritesOf(const platform::DosFile& f) {
  for (const std::unique_ptr<HeldFile>& h : HeldWrites.Files)
    if (h->File == &f) return h.get();
  return nullptr;
}

int ReadHeld(HeldFile& h, int64_t offset, uint8_t* buffer, int count) {
  if (offset + count > h.Length) return platform::IoDiskReadError;
  if (auto slot = h.Slots.find(offset); slot != h.Slots.end()) {
    std::memcpy(buffer, h.RecordBytes(slot->second), static_cast<std::size_t>(count));
    return platform::IoOk;
  }
  // A record not written in this operation is read from the file; what lies
  // beyond the file's old end and was never written reads as zeros, as a
  // hole in the file would.
  const int64_t stored = OnDisk(h, offset, count);
  if (stored > 0)
    if (int rc = platform::ReadRecordAt(*h.File, offset, buffer, static_cast<std::size_t>(stored))) return rc;
  std::fill(buffer + stored, buffer + count, 0);
  return platform::IoOk;
}

int WriteHeld(HeldFile& h, int64_t offset, const uint8_t* buffer, int count) {
  auto slot = h.Slots.find(offset);
  if (slot == h.Slots.end()) {
    // The record's bytes as the file has them, so that a write of its first
    // bytes keeps the rest.
    std::vector<uint8_t> record(static_cast<std::size_t>(h.Size), 0);
    const int64_t stored = OnDisk(h, offset, h.Size);
    if (stored > 0)
      if (int rc = platform::ReadRecordAt(*h.File, offset, record.data(), static_cast<std::size_t>(stored))) return rc;
    slot = h.Slots.emplace(offset, h.Offsets.size()).first;
    h.Offsets.push_back(offset);
    h.Bytes.insert(h.Bytes.end(), record.begin(), record.end());
  }
  std::memcpy(h.Bytes.data() + slot->second * static_cast<std::size_t>(h.Size), buffer,
              static_cast<std::size_t>(count));
  h.Length = std::max(h.Length, offset + count);
  return platform::IoOk;
}

}  // namespace kelvor
