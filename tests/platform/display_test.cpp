#include "platform/display.h"
#include "tests/support/png_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <thread>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kelvor::platform {
namespace {

using test::PngPicture;
using test::ReadPng;

// Every colour of the palette, in stripes that change along both axes.
std::vector<uint8_t> TestPicture(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = (x / 8 + y) % 16;
  return pixels;
}

// The picture's pixels as the image holds them: the palette colour of each.
void ExpectImageOf(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
  PngPicture image = ReadPng(path);
  ASSERT_EQ(image.Width, width);
  ASSERT_EQ(image.Height, height);
  int wrong = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    PaletteColour c = PaletteRgb(pixels[i]);
    if (image.Rgb[i * 3] != c.Red || image.Rgb[i * 3 + 1] != c.Green || image.Rgb[i * 3 + 2] != c.Blue) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

// A 16x16 block: black with a white border, wherever it lies.
MouseCursor BlockCursor() {
  MouseCursor cursor;
  cursor.ScreenMask.fill(0x0000);
  cursor.CursorMask.fill(0x8001);
  cursor.CursorMask[0] = cursor.CursorMask[15] = 0xFFFF;
  cursor.HotX = 8;
  cursor.HotY = 8;
  return cursor;
}

class DisplayTest : public ::testing::Test {
 protected:
  test::ScopedEnv NoShot{"TQSHOT", nullptr};  // a test sets its own
  test::TempDir Dir;
  void SetUp() override { InputInit(); }
  void TearDown() override { DisplayShutdown(); }
};

TEST_F(DisplayTest, HeadlessShotIsTheLastPictureInTheEgaColours) {
  test::ScopedEnv mode("TQDISPLAY", "headless");
  test::ScopedEnv shot("TQSHOT", (Dir / "screen.png").c_str());
  DisplayInit(640, 350);
  EXPECT_FALSE(DisplayHasWindow());
  std::vector<uint8_t> first(640 * 350, 4);
  DisplayPresent(first.data(), 640, 350);
  std::vector<uint8_t> picture = TestPicture(640, 350);
  DisplayPresent(picture.data(), 640, 350);
  std::vector<uint8_t> shown = picture;
  // The display keeps its own copy: what the caller does to its buffer
  // later is not shown until presented.
  std::fill(picture.begin(), picture.end(), 1);
  DisplayShutdown();
  EXPECT_EQ(test::ReadWholeFile(Dir / "screen.png").substr(0, 4), "\x89PNG");
  ExpectImageOf(Dir / "screen.png", shown, 640, 350);
}

TEST_F(DisplayTest, ImagesHoldTheEgaColoursAndBlackAndWhiteInTwoColours) {
  InitGraphics();
  const uint8_t pixels[4] = {0, 6, 9, 15};
  ASSERT_TRUE(WriteScreenPng(Dir / "ega.png", pixels, 4, 1));
  EXPECT_EQ(ReadPng(Dir / "ega.png").Rgb,
            (std::vector<uint8_t>{0, 0, 0, 0xAA, 0x55, 0, 0x55, 0x55, 0xFF, 0xFF, 0xFF, 0xFF}));
  // Two colours: the framebuffer holds 0 and 1, shown black and white.
  ASSERT_EQ(InitGraphics(GraphicsMode::Ega, 2), GraphicsOk);
  const uint8_t mono[2] = {0, 1};
  ASSERT_TRUE(WriteScreenPng(Dir / "mono.png", mono, 2, 1));
  EXPECT_EQ(ReadPng(Dir / "mono.png").Rgb, (std::vector<uint8_t>{0, 0, 0, 0xFF, 0xFF, 0xFF}));
  InitGraphics();
}

TEST_F(DisplayTest, ShotFollowsAChangeOfSize) {
  test::ScopedEnv mode("TQDISPLAY", "headless");
  test::ScopedEnv shot("TQSHOT", (Dir / "vga.png").c_str());
  DisplayInit(640, 350);
  std::vector<uint8_t> vga = TestPicture(640, 480);
  DisplayPresent(vga.data(), 640, 480);
  DisplayShutdown();
  ExpectImageOf(Dir / "vga.png", vga, 640, 480);
}

TEST_F(DisplayTest, NoShotWithoutTqshot) {
  test::ScopedEnv mode("TQDISPLAY", "headless");
  test::ScopedEnv shot("TQSHOT", nullptr);
  DisplayInit(640, 350);
  std::vector<uint8_t> picture = TestPicture(640, 350);
  DisplayPresent(picture.data(), 640, 350);
  DisplayShutdown();
  EXPECT_TRUE(std::filesystem::is_empty(Dir.Path));
}

TEST_F(DisplayTest, WriteScreenPngWritesEveryColourAndRefusesBadCalls) {
  std::vector<uint8_t> picture = TestPicture(37, 21);
  ASSERT_TRUE(WriteScreenPng(Dir / "small.png", picture.data(), 37, 21));
  ExpectImageOf(Dir / "small.png", picture, 37, 21);
  EXPECT_FALSE(WriteScreenPng(Dir / "no/such/dir/x.png", picture.data(), 37, 21));
  EXPECT_FALSE(WriteScreenPng(Dir / "empty.png", picture.data(), 0, 21));
  EXPECT_FALSE(WriteScreenPng(Dir / "null.png", nullptr, 37, 21));
  EXPECT_FALSE(std::filesystem::exists(Dir / "empty.png"));
}

TEST_F(DisplayTest, NoWindowToShowIsRefusedSayingWhatToSet) {
  test::ScopedEnv mode("TQDISPLAY", nullptr);
  // No video device at all, and SDL's offscreen driver, which starts where
  // there is no display and shows nothing.
  for (const char* driver : {"no-such-video-driver", "offscreen"}) {
    SCOPED_TRACE(driver);
    test::ScopedEnv sdlDriver("SDL_VIDEODRIVER", driver);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DisplayInit(640, 350));
    EXPECT_FALSE(DisplayHasWindow());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no graphical display"), std::string::npos) << said;
    EXPECT_NE(said.find("TQDISPLAY=headless"), std::string::npos) << said;
    DisplayShutdown();
  }
  // Headless was asked for: no window is wanted.
  test::ScopedEnv headless("TQDISPLAY", "headless");
  test::ScopedEnv sdlDriver("SDL_VIDEODRIVER", "offscreen");
  EXPECT_TRUE(DisplayInit(640, 350));
}

TEST(ShownImage, PointerIsAndedAndXoredOverThePictureAndClipped) {
  const int w = 32, h = 24;
  std::vector<uint8_t> picture(w * h, 7);  // light grey
  picture[5 * w + 22] = 2;                 // one green pixel under the pointer
  // Each row: the left half black (screen mask 0), the right half kept; the
  // second quarter of each half inverted (cursor mask 1).
  MousePointer pointer;
  pointer.Cursor.ScreenMask.fill(0x00FF);
  pointer.Cursor.CursorMask.fill(0x0F0F);
  std::vector<uint32_t> argb(w * h);
  auto colour = [&](int x, int y) { return argb[y * w + x]; };
  auto ega = [](int index) {
    PaletteColour c = PaletteRgb(index);
    return 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
  };

  ComposeShownImage(picture.data(), w, h, pointer, argb.data());  // hidden
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(colour(x, y), ega(picture[y * w + x])) << x << "," << y;

  pointer.Shown = true;
  pointer.X = 10;
  pointer.Y = 2;
  ComposeShownImage(picture.data(), w, h, pointer, argb.data());
  EXPECT_EQ(colour(10, 2), ega(0));        // black
  EXPECT_EQ(colour(14, 2), ega(15));       // black inverted: white
  EXPECT_EQ(colour(18, 2), ega(7));        // kept
  EXPECT_EQ(colour(22, 17), ega(7 ^ 15));  // kept and inverted: dark grey
  EXPECT_EQ(colour(22, 5), ega(2 ^ 15));   // green inverted: light magenta
  EXPECT_EQ(colour(20, 5), ega(7));
  EXPECT_EQ(colour(9, 2), ega(7));         // beside the shape
  EXPECT_EQ(colour(26, 2), ega(7));
  EXPECT_EQ(colour(10, 1), ega(7));        // above it
  EXPECT_EQ(colour(10, 18), ega(7));       // below it

  // The hot spot sits on the mouse position; what falls outside the
  // picture is left out at every edge.
  pointer.Cursor.HotX = 8;
  pointer.Cursor.HotY = 8;
  pointer.X = 0;
  pointer.Y = 0;
  ComposeShownImage(picture.data(), w, h, pointer, argb.data());
  EXPECT_EQ(colour(0, 0), ega(7));
  EXPECT_EQ(colour(4, 7), ega(7 ^ 15));
  EXPECT_EQ(colour(8, 0), ega(7));
  EXPECT_EQ(colour(0, 8), ega(7));
  pointer.X = w - 1;
  pointer.Y = h - 1;
  pointer.Cursor.HotX = pointer.Cursor.HotY = 0;
  ComposeShownImage(picture.data(), w, h, pointer, argb.data());
  EXPECT_EQ(colour(w - 1, h - 1), ega(0));
  EXPECT_EQ(colour(w - 2, h - 1), ega(7));
  pointer.X = -40;  // wholly outside: nothing drawn, nothing written out of bounds
  pointer.Y = 1000;
  ComposeShownImage(picture.data(), w, h, pointer, argb.data());
  EXPECT_EQ(colour(w - 1, h - 1), ega(7));
}

TEST(Letterbox, KeepsFourToThreeCentred) {
  struct Case {
    int W, H;
    DisplayRect Want;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},     {960, 720, {0, 0, 960, 720}},
      {1000, 480, {180, 0, 640, 480}},  {640, 1000, {0, 260, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}}, {801, 600, {0, 0, 800, 600}},
      {1, 1, {0, 0, 1, 0}},             {0, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    DisplayRect r = LetterboxRect(c.W, c.H);
    EXPECT_EQ(r.X, c.Want.X) << c.W << "x" << c.H;
    EXPECT_EQ(r.Y, c.Want.Y) << c.W << "x" << c.H;
    EXPECT_EQ(r.W, c.Want.W) << c.W << "x" << c.H;
    EXPECT_EQ(r.H, c.Want.H) << c.W << "x" << c.H;
  }
}

// The least window shows every row and column of the picture: at least its
// own size, in 4:3. A smaller drawing area gets that rectangle from its top
// left corner rather than a picture shrunk by dropping rows and columns.
TEST(Letterbox, NeverShrinksThePictureBelowItsOwnSize) {
  struct Least {
    int W, H, WantW, WantH;
  };
  for (const Least& c : {Least{640, 350, 640, 480}, Least{640, 480, 640, 480}, Least{300, 400, 534, 401},
                         Least{0, 350, 0, 0}}) {
    DisplayRect r = LeastWindowRect(c.W, c.H);
    EXPECT_EQ(r.W, c.WantW) << c.W << "x" << c.H;
    EXPECT_EQ(r.H, c.WantH) << c.W << "x" << c.H;
  }
  struct Case {
    int W, H;
    DisplayRect Want;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}}, {1000, 480, {180, 0, 640, 480}}, {640, 480, {0, 0, 640, 480}},
      {639, 480, {0, 0, 640, 480}}, {400, 300, {0, 0, 640, 480}},    {1280, 400, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    DisplayRect r = PictureRect(c.W, c.H, 640, 350);
    EXPECT_EQ(r.X, c.Want.X) << c.W << "x" << c.H;
    EXPECT_EQ(r.Y, c.Want.Y) << c.W << "x" << c.H;
    EXPECT_EQ(r.W, c.Want.W) << c.W << "x" << c.H;
    EXPECT_EQ(r.H, c.Want.H) << c.W << "x" << c.H;
  }
}

