#include "foundation/group_journal.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/counted_text.h"
#include "foundation/error_log.h"
#include "foundation/held_writes.h"
#include "foundation/record_file.h"

namespace kelvor {

bool JournalSyncSetting() {
  const char* setting = std::getenv("TQSYNC");
  return setting == nullptr || std::string(setting) != "off";
}

JournalState Journals{JournalSyncSetting()};

namespace {

constexpr uint8_t Signature[] = {'K', 'V', 'R', 'J', 'N', 'L', '1', 0x1A};
constexpr int64_t SealAt = 8;
constexpr int64_t HeaderSize = 20;
constexpr std::size_t NameField = 13;
constexpr std::size_t FileHead = NameField + 2 + 8 + 4;
constexpr std::size_t RecordHead = 8 + 2;

uint32_t Checksum(const uint8_t* bytes, std::size_t count) {
  return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes, count));
}

std::string JournalPath(const FileGroup& group) { return platform::ResolvePath(Env.DataDirectory, group.Journal); }

// The journal open for one commit or roll-back, closed however it ends.
struct OpenJournal {
  platform::DosFile File;
  ~OpenJournal() {
    if (File.Handle >= 0) platform::CloseFile(File);
  }
};

bool Fail(const std::string& msg1, const std::string& msg2, int code) {
  FatalError(msg1, msg2, code);
  return false;
}

int Sync(platform::DosFile& f) { return Journals.Sync ? platform::SyncFileData(f) : platform::IoOk; }

// Every write of a commit or a roll-back passes the record engine's write
// hook first, as the engine's own writes do.
int HookedWriteAt(platform::DosFile& f, int64_t offset, const uint8_t* bytes, std::size_t count) {
  RecordFiles.BeforeWrite();
  return platform::WriteRecordAt(f, offset, bytes, count);
}

int HookedTruncate(platform::DosFile& f, int64_t length) {
  RecordFiles.BeforeWrite();
  return platform::TruncateFile(f, length);
}

void Append(std::vector<uint8_t>& body, std::size_t width, auto put) {
  body.resize(body.size() + width);
  put(body.data() + body.size() - width);
}

// Bytes of a record at their offset in a file: what a commit writes there,
// or what a roll-back writes back.
struct RecordBytes {
  int64_t Offset;
  const uint8_t* Bytes;
  std::size_t Count;
};

// --- Commit ---------------------------------------------------------------

// The records a change writes to a file: their new bytes, those within the
// file's new length.
struct ChangedFile {
  const GroupFile* File;
  std::vector<RecordBytes> Records;
};

// The records of a held file that change a byte, in the order of their
// offsets, with the file's entry of the journal body appended to Body (its
// old length and the old bytes). False after a fatal error.
bool CollectFile(const GroupFile& g, HeldFile& h, ChangedFile& changed, std::vector<uint8_t>& body) {
  std::vector<std::size_t> slots(h.Offsets.size());
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = i;
  std::sort(slots.begin(), slots.end(), [&](std::size_t a, std::size_t b) { return h.Offsets[a] < h.Offsets[b]; });
  std::vector<uint8_t> entry(FileHead), old(static_cast<std::size_t>(h.Size));
  uint32_t stored = 0;
  for (std::size_t slot : slots) {
    const int64_t offset = h.Offsets[slot];
    const auto count = static_cast<std::size_t>(std::clamp<int64_t>(h.Length - offset, 0, h.Size));
    const auto oldCount = static_cast<std::size_t>(std::clamp<int64_t>(h.DiskLength - offset, 0, count));
    if (oldCount > 0)
      if (int rc = platform::ReadAt(*g.File, offset, old.data(), oldCount))
        return Fail("Error in ReadRecord", g.File->Path, rc);
    const uint8_t* bytes = h.RecordBytes(slot);
    // A record written over with the bytes it held changes nothing.
    if (count == 0 || (oldCount == count && std::memcmp(old.data(), bytes, count) == 0)) continue;
    changed.Records.push_back({offset, bytes, count});
    if (oldCount == 0) continue;  // beyond the old length: the cut to that length undoes it
    ++stored;
    Append(entry, RecordHead, [&](uint8_t* p) {
      PutI64(p, offset);
      PutU16(p + 8, static_cast<uint16_t>(oldCount));
    });
    entry.insert(entry.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(oldCount));
  }
  if (changed.Records.empty()) return true;
  CountedText<12>(g.Name).Store(entry.data());
  PutU16(entry.data() + NameField, static_cast<uint16_t>(h.Size));
  PutI64(entry.data() + NameField + 2, h.DiskLength);
  PutU32(entry.data() + NameField + 10, stored);
  body.insert(body.end(), entry.begin(), entry.end());
  return true;
}

