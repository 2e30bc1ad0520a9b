#pragma once
// The mouse: the cursor hidden while the screen is drawn (with nesting
// levels), the four cursor shapes, mouse events recorded to and played back
// from the event file (ui/keyboard.h), and the decoding of a left-button
// click on the screen frame into a command code (function bar, escape zone),
// a side-button number or one of the scroll strips around the work area.
// Clicks inside the work area are left to the caller, in work-area
// coordinates.
#include <array>
#include <cstdint>

#include "platform/input.h"

namespace kelvor {

// Cursor shapes 1-4.
constexpr int MouseArrow = 1;
constexpr int MousePencil = 2;
constexpr int MouseTarget = 3;
constexpr int MouseBusy = 4;
constexpr int MouseShapeCount = 4;

// Hide levels in use.
constexpr int HideDrawing = 1;   // single drawing operations
constexpr int HideWindow = 2;    // opening, closing and clearing windows
constexpr int HideList = 5;      // repainting a list
constexpr int HideDialog = 10;   // a whole dialog

// The work area's origin on the screen.
constexpr int WorkAreaLeft = 11;
constexpr int WorkAreaTop = 25;

struct MouseUnitState {
  bool Present = false;
  bool Hidden = true;
  int16_t HideLevel = 0;  // the highest level asked for since last shown
  int Shape = MouseArrow;

  // The last state read.
  int16_t LastX = 0;
  int16_t LastY = 0;
  bool LastLeft = false;
  bool LastRight = false;
  uint32_t CommandsSeen = 0;  // Keyboard.CommandsRead at the last read

  // A click is taken only when the left button goes down while armed; set
  // whenever the button is seen up, cleared by the consumer of a click.
  bool Armed = true;

  // The results of the last DecodeMouseClick.
  bool InWorkArea = false;
  int16_t WorkX = 0;  // screen x - 11
  int16_t WorkY = 0;  // screen y - 25
  bool SideButtonHit = false;
  uint8_t SideButton = 0;  // 1-22
  bool TopStrip = false;
  bool BottomStrip = false;
  bool LeftStrip = false;
  bool RightStrip = false;
  bool SideTopStrip = false;
};
extern MouseUnitState Mouse;

// The shapes as the driver takes them: masks and hot spot.
extern const std::array<platform::MouseCursor, MouseShapeCount> MouseShapes;

void InitMouse();
void HideMouse(int level);
void ShowMouse(int level);
// Shape N (1-4); nothing at all with TQWINDOWS set.
void SetMouseShape(int n);
void MoveMouseCursor(int x, int y);  // a screen point
void SetMousePos(int x, int y);      // a work-area point
// The display page the cursor is drawn on. The display draws the pointer
// over whatever page is shown, so there is nothing to tell it.
void SetMouseDisplayPage(int page);
// Position and buttons, recorded or played back (ui/keyboard.h). When
// nothing has happened since the last read (the mouse unchanged, no key
// waiting, no command read in between), it pauses one poll interval
// (IdleInputTick), so that loops polling the mouse stay idle.
void GetMouseState(bool& left, bool& right, int& x, int& y);
// Disarms, waits until the left button is up, arms.
void WaitMouseRelease();
// Waits for a key or a click; command code 0 means a plain click (in the
// work area, or anywhere off the frame zones).
void WaitClickOrKey();
void DecodeMouseClick(int x, int y, bool pressed);

}  // namespace kelvor
