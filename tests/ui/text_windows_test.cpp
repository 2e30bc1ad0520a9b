/*
 * Opens, writes, scrolls and closes text windows on a headless EGA screen, then judges the result
 * by the pixels on the page, the slots in Windows and the files left in two temporary directories.
 * Where the look of text matters, a second window is given the same rows by a simpler route and
 * the row bands of the two are compared, so no letter shapes are spelled out. Where a background
 * must survive, the whole page is copied before and compared after. The fixture draws the screen
 * frame first, which takes two window slots and leaves drawing in the work area, so window
 * coordinates count from there while page copies cover the full screen.
 */
#include "ui/text_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

using test::ScopedEnv;

// Returns a copy because the span looks into the live page, which later drawing changes. The
// viewport plays no part: the bytes run over the whole page from its top left.
std::vector<uint8_t> PageCopy() {
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  return {page.begin(), page.end()};
}

// A pixel in the current viewport's coordinates.
int ViewPixel(int x, int y) { return platform::GetPixel(x, y); }

// Every pixel of the screen a different colour from its neighbours.
void PaintTestPattern() {
  // The view is kept and put back at the end, since the tests go on to open windows in work-area
  // coordinates.
  platform::ViewportSettings view = platform::GetViewport();
  SetFullView();
  // One step across changes the colour by 7 and one step down by 3, modulo 16, so a background put
  // back one pixel out in either direction no longer matches.
  for (int y = 0; y <= platform::GetMaxY(); ++y)
    for (int x = 0; x <= platform::GetMaxX(); ++x) platform::PutPixel(x, y, (x * 7 + y * 3) % 16);
  platform::SetViewport(view.Left, view.Top, view.Right, view.Bottom, view.Clip);
}

// The pixels of text row Row of a window (its whole band), left to right.
std::vector<int> RowBand(int win, int row) {
  // Rows count from 1, and a row's pixels start one below its upper edge: with Top 10 and line
  // height 8, row 2 is y 19 to 26. The result holds Columns * CharWidth values per pixel line, so
  // bands compare equal only between windows of the same width and line height.
  const TextWindow& w = Windows.Slots[win];
  std::vector<int> band;
  for (int y = w.Top + (row - 1) * w.LineHeight + 1; y <= w.Top + row * w.LineHeight; ++y)
    for (int x = w.Left; x < w.Left + w.Columns * w.CharWidth; ++x) band.push_back(ViewPixel(x, y));
  return band;
}

int InkIn(const std::vector<int>& band) {
  int ink = 0;
  for (int p : band) ink += p == Screen.Ink;
  return ink;
}

// Lists the files that saved backgrounds are written to. Directory order is unspecified, so the
// names are sorted before a test compares them with a fixed list.
std::vector<std::string> StripFiles(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("BI", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Ega is declared first so that the headless setting is in place before SetUp starts the graphics.
// Two directories keep strip files, which go to Scratch, apart from the error log and the saved
// screen, which go to Dir.
struct TextWindowTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;
  test::TempDir Scratch;

  void SetUp() override {
    // The directories must be set before StartFrame and before anything can fail, as the error log
    // is later read from Dir.
    Env.DataDirectory = Dir.Dir();
    Env.PersonalDirectory = Dir.Dir();
    Env.ScratchDirectory = Scratch.Dir();
    StartFrame();
  }
  void TearDown() override {
    // Strips, cached icons and the heap budget outlive a single test, so a test that ends with a
    // background still saved or the heap held short must not hand that on to the next.
    ClearSavedStrips();
    FreeIconCache();
    platform::SetHeapBudget(-1);
  }
  // A fresh screen with its frame; drawing then goes to the work area.
  void StartFrame() {
    InitWindowUnit();
    InitScreenUnit();
    StartGraphics();
    DrawScreenFrame("");
  }
};

TEST_F(TextWindowTest, EleventhWindowIsFatalAndFreesEverySlotFirst) {
  int win[8];
  // The loop variable is a reference because OpenTextWindow reports the slot it took through its
  // first argument.
  for (int& w : win) OpenTextWindow(w, 10, 10, 5, 2, 0, 0, false, false);  // with the frame's two: ten
  int opened = 0;
  for (int slot = 1; slot <= TextWindowCount; ++slot) opened += Windows.Slots[slot].InUse;
  ASSERT_EQ(opened, 10);
  int another = 0;
  try {
    OpenTextWindow(another, 10, 10, 5, 2, 0, 0, false, false);
    FAIL() << "no fatal error";
  } catch (const FatalExit&) {
  }
  // The slots are freed before the error is reported, which leaves room for a window to show it.
  // The window opened below proves this by getting slot 1.
  for (int slot = 1; slot <= TextWindowCount; ++slot) EXPECT_FALSE(Windows.Slots[slot].InUse);
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("No more free windows"), std::string::npos);
  int errorWindow = 0;
  OpenTextWindow(errorWindow, -1, -1, 30, 5, 1, 0, true, false);
  EXPECT_EQ(errorWindow, 1);
}

