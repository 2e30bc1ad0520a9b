// Graphics start-up, screen metrics, colour pairs, text styles, viewports,
// display pages and the hand-over of the shown page to the display.
#include "ui/screen.h"

#include <cstdlib>

#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/text_windows.h"

namespace kelvor {

ScreenState Screen;

namespace {

bool IsSet(const char* variable) { return std::getenv(variable) != nullptr; }

}  // namespace

// The DOS program detected the adapter and chose a driver and mode for it.
// Here the screen is always what an EGA or VGA gave: 640 x 350 in 16 colours,
// or 640 x 480 when TQVGA is set; TQMONO makes it two colours whatever the
// mode. Every such screen has four colour planes and thin lines.
void StartGraphics() {
  Screen.VgaMode = IsSet("TQVGA");
  Screen.Colours = IsSet("TQMONO") ? 2 : 16;
  Screen.ColourPlanes = 4;
  Screen.LineFactor = 1;
  int result = platform::InitGraphics(Screen.VgaMode ? platform::GraphicsMode::Vga : platform::GraphicsMode::Ega,
                                      Screen.Colours);
  if (result != platform::GraphicsOk) FatalError("Error setting INITGRAPH", "", result);
  // Nothing can be shown (the display said why): an installation that
  // cannot run, ended before anything waits for an operator who cannot see.
  if (!platform::DisplayInit(platform::GetMaxX() + 1, platform::GetMaxY() + 1)) throw ProgramEnd{ExitStatusFatal};

  if (Screen.Colours == 16) {
    Screen.Pairs = ColourPairs16;
  } else {
    for (ColourPair& pair : Screen.Pairs) pair = {0, platform::GetMaxColour()};
  }
  SetColourPair(Screen.CurrentPair);

  ClearSavedStrips();
  Screen.BottomBarHeight = 26;
  Screen.ButtonWidth = (platform::GetMaxX() - 180) / 12;
  ReadScreenAspect();
  InitMouse();
  SetMouseShape(MouseArrow);
  Screen.GraphicsStarted = true;
}

// A TQSR that is not a positive number would make the pixel scale infinite
// or negative: it is ignored and the aspect kept.
void ReadScreenAspect() {
  if (const char* value = std::getenv("TQSR")) {
    double aspect = TextToReal(value);
    if (aspect > 0) Screen.ScreenAspect = aspect;
  }
  double maxX = platform::GetMaxX();
  double maxY = platform::GetMaxY();
  Screen.PixelScale = (maxX / maxY) / Screen.ScreenAspect;
  Screen.PixelScaleSquared = Screen.PixelScale * Screen.PixelScale;
}

void SetColourPair(int n) {
  if (n < 1 || n > ColourPairCount) return;
  Screen.CurrentPair = n;
  Screen.Ink = Screen.Pairs[n - 1].Ink;
  Screen.Paper = Screen.Pairs[n - 1].Paper;
  platform::SetColour(Screen.Ink);
}

void SetNormalText() {
  platform::SetTextStyle(platform::TextFont::Bitmap, platform::TextDirection::Horizontal, 1);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
  Screen.CurrentTextStyle = TextStyle::Normal;
}

void SetTitleText() {
  platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Horizontal, 5);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
  Screen.CurrentTextStyle = TextStyle::Title;
}

void SetScaledText() {
  platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Horizontal, platform::UserCharSize);
  platform::SetUserCharSize(1, 1, 10, 9);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
  Screen.CurrentTextStyle = TextStyle::Scaled;
}

void SetScreenTextStyle(TextStyle style) {
  switch (style) {
    case TextStyle::Normal: SetNormalText(); break;
    case TextStyle::Title: SetTitleText(); break;
    case TextStyle::Scaled: SetScaledText(); break;
  }
}

void SetFullView() { platform::SetViewport(0, 0, platform::GetMaxX(), platform::GetMaxY(), true); }

void SetWorkView() {
  SetColourPair(2);
  platform::SetViewport(11, 25, platform::GetMaxX() - Screen.SideBarWidth - 11,
                        platform::GetMaxY() - Screen.BottomBarHeight - 9, true);
}

void SetBottomView() {
  SetColourPair(5);
  platform::SetViewport(0, platform::GetMaxY() - 23, platform::GetMaxX(), platform::GetMaxY(), true);
}

void ClearScreen() {
  platform::ViewportSettings view = platform::GetViewport();
  SetFullView();
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
  platform::SetViewport(view.Left, view.Top, view.Right, view.Bottom, view.Clip);
}

// Pages switch only with the EGA driver (an EGA, or a VGA without TQVGA);
// the 640 x 480 mode has one page.
void SetDrawPage(int page) {
  if (Screen.VgaMode) return;
  Screen.DrawPage = page;
  platform::SetActivePage(page);
}

void SetShowPage(int page) {
  if (Screen.VgaMode) return;
  HideMouse(HideDrawing);
  Screen.ShowPage = page;
  platform::SetVisualPage(page);
  SetMouseDisplayPage(page);
  ShowMouse(HideDrawing);
}

void RefreshScreen() {
  // The display is handed the shown page only when it is another page or
  // has been drawn on since: an idle wait costs next to nothing.
  int page = platform::GetVisualPage();
  if (Screen.GraphicsStarted && (page != Screen.PresentedPage || platform::PageVersion(page) != Screen.PresentedVersion)) {
    Screen.PresentedPage = page;
    Screen.PresentedVersion = platform::PageVersion(page);
    std::span<const uint8_t> pixels = platform::PagePixels(page);
    platform::DisplayPresent(pixels.data(), platform::GetMaxX() + 1, platform::GetMaxY() + 1);
  }
  platform::DisplayPumpEvents();
}

void InitScreenUnit() {
  Screen = ScreenState{};
  Windows.WindowsSaved = 0;
  Windows.StripFilesWritten = 0;
}

}  // namespace kelvor
