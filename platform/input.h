#pragma once
// The keyboard and the mouse, as the BIOS keyboard services and the mouse
// driver gave them to a DOS program.
//
// Keys wait in a queue of BIOS-style events: the key's scan code, its CP437
// character (0 for an extended key such as F1 or an arrow) and the shift
// flags at the time of the press. The queue is filled from the window's key
// and text events, or by tests. The mouse is kept as a position in screen
// (picture) pixels and two buttons; its pointer is drawn by the display.
#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

union SDL_Event;

namespace kelvor::platform {

// The BIOS shift flags (keyboard service 02h).
inline constexpr uint8_t ShiftRightShift = 0x01;
inline constexpr uint8_t ShiftLeftShift = 0x02;
inline constexpr uint8_t ShiftCtrl = 0x04;
inline constexpr uint8_t ShiftAlt = 0x08;
inline constexpr uint8_t ShiftScrollLock = 0x10;
inline constexpr uint8_t ShiftNumLock = 0x20;
inline constexpr uint8_t ShiftCapsLock = 0x40;
inline constexpr uint8_t ShiftInsert = 0x80;

// A key as a BIOS keyboard read returns it.
struct BiosKey {
  uint8_t Scan = 0;
  uint8_t Char = 0;
};

// A key of the queue.
struct KeyEvent {
  uint8_t Scan = 0;
  uint8_t Char = 0;
  uint8_t Shift = 0;  // the shift flags when the key was pressed
};

// Empties the key queue and clears the mouse and the shift flags; the
// exhausted hook goes back to doing nothing.
void InputInit();

// Puts a key at the end of the queue as if it had been typed (Ins toggles
// the Insert flag, as the BIOS did when the key was pressed).
void PushKey(uint8_t scan, uint8_t ch);
// Whether a key is waiting; takes the window's events in first.
bool KeyWaiting();
// Takes the next key from the queue, waiting for one. Headless with the
// queue empty it first calls InputExhaustedHook once (the screen toolkit
// installs one that ends the run); a hook that returns leaves ReadKey
// waiting for a key pushed from elsewhere.
KeyEvent ReadKey();
// The BIOS shift flags: Insert active, Caps and Num Lock, Shift, Ctrl, Alt.
uint8_t ShiftFlags();
// Discards every waiting key.
void FlushKeys();
// The pause of every loop that waits for a key or the mouse, so that an idle
// program does not keep a processor busy: with a window, a wait on its
// events that ends at the next one (or after a short timeout); headless, a
// sleep of a few ms. The window's events are taken in.
void WaitInputTick();

extern void (*InputExhaustedHook)();

// The BIOS key of a key press, or nothing when the press gives no key of its
// own: a printable character (it arrives as text, so that keyboard layouts
// work), a modifier or lock key alone, a key the BIOS knew no code for.
std::optional<BiosKey> BiosKeyFromSdl(SDL_Keycode key, SDL_Keymod mod);
// UTF-8 text as CP437 bytes; characters that CP437 lacks, and control
// characters, are left out.
std::string Utf8ToCp437(const std::string& utf8);
// One event of the window: keys, text, mouse motion and buttons, and the
// request to close the window (which arrives as Shift-F9, the key that ends
// the program from any input loop). Other events are ignored.
void InputHandleEvent(const SDL_Event& event);

struct MouseState {
  int X = 0;  // screen pixels
  int Y = 0;
  bool Left = false;
  bool Right = false;
};

// A pointer shape as the mouse driver took it: 16 rows of 16 bits, the
// leftmost pixel in bit 15. A pixel under the pointer is kept where the
// screen mask has a 1 and made black where it has a 0; it is then inverted
// (colour index xor 15) where the cursor mask has a 1. The hot spot is the
// pixel of the shape that sits on the mouse position.
struct MouseCursor {
  std::array<uint16_t, 16> ScreenMask{};
  std::array<uint16_t, 16> CursorMask{};
  int HotX = 0;
  int HotY = 0;
};

// What the display draws over the picture.
struct MousePointer {
  bool Shown = false;
  int X = 0;
  int Y = 0;
  MouseCursor Cursor;
};

// Position and buttons; takes the window's events in first. Every change of
// the buttons is given once, in order, however close together the events
// came (a press and its release within one wait are two reads).
MouseState ReadMouse();
// Moves the mouse to a screen point (and the system's pointer with it while
// the window has the input focus).
void SetMousePosition(int x, int y);
void ShowMousePointer(bool shown);
void SetMouseCursor(const MouseCursor& cursor);
MousePointer CurrentMousePointer();
// Sets the mouse as if it had been moved there and its buttons pressed.
void SetMouseForTest(int x, int y, bool left, bool right);

}  // namespace kelvor::platform