TEST_F(TextWindowTest, LayoutFromPlacementAndSizeCodes) {
  // The work window of this frame is 619 x 291 pixels; the normal text 8 x 8.
  ASSERT_EQ(Screen.TextScreenWidth, 619);
  ASSERT_EQ(Screen.TextScreenHeight, 291);
  // The first five numbers go into OpenTextWindow and the rest are read back from the slot. Right
  // and Bottom lie one pixel beyond the cells: 3 rows of 8 from Y 6 end at 6 + 24 + 1 = 31.
  // Centring counts both edges, so 10 columns are 82 pixels wide and start at (619 - 82) / 2 =
  // 268. Edges given in pixels round the cells down: from 5 to 200 is 195 pixels, or 24 columns.
  struct Case {
    int X, Y, Columns, Rows, Kind;
    int Left, Top, Right, Bottom, WantColumns, WantRows;
  };
  const Case cases[] = {
      {5, 6, 10, 3, 0, 5, 6, 86, 31, 10, 3},        // plain: right = X + 80 + 1
      {-1, -1, 10, 5, 0, 268, 124, 349, 165, 10, 5},  // centred both ways
      {5, -2, 10, 5, 0, 5, 61, 86, 102, 10, 5},      // upper quarter
      {5, -3, 10, 5, 0, 5, 187, 86, 228, 10, 5},     // lower quarter
      {5, -1, 10, 100, 0, 5, 0, 86, 801, 10, 100},   // too many rows to centre: Y 0
      {5, 300, 10, 1, 0, 5, 0, 86, 9, 10, 1},        // past the bottom: Y 0
      {5, 6, -1, -1, 0, 5, 6, 614, 287, 76, 35},     // as many as fit
      {5, 6, -200, -100, 0, 5, 6, 200, 100, 24, 11}, // edges in pixels
      {5, 6, 10, 3, 2, 5, 6, 86, 52, 10, 3},         // kind 2: line height 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y) + "," + std::to_string(c.Columns) + "," +
                 std::to_string(c.Rows));
    int win = 0;
    OpenTextWindow(win, c.X, c.Y, c.Columns, c.Rows, 0, c.Kind, false, false);
    const TextWindow& w = Windows.Slots[win];
    EXPECT_EQ(w.Left, c.Left);
    EXPECT_EQ(w.Top, c.Top);
    EXPECT_EQ(w.Right, c.Right);
    EXPECT_EQ(w.Bottom, c.Bottom);
    EXPECT_EQ(w.Columns, c.WantColumns);
    EXPECT_EQ(w.Rows, c.WantRows);
    EXPECT_EQ(w.RowFlags.size(), static_cast<std::size_t>(c.WantRows));
    EXPECT_EQ(Windows.LastOpened, win);
    // Each case closes its window, which sets the number back to 0 and frees the slot for the
    // next.
    CloseTextWindow(win, 0, false, false);
    EXPECT_EQ(win, 0);
  }
}

