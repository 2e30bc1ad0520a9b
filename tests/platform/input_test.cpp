#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/clock.h"

namespace kelvor::platform {
namespace {

SDL_Keymod Mod(int bits) { return static_cast<SDL_Keymod>(bits); }

TEST(BiosKeys, SdlKeysGiveTheBiosScanCodesAndCharacters) {
  struct Case {
    const char* Name;
    SDL_Keycode Key;
    int Mod;
    int Scan, Char;
  };
  const Case cases[] = {
      {"F1", SDLK_F1, 0, 59, 0},
      {"F10", SDLK_F10, 0, 68, 0},
      {"F11", SDLK_F11, 0, 0x85, 0},
      {"F12", SDLK_F12, 0, 0x86, 0},
      {"Shift-F1", SDLK_F1, KMOD_LSHIFT, 84, 0},
      {"Shift-F9", SDLK_F9, KMOD_RSHIFT, 92, 0},
      {"Shift-F10", SDLK_F10, KMOD_LSHIFT, 93, 0},
      {"Shift-F11", SDLK_F11, KMOD_LSHIFT, 0x87, 0},
      {"Ctrl-F1", SDLK_F1, KMOD_LCTRL, 94, 0},
      {"Alt-F10", SDLK_F10, KMOD_LALT, 113, 0},
      {"Up", SDLK_UP, 0, 72, 0},
      {"Down", SDLK_DOWN, 0, 80, 0},
      {"Left", SDLK_LEFT, 0, 75, 0},
      {"Right", SDLK_RIGHT, 0, 77, 0},
      {"Home", SDLK_HOME, 0, 71, 0},
      {"End", SDLK_END, 0, 79, 0},
      {"PgUp", SDLK_PAGEUP, 0, 73, 0},
      {"PgDn", SDLK_PAGEDOWN, 0, 81, 0},
      {"Ins", SDLK_INSERT, 0, 82, 0},
      {"Del", SDLK_DELETE, 0, 83, 0},
      {"Shift-Del", SDLK_DELETE, KMOD_LSHIFT, 83, 0},
      {"Ctrl-Left", SDLK_LEFT, KMOD_RCTRL, 115, 0},
      {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, 119, 0},
      {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, 132, 0},
      {"Enter", SDLK_RETURN, 0, 28, 13},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 28, 13},
      {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, 28, 10},
      {"Esc", SDLK_ESCAPE, 0, 1, 27},
      {"Backspace", SDLK_BACKSPACE, 0, 14, 8},
      {"Tab", SDLK_TAB, 0, 15, 9},
      {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, 15, 0},
      {"Ctrl-A", SDLK_a, KMOD_LCTRL, 30, 1},
      {"Ctrl-H", SDLK_h, KMOD_LCTRL, 35, 8},
      {"Ctrl-M", SDLK_m, KMOD_RCTRL, 50, 13},
      {"Ctrl-Shift-Y", SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, 21, 25},
      {"Ctrl-Z", SDLK_z, KMOD_LCTRL | KMOD_CAPS, 44, 26},
      {"Ctrl-[", SDLK_LEFTBRACKET, KMOD_LCTRL, 26, 27},
      {"Ctrl-2", SDLK_2, KMOD_LCTRL, 3, 0},
      {"Ctrl-Space", SDLK_SPACE, KMOD_LCTRL, 57, 32},
      {"Alt-X", SDLK_x, KMOD_LALT, 45, 0},
      {"Alt-A", SDLK_a, KMOD_LALT, 30, 0},
      {"Alt-1", SDLK_1, KMOD_LALT, 120, 0},
      {"Alt-0", SDLK_0, KMOD_LALT, 129, 0},
      {"Alt-=", SDLK_EQUALS, KMOD_LALT, 131, 0},
      {"keypad 7 without Num Lock", SDLK_KP_7, 0, 71, 0},
      {"keypad 8 with Num Lock and Shift", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, 72, 0},
      {"keypad . without Num Lock", SDLK_KP_PERIOD, 0, 83, 0},
      {"keypad 0 without Num Lock", SDLK_KP_0, 0, 82, 0},
      {"keypad 5 without Num Lock", SDLK_KP_5, 0, 76, 0},
  };
  for (const Case& c : cases) {
    std::optional<BiosKey> key = BiosKeyFromSdl(c.Key, Mod(c.Mod));
    ASSERT_TRUE(key.has_value()) << c.Name;
    EXPECT_EQ(key->Scan, c.Scan) << c.Name;
    EXPECT_EQ(key->Char, c.Char) << c.Name;
  }
}

TEST(BiosKeys, PrintableKeysAndModifiersAloneGiveNoKeyOfTheirOwn) {
  struct Case {
    const char* Name;
    SDL_Keycode Key;
    int Mod;
  };
  const Case cases[] = {
      {"a", SDLK_a, 0},
      {"Shift-a", SDLK_a, KMOD_LSHIFT},
      {"space", SDLK_SPACE, 0},
      {"3", SDLK_3, KMOD_RSHIFT},
      {"AltGr-q (the right Alt)", SDLK_q, KMOD_RALT},
      {"a layout's own letter", 0xE4, 0},  // the key that gives "ä"
      {"keypad 7 with Num Lock", SDLK_KP_7, KMOD_NUM},
      {"keypad 7 with Shift", SDLK_KP_7, KMOD_LSHIFT},
      {"keypad +", SDLK_KP_PLUS, 0},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT},
      {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_CAPS},
      {"Num Lock", SDLK_NUMLOCKCLEAR, KMOD_NUM},
      {"Ctrl-1", SDLK_1, KMOD_LCTRL},
      {"Print Screen", SDLK_PRINTSCREEN, 0},
  };
  for (const Case& c : cases) EXPECT_FALSE(BiosKeyFromSdl(c.Key, Mod(c.Mod)).has_value()) << c.Name;
}

