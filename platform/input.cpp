#include "platform/input.h"

#include <SDL.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/clock.h"
#include "platform/display.h"

namespace kelvor::platform {

namespace {

void NoInputHook() {}

// The BIOS buffer held 15 keys and beeped at the 16th; a longer queue keeps
// typing ahead and tests' scripted keys, while a key held down during a
// long task still cannot pile up without end.
constexpr std::size_t KeyQueueLimit = 256;
// Headless nothing can arrive from a window: a wait for input is a short
// sleep, so that keys pushed from elsewhere are taken at once.
constexpr int HeadlessPollMs = 10;
// With a window a wait for input ends at the window's next event; the
// timeout only keeps time-driven loops (a wait tested once a second) on
// their pace.
constexpr int WindowWaitMs = 50;
// Button changes not yet read: a press and a release that arrive together
// are both seen, in order.
constexpr std::size_t ButtonQueueLimit = 64;

struct InputState {
  std::mutex QueueLock;  // keys may be pushed from another thread
  std::deque<KeyEvent> Keys;
  bool Insert = false;     // toggled by each press of Ins, as the BIOS did
  // The SDL modifier state of the last key event (or of the window): set by
  // the window's events, read also where a key is pushed from elsewhere.
  std::atomic<uint16_t> Modifiers = 0;
  // The scan code of the last key pressed: the text that the press gives
  // carries it, as a BIOS key carried the scan code of its key.
  uint8_t LastScan = 0;
  // Set by a press that gave a key of its own (Ctrl and Alt chords among
  // them): the text the same press may give is dropped, so that no key is
  // delivered twice.
  bool DropText = false;
  MouseState Mouse;  // the mouse as the last event left it
  std::deque<MouseState> ButtonChanges;  // the mouse after each change of its buttons, oldest first
  bool PointerShown = false;
  MouseCursor Cursor;
};
InputState Input;

// Scan codes of the character keys of the US keyboard, by the character the
// key gives unshifted.
uint8_t ScanOfCharacterKey(SDL_Keycode key) {
  static constexpr char Rows[][14] = {
      "1234567890-=",  // scan 2..13
      "qwertyuiop[]",  // 16..27
      "asdfghjkl;'`",  // 30..41
      "zxcvbnm,./",    // 44..53
  };
  static constexpr uint8_t RowStart[] = {2, 16, 30, 44};
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; Rows[row][i] != 0; ++i) {
      if (key == Rows[row][i]) return static_cast<uint8_t>(RowStart[row] + i);
    }
  }
  if (key == '\\') return 43;
  if (key == ' ') return 57;
  return 0;
}

// The keypad's scan codes; 0 for other keys.
uint8_t ScanOfKeypadKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_7: return 71;
    case SDLK_KP_8: return 72;
    case SDLK_KP_9: return 73;
    case SDLK_KP_MINUS: return 74;
    case SDLK_KP_4: return 75;
    case SDLK_KP_5: return 76;
    case SDLK_KP_6: return 77;
    case SDLK_KP_PLUS: return 78;
    case SDLK_KP_1: return 79;
    case SDLK_KP_2: return 80;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    case SDLK_KP_MULTIPLY: return 55;
    case SDLK_KP_DIVIDE: return 53;
    case SDLK_KP_ENTER: return 28;
    default: return 0;
  }
}

// The editing and cursor keys by the scan code they share with the keypad,
// with the codes they gave with Ctrl and with Alt (enhanced keyboard).
struct CursorKey {
  SDL_Keycode Key;
  SDL_Keycode KeypadKey;
  uint8_t Plain, Ctrl, Alt;
};
constexpr CursorKey CursorKeys[] = {
    {SDLK_HOME, SDLK_KP_7, 71, 119, 151},     {SDLK_UP, SDLK_KP_8, 72, 141, 152},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132, 153},   {SDLK_LEFT, SDLK_KP_4, 75, 115, 155},
    {SDLK_RIGHT, SDLK_KP_6, 77, 116, 157},    {SDLK_END, SDLK_KP_1, 79, 117, 159},
    {SDLK_DOWN, SDLK_KP_2, 80, 145, 160},     {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, 82, 146, 162},   {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147, 163},
};

