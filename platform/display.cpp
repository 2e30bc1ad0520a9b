#include "platform/display.h"

#include <SDL.h>
#include <png.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"

namespace kelvor::platform {

namespace {

// The window opens at 960x720, or at the largest 4:3 size that fits the
// desktop when that is smaller.
constexpr int StartWidth = 960;
constexpr int StartHeight = 720;
// The window system is read at most this often by the pumps of a busy loop.
constexpr double ReadIntervalSeconds = 0.001;

struct DisplayState {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int TextureWidth = 0;
  int TextureHeight = 0;
  std::string ShotPath;              // TQSHOT
  std::vector<uint8_t> Picture;      // the last picture shown, palette indexes
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Shown;       // the picture with the pointer, ARGB
  MousePointer DrawnPointer;         // the pointer as last drawn
  bool Dirty = false;                // the window needs drawing again
  double LastRead = 0;               // when the window system was last read (monotonic seconds)
};
DisplayState Display;

bool SamePointer(const MousePointer& a, const MousePointer& b) {
  if (!a.Shown && !b.Shown) return true;
  return a.Shown == b.Shown && a.X == b.X && a.Y == b.Y && a.Cursor.ScreenMask == b.Cursor.ScreenMask &&
         a.Cursor.CursorMask == b.Cursor.CursorMask && a.Cursor.HotX == b.Cursor.HotX &&
         a.Cursor.HotY == b.Cursor.HotY;
}

// The palette as 0xAARRGGBB values, read afresh for each image: the
// graphics mode decides it (two colours show black and white).
std::array<uint32_t, 16> ArgbPalette() {
  std::array<uint32_t, 16> argb{};
  for (int i = 0; i < 16; ++i) {
    PaletteColour c = PaletteRgb(i);
    argb[i] = 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
  }
  return argb;
}

// The part of the window's drawing area (Width x Height output pixels)
// that shows the picture now up.
DisplayRect ShownRect(int width, int height) { return PictureRect(width, height, Display.Width, Display.Height); }

// The window may not be made smaller than shows the picture whole.
void KeepLeastWindowSize() {
  if (Display.Window == nullptr) return;
  DisplayRect least = LeastWindowRect(Display.Width, Display.Height);
  if (least.W > 0 && least.H > 0) SDL_SetWindowMinimumSize(Display.Window, least.W, least.H);
}

// A point of the window (in its own units, which are not output pixels on
// a high-density screen) in output pixels, and the size of the output.
void WindowPointToOutput(int& x, int& y, int& outWidth, int& outHeight) {
  int width = 0, height = 0;
  SDL_GetWindowSize(Display.Window, &width, &height);
  SDL_GetRendererOutputSize(Display.Renderer, &outWidth, &outHeight);
  if (width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) {
    outWidth = width;
    outHeight = height;
    return;
  }
  x = static_cast<int>(static_cast<long long>(x) * outWidth / width);
  y = static_cast<int>(static_cast<long long>(y) * outHeight / height);
}

void Render() {
  if (Display.Texture == nullptr || Display.TextureWidth != Display.Width ||
      Display.TextureHeight != Display.Height) {
    if (Display.Texture != nullptr) SDL_DestroyTexture(Display.Texture);
    Display.Texture = SDL_CreateTexture(Display.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        Display.Width, Display.Height);
    if (Display.Texture == nullptr) return;
    SDL_SetTextureScaleMode(Display.Texture, SDL_ScaleModeNearest);
    Display.TextureWidth = Display.Width;
    Display.TextureHeight = Display.Height;
  }
  Display.Shown.resize(Display.Picture.size());
  Display.DrawnPointer = CurrentMousePointer();
  ComposeShownImage(Display.Picture.data(), Display.Width, Display.Height, Display.DrawnPointer,
                    Display.Shown.data());
  SDL_UpdateTexture(Display.Texture, nullptr, Display.Shown.data(), Display.Width * 4);

  int outWidth = 0, outHeight = 0;
  SDL_GetRendererOutputSize(Display.Renderer, &outWidth, &outHeight);
  DisplayRect r = ShownRect(outWidth, outHeight);
  SDL_Rect target{r.X, r.Y, r.W, r.H};
  SDL_SetRenderDrawColor(Display.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Display.Renderer);
  SDL_RenderCopy(Display.Renderer, Display.Texture, nullptr, &target);
  SDL_RenderPresent(Display.Renderer);
  Display.Dirty = false;
}

// Back to no window and no picture.
void ResetDisplay() { Display = DisplayState{}; }

void RenderWhenChanged() {
  if (Display.Window == nullptr) return;
  if (Display.Dirty || !SamePointer(Display.DrawnPointer, CurrentMousePointer())) Render();
}

// Says why no window can be shown and what to do, and gives up SDL.
bool NoWindow(const std::string& why) {
  std::fprintf(stderr,
               "KELVOR: no graphical display to show the window on (%s).\n"
               "Set DISPLAY to an X display (or WAYLAND_DISPLAY to a Wayland one), "
               "or TQDISPLAY=headless for a scripted run.\n",
               why.c_str());
  if (Display.Renderer != nullptr) SDL_DestroyRenderer(Display.Renderer);
  if (Display.Window != nullptr) SDL_DestroyWindow(Display.Window);
  Display.Renderer = nullptr;
  Display.Window = nullptr;
  SDL_Quit();
  return false;
}

// SDL's video drivers that show nothing on any screen.
bool DrawsNowhere(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (driver != nullptr && strcasecmp(driver, name) == 0) return true;
  return false;
}

// While it is held, what the libraries under SDL write to standard error
// is dropped: looking for a video device, the Wayland client library
// complains of XDG_RUNTIME_DIR and the like where there is no display. The
// program says itself why no window can be shown (NoWindow).
struct QuietStderr {
  int Saved = -1;  // standard error as it was
  QuietStderr() {
    std::fflush(stderr);
    Saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (Saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (Saved < 0) return;
    dup2(Saved, STDERR_FILENO);
    close(Saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};

bool OpenWindow() {
  // Ctrl-C and kill end the program as they end any other; SDL would turn
  // them into a request to close the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The picture is small and changes seldom: SDL's own software renderer,
  // drawing straight into the window, scales it fast enough and needs no
  // OpenGL driver, which also keeps the program usable on a remote X display.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int started = 0;
  {
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) return NoWindow(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (DrawsNowhere(driver)) return NoWindow(std::string("SDL found only its \"") + driver + "\" video driver");
  int width = StartWidth, height = StartHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < width || usable.h < height)) {
    // A small desktop: as large as fits, but never smaller than shows the
    // picture whole.
    DisplayRect fit = LetterboxRect(usable.w, usable.h);
    DisplayRect least = LeastWindowRect(Display.Width, Display.Height);
    width = std::max(fit.W, least.W);
    height = std::max(fit.H, least.H);
  }
  Display.Window = SDL_CreateWindow("KELVOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (Display.Window == nullptr) return NoWindow(SDL_GetError());
  Display.Renderer = SDL_CreateRenderer(Display.Window, -1, SDL_RENDERER_SOFTWARE);
  if (Display.Renderer == nullptr) return NoWindow(SDL_GetError());
  KeepLeastWindowSize();
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  Display.Dirty = true;
  return true;
}

}  // namespace

bool DisplayInit(int width, int height) {
  bool open = Display.Window != nullptr;
  if (!open) {
    ResetDisplay();
    const char* shot = std::getenv("TQSHOT");
    Display.ShotPath = shot != nullptr ? shot : "";
  }
  Display.Width = width > 0 ? width : 0;
  Display.Height = height > 0 ? height : 0;
  if (!open) {
    const char* mode = std::getenv("TQDISPLAY");
    if ((mode == nullptr || strcasecmp(mode, "headless") != 0) && !OpenWindow()) return false;
  }
  KeepLeastWindowSize();
  Display.Picture.assign(static_cast<std::size_t>(Display.Width) * Display.Height, 0);
  Display.Dirty = true;
  RenderWhenChanged();
  return true;
}

bool DisplayHasWindow() { return Display.Window != nullptr; }

void DisplayPresent(const uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  std::size_t size = static_cast<std::size_t>(width) * height;
  if (width != Display.Width || height != Display.Height) {
    Display.Width = width;
    Display.Height = height;
    Display.Picture.assign(pixels, pixels + size);
    Display.Dirty = true;
    KeepLeastWindowSize();
  } else if (std::memcmp(Display.Picture.data(), pixels, size) != 0) {
    std::memcpy(Display.Picture.data(), pixels, size);
    Display.Dirty = true;
  }
  RenderWhenChanged();
}

namespace {

void HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    // Resized, shown again or uncovered: the window's contents are gone.
    Display.Dirty = true;
  } else {
    InputHandleEvent(event);
  }
}

// Takes in the events SDL holds, without reading the window system again
// (SDL_PollEvent would, once for every event).
void TakeQueuedEvents() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
}

}  // namespace

void DisplayPumpEvents() {
  if (Display.Window == nullptr) return;
  // Loops ask for input several times a turn; the window system is read
  // again only when a little time has passed since it last was.
  double now = MonotonicSeconds();
  if (now - Display.LastRead >= ReadIntervalSeconds) {
    SDL_PumpEvents();
    Display.LastRead = now;
  }
  TakeQueuedEvents();
  RenderWhenChanged();
}

void DisplayWaitEvents(int timeoutMs) {
  if (Display.Window == nullptr) return;
  RenderWhenChanged();
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeoutMs > 0 ? timeoutMs : 0) != 0) HandleEvent(event);
  Display.LastRead = MonotonicSeconds();
  TakeQueuedEvents();
  RenderWhenChanged();
}

