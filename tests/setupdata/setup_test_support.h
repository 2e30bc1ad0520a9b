#pragma once
// What the setup-file tests share: lines of CR LF text, and the units a
// setup load needs.
#include <string>
#include <vector>

#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/support/base_units.h"

namespace kelvor::test {

// The lines of a text whose lines end in CR LF (the last may lack its end).
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A reader of the lines of such a text.
inline SetupReader ReaderOf(const std::string& text) {
  SetupReader in;
  in.Lines = SplitLines(text);
  return in;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The base units and the setup units freshly started, the heap unlimited.
inline void StartSetupUnits() {
  StartBaseUnits();
  platform::SetHeapBudget(-1);
  SetupFileInit();
  SetupTablesInit();
  TextListsInit();
  FixedBlocksInit();
}

}  // namespace kelvor::test