std::optional<BiosKey> FunctionKey(SDL_Keycode key, bool shift, bool ctrl, bool alt) {
  int n = 0;  // 1..12
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    n = key - SDLK_F1 + 1;
    // F1..F10 59..68, Shift 84..93, Ctrl 94..103, Alt 104..113.
    int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return BiosKey{static_cast<uint8_t>(base + n - 1), 0};
  }
  if (key == SDLK_F11 || key == SDLK_F12) {
    // The enhanced keyboard's F11 85h, F12 86h; Shift 87h/88h, Ctrl 89h/8Ah,
    // Alt 8Bh/8Ch.
    n = key == SDLK_F11 ? 0 : 1;
    int base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
    return BiosKey{static_cast<uint8_t>(base + n), 0};
  }
  return std::nullopt;
}

// A character key pressed with Ctrl or Alt.
std::optional<BiosKey> ChordKey(SDL_Keycode key, bool ctrl, bool alt) {
  uint8_t scan = ScanOfCharacterKey(key);
  if (scan == 0) return std::nullopt;
  if (key == ' ') return BiosKey{57, ' '};
  if (alt) {
    // Alt with the top row gave codes of their own: 1..9, 0 120..129,
    // "-" 130, "=" 131; every other key its scan code.
    if (scan >= 2 && scan <= 13) return BiosKey{static_cast<uint8_t>(scan + 118), 0};
    return BiosKey{scan, 0};
  }
  if (!ctrl) return std::nullopt;
  if (key >= 'a' && key <= 'z') return BiosKey{scan, static_cast<uint8_t>(key - 'a' + 1)};
  switch (key) {
    case '[': return BiosKey{scan, 27};
    case '\\': return BiosKey{scan, 28};
    case ']': return BiosKey{scan, 29};
    case '6': return BiosKey{scan, 30};  // Ctrl-^
    case '-': return BiosKey{scan, 31};  // Ctrl-_
    case '2': return BiosKey{3, 0};      // Ctrl-@: the NUL character, as an extended key
    default: return std::nullopt;
  }
}

// The CP437 characters 80h..FFh as Unicode code points.
constexpr uint16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The CP437 byte of a code point; 0 when CP437 has no printable form of it.
uint8_t Cp437OfCodePoint(uint32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
  for (int i = 0; i < 128; ++i) {
    if (Cp437High[i] == cp) return static_cast<uint8_t>(0x80 + i);
  }
  return 0;
}

uint8_t ShiftFlagsOf(uint16_t mod, bool insert) {
  uint8_t flags = 0;
  if (mod & KMOD_RSHIFT) flags |= ShiftRightShift;
  if (mod & KMOD_LSHIFT) flags |= ShiftLeftShift;
  if (mod & KMOD_CTRL) flags |= ShiftCtrl;
  if (mod & KMOD_ALT) flags |= ShiftAlt;
  if (mod & KMOD_SCROLL) flags |= ShiftScrollLock;
  if (mod & KMOD_NUM) flags |= ShiftNumLock;
  if (mod & KMOD_CAPS) flags |= ShiftCapsLock;
  if (insert) flags |= ShiftInsert;
  return flags;
}

void QueueKey(BiosKey key) {
  std::lock_guard<std::mutex> hold(Input.QueueLock);
  if (key.Scan == 82 && key.Char == 0) Input.Insert = !Input.Insert;
  if (Input.Keys.size() >= KeyQueueLimit) return;
  Input.Keys.push_back({key.Scan, key.Char, ShiftFlagsOf(Input.Modifiers, Input.Insert)});
}

// Takes the window's events in; with a window up the modifier state is read
// from it, so that the lock flags follow the keyboard's lights even before a
// key is pressed.
void PumpInput() {
  DisplayPumpEvents();
  if (DisplayHasWindow()) Input.Modifiers = static_cast<uint16_t>(SDL_GetModState());
}

