// The frame every screen shares: title bar, patterned background with the
// work panel, side bar of icon buttons, bottom bar and function bar; and
// the icons with their cache.
#include <algorithm>

#include "foundation/text_convert.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"  // this file's routines
#include "ui/text_windows.h"

namespace kelvor {

namespace {

void SelectTextStyle(TextStyle style) {
  switch (style) {
    case TextStyle::Normal: SetNormalText(); break;
    case TextStyle::Title: SetTitleText(); break;
    case TextStyle::Scaled: SetScaledText(); break;
  }
}

// The title and bottom windows and the bars live in screen coordinates:
// drawing on them switches to the whole screen and back to the viewport,
// colour pair and text style the caller had.
struct ScreenCoordinates {
  platform::ViewportSettings View = platform::GetViewport();
  int Pair = Screen.CurrentPair;
  TextStyle Style = Screen.CurrentTextStyle;

  ScreenCoordinates() { SetFullView(); }
  ~ScreenCoordinates() {
    platform::SetViewport(View.Left, View.Top, View.Right, View.Bottom, View.Clip);
    SetColourPair(Pair);
    SelectTextStyle(Style);
  }
};

// A box filled with the current paper colour and outlined in the ink.
void FilledBox(int x1, int y1, int x2, int y2) {
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(x1, y1, x2, y2);
  platform::Rectangle(x1, y1, x2, y2);
}

void FillPaper(int x1, int y1, int x2, int y2) {
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(x1, y1, x2, y2);
}

// Puts a pixel in the ink wherever Bits (Width x Height, row by row) holds Set.
void PutSetPixels(int x, int y, int width, int height, const uint8_t* bits, uint8_t set) {
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (bits[static_cast<std::size_t>(row) * width + column] == set)
        platform::PutPixel(x + column, y + row, Screen.Ink);
}

int CountSideButtons() {
  auto end = std::find(Screen.SideButtons.begin(), Screen.SideButtons.end(), SideButtonNone);
  return static_cast<int>(end - Screen.SideButtons.begin());
}

// Background, title and bottom bars and the work panel with its shadow.
void DrawFrameBackground() {
  int maxX = platform::GetMaxX();
  int maxY = platform::GetMaxY();
  int bottomBarTop = maxY - Screen.BottomBarHeight;
  platform::SetFillPattern(BackgroundPattern, Screen.Pairs[3].Paper);
  platform::Bar(0, 0, maxX, maxY);

  SetColourPair(5);
  FilledBox(-1, -1, maxX + 1, 16);
  FilledBox(-1, bottomBarTop, maxX + 1, maxY + 1);

  SetColourPair(2);
  int right = maxX - Screen.SideBarWidth - 10;
  int bottom = bottomBarTop - 8;
  FilledBox(10, 24, right, bottom);
  platform::Line(11, 23, right, 23);
  platform::Line(right + 1, 24, right + 1, bottom - 1);
  // The second shadow line, one pixel further out.
  platform::Line(12, 22, right + 1, 22);
  platform::Line(right + 2, 23, right + 2, bottom - 2);
}

void DrawSideBar() {
  int maxX = platform::GetMaxX();
  SetColourPair(5);
  FilledBox(maxX - Screen.SideBarWidth, 24, maxX + 1, platform::GetMaxY() - Screen.BottomBarHeight - 8);
  platform::Line(maxX - Screen.SideBarWidth + 1, 23, maxX, 23);
  for (int n = 1; n <= SideButtonSlots; ++n) {
    uint8_t icon = Screen.SideButtons[n - 1];
    if (icon == SideButtonNone) break;
    if (icon != SideButtonBlank) DrawIcon(SideButtonX(n), SideButtonY(n), icon);
  }
}

}  // namespace

// The frame is redrawn whole only when the side bar changed width or a
// redraw is forced; otherwise what is on the screen stays and only the
// side bar and the title are drawn again.
void DrawScreenFrame(const std::string& title) {
  HideMouse(HideWindow);
  SetFullView();

  int buttons = CountSideButtons();
  Screen.SideBarWidth = buttons == 0 ? 0 : (buttons < 12 ? 47 : 89);
  Screen.TextScreenWidth = platform::GetMaxX() - Screen.SideBarWidth - 20;
  Screen.TextScreenHeight = platform::GetMaxY() - Screen.BottomBarHeight - 32;

  if (Screen.SideBarWidth != Screen.LastSideBarWidth || Screen.ForceFullRedraw) DrawFrameBackground();
  if (Screen.SideBarWidth > 0) DrawSideBar();

  if (!Screen.FirstFrame) {
    CloseTextWindow(Screen.TitleWindow, 0, false, false);
    CloseTextWindow(Screen.WorkWindow, 0, false, false);
  }
  // The title window takes its grid from the title style it is written in.
  SetTitleText();
  OpenTextWindow(Screen.TitleWindow, 30, 0, -platform::GetMaxX(), 2, 0, 0, false, false);
  SetNormalText();
  OpenTextWindow(Screen.WorkWindow, 0, 0, -Screen.TextScreenWidth, -Screen.TextScreenHeight, 0, 0, false, false);

  if (!title.empty()) DrawTitleBar(title);

  SetWorkView();
  SetNormalText();
  Screen.ForceFullRedraw = false;
  Screen.FirstFrame = false;
  Screen.LastSideBarWidth = Screen.SideBarWidth;
  ShowMouse(HideWindow);
}

void DrawTitleBar(const std::string& title) {
  ScreenCoordinates screen;
  SetColourPair(5);
  FillPaper(0, 0, platform::GetMaxX(), 15);
  DrawIcon(10, 2, 0);
  SetTitleText();
  SetWindowCursor(Screen.TitleWindow, 1, 1);
  WindowWriteCoded(Screen.TitleWindow, title);
}

void ShowTitleRight(const std::string& s) {
  if (Screen.TitleWindow == 0) return;
  ScreenCoordinates screen;
  SetColourPair(5);
  SetTitleText();
  int columns = Windows.Slots[Screen.TitleWindow].Columns;
  SetWindowCursor(Screen.TitleWindow, columns - WindowTextColumns(Screen.TitleWindow, s) + 1, 1);
  WindowWrite(Screen.TitleWindow, s);
}

void ClearBottomBar() {
  ScreenCoordinates screen;
  SetColourPair(5);
  FillPaper(0, platform::GetMaxY() - 25, platform::GetMaxX(), platform::GetMaxY());
}

void ShowBottomLine(const std::string& s) {
  ClearBottomBar();
  if (s.empty()) return;
  ScreenCoordinates screen;
  SetColourPair(5);
  SetTitleText();
  SetWindowCursor(Screen.BottomWindow, 1, 1);
  WindowWriteCoded(Screen.BottomWindow, s);
}

// Twelve buttons, each W wide and 15 apart, with the key's number in the gap
// left of it and two words of label on it ("_" a blank inside a word, "!" no
// word).
void DrawFunctionBar(const KeyBarLabels& labels) {
  ClearBottomBar();
  HideMouse(HideDrawing);
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
  platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Horizontal, 4);
  SetBottomView();
  int w = Screen.ButtonWidth;
  for (int i = 1; i <= KeyBarLabelCount; ++i) {
    platform::OutTextXY((i - 1) * (w + 15) + 7, 10, std::to_string(i));
    int e = (i - 1) * (w + 15) + 15;
    platform::Rectangle(e, 1, e + w, 21);
    platform::Line(e + 1, 0, e + w + 1, 0);
    platform::Line(e + w + 1, 0, e + w + 1, 20);
  }
  for (int line = 1; line <= 2; ++line) {
    for (int i = 0; i < KeyBarLabelCount; ++i) {
      std::string word = GetWord(labels.Labels[i].str(), line);
      if (word != "!") platform::OutTextXY(i * (w + 15) + w / 2 + 15, 8 * line - 3, word);
    }
  }
  SetWorkView();
  SetNormalText();
  ShowMouse(HideDrawing);
}

