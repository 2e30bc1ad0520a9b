/*
 * Draws through the graphics library's free functions and checks the pixels, sizes and settings
 * that come back. The screen, its pages and the drawing settings are state shared by all those
 * functions, so the fixture initialises graphics before each test, and a test that needs a second
 * blank screen initialises again halfway. Small shapes are compared with text pictures of a screen
 * rectangle; larger ones are gathered into pixel sets and judged by bounds, connectedness and
 * symmetry, or whole pages are copied and compared. The helpers read the active page in screen
 * coordinates, whatever the viewport, while GetPixel goes through the viewport's origin.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvor::platform {
namespace {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y) in screen coordinates

// A screen rectangle of the active page as text: '.' for colour 0, a hex
// digit for the others, one line a row.
std::string Picture(int x1, int y1, int x2, int y2) {
  // The position in this string is the colour, so it must keep 16 characters: the mask with 15
  // below then stays inside it for any byte.
  static const char Digits[] = ".123456789ABCDEF";
  std::span<const uint8_t> page = PagePixels(GetActivePage());
  std::string text;
  for (int y = y1; y <= y2; ++y) {
    // A page is one byte a pixel, row after row, so pixel (x, y) lies at y x width + x, with
    // GetMaxX() + 1 as the width. In the 640 wide modes (3, 2) is byte 1283. Nothing is clipped
    // here: the caller must keep the rectangle on the screen.
    for (int x = x1; x <= x2; ++x) text += Digits[page[static_cast<std::size_t>(y) * (GetMaxX() + 1) + x] & 15];
    text += '\n';
  }
  return text;
}

// The pixels of the active page that are not colour 0.
PixelSet InkedPixels() {
  // A pixel painted in colour 0 can't be told from one never touched, so callers draw in other
  // colours on a page cleared to 0. The set is ordered by x, then y, which makes two results
  // comparable whatever order the pixels were drawn in.
  std::span<const uint8_t> page = PagePixels(GetActivePage());
  PixelSet pixels;
  for (int y = 0; y <= GetMaxY(); ++y) {
    for (int x = 0; x <= GetMaxX(); ++x) {
      if (page[static_cast<std::size_t>(y) * (GetMaxX() + 1) + x] != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

// PagePixels hands out a span, which is only a view. A snapshot that must outlast further drawing
// or another InitGraphics therefore needs its own copy of the bytes.
std::vector<uint8_t> PageCopy(int page) {
  std::span<const uint8_t> pixels = PagePixels(page);
  return {pixels.begin(), pixels.end()};
}

// The edges start inside out, so that the first pixel replaces all four. With no pixels they stay
// so, Left above Right; the difference Right - Left is then -2^31, which a 32-bit int just holds,
// and a size check fails instead of overflowing.
struct Bounds {
  int Left = 1 << 30, Top = 1 << 30, Right = -(1 << 30), Bottom = -(1 << 30);
};

Bounds BoundsOf(const PixelSet& pixels) {
  Bounds b;
  for (auto [x, y] : pixels) {
    b.Left = std::min(b.Left, x);
    b.Right = std::max(b.Right, x);
    b.Top = std::min(b.Top, y);
    b.Bottom = std::max(b.Bottom, y);
  }
  return b;
}

// True when every pixel can be reached from the first through 8-neighbours.
bool EightConnected(const PixelSet& pixels) {
  // A flood over the set itself, with no screen involved. An empty set counts as connected, so a
  // test that must see ink needs a check of its own for that.
  if (pixels.empty()) return true;
  PixelSet seen = {*pixels.begin()};
  std::vector<std::pair<int, int>> pending = {*pixels.begin()};
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        std::pair<int, int> next{x + dx, y + dy};
        // insert reports whether the pixel is new, so each one is queued at most once and the loop
        // ends. The step dx = dy = 0 needs no special case, as the pixel itself is already in
        // seen.
        if (pixels.count(next) != 0 && seen.insert(next).second) pending.push_back(next);
      }
    }
  }
  // seen only takes pixels that are in the set, so equal sizes mean that all of them were reached.
  return seen.size() == pixels.size();
}

// Every test starts from the default mode, 640 x 350 in 16 colours. An ASSERT that fails in SetUp
// keeps the test body from running, so no test draws without a working screen.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(InitGraphics(), GraphicsOk); }
};

// ---------------------------------------------------------------- modes

TEST_F(GraphicsTest, ModesGiveTheirSizesColoursAndAspect) {
  int xAspect = 0, yAspect = 0;
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 349);
  EXPECT_EQ(GetMaxColour(), 15);
  EXPECT_EQ(GetColour(), 15);
  GetAspectRatio(xAspect, yAspect);
  EXPECT_EQ(xAspect, 7292);  // 4 x 350 / (3 x 640)
  EXPECT_EQ(yAspect, 10000);

  // With 480 rows the ratio is 4 x 480 / (3 x 640) = 1, so pixels are square. Later tests switch
  // to this mode when they want a circle to have equal radii across and down.
  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(PagePixels(0).size(), 640u * 480u);
  GetAspectRatio(xAspect, yAspect);
  EXPECT_EQ(xAspect, yAspect);
}

TEST_F(GraphicsTest, TwoColoursMaskEveryColourAndShowBlackAndWhite) {
  ASSERT_EQ(InitGraphics(GraphicsMode::Ega, 2), GraphicsOk);
  EXPECT_EQ(GetMaxColour(), 1);
  EXPECT_EQ(GetColour(), 1);
  // Colours are masked, not limited to the highest: 15 & 1 gives 1, but 14 & 1 gives 0. Only an
  // even colour such as 14 shows the difference.
  PutPixel(0, 0, 15);
  PutPixel(1, 0, 14);
  EXPECT_EQ(GetPixel(0, 0), 1);
  EXPECT_EQ(GetPixel(1, 0), 0);
  EXPECT_EQ(PaletteRgb(1).Red, 255);
  EXPECT_EQ(PaletteRgb(1).Blue, 255);
  EXPECT_EQ(PaletteRgb(0).Green, 0);
}

TEST_F(GraphicsTest, EgaPaletteHoldsItsSixteenColours) {
  EXPECT_EQ(PaletteRgb(1).Blue, 170);
  EXPECT_EQ(PaletteRgb(6).Green, 85);  // brown, not dark yellow
  EXPECT_EQ(PaletteRgb(14).Red, 255);
  EXPECT_EQ(PaletteRgb(14).Blue, 85);
  EXPECT_EQ(PaletteRgb(15).Green, 255);
}

TEST_F(GraphicsTest, AnUnknownColourCountIsRefusedAndChangesNothing) {
  // The pixel is drawn before the refused call, since a mode change that cleared the page and then
  // failed would otherwise go unnoticed. The 349 shows that the height did not switch to 479
  // either.
  PutPixel(3, 3, 9);
  EXPECT_EQ(InitGraphics(GraphicsMode::Vga, 4), GraphicsInvalidMode);
  EXPECT_EQ(GetMaxY(), 349);
  EXPECT_EQ(GetPixel(3, 3), 9);
}

TEST_F(GraphicsTest, InitGraphicsStartsClean) {
  // All the drawing here goes to page 1, through a small viewport. Page 0 was never touched, so
  // the proof that every page is cleared is the last check, which has to make page 1 active first
  // because InkedPixels reads the active page.
  SetActivePage(1);
  SetViewport(10, 10, 20, 20, true);
  SetColour(3);
  Bar(0, 0, 5, 5);
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  EXPECT_EQ(GetActivePage(), 0);
  EXPECT_EQ(GetViewport().Right, 639);
  EXPECT_TRUE(InkedPixels().empty());
  SetActivePage(1);
  EXPECT_TRUE(InkedPixels().empty());
}

// ---------------------------------------------------------------- lines

TEST_F(GraphicsTest, LineTakesThePixelNearestTheTrueLineOnEachColumn) {
  // The line rises 2 rows in 6 columns, so the true heights are 0, 0.33, 0.67, 1, 1.33, 1.67 and
  // 2. Rounded, they give rows 0, 0, 1, 1, 1, 2, 2, which is the picture.
  Line(0, 0, 6, 2);
  EXPECT_EQ(Picture(0, 0, 6, 2),
            "FF.....\n"
            "..FFF..\n"
            ".....FF\n");
}

TEST_F(GraphicsTest, LinesCoverBothEndsAndTheSamePixelsEitherWayRound) {
  // Some of these pass exactly midway between two pixels: 7,30 - 8,2 is at x = 7.5 on row 16. Such
  // a tie must go to the same pixel from either end, or the forward and backward sets differ.
  const std::vector<std::array<int, 4>> lines = {
      {0, 0, 0, 0},    {5, 5, 25, 5},  {5, 5, 5, 25},   {10, 10, 30, 13}, {40, 3, 3, 20},
      {7, 30, 8, 2},   {2, 2, 29, 29}, {30, 1, 1, 11},  {3, 17, 26, 4},   {100, 50, 1, 49},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    Line(l[0], l[1], l[2], l[3]);
    PixelSet forward = InkedPixels();
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    Line(l[2], l[3], l[0], l[1]);
    EXPECT_EQ(InkedPixels(), forward);
    // A line has one pixel for each step along its longer axis, both ends counted: 10,10 - 30,13
    // has 21, and the single point 0,0 - 0,0 has 1. A larger count would mean doubled pixels at
    // the steps.
    EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1));
    EXPECT_EQ(forward.count({l[0], l[1]}), 1u);
    EXPECT_EQ(forward.count({l[2], l[3]}), 1u);
    EXPECT_TRUE(EightConnected(forward));
  }
}

TEST_F(GraphicsTest, LineStylesFollowTheirPatternFromTheLineStart) {
  // Patterns are 16 pixels long, and the 20 pixel line shows where they start over: 8001h sets
  // pixels 0 and 15, then 16 again as the first of the next round. The predefined styles are
  // passed 0 as the pattern and still draw their own.
  struct Case {
    LineStyle Style;
    uint16_t Pattern;
    const char* Expected;
  };
  const Case cases[] = {
      {LineStyle::Solid, 0, "FFFFFFFFFFFFFFFFFFFF\n"},
      {LineStyle::Dotted, 0, "FF..FF..FF..FF..FF..\n"},
      {LineStyle::Centre, 0, "FFFFFFFF...FF...FFFF\n"},
      {LineStyle::Dashed, 0, "FFFFF...FFFFF...FFFF\n"},
      {LineStyle::User, 0x8001, "F..............FF...\n"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    SetLineStyle(c.Style, c.Pattern, 1);
    Line(0, 0, 19, 0);
    EXPECT_EQ(Picture(0, 0, 19, 0), c.Expected);
    // Drawn from the other end, the pattern starts at x = 19.
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    SetLineStyle(c.Style, c.Pattern, 1);
    Line(19, 0, 0, 0);
    // Only the 20 pixels are taken, without the newline, because reversing the whole string would
    // put the newline in front.
    std::string reversed(c.Expected, 20);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Picture(0, 0, 19, 0), reversed + "\n");
  }
}

TEST_F(GraphicsTest, ThickLinesWidenAcrossTheirMainAxis) {
  // The pattern counts steps along the main axis, and the three pixels across share the step's
  // bit. On the 45 degree line from (4,4), steps 0, 1 and 4 are on, so columns 4, 5 and 8 each get
  // three pixels one above the other, such as rows 3 to 5 in column 4.
  SetLineStyle(LineStyle::Dotted, 0, 3);
  Line(1, 1, 8, 1);  // flat: up and down
  Line(1, 4, 1, 9);  // steep: left and right
  Line(4, 4, 8, 8);  // 45 degrees counts as flat
  EXPECT_EQ(Picture(0, 0, 9, 10),
            ".FF..FF...\n"
            ".FF..FF...\n"
            ".FF..FF...\n"
            "....F.....\n"
            "FFF.FF....\n"
            "FFF.FF....\n"
            ".....F....\n"
            "........F.\n"
            "FFF.....F.\n"
            "FFF.....F.\n"
            "..........\n");
}

TEST_F(GraphicsTest, AThicknessOtherThanOneOrThreeIsIgnored) {
  // The whole call is dropped, not just the thickness: the line below comes out solid and not
  // dashed.
  SetLineStyle(LineStyle::Dashed, 0, 2);
  Line(0, 1, 9, 1);
  EXPECT_EQ(Picture(0, 0, 9, 2), "..........\nFFFFFFFFFF\n..........\n");
}

TEST_F(GraphicsTest, LineToAndLineRelMoveTheCurrentPosition) {
  MoveTo(2, 2);
  LineTo(6, 2);
  LineRel(0, 3);
  EXPECT_EQ(GetX(), 6);
  EXPECT_EQ(GetY(), 5);
  // From (6, 5) this moves to (2, 5) without drawing, which leaves the gap in the last row. The
  // LineTo after it ends where it starts and still paints that one pixel.
  MoveRel(-4, 0);
  LineTo(2, 5);
  EXPECT_EQ(Picture(2, 2, 6, 5),
            "FFFFF\n"
            "....F\n"
            "....F\n"
            "F...F\n");
}

TEST_F(GraphicsTest, FarOffEndPointsAreDrawnWithoutWalkingThem) {
  // The end points are 4,000,000,000 apart, more than a 32-bit int holds, so the library needs
  // wider arithmetic for the distance as well as clipping before it steps. The time limit covers
  // all three shapes; the circle has no part of its outline on the screen and is there only for
  // the time.
  auto start = std::chrono::steady_clock::now();
  Line(-2000000000, 7, 2000000000, 7);
  Line(320, -2000000000, 320, 2000000000);
  Circle(320, 175, 2000000000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(GetPixel(0, 7), 15);
  EXPECT_EQ(GetPixel(639, 7), 15);
  EXPECT_EQ(GetPixel(320, 0), 15);
  EXPECT_EQ(GetPixel(320, 349), 15);
}

// ------------------------------------------------------- rectangles, bars

TEST_F(GraphicsTest, RectangleIsItsFourBorderLines) {
  SetColour(4);
  // The corners are given bottom right first; the result is the same box, columns 1 to 5 and rows
  // 1 to 4.
  Rectangle(5, 4, 1, 1);
  EXPECT_EQ(Picture(0, 0, 6, 5),
            ".......\n"
            ".44444.\n"
            ".4...4.\n"
            ".4...4.\n"
            ".44444.\n"
            ".......\n");
}

TEST_F(GraphicsTest, ThickRectangleLeavesItsOuterCornersOpen) {
  // Each side is widened only across its own direction. The top side covers rows 1 to 3 but
  // columns 2 to 8, and the left side columns 1 to 3 but rows 2 to 6, so neither reaches the
  // corner pixel (1, 1).
  SetLineStyle(LineStyle::Solid, 0, 3);
  Rectangle(2, 2, 8, 6);
  EXPECT_EQ(Picture(0, 0, 10, 8),
            "...........\n"
            "..FFFFFFF..\n"
            ".FFFFFFFFF.\n"
            ".FFFFFFFFF.\n"
            ".FFF...FFF.\n"
            ".FFFFFFFFF.\n"
            ".FFFFFFFFF.\n"
            "..FFFFFFF..\n"
            "...........\n");
}

TEST_F(GraphicsTest, BarFillsBothCornersWithoutAnOutline) {
  // The line colour is set apart from the fill colour so that an outline, if one were drawn, would
  // show up as 1s in the picture.
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  Bar(4, 3, 1, 1);
  EXPECT_EQ(Picture(0, 0, 5, 4),
            "......\n"
            ".2222.\n"
            ".2222.\n"
            ".2222.\n"
            "......\n");
}

TEST_F(GraphicsTest, Bar3DDrawsTheFrontOutlineAndTheSideAndTop) {
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  // The depth of 4 moves the back edges 4 columns right and 3 rows up: the front's top right
  // corner (5, 4) goes to (9, 1). Only the front is filled; the side and the top are outlines, and
  // the true asks for the top.
  Bar3D(1, 4, 5, 8, 4, true);
  EXPECT_EQ(Picture(0, 0, 10, 9),
            "...........\n"
            ".....11111.\n"
            "....1...11.\n"
            "..11..11.1.\n"
            ".11111...1.\n"
            ".12221...1.\n"
            ".12221..1..\n"
            ".1222111...\n"
            ".11111.....\n"
            "...........\n");
}

// ----------------------------------------------------------- fill patterns

TEST_F(GraphicsTest, BarWithTheUserPatternPaintsSetBitsInFillColourAndTheRestInBackground) {
  SetBkColour(1);
  // One byte is one row of eight pixels, with the highest bit at the left: F0h gives 7777 and then
  // 1111. The bar is 16 wide and 9 high so that the pattern repeats in both directions, and its
  // last row equals its first.
  SetFillPattern({0xF0, 0x0F, 0x81, 0x00, 0xFF, 0x00, 0x3C, 0xAA}, 7);
  Bar(0, 0, 15, 8);
  EXPECT_EQ(Picture(0, 0, 15, 8),
            "7777111177771111\n"
            "1111777711117777\n"
            "7111111771111117\n"
            "1111111111111111\n"
            "7777777777777777\n"
            "1111111111111111\n"
            "1177771111777711\n"
            "7171717171717171\n"
            "7777111177771111\n");
}

TEST_F(GraphicsTest, PatternsAreFixedToTheScreenNotToTheShape) {
  SetFillStyle(FillStyle::LightSlash, 5);
  SetViewport(4, 3, 100, 100, true);
  // On the screen this bar covers columns 4 to 11 and rows 3 to 6. The pattern column is the
  // screen column modulo 8, so 08h, whose set bit is column 4, lands on the bar's first pixel.
  // Counted from the bar's own corner it would land on the fifth.
  Bar(0, 0, 7, 3);
  SetViewport(0, 0, 639, 349, true);
  // Row 3 of the pattern (08h) on screen row 3, not row 0 (01h).
  EXPECT_EQ(Picture(4, 3, 11, 6),
            "5.......\n"
            ".......5\n"
            "......5.\n"
            ".....5..\n");
}

TEST_F(GraphicsTest, PredefinedFillStylesAndEmpty) {
  SetBkColour(3);
  // The Empty style paints the background colour 3 and ignores the 9 passed with it. The other two
  // styles paint 3 wherever their bit is clear, so no pixel of a bar is left as it was.
  SetFillStyle(FillStyle::Empty, 9);
  Bar(0, 0, 7, 0);
  SetFillStyle(FillStyle::Interleave, 9);
  Bar(0, 1, 7, 2);
  SetFillStyle(FillStyle::Hatch, 9);
  Bar(0, 3, 7, 5);
  EXPECT_EQ(Picture(0, 0, 7, 5),
            "33333333\n"
            "33993399\n"
            "99339933\n"
            "93339333\n"
            "99999999\n"
            "93339333\n");
}

TEST_F(GraphicsTest, UserStyleKeepsThePatternLastSet) {
  SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 2);
  // The solid style in between must not overwrite the stored user pattern. Choosing User
  // afterwards brings that pattern back, but with the colour of this newer call, 4 and not 2.
  SetFillStyle(FillStyle::Solid, 2);
  SetFillStyle(FillStyle::User, 4);
  Bar(0, 0, 3, 1);
  EXPECT_EQ(Picture(0, 0, 3, 1), "4.4.\n.4.4\n");
}

// ----------------------------------------------------------------- viewport

TEST_F(GraphicsTest, ViewportMovesTheOriginAndClipsEverything) {
  // The window is 5 columns by 4 rows, and each call reaches out of it on a different side. What
  // remains of the line is all of row 11, of the block character columns 12 to 14 of rows 10 to
  // 12, and of the bar columns 13 and 14 of rows 12 and 13. The circle of radius 30 passes wholly
  // outside.
  ASSERT_TRUE(SetViewport(10, 10, 14, 13, true));
  EXPECT_EQ(GetX(), 0);
  Line(-5, 1, 30, 1);
  Bar(3, 2, 40, 40);
  Circle(2, 1, 30);
  OutTextXY(2, -5, "\xDB");
  PutPixel(-1, 0, 15);
  // The full viewport is put back because GetPixel below counts from the viewport's origin; the
  // helpers would read the same pixels without it.
  SetViewport(0, 0, 639, 349, true);
  for (auto [x, y] : InkedPixels()) {
    EXPECT_TRUE(x >= 10 && x <= 14 && y >= 10 && y <= 13) << x << "," << y;
  }
  EXPECT_EQ(Picture(9, 9, 15, 14),
            ".......\n"
            "...FFF.\n"
            ".FFFFF.\n"
            "...FFF.\n"
            "....FF.\n"
            ".......\n");
  EXPECT_EQ(GetPixel(13, 11), 15);
}

TEST_F(GraphicsTest, ViewportWithoutClippingDrawsBeyondIt) {
  ASSERT_TRUE(SetViewport(10, 10, 14, 13, false));
  Line(-2, 0, 8, 0);
  // GetPixel takes viewport coordinates, and with clipping off it also reads outside the window:
  // (-2, 0) is screen pixel (8, 10).
  EXPECT_EQ(GetPixel(-2, 0), 15);
  SetViewport(0, 0, 639, 349, true);
  EXPECT_EQ(Picture(7, 10, 19, 10), ".FFFFFFFFFFF.\n");
}

TEST_F(GraphicsTest, ABadViewportIsRefused) {
  // In turn: left beyond right, a negative edge, a column past 639 and a row past 349. After the
  // refusals the earlier viewport is still in force, and the full screen itself is the largest one
  // accepted.
  EXPECT_FALSE(SetViewport(20, 10, 10, 20, true));
  EXPECT_FALSE(SetViewport(-1, 0, 10, 10, true));
  EXPECT_FALSE(SetViewport(0, 0, 640, 10, true));
  EXPECT_FALSE(SetViewport(0, 0, 10, 350, true));
  EXPECT_EQ(GetViewport().Right, 639);
  EXPECT_TRUE(SetViewport(0, 0, 639, 349, false));
  EXPECT_FALSE(GetViewport().Clip);
}

TEST_F(GraphicsTest, ClearViewportAndClearDeviceUseTheBackgroundColour) {
  SetFillStyle(FillStyle::Solid, 6);
  Bar(0, 0, 9, 4);
  SetBkColour(2);
  SetViewport(2, 1, 5, 3, true);
  // The position is moved away first, so that the check of GetX() can tell a reset by the clear
  // from a position that was 0 all along. The same is done before ClearDevice.
  MoveTo(3, 3);
  ClearViewport();
  EXPECT_EQ(GetX(), 0);
  SetViewport(0, 0, 639, 349, true);
  EXPECT_EQ(Picture(0, 0, 9, 4),
            "6666666666\n"
            "6622226666\n"
            "6622226666\n"
            "6622226666\n"
            "6666666666\n");
  MoveTo(5, 5);
  ClearDevice();
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(Picture(0, 0, 3, 0), "2222\n");
  EXPECT_EQ(GetPixel(639, 349), 2);
}

// ------------------------------------------------------------------ xor

TEST_F(GraphicsTest, XorDrawingTwiceRestoresTheScreen) {
  SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 3);
  SetBkColour(6);
  Bar(0, 0, 120, 80);
  SetColour(14);
  OutTextXY(5, 5, "Xor");
  std::vector<uint8_t> before = PageCopy(0);
  const std::vector<GraphicsPoint> shape = {{10, 10}, {60, 20}, {30, 70}, {10, 10}};

  // Xor restores the screen only if both passes touch the same pixels with the same colour, so the
  // lambda sets colour and line style itself and depends on nothing left from the pass before. A
  // pixel painted several times in one pass does no harm, since the second pass repeats it equally
  // often.
  auto drawEverything = [&] {
    SetColour(9);
    SetLineStyle(LineStyle::Dotted, 0, 3);
    Line(3, 60, 110, 8);
    SetLineStyle(LineStyle::Solid, 0, 3);
    Rectangle(20, 20, 90, 50);
    SetLineStyle(LineStyle::Centre, 0, 1);
    DrawPoly(shape);
    SetLineStyle(LineStyle::Solid, 0, 3);
    Circle(60, 40, 25);
    Arc(60, 40, 300, 45, 18);
    Ellipse(50, 50, 0, 360, 40, 9);
  };
  SetWriteMode(WriteMode::Xor);
  drawEverything();
  // Without this check a library that drew nothing at all would pass the comparison at the end.
  EXPECT_NE(PageCopy(0), before);
  drawEverything();
  EXPECT_EQ(PageCopy(0), before);
}

TEST_F(GraphicsTest, XorRectangleChangesItsCornersOnce) {
  SetColour(5);
  SetWriteMode(WriteMode::Xor);
  // Each corner lies on two sides. Painted once for each, it would go from 0 to 5 and back to 0,
  // because 5 xor 5 is 0, and the picture would have four holes.
  Rectangle(1, 1, 4, 3);
  EXPECT_EQ(Picture(0, 0, 5, 4),
            "......\n"
            ".5555.\n"
            ".5..5.\n"
            ".5555.\n"
            "......\n");
  SetWriteMode(WriteMode::Copy);
}

TEST_F(GraphicsTest, FillsIgnoreTheWriteMode) {
  SetFillStyle(FillStyle::Solid, 5);
  SetWriteMode(WriteMode::Xor);
  // The bar is drawn twice on purpose: if it followed the write mode, the second one would turn 5
  // back into 0.
  Bar(0, 0, 3, 0);
  Bar(0, 0, 3, 0);
  EXPECT_EQ(Picture(0, 0, 3, 0), "5555\n");
}

// --------------------------------------------------------- curves

TEST_F(GraphicsTest, CircleLooksRoundOnTheDisplay) {
  // The radius counts columns; the rows are scaled by the aspect, 20 x 0.7292 = 14.6, so 15. The
  // top pixel is therefore on row 85, not 80.
  Circle(100, 100, 20);
  Bounds b = BoundsOf(InkedPixels());
  EXPECT_EQ(b.Right - b.Left, 40);
  EXPECT_EQ(b.Bottom - b.Top, 30);  // 2 x round(20 x 0.7292)
  EXPECT_EQ(GetPixel(120, 100), 15);
  EXPECT_EQ(GetPixel(100, 85), 15);

  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  Circle(100, 100, 20);
  b = BoundsOf(InkedPixels());
  EXPECT_EQ(b.Bottom - b.Top, 40);
}

TEST_F(GraphicsTest, SmallCircleHasItsExactPixels) {
  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  Circle(5, 5, 4);
  EXPECT_EQ(Picture(0, 0, 10, 10),
            "...........\n"
            "....FFF....\n"
            "...F...F...\n"
            "..F.....F..\n"
            ".F.......F.\n"
            ".F.......F.\n"
            ".F.......F.\n"
            "..F.....F..\n"
            "...F...F...\n"
            "....FFF....\n"
            "...........\n");
}

TEST_F(GraphicsTest, EllipseOutlinesAreClosedSymmetricAndNearTheCurve) {
  // The radii run from nearly round to very flat and include the tiny ones where the two halves
  // meet. The largest, 150 x 90, still fits on the screen around (320, 240); a clipped outline
  // would fail the bounds checks below.
  const std::vector<std::pair<int, int>> radii = {
      {1, 1}, {2, 1}, {3, 7}, {10, 10}, {17, 5}, {40, 3}, {3, 40}, {60, 59}, {100, 2}, {150, 90}};
  for (auto [rx, ry] : radii) {
    SCOPED_TRACE(testing::Message() << rx << " x " << ry);
    ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
    Ellipse(320, 240, 0, 360, rx, ry);
    PixelSet pixels = InkedPixels();
    EXPECT_TRUE(EightConnected(pixels));
    Bounds b = BoundsOf(pixels);
    EXPECT_EQ(b.Left, 320 - rx);
    EXPECT_EQ(b.Right, 320 + rx);
    EXPECT_EQ(b.Top, 240 - ry);
    EXPECT_EQ(b.Bottom, 240 + ry);
    for (auto [x, y] : pixels) {
      // The mirror image of x about the centre 320 is 2 x 320 - x, and that of y about 240 is 480
      // - y.
      EXPECT_EQ(pixels.count({640 - x, y}), 1u);
      EXPECT_EQ(pixels.count({x, 480 - y}), 1u);
      // The outline is one pixel thin: no pixel has more than a corner's
      // worth of neighbours, and (where the two halves do not merge into one
      // row or column at a tip) each has one on either side.
      int neighbours = 0;
      for (int dx = -1; dx <= 1; ++dx) {
        // The test of dx and dy leaves out the pixel itself; each other neighbour that is present
        // adds 1.
        for (int dy = -1; dy <= 1; ++dy) neighbours += (dx || dy) && pixels.count({x + dx, y + dy});
      }
      EXPECT_LE(neighbours, 3);
      if (std::min(rx, ry) > 2) {
        EXPECT_GE(neighbours, 2);
      }
      double fx = (x - 320.0) / rx, fy = (y - 240.0) / ry;
      double radial = std::sqrt(fx * fx + fy * fy);
      // Dividing by the radii turns the ellipse into a circle of radius 1, so radial is 1 exactly
      // on the curve. The tolerance is one pixel of the shorter radius: 0.33 for 3 x 7, but only
      // 0.011 for 150 x 90.
      EXPECT_NEAR(radial, 1.0, 1.0 / std::min(rx, ry));
    }
  }
}

TEST_F(GraphicsTest, DegenerateEllipsesAreLinesOrAPoint) {
  // A radius of 0 flattens the shape to a line of 2 x 3 + 1 = 7 pixels, or to a single one.
  // Ellipse takes its radii as pixels, so the upright line has its full 7 rows even in this mode,
  // where a Circle would be squeezed.
  Ellipse(10, 10, 0, 360, 0, 3);
  Ellipse(20, 10, 0, 360, 3, 0);
  Ellipse(30, 10, 0, 360, 0, 0);
  EXPECT_EQ(Picture(9, 7, 31, 13),
            ".F.....................\n"
            ".F.....................\n"
            ".F.....................\n"
            ".F......FFFFFFF......F.\n"
            ".F.....................\n"
            ".F.....................\n"
            ".F.....................\n");
}

TEST_F(GraphicsTest, ArcsKeepToTheirAngles) {
  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  // Angles start at the right and run anticlockwise, while y grows downwards, so 0 to 90 is the
  // quarter with larger x and smaller y. The loop would pass on an empty screen; the two end
  // points checked after it prove that the arc was drawn.
  Arc(50, 50, 0, 90, 20);
  for (auto [x, y] : InkedPixels()) {
    EXPECT_GE(x, 50);
    EXPECT_LE(y, 50);
  }
  EXPECT_EQ(GetPixel(70, 50), 15);
  EXPECT_EQ(GetPixel(50, 30), 15);

  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  // A start angle above the end angle means the short way through 0. Ten degrees either side of a
  // radius of 20 reach 3.5 rows up and down and come back to column 69.7, hence the limits of 8
  // and 69. The long way round would break both.
  Arc(50, 50, 350, 10, 20);  // through 0
  PixelSet pixels = InkedPixels();
  EXPECT_EQ(pixels.count({70, 50}), 1u);
  Bounds b = BoundsOf(pixels);
  EXPECT_EQ(b.Right, 70);
  EXPECT_GE(b.Left, 69);
  EXPECT_LE(b.Bottom - b.Top, 8);
}

TEST_F(GraphicsTest, FillEllipseFillsInsideItsOutline) {
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  FillEllipse(20, 20, 9, 5);
  PixelSet all = InkedPixels();
  // The outline alone is drawn on a cleared page, so that its leftmost and rightmost pixel on each
  // row can serve as the expected ends of the fill.
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  SetColour(1);
  Ellipse(20, 20, 0, 360, 9, 5);
  PixelSet outline = InkedPixels();
  // On each row the fill runs from the outline's leftmost to rightmost pixel.
  for (int y = 15; y <= 25; ++y) {
    int left = 100, right = -100;
    for (auto [x, py] : outline) {
      if (py == y) left = std::min(left, x), right = std::max(right, x);
    }
    // Every column from 0 to 39 is checked, not only those inside, so ink spilling past the
    // outline, which spans columns 11 to 29, is caught too.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(all.count({x, y}), (x >= left && x <= right) ? 1u : 0u) << x << "," << y;
  }
  // The first filled ellipse was wiped to draw the outline, and the pixel sets hold no colours. It
  // is drawn again to check that the border has colour 1 and that colour 2 begins right beside it,
  // at (28, 20) next to (29, 20).
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  FillEllipse(20, 20, 9, 5);
  EXPECT_EQ(GetPixel(29, 20), 1);
  EXPECT_EQ(GetPixel(20, 15), 1);
  EXPECT_EQ(GetPixel(20, 20), 2);
  EXPECT_EQ(GetPixel(28, 20), 2);
}

TEST_F(GraphicsTest, PieSliceFillsItsSectorAndDrawsBothRadii) {
  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  // The inside point (57, 43) is about 9.9 from the centre, well within 20, and off both radii.
  // The loop at the end makes sure that neither the fill nor the outline strays from the quarter.
  PieSlice(50, 50, 0, 90, 20);
  EXPECT_EQ(GetPixel(60, 50), 1);  // the radius at 0 degrees
  EXPECT_EQ(GetPixel(50, 40), 1);  // the radius at 90 degrees
  EXPECT_EQ(GetPixel(57, 43), 2);  // inside
  EXPECT_EQ(GetPixel(70, 50), 1);  // the arc
  for (auto [x, y] : InkedPixels()) {
    EXPECT_GE(x, 50);
    EXPECT_LE(y, 50);
  }
}

TEST_F(GraphicsTest, AWholePieIsAFilledCircleWithoutRadii) {
  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  // From 0 to 360 both radii would fall on the same line from the centre to the right and leave
  // colour 1 at places such as (55, 50). Comparing the whole page with a filled ellipse shows that
  // none is drawn.
  PieSlice(50, 50, 0, 360, 10);
  std::vector<uint8_t> pie = PageCopy(0);
  ASSERT_EQ(InitGraphics(GraphicsMode::Vga, 16), GraphicsOk);
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  FillEllipse(50, 50, 10, 10);
  EXPECT_EQ(PageCopy(0), pie);
}

// --------------------------------------------------------------- polygons

TEST_F(GraphicsTest, DrawPolyJoinsThePointsWithoutClosing) {
  const std::vector<GraphicsPoint> points = {{1, 1}, {5, 1}, {5, 4}};
  // No line leads from the last point (5, 4) back to (1, 1). A caller who wants a closed shape
  // repeats the first point at the end.
  DrawPoly(points);
  EXPECT_EQ(Picture(0, 0, 6, 5),
            ".......\n"
            ".FFFFF.\n"
            ".....F.\n"
            ".....F.\n"
            ".....F.\n"
            ".......\n");
}

TEST_F(GraphicsTest, FillPolyFillsInsideAndOutlinesInTheLineColour) {
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  const std::vector<GraphicsPoint> triangle = {{1, 1}, {9, 1}, {1, 9}};
  // Unlike DrawPoly, this joins the last point to the first, which gives the left side. The
  // slanted side is x + y = 10: on row 2 the outline is at columns 1 and 8, with the fill from 2
  // to 7.
  FillPoly(triangle);
  EXPECT_EQ(Picture(0, 0, 10, 10),
            "...........\n"
            ".111111111.\n"
            ".12222221..\n"
            ".1222221...\n"
            ".122221....\n"
            ".12221.....\n"
            ".1221......\n"
            ".121.......\n"
            ".11........\n"
            ".1.........\n"
            "...........\n");
}

TEST_F(GraphicsTest, FillPolyUsesTheEvenOddRule) {
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  // A star whose middle lies inside two of its edges' crossings.
  const std::vector<GraphicsPoint> star = {{20, 0}, {32, 36}, {1, 13}, {39, 13}, {8, 36}};
  // A point is inside when a ray from it crosses an odd number of edges. Going right from (20, 20)
  // the ray meets edges near x = 26.7 and 29.6, two, so it is outside; from (20, 5) it meets only
  // the one near 21.7. The middle therefore stays 0 though the star surrounds it.
  FillPoly(star);
  EXPECT_EQ(GetPixel(20, 20), 0);  // the pentagon in the middle is outside
  EXPECT_EQ(GetPixel(20, 5), 2);   // a point of the star is inside
  EXPECT_EQ(GetPixel(20, 0), 1);
}

TEST_F(GraphicsTest, FillPolyWithoutAnOutlineStillCoversItsEdges) {
  SetColour(1);
  SetFillStyle(FillStyle::Solid, 2);
  // A user pattern of 0 has no bit set, so the outline paints nothing. What is seen is the fill
  // alone, which must reach the edge pixels itself to equal the bar drawn afterwards.
  SetLineStyle(LineStyle::User, 0, 1);
  const std::vector<GraphicsPoint> square = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
  FillPoly(square);
  std::vector<uint8_t> poly = PageCopy(0);
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  SetFillStyle(FillStyle::Solid, 2);
  Bar(1, 1, 4, 3);
  EXPECT_EQ(PageCopy(0), poly);
}

// ---------------------------------------------------------------- flood fill

TEST_F(GraphicsTest, FloodFillStopsAtTheBorderColour) {
  SetColour(4);
  Rectangle(0, 0, 9, 7);
  Line(0, 7, 9, 0);  // a diagonal splits the box; its corners do not leak
  SetColour(3);
  PutPixel(2, 2, 3);  // another colour is filled over
  SetFillStyle(FillStyle::Solid, 2);
  // The fill spreads only across sides, never across corners. (7, 1) is filled and (8, 2) touches
  // it diagonally, but (8, 1) and (7, 2) between them are border, so the right half stays empty.
  FloodFill(2, 2, 4);
  EXPECT_EQ(Picture(0, 0, 10, 8),
            "4444444444.\n"
            "4222222244.\n"
            "42222244.4.\n"
            "422224...4.\n"
            "42224....4.\n"
            "4244.....4.\n"
            "44.......4.\n"
            "4444444444.\n"
            "...........\n");
}

TEST_F(GraphicsTest, FloodFillFromTheBorderOrOutsideTheViewportDoesNothing) {
  SetColour(4);
  Rectangle(0, 0, 9, 7);
  std::vector<uint8_t> before = PageCopy(0);
  SetFillStyle(FillStyle::Solid, 2);
  // This start lies on the box's left side, which has the border colour already. The second one is
  // at screen pixel (12, 5), outside the viewport set just before it.
  FloodFill(0, 3, 4);
  SetViewport(2, 2, 5, 5, true);
  FloodFill(10, 3, 4);
  EXPECT_EQ(PageCopy(0), before);
}

TEST_F(GraphicsTest, FloodFillKeepsToTheViewportAndFillsWithThePattern) {
  SetViewport(10, 10, 17, 13, true);
  SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 4);  // the pattern paints the border colour
  // The fill can't tell from the colour where it has been: pixels it paints 4 look like border,
  // and those it paints 0 look untouched. It must still reach all 32 pixels of the viewport and
  // come to an end.
  FloodFill(3, 2, 4);
  SetViewport(0, 0, 639, 349, true);
  EXPECT_EQ(Picture(9, 9, 18, 14),
            "..........\n"
            ".4.4.4.4..\n"
            "..4.4.4.4.\n"
            ".4.4.4.4..\n"
            "..4.4.4.4.\n"
            "..........\n");
}

TEST_F(GraphicsTest, FloodFillOfTheWholeScreenIsQuick) {
  auto start = std::chrono::steady_clock::now();
  SetFillStyle(FillStyle::Solid, 1);
  // Nothing on the blank page has the border colour 15, so the fill runs to the edges of the
  // screen, 224,000 pixels, within the time limit.
  FloodFill(300, 100, 15);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(InkedPixels().size(), 640u * 350u);
}

// ------------------------------------------------------------------ images

TEST_F(GraphicsTest, ImageSizeAndFormat) {
  // An image is 4 bytes of header and one byte for each pixel; both corners count, so 0 to 9 by 0
  // to 4 is 10 x 5 = 50. The order of the corners does not matter.
  EXPECT_EQ(ImageSize(0, 0, 9, 4), 4u + 50u);
  EXPECT_EQ(ImageSize(9, 4, 0, 0), 4u + 50u);
  EXPECT_EQ(ImageSize(0, 0, 639, 349), 4u + 640u * 350u);
  PutPixel(3, 2, 7);
  // The width is 300 so that both of its bytes are in use: 300 is 1 x 256 + 44, stored with the
  // low byte 44 first, then 1. The height follows in the same way, and the first pixel is byte 4.
  std::vector<uint8_t> image = GetImage(3, 2, 302, 3);
  ASSERT_EQ(image.size(), ImageSize(3, 2, 302, 3));
  EXPECT_EQ(image[0], 300 & 0xFF);
  EXPECT_EQ(image[1], 300 >> 8);
  EXPECT_EQ(image[2], 2);
  EXPECT_EQ(image[3], 0);
  EXPECT_EQ(image[4], 7);
}

TEST_F(GraphicsTest, PutImageCombinesEachPixelByItsMode) {
  struct Case {
    PutMode Mode;
    int (*Combine)(int target, int source);
  };
  const Case cases[] = {
      {PutMode::Copy, [](int, int s) { return s; }},
      {PutMode::Xor, [](int t, int s) { return t ^ s; }},
      {PutMode::Or, [](int t, int s) { return t | s; }},
      {PutMode::And, [](int t, int s) { return t & s; }},
      {PutMode::Not, [](int, int s) { return ~s & 15; }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    // Column i of the source has colour i and row j of the target has colour j, so laying one over
    // the other meets all 256 pairs of colours in a single PutImage.
    for (int i = 0; i < 16; ++i) {
      for (int j = 0; j < 16; ++j) {
        PutPixel(i, j, i);          // the source: colour i in column i
        PutPixel(100 + i, j, j);    // the target: colour j in row j
      }
    }
    std::vector<uint8_t> image = GetImage(0, 0, 15, 15);
    PutImage(100, 0, image, c.Mode);
    for (int i = 0; i < 16; ++i) {
      for (int j = 0; j < 16; ++j) ASSERT_EQ(GetPixel(100 + i, j), c.Combine(j, i)) << i << "," << j;
    }
    // Copied over the result, the image reads back as it was taken.
    PutImage(100, 0, image, PutMode::Copy);
    EXPECT_EQ(GetImage(100, 0, 115, 15), image);
  }
}

TEST_F(GraphicsTest, GetAndPutImageWorkInViewportCoordinatesAndClip) {
  SetFillStyle(FillStyle::Solid, 6);
  Bar(20, 20, 23, 22);
  SetViewport(20, 20, 40, 40, true);
  std::vector<uint8_t> image = GetImage(0, 0, 3, 2);
  // The place is screen (38, 30) and the image is 4 wide, but the viewport ends at column 40, so
  // three of its columns appear.
  PutImage(18, 10, image, PutMode::Copy);  // runs past the viewport's right edge
  SetViewport(0, 0, 639, 349, true);
  EXPECT_EQ(Picture(37, 29, 42, 33),
            "......\n"
            ".666..\n"
            ".666..\n"
            ".666..\n"
            "......\n");
}

TEST_F(GraphicsTest, GetImageReadsZeroOffTheScreenWhateverTheClipping) {
  SetFillStyle(FillStyle::Solid, 6);
  Bar(0, 0, 1, 1);
  SetViewport(1, 1, 5, 5, true);
  // With the origin at (1, 1) this reads screen pixels (-1, -1) to (1, 1). The first row and
  // column are off the screen and give 0. The other four give 6, three of them although they lie
  // outside the viewport.
  std::vector<uint8_t> image = GetImage(-2, -2, 0, 0);
  ASSERT_EQ(image.size(), 4u + 9u);
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 4, image.end()), (std::vector<uint8_t>{0, 0, 0, 0, 6, 6, 0, 6, 6}));
}

TEST_F(GraphicsTest, AShortOrTooWideImageIsIgnored) {
  std::vector<uint8_t> image = GetImage(0, 0, 3, 3);
  image.pop_back();
  // The mode is Not because the image is all 0: if it were drawn, it would paint 15 and show. In
  // Copy mode it would leave no trace, and the check below would prove nothing.
  PutImage(10, 10, image, PutMode::Not);
  PutImage(10, 10, std::vector<uint8_t>{1, 0}, PutMode::Not);
  EXPECT_TRUE(InkedPixels().empty());
  // The header has two bytes for the width, so 65535 is the most it can hold; a wider request
  // gives an empty image.
  EXPECT_TRUE(GetImage(0, 0, 70000, 0).empty());
}

// ------------------------------------------------------------------- pages

TEST_F(GraphicsTest, DrawingOnTheActivePageLeavesTheVisualPageAlone) {
  SetFillStyle(FillStyle::Solid, 3);
  Bar(0, 0, 9, 9);
  std::vector<uint8_t> shown = PageCopy(0);
  SetActivePage(1);
  EXPECT_EQ(GetActivePage(), 1);
  EXPECT_EQ(GetVisualPage(), 0);
  EXPECT_EQ(GetPixel(5, 5), 0);  // reads the active page
  SetFillStyle(FillStyle::Solid, 5);
  Bar(5, 5, 50, 50);
  SetBkColour(1);
  ClearDevice();
  Circle(30, 30, 10);
  EXPECT_EQ(PageCopy(0), shown);
  EXPECT_EQ(PagePixels(1)[0], 1);
  SetVisualPage(1);
  EXPECT_EQ(GetVisualPage(), 1);
  // There are just the pages 0 and 1. Any other number leaves the current choice as it was, and
  // asking for such a page's pixels gives an empty span.
  SetVisualPage(2);
  SetActivePage(-1);
  EXPECT_EQ(GetVisualPage(), 1);
  EXPECT_EQ(GetActivePage(), 1);
  EXPECT_TRUE(PagePixels(2).empty());
}

// -------------------------------------------------------------- bitmap font

TEST_F(GraphicsTest, BitmapFontDrawsTheLetterA) {
  SetColour(2);
  OutTextXY(0, 0, "A");
  EXPECT_EQ(Picture(0, 0, 7, 7),
            "..222...\n"
            ".22.22..\n"
            "22...22.\n"
            "2222222.\n"
            "22...22.\n"
            "22...22.\n"
            "22...22.\n"
            "........\n");
  EXPECT_EQ(TextWidth("A"), 8);
  EXPECT_EQ(TextHeight("A"), 8);
}

// A percent sign must not read as "x": each of its rings is open, a pixel of
// paper closed in by ink on all four sides, one at the top left and one at
// the bottom right.
TEST_F(GraphicsTest, BitmapFontPercentSignHasTwoOpenRings) {
  // Finds each clear pixel that has ink on its four sides and returns its place within the 8 x 8
  // cell. The scan runs row by row from the top, so the first entry is the upper ring.
  auto ringsAt = [](const std::string& s) {
    ClearDevice();
    SetColour(15);
    OutTextXY(1, 1, s);  // a clear pixel all round the cell
    std::vector<std::pair<int, int>> rings;
    for (int y = 1; y <= 8; ++y)
      for (int x = 1; x <= 8; ++x)
        if (GetPixel(x, y) == 0 && GetPixel(x - 1, y) && GetPixel(x + 1, y) && GetPixel(x, y - 1) &&
            GetPixel(x, y + 1))
          rings.push_back({x - 1, y - 1});
    return rings;
  };
  std::vector<std::pair<int, int>> rings = ringsAt("%");
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_LT(rings[0].first, 4);
  EXPECT_LT(rings[0].second, 4);
  EXPECT_GE(rings[1].first, 4);
  EXPECT_GE(rings[1].second, 4);
  EXPECT_TRUE(ringsAt("x").empty());
  EXPECT_TRUE(ringsAt("X").empty());
}

TEST_F(GraphicsTest, BitmapFontHasTheCodePage437BoxCharacters) {
  // C4h: a horizontal line through the middle, meeting its neighbour.
  OutTextXY(0, 0, "\xC4\xC4");
  EXPECT_EQ(Picture(0, 0, 15, 7),
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "FFFFFFFFFFFFFFFF\n"
            "................\n"
            "................\n"
            "................\n");
  // B3h: a vertical line down the middle, meeting the one below.
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  OutTextXY(0, 0, "\xB3");
  OutTextXY(0, 8, "\xB3");
  for (int y = 0; y < 16; ++y) EXPECT_EQ(Picture(0, y, 7, y), "...FF...\n") << y;
  // DAh, the top left corner, joins a C4h on its right and a B3h below.
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  OutTextXY(0, 0, "\xDA\xC4");
  OutTextXY(0, 8, "\xB3");
  EXPECT_EQ(Picture(0, 3, 15, 9),
            "................\n"
            "...FFFFFFFFFFFFF\n"
            "...FF...........\n"
            "...FF...........\n"
            "...FF...........\n"
            "...FF...........\n"
            "...FF...........\n");
}

TEST_F(GraphicsTest, BitmapFontHasAGlyphForEveryDrawnCode) {
  // The codes filled in where the console font lacks a character, and a few
  // the system prints: the pointers, peseta, reversed not, infinity,
  // intersection, identical to, pound, u umlaut, sharp s.
  for (int code : {16, 17, 158, 169, 236, 239, 240, 156, 129, 225}) {
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    // Codes above 127 turn into negative values where char is signed, so this also covers glyph
    // lookup for such bytes.
    OutTextXY(0, 0, std::string(1, static_cast<char>(code)));
    EXPECT_GT(InkedPixels().size(), 4u) << code;
  }
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  // The length 3 is given because the string holds a zero byte, at which it would otherwise end.
  // Code 0, the blank and code 255 all leave no ink.
  OutTextXY(0, 0, std::string("\0 \xFF", 3));
  EXPECT_TRUE(InkedPixels().empty());
}

TEST_F(GraphicsTest, BitmapTextScalesAndTurns) {
  SetTextStyle(TextFont::Bitmap, TextDirection::Horizontal, 2);
  EXPECT_EQ(TextWidth("AB"), 32);
  EXPECT_EQ(TextHeight("AB"), 16);
  OutTextXY(0, 0, "A");
  EXPECT_EQ(Picture(0, 0, 15, 3),
            "....FFFFFF......\n"
            "....FFFFFF......\n"
            "..FFFF..FFFF....\n"
            "..FFFF..FFFF....\n");

  ASSERT_EQ(InitGraphics(), GraphicsOk);
  // The letter is turned a quarter anticlockwise: its row r becomes column r, and its column c
  // becomes row 7 - c. The top row of the A has ink in columns 2 to 4, which is now column 0, rows
  // 3 to 5.
  SetTextStyle(TextFont::Bitmap, TextDirection::Vertical, 1);
  SetTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
  OutTextXY(0, 7, "A");  // reads upwards: the letter's top faces left
  EXPECT_EQ(Picture(0, 0, 7, 7),
            "........\n"
            "..FFFFF.\n"
            ".FFFFFF.\n"
            "FF.F....\n"
            "F..F....\n"
            "FF.F....\n"
            ".FFFFFF.\n"
            "..FFFFF.\n");
}

TEST_F(GraphicsTest, JustificationPlacesTheTextBox) {
  struct Case {
    HorizontalJustify Horizontal;
    VerticalJustify Vertical;
    int Left, Top;  // of the 16 x 8 box of a text drawn at (100, 50)
  };
  const Case cases[] = {
      {HorizontalJustify::Left, VerticalJustify::Top, 100, 50},
      // Centred on (100, 50): the box's two middle columns are 100 and 101,
      // its two middle rows 50 and 51.
      {HorizontalJustify::Centre, VerticalJustify::Centre, 93, 47},
      {HorizontalJustify::Right, VerticalJustify::Bottom, 85, 43},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    SetTextJustify(c.Horizontal, c.Vertical);
    OutTextXY(100, 50, "\xDB\xDB");  // full blocks fill the box
    Bounds b = BoundsOf(InkedPixels());
    EXPECT_EQ(b.Left, c.Left);
    EXPECT_EQ(b.Top, c.Top);
    EXPECT_EQ(b.Right, c.Left + 15);
    EXPECT_EQ(b.Bottom, c.Top + 7);
  }
}

TEST_F(GraphicsTest, OutTextMovesOnOnlyWhenTheTextStartsAtThePosition) {
  MoveTo(10, 20);
  OutText("AB");
  // Two characters of 8 move the position from 10 to 26. Centred text leaves it alone. Upright
  // text moves it upwards by 3 x 8, from 20 to -4, and is not held at the screen's edge.
  EXPECT_EQ(GetX(), 26);
  SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
  OutText("AB");
  EXPECT_EQ(GetX(), 26);
  SetTextStyle(TextFont::Bitmap, TextDirection::Vertical, 1);
  SetTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
  OutText("ABC");
  EXPECT_EQ(GetY(), -4);
}

// ------------------------------------------------------------- stroked font

TEST_F(GraphicsTest, StrokedTextSizesComeFromTheGlyphBounds) {
  // "W" spans 24 font units, "HELLO" 22 + 19 + 17 + 17 + 22 = 97; the
  // capitals are 21 units high. Size n is n / 12 pixels a unit.
  struct Case {
    int Size;
    int Height, WidthW, WidthHello;
  };
  const Case cases[] = {
      {4, 8, 8, 32},    // 7 + 1 rows; 8; 32.3
      {5, 10, 10, 40},  // 8.75 + 1; 10; 40.4
      {2, 5, 4, 16},    // 3.5 (a half goes up) + 1; 4; 16.2
  };
  for (const Case& c : cases) {
    SetTextStyle(TextFont::Stroked, TextDirection::Horizontal, c.Size);
    EXPECT_EQ(TextHeight("HELLO"), c.Height) << c.Size;
    // The height belongs to the font and size, not to the string, so a small letter reports the
    // same as the capitals.
    EXPECT_EQ(TextHeight("x"), c.Height) << c.Size;
    EXPECT_EQ(TextWidth("W"), c.WidthW) << c.Size;
    EXPECT_EQ(TextWidth("HELLO"), c.WidthHello) << c.Size;
  }
  // Codes without a glyph advance like a blank.
  EXPECT_EQ(TextWidth("\x9C"), TextWidth(" "));
  EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(GraphicsTest, StrokedCapitalsFillTheirTextHeight) {
  for (int size : {4, 5}) {
    ASSERT_EQ(InitGraphics(), GraphicsOk);
    SetTextStyle(TextFont::Stroked, TextDirection::Horizontal, size);
    OutTextXY(100, 100, "HELLO");
    Bounds b = BoundsOf(InkedPixels());
    EXPECT_EQ(b.Top, 100) << size;
    // The height counts rows, so the last row is one less than their sum: at size 4 the letters
    // fill rows 100 to 107.
    EXPECT_EQ(b.Bottom, 100 + TextHeight("HELLO") - 1) << size;
    EXPECT_GE(b.Left, 100) << size;
    EXPECT_LE(b.Right, 100 + TextWidth("HELLO") - 1) << size;
    // The other limits would also accept letters bunched up at the left. Asking for more than
    // three quarters of the width shows that the text really advances.
    EXPECT_GT(b.Right - b.Left, TextWidth("HELLO") * 3 / 4) << size;
  }
}

TEST_F(GraphicsTest, StrokedTextSitsOnItsBaselineWhenBottomJustified) {
  SetTextStyle(TextFont::Stroked, TextDirection::Horizontal, 4);
  SetTextJustify(HorizontalJustify::Right, VerticalJustify::Bottom);
  OutTextXY(200, 80, "TOP");
  Bounds b = BoundsOf(InkedPixels());
  // Bottom means the baseline, and capitals stand on it with their lowest row on 80 itself. Text
  // with descenders needs room below the given y.
  EXPECT_EQ(b.Bottom, 80);
  EXPECT_EQ(b.Top, 80 - TextHeight("TOP") + 1);
  EXPECT_LE(b.Right, 200);
  // Descenders go below the baseline.
  ASSERT_EQ(InitGraphics(), GraphicsOk);
  SetTextStyle(TextFont::Stroked, TextDirection::Horizontal, 4);
  SetTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
  OutTextXY(10, 80, "gy");
  EXPECT_GT(BoundsOf(InkedPixels()).Bottom, 80);
}

TEST_F(GraphicsTest, VerticalStrokedTextReadsUpwards) {
  SetTextStyle(TextFont::Stroked, TextDirection::Vertical, 4);
  SetTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
  OutTextXY(50, 200, "HELLO");
  Bounds b = BoundsOf(InkedPixels());
  EXPECT_EQ(b.Left, 50);
  // Turned upright, the text has its height across and its length upwards: 8 columns from 50 to
  // 57, and at most 32 rows from 200 up to 169.
  EXPECT_EQ(b.Right, 50 + TextHeight("HELLO") - 1);
  EXPECT_LE(b.Bottom, 200);
  EXPECT_GE(b.Top, 200 - TextWidth("HELLO") + 1);
  EXPECT_GT(b.Bottom - b.Top, TextWidth("HELLO") * 3 / 4);
}

TEST_F(GraphicsTest, UserCharSizeScalesSizeFour) {
  SetTextStyle(TextFont::Stroked, TextDirection::Horizontal, 4);
  int width4 = TextWidth("HELLO");
  // The arguments are two fractions, width 1 / 1 and then height 10 / 9, applied to size 4. They
  // take effect at once, with no further SetTextStyle.
  SetUserCharSize(1, 1, 10, 9);
  EXPECT_EQ(TextWidth("HELLO"), width4);
  EXPECT_EQ(TextHeight("HELLO"), 9);  // 21 / 3 x 10 / 9 = 7.8, plus 1
  OutTextXY(0, 0, "HELLO");
  EXPECT_EQ(BoundsOf(InkedPixels()).Bottom, 8);

  SetUserCharSize(7, 5, 1, 1);
  EXPECT_EQ(TextWidth("W"), 11);  // 24 / 3 x 7 / 5 = 11.2
  EXPECT_EQ(TextHeight("W"), 8);
  // A factor out of range is refused and keeps the size.
  SetUserCharSize(0, 1, 1, 1);
  EXPECT_EQ(TextWidth("W"), 11);
  // The bitmap font takes a user size as size 1.
  SetTextStyle(TextFont::Bitmap, TextDirection::Horizontal, UserCharSize);
  EXPECT_EQ(TextWidth("W"), 8);
}

TEST_F(GraphicsTest, TextIsClippedToTheViewportPixelByPixel) {
  SetViewport(10, 10, 13, 30, true);
  // The block covers screen columns 6 to 13, and the viewport begins at 10. Its right half must
  // still appear: a glyph is cut at the edge, not dropped as a whole.
  OutTextXY(-4, 0, "\xDB");
  SetViewport(0, 0, 639, 349, true);
  EXPECT_EQ(Picture(9, 10, 14, 10), ".FFFF.\n");
}

// The record holds each call made from outside the kernel once, with the
// settings it drew with; LineTo is entered as the Line it draws, a Bar3D
// without the Bar it fills; nothing is entered before the record starts
// or after it stops.
TEST_F(GraphicsTest, TheDrawingRecordEntersEachOutsideCallWithItsSettings) {
  Line(0, 0, 5, 5);
  StartDrawingRecord();
  SetColour(4);
  SetLineStyle(LineStyle::User, 0xF6F6, 3);
  SetWriteMode(WriteMode::Xor);
  MoveTo(10, 20);
  LineTo(30, 40);
  // The style and write mode are changed back straight after the line. The checks below still
  // expect the earlier values for it, so each entry must keep the settings as they were when it
  // was drawn.
  SetLineStyle(LineStyle::Solid, 0, 1);
  SetWriteMode(WriteMode::Copy);
  SetFillStyle(FillStyle::Solid, 9);
  Bar3D(1, 2, 3, 4, 5, true);
  const std::array<GraphicsPoint, 3> points{{{1, 1}, {9, 1}, {5, 7}}};
  FillPoly(points);
  OutTextXY(100, 50, "OO");
  StopDrawingRecord();
  Line(1, 1, 2, 2);

  const std::vector<DrawingCall>& calls = RecordedDrawingCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].Primitive, "Line");
  // MoveTo enters nothing itself, but its position supplies the first two numbers of the line. The
  // top flag of Bar3D is entered as 1, and the points of a polygon follow one another as x, y
  // pairs.
  EXPECT_EQ(calls[0].Arguments, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(calls[0].Colour, 4);
  EXPECT_EQ(calls[0].LinePattern, 0xF6F6);
  EXPECT_EQ(calls[0].Thickness, 3);
  EXPECT_EQ(calls[0].Write, WriteMode::Xor);
  EXPECT_EQ(calls[1].Primitive, "Bar3D");
  EXPECT_EQ(calls[1].Arguments, (std::vector<int>{1, 2, 3, 4, 5, 1}));
  EXPECT_EQ(calls[1].FillColour, 9);
  EXPECT_EQ(calls[1].Write, WriteMode::Copy);
  EXPECT_EQ(calls[2].Primitive, "FillPoly");
  EXPECT_EQ(calls[2].Arguments, (std::vector<int>{1, 1, 9, 1, 5, 7}));
  EXPECT_EQ(calls[3].Primitive, "Text");
  EXPECT_EQ(calls[3].Text, "OO");
  EXPECT_EQ(calls[3].Arguments, (std::vector<int>{100, 50}));
  // A new start empties the record.
  StartDrawingRecord();
  StopDrawingRecord();
  EXPECT_TRUE(RecordedDrawingCalls().empty());
}

}  // namespace
}  // namespace kelvor::platform