void SetMouseButton(uint8_t button, bool down) {
  bool left = Input.Mouse.Left, right = Input.Mouse.Right;
  if (button == SDL_BUTTON_LEFT) Input.Mouse.Left = down;
  if (button == SDL_BUTTON_RIGHT) Input.Mouse.Right = down;
  bool changed = left != Input.Mouse.Left || right != Input.Mouse.Right;
  if (changed && Input.ButtonChanges.size() < ButtonQueueLimit) Input.ButtonChanges.push_back(Input.Mouse);
}

bool SameButtons(const MouseState& a, const MouseState& b) { return a.Left == b.Left && a.Right == b.Right; }

void MoveMouseTo(int windowX, int windowY) {
  WindowToScreen(windowX, windowY);
  Input.Mouse.X = windowX;
  Input.Mouse.Y = windowY;
}

}  // namespace

void (*InputExhaustedHook)() = NoInputHook;

void InputInit() {
  std::lock_guard<std::mutex> hold(Input.QueueLock);
  Input.Keys.clear();
  Input.Insert = false;
  Input.Modifiers = 0;
  Input.LastScan = 0;
  Input.DropText = false;
  Input.Mouse = MouseState{};
  Input.ButtonChanges.clear();
  Input.PointerShown = false;
  Input.Cursor = MouseCursor{};
  Input.Cursor.ScreenMask.fill(0xFFFF);  // no shape yet: nothing to see
  InputExhaustedHook = NoInputHook;
}

void PushKey(uint8_t scan, uint8_t ch) { QueueKey({scan, ch}); }

bool KeyWaiting() {
  PumpInput();
  std::lock_guard<std::mutex> hold(Input.QueueLock);
  return !Input.Keys.empty();
}

KeyEvent ReadKey() {
  PumpInput();
  bool hookCalled = false;
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(Input.QueueLock);
      if (!Input.Keys.empty()) {
        KeyEvent key = Input.Keys.front();
        Input.Keys.pop_front();
        return key;
      }
    }
    if (!DisplayHasWindow() && !hookCalled) {
      // Headless nobody can type: whoever drives the run decides whether it
      // is over.
      hookCalled = true;
      InputExhaustedHook();
      continue;
    }
    WaitInputTick();
  }
}

uint8_t ShiftFlags() {
  PumpInput();
  std::lock_guard<std::mutex> hold(Input.QueueLock);
  return ShiftFlagsOf(Input.Modifiers, Input.Insert);
}

void FlushKeys() {
  PumpInput();
  std::lock_guard<std::mutex> hold(Input.QueueLock);
  Input.Keys.clear();
}

void WaitInputTick() {
  if (DisplayHasWindow()) {
    DisplayWaitEvents(WindowWaitMs);
    Input.Modifiers = static_cast<uint16_t>(SDL_GetModState());
  } else {
    SleepMs(HeadlessPollMs);
    PumpInput();
  }
}

std::optional<BiosKey> BiosKeyFromSdl(SDL_Keycode key, SDL_Keymod mod) {
  bool shift = (mod & KMOD_SHIFT) != 0;
  bool ctrl = (mod & KMOD_CTRL) != 0;
  // Only the left Alt: the right one is AltGr on most layouts, and the
  // characters typed with it arrive as text.
  bool alt = (mod & KMOD_LALT) != 0;
  bool numLock = (mod & KMOD_NUM) != 0;

  if (auto f = FunctionKey(key, shift, ctrl, alt)) return f;
  for (const CursorKey& c : CursorKeys) {
    // The keypad gives digits when Num Lock and Shift differ (as text), the
    // cursor keys otherwise.
    bool keypadDigit = key == c.KeypadKey && numLock != shift;
    if ((key == c.Key || key == c.KeypadKey) && !keypadDigit) {
      return BiosKey{alt ? c.Alt : ctrl ? c.Ctrl : c.Plain, 0};
    }
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return BiosKey{28, static_cast<uint8_t>(alt ? 0 : ctrl ? 10 : 13)};
    case SDLK_ESCAPE:
      return BiosKey{1, static_cast<uint8_t>(alt ? 0 : 27)};
    case SDLK_BACKSPACE:
      return BiosKey{14, static_cast<uint8_t>(alt ? 0 : ctrl ? 127 : 8)};
    case SDLK_TAB:
      if (alt) return BiosKey{165, 0};
      if (ctrl) return BiosKey{148, 0};
      return BiosKey{15, static_cast<uint8_t>(shift ? 0 : 9)};
    case SDLK_KP_5:
      return BiosKey{76, 0};  // keypad 5 without Num Lock: the enhanced keyboard's centre key
    default:
      break;
  }
  if (ctrl || alt) return ChordKey(key, ctrl, alt);
  return std::nullopt;
}

