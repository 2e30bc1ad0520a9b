/*
 * Checks the drawing of the user interface by running it on a headless display and reading pixels
 * back from the page buffer. For each test the fixture writes a small resource file of two icons
 * into a temporary directory, opens it and resets the window and screen units. The test then sets
 * environment variables or side buttons, starts graphics, draws, and compares pixels and the
 * shared global Screen state with expected values. Pixels are read in whole-screen coordinates,
 * while drawing calls follow the current viewport, so tests return to the full view before they
 * plot marks of their own. Page 1 serves as a scratch page where a few tests draw a reference
 * picture.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using test::ScopedEnv;

// Icons as character art: "B" a set pixel.
const std::vector<std::string> EmblemArt = {"BBBB", "B..B", "BBBB"};
// The shape has no symmetry between its corners: top left and bottom right are set, top right is
// clear. Tests that probe just the corners at offsets 0 and 5 rely on this, and the 6 x 6 size is
// the 36 bytes expected of the cache.
const std::vector<std::string> ArrowArt = {"B.....", "BB....", "BBB...", "BBBB..", "BBBBB.", "BBBBBB"};

// Builds the stored form of an icon: width and height as 16-bit numbers, low byte first, then the
// art's characters row by row. The 4 x 3 emblem becomes 4, 0, 3, 0 and 12 characters, 16 bytes in
// all. The art needs at least one row, and rows of equal length, because the width is taken from
// the first.
std::string IconBlock(const std::vector<std::string>& art) {
  std::string block;
  auto put16 = [&](std::size_t v) {
    block += static_cast<char>(v & 0xFF);
    block += static_cast<char>(v >> 8);
  };
  put16(art[0].size());
  put16(art.size());
  for (const std::string& row : art) block += row;
  return block;
}

// A resource file holding icon 0 (the emblem) and icon 1, nothing else.
void WriteIconResourceFile(const std::string& path) {
  // Entries that are not filled in below stay zero, which is how a number without an item looks to
  // the tests that ask for one.
  std::vector<uint8_t> index(ResourceIndexSize, 0);
  std::string items;
  auto add = [&](int number, const std::string& block) {
    ResourceIndexEntry entry;
    entry.Count = static_cast<uint16_t>(block.size());
    // Positions count from 1, and the size of items is read before this block is appended. The
    // emblem is therefore at ResourceIndexSize + 1 and the next icon 16 bytes later, at
    // ResourceIndexSize + 17.
    entry.Position = static_cast<int32_t>(ResourceIndexSize + items.size() + 1);
    entry.Kind = static_cast<uint8_t>(ResourceKind::RawBlock);
    WriteResourceIndexEntry(entry, index.data() + number * ResourceIndexEntrySize);
    items += block;
  };
  add(IconResourceOffset + 0, IconBlock(EmblemArt));
  add(IconResourceOffset + 1, IconBlock(ArrowArt));
  // The index has to come first in the file, since the positions computed above include its size.
  test::WriteWholeFile(path, std::string(index.begin(), index.end()) + items);
}

// Reads the active page directly, so the viewport plays no part but the choice of page does. A row
// is GetMaxX() + 1 pixels long: (3, 2) on a 640-pixel row is element 1283. Coordinates are not
// checked.
int Pixel(int x, int y) { return platform::PagePixels(platform::GetActivePage())[y * (platform::GetMaxX() + 1) + x]; }

// Both corners are included, so 90 to 130 covers 41 pixels. PutPixel works in the current
// viewport; call this in the full view for screen coordinates.
void FillScreenRect(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) platform::PutPixel(x, y, colour);
}

// Gives each test a fresh directory, resource file and screen state. Graphics is not started here,
// so that a test can still set environment variables that StartGraphics depends on; it then calls
// Start itself.
struct ScreenTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  ScopedEnv NoAspect{"TQSR", nullptr};
  ScopedEnv NoShot{"TQSHOT", nullptr};
  test::TempDir Dir;

  void SetUp() override {
    // One directory serves all three purposes, which is why a test finds ERROR.LOG in Dir.
    Env.DataDirectory = Dir.Dir();
    Env.ScratchDirectory = Dir.Dir();
    Env.PersonalDirectory = Dir.Dir();
    WriteIconResourceFile(Dir / "KELVOR.CSC");
    OpenResourceFile(Dir / "KELVOR.CSC");
    InitWindowUnit();
    InitScreenUnit();
  }
  // Clears what lives in globals and would carry over into the next test. A test may already have
  // freed the cache or closed the file, so both calls can be repeats. The budget of -1 replaces
  // the tight limit that one test sets.
  void TearDown() override {
    FreeIconCache();
    CloseResourceFile();
    platform::SetHeapBudget(-1);
  }
  // Screen coordinates for pixel reads and writes.
  void Start() {
    StartGraphics();
    SetFullView();
  }
};

// Runs the four combinations of the two variables: TQVGA changes only the height and TQMONO only
// the colours. The pixel scale is the ratio of the maximum coordinates over the default 4:3
// aspect: about 1.3732 for 639 by 349 and 1.0005 for 639 by 479.
TEST_F(ScreenTest, StartGraphicsFixesTheMetricsOfEachMode) {
  struct Case {
    const char* Vga;
    const char* Mono;
    int MaxY;
    int Colours;
  };
  for (Case c : {Case{nullptr, nullptr, 349, 16}, Case{"1", nullptr, 479, 16}, Case{nullptr, "1", 349, 2},
                 Case{"1", "1", 479, 2}}) {
    ScopedEnv vga("TQVGA", c.Vga);
    ScopedEnv mono("TQMONO", c.Mono);
    InitScreenUnit();
    StartGraphics();
    // The sum is different in each round (365, 495, 351, 481), so a failure message tells which
    // mode it came from.
    SCOPED_TRACE(c.MaxY + c.Colours);
    EXPECT_EQ(platform::GetMaxX(), 639);
    EXPECT_EQ(platform::GetMaxY(), c.MaxY);
    EXPECT_EQ(Screen.Colours, c.Colours);
    EXPECT_EQ(platform::GetMaxColour(), c.Colours - 1);
    EXPECT_EQ(Screen.ButtonWidth, 38);
    EXPECT_EQ(Screen.BottomBarHeight, 26);
    EXPECT_TRUE(Screen.GraphicsStarted);
    EXPECT_NEAR(Screen.PixelScale, (639.0 / c.MaxY) / (4.0 / 3.0), 1e-9);
    EXPECT_NEAR(Screen.PixelScaleSquared, Screen.PixelScale * Screen.PixelScale, 1e-9);
    for (int pair = 1; pair <= ColourPairCount; ++pair) {
      // Pairs are numbered from 1 but stored from 0. With two colours the table does not apply and
      // each pair is expected to be 0 on 1.
      ColourPair expected = c.Colours == 16 ? ColourPairs16[pair - 1] : ColourPair{0, 1};
      EXPECT_EQ(Screen.Pairs[pair - 1].Ink, expected.Ink);
      EXPECT_EQ(Screen.Pairs[pair - 1].Paper, expected.Paper);
    }
  }
}

// Zero, negative, non-numeric and empty values fall back to 4:3. The value is a divisor in the
// pixel scale, so a zero let through would make the scale infinite. With 1.5 the scale is (639 /
// 349) / 1.5, about 1.2206.
TEST_F(ScreenTest, ScreenAspectComesFromTqsrWhenItIsAPositiveNumber) {
  struct Case {
    const char* Value;
    double Aspect;
  };
  for (Case c : {Case{"1.5", 1.5}, Case{"2", 2.0}, Case{"0", 4.0 / 3.0}, Case{"-1.2", 4.0 / 3.0},
                 Case{"WIDE", 4.0 / 3.0}, Case{"", 4.0 / 3.0}}) {
    SCOPED_TRACE(c.Value);
    ScopedEnv aspect("TQSR", c.Value);
    InitScreenUnit();
    StartGraphics();
    EXPECT_DOUBLE_EQ(Screen.ScreenAspect, c.Aspect);
    EXPECT_TRUE(std::isfinite(Screen.PixelScale));
    EXPECT_NEAR(Screen.PixelScale, (639.0 / 349.0) / c.Aspect, 1e-9);
  }
}

// The cases sit on both sides of each step: no button gives no bar, 1 to 11 give one column of 47
// pixels, and from 12 on the bar is 89 wide and stays so at 25. With 11 buttons the text area is
// 639 - 47 - 20 = 572 wide and the work view ends at x = 581.
TEST_F(ScreenTest, SideBarWidthFollowsTheButtonsAndTheWorkPanelLeavesRoomForIt) {
  struct Case {
    int Buttons;
    int Width;
  };
  for (Case c : {Case{0, 0}, Case{1, 47}, Case{11, 47}, Case{12, 89}, Case{25, 89}}) {
    SCOPED_TRACE(c.Buttons);
    InitWindowUnit();
    InitScreenUnit();
    Start();
    // A blank slot still counts as a button for the width, so no icons are needed here.
    for (int i = 0; i < c.Buttons; ++i) Screen.SideButtons[i] = SideButtonBlank;
    DrawScreenFrame("FRAME");
    EXPECT_EQ(Screen.SideBarWidth, c.Width);
    EXPECT_EQ(Screen.TextScreenWidth, 639 - c.Width - 20);
    EXPECT_EQ(Screen.TextScreenHeight, 349 - 26 - 32);
    platform::ViewportSettings view = platform::GetViewport();
    EXPECT_EQ(view.Left, 11);
    EXPECT_EQ(view.Top, 25);
    EXPECT_EQ(view.Right, 639 - c.Width - 11);
    EXPECT_EQ(view.Bottom, 349 - 35);

    SetFullView();
    // With a 47-pixel bar this is 582: the inside ends at 581, the outline is at 582 and the two
    // shadow columns are at 583 and 584.
    int panelRight = 639 - c.Width - 10;  // 10 pixels from the right edge without side bar
    EXPECT_EQ(Pixel(panelRight, 100), 0) << "work panel outline";
    EXPECT_EQ(Pixel(panelRight - 1, 100), 15) << "work panel inside";
    EXPECT_EQ(Pixel(panelRight + 1, 100), 0) << "first shadow";
    EXPECT_EQ(Pixel(panelRight + 2, 100), 0) << "second shadow";
    EXPECT_EQ(Pixel(10, 100), 0);
    EXPECT_EQ(Pixel(11, 100), 15);
    EXPECT_EQ(Pixel(100, 24), 0);
    EXPECT_EQ(Pixel(100, 349 - 34), 0);
    EXPECT_EQ(Pixel(100, 23), 0) << "shadow above the panel";
    // Two neighbours are added because one is 0 and the other is the paper colour 3; the sum is
    // the same whichever of them comes first.
    if (c.Width == 0) {
      // The background's checker right of the panel: pair 4's paper on 0.
      EXPECT_EQ(Pixel(panelRight + 3, 100) + Pixel(panelRight + 4, 100), 3);
    } else {
      EXPECT_EQ(Pixel(639 - c.Width, 200), 0) << "side panel outline";
      EXPECT_EQ(Pixel(639 - c.Width + 1, 28), 15) << "side panel inside";
      EXPECT_EQ(Pixel(639 - c.Width + 1, 23), 0) << "side panel shadow";
    }
  }
}

TEST_F(ScreenTest, TitleBarIsInPairFiveWithTheEmblemAndTheTitle) {
  ScopedEnv mono("TQMONO", "1");  // pair 5 is then 0 on 1, unlike the 16-colour background
  Start();
  DrawScreenFrame(" ");  // a blank title: the emblem and no text
  SetFullView();
  ColourPair bar = Screen.Pairs[4];
  // The left edge, middle and right edge show that the bar spans the whole width; it fills rows 0
  // to 15 and its outline is row 16.
  for (int x : {0, 320, 639}) {
    EXPECT_EQ(Pixel(x, 0), bar.Paper);
    EXPECT_EQ(Pixel(x, 15), bar.Paper);
    EXPECT_EQ(Pixel(x, 16), bar.Ink) << "the bar's outline";
  }
  // The emblem (icon 0) at (10, 2).
  for (std::size_t row = 0; row < EmblemArt.size(); ++row)
    for (std::size_t column = 0; column < EmblemArt[row].size(); ++column)
      EXPECT_EQ(Pixel(10 + static_cast<int>(column), 2 + static_cast<int>(row)),
                EmblemArt[row][column] == 'B' ? bar.Ink : bar.Paper);

  // The count starts at x = 30 to leave out the emblem, which occupies x from 10 to 13.
  int ink = 0;
  for (int y = 0; y <= 15; ++y)
    for (int x = 30; x < 200; ++x) ink += Pixel(x, y) == bar.Ink;
  EXPECT_EQ(ink, 0) << "a blank title writes nothing";
  DrawTitleBar("DOORS");
  // The counter is not reset: it was 0 after the blank title, so what it gains here comes from the
  // new text.
  for (int y = 0; y <= 15; ++y)
    for (int x = 30; x < 200; ++x) ink += Pixel(x, y) == bar.Ink;
  EXPECT_GT(ink, 20);
}

// The frame gets an empty title, so the only 0 pixels right of the emblem belong to the text under
// test. Its last ink must fall in the window's last character cell and its first no further left
// than four cells, one for each character.
TEST_F(ScreenTest, ShowTitleRightEndsTheTextAtTheRightOfTheTitleWindow) {
  Start();
  DrawScreenFrame("");
  ShowTitleRight("V1.0");
  SetFullView();
  const TextWindow& title = Windows.Slots[Screen.TitleWindow];
  // If nothing is drawn this stays at -1 and the lower bound on lastInk fails; firstInk alone
  // would pass at 10000.
  int lastInk = -1;
  int firstInk = 10000;
  for (int y = 0; y <= 15; ++y)
    for (int x = 30; x <= 639; ++x)
      if (Pixel(x, y) == 0) {
        lastInk = std::max(lastInk, x);
        firstInk = std::min(firstInk, x);
      }
  int textEnd = title.Left + title.Columns * title.CharWidth;
  EXPECT_LE(lastInk, textEnd);
  EXPECT_GT(lastInk, textEnd - title.CharWidth);
  EXPECT_GE(firstInk, textEnd - 4 * title.CharWidth);
}

// The ink pixels of the rectangle, as offsets from its top-left ink pixel.
std::vector<std::pair<int, int>> InkShape(int x1, int y1, int x2, int y2, int ink) {
  std::vector<std::pair<int, int>> pixels;
  int left = x2, top = y2;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Pixel(x, y) == ink) {
        pixels.emplace_back(x, y);
        left = std::min(left, x);
        top = std::min(top, y);
      }
  // The smallest x and y are known only after the scan, and may come from different pixels: (12,
  // 5) and (10, 7) become (2, 0) and (0, 2). Pixels are collected row by row, so equal shapes give
  // equal vectors wherever they were drawn. Without ink the result is empty.
  for (auto& p : pixels) p = {p.first - left, p.second - top};
  return pixels;
}

// The stroked title is drawn as the font draws a text, each glyph as wide
// as its own strokes ("MAIN MENU", not "MAI N MENU" on cells as wide as a
// W), centred on the title bar; so is text the title window centres.
TEST_F(ScreenTest, TitleTextIsSpacedByItsGlyphsAndCentred) {
  Start();
  // The leading \x03 asks for centring and is not drawn itself, so the reference below leaves it
  // out.
  DrawScreenFrame("\x03MAIN MENU");
  SetFullView();
  std::vector<std::pair<int, int>> title = InkShape(30, 0, 639, 15, 0);
  int left = 639, right = 0;
  for (int y = 0; y <= 15; ++y)
    for (int x = 30; x <= 639; ++x)
      if (Pixel(x, y) == 0) left = std::min(left, x), right = std::max(right, x);
  // The same text drawn whole by the graphics kernel, on the other page.
  platform::SetActivePage(1);
  // The reference page needs a plain 15 background first, because InkShape would count any other 0
  // pixel in the scanned area as text.
  platform::SetFillStyle(platform::FillStyle::Solid, 15);
  platform::Bar(0, 0, 639, 349);
  platform::SetColour(0);
  platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Horizontal, 5);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
  platform::OutTextXY(100, 100, "MAIN MENU");
  std::vector<std::pair<int, int>> whole = InkShape(0, 60, 639, 140, 0);
  // Pixel and the drawing calls use the active page, so the test returns to page 0 once the
  // reference shape has been taken.
  platform::SetActivePage(0);
  EXPECT_EQ(title, whole);
  const TextWindow& w = Windows.Slots[Screen.TitleWindow];
  int middle = w.Left + w.Columns * w.CharWidth / 2;
  EXPECT_NEAR((left + right) / 2, middle, w.CharWidth);
}

TEST_F(ScreenTest, BottomLineIsWrittenThroughTheBottomWindowAndClearedWhenEmpty) {
  Start();
  SetTitleText();
  OpenTextWindow(Screen.BottomWindow, 10, 349 - 23, -629, 1, 0, 0, false, false);
  DrawScreenFrame(" ");
  // Scans the 26 rows of the bottom bar, 324 to 349, for colour 0. The cleared bar has none, so
  // the count is text alone.
  auto bottomInk = [] {
    int ink = 0;
    for (int y = 349 - 25; y <= 349; ++y)
      for (int x = 0; x <= 639; ++x) ink += Pixel(x, y) == 0;
    return ink;
  };
  ShowBottomLine("\x03READY");
  EXPECT_EQ(platform::GetViewport().Left, 11) << "the caller's viewport is kept";
  SetFullView();
  EXPECT_GT(bottomInk(), 20);
  // The window starts at x = 10, so left-aligned text would begin far short of the 250 required
  // below.
  int firstInk = 639;
  for (int y = 349 - 25; y <= 349; ++y)
    for (int x = 0; x <= 639; ++x)
      if (Pixel(x, y) == 0) firstInk = std::min(firstInk, x);
  EXPECT_GT(firstInk, 250) << "centred";
  ShowBottomLine("");
  EXPECT_EQ(bottomInk(), 0);
}

// Plants single pixels of colour 9 and looks whether they survive the next frame. A surviving mark
// proves that its area was not repainted; a lost one proves that it was.
TEST_F(ScreenTest, SecondFrameWithTheSameSideBarRedrawsOnlyTheTitle) {
  Start();
  DrawScreenFrame("FIRST");
  SetFullView();
  platform::PutPixel(3, 100, 9);    // background left of the work panel
  platform::PutPixel(300, 200, 9);  // inside the work panel
  platform::PutPixel(400, 8, 9);    // on the title bar
  DrawScreenFrame("SECOND");
  SetFullView();
  EXPECT_EQ(Pixel(3, 100), 9);
  EXPECT_EQ(Pixel(300, 200), 9);
  EXPECT_EQ(Pixel(400, 8), 15) << "the title bar is cleared for the new title";

  // A forced redraw and a change of the side bar's width both draw it all.
  Screen.ForceFullRedraw = true;
  DrawScreenFrame("THIRD");
  SetFullView();
  EXPECT_NE(Pixel(3, 100), 9);
  EXPECT_NE(Pixel(300, 200), 9);

  // Going from no buttons to eleven already changes the width, so this frame is drawn before the
  // new mark is planted. The twelfth button is then the only cause left for a full redraw.
  std::fill(Screen.SideButtons.begin(), Screen.SideButtons.begin() + 11, SideButtonBlank);
  DrawScreenFrame("FOUR");
  SetFullView();
  platform::PutPixel(3, 100, 9);
  Screen.SideButtons[11] = SideButtonBlank;  // 12 buttons: 47 -> 89 wide
  DrawScreenFrame("FIVE");
  SetFullView();
  EXPECT_NE(Pixel(3, 100), 9);
  EXPECT_EQ(Pixel(639 - 89 - 10, 100), 0) << "the work panel's new right edge";
}

TEST_F(ScreenTest, SideButtonsAreDrawnAtTheirPlacesUpToTheFirstEmptySlot) {
  Start();
  Screen.SideButtons[0] = 1;
  Screen.SideButtons[1] = SideButtonBlank;
  Screen.SideButtons[2] = 1;
  DrawScreenFrame("");
  SetFullView();
  // Button 1 at (5 + MaxX - 47, 30), button 3 at (.., 82); button 2 has no icon.
  EXPECT_EQ(SideButtonX(1), 597);
  // Buttons are 26 pixels apart and eleven fill a column: button 3 is at 30 + 2 * 26 = 82, button
  // 12 starts again at 30, and button 22 is at 30 + 10 * 26 = 290.
  EXPECT_EQ(SideButtonY(1), 30);
  EXPECT_EQ(SideButtonY(3), 82);
  EXPECT_EQ(SideButtonY(12), 30);
  EXPECT_EQ(SideButtonY(22), 290);
  // The three probes match the arrow's corners: top left set, top right clear, bottom right set.
  for (int n : {1, 3}) {
    EXPECT_EQ(Pixel(SideButtonX(n), SideButtonY(n)), 0);
    EXPECT_EQ(Pixel(SideButtonX(n) + 5, SideButtonY(n)), 15);
    EXPECT_EQ(Pixel(SideButtonX(n) + 5, SideButtonY(n) + 5), 0);
  }
  EXPECT_EQ(Pixel(SideButtonX(2), SideButtonY(2)), 15);

  BlankSideButtons();
  for (uint8_t slot : Screen.SideButtons) EXPECT_EQ(slot, SideButtonBlank);
}

// Highlighting flips each pixel with XOR 15, so 15 becomes 0 and 0 becomes 15, and the same call
// undoes it. The probes fix the rectangle at x + 1 to x + 34 with corners in rows y + 2 and y +
// 19. Button numbers 0 and -3 must leave the page as it was.
TEST_F(ScreenTest, HighlightSideButtonInvertsAndASecondCallRestores) {
  Start();
  Screen.SideButtons[0] = 1;
  DrawScreenFrame("");
  SetFullView();
  std::vector<uint8_t> before(platform::PagePixels(0).begin(), platform::PagePixels(0).end());
  HighlightSideButton(1);
  int x = SideButtonX(1);
  int y = SideButtonY(1);
  EXPECT_EQ(Pixel(x + 1, y + 2), before[(y + 2) * 640 + x + 1] ^ 15);
  EXPECT_EQ(Pixel(x + 34, y + 19), before[(y + 19) * 640 + x + 34] ^ 15);
  EXPECT_EQ(Pixel(x + 35, y + 19), before[(y + 19) * 640 + x + 35]);
  EXPECT_EQ(Pixel(x, y + 2), before[(y + 2) * 640 + x]);
  HighlightSideButton(1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::PagePixels(0).begin()));
  HighlightSideButton(0);
  HighlightSideButton(-3);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::PagePixels(0).begin()));
}

// Fills the labels from the first on and leaves the rest as constructed. The list must not hold
// more texts than there are labels, as nothing checks it.
KeyBarLabels Labels(std::initializer_list<const char*> texts) {
  KeyBarLabels labels;
  int i = 0;
  for (const char* t : texts) labels.Labels[i++] = t;
  return labels;
}

TEST_F(ScreenTest, FunctionBarReadsBlanksAndLeavesOutExclamationWords) {
  Start();
  DrawScreenFrame("");
  DrawFunctionBar(Labels({"SAVE_ALL !"}));
  int barTop = 349 - 23;
  int w = Screen.ButtonWidth;

  // The same button drawn by hand on the other page: "SAVE ALL" on the
  // first line, nothing on the second.
  platform::SetActivePage(1);
  // The bottom view starts at row 326, so the text drawn at y = 5 below lands on screen row 331.
  // Its x is the centre of the first button, 38 / 2 + 15 = 34.
  SetBottomView();
  platform::SetFillStyle(platform::FillStyle::Solid, 15);
  platform::Bar(0, 0, 639, 23);
  platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Horizontal, 4);
  platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
  platform::SetColour(0);
  platform::OutTextXY(w / 2 + 15, 5, "SAVE ALL");
  SetFullView();
  // Only the inside of the first button is compared, x from 16 to 52, since the reference page has
  // no outline or shadow. The ink count makes sure that two blank areas do not pass as equal.
  int differing = 0;
  int inked = 0;
  for (int y = barTop + 2; y <= barTop + 20; ++y)
    for (int x = 16; x < 15 + w; ++x) {
      platform::SetActivePage(0);
      int shown = Pixel(x, y);
      platform::SetActivePage(1);
      differing += shown != Pixel(x, y);
      inked += shown == 0;
    }
  platform::SetActivePage(0);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked, 20);

  // Twelve outlined buttons with their shadows; an empty label leaves a
  // button blank inside.
  for (int i = 1; i <= 12; ++i) {
    // Buttons repeat every 53 pixels: the first spans 15 to 53 and the twelfth 598 to 636, with
    // its shadow at 637, still on the screen.
    int e = (i - 1) * (w + 15) + 15;
    EXPECT_EQ(Pixel(e, barTop + 10), 0);
    EXPECT_EQ(Pixel(e + w, barTop + 10), 0);
    EXPECT_EQ(Pixel(e + 5, barTop), 0) << "shadow on row 0";
    EXPECT_EQ(Pixel(e + w + 1, barTop + 10), 0) << "shadow right of it";
  }
  int inkOnSecond = 0;
  for (int y = barTop + 2; y <= barTop + 20; ++y)
    for (int x = 53 + 16; x < 53 + 15 + w; ++x) inkOnSecond += Pixel(x, y) != 15;
  EXPECT_EQ(inkOnSecond, 0);
}

// Every key bar of the program's resource file: each word of each label,
// drawn where the function bar draws it (centred at (i x (W + 15) + W / 2 +
// 15, 8 j - 3) in the bottom view, the stroked font at size 4), stays inside
// its button's outline (x from e + 1 to e + W - 1, rows 2 to 20 of the bar),
// neither crossing it nor lying on it.
TEST_F(ScreenTest, EveryAuthoredKeyBarLabelFitsItsButton) {
  ASSERT_TRUE(test::CompileAndOpenResources(Dir, test::AllResourceSourceNames()));
  Start();
  const int w = Screen.ButtonWidth;
  const int barTop = platform::GetMaxY() - 23;
  int bars = 0;
  for (int n = 0; n < ResourceCount; ++n) {
    // The index mixes kinds of items, so the kind selects the key bars, and entries with a count
    // of 0 are passed over.
    if (Resources.Index[n].Kind != static_cast<uint8_t>(ResourceKind::KeyBarLabels) || Resources.Index[n].Count == 0)
      continue;
    ResourceItem item = LoadResource(n);
    ASSERT_TRUE(item.Labels.has_value()) << "key bar " << n;
    ++bars;
    for (int i = 0; i < KeyBarLabelCount; ++i) {
      for (int line = 1; line <= 2; ++line) {
        std::string word = GetWord(item.Labels->Labels[i].str(), line);
        if (word.empty() || word == "!") continue;
        SCOPED_TRACE("key bar " + std::to_string(n) + ", F" + std::to_string(i + 1) + " \"" + word + "\"");
        SetFullView();
        platform::SetFillStyle(platform::FillStyle::Solid, 15);
        // Wipes the previous word, from ten rows above the bar down. This needs the full view, as
        // the rectangle is in screen coordinates; the text after it needs the bottom view.
        platform::Bar(0, barTop - 10, platform::GetMaxX(), platform::GetMaxY());
        platform::SetColour(0);
        SetBottomView();
        platform::SetTextStyle(platform::TextFont::Stroked, platform::TextDirection::Horizontal, 4);
        platform::SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
        platform::OutTextXY(i * (w + 15) + w / 2 + 15, 8 * line - 3, word);
        SetFullView();
        int e = i * (w + 15) + 15;
        int outside = 0, inside = 0;
        // The scan covers the full width and the ten rows above the bar, so ink that spills into a
        // neighbouring button or over the top counts as outside. For the third button e is 121 and
        // ink may lie at x from 122 to 158.
        for (int y = barTop - 10; y <= platform::GetMaxY(); ++y)
          for (int x = 0; x <= platform::GetMaxX(); ++x) {
            if (Pixel(x, y) != 0) continue;
            bool in = x >= e + 1 && x <= e + w - 1 && y >= barTop + 2 && y <= barTop + 20;
            (in ? inside : outside) += 1;
          }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
      }
    }
  }
  // Without a minimum the test would pass when no key bar was found at all.
  EXPECT_GE(bars, 3);
}

// Drawing the bar switches view, pair and text style on the way; the caller must find the work
// view, pair 2 and the 8-pixel normal font afterwards.
TEST_F(ScreenTest, FunctionBarEndsInTheWorkViewWithNormalText) {
  Start();
  DrawScreenFrame("");
  DrawFunctionBar(Labels({"HELP", "EDIT"}));
  platform::ViewportSettings view = platform::GetViewport();
  EXPECT_EQ(view.Left, 11);
  EXPECT_EQ(view.Top, 25);
  EXPECT_EQ(Screen.CurrentPair, 2);
  EXPECT_EQ(Screen.CurrentTextStyle, TextStyle::Normal);
  EXPECT_EQ(platform::TextWidth("W"), 8);
}

TEST_F(ScreenTest, APressOnTheF3LabelDecodesToCommandFour) {
  Start();
  DrawScreenFrame("");
  DrawFunctionBar(Labels({"ONE", "TWO", "THREE"}));
  SetFullView();
  int w = Screen.ButtonWidth;
  int left = 2 * (w + 15) + 15;
  int labelX = -1;
  int labelY = -1;
  // Takes the first ink pixel inside the third button, which starts at x = 121, so the click lands
  // on the label itself. The condition on labelX ends the outer loop after the inner break.
  for (int y = 349 - 21; y <= 349 - 4 && labelX < 0; ++y)
    for (int x = left + 1; x < left + w; ++x)
      if (Pixel(x, y) == 0) {
        labelX = x;
        labelY = y;
        break;
      }
  ASSERT_GE(labelX, 0) << "the F3 label is drawn";
  Mouse.Armed = true;
  // Cleared beforehand so that the 4 expected below can only come from this click.
  Keyboard.CommandCode = 0;
  DecodeMouseClick(labelX, labelY, true);
  EXPECT_EQ(Keyboard.CommandCode, 4);
}

// Draws the same icon over two different backgrounds and in two inks. A cache that kept the
// finished picture would carry colours 4 and 1 along to the second place.
TEST_F(ScreenTest, CachedIconIsDrawnOverTheBackgroundOfItsNewPlace) {
  Start();
  FillScreenRect(90, 90, 130, 130, 4);
  FillScreenRect(190, 90, 230, 130, 6);
  platform::SetColour(1);
  Screen.Ink = 1;
  int64_t takenBefore = platform::HeapTaken();
  DrawIcon(100, 100, 1);
  EXPECT_TRUE(Screen.IconCache[1].Loaded);
  EXPECT_EQ(platform::HeapTaken() - takenBefore, 36) << "the cache holds the icon's 6 x 6 pixels";

  // From the cache: the resource file is no longer there.
  CloseResourceFile();
  // Only Screen.Ink changes, not the platform's drawing colour, so the expected 14 also shows
  // which of the two DrawIcon uses.
  Screen.Ink = 14;
  DrawIcon(200, 100, 1);
  for (std::size_t row = 0; row < ArrowArt.size(); ++row)
    for (std::size_t column = 0; column < ArrowArt[row].size(); ++column) {
      int x = static_cast<int>(column);
      int y = static_cast<int>(row);
      bool set = ArrowArt[row][column] == 'B';
      EXPECT_EQ(Pixel(100 + x, 100 + y), set ? 1 : 4);
      EXPECT_EQ(Pixel(200 + x, 100 + y), set ? 14 : 6) << "over the new background, in the ink of the moment";
    }

  FreeIconCache();
  EXPECT_FALSE(Screen.IconCache[1].Loaded);
  EXPECT_EQ(platform::HeapTaken(), takenBefore);
  // Wipes the icon drawn here before; its top-left pixel would otherwise still be 14.
  FillScreenRect(190, 90, 230, 130, 6);
  DrawIcon(200, 100, 1);
  EXPECT_EQ(Pixel(200, 100), 6) << "nothing cached and no file: nothing drawn";
}

// Covers a number past the end, a negative one and one without an item. Each must leave the page
// untouched and put its own entry in the log.
TEST_F(ScreenTest, IconOutsideTheTableIsRefusedOnTheErrorLog) {
  Start();
  std::vector<uint8_t> before(platform::PagePixels(0).begin(), platform::PagePixels(0).end());
  DrawIcon(100, 100, 71);
  DrawIcon(100, 100, -1);
  DrawIcon(100, 100, 2);  // inside the table, but the file has no such icon
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::PagePixels(0).begin()));
  std::string log = test::ReadWholeFile(Dir / "ERROR.LOG");
  EXPECT_NE(log.find("icon 71"), std::string::npos) << log;
  EXPECT_NE(log.find("icon -1"), std::string::npos) << log;
  EXPECT_NE(log.find("resource 402"), std::string::npos) << log;
}

TEST_F(ScreenTest, IconThatCannotBeCachedIsStillDrawn) {
  Start();
  // Leaves 10 bytes above the reserve, too few for the icon's 36, so caching has to fail while
  // drawing goes on.
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + 10);
  Screen.Ink = 2;
  DrawIcon(100, 100, 1);
  EXPECT_FALSE(Screen.IconCache[1].Loaded);
  EXPECT_EQ(Pixel(100, 100), 2);
  EXPECT_EQ(Pixel(105, 105), 2);
}

TEST_F(ScreenTest, ColourPairsTextStylesAndViews) {
  Start();
  SetColourPair(3);
  EXPECT_EQ(Screen.Ink, 0);
  EXPECT_EQ(Screen.Paper, 3);
  EXPECT_EQ(platform::GetColour(), 0);
  SetColourPair(7);  // no such pair: nothing changes
  EXPECT_EQ(Screen.CurrentPair, 3);

  SetNormalText();
  EXPECT_EQ(platform::TextHeight("Z"), 8);
  SetTitleText();
  int titleHeight = platform::TextHeight("Z");
  SetScaledText();
  int scaledHeight = platform::TextHeight("Z");
  EXPECT_GT(titleHeight, scaledHeight);
  EXPECT_GT(scaledHeight, 0);
  EXPECT_EQ(Screen.CurrentTextStyle, TextStyle::Scaled);

  SetBottomView();
  platform::ViewportSettings view = platform::GetViewport();
  EXPECT_EQ(view.Top, 349 - 23);
  EXPECT_EQ(view.Bottom, 349);
  EXPECT_EQ(Screen.CurrentPair, 5);

  // ClearScreen fills the whole screen whatever the viewport, and keeps it.
  SetWorkView();
  // The colour pair is chosen after the view because setting a view can change the pair, as
  // SetBottomView did above with pair 5. Pair 6 has paper 3, and both corners checked lie outside
  // the work view.
  SetColourPair(6);
  ClearScreen();
  EXPECT_EQ(Pixel(0, 0), 3);
  EXPECT_EQ(Pixel(639, 349), 3);
  EXPECT_EQ(platform::GetViewport().Left, 11);
}

// In the 350-line mode drawing and showing follow the requested page; with TQVGA set the same
// requests leave both on page 0.
TEST_F(ScreenTest, PagesSwitchOnlyInThe350LineMode) {
  Start();
  SetDrawPage(1);
  SetShowPage(1);
  EXPECT_EQ(platform::GetActivePage(), 1);
  EXPECT_EQ(platform::GetVisualPage(), 1);
  SetDrawPage(0);
  SetShowPage(0);

  ScopedEnv vga("TQVGA", "1");
  InitScreenUnit();
  StartGraphics();
  SetDrawPage(1);
  SetShowPage(1);
  EXPECT_EQ(platform::GetActivePage(), 0);
  EXPECT_EQ(platform::GetVisualPage(), 0);
}

// The two pages get different colours, so the first pixel of the saved picture tells which page
// was handed over: 4 would be the first page, 2 is the shown one. The display is shut down before
// the picture is read.
TEST_F(ScreenTest, RefreshScreenHandsTheShownPageToTheDisplay) {
  std::string shot = Dir / "shot.png";
  ScopedEnv shotSetting("TQSHOT", shot.c_str());
  Start();
  FillScreenRect(0, 0, 639, 349, 4);
  SetDrawPage(1);
  FillScreenRect(0, 0, 639, 349, 2);
  SetShowPage(1);
  RefreshScreen();
  platform::DisplayShutdown();

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, shot.c_str()), 0);
  // The format must be set between the two read calls: it selects three bytes per pixel, and
  // PNG_IMAGE_SIZE uses it to size the buffer.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  platform::PaletteColour green = platform::PaletteRgb(2);
  EXPECT_EQ(rgb[0], green.Red);
  EXPECT_EQ(rgb[1], green.Green);
  EXPECT_EQ(rgb[2], green.Blue);
}

}  // namespace
}  // namespace kelvor