TEST(Cp437, Utf8TextBecomesCp437Bytes) {
  EXPECT_EQ(Utf8ToCp437("\xC2\xA3"), "\x9C");  // £
  EXPECT_EQ(Utf8ToCp437("ä ö ü Ä Ö Ü ß"), "\x84 \x94 \x81 \x8E \x99 \x9A \xE1");
  EXPECT_EQ(Utf8ToCp437("Abc 12,5 mm"), "Abc 12,5 mm");
  EXPECT_EQ(Utf8ToCp437("\xC3\xA9\xC3\xA7"), "\x82\x87");  // é ç
  EXPECT_EQ(Utf8ToCp437("\xE2\x94\x80\xE2\x96\x88"), "\xC4\xDB");  // ─ █
  EXPECT_EQ(Utf8ToCp437("\xC2\xB0\xC2\xB1\xC2\xA0"), "\xF8\xF1\xFF");  // ° ± no-break space
}

TEST(Cp437, LeavesOutWhatCp437LacksAndBrokenUtf8) {
  EXPECT_EQ(Utf8ToCp437("1\xE2\x82\xAC" "2"), "12");        // €
  EXPECT_EQ(Utf8ToCp437("a\xF0\x9F\x98\x80" "b"), "ab");    // an emoji
  EXPECT_EQ(Utf8ToCp437("a\tb\x7F" "c"), "abc");            // control characters
  EXPECT_EQ(Utf8ToCp437("a\x80" "b"), "ab");                // a stray continuation byte
  EXPECT_EQ(Utf8ToCp437("a\xC3"), "a");                     // cut off at the end
  EXPECT_EQ(Utf8ToCp437("a\xC3" "b"), "ab");                // cut off before a character
  EXPECT_EQ(Utf8ToCp437("\xE2\x94"), "");
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { InputInit(); }
  void TearDown() override { InputInit(); }

  static void KeyDown(SDL_Keycode key, int mod, bool up = false) {
    SDL_Event e{};
    e.type = up ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = static_cast<Uint16>(mod);
    InputHandleEvent(e);
  }
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    InputHandleEvent(e);
  }
  // The queue's keys as "scan:char" pairs.
  static std::string TakeAll() {
    std::string all;
    while (KeyWaiting()) {
      KeyEvent k = ReadKey();
      all += (all.empty() ? "" : " ") + std::to_string(k.Scan) + ":" + std::to_string(k.Char);
    }
    return all;
  }
};

TEST_F(Keyboard, EachPressIsDeliveredOnce) {
  // A printable key: the text carries the character, with the key's scan code.
  KeyDown(SDLK_a, 0);
  Text("a");
  EXPECT_EQ(TakeAll(), "30:97");
  // Shift-3 on a British keyboard gives "£".
  KeyDown(SDLK_3, KMOD_LSHIFT);
  Text("\xC2\xA3");
  EXPECT_EQ(TakeAll(), "4:156");
  // A key of its own, with text from the same press (as some systems send
  // for Ctrl and Alt chords): only the key.
  KeyDown(SDLK_a, KMOD_LCTRL);
  Text("a");
  KeyDown(SDLK_x, KMOD_LALT);
  Text("x");
  KeyDown(SDLK_F1, 0);
  EXPECT_EQ(TakeAll(), "30:1 45:0 59:0");
  // A Ctrl chord the BIOS had no code for gives nothing at all.
  KeyDown(SDLK_1, KMOD_LCTRL);
  Text("1");
  EXPECT_EQ(TakeAll(), "");
  // AltGr-q gives "@" on a German keyboard: the text is the key.
  KeyDown(SDLK_q, KMOD_RALT);
  Text("@");
  EXPECT_EQ(TakeAll(), "16:64");
  // The keypad with Num Lock: digits carrying the keypad's scan code.
  KeyDown(SDLK_KP_7, KMOD_NUM);
  Text("7");
  KeyDown(SDLK_KP_7, 0);
  EXPECT_EQ(TakeAll(), "71:55 71:0");
  // Text without a key press (an input method) still arrives; the text
  // of the next press is not dropped because of an earlier chord.
  KeyDown(SDLK_a, KMOD_LCTRL);
  KeyDown(SDLK_a, KMOD_LCTRL, true);
  Text("\xC3\xBC");
  EXPECT_EQ(TakeAll(), "30:1 30:129");
}

