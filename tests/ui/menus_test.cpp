#include "ui/menus.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tests/support/png_picture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

// The toolkit's check menus in resources/menus.txt.
constexpr int16_t TopMenu = 1016;
constexpr int16_t SecondMenu = 1017;
constexpr int16_t ThirdMenu = 1018;
constexpr int16_t MissingMenu = 649;

// What the operations saw: one entry per call, "name@depth".
std::vector<std::string> Calls;
void Note(const std::string& name) { Calls.push_back(name + "@" + std::to_string(Menus.Depth)); }

int16_t SecondChoice = 1;
int16_t ThirdChoice = 1;

bool CountTop() { return Note("top"), true; }
bool CountSecond() { return Note("second"), true; }
bool CountThird() { return Note("third"), true; }
bool OpenThird() {
  Note("open3");
  static const std::array<MenuOp, 2> ops = {CountThird, LeaveAllMenus};
  RunMenu("", ThirdMenu, ops, ThirdChoice);
  return true;
}
bool OpenSecond() {
  Note("open2");
  static const std::array<MenuOp, 2> ops = {OpenThird, CountSecond};
  RunMenu("", SecondMenu, ops, SecondChoice);
  return true;
}
bool LeaveThis() {
  Note("leave-this");
  Menus.LeaveThisMenu = true;
  return true;
}
bool OpenSecondThatLeaves() {
  Note("open2");
  static const std::array<MenuOp, 2> ops = {LeaveThis, CountSecond};
  RunMenu("", SecondMenu, ops, SecondChoice);
  return true;
}
bool TitleItem() { return Note("title-item"), true; }

// The screen shot hot key: the shown page as a PNG, with the menu window's
// place and the highlighted item at that moment.
std::string ShotPath;
TextWindow ShotWindow;
bool SaveShot() {
  ShotWindow = Windows.Slots[PickDialogs.MenuListWin];
  std::span<const uint8_t> page = platform::PagePixels(Screen.ShowPage);
  platform::WriteScreenPng(ShotPath, page.data(), platform::GetMaxX() + 1, platform::GetMaxY() + 1);
  return true;
}

using test::ReadPng;
using Png = test::PngPicture;

// The share of the band of text row Row of window W (work-area
// coordinates) that shows palette colour Colour in the image.
double RowShare(const Png& png, const TextWindow& w, int row, int colour) {
  platform::PaletteColour c = platform::PaletteRgb(colour);
  int hits = 0, all = 0;
  for (int y = w.Top + (row - 1) * w.LineHeight + 1; y <= w.Top + row * w.LineHeight; ++y) {
    for (int x = w.Left; x < w.Left + w.Columns * w.CharWidth; ++x) {
      std::size_t at = (static_cast<std::size_t>(y + WorkAreaTop) * png.Width + x + WorkAreaLeft) * 3;
      hits += png.Rgb[at] == c.Red && png.Rgb[at + 1] == c.Green && png.Rgb[at + 2] == c.Blue;
      ++all;
    }
  }
  return all ? static_cast<double>(hits) / all : 0;
}

struct MenuTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    InitPickListDialogs();
    InitMenuUnit();
    DrawScreenFrame("");
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"menus.txt"}));
    Calls.clear();
    SecondChoice = ThirdChoice = 1;
  }
  void TearDown() override {
    if (Env.PlayingBack) EndPlayback();
    Env.PlayingBack = false;
    Keyboard.HotKeys = HotKeyTable{};
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
  }

  // Compiles Script with the event-script tool and starts playing it back.
  void PlayScript(const std::string& script) {
    test::WriteWholeFile(Dir / "menus.txt", script);
    test::ProgramRun run = test::RunProgram(
        "/bin/sh", {"-c", test::BuiltProgram("tools/event-script") + " compile menus.txt MENUS.RP 2>&1"},
        Dir.Path.string(), {});
    ASSERT_EQ(run.Status, 0) << run.Output;
    ASSERT_EQ(platform::OpenFile(Env.EventFile, Dir / "MENUS.RP", platform::FileMode::ReadOnly), platform::IoOk);
    Env.PlayingBack = true;
    Env.RunStartTime = platform::MonotonicSeconds();
    StartPlayback();
  }
};

void PushChar(char c) { platform::PushKey(0, static_cast<uint8_t>(c)); }
void PushEnter() { platform::PushKey(28, 13); }
void PushDown() { platform::PushKey(80, 0); }