TEST_F(TextWindowTest, RewritingARowClearsOnlyTheCellsUnderTheNewText) {
  int a = 0;
  int b = 0;
  OpenTextWindow(a, 10, 10, 10, 2, 0, 1, true, false);
  OpenTextWindow(b, 10, 100, 10, 2, 0, 1, true, false);
  WindowWrite(a, "XYZ");
  SetWindowCursor(a, 1, 1);
  // Only the first two cells are cleared, so the Z of XYZ stays and the row reads ABZ, just as
  // window b gets it in one write.
  WindowWrite(a, "AB");
  EXPECT_EQ(Windows.Slots[a].CursorColumn, 3);
  WindowWrite(b, "ABZ");
  EXPECT_EQ(RowBand(a, 1), RowBand(b, 1));
  // Two blank rows would also compare equal, so the row must be shown to hold ink. RowFlags counts
  // from 0, so entry 0 belongs to row 1.
  EXPECT_GT(InkIn(RowBand(a, 1)), 20);
  EXPECT_TRUE(Windows.Slots[a].RowFlags[0]);
  EXPECT_FALSE(Windows.Slots[a].RowFlags[1]);
}

TEST_F(TextWindowTest, WriteLnOnTheLastRowScrollsTheWindowUp) {
  int a = 0;
  int b = 0;
  OpenTextWindow(a, 10, 10, 12, 3, 0, 1, true, false);
  OpenTextWindow(b, 10, 100, 12, 3, 0, 1, true, false);
  WindowWriteLn(a, "ONE");
  WindowWriteLn(a, "TWO");
  // THREE lands on row 3, and ending that line moves everything up: ONE is lost, TWO and THREE
  // take rows 1 and 2, and the cursor stays on the now empty row 3. Window b gets the same two
  // lines without scrolling.
  WindowWriteLn(a, "THREE");
  EXPECT_EQ(Windows.Slots[a].CursorRow, 3);
  EXPECT_EQ(Windows.Slots[a].CursorColumn, 1);
  WindowWriteLn(b, "TWO");
  WindowWriteLn(b, "THREE");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(RowBand(a, row), RowBand(b, row)) << row;
  EXPECT_EQ(InkIn(RowBand(a, 3)), 0);
  EXPECT_EQ(Windows.Slots[a].RowFlags, (std::vector<bool>{true, true, false}));

  // A longer line that the row held before is cleared to the row's end.
  SetWindowCursor(b, 1, 1);
  // WindowWriteLn differs here from WindowWrite, which would leave the O of TWO standing. Window c
  // shows how a row that never held more than TW looks.
  WindowWriteLn(b, "TW");
  int c = 0;
  OpenTextWindow(c, 200, 10, 12, 3, 0, 1, true, false);
  WindowWrite(c, "TW");
  EXPECT_EQ(RowBand(b, 1), RowBand(c, 1));
}

TEST_F(TextWindowTest, ScrollingCopiesOnlyRowsThatHoldText) {
  int w = 0;
  OpenTextWindow(w, 10, 10, 12, 4, 0, 1, true, false);
  WindowWrite(w, "ALPHA");
  SetWindowCursor(w, 1, 3);
  WindowWrite(w, "GAMMA");
  // Pixels on row 2 that no write put there (no row flag) are not moved.
  const TextWindow& window = Windows.Slots[w];
  // The first pixel line of row 2 is Top + LineHeight + 1, so this stray ink lies inside the row's
  // band, and a scroll that copied blindly would carry it up to row 1.
  int row2Y = window.Top + window.LineHeight + 3;
  platform::PutPixel(window.Left + 3, row2Y, Screen.Ink);
  std::vector<int> gamma = RowBand(w, 3);
  // Row 2 has no flag, so row 1 is cleared rather than copied to. GAMMA then replaces all of row
  // 2, stray pixel included, and the flags move along with the text.
  ScrollWindowUp(w);
  EXPECT_EQ(InkIn(RowBand(w, 1)), 0) << "row 1 lost its text and got nothing";
  EXPECT_EQ(RowBand(w, 2), gamma);
  EXPECT_EQ(InkIn(RowBand(w, 3)), 0);
  EXPECT_EQ(window.RowFlags, (std::vector<bool>{false, true, false, false}));

  ScrollWindowDown(w, 1);
  EXPECT_EQ(InkIn(RowBand(w, 1)), 0);
  EXPECT_EQ(InkIn(RowBand(w, 2)), 0);
  EXPECT_EQ(RowBand(w, 3), gamma);
  EXPECT_EQ(window.RowFlags, (std::vector<bool>{false, false, true, false}));
}

