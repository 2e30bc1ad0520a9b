#include "foundation/file_helpers.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "platform/devices.h"
#include "platform/dos_files.h"

namespace kelvor {

DosFilesState DosFiles;

std::string ZeroPadNumber(int32_t n, int width) {
  int64_t value = n;
  std::string sign = value < 0 ? "-" : "";
  std::string digits = std::to_string(value < 0 ? -value : value);
  int pad = width - static_cast<int>(sign.size() + digits.size());
  return sign + std::string(pad > 0 ? static_cast<std::size_t>(pad) : 0, '0') + digits;
}

std::string SixDigitText(int32_t n) { return ZeroPadNumber(n, 6); }

std::string NextCounterNumber(const std::string& name) {
  platform::DosFile f;
  std::string path = platform::ResolvePath("", name + ".NUM");
  if (int rc = platform::OpenFile(f, path, platform::FileMode::ReadWrite)) RunTimeError(rc);
  uint8_t bytes[4];
  int rc = platform::ReadAt(f, 0, bytes, sizeof bytes);
  // The counter wraps round as a 32-bit integer would: done unsigned, so that
  // the step past the largest number is defined.
  uint32_t value = 0;
  if (rc == platform::IoOk) {
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    ++value;
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    rc = platform::WriteAt(f, 0, bytes, sizeof bytes);
  }
  int closed = platform::CloseFile(f);
  if (rc == platform::IoOk) rc = closed;
  if (rc != platform::IoOk) RunTimeError(rc);
  return SixDigitText(static_cast<int32_t>(value));
}

bool FileExists(const std::string& name) {
  return !name.empty() && platform::FileExists(platform::ResolvePath("", name));
}

void RenameFile(const std::string& oldName, const std::string& newName) {
  int rc = platform::RenameFile(platform::ResolvePath("", oldName), platform::ResolvePath("", newName));
  if (rc != platform::IoOk) RunTimeError(rc);
}

void EraseFile(const std::string& name) {
  if (int rc = platform::EraseFile(platform::ResolvePath("", name))) RunTimeError(rc);
}

void MakeBackup(const std::string& name) {
  std::string path = platform::NativeName(name);
  // The extension is looked for in the file name only: a "." in a directory
  // ("/data/v1.2/") must not make the backup another directory's file.
  std::size_t slash = path.rfind('/');
  std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.find('.', leaf);
  std::string backup = dot == std::string::npos ? path + ".BAK" : path.substr(0, dot + 1) + "BAK";
  if (FileExists(backup)) EraseFile(backup);
  RenameFile(path, backup);
}

void DIR(const std::string& mask, PickList& list) {
  FreePickList(list);
  std::string native = platform::NativeName(mask);
  std::size_t slash = native.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  std::vector<platform::DirEntry> entries;
  int rc = platform::ListDirectory(folder, native.substr(folder.size()), entries);
  if (rc != platform::IoOk) FatalError("Invalid Dos error in DIR ", mask, rc);
  for (const platform::DirEntry& e : entries) {
    // Normal files only, as DOS listed them: no directories, no hidden files.
    if (e.IsDirectory || e.Name[0] == '.') continue;
    std::tm when{};
    localtime_r(&e.Modified, &when);
    std::string text = folder + e.Name + "," + DateText(when.tm_mday, when.tm_mon + 1, when.tm_year % 100) + "," +
                       ZeroPadNumber(when.tm_hour, 2) + ":" + ZeroPadNumber(when.tm_min, 2);
    AddPickItem(text, list, 0, false);
    LastListNode(list)->Name = e.Name;
  }
}

bool HandleisDevice(int handle) {
  bool isDevice = false;
  if (int rc = platform::HandleDeviceInfo(handle, isDevice)) FatalError("Error # 1 HandleisDevice", "", rc);
  return isDevice;
}

void SetRaw(int handle, bool raw) {
  if (!HandleisDevice(handle)) return;
  if (int rc = platform::SetHandleRaw(handle, raw)) FatalError("Error # 2 using SetRaw", "", rc);
}

// The trace has a fixed name in the current directory: a link planted there
// must not send it into another file.
void WriteDebugLine(const std::string& s) {
  platform::AppendTextLines(platform::ResolvePath("", "DEBUG"), {s}, false);
}

void DosFilesInit() { DosFiles = DosFilesState{}; }

}  // namespace kelvor