TEST_F(MenuTest, ThreeLevelTreeRunsEndToEndFromAnEventScript) {
  ShotPath = Dir / "third.png";
  constexpr uint8_t CmdShiftF5 = 16;
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF5)] = SaveShot;
  PlayScript(
      "type \"b\"      # top: count\n"
      "key Esc         # ignored in the top menu\n"
      "type \"a\"      # top: the second level\n"
      "type \"b\"      # second: count\n"
      "click 40,5      # the escape zone of the title bar leaves the second level\n"
      "type \"a\"      # top: the second level again\n"
      "type \"a\"      # second: the third level\n"
      "key Down        # third: item 2 highlighted\n"
      "key Shift-F5    # the screen shot\n"
      "key Up\n"
      "key Enter       # third: count\n"
      "type \"b\"      # third: leave all menus\n"
      "key Esc         # never read: every menu has closed\n");
  if (HasFatalFailure()) return;
  static const std::array<MenuOp, 3> ops = {OpenSecond, CountTop, LeaveAllMenus};
  int16_t choice = 1;
  RunMenu("", TopMenu, ops, choice);

  EXPECT_EQ(Calls, (std::vector<std::string>{"top@1", "open2@1", "second@2", "open2@1", "open3@2", "third@3"}));
  EXPECT_EQ(Menus.Depth, 0);
  EXPECT_TRUE(Menus.LeaveAll);
  EXPECT_EQ(choice, 1);        // the top menu's last pick: the second level
  EXPECT_EQ(ThirdChoice, 2);   // the leave entry
  EXPECT_EQ(SecondChoice, 1);
  // No menu showed itself again after the leave entry: the last key is unread.
  ASSERT_TRUE(Env.PlayingBack);
  EXPECT_EQ(Keyboard.Playback.Code, CmdEscape);

  // The shot: the third level's list with its second row in inverse video.
  Png png = ReadPng(ShotPath);
  ASSERT_EQ(png.Width, 640);
  ASSERT_EQ(png.Height, 350);
  ASSERT_GE(ShotWindow.Rows, 2);
  const ColourPair pair = Screen.Pairs[1];  // pair 2, the menus' colours
  EXPECT_GT(RowShare(png, ShotWindow, 2, pair.Ink), 0.6);
  EXPECT_GT(RowShare(png, ShotWindow, 1, pair.Paper), 0.6);
}

TEST_F(MenuTest, NoHookEntryShowsTheMenuAgainOnTheSameItem) {
  static const std::array<MenuOp, 3> ops = {NoHook, NoHook, LeaveAllMenus};
  // Item 2 twice, then one down: the leave entry. Had the menu come back on
  // item 1, the last Enter would pick item 2 and the keys would run out.
  PushDown();
  PushEnter();
  PushEnter();
  PushDown();
  PushEnter();
  int16_t choice = 1;
  EXPECT_NO_THROW(RunMenu("", TopMenu, ops, choice));
  EXPECT_EQ(choice, 3);
  EXPECT_TRUE(Menus.LeaveAll);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(MenuTest, MenuReopensOnTheCallersChoice) {
  static const std::array<MenuOp, 3> ops = {CountTop, CountTop, LeaveAllMenus};
  PushEnter();
  int16_t choice = 3;
  RunMenu("", TopMenu, ops, choice);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(choice, 3);
}

TEST_F(MenuTest, GivenTitleKeepsItemOneAsAnEntry) {
  // With a title of its own the third menu has three entries: its title
  // item, "A. Count" and "B. Leave"; "b" is then entry 3.
  static const std::array<MenuOp, 3> ops = {TitleItem, CountThird, LeaveAllMenus};
  PushEnter();
  PushChar('b');
  int16_t choice = 1;
  RunMenu("GIVEN TITLE", ThirdMenu, ops, choice);
  EXPECT_EQ(Calls, (std::vector<std::string>{"title-item@1"}));
  EXPECT_EQ(choice, 3);
}

TEST_F(MenuTest, LeaveThisMenuClosesOnlyTheMenuItWasSetIn) {
  static const std::array<MenuOp, 3> ops = {OpenSecondThatLeaves, CountTop, LeaveAllMenus};
  PushChar('a');  // top: the second level
  PushChar('a');  // second: its operation asks to close it
  PushChar('b');  // top again: count
  PushChar('c');  // leave
  int16_t choice = 1;
  RunMenu("", TopMenu, ops, choice);
  EXPECT_EQ(Calls, (std::vector<std::string>{"open2@1", "leave-this@2", "top@1"}));
  EXPECT_EQ(Menus.Depth, 0);
}

TEST_F(MenuTest, ChoiceBeyondTheTableDoesNothing) {
  // A table of one entry for a menu of three: entries 2 and 3 are not called.
  static const std::array<MenuOp, 1> ops = {LeaveAllMenus};
  PushChar('b');
  PushChar('c');
  PushChar('a');
  int16_t choice = 1;
  EXPECT_NO_THROW(RunMenu("", TopMenu, ops, choice));
  EXPECT_EQ(choice, 1);
  EXPECT_TRUE(Menus.LeaveAll);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(MenuTest, MissingMenuEndsAsEscapeEvenInTheMainMenu) {
  // Nothing is queued: a menu that waited for input would end the run, and
  // one that ignored the escape of its empty list would never return.
  static const std::array<MenuOp, 1> ops = {CountTop};
  int16_t choice = 1;
  EXPECT_NO_THROW(RunMenu("", MissingMenu, ops, choice));
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(Menus.Depth, 0);
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("resource 649"), std::string::npos);
}

TEST_F(MenuTest, LeaveAllEndsEveryMenuForTheRestOfTheRun) {
  EXPECT_FALSE(LeaveAllMenus());
  EXPECT_TRUE(Menus.LeaveAll);
  // A menu started afterwards runs its operation once and returns.
  static const std::array<MenuOp, 3> ops = {OpenSecond, CountTop, LeaveAllMenus};
  PushChar('b');
  int16_t choice = 1;
  RunMenu("", TopMenu, ops, choice);
  EXPECT_EQ(Calls, (std::vector<std::string>{"top@1"}));
  InitMenuUnit();
  EXPECT_FALSE(Menus.LeaveAll);
  EXPECT_EQ(Menus.Depth, 0);
}

}  // namespace
}  // namespace kelvor
