#pragma once
// The screen: graphics start-up, the metrics every screen and the mouse
// decoder use, the frame every screen shares (title bar, patterned work
// area, optional side bar of icon buttons, bottom bar of twelve function
// buttons), the icons and their cache, colour pairs, text styles, viewports
// and display pages.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/form_lines.h"
#include "foundation/memory_blocks.h"
#include "ui/resource_file.h"

namespace kelvor {

constexpr int SideButtonSlots = 25;
constexpr uint8_t SideButtonNone = 0;  // the first 0 ends the list of buttons
constexpr uint8_t SideButtonBlank = 255;  // a button without icon

// Colour pairs 1-6 as (ink, paper): 2 is the work area, 4 the background,
// 5 the title and bottom bars, 6 the pick lists.
constexpr int ColourPairCount = 6;
struct ColourPair {
  int Ink = 0;
  int Paper = 0;
};
// With 2 colours every pair is ink 0 on the highest colour.
inline constexpr std::array<ColourPair, ColourPairCount> ColourPairs16 = {
    {{0, 2}, {0, 15}, {0, 3}, {0, 3}, {0, 15}, {0, 3}}};
inline constexpr std::array<ColourPair, ColourPairCount> ColourPairs4 = {
    {{1, 3}, {0, 3}, {0, 2}, {0, 2}, {0, 2}, {0, 1}}};

// The background's fine checker, in the paper colour of pair 4.
inline constexpr std::array<uint8_t, 8> BackgroundPattern = {0xAA, 0x55, 0xAA, 0x55,
                                                             0xAA, 0x55, 0xAA, 0x55};

enum class TextStyle { Normal, Title, Scaled };

// One cached icon: the set pixels of its resource, Width x Height bytes row
// by row (1 set, 0 clear), charged to the heap budget while held.
struct IconCacheSlot {
  bool Loaded = false;
  int Width = 0;
  int Height = 0;
  MemoryBlock Bits;
};

struct ScreenState {
  int Colours = 16;      // 16, 4 or 2
  int ColourPlanes = 4;  // EGA and VGA memory layout, for image-size estimates
  int LineFactor = 1;    // thick lines are 3 / LineFactor pixels wide
  int SideBarWidth = 0;  // 0 (no side buttons), 47 (1-11) or 89 (12 or more)
  int BottomBarHeight = 26;
  int ButtonWidth = 38;  // W, the width of one function button: (MaxX - 180) div 12
  int TextScreenWidth = 1000;  // the work window's size in pixels
  int TextScreenHeight = 1000;
  double ScreenAspect = 4.0 / 3.0;
  double PixelScale = 1.0;  // the height of a pixel in pixel widths
  double PixelScaleSquared = 1.0;
  bool GraphicsStarted = false;
  bool VgaMode = false;  // 640 x 480: no page switching

  // Slot n - 1 is side button n: 0 none (ends the list), 1-70 its icon, 255 no icon.
  std::array<uint8_t, SideButtonSlots> SideButtons{};

  bool ForceFullRedraw = true;  // set by anything that draws over the frame
  bool FirstFrame = true;       // no title and work windows open yet
  int LastSideBarWidth = 0;  // of the frame drawn last

  int TitleWindow = 0;   // text-window numbers
  int WorkWindow = 0;
  int BottomWindow = 0;  // opened by the main routine

  std::array<ColourPair, ColourPairCount> Pairs = ColourPairs16;  // for the colour count in use
  int CurrentPair = 2;
  int Ink = 0;    // the current pair's colours
  int Paper = 15;
  TextStyle CurrentTextStyle = TextStyle::Normal;

  std::array<IconCacheSlot, IconTableSize> IconCache;  // icons 0-70

  int DrawPage = 0;
  int ShowPage = 0;
  // The page last handed to the display, and its version then.
  int PresentedPage = -1;
  uint64_t PresentedVersion = 0;
};
extern ScreenState Screen;

// Starts the graphics kernel (640 x 350 in 16 colours; 640 x 480 with TQVGA;
// 2 colours with TQMONO) and the display, and fixes the metrics. When the
// display can show nothing the run ends at once (ProgramEnd, status 1).
void StartGraphics();
// Screen aspect from TQSR when it holds a positive number, then the pixel scale.
void ReadScreenAspect();

void DrawScreenFrame(const std::string& title);
void DrawTitleBar(const std::string& title);
void ShowTitleRight(const std::string& s);
void ClearBottomBar();
void ShowBottomLine(const std::string& s);
void DrawFunctionBar(const KeyBarLabels& labels);

void BlankSideButtons();  // every slot 255: an empty side bar of full height
int SideButtonX(int n);   // top left corner of side button n (1-25)
int SideButtonY(int n);
void HighlightSideButton(int n);  // inverts it; a second call restores it

// Draws icon N (0-70) with its top left corner at (X, Y) in the current ink
// over what is there; a number outside the table is logged and not drawn.
void DrawIcon(int x, int y, int n);
void FreeIconCache();

void SetColourPair(int n);  // 1-6; also sets the drawing colour to its ink
void SetNormalText();
void SetTitleText();
void SetScaledText();
void SetScreenTextStyle(TextStyle style);  // one of the three above
void SetFullView();
void SetWorkView();    // colour pair 2, the work area, clipped
void SetBottomView();  // colour pair 5, the function bar
void ClearScreen();    // the whole screen in the current paper colour
void SetDrawPage(int page);
void SetShowPage(int page);

// Hands the shown page to the display and takes the window's events in;
// called by every loop that waits for keys or the mouse.
void RefreshScreen();

void InitScreenUnit();

}  // namespace kelvor
