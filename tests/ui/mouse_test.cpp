#include "ui/mouse.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

using test::ScopedEnv;

// The EGA screen (639 x 349) with a side bar of two columns and twelve
// function buttons of 38 pixels.
struct MouseTest : ::testing::Test {
  ScopedEnv Headless{"TQDISPLAY", "headless"};

  void SetUp() override {
    platform::InputInit();
    Env.Recording = Env.PlayingBack = false;
    Env.WindowsHost = false;
    KeyboardUnitInit();
    InitScreenUnit();
    platform::InitGraphics(platform::GraphicsMode::Ega);
    Screen.SideBarWidth = 89;
    Screen.BottomBarHeight = 26;
    Screen.ButtonWidth = (platform::GetMaxX() - 180) / 12;
    InitMouse();
  }
  void TearDown() override { Env.WindowsHost = false; }
};

TEST_F(MouseTest, HeldFunctionButtonGivesItsCommandUntilConsumedThenNothingUntilReleased) {
  ASSERT_EQ(Screen.ButtonWidth, 38);
  // The F3 button: the third of the bar, x 121-159, y 326-346.
  const int x = 2 * (38 + 15) + 15 + 10, y = 336;
  for (int decode = 0; decode < 3; ++decode) {
    Keyboard.CommandCode = CmdNone;
    DecodeMouseClick(x, y, true);
    EXPECT_EQ(Keyboard.CommandCode, CmdF1 + 2);
  }
  Mouse.Armed = false;  // the consumer takes the click
  Keyboard.CommandCode = CmdNone;
  DecodeMouseClick(x, y, true);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  DecodeMouseClick(x, y, false);  // released
  EXPECT_TRUE(Mouse.Armed);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  DecodeMouseClick(x, y, true);
  EXPECT_EQ(Keyboard.CommandCode, CmdF1 + 2);

  // The edges of the first and last buttons.
  const struct {
    int X, Y;
    uint8_t Code;
  } edges[] = {{15, 336, CmdF1},      {53, 336, CmdF1},      {14, 336, CmdNone}, {54, 336, CmdNone},
               {598, 336, CmdF1 + 11}, {636, 336, CmdF1 + 11}, {15, 325, CmdNone}, {15, 347, CmdNone},
               {15, 326, CmdF1},       {15, 346, CmdF1}};
  for (const auto& e : edges) {
    Keyboard.CommandCode = CmdNone;
    DecodeMouseClick(e.X, e.Y, true);
    EXPECT_EQ(Keyboard.CommandCode, e.Code) << e.X << "," << e.Y;
  }
}