TEST_F(TextWindowTest, CodedTextsCentreAndUnderlineByTheirLeadingControls) {
  // A hex escape swallows any hex digits after it, so the letter following a control in these
  // texts must lie beyond F, as H and L do.
  struct Case {
    std::string Text;
    bool Centred;
    bool Underlined;
    int EndColumn;  // the cursor after the write
  };
  // 20 columns, a 5-letter text: centred from column 8.
  const Case cases[] = {
      {"HELLO", false, false, 6},
      {"\x03HELLO", true, false, 13},
      {"\x15HELLO", false, true, 6},
      {"\x03\x15HELLO", true, true, 13},
      {"\x15\x03HELLO", true, true, 13},
      {"H\x03LLO", false, false, 6},  // a control in second place is plain text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Text));
    // Every case draws in the same place, so the slots are reset and the work area is wiped; ink
    // left by the case before would spoil the search for the first inked column.
    InitWindowUnit();
    SetWorkView();
    ClearScreen();
    int w = 0;
    OpenTextWindow(w, 10, 10, 20, 2, 0, 2, true, false);  // kind 2: bottom margin 2
    WindowWriteCoded(w, c.Text);
    const TextWindow& window = Windows.Slots[w];
    EXPECT_EQ(window.CursorColumn, c.EndColumn);
    // Columns are searched from the left, and the first with ink tells where the text starts. The
    // row's last pixel line is left out because an underline would be found there.
    int firstInk = -1;
    for (int x = window.Left; x <= window.Right && firstInk < 0; ++x)
      for (int y = window.Top + 1; y <= window.Top + window.LineHeight - 1; ++y)
        if (ViewPixel(x, y) == Screen.Ink) {
          firstInk = x;
          break;
        }
    // Five letters in 20 columns leave 15, and half of that rounded down is 7, so the text starts
    // in column 8 and ends with the cursor in 13. Controls take up no column.
    int startColumn = c.Centred ? 8 : 1;
    EXPECT_GE(firstInk, window.Left + (startColumn - 1) * 8);
    EXPECT_LT(firstInk, window.Left + startColumn * 8);
    // The underline: row bottom - bottom margin + 2, five cells long.
    int underlineY = window.Top + window.LineHeight;
    // Kind 2 has a bottom margin of 2, which puts the line on the row's last pixel line. Five
    // cells of 8 pixels make the 40.
    int underlined = 0;
    for (int x = window.Left; x <= window.Right; ++x) underlined += ViewPixel(x, underlineY) == Screen.Ink;
    EXPECT_EQ(underlined, c.Underlined ? 40 : 0);
  }
}

TEST_F(TextWindowTest, ClosingWithRestorePutsTheBackgroundBackExactly) {
  for (int frame : {0, 1, 2}) {
    for (int rows : {3, -1}) {  // one strip, and a window over the whole work area (two strips)
      SCOPED_TRACE(std::to_string(frame) + " " + std::to_string(rows));
      PaintTestPattern();
      std::vector<uint8_t> before = PageCopy();
      int w = 0;
      // The frame is drawn outside the window's own edges, so the saved area must include it. The
      // same frame code goes to CloseTextWindow below, which has to put back that same area.
      OpenTextWindow(w, 20, 30, rows == 3 ? 20 : -1, rows, frame, 2, true, true);
      EXPECT_EQ(Windows.StripsInUse, rows == 3 ? 1 : 2);
      WindowWriteLn(w, "A DIALOG");
      EXPECT_NE(PageCopy(), before);
      CloseTextWindow(w, frame, false, true);
      EXPECT_EQ(w, 0);
      EXPECT_EQ(Windows.StripsInUse, 0);
      EXPECT_TRUE(PageCopy() == before);
    }
  }
  EXPECT_TRUE(StripFiles(Scratch).empty());
}