void DisplayShutdown() {
  if (!Display.ShotPath.empty() && Display.Width > 0 && Display.Height > 0 &&
      !WriteScreenPng(Display.ShotPath, Display.Picture.data(), Display.Width, Display.Height)) {
    std::fprintf(stderr, "KELVOR: cannot write the screen image %s\n", Display.ShotPath.c_str());
  }
  if (Display.Texture != nullptr) SDL_DestroyTexture(Display.Texture);
  if (Display.Renderer != nullptr) SDL_DestroyRenderer(Display.Renderer);
  if (Display.Window != nullptr) {
    SDL_DestroyWindow(Display.Window);
    SDL_Quit();
  }
  ResetDisplay();
}

void ComposeShownImage(const uint8_t* pixels, int width, int height, const MousePointer& pointer,
                       uint32_t* argb) {
  const std::array<uint32_t, 16> palette = ArgbPalette();
  std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i) argb[i] = palette[pixels[i] & 0x0F];
  if (!pointer.Shown) return;
  // The mouse driver's pointer: each pixel under the shape is anded with the
  // screen mask and xored with the cursor mask, over all four colour planes.
  for (int row = 0; row < 16; ++row) {
    int y = pointer.Y - pointer.Cursor.HotY + row;
    if (y < 0 || y >= height) continue;
    for (int col = 0; col < 16; ++col) {
      int x = pointer.X - pointer.Cursor.HotX + col;
      if (x < 0 || x >= width) continue;
      uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
      std::size_t at = static_cast<std::size_t>(y) * width + x;
      uint8_t index = pixels[at] & 0x0F;
      if ((pointer.Cursor.ScreenMask[row] & bit) == 0) index = 0;
      if ((pointer.Cursor.CursorMask[row] & bit) != 0) index ^= 0x0F;
      argb[at] = palette[index];
    }
  }
}