TEST_F(DisplayTest, HeadlessLeavesWindowPointsAlone) {
  test::ScopedEnv mode("TQDISPLAY", "headless");
  DisplayInit(640, 350);
  int x = 1234, y = -5;
  WindowToScreen(x, y);
  EXPECT_EQ(x, 1234);
  EXPECT_EQ(y, -5);
}

// The real window: runs where there is an X display (CI runs it under
// Xvfb).
class DisplayWindow : public DisplayTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    DisplayTest::SetUp();
  }
  static SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 100; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
  // Each screen height opens its window in a process of its own: SDL's X11
  // driver, shut down and started again in one process, can fail to reconnect
  // while the display is busy.
  static void ExpectWindowNeverSmallerThanTheScreen(int height) {
    test::ScopedEnv mode("TQDISPLAY", nullptr);
    ASSERT_TRUE(DisplayInit(640, height));
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, 480);
    SDL_GetWindowMinimumSize(window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    SDL_SetWindowSize(window, 400, 300);
    for (int i = 0; i < 20; ++i) {
      DisplayPumpEvents();
      SDL_Delay(10);
    }
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, 480);
    DisplayShutdown();
  }
  // Resizes the window and waits until the display has seen the new size.
  static void Resize(int width, int height) {
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, width, height);
    for (int i = 0; i < 200; ++i) {
      DisplayPumpEvents();
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      if (w == width && h == height) return;
      SDL_Delay(10);
    }
    FAIL() << "the window did not take the size " << width << "x" << height;
  }
};

