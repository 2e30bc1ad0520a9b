#pragma once
// What the setup-file tests share: lines of CR LF text, and the units a
// setup load needs.
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"

#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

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

// The demo installation's setup file, as the source tree holds it.
inline std::string DemoSetupPath() { return std::string(KELVOR_SOURCE_DIR) + "/data/demo/KVRUTILS.DFT"; }

// The demo setup loaded as the program loads it, with the panel file the
// build made: the setup file from Top/setup/ (the setup directory), the
// panel file from Top, which becomes the current directory. Edit, when
// given, changes the setup file's text before it is loaded. Gives the
// directory that was current before, for the caller to go back to.
inline std::filesystem::path LoadDemoSetup(const TempDir& top, void (*edit)(std::string& text) = nullptr) {
  std::filesystem::create_directories(top.Path / "setup");
  Env.SetupDirectory = top.Dir() + "setup/";
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/KELVOR.PAN", top / "KELVOR.PAN");
  std::string text = ReadWholeFile(DemoSetupPath());
  if (edit) edit(text);
  WriteWholeFile(Env.SetupDirectory + "KVRUTILS.DFT", text);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(top.Path);
  LoadSetupFile();
  AfterSetupLoad();
  return before;
}

}  // namespace kelvor::test
