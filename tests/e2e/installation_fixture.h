#pragma once
// A fresh installation made by the installer in a temporary directory, on
// which the real program runs headless, driven by event scripts, with its
// last screen saved as a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

class InstallationTest : public ::testing::Test {
 protected:
  TempDir Top;
  std::vector<std::string> Settings;

  void SetUp() override {
    ASSERT_EQ(RunProgram(BuiltProgram("tools/kelvor-install"), {Top.Path.string()}, "/", {}).Status, 0);
    Settings = ReadEnvFile(Top / "kelvor.env");
    Settings.push_back("TQTODAY=27:12:2026 10:30");
    Settings.push_back("TQDISPLAY=headless");
    Settings.push_back("TQSHOT=" + (Top / "shot.png"));
  }
  ProgramRun Run(const std::vector<std::string>& args) {
    return RunProgram(BuiltProgram("kelvor"), args, Top.Path.string(), Settings);
  }
  // Compiles Script into NAME.RP in the personal directory.
  void MakeEventFile(const std::string& name, const std::string& script) {
    WriteWholeFile(Top / "script.txt", script);
    ASSERT_EQ(RunProgram(BuiltProgram("tools/event-script"),
                         {"compile", Top / "script.txt", Top / ("pers/" + name + ".RP")}, "/", {})
                  .Status,
              0);
  }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
};

// Logs in as the demo user of the installation (level 0), or as the office
// user (level 20).
inline const std::string LoginKeys = "type \"DEMO\"\nkey Enter\ntype \"DEMO\"\nkey Enter\n";
inline const std::string OfficeLoginKeys = "type \"OFFICE\"\nkey Enter\ntype \"OFFICE\"\nkey Enter\n";
// Leaves through the last entry of the main menu.
inline const std::string LeaveKeys = "key End\nkey Enter\n";

}  // namespace kelvor::test