TEST_F(TextWindowTest, ClosingWithClearBlanksTheFrameAreaAndNothingElse) {
  PaintTestPattern();
  std::vector<uint8_t> before = PageCopy();
  int w = 0;
  OpenTextWindow(w, 50, 50, 10, 3, 1, 0, true, false);
  // A copy, not a reference, because closing gives up the slot and the edges are still needed
  // afterwards.
  const TextWindow window = Windows.Slots[w];
  CloseTextWindow(w, 1, true, false);
  platform::ViewportSettings view = platform::GetViewport();
  std::vector<uint8_t> after = PageCopy();
  // Window edges count from the viewport and the page copy from the screen, so the view's origin
  // is added. Frame 1 reaches 3 pixels out to the left and below, and 5 above and to the right.
  int left = view.Left + window.Left - 3;
  int top = view.Top + window.Top - 5;
  int right = view.Left + window.Right + 5;
  int bottom = view.Top + window.Bottom + 3;
  for (int y = 0; y <= platform::GetMaxY(); ++y)
    for (int x = 0; x <= platform::GetMaxX(); ++x) {
      // The page holds one byte per pixel in lines of 640, so pixel 2,1 is byte 642.
      std::size_t at = static_cast<std::size_t>(y) * 640 + x;
      bool inside = x >= left && x <= right && y >= top && y <= bottom;
      if (inside) {
        ASSERT_EQ(after[at], Screen.Paper) << x << "," << y;
      } else {
        ASSERT_EQ(after[at], before[at]) << x << "," << y;
      }
    }
}

TEST_F(TextWindowTest, SecondSavedBackgroundIsFatal) {
  int a = 0;
  int b = 0;
  OpenTextWindow(a, 10, 10, 10, 3, 1, 0, true, true);
  // Only one window at a time may hold a saved background. The refused one is counted before the
  // fatal error, which is why WindowsSaved reads 2 at the end.
  EXPECT_THROW(OpenTextWindow(b, 100, 100, 10, 3, 1, 0, true, true), FatalExit);
  EXPECT_NE(test::ReadWholeFile(Dir / "ERROR.LOG").find("Two Stored Windows Open"), std::string::npos);
  EXPECT_EQ(Windows.WindowsSaved, 2);
}

TEST_F(TextWindowTest, BackgroundGoesToStripFilesWhenTheHeapIsShort) {
  PaintTestPattern();
  std::vector<uint8_t> before = PageCopy();
  // The window covers about 170000 pixels and a strip takes a byte for each, so 40000 bytes of
  // heap are too few and both strips go to files.
  platform::SetHeapBudget(platform::HeapTaken() + 40000);
  int w = 0;
  OpenTextWindow(w, 5, 5, -1, -1, 2, 0, true, true);  // the whole work area: two strips
  ASSERT_EQ(Windows.StripsInUse, 2);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(Windows.Strips[k].Kind, StripKind::File);
  EXPECT_EQ(Windows.StripFilesWritten, 2);
  EXPECT_EQ(StripFiles(Scratch), (std::vector<std::string>{"BI001.$$$", "BI002.$$$"}));
  EXPECT_EQ(std::filesystem::file_size(Scratch / "BI001.$$$"), static_cast<uintmax_t>(Windows.Strips[0].ImageSize));
  WindowWriteLn(w, "OVER THE BACKGROUND");
  CloseTextWindow(w, 2, false, true);
  EXPECT_TRUE(PageCopy() == before);
  EXPECT_TRUE(StripFiles(Scratch).empty());
}

