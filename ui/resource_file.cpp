#include "ui/resource_file.h"

#include <cstdio>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"

namespace kelvor {

ResourceFileState Resources;

namespace {

constexpr std::size_t IconHeaderSize = 4;  // 16-bit width, 16-bit height

// The size of one record of each kind; a raw block is read as bytes.
constexpr std::size_t RecordSizes[ResourceKindCount] = {FormLineRecordSize, DisplayLineRecordSize, TextListItemSize, 1,
                                                       KeyBarLabelsSize};

// A fault of the resource file that the program survives goes to the error
// log in the data directory as one dated line, each distinct fault once a
// run, so that a screen drawn over and over does not fill the log.
void ReportResourceFault(ResourceFileState& file, const std::string& note) {
  if (!file.Reported.insert(note).second) return;
  LogNote(file.Name + ": " + note);
}

std::string ResourceText(int32_t n) { return "resource " + std::to_string(n); }

// Reads Count bytes at Offset of the open file; an I/O error is the run
// time's (the entry was checked against the file's size).
void ReadItemBytes(ResourceFileState& file, int64_t offset, void* buffer, std::size_t count) {
  if (count == 0) return;
  if (int res = platform::ReadAt(file.File, offset, buffer, count)) RunTimeError(res);
}

}  // namespace

ResourceIndexEntry ReadResourceIndexEntry(const uint8_t* bytes) {
  ResourceIndexEntry entry;
  entry.Count = GetU16(bytes);
  entry.Position = GetI32(bytes + 2);
  entry.Kind = GetU8(bytes + 6);
  return entry;
}

void WriteResourceIndexEntry(const ResourceIndexEntry& entry, uint8_t* out) {
  PutU16(out, entry.Count);
  PutI32(out + 2, entry.Position);
  PutU8(out + 6, entry.Kind);
}

void OpenResourceFile(const std::string& name) {
  CloseResourceFile();
  Resources.Name = name;
  int res = platform::OpenFile(Resources.File, name, platform::FileMode::ReadOnly);
  if (res != platform::IoOk) {
    std::printf("Error Opening Resource file %s%3d\n", name.c_str(), res);
    std::fflush(stdout);
    // An installation without its resource file cannot run: the end is a
    // failure, not the normal end of a run.
    throw ProgramEnd{ExitStatusFatal};
  }
  std::vector<uint8_t> index(ResourceIndexSize);
  res = platform::ReadAt(Resources.File, 0, index.data(), index.size());
  if (res == platform::IoOk) res = platform::FileSize(Resources.File, Resources.Size);
  if (res != platform::IoOk) {
    std::printf("\nError Reading Resource File Index%3d\n\n", res);
    std::fflush(stdout);
    platform::CloseFile(Resources.File);
    throw ProgramEnd{ExitStatusFatal};
  }
  for (int n = 0; n < ResourceCount; ++n)
    Resources.Index[n] = ReadResourceIndexEntry(index.data() + n * ResourceIndexEntrySize);
  Resources.Open = true;
}

std::string ResourceFileName() { return platform::ResolvePath(Env.ResourceDirectory, Env.ProgramName + ".CSC"); }

void ResourceFileInit() { OpenResourceFile(ResourceFileName()); }

void CloseResourceFile() {
  platform::CloseFile(Resources.File);
  Resources = ResourceFileState{};
}

ResourceItem ReadResource(ResourceFileState& file, int32_t n) {
  ResourceItem item;
  // Before the file is open (only tests get here) there is nothing to load.
  if (!file.Open) return item;
  if (n < 0 || n >= ResourceCount) {
    ReportResourceFault(file, "asked for " + ResourceText(n) + ", outside 0-1100");
    return item;
  }
  const ResourceIndexEntry& entry = file.Index[n];
  if (entry.Position <= 0) {
    ReportResourceFault(file, "asked for " + ResourceText(n) + ", which the file lacks");
    return item;
  }
  if (entry.Kind >= ResourceKindCount) {
    ReportResourceFault(file, ResourceText(n) + " has the unknown kind " + std::to_string(entry.Kind));
    return item;
  }
  // Every item lies after the index and inside the file: a damaged entry is
  // refused before anything is read.
  int64_t start = int64_t{entry.Position} - 1;
  int64_t bytes = int64_t{entry.Count} * static_cast<int64_t>(RecordSizes[entry.Kind]);
  if (start < ResourceIndexSize || start + bytes > file.Size) {
    ReportResourceFault(file, ResourceText(n) + " runs outside the file");
    return item;
  }
  auto kind = static_cast<ResourceKind>(entry.Kind);
  if (kind == ResourceKind::KeyBarLabels && entry.Count == 0) {
    ReportResourceFault(file, ResourceText(n) + " holds no labels");
    return item;
  }
  item.Exists = true;
  item.Kind = kind;
  if (kind == ResourceKind::RawBlock) {
    item.Raw = SafeGetMem(entry.Count);
    ReadItemBytes(file, start, item.Raw.Bytes.data(), entry.Count);
    return item;
  }

  std::size_t size = RecordSizes[entry.Kind];
  // A label block is one record: a longer item holds nothing more for it.
  uint16_t count = kind == ResourceKind::KeyBarLabels ? 1 : entry.Count;
  std::vector<uint8_t> buffer(size * count);
  ReadItemBytes(file, start, buffer.data(), buffer.size());
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* record = buffer.data() + std::size_t{i} * size;
    switch (kind) {
      case ResourceKind::FormLines: {
        FormLine line = ReadFormLineRecord(record);
        SplitPromptRecord(line);
        AppendFormLine(item.FormLines, line);
        break;
      }
      case ResourceKind::DisplayLines:
        GetNewLink(item.DisplayLines) = ReadDisplayLineRecord(record);
        break;
      case ResourceKind::TextList: {
        CountedText<100> text;
        text.Load(record);
        AddPickItem(text.str() == "_" ? std::string() : text.str(), item.TextList, 0, false);
        item.TextList.Nodes.back().Id = i + 1;
        break;
      }
      case ResourceKind::KeyBarLabels:
        item.Labels = ReadKeyBarRecord(record);
        break;
      case ResourceKind::RawBlock:
        break;
    }
  }
  return item;
}

ResourceItem LoadResource(int32_t n) { return ReadResource(Resources, n); }

std::optional<IconImage> LoadIcon(int32_t n) {
  if (!Resources.Open) return std::nullopt;
  if (n < 0 || n >= IconTableSize) {
    ReportResourceFault(Resources, "asked for icon " + std::to_string(n) + ", outside 0-70");
    return std::nullopt;
  }
  ResourceItem item = LoadResource(n + IconResourceOffset);
  if (!item.Exists) return std::nullopt;
  const std::vector<uint8_t>& bytes = item.Raw.Bytes;
  if (item.Kind != ResourceKind::RawBlock || bytes.size() < IconHeaderSize) {
    ReportResourceFault(Resources, "icon " + std::to_string(n) + " is not an icon image");
    return std::nullopt;
  }
  IconImage icon;
  icon.Width = GetU16(bytes.data());
  icon.Height = GetU16(bytes.data() + 2);
  std::size_t pixels = std::size_t(icon.Width) * std::size_t(icon.Height);
  if (IconHeaderSize + pixels > bytes.size()) {
    ReportResourceFault(Resources, "icon " + std::to_string(n) + " is smaller than its width and height");
    return std::nullopt;
  }
  icon.Pixels.assign(bytes.begin() + IconHeaderSize, bytes.begin() + static_cast<long>(IconHeaderSize + pixels));
  return icon;
}

}  // namespace kelvor