TEST_F(Keyboard, QueueKeepsOrderAndFlushEmptiesIt) {
  EXPECT_FALSE(KeyWaiting());
  PushKey(30, 'a');
  PushKey(59, 0);
  PushKey(28, 13);
  ASSERT_TRUE(KeyWaiting());
  EXPECT_EQ(TakeAll(), "30:97 59:0 28:13");
  PushKey(30, 'a');
  PushKey(48, 'b');
  FlushKeys();
  EXPECT_FALSE(KeyWaiting());
  // A key held down while nobody reads cannot fill memory.
  for (int i = 0; i < 1000; ++i) PushKey(30, 'a');
  int kept = 0;
  while (KeyWaiting()) {
    ReadKey();
    ++kept;
  }
  EXPECT_GT(kept, 15);
  EXPECT_LT(kept, 1000);
}

TEST_F(Keyboard, ShiftFlagsFollowTheModifiersAndIns) {
  EXPECT_EQ(ShiftFlags(), 0);
  KeyDown(SDLK_CAPSLOCK, KMOD_CAPS);
  EXPECT_EQ(ShiftFlags(), ShiftCapsLock);
  KeyDown(SDLK_NUMLOCKCLEAR, KMOD_CAPS | KMOD_NUM);
  EXPECT_EQ(ShiftFlags(), ShiftCapsLock | ShiftNumLock);
  KeyDown(SDLK_LSHIFT, KMOD_LSHIFT | KMOD_NUM);
  EXPECT_EQ(ShiftFlags(), ShiftLeftShift | ShiftNumLock);
  KeyDown(SDLK_RCTRL, KMOD_RCTRL | KMOD_RALT, true);
  EXPECT_EQ(ShiftFlags(), ShiftCtrl | ShiftAlt);
  KeyDown(SDLK_LSHIFT, 0, true);
  EXPECT_EQ(ShiftFlags(), 0);
  // Each Ins toggles the Insert flag; the key carries the flags after the
  // toggle, as the BIOS set them when the key went into its buffer.
  KeyDown(SDLK_INSERT, KMOD_CAPS);
  EXPECT_EQ(ShiftFlags(), ShiftInsert | ShiftCapsLock);
  PushKey(82, 0);
  EXPECT_EQ(ShiftFlags(), ShiftCapsLock);
  PushKey(30, 'a');
  KeyEvent first = ReadKey();
  EXPECT_EQ(first.Scan, 82);
  EXPECT_EQ(first.Shift, ShiftInsert | ShiftCapsLock);
  EXPECT_EQ(ReadKey().Shift, ShiftCapsLock);
  EXPECT_EQ(ReadKey().Shift, ShiftCapsLock);
  // Ctrl-Ins is a key of its own and leaves the flag.
  KeyDown(SDLK_INSERT, KMOD_LCTRL);
  EXPECT_EQ(ReadKey().Scan, 146);
  EXPECT_EQ(ShiftFlags() & ShiftInsert, 0);
}

int HookCalls = 0;