void BlankSideButtons() { Screen.SideButtons.fill(SideButtonBlank); }

int SideButtonX(int n) { return (n < 12 ? 5 : 47) + platform::GetMaxX() - Screen.SideBarWidth; }

int SideButtonY(int n) { return n < 12 ? 26 * n + 4 : 26 * n - 282; }

void HighlightSideButton(int n) {
  if (n <= 0) return;
  ScreenCoordinates screen;
  int x = SideButtonX(n);
  int y = SideButtonY(n);
  std::vector<uint8_t> image = platform::GetImage(x + 1, y + 2, x + 34, y + 19);
  platform::PutImage(x + 1, y + 2, image, platform::PutMode::Not);
}

// The cache keeps an icon's set pixels, not the screen under it: a cached
// icon is drawn over whatever is at its new place, in the ink of the moment,
// as a freshly loaded one is. An icon that cannot be cached (memory short)
// is still drawn.
void DrawIcon(int x, int y, int n) {
  if (n < 0 || n >= IconTableSize) {
    LoadIcon(n);  // reports the number on the error log
    return;
  }
  IconCacheSlot& slot = Screen.IconCache[n];
  if (!slot.Loaded) {
    std::optional<IconImage> icon = LoadIcon(n);
    if (!icon) return;
    bool failed = false;
    AllocBlock(slot.Bits, icon->Width, icon->Height, failed);
    if (failed) {
      PutSetPixels(x, y, icon->Width, icon->Height, icon->Pixels.data(), 'B');
      return;
    }
    for (std::size_t i = 0; i < slot.Bits.Bytes.size(); ++i) slot.Bits.Bytes[i] = icon->Pixels[i] == 'B';
    slot.Width = icon->Width;
    slot.Height = icon->Height;
    slot.Loaded = true;
  }
  PutSetPixels(x, y, slot.Width, slot.Height, slot.Bits.Bytes.data(), 1);
}

void FreeIconCache() {
  for (IconCacheSlot& slot : Screen.IconCache) slot = IconCacheSlot{};
}

}  // namespace kelvor
