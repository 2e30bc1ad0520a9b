/*
 * Passes over a section whose count is not above zero, raises a fatal error for one with records,
 * and writes a section as a zero count and an empty line.
 */
#pragma once
// Temporary: sections whose records are not read yet.
#include <string>

#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_file.h"

namespace kelvor {

inline void RefuseSectionRecords(SetupReader& in, int n) {
  const SetupSection& section = SetupSections[static_cast<std::size_t>(n - 1)];
  // Taken before the header is read, so the error can quote it.
  std::string headerLine = in.Next < in.Lines.size() ? in.Lines[in.Next] : std::string();
  int32_t count = ReadSectionHeader(in, section.TraceName);
  if (count > 0) FatalError("Cannot read records of section " + TrimTrailing(section.TraceName), headerLine, count);
  SkipSetupLines(in, 1);
}

inline void WriteNoRecords(SetupWriter& out, int n) {
  WriteSetupLine(out, std::string("0") + SetupSections[static_cast<std::size_t>(n - 1)].HeaderText);
  WriteSetupLine(out, "");
}

}  // namespace kelvor