TEST_F(Keyboard, HeadlessEmptyQueueCallsTheExhaustedHookOnce) {
  HookCalls = 0;
  PushKey(30, 'a');
  InputExhaustedHook = [] { ++HookCalls; };
  EXPECT_EQ(ReadKey().Char, 'a');  // a key waiting: no call
  EXPECT_EQ(HookCalls, 0);
  InputExhaustedHook = [] {
    ++HookCalls;
    PushKey(1, 27);
  };
  KeyEvent key = ReadKey();
  EXPECT_EQ(HookCalls, 1);
  EXPECT_EQ(key.Char, 27);
  // The hook that the toolkit installs ends the run; ReadKey gives up then.
  struct RunEnded {};
  InputExhaustedHook = [] {
    ++HookCalls;
    throw RunEnded{};
  };
  EXPECT_THROW(ReadKey(), RunEnded);
  EXPECT_EQ(HookCalls, 2);
  // InputInit puts the do-nothing hook back.
  InputInit();
  PushKey(30, 'a');
  EXPECT_EQ(ReadKey().Scan, 30);
  EXPECT_EQ(HookCalls, 2);
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

TEST_F(Keyboard, WaitingForAKeyLeavesTheProcessorIdle) {
  HookCalls = 0;
  InputExhaustedHook = [] { ++HookCalls; };  // returns: ReadKey waits on
  std::thread typist([] {
    SleepMs(1000);
    PushKey(28, 13);
  });
  double cpu = CpuSeconds();
  double start = MonotonicSeconds();
  KeyEvent key = ReadKey();
  double waited = MonotonicSeconds() - start;
  cpu = CpuSeconds() - cpu;
  typist.join();
  EXPECT_EQ(key.Char, 13);
  EXPECT_EQ(HookCalls, 1);
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 1.5);  // a few ms a poll: the key is taken at once
  EXPECT_LT(cpu, 0.05 * waited) << "CPU seconds " << cpu << " in " << waited << " s";
}

TEST(Mouse, StateFromTestsAndWindowEvents) {
  InputInit();
  EXPECT_FALSE(CurrentMousePointer().Shown);
  SetMouseForTest(100, 200, true, false);
  MouseState m = ReadMouse();
  EXPECT_EQ(m.X, 100);
  EXPECT_EQ(m.Y, 200);
  EXPECT_TRUE(m.Left);
  EXPECT_FALSE(m.Right);
  EXPECT_EQ(CurrentMousePointer().X, 100);

  // Headless, window points are screen points. Two changes before a read
  // are read one after the other.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 30;
  e.button.y = 40;
  InputHandleEvent(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  InputHandleEvent(e);
  m = ReadMouse();
  EXPECT_EQ(m.X, 30);
  EXPECT_EQ(m.Y, 40);
  EXPECT_TRUE(m.Left);
  EXPECT_TRUE(m.Right);
  m = ReadMouse();
  EXPECT_FALSE(m.Left);
  EXPECT_TRUE(m.Right);
  e = SDL_Event{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 639;
  e.motion.y = 349;
  InputHandleEvent(e);
  m = ReadMouse();
  EXPECT_EQ(m.X, 639);
  EXPECT_EQ(m.Y, 349);
  EXPECT_TRUE(m.Right);

  SetMousePosition(5, 6);
  m = ReadMouse();
  EXPECT_EQ(m.X, 5);
  EXPECT_EQ(m.Y, 6);
  EXPECT_TRUE(m.Right);  // moving the mouse leaves its buttons

  MouseCursor cross;
  cross.ScreenMask.fill(0xFFFF);
  cross.CursorMask[7] = 0xFFFF;
  cross.HotX = 7;
  cross.HotY = 7;
  SetMouseCursor(cross);
  ShowMousePointer(true);
  MousePointer p = CurrentMousePointer();
  EXPECT_TRUE(p.Shown);
  EXPECT_EQ(p.X, 5);
  EXPECT_EQ(p.Y, 6);
  EXPECT_EQ(p.Cursor.CursorMask[7], 0xFFFF);
  EXPECT_EQ(p.Cursor.HotX, 7);
  ShowMousePointer(false);
  EXPECT_FALSE(CurrentMousePointer().Shown);
}

// A tap of a touchpad: the press and the release arrive within one wait for
// input, with a movement after them. Each is read once, in order; the
// position then follows the movement.
TEST(Mouse, PressAndReleaseTogetherAreBothRead) {
  InputInit();
  auto button = [](Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    InputHandleEvent(e);
  };
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 330);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 330);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 121, 331);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 121, 331);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  InputHandleEvent(motion);
  const struct {
    int X, Y;
    bool Left;
  } reads[] = {{120, 330, true}, {120, 330, false}, {121, 331, true}, {300, 200, false}, {300, 200, false}};
  for (const auto& r : reads) {
    MouseState m = ReadMouse();
    EXPECT_EQ(m.Left, r.Left);
    EXPECT_EQ(m.X, r.X);
    EXPECT_EQ(m.Y, r.Y);
  }
  // A button event that changes nothing (a release of a button that is up)
  // is no change to read.
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5);
  MouseState m = ReadMouse();
  EXPECT_FALSE(m.Left);
  EXPECT_FALSE(m.Right);
  EXPECT_EQ(m.X, 5);
}

}  // namespace
}  // namespace kelvor::platform
