#pragma once
// The real program on a fresh installation: the build's installer lays it
// out in a temporary folder, and the program runs there headless on a fixed
// clock, driven by event files compiled from readable scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

class InstalledProgramTest : public ::testing::Test {
 protected:
  TempDir Top;
  std::vector<std::string> Settings;  // kelvor.env and the headless run's own

  void SetUp() override {
    ASSERT_EQ(RunProgram(BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
    Settings = ReadEnvFile(Top / "kelvor.env");
    Settings.push_back("TQTODAY=27:12:2026 10:30");
    Settings.push_back("TQDISPLAY=headless");
  }
  ProgramRun Run(const std::vector<std::string>& args) {
    return RunProgram(BuiltProgram("kelvor"), args, Top.Path.string(), Settings);
  }
  // Compiles Script into NAME.RP in the personal directory.
  void MakeEventFile(const std::string& name, const std::string& script) {
    WriteWholeFile(Top / "script.txt", script);
    ASSERT_EQ(RunProgram(BuiltProgram("tools/event-script"), {"compile", Top / "script.txt", Top / ("pers/" + name + ".RP")},
                         "/", {})
                  .Status,
              0);
  }
};

}  // namespace kelvor::test
