#pragma once
// The record files the tools build: written whole into OUTPUT.new with file
// growth allowed, then renamed over OUTPUT, so that a build that fails
// leaves no output behind.
#include <cstdio>
#include <functional>
#include <string>

#include "foundation/record_file.h"
#include "platform/dos_files.h"

namespace kelvor::tools {

// Write makes the file at the path it is given, answering false (having
// said why) when it cannot. Tool names the tool in the message of a failed
// rename.
inline bool BuildRecordFile(const std::string& output, const char* tool,
                            const std::function<bool(const std::string&)>& write) {
  RecordFilesInit();
  AllowFileGrowth();
  const std::string scratch = output + ".new";
  if (!write(scratch)) {
    platform::EraseFile(scratch);
    return false;
  }
  if (platform::RenameFile(scratch, output) == platform::IoOk) return true;
  std::fprintf(stderr, "%s: cannot write %s\n", tool, output.c_str());
  return false;
}

}  // namespace kelvor::tools