std::string Utf8ToCp437(const std::string& utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    uint8_t lead = static_cast<uint8_t>(utf8[i]);
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) {  // a stray continuation byte or an invalid lead
      ++i;
      continue;
    }
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    std::size_t n = 1;
    for (; n < static_cast<std::size_t>(length) && i + n < utf8.size(); ++n) {
      uint8_t next = static_cast<uint8_t>(utf8[i + n]);
      if ((next & 0xC0) != 0x80) break;
      cp = cp << 6 | (next & 0x3F);
    }
    if (n == static_cast<std::size_t>(length)) {
      if (uint8_t c = Cp437OfCodePoint(cp)) out.push_back(static_cast<char>(c));
    }
    i += n;
  }
  return out;
}

void InputHandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      Input.Modifiers = k.mod;
      uint8_t scan = ScanOfKeypadKey(k.sym);
      Input.LastScan = scan != 0 ? scan : ScanOfCharacterKey(k.sym);
      std::optional<BiosKey> key = BiosKeyFromSdl(k.sym, static_cast<SDL_Keymod>(k.mod));
      Input.DropText = key.has_value() || (k.mod & (KMOD_CTRL | KMOD_LALT)) != 0;
      if (key) QueueKey(*key);
      break;
    }
    case SDL_KEYUP:
      Input.Modifiers = event.key.keysym.mod;
      Input.DropText = false;
      break;
    case SDL_TEXTINPUT:
      if (Input.DropText) {
        Input.DropText = false;
        break;
      }
      for (char c : Utf8ToCp437(event.text.text)) QueueKey({Input.LastScan, static_cast<uint8_t>(c)});
      break;
    case SDL_MOUSEMOTION:
      MoveMouseTo(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MoveMouseTo(event.button.x, event.button.y);
      SetMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_QUIT:
      QueueKey({92, 0});  // Shift-F9
      break;
    default:
      break;
  }
}

// The oldest button change not yet read; the mouse as it is now when there
// is none, or when the last one left the buttons as they are (its position
// may have moved on since).
MouseState ReadMouse() {
  PumpInput();
  if (Input.ButtonChanges.empty()) return Input.Mouse;
  MouseState state = Input.ButtonChanges.front();
  Input.ButtonChanges.pop_front();
  if (Input.ButtonChanges.empty() && SameButtons(state, Input.Mouse)) return Input.Mouse;
  return state;
}

void SetMousePosition(int x, int y) {
  Input.Mouse.X = x;
  Input.Mouse.Y = y;
  if (!DisplayHasWindow()) return;
  SDL_Window* window = SDL_GetMouseFocus();
  if (window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0) {
    ScreenToWindow(x, y);
    SDL_WarpMouseInWindow(window, x, y);
  }
}

void ShowMousePointer(bool shown) { Input.PointerShown = shown; }

void SetMouseCursor(const MouseCursor& cursor) { Input.Cursor = cursor; }

MousePointer CurrentMousePointer() {
  return MousePointer{Input.PointerShown, Input.Mouse.X, Input.Mouse.Y, Input.Cursor};
}

void SetMouseForTest(int x, int y, bool left, bool right) {
  Input.Mouse = MouseState{x, y, left, right};
  Input.ButtonChanges.clear();
}

}  // namespace kelvor::platform
