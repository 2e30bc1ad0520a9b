#include "ui/mouse.h"

#include "foundation/configuration.h"
#include "platform/graphics.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kelvor {

MouseUnitState Mouse;

namespace {

// A cursor shape drawn as 16 rows of 16 characters: "." leaves the screen
// as it is, "#" paints black, "o" paints white, "~" inverts the screen.
using ShapeArt = const char* const[16];

constexpr platform::MouseCursor ShapeFromArt(ShapeArt art, int hotX, int hotY) {
  platform::MouseCursor c;
  for (int row = 0; row < 16; ++row) {
    uint16_t screen = 0;
    uint16_t cursor = 0;
    for (int col = 0; col < 16; ++col) {
      uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
      char p = art[row][col];
      if (p == '.' || p == '~') screen |= bit;
      if (p == 'o' || p == '~') cursor |= bit;
    }
    c.ScreenMask[row] = screen;
    c.CursorMask[row] = cursor;
  }
  c.HotX = hotX;
  c.HotY = hotY;
  return c;
}

// An arrow pointing up and left, the hot spot at its tip.
constexpr ShapeArt ArrowArt = {
    "#...............",
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#ooooooo#.......",
    "#oooooooo#......",
    "#ooooo#####.....",
    "#oo#oo#.........",
    "#o#.#oo#........",
    "##..#oo#........",
    "#....#oo#.......",
    ".....####.......",
};

// A pencil slanting down to the right, the hot spot at its point.
constexpr ShapeArt PencilArt = {
    "##..............",
    "#o##............",
    "#oo##...........",
    ".#ooo#..........",
    ".##ooo#.........",
    "...#ooo#........",
    "....#ooo#.......",
    ".....#ooo#......",
    "......#ooo#.....",
    ".......#ooo#....",
    "........#ooo#...",
    ".........#ooo#..",
    "..........#o###.",
    "...........####.",
    "............##..",
    "................",
};

// A circular target with a cross, the hot spot in the centre, drawn
// inverted so that it shows on every colour.
constexpr ShapeArt TargetArt = {
    ".......~........",
    ".....~~~~~......",
    "...~~~.~.~~~....",
    "..~~...~...~~...",
    "..~....~....~...",
    ".~~....~....~~..",
    ".~.....~.....~..",
    "~~~~~~~.~~~~~~~.",
    ".~.....~.....~..",
    ".~~....~....~~..",
    "..~....~....~...",
    "..~~...~...~~...",
    "...~~~.~.~~~....",
    ".....~~~~~......",
    ".......~........",
    "................",
};

// An hourglass (busy), the hot spot in the centre.
constexpr ShapeArt HourglassArt = {
    "###############.",
    "#ooooooooooooo#.",
    ".#ooooooooooo#..",
    "..#ooooooooo#...",
    "...#ooooooo#....",
    "....#ooooo#.....",
    ".....#ooo#......",
    "......#o#.......",
    "......#o#.......",
    ".....#o.o#......",
    "....#o...o#.....",
    "...#o..o..o#....",
    "..#o..ooo..o#...",
    ".#o.ooooooo.o#..",
    "#ooooooooooooo#.",
    "###############.",
};

}  // namespace

const std::array<platform::MouseCursor, MouseShapeCount> MouseShapes = {
    ShapeFromArt(ArrowArt, 0, 0),
    ShapeFromArt(PencilArt, 0, 0),
    ShapeFromArt(TargetArt, 7, 7),
    ShapeFromArt(HourglassArt, 7, 7),
};

// The mouse is always there: the window's pointer, or the scripted one.
void InitMouse() {
  Mouse = MouseUnitState{};
  Mouse.Present = true;
  platform::ShowMousePointer(false);
  MoveMouseCursor(0, 0);
}

void HideMouse(int level) {
  if (!Mouse.Hidden) {
    platform::ShowMousePointer(false);
    Mouse.Hidden = true;
  }
  if (level > Mouse.HideLevel) Mouse.HideLevel = static_cast<int16_t>(level);
}

void ShowMouse(int level) {
  if (level < Mouse.HideLevel) return;
  if (Mouse.Hidden) {
    platform::ShowMousePointer(true);
    Mouse.Hidden = false;
  }
  Mouse.HideLevel = 0;
}

// Under Windows the host's own pointer is shown and keeps its shape.
void SetMouseShape(int n) {
  if (Env.WindowsHost || n < 1 || n > MouseShapeCount) return;
  Mouse.Shape = n;
  platform::SetMouseCursor(MouseShapes[n - 1]);
}

void MoveMouseCursor(int x, int y) { platform::SetMousePosition(x, y); }

void SetMousePos(int x, int y) { MoveMouseCursor(x + WorkAreaLeft, y + WorkAreaTop); }

void SetMouseDisplayPage(int) {}