TEST_F(MouseTest, FrameZonesSetTheirFlagsAndTheWorkAreaGivesItsCoordinates) {
  enum Flag { None, Top, Bottom, LeftStrip, RightStrip, SideTop, Work };
  const struct {
    int X, Y;
    Flag Expected;
    uint8_t Code;
  } cases[] = {
      {300, 5, None, CmdNone},      // the title bar right of the escape zone
      {40, 5, None, CmdEscape},     // the escape zone
      {85, 14, None, CmdEscape},    {86, 14, None, CmdNone}, {40, 15, None, CmdNone},
      {100, 20, Top, CmdNone},      {100, 319, Bottom, CmdNone}, {5, 100, LeftStrip, CmdNone},
      {545, 100, RightStrip, CmdNone}, {600, 20, SideTop, CmdNone},
      {11, 25, Work, CmdNone},      {539, 314, Work, CmdNone}, {540, 314, None, CmdNone},
      {539, 315, None, CmdNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    Keyboard.CommandCode = CmdNone;
    DecodeMouseClick(c.X, c.Y, true);
    EXPECT_EQ(Keyboard.CommandCode, c.Code);
    EXPECT_EQ(Mouse.TopStrip, c.Expected == Top);
    EXPECT_EQ(Mouse.BottomStrip, c.Expected == Bottom);
    EXPECT_EQ(Mouse.LeftStrip, c.Expected == LeftStrip);
    EXPECT_EQ(Mouse.RightStrip, c.Expected == RightStrip);
    EXPECT_EQ(Mouse.SideTopStrip, c.Expected == SideTop);
    EXPECT_EQ(Mouse.InWorkArea, c.Expected == Work);
    EXPECT_FALSE(Mouse.SideButtonHit);
    EXPECT_EQ(Mouse.WorkX, c.X - 11);
    EXPECT_EQ(Mouse.WorkY, c.Y - 25);
  }
  // Nothing is decoded from a press that is not armed, nor from a release.
  Mouse.Armed = false;
  DecodeMouseClick(40, 5, true);
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  DecodeMouseClick(100, 20, false);
  EXPECT_FALSE(Mouse.TopStrip);
}

TEST_F(MouseTest, SideButtonsOneToTwentyTwoAreDecodedAndNeverTwentyThreeToTwentyFive) {
  for (int n = 1; n <= 22; ++n) {
    DecodeMouseClick(SideButtonX(n) + 20, SideButtonY(n) + 10, true);
    EXPECT_TRUE(Mouse.SideButtonHit) << n;
    EXPECT_EQ(Mouse.SideButton, n);
  }
  for (int n = 23; n <= 25; ++n) {
    DecodeMouseClick(SideButtonX(n) + 20, SideButtonY(n) + 10, true);
    EXPECT_FALSE(Mouse.SideButtonHit) << n;
    EXPECT_EQ(Mouse.SideButton, 0);
  }
  // The button's edges: 38 pixels wide, 22 high.
  DecodeMouseClick(SideButtonX(1) + 37, SideButtonY(1) + 21, true);
  EXPECT_EQ(Mouse.SideButton, 1);
  DecodeMouseClick(SideButtonX(1) + 38, SideButtonY(1), true);
  EXPECT_FALSE(Mouse.SideButtonHit);
  // Without a side bar there are no side buttons.
  Screen.SideBarWidth = 0;
  DecodeMouseClick(600, 35, true);
  EXPECT_FALSE(Mouse.SideButtonHit);
}

TEST_F(MouseTest, HideLevelsNest) {
  EXPECT_TRUE(Mouse.Hidden);  // the reset hides the cursor
  ShowMouse(HideDrawing);
  EXPECT_TRUE(platform::CurrentMousePointer().Shown);
  HideMouse(HideWindow);
  HideMouse(HideDrawing);
  ShowMouse(HideDrawing);
  EXPECT_FALSE(platform::CurrentMousePointer().Shown);
  EXPECT_TRUE(Mouse.Hidden);
  ShowMouse(HideWindow);
  EXPECT_TRUE(platform::CurrentMousePointer().Shown);
  EXPECT_FALSE(Mouse.Hidden);
  EXPECT_EQ(Mouse.HideLevel, 0);
  // A dialog's own drawing does not show the cursor inside it.
  HideMouse(HideDialog);
  HideMouse(HideList);
  ShowMouse(HideList);
  ShowMouse(HideWindow);
  EXPECT_FALSE(platform::CurrentMousePointer().Shown);
  ShowMouse(HideDialog);
  EXPECT_TRUE(platform::CurrentMousePointer().Shown);
}

// Whether pixel (X, Y) of a shape is painted (not left as the screen is).
bool Painted(const platform::MouseCursor& c, int x, int y) {
  uint16_t bit = static_cast<uint16_t>(0x8000 >> x);
  return (c.ScreenMask[y] & bit) == 0 || (c.CursorMask[y] & bit) != 0;
}

TEST_F(MouseTest, ShapesAreSentToTheDisplayExceptUnderWindows) {
  const int hot[MouseShapeCount][2] = {{0, 0}, {0, 0}, {7, 7}, {7, 7}};
  for (int n = 1; n <= MouseShapeCount; ++n) {
    SetMouseShape(n);
    EXPECT_EQ(Mouse.Shape, n);
    const platform::MouseCursor& shown = platform::CurrentMousePointer().Cursor;
    EXPECT_EQ(shown.ScreenMask, MouseShapes[n - 1].ScreenMask);
    EXPECT_EQ(shown.CursorMask, MouseShapes[n - 1].CursorMask);
    EXPECT_EQ(shown.HotX, hot[n - 1][0]);
    EXPECT_EQ(shown.HotY, hot[n - 1][1]);
  }
  // The arrow's and the pencil's points are their hot spots; the target's
  // cross meets round its centre.
  EXPECT_TRUE(Painted(MouseShapes[0], 0, 0));
  EXPECT_FALSE(Painted(MouseShapes[0], 1, 0));
  EXPECT_TRUE(Painted(MouseShapes[1], 0, 0));
  EXPECT_TRUE(Painted(MouseShapes[2], 6, 7) && Painted(MouseShapes[2], 8, 7) && Painted(MouseShapes[2], 7, 6) &&
              Painted(MouseShapes[2], 7, 8));
  EXPECT_TRUE(Painted(MouseShapes[3], 7, 7));

  SetMouseShape(MouseArrow);
  Env.WindowsHost = true;
  SetMouseShape(MouseBusy);
  EXPECT_EQ(Mouse.Shape, MouseArrow);
  EXPECT_EQ(platform::CurrentMousePointer().Cursor.ScreenMask, MouseShapes[0].ScreenMask);
  Env.WindowsHost = false;
  SetMouseShape(9);  // no such shape
  EXPECT_EQ(Mouse.Shape, MouseArrow);
}

TEST_F(MouseTest, PositionsAreSetOnTheScreenOrInTheWorkArea) {
  MoveMouseCursor(200, 100);
  EXPECT_EQ(platform::ReadMouse().X, 200);
  EXPECT_EQ(platform::ReadMouse().Y, 100);
  SetMousePos(0, 0);
  EXPECT_EQ(platform::ReadMouse().X, 11);
  EXPECT_EQ(platform::ReadMouse().Y, 25);
}

int ReleaseAfterTicks = 0;
void ReleaseTheButtonLater() {
  if (--ReleaseAfterTicks == 0) platform::SetMouseForTest(50, 60, false, false);
}

TEST_F(MouseTest, WaitMouseReleaseWaitsForTheButtonAndArms) {
  platform::SetMouseForTest(50, 60, true, false);
  ReleaseAfterTicks = 3;
  platform::InputExhaustedHook = ReleaseTheButtonLater;
  WaitMouseRelease();
  EXPECT_EQ(ReleaseAfterTicks, 0);
  EXPECT_TRUE(Mouse.Armed);
  EXPECT_FALSE(Mouse.LastLeft);

  // Headless, a button that nobody will release ends the run.
  platform::SetMouseForTest(50, 60, true, false);
  KeyboardUnitInit();
  EXPECT_THROW(WaitMouseRelease(), ProgramEnd);
}

TEST_F(MouseTest, WaitClickOrKeyEndsOnAKeyAFrameClickOrAPlainClick) {
  platform::PushKey(61, 0);  // F3
  WaitClickOrKey();
  EXPECT_EQ(Keyboard.CommandCode, CmdF1 + 2);

  platform::SetMouseForTest(40, 5, true, false);  // the escape zone
  WaitClickOrKey();
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);

  // A click in the work area: no command, the position for the caller.
  Mouse.Armed = true;
  platform::SetMouseForTest(111, 125, true, false);
  WaitClickOrKey();
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_TRUE(Mouse.InWorkArea);
  EXPECT_EQ(Mouse.WorkX, 100);
  EXPECT_EQ(Mouse.WorkY, 100);

  // A press that was already consumed waits for a new one.
  Mouse.Armed = false;
  EXPECT_THROW(WaitClickOrKey(), ProgramEnd);
}

