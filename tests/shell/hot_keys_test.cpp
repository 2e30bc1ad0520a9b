#include "shell/hot_keys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "shell/users.h"
#include "tests/platform/scoped_env.h"
#include "tests/shell/shell_display_fixture.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

std::vector<uint8_t> PageCopy() {
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  return {page.begin(), page.end()};
}

// The command processor is a script that notes each run and its arguments.
struct HotKeysTest : test::ShellDisplayTest {
  std::string Script = Cwd / "fake-shell";
  std::string Runs = Cwd / "runs.txt";
  std::unique_ptr<test::ScopedEnv> Shell;

  void SetUp() override {
    test::ShellDisplayTest::SetUp();
    test::WriteWholeFile(Script, "#!/bin/sh\n{ echo run; for a in \"$@\"; do echo \"[$a]\"; done; } >> '" + Runs + "'\n");
    chmod(Script.c_str(), 0755);
    Shell = std::make_unique<test::ScopedEnv>("SHELL", Script.c_str());
    FixedBlocks.Misc.ShellCommand = "";
    InstallShellKeys();
    InstallMemoryStatusKey();
  }
  void TearDown() override {
    Shell.reset();
    FixedBlocks.Misc.ShellCommand = "";
    Keyboard.HotKeys = HotKeyTable{};
    test::ShellDisplayTest::TearDown();
  }
  void LogIn(int16_t level) {
    Users.Current = 1;
    Users.Level = level;
  }
  std::string TakeRuns() {
    std::string runs = test::ReadWholeFile(Runs);
    std::filesystem::remove(Runs);
    return runs;
  }
};

TEST_F(HotKeysTest, ShellKeysServeOnlyALoggedInUserBelowLevelTenAndNeverPlayback) {
  struct Case {
    const char* What;
    bool LoggedIn;
    int16_t Level;
    bool Playback;
    bool Runs;
  };
  const Case cases[] = {
      {"before login", false, 0, false, false}, {"level 0", true, 0, false, true},
      {"level 9", true, 9, false, true},        {"level 10", true, 10, false, false},
      {"level 40", true, 40, false, false},     {"during playback", true, 0, true, false},
  };
  FixedBlocks.Misc.ShellCommand = "ls -l";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    UsersInit();
    if (c.LoggedIn) LogIn(c.Level);
    for (int key : {4, 5}) {
      Env.PlayingBack = c.Playback;
      ShellP(key == 4);
      Env.PlayingBack = false;
      EXPECT_EQ(TakeRuns(), !c.Runs ? "" : key == 4 ? "run\n[-c]\n[ls -l]\n" : "run\n") << "Shift-F" << key;
    }
  }
}

TEST_F(HotKeysTest, ShiftF4RunsTheConfiguredCommandAsOneArgumentAndRestoresTheScreen) {
  LogIn(0);
  FixedBlocks.Misc.ShellCommand = "echo a; b \"c\"";
  platform::SetColour(4);
  platform::Bar(100, 100, 300, 200);
  std::vector<uint8_t> before = PageCopy();
  // Through the keyboard, as any input loop meets it: the hot key is served
  // inside (the caller sees 0) and the next key is delivered after it.
  test::PushShiftF(4);
  test::PushText("x");
  uint8_t ch = 0;
  testing::internal::CaptureStdout();
  GetCommand(ch);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  GetCommand(ch);
  EXPECT_EQ(Keyboard.CommandCode, CmdChar);
  EXPECT_EQ(ch, 'x');
  EXPECT_EQ(TakeRuns(), "run\n[-c]\n[echo a; b \"c\"]\n");
  EXPECT_EQ(out, "");  // no reminder when a command runs
  EXPECT_EQ(PageCopy(), before);
  EXPECT_FALSE(std::filesystem::exists(Dir / "SCREEN.$$$"));
  EXPECT_FALSE(Mouse.Hidden);
}

