#pragma once
// The display: shows a picture of palette indexes (one byte a pixel, in the
// colours of the graphics kernel's palette, PaletteRgb) in a window, or keeps
// it headless.
//
// The window (title "KELVOR") is resizable, down to the least 4:3 size that
// shows every row and column of the picture; the picture fills the largest
// 4:3 rectangle that fits and is centred with black bars, scaled
// nearest-neighbour, as a monitor showed the 640x350 and 640x480 modes. The
// mouse pointer is drawn into the shown image only, never into the picture
// handed over, so that saved screen images never hold it.
//
// Settings: TQDISPLAY=headless keeps the display without a window (tests,
// scripted runs); TQSHOT=FILE.png writes the last picture shown as a PNG
// image at DisplayShutdown.
#include <cstdint>
#include <string>

#include "platform/input.h"

namespace kelvor::platform {

// A rectangle in window coordinates.
struct DisplayRect {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
};

// Starts the display for pictures of Width x Height pixels: opens the window,
// or stays headless when TQDISPLAY=headless. A second call keeps the window
// that is open. False, with the reason and the remedy on stderr, when a
// window is wanted and none can be shown: no video device, or only one that
// draws nowhere (SDL's offscreen and dummy drivers, which it falls back to
// when there is no X or Wayland display).
bool DisplayInit(int width, int height);
// True when a window is up (false headless and before DisplayInit).
bool DisplayHasWindow();
// Shows a picture: Pixels holds Width x Height palette indexes, row by row.
// The picture is copied; a picture equal to the one shown costs a comparison.
void DisplayPresent(const uint8_t* pixels, int width, int height);
// Takes the window's events in: resizes and exposures redraw the picture,
// keyboard and mouse events go to the input queues, and a moved or changed
// mouse pointer is redrawn. The window system itself is read at most once a
// millisecond; events SDL already holds are always taken. Headless it does
// nothing.
void DisplayPumpEvents();
// Waits until the window has an event, or TimeoutMs have passed, and takes
// the events in as DisplayPumpEvents does. Headless it returns at once.
void DisplayWaitEvents(int timeoutMs);
// Writes the TQSHOT image (when set) and closes the window.
void DisplayShutdown();

// The image the window shows: the picture in the palette's colours (0xAARRGGBB,
// Width x Height values into Argb), with the mouse pointer over it when it
// is shown.
void ComposeShownImage(const uint8_t* pixels, int width, int height, const MousePointer& pointer,
                       uint32_t* argb);

// Writes a picture of palette indexes as an 8-bit RGB PNG file in the
// palette's colours; false when the file cannot be written.
bool WriteScreenPng(const std::string& path, const uint8_t* pixels, int width, int height);

// The largest 4:3 rectangle centred in an area of Width x Height.
DisplayRect LetterboxRect(int width, int height);
// The least window that shows a picture of Width x Height whole: the
// smallest 4:3 rectangle at least as wide and as high (640x480 for both
// screen modes). The window may not be made smaller than this.
DisplayRect LeastWindowRect(int width, int height);
// Where a picture of PictureWidth x PictureHeight is shown in a drawing area
// of Width x Height: the area's letterbox, or, should the area be smaller
// than the least window (a window manager that does not keep the minimum
// size), the least window's rectangle from the top left corner, the picture
// cut at the area's edges rather than losing rows and columns inside it.
DisplayRect PictureRect(int width, int height, int pictureWidth, int pictureHeight);
// Turns a point in window coordinates into picture pixels (clamped to the
// picture), and back to the window point of a pixel's centre. Headless both
// leave the point as it is.
void WindowToScreen(int& x, int& y);
void ScreenToWindow(int& x, int& y);

}  // namespace kelvor::platform
