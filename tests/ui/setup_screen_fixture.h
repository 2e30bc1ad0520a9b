#pragma once
// What the tests of the setup record screens share: the headless screen with
// the program's resources and the check forms of the tests, keys pushed as
// the keyboard gives them, and a hot key (Shift-F5) that reads the screen
// while a screen waits for the operator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "shell/session_vars.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/screen_text.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/setup_screen_engine.h"
#include "ui/stock_list_picker.h"

namespace kelvor::test {

inline void PushChar(char c) { platform::PushKey(0, static_cast<uint8_t>(c)); }
inline void PushText(const std::string& s) {
  for (char c : s) PushChar(c);
}
inline void PushEnter() { platform::PushKey(28, 13); }
inline void PushEsc() { platform::PushKey(1, 27); }
inline void PushDown(int n = 1) {
  for (int i = 0; i < n; ++i) platform::PushKey(80, 0);
}
inline void PushCtrlY() { platform::PushKey(21, 25); }
inline void PushCtrlF() { platform::PushKey(33, 6); }
// F1 to F10, and F11.
inline void PushF(int k) { platform::PushKey(static_cast<uint8_t>(k == 11 ? 0x85 : 0x3A + k), 0); }
// Shift-F5: the hot key that runs the test's screen reader.
inline void PushLook() { platform::PushKey(88, 0); }

// What the screen showed each time the reader ran: row 1 of the work window
// (the record position), the rows of the watched screen's window, and those
// of the window over it (a dialog, a list, a screen of its own).
struct ScreenLook {
  std::string RecordPos;
  std::vector<std::string> Rows;
  std::vector<std::string> Over;
  int CurrentField = 0;  // of the watched screen
};

struct SetupScreenShared {
  std::vector<ScreenLook> Looks;
  const SetupScreenRec* Watched = nullptr;  // the screen whose cursor the reader notes
};
inline SetupScreenShared Shared;

inline std::vector<std::string> WindowRows(int win) {
  std::vector<std::string> rows;
  if (win <= 0 || win > TextWindowCount || !Windows.Slots[win].InUse) return rows;
  for (int row = 1; row <= Windows.Slots[win].Rows; ++row) rows.push_back(WindowRowText(win, row));
  return rows;
}

// The window in use with the highest number, apart from the frame's own and
// Except: the one opened over the others.
inline int TopWindow(int except) {
  for (int win = TextWindowCount; win >= 1; --win) {
    bool frame = win == Screen.TitleWindow || win == Screen.WorkWindow || win == Screen.BottomWindow;
    if (Windows.Slots[win].InUse && !frame && win != except) return win;
  }
  return 0;
}

inline bool LookAtScreen() {
  ScreenLook look;
  look.RecordPos = WindowRowText(Screen.WorkWindow, 1);
  int watched = Shared.Watched ? Shared.Watched->Window : 0;
  look.Rows = WindowRows(watched);
  look.Over = WindowRows(TopWindow(watched));
  if (Shared.Watched) look.CurrentField = Shared.Watched->CurrentField;
  Shared.Looks.push_back(look);
  return true;
}

// The resource file of the program's sources and the tests' check forms,
// with the Extra sources (paths) of a test folder.
inline ::testing::AssertionResult OpenScreenResources(const TempDir& dir, const std::vector<std::string>& extra = {}) {
  CloseResourceFile();
  std::string csc = dir / "KELVOR.CSC";
  std::vector<std::string> sources;
  for (const std::string& name : AllResourceSourceNames()) sources.push_back(ResourceSourcePath(name));
  sources.push_back(std::string(KELVOR_SOURCE_DIR) + "/tests/ui/fixtures/setup_screen_checks.txt");
  sources.insert(sources.end(), extra.begin(), extra.end());
  std::string command = ResourceCompilerCommand(csc, sources);
  if (std::system(command.c_str()) != 0) return ::testing::AssertionFailure() << command;
  OpenResourceFile(csc);
  return ::testing::AssertionSuccess();
}

// The units a setup screen runs on, started on the headless screen, with
// the frame drawn and the resources open.
struct SetupScreenFixture : ::testing::Test {
  HeadlessEgaEnv Ega;
  TempDir Dir;

  void SetUp() override {
    StartUnitsOnHeadlessScreen(Dir.Dir());
    platform::SoundInit();
    InitFieldEditor();
    InitInputForms();
    InitPickListDialogs();
    InitDialogUnit();
    InitMenuUnit();
    InitSessionVars();
    InitSetupScreenUnit();
    InitStockListPicker();
    Menus.Depth = 1;  // the screens run below the main menu
    Shared = SetupScreenShared{};
    Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 1)] = LookAtScreen;
    DrawScreenFrame("");
    SetWorkView();
    ASSERT_TRUE(OpenScreenResources(Dir, ExtraResources()));
  }
  // Resource sources of the test folder compiled with the others.
  virtual std::vector<std::string> ExtraResources() const { return {}; }
  void TearDown() override {
    Keyboard.HotKeys = HotKeyTable{};
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
    Shared = SetupScreenShared{};
  }

  static int Beeps() { return platform::ToneCount() / 2; }  // an error beep is two tones
  static const ScreenLook& Look(std::size_t n) { return Shared.Looks.at(n); }
};

// The fixture with the demo installation's setup loaded as the program
// loads it: the setup file from a setup directory of its own, the panel file
// from the current directory.
struct DemoSetupScreenFixture : SetupScreenFixture {
  std::filesystem::path OldCwd;

  void SetUp() override {
    SetupScreenFixture::SetUp();
    SetupFileInit();
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
    OldCwd = LoadDemoSetup(Dir);
  }
  void TearDown() override {
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
    SetupScreenFixture::TearDown();
  }

  std::string SetupPath() const { return Env.SetupDirectory + "KVRUTILS.DFT"; }
};

}  // namespace kelvor::test