bool WriteScreenPng(const std::string& path, const uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  const std::array<uint32_t, 16> palette = ArgbPalette();
  std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<uint8_t> rgb(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    uint32_t c = palette[pixels[i] & 0x0F];
    rgb[i * 3] = static_cast<uint8_t>(c >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(c >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(c);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The simplified interface frees the image's state itself on success and
  // on failure.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

DisplayRect LetterboxRect(int width, int height) {
  DisplayRect r;
  if (width <= 0 || height <= 0) return r;
  if (static_cast<long long>(width) * 3 > static_cast<long long>(height) * 4) {
    r.H = height;
    r.W = static_cast<int>(static_cast<long long>(height) * 4 / 3);
  } else {
    r.W = width;
    r.H = static_cast<int>(static_cast<long long>(width) * 3 / 4);
  }
  r.X = (width - r.W) / 2;
  r.Y = (height - r.H) / 2;
  return r;
}

DisplayRect LeastWindowRect(int width, int height) {
  DisplayRect r;
  if (width <= 0 || height <= 0) return r;
  r.W = std::max<long long>(width, (static_cast<long long>(height) * 4 + 2) / 3);
  r.H = std::max<long long>(height, (static_cast<long long>(r.W) * 3 + 3) / 4);
  return r;
}

DisplayRect PictureRect(int width, int height, int pictureWidth, int pictureHeight) {
  DisplayRect r = LetterboxRect(width, height);
  DisplayRect least = LeastWindowRect(pictureWidth, pictureHeight);
  if (r.W >= least.W && r.H >= least.H) return r;
  return least;
}

void WindowToScreen(int& x, int& y) {
  if (Display.Window == nullptr || Display.Width <= 0 || Display.Height <= 0) return;
  int width = 0, height = 0;
  WindowPointToOutput(x, y, width, height);
  DisplayRect r = ShownRect(width, height);
  if (r.W <= 0 || r.H <= 0) return;
  long long sx = (static_cast<long long>(x) - r.X) * Display.Width / r.W;
  long long sy = (static_cast<long long>(y) - r.Y) * Display.Height / r.H;
  x = static_cast<int>(sx < 0 ? 0 : sx >= Display.Width ? Display.Width - 1 : sx);
  y = static_cast<int>(sy < 0 ? 0 : sy >= Display.Height ? Display.Height - 1 : sy);
}

void ScreenToWindow(int& x, int& y) {
  if (Display.Window == nullptr || Display.Width <= 0 || Display.Height <= 0) return;
  int width = 0, height = 0, outWidth = 0, outHeight = 0;
  SDL_GetWindowSize(Display.Window, &width, &height);
  SDL_GetRendererOutputSize(Display.Renderer, &outWidth, &outHeight);
  if (outWidth <= 0 || outHeight <= 0) outWidth = width, outHeight = height;
  DisplayRect r = ShownRect(outWidth, outHeight);
  long long ox = r.X + (2LL * x + 1) * r.W / (2LL * Display.Width);
  long long oy = r.Y + (2LL * y + 1) * r.H / (2LL * Display.Height);
  x = static_cast<int>(ox * width / std::max(outWidth, 1));
  y = static_cast<int>(oy * height / std::max(outHeight, 1));
}

}  // namespace kelvor::platform
