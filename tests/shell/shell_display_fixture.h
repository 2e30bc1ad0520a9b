#pragma once
// The fixture of the error display, hot-key and run-lock tests: a headless
// EGA screen with the frame drawn, the shell's resources compiled and open,
// the data and personal directories in one temporary directory and the
// current directory in another (so that the two error logs can be told
// apart), nobody logged in, and keys pushed as the keyboard delivers them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/input.h"
#include "platform/memory_budget.h"
#include "shell/running_file.h"
#include "shell/users.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor::test {

inline void PushText(const std::string& s) {
  for (char c : s) platform::PushKey(0, static_cast<uint8_t>(c));
}
inline void PushBackspaces(int n) {
  for (int i = 0; i < n; ++i) platform::PushKey(14, 8);
}
inline void PushF1() { platform::PushKey(59, 0); }
inline void PushShiftF(int k) { platform::PushKey(static_cast<uint8_t>(83 + k), 0); }  // Shift-F3 to Shift-F10

// The operator types a two-word comment (refused), rubs it out and types
// Accepted, ending each try with F1 (the dialog's Exit button).
inline void PushRefusedThenAcceptedComment(const std::string& refused, const std::string& accepted) {
  PushText(refused);
  PushF1();
  PushBackspaces(static_cast<int>(refused.size()));
  PushText(accepted);
  PushF1();
}

inline std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

inline int CountOccurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

struct ShellDisplayTest : ::testing::Test {
  HeadlessEgaEnv Ega;
  TempDir Dir;  // data and personal directory
  TempDir Cwd;  // the current directory
  std::filesystem::path OldCwd;

  void SetUp() override {
    OldCwd = std::filesystem::current_path();
    std::filesystem::current_path(Cwd.Path);
    StartUnitsOnHeadlessScreen(Dir.Dir());
    InitInputForms();
    InitDialogUnit();
    DrawScreenFrame("");
    ASSERT_TRUE(CompileAndOpenResources(Dir, {"shell.txt", "hot_keys.txt", "icons.txt"}));
    Env.ConfigurationDone = true;
    Env.VersionText = "KELVOR TEST";
    SetWorkView();
    UsersInit();
    InitRunningFile();
  }
  void TearDown() override {
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
    platform::FlushKeys();
    platform::SetHeapBudget(-1);
    ExitProc = nullptr;
    ErrorUnitInit();
    ExitProc = nullptr;
    std::filesystem::current_path(OldCwd);
  }

  std::string DataLog() const { return ReadWholeFile(Dir / "ERROR.LOG"); }
  std::string CurrentLog() const { return ReadWholeFile(Cwd / "ERROR.LOG"); }
};

}  // namespace kelvor::test
