#pragma once
// What every fuzz target shares: a scratch directory for the file under test
// and for the error log, and the program's state made fresh for each input.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/record_file.h"
#include "platform/dos_files.h"

namespace kelvor::fuzz {

inline const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/kelvor-fuzz-XXXXXX";
    return std::string(mkdtemp(pattern)) + "/";
  }();
  return dir;
}

// While it is held the working directory is the scratch directory, for
// readers that open their files from it; the directory the fuzzer started
// in is restored after each input, since its corpus paths are relative.
struct InScratchDirectory {
  char StartedIn[PATH_MAX];
  bool Entered = false;
  InScratchDirectory() {
    Entered = getcwd(StartedIn, sizeof StartedIn) != nullptr && chdir(ScratchDirectory().c_str()) == 0;
  }
  ~InScratchDirectory() {
    if (Entered && chdir(StartedIn) != 0) __builtin_trap();
  }
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;
};

// Writes Data as the file Name in the scratch directory and answers its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, std::size_t size) {
  std::string path = ScratchDirectory() + name;
  platform::DosFile f;
  platform::CreateFile(f, path);
  if (size > 0) platform::WriteAt(f, 0, data, size);
  platform::CloseFile(f);
  return path;
}

// The input split into Parts files at each Marker between them: the last
// part takes the rest, and missing parts are empty.
inline std::vector<std::string> SplitInput(const uint8_t* data, std::size_t size, const std::string& marker,
                                           std::size_t parts) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> files;
  std::size_t start = 0;
  while (files.size() + 1 < parts) {
    std::size_t at = input.find(marker, start);
    if (at == std::string::npos) break;
    files.push_back(input.substr(start, at - start));
    start = at + marker.size();
  }
  files.push_back(input.substr(start));
  files.resize(parts);
  return files;
}

inline void FreshProgramState() {
  StartupGlobalsInit("/opt/kelvor/kelvor");
  BaseUnitInit();
  ErrorUnitInit();
  ExitProc = nullptr;
  Env.DataDirectory = ScratchDirectory();
  platform::EraseFile(ScratchDirectory() + "ERROR.LOG");
}

// The fresh state with single-user files and record files that may grow.
inline void FreshRecordFiles() {
  FreshProgramState();
  DosFilesInit();
  RecordFilesInit();
  AllowFileGrowth();
}

// Runs Operation on the record; a fatal error it meets is a refusal.
inline void TryRecord(void (*operation)(int32_t), int32_t rec) {
  try {
    operation(rec);
  } catch (const FatalExit&) {
  }
}

}  // namespace kelvor::fuzz