TEST_F(HotKeysTest, WithoutACommandBothKeysRunAnInteractiveShellAfterTheReminder) {
  LogIn(5);
  for (int key : {4, 5}) {
    SCOPED_TRACE(key);
    test::PushShiftF(key);
    test::PushText("x");
    uint8_t ch = 0;
    testing::internal::CaptureStdout();
    GetCommand(ch);
    std::string reminder = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reminder, "\nType exit to return to KELVOR.\n");
    EXPECT_EQ(TakeRuns(), "run\n");
    GetCommand(ch);
    EXPECT_EQ(ch, 'x');
    // The reminder is true: a real command processor ends at the word it
    // names, and what is typed after it is never run.
    std::size_t at = reminder.find("Type ");
    ASSERT_NE(at, std::string::npos);
    std::string word = reminder.substr(at + 5, reminder.find(' ', at + 5) - at - 5);
    for (const char* shell : {"/bin/sh", "/bin/bash", "/bin/dash", "/bin/zsh"}) {
      if (!std::filesystem::exists(shell)) continue;
      std::string command = "printf '%s\\necho STILL RUNNING\\n' '" + word + "' | " + shell + " 2>&1";
      std::string said;
      if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) said.append(buffer, n);
        pclose(p);
      }
      EXPECT_EQ(said.find("STILL RUNNING"), std::string::npos) << shell << " after " << word << ": " << said;
    }
  }
  // Shift-F5 ignores a configured command.
  FixedBlocks.Misc.ShellCommand = "make";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(PlainShell());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(TakeRuns(), "run\n");
}

TEST_F(HotKeysTest, MemoryStatusPutsTheFiguresIntoItsLines) {
  // 300 KB free once the six lines (648 bytes) are loaded.
  platform::SetHeapBudget(platform::HeapTaken() + 300 * 1024 + 1000);
  Windows.WindowsSaved = 8;
  Windows.StripFilesWritten = 2;
  PrepareMemoryStatus();
  std::vector<std::string> texts;
  for (const DisplayLine& line : Dialogs.TextLines.Nodes) texts.push_back(line.Text.str());
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].find("SHARED"), std::string::npos);
  EXPECT_EQ(texts[1], "Free memory          :   300 KB");
  EXPECT_EQ(texts[2], "Largest free block   :   300 KB");
  EXPECT_EQ(texts[3], "Parts list on disk   :     0 %");
  EXPECT_EQ(texts[4], "Windows saved to disk:    25 %");
  EXPECT_EQ(texts[5], "Stations             :     1");

  // Nothing saved yet: the share is 0, not a division by zero.
  Windows.WindowsSaved = 0;
  Windows.StripFilesWritten = 0;
  PrepareMemoryStatus();
  EXPECT_EQ(std::next(Dialogs.TextLines.Nodes.begin(), 4)->Text.str(), "Windows saved to disk:     0 %");

  // No limit on the heap: 2097151 KB free, seven digits. Every figure then
  // takes seven places, so that the column stays straight.
  platform::SetHeapBudget(-1);
  PrepareMemoryStatus();
  texts.clear();
  for (const DisplayLine& line : Dialogs.TextLines.Nodes) texts.push_back(line.Text.str());
  EXPECT_EQ(texts[1], "Free memory          : 2097151 KB");
  EXPECT_EQ(texts[2], "Largest free block   : 2097151 KB");
  EXPECT_EQ(texts[3], "Parts list on disk   :       0 %");
  EXPECT_EQ(texts[5], "Stations             :       1");
}

TEST_F(HotKeysTest, MemoryStatusOfASharedInstallationUsesItsOwnText) {
  test::WriteWholeFile(Cwd / "KELVOR.MU", std::string(64, '\0'));
  OpenMultiUserFile();
  ASSERT_TRUE(DosFiles.MultiUser);
  ClaimStation();
  PrepareMemoryStatus();
  ASSERT_EQ(CountListNodes(Dialogs.TextLines), 6);
  EXPECT_NE(Dialogs.TextLines.Nodes.front().Text.str().find("SHARED"), std::string::npos);
  // Seven places: the heap has no limit here, and its figures take seven.
  EXPECT_EQ(Dialogs.TextLines.Nodes.back().Text.str(), "Stations signed on   :       1");
  ReleaseStation();
  CloseMultiUserFile();
}

TEST_F(HotKeysTest, ShiftF10ShowsTheBoxAndGivesTheCallerItsDialogBack) {
  // A caller in the middle of its own dialog text.
  DisplayLine& own = GetNewLink(Dialogs.TextLines);
  own.Row = 1;
  own.Column = 2;
  own.Text = "the caller's line";
  test::PushShiftF(10);
  test::PushF1();  // closes box 160
  test::PushText("x");
  uint8_t ch = 0;
  GetCommand(ch);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);  // the command code is cleared
  GetCommand(ch);
  EXPECT_EQ(Keyboard.CommandCode, CmdChar);
  EXPECT_EQ(ch, 'x');
  ASSERT_EQ(CountListNodes(Dialogs.TextLines), 1);
  EXPECT_EQ(Dialogs.TextLines.Nodes.front().Text.str(), "the caller's line");
  EXPECT_EQ(Dialogs.Current, 0);
}

}  // namespace
}  // namespace kelvor