TEST_F(TextWindowTest, IconCacheIsGivenUpBeforeAStripGoesToAFile) {
  int w = 0;
  OpenTextWindow(w, 10, 10, 10, 3, 0, 0, false, false);
  const TextWindow& window = Windows.Slots[w];
  int64_t stripSize =
      static_cast<int64_t>(platform::ImageSize(window.Left, window.Top, window.Right, window.Bottom));
  bool failed = false;
  // Fills one icon slot with a block much bigger than the strip, so that giving up the cache alone
  // is enough to make room.
  AllocBlock(Screen.IconCache[5].Bits, 100000, 1, failed);
  ASSERT_FALSE(failed);
  Screen.IconCache[5].Loaded = true;
  // Enough with the cache's memory, one byte short without it.
  platform::SetHeapBudget(platform::HeapTaken() + stripSize + StripHeapReserve);
  // Exactly the strip's size plus the reserve is free, and that does not yet count as enough. The
  // icon cache is dropped first, after which the strip fits on the heap and no file is written.
  GGetWindow(w, 0);
  EXPECT_EQ(Windows.Strips[0].Kind, StripKind::Heap);
  EXPECT_FALSE(Screen.IconCache[5].Loaded);
  EXPECT_TRUE(StripFiles(Scratch).empty());
  GPutWindow(w, 0);
  EXPECT_EQ(Windows.StripsInUse, 0);
}

TEST_F(TextWindowTest, SaveAndRestoreScreenAreExactAndLeaveNoFile) {
  PaintTestPattern();
  std::vector<uint8_t> before = PageCopy();
  SaveScreen();
  std::string file = Dir / "SCREEN.$$$";
  ASSERT_TRUE(std::filesystem::exists(file)) << "in the personal directory";
  // Four strips of 117 rows: from rows 0, 117, 234 and 349.
  EXPECT_EQ(std::filesystem::file_size(file), 4u * (4 + 640 * 117));
  SetWorkView();
  // Wipes the work area, so that the comparison can succeed only if RestoreScreen really brings
  // the pixels back.
  ClearScreen();
  RestoreScreen();
  EXPECT_TRUE(PageCopy() == before);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(platform::GetViewport().Left, 11) << "the work view afterwards";
}

TEST_F(TextWindowTest, TallWindowOnThe480LineScreenKeepsAFlagForEveryRow) {
  // The variable must be set before the frame is started again, as the screen started in SetUp has
  // only 350 lines.
  ScopedEnv vga("TQVGA", "1");
  StartFrame();
  int w = 0;
  OpenTextWindow(w, 0, 0, 20, -1, 0, 0, true, false);
  const TextWindow& window = Windows.Slots[w];
  // That is 416 / 8 = 52 rows.
  ASSERT_EQ(window.Rows, (479 - 58 - 5) / 8);
  ASSERT_GT(window.Rows, 40);
  ASSERT_EQ(window.RowFlags.size(), static_cast<std::size_t>(window.Rows));
  // Three lines more than there are rows: each from ROW 52 on scrolls the window as it ends, so
  // ROW 55 finishes on row 51 and row 52 is blank under the cursor.
  for (int row = 1; row <= window.Rows + 3; ++row) WindowWriteLn(w, "ROW " + std::to_string(row));
  EXPECT_EQ(window.CursorRow, window.Rows);
  EXPECT_GT(InkIn(RowBand(w, window.Rows - 1)), 0);
  SetWindowCursor(w, 1, window.Rows + 5);  // beyond the rows: written, no flag to set
  WindowWrite(w, "X");
  EXPECT_EQ(window.RowFlags.size(), static_cast<std::size_t>(window.Rows));

  int found = 0;
  int row = 0;
  int column = 0;
  // The point lies 51 whole rows and 2 pixels down, which is row 52, and 20 pixels across, which
  // is two whole cells and part of the third.
  WindowAtPoint(window.Left + 20, window.Top + (window.Rows - 1) * 8 + 2, true, found, row, column);
  EXPECT_EQ(found, w);
  EXPECT_EQ(row, window.Rows);
  EXPECT_EQ(column, 3);
}