// A click of 0 ms on the F3 button and a tap in the work area, each press
// and release arriving together from the window: the waits see them as the
// clicks they are.
TEST_F(MouseTest, ClickWhosePressAndReleaseArriveTogetherIsTaken) {
  auto click = [](int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      platform::InputHandleEvent(e);
    }
  };
  click(2 * (38 + 15) + 15 + 10, 336);
  WaitClickOrKey();
  EXPECT_EQ(Keyboard.CommandCode, CmdF1 + 2);
  WaitMouseRelease();  // the release is still to come, and is taken here
  EXPECT_TRUE(Mouse.Armed);

  click(111, 125);
  WaitClickOrKey();
  EXPECT_EQ(Keyboard.CommandCode, CmdNone);
  EXPECT_TRUE(Mouse.InWorkArea);
  EXPECT_EQ(Mouse.WorkX, 100);
  EXPECT_EQ(Mouse.WorkY, 100);
}

TEST_F(MouseTest, MouseStatesAreRecordedWhenTheyChange) {
  test::TempDir dir;
  std::string path = dir / "MOUSE.RP";
  ASSERT_EQ(platform::CreateFile(Env.EventFile, path, 0600), platform::IoOk);
  Env.Recording = true;
  bool left = false, right = false;
  int x = 0, y = 0;
  platform::SetMouseForTest(30, 40, false, true);
  GetMouseState(left, right, x, y);
  EXPECT_TRUE(right);
  platform::PushKey(28, 13);  // something waiting: the unchanged read does not pause
  GetMouseState(left, right, x, y);
  platform::SetMouseForTest(30, 41, false, false);
  GetMouseState(left, right, x, y);
  Env.Recording = false;
  platform::CloseFile(Env.EventFile);

  ASSERT_EQ(platform::OpenFile(Env.EventFile, path, platform::FileMode::ReadOnly), platform::IoOk);
  int64_t size = 0;
  platform::FileSize(Env.EventFile, size);
  ASSERT_EQ(size, 2 * RecordedEventSize);
  RecordedEventBytes b{};
  platform::ReadAt(Env.EventFile, 0, b.data(), b.size());
  platform::CloseFile(Env.EventFile);
  EXPECT_EQ(b[0], EventKindMouse);
  EXPECT_EQ(b[7], 0);  // the key fields are not the mouse's
  EXPECT_EQ(b[8], 0);
  EXPECT_EQ(b[9], 0);
  EXPECT_EQ(b[10], 1);
  EXPECT_EQ(b[11] | b[12] << 8, 30);
  EXPECT_EQ(b[13] | b[14] << 8, 40);
}

int IdlePolls = 0;
void CountIdlePoll() { ++IdlePolls; }

TEST_F(MouseTest, PollingAnUnchangedMouseKeepsTheProcessorIdle) {
  IdlePolls = 0;
  platform::InputExhaustedHook = CountIdlePoll;
  bool left = false, right = false;
  int x = 0, y = 0;
  std::clock_t cpuStart = std::clock();
  double wallStart = platform::MonotonicSeconds();
  for (int i = 0; i < 50; ++i) GetMouseState(left, right, x, y);
  double wall = platform::MonotonicSeconds() - wallStart;
  double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  EXPECT_EQ(IdlePolls, 50);
  EXPECT_GE(wall, 0.15);
  EXPECT_LT(cpu, 0.05 * wall);
}

}  // namespace
}  // namespace kelvor