TEST_F(DisplayWindow, OpensTitledWindowAndMapsMouseThroughTheLetterbox) {
  test::ScopedEnv mode("TQDISPLAY", nullptr);
  DisplayInit(640, 350);
  ASSERT_TRUE(DisplayHasWindow());
  ASSERT_NE(TheWindow(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(TheWindow()), "KELVOR");
  std::vector<uint8_t> picture = TestPicture(640, 350);
  DisplayPresent(picture.data(), 640, 350);

  Resize(1200, 600);  // 800x600 picture area from x 200
  struct Case {
    int WindowX, WindowY, ScreenX, ScreenY;
  };
  const Case cases[] = {
      {200, 0, 0, 0}, {999, 599, 639, 349}, {600, 300, 320, 175}, {100, 300, 0, 175}, {1150, -3, 639, 0},
  };
  for (const Case& c : cases) {
    int x = c.WindowX, y = c.WindowY;
    WindowToScreen(x, y);
    EXPECT_EQ(x, c.ScreenX) << c.WindowX << "," << c.WindowY;
    EXPECT_EQ(y, c.ScreenY) << c.WindowX << "," << c.WindowY;
    // And back: the window point of a pixel lies on that pixel.
    int wx = c.ScreenX, wy = c.ScreenY;
    ScreenToWindow(wx, wy);
    WindowToScreen(wx, wy);
    EXPECT_EQ(wx, c.ScreenX);
    EXPECT_EQ(wy, c.ScreenY);
  }

  // A mouse event of the window reaches the mouse state in screen pixels.
  // The X server's own pointer is put where the pushed press is, so that a
  // motion event of its own arriving meanwhile agrees with it.
  SDL_WarpMouseInWindow(TheWindow(), 999, 599);
  ReadMouse();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(TheWindow());
  motion.motion.x = 600;
  motion.motion.y = 300;
  SDL_PushEvent(&motion);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = motion.motion.windowID;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 999;
  press.button.y = 599;
  SDL_PushEvent(&press);
  MouseState mouse = ReadMouse();
  EXPECT_EQ(mouse.X, 639);
  EXPECT_EQ(mouse.Y, 349);
  EXPECT_TRUE(mouse.Left);
  EXPECT_FALSE(mouse.Right);
}

// A window shrunk as far as it goes still shows every row and column of the
// screen, in either mode: it keeps the least 4:3 size that holds it.
TEST_F(DisplayWindow, TheEgaWindowIsNeverSmallerThanTheScreen) { ExpectWindowNeverSmallerThanTheScreen(350); }
TEST_F(DisplayWindow, TheVgaWindowIsNeverSmallerThanTheScreen) { ExpectWindowNeverSmallerThanTheScreen(480); }

TEST_F(DisplayWindow, ShotNeverHoldsThePointer) {
  test::ScopedEnv mode("TQDISPLAY", nullptr);
  test::ScopedEnv shot("TQSHOT", (Dir / "window.png").c_str());
  DisplayInit(640, 350);
  ASSERT_TRUE(DisplayHasWindow());
  SetMouseCursor(BlockCursor());
  ShowMousePointer(true);
  SetMousePosition(320, 175);
  std::vector<uint8_t> picture = TestPicture(640, 350);
  DisplayPresent(picture.data(), 640, 350);
  SetMousePosition(20, 20);  // drawn again at the new place
  DisplayPumpEvents();
  DisplayPresent(picture.data(), 640, 350);
  DisplayShutdown();
  EXPECT_FALSE(DisplayHasWindow());
  ExpectImageOf(Dir / "window.png", picture, 640, 350);
}

// The wait for input sleeps on the window's events: it ends at the next
// one, however long its timeout, and otherwise takes its timeout without
// keeping the processor busy. A press and a release in the same wait are
// both read.
TEST_F(DisplayWindow, WaitForInputEndsAtTheNextEventAndIdlesOtherwise) {
  test::ScopedEnv mode("TQDISPLAY", nullptr);
  ASSERT_TRUE(DisplayInit(640, 350));
  ASSERT_NE(TheWindow(), nullptr);
  Uint32 window = SDL_GetWindowID(TheWindow());
  // Waits of 300 ms for 0.9 s: with no input, three or so, and the window's
  // own few events (mapping, exposure) may end one or two early.
  double start = MonotonicSeconds();
  std::clock_t cpu = std::clock();
  int waits = 0;
  while (MonotonicSeconds() - start < 0.9) {
    DisplayWaitEvents(300);
    ++waits;
  }
  double waited = MonotonicSeconds() - start;
  double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_LE(waits, 10);
  EXPECT_LT(cpuSeconds, 0.05 * waited);

  std::thread clicker([window] {
    SleepMs(100);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = window;
      e.button.button = SDL_BUTTON_LEFT;
      SDL_PushEvent(&e);
    }
  });
  start = MonotonicSeconds();
  DisplayWaitEvents(5000);
  waited = MonotonicSeconds() - start;
  clicker.join();
  DisplayWaitEvents(0);  // whatever came with the first event
  EXPECT_LT(waited, 2.0);
  EXPECT_TRUE(ReadMouse().Left);
  EXPECT_FALSE(ReadMouse().Left);
}

TEST_F(DisplayWindow, ClosingTheWindowAsksForTheEndKey) {
  test::ScopedEnv mode("TQDISPLAY", nullptr);
  DisplayInit(640, 350);
  ASSERT_TRUE(DisplayHasWindow());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  ASSERT_TRUE(KeyWaiting());
  KeyEvent key = ReadKey();
  EXPECT_EQ(key.Scan, 92);  // Shift-F9
  EXPECT_EQ(key.Char, 0);
}

}  // namespace
}  // namespace kelvor::platform
