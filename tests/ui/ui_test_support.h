#pragma once
// What the screen toolkit's test fixtures share: the settings for a headless
// EGA screen, the start-up of the units as the program does it, and the
// build's resource compiler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/input.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor::test {

// A headless screen in 16-colour EGA mode for as long as it is held (as a
// fixture's first member, so that it holds for the whole fixture).
struct HeadlessEgaEnv {
  ScopedEnv Headless{"TQDISPLAY", "headless"};
  ScopedEnv NoVga{"TQVGA", nullptr};
  ScopedEnv NoMono{"TQMONO", nullptr};
};

// Input, keyboard, windows, screen and mouse started on the headless screen,
// with every directory of the settings at Dir and no recording or playback.
inline void StartHeadlessScreen(const std::string& dir) {
  Env.DataDirectory = Env.PersonalDirectory = Env.ScratchDirectory = dir;
  Env.Recording = Env.PlayingBack = false;
  platform::InputInit();
  KeyboardUnitInit();
  InitWindowUnit();
  InitScreenUnit();
  StartGraphics();
  InitMouse();
}

// The base units and then the headless screen.
inline void StartUnitsOnHeadlessScreen(const std::string& dir) {
  StartBaseUnits();
  StartHeadlessScreen(dir);
}

// The path of a source in the resources folder of the source tree.
inline std::string ResourceSourcePath(const std::string& name) {
  return std::string(KELVOR_SOURCE_DIR) + "/resources/" + name;
}

// The names of every source in the resources folder, in name order.
inline std::vector<std::string> AllResourceSourceNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ResourceSourcePath("")))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The shell command that runs the build's resource compiler on Sources
// (paths), writing Output, with its messages on standard output.
inline std::string ResourceCompilerCommand(const std::string& output, const std::vector<std::string>& sources) {
  std::string command = std::string(KELVOR_BINARY_DIR) + "/tools/resource-compiler '" + output + "'";
  for (const std::string& s : sources) command += " '" + s + "'";
  return command + " 2>&1";
}

// Compiles the named sources of the resources folder into Dir/KELVOR.CSC and
// opens that file in place of any open one. A failure names the command; use
// it as ASSERT_TRUE(CompileAndOpenResources(...)).
inline ::testing::AssertionResult CompileAndOpenResources(const TempDir& dir,
                                                          const std::vector<std::string>& names) {
  CloseResourceFile();
  std::string csc = dir / "KELVOR.CSC";
  std::vector<std::string> sources;
  for (const std::string& name : names) sources.push_back(ResourceSourcePath(name));
  std::string command = ResourceCompilerCommand(csc, sources);
  if (std::system(command.c_str()) != 0) return ::testing::AssertionFailure() << command;
  OpenResourceFile(csc);
  return ::testing::AssertionSuccess();
}

}  // namespace kelvor::test