TEST_F(TextWindowTest, WindowAtPointFindsTheLastOpenWindowThere) {
  int a = 0;
  int b = 0;
  OpenTextWindow(a, 10, 10, 20, 5, 0, 0, false, false);
  OpenTextWindow(b, 50, 20, 10, 2, 0, 0, false, false);
  int found = 0;
  int row = 0;
  int column = 0;
  // Both windows cover this point and the later one wins. Rows and columns count from its own
  // corner: 25 - 20 = 5 is within row 1, and 60 - 50 = 10 is in the second cell of 8.
  WindowAtPoint(60, 25, true, found, row, column);
  EXPECT_EQ(found, b);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 2);
  WindowAtPoint(20, 35, true, found, row, column);
  EXPECT_EQ(found, a);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(column, 2);
  WindowAtPoint(60, 25, false, found, row, column);
  EXPECT_EQ(found, 0) << "not active";
  // Window a's bottom edge is 10 + 40 + 1 = 51, one pixel past its last row. The answer there is
  // no window at all, not the work window behind it.
  WindowAtPoint(10, 51, true, found, row, column);  // the bottom edge: row 6 of 5
  EXPECT_EQ(found, 0);
  WindowAtPoint(500, 200, true, found, row, column);
  EXPECT_EQ(found, Screen.WorkWindow) << "only the work window is there";
  WindowAtPoint(700, 400, true, found, row, column);
  EXPECT_EQ(found, 0);
  CloseTextWindow(b, 0, false, false);
  WindowAtPoint(60, 25, true, found, row, column);
  EXPECT_EQ(found, a);
}

TEST_F(TextWindowTest, DisplayLinesAreWrittenAtTheirPlacesAndCentredAsAList) {
  DisplayLineList lines;
  DisplayLine& first = GetNewLink(lines);
  first.Row = 1;
  first.Column = 1;
  first.Text = "NAME";
  DisplayLine& second = GetNewLink(lines);
  second.Row = 2;
  second.Column = 3;
  second.Text = "ADDRESS";  // the list's last column: 9
  int a = 0;
  int b = 0;
  OpenTextWindow(a, 10, 10, 29, 2, 0, 1, true, false);
  OpenTextWindow(b, 10, 100, 29, 2, 0, 1, true, false);
  // The list is centred as one block: its last column is 9, so all its lines move by (29 - 9) / 2
  // = 10 columns, from 1 to 11 and from 3 to 13. The offset between them is kept.
  ShowDisplayLines(a, lines, true);
  SetWindowCursor(b, 11, 1);
  WindowWrite(b, "NAME");
  SetWindowCursor(b, 13, 2);
  WindowWrite(b, "ADDRESS");
  EXPECT_EQ(RowBand(a, 1), RowBand(b, 1));
  EXPECT_EQ(RowBand(a, 2), RowBand(b, 2));
  FreeDisplayLines(lines);
}

TEST_F(TextWindowTest, BoldDrawsTheTextTwiceOnePixelOn) {
  int a = 0;
  OpenTextWindow(a, 10, 10, 10, 1, 0, 0, true, false);
  WindowWrite(a, "I");
  std::vector<int> plain = RowBand(a, 1);
  SetWindowCursor(a, 1, 1);
  BoldOn();
  WindowWrite(a, "I");
  BoldOff();
  std::vector<int> bold = RowBand(a, 1);
  EXPECT_GT(InkIn(bold), InkIn(plain));
  // Every pixel of the plain text is still ink, and so is the one right of
  // it and one row down (within the row's band).
  const std::size_t width = 10 * 8;
  // The band is stored line by line, so i + width + 1 is the pixel one down and one to the right.
  // Ink in the last column or on the last line has no such neighbour within the band and is passed
  // over.
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] == Screen.Ink) {
      EXPECT_EQ(bold[i], Screen.Ink);
      if (i + width + 1 < bold.size() && (i + 1) % width != 0) {
        EXPECT_EQ(bold[i + width + 1], Screen.Ink);
      }
    }
}

}  // namespace
}  // namespace kelvor