bool CollectChange(const FileGroup& group, std::vector<ChangedFile>& changes, std::vector<uint8_t>& body) {
  for (const GroupFile& g : group.Files) {
    HeldFile* h = HeldWritesOf(*g.File);
    if (h == nullptr || h->Offsets.empty()) continue;
    ChangedFile changed{&g, {}};
    if (!CollectFile(g, *h, changed, body)) return false;
    if (!changed.Records.empty()) changes.push_back(std::move(changed));
  }
  return true;
}

// --- Roll-back --------------------------------------------------------------

// A file's old length and the old bytes of its records.
struct UndoFile {
  const GroupFile* File;
  int64_t OldLength;
  std::vector<RecordBytes> Records;
};

struct JournalContent {
  bool Sealed = false;
  std::vector<UndoFile> Files;
  std::string Fault;  // why the journal cannot be rolled back; "" when it can
};

// The body's file entries, each checked against the group and its own
// record size and old length.
std::string ReadBody(const FileGroup& group, const uint8_t* body, std::size_t length, JournalContent& content) {
  std::size_t at = 0;
  while (at < length) {
    if (length - at < FileHead) return "a file entry is cut short at byte " + std::to_string(HeaderSize + at);
    CountedText<12> name;
    name.Load(body + at);
    const int size = GetU16(body + at + NameField);
    const int64_t oldLength = GetI64(body + at + NameField + 2);
    const uint32_t records = GetU32(body + at + NameField + 10);
    at += FileHead;
    auto file = std::find_if(group.Files.begin(), group.Files.end(),
                             [&](const GroupFile& g) { return name.str() == g.Name; });
    if (file == group.Files.end()) return "it names " + name.str() + ", which is not a file of the group";
    for (const UndoFile& u : content.Files)
      if (u.File == &*file) return "it names " + name.str() + " twice";
    // A length beyond the last record a record number reaches is none of
    // the engine's.
    if (size < 1 || size > MaxRecordSize || oldLength < 0 || oldLength > int64_t{INT32_MAX} * size)
      return "its entry of " + name.str() + " has a record size of " + std::to_string(size) + " and an old length of " +
             std::to_string(oldLength);
    UndoFile undo{&*file, oldLength, {}};
    for (uint32_t r = 0; r < records; ++r) {
      if (length - at < RecordHead) return "a record of " + name.str() + " is cut short";
      const int64_t offset = GetI64(body + at);
      const std::size_t count = GetU16(body + at + 8);
      at += RecordHead;
      if (offset < 0 || count == 0 || count > static_cast<std::size_t>(size) || offset > oldLength - static_cast<int64_t>(count))
        return "a record of " + name.str() + " lies outside its old length";
      if (length - at < count) return "a record of " + name.str() + " is cut short";
      undo.Records.push_back({offset, body + at, count});
      at += count;
    }
    content.Files.push_back(std::move(undo));
  }
  return "";
}

JournalContent ReadJournal(const FileGroup& group, const std::vector<uint8_t>& bytes) {
  JournalContent content;
  const auto size = static_cast<int64_t>(bytes.size());
  if (size < HeaderSize || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin())) {
    content.Fault = "it does not begin as a journal";
    return content;
  }
  const int64_t bodyLength = GetI64(bytes.data() + SealAt);
  const uint32_t checksum = GetU32(bytes.data() + SealAt + 8);
  content.Sealed = bodyLength != 0 || checksum != 0;
  if (!content.Sealed) return content;
  if (bodyLength != size - HeaderSize) {
    content.Fault = bodyLength > size - HeaderSize ? "it is cut short: its body has " + std::to_string(size - HeaderSize) +
                                                         " of " + std::to_string(bodyLength) + " bytes"
                                                   : "it runs on " + std::to_string(size - HeaderSize - bodyLength) +
                                                         " bytes beyond its body";
    return content;
  }
  if (Checksum(bytes.data() + HeaderSize, static_cast<std::size_t>(bodyLength)) != checksum) {
    content.Fault = "its checksum does not match its body";
    return content;
  }
  content.Fault = ReadBody(group, bytes.data() + HeaderSize, static_cast<std::size_t>(bodyLength), content);
  return content;
}

// Empties the journal: the commit of a change, the end of a roll-back.
bool EmptyJournal(platform::DosFile& journal, const std::string& path) {
  int rc = HookedTruncate(journal, 0);
  if (rc == platform::IoOk) rc = Sync(journal);
  return rc == platform::IoOk || Fail("Error emptying the journal", path, rc);
}

