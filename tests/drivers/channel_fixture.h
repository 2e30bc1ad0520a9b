#pragma once
// The output channel's tests: a headless screen with the dialogs and their
// texts, the channel started clean, the personal directory in a fresh
// folder, and an operator who answers the waits from a script while noting
// what the output error dialog says each time it is up.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/configuration.h"
#include "platform/input.h"
#include "setupdata/fixed_blocks.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/pty_pair.h"
#include "tests/support/scripted_input.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/screen_text.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor::test {

// The text rows of each output error dialog the operator saw, from their
// first character on, joined by "|".
inline std::vector<std::string> OutputDialogsSeen;

// Notes the output error dialog when it is up and is answered by a key,
// then takes the next step of the script (keys, or a mouse step that only
// lets time pass).
inline void AnswerWait() {
  if (Dialogs.Current == OutputErrorDialog && !Script.empty() && Script.front().IsKey) {
    std::string rows;
    for (int row = 1; row <= 6; ++row) {
      std::string text = WindowRowText(Dialogs.Window, row);
      rows += (row > 1 ? "|" : "") + text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    }
    OutputDialogsSeen.push_back(rows);
  }
  TakeScriptStep();
}

// The program's current directory is the test folder: a port or file name
// of a device record (at most 30 characters) is a name in it.
class ChannelTest : public ::testing::Test {
 protected:
  HeadlessEgaEnv Ega;
  TempDir Dir;
  std::filesystem::path Before = std::filesystem::current_path();

  void SetUp() override {
    std::filesystem::current_path(Dir.Path);
    StartUnitsOnHeadlessScreen(Dir.Dir());
    InitInputForms();
    InitDialogUnit();
    DrawScreenFrame("");
    ASSERT_TRUE(CompileAndOpenResources(Dir, {"shell.txt", "drivers.txt"}));
    SetWorkView();
    InitOutputChannel();
    FixedBlocksInit();
    StartScript();
    platform::InputExhaustedHook = AnswerWait;
    OutputDialogsSeen.clear();
  }
  void TearDown() override {
    InitOutputChannel();
    FixedBlocksInit();
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
    std::filesystem::current_path(Before);
  }

  static OutputDeviceRecord Device(const std::string& port) {
    OutputDeviceRecord d;
    d.Port = port;
    return d;
  }
  std::string Mirror() const { return ReadWholeFile(Dir / MirrorFileName); }
};

// Bytes written as hexadecimal pairs, for messages that show what differs.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

}  // namespace kelvor::test