void GetMouseState(bool& left, bool& right, int& x, int& y) {
  RefreshScreen();
  if (Env.PlayingBack) {
    // The live mouse is ignored while playing back: the recorded one moves
    // the cursor.
    const RecordedEvent& e = Keyboard.Playback;
    left = right = false;
    x = Mouse.LastX;
    y = Mouse.LastY;
    if (e.Kind == EventKindMouse) {
      if (EventDue(e)) {
        left = e.Left;
        right = e.Right;
        x = e.X;
        y = e.Y;
        MoveMouseCursor(x, y);
        ReadNextPlaybackEvent();
      } else {
        left = Mouse.LastLeft;
        right = Mouse.LastRight;
        SkipToEvent(e);  // headless: due at the next look
      }
    }
  } else {
    platform::MouseState m = platform::ReadMouse();
    left = m.Left;
    right = m.Right;
    x = m.X;
    y = m.Y;
  }
  bool changed = left != Mouse.LastLeft || right != Mouse.LastRight || x != Mouse.LastX || y != Mouse.LastY;
  if (Env.Recording && changed) {
    RecordedEvent e;
    e.Kind = EventKindMouse;
    e.Time = SecondsSinceStart();
    e.Left = left;
    e.Right = right;
    e.X = static_cast<int16_t>(x);
    e.Y = static_cast<int16_t>(y);
    WriteRecordedEvent(e);
  }
  Mouse.LastLeft = left;
  Mouse.LastRight = right;
  Mouse.LastX = static_cast<int16_t>(x);
  Mouse.LastY = static_cast<int16_t>(y);
  // Loops wait for the operator by polling the mouse and the keyboard:
  // when nothing happens they pause here. A command read since the last
  // read is something: the loop that read it is about to act on it.
  bool commandRead = Keyboard.CommandsRead != Mouse.CommandsSeen;
  Mouse.CommandsSeen = Keyboard.CommandsRead;
  if (!changed && !commandRead && (!Env.PlayingBack || PlaybackWaiting()) && !KeyAvailable()) IdleInputTick();
}

void WaitMouseRelease() {
  Mouse.Armed = false;
  bool left = true, right = false;
  int x = 0, y = 0;
  while (left) GetMouseState(left, right, x, y);
  Mouse.Armed = true;
}

void WaitClickOrKey() {
  Keyboard.CommandCode = CmdNone;
  for (;;) {
    if (InputWaiting()) {
      uint8_t ch = 0;
      GetCommand(ch);
    }
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);
    DecodeMouseClick(x, y, left);  // a button seen up arms
    if (Keyboard.CommandCode != CmdNone || (left && Mouse.Armed)) return;
  }
}

void DecodeMouseClick(int x, int y, bool pressed) {
  Mouse.InWorkArea = Mouse.SideButtonHit = false;
  Mouse.TopStrip = Mouse.BottomStrip = Mouse.LeftStrip = Mouse.RightStrip = Mouse.SideTopStrip = false;
  Mouse.SideButton = 0;
  const int maxX = platform::GetMaxX();
  const int maxY = platform::GetMaxY();
  const int s = Screen.SideBarWidth;
  const int b = Screen.BottomBarHeight;
  const int w = Screen.ButtonWidth;

  Mouse.InWorkArea = x >= WorkAreaLeft && x <= maxX - s - 11 && y >= WorkAreaTop && y <= maxY - b - 9;
  if (!Mouse.InWorkArea && pressed && Mouse.Armed) {
    // The left end of the title bar is the escape zone.
    if (y <= 14 && x < 86) Keyboard.CommandCode = CmdEscape;
    // Two columns of eleven buttons: 1-11 and 12-22.
    if (s > 0) {
      int column = 0;
      if (x >= SideButtonX(1) && x <= SideButtonX(1) + 37) column = 1;
      if (x >= SideButtonX(12) && x <= SideButtonX(12) + 37) column = 12;
      for (int i = 1; column != 0 && i <= 11; ++i) {
        if (y >= SideButtonY(i) && y <= SideButtonY(i) + 21) {
          Mouse.SideButton = static_cast<uint8_t>(column + i - 1);
          Mouse.SideButtonHit = true;
        }
      }
    }
    if (y >= maxY - 23 && y <= maxY - 3) {
      for (int i = 0; i < 12; ++i) {
        int left = i * (w + 15) + 15;
        if (x >= left && x <= left + w) Keyboard.CommandCode = static_cast<uint8_t>(CmdF1 + i);
      }
    }
    Mouse.TopStrip = x < maxX - s && y > 16 && y < 24;
    Mouse.BottomStrip = x < maxX - s && y > maxY - 34 && y < maxY - 26;
    Mouse.LeftStrip = x < 10 && y > 16 && y < maxY - 20;
    Mouse.RightStrip = x > maxX - s - 10 && x < maxX - s && y > 16 && y < maxY - 20;
    Mouse.SideTopStrip = x > maxX - s && y > 16 && y < 24;
  }
  Mouse.WorkX = static_cast<int16_t>(x - WorkAreaLeft);
  Mouse.WorkY = static_cast<int16_t>(y - WorkAreaTop);
  if (!pressed) Mouse.Armed = true;
}

}  // namespace kelvor