bool Undo(const std::vector<UndoFile>& files) {
  for (const UndoFile& u : files) {
    platform::DosFile& f = *u.File->File;
    for (const RecordBytes& r : u.Records)
      if (int rc = HookedWriteAt(f, r.Offset, r.Bytes, r.Count)) return Fail("Error in WriteRecord", f.Path, rc);
    if (int rc = HookedTruncate(f, u.OldLength)) return Fail("Error in WriteRecord", f.Path, rc);
  }
  for (const UndoFile& u : files)
    if (int rc = Sync(*u.File->File)) return Fail("Error in WriteRecord", u.File->File->Path, rc);
  return true;
}

}  // namespace

bool RollBackJournal(const FileGroup& group) {
  const std::string path = JournalPath(group);
  int64_t size = 0;
  int rc = platform::PlainFileSize(path, size);
  if (rc == platform::IoFileNotFound) return true;
  if (rc != platform::IoOk)
    return Fail(std::string("The journal ") + group.Journal + " is not a plain file", path, rc);
  if (size == 0) return true;
  OpenJournal journal;
  bool created = false;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  rc = platform::OpenOwnFile(journal.File, path, created);
  if (rc == platform::IoOk) rc = platform::ReadAt(journal.File, 0, bytes.data(), bytes.size());
  if (rc != platform::IoOk) return Fail(std::string("Error reading the journal ") + group.Journal, path, rc);
  JournalContent content = ReadJournal(group, bytes);
  if (!content.Fault.empty())
    return Fail(std::string("Damaged journal ") + group.Journal, content.Fault + "; the files are left as they are",
                static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX)));
  if (!content.Sealed) {
    if (!EmptyJournal(journal.File, path)) return false;
    LogNote(std::string(group.Journal) + ": a change cut short before it reached the files was dropped");
    return true;
  }
  if (!Undo(content.Files) || !EmptyJournal(journal.File, path)) return false;
  std::size_t records = 0;
  for (const UndoFile& u : content.Files) records += u.Records.size();
  LogNote(std::string(group.Journal) + ": an interrupted change was rolled back (" + std::to_string(records) +
          " records of " + std::to_string(content.Files.size()) + " files restored)");
  return true;
}

int EraseJournal(const std::string& dir, const char* name) {
  const std::string path = platform::ResolvePath(dir, name);
  int64_t size = 0;
  if (platform::PlainFileSize(path, size) == platform::IoFileNotFound) return platform::IoOk;
  return platform::EraseFile(path);
}

void CommitJournal(const FileGroup& group) {
  std::vector<ChangedFile> changes;
  std::vector<uint8_t> journal(HeaderSize, 0);
  std::copy(std::begin(Signature), std::end(Signature), journal.begin());
  if (!CollectChange(group, changes, journal) || changes.empty()) return;
  const std::string path = JournalPath(group);
  OpenJournal open;
  bool created = false;
  int rc = platform::OpenOwnFile(open.File, path, created);
  // A journal just created must be found after a power loss: its directory
  // entry is synced too.
  if (rc == platform::IoOk && created && Journals.Sync) rc = platform::SyncDirectory(Env.DataDirectory);
  if (rc != platform::IoOk) {
    FatalError(std::string("Cannot open the journal ") + group.Journal, path, rc);
    return;
  }
  // The old bytes, then the seal: the journal is a whole undo of the change
  // before the first record is overwritten.
  uint8_t seal[HeaderSize - SealAt];
  const auto bodyLength = static_cast<int64_t>(journal.size()) - HeaderSize;
  PutI64(seal, bodyLength);
  PutU32(seal + 8, Checksum(journal.data() + HeaderSize, static_cast<std::size_t>(bodyLength)));
  rc = HookedWriteAt(open.File, 0, journal.data(), journal.size());
  if (rc == platform::IoOk) rc = Sync(open.File);
  if (rc == platform::IoOk) rc = HookedWriteAt(open.File, SealAt, seal, sizeof seal);
  if (rc == platform::IoOk) rc = Sync(open.File);
  if (rc != platform::IoOk) {
    FatalError(std::string("Error writing the journal ") + group.Journal, path, rc);
    return;
  }
  for (const ChangedFile& c : changes)
    for (const RecordBytes& r : c.Records)
      if (int rc = HookedWriteAt(*c.File->File, r.Offset, r.Bytes, r.Count)) {
        FatalError("Error in WriteRecord", c.File->File->Path, rc);
        return;
      }
  for (const ChangedFile& c : changes)
    if (int rc = Sync(*c.File->File)) {
      FatalError("Error in WriteRecord", c.File->File->Path, rc);
      return;
    }
  EmptyJournal(open.File, path);
}

}  // namespace kelvor
