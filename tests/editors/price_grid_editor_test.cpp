// The price-grid editor on the headless screen, driven by keys and mouse
// steps queued as the program waits, with the grid and the screen read back.
#include "editors/styles/price_grid_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "tests/support/scripted_input.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/screen_text.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using test::Click;
using test::Key;
using test::MouseAt;
using test::ScanBackspace, test::ScanCtrlY, test::ScanDown, test::ScanEnter, test::ScanEsc, test::ScanF1,
    test::ScanF10, test::ScanF3, test::ScanLeft, test::ScanRight, test::ScanUp;
using test::Script;
using test::ScriptStep;
using test::StepsTaken;

void Type(const std::string& s) {
  for (char c : s) Script.push_back(test::Char(c));
}
void Keys(std::initializer_list<uint8_t> scans) {
  for (uint8_t scan : scans) Script.push_back(Key(scan));
}

// The fixture's grid: widths 600 to 1300 by 100 (rows 1-8), heights 500 to
// 1100 by 100 (columns 1-7), each price 100 x row + column, but for three
// cells: [1][1] 0.3, [2][1] 123.40 and [3][3] 0.
//
// Its layout in a window of 50 columns and 9 lines: the longest value text
// is the empty one of the 0 (counted as 6), so the value width is 7 and the
// cell width 8; (50 - 2) div 8 - 1 = 5 widths and 9 - 4 = 5 heights are
// shown. Width row r (from the first shown) is written at column r x 8 + 3
// (11, 19, 27 ...), height column c on line c + 3, the heights at column 2.
PriceGrid FixtureGrid() {
  PriceGrid g;
  g.LastRow = 8;
  g.LastColumn = 7;
  for (int r = 1; r <= 8; ++r) g.Cells[r][0].Value = 500 + 100 * r;
  for (int c = 1; c <= 7; ++c) g.Cells[0][c].Value = 400 + 100 * c;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 7; ++c) g.Cells[r][c].Value = 100 * r + c;
  g.Cells[1][1].Value = 0.3;
  g.Cells[2][1].Value = 123.40;
  g.Cells[3][3].Value = 0;
  return g;
}

struct PriceGridEditorTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;
  PriceGrid Grid = FixtureGrid();
  int Win = 0;
  bool Changed = false;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    platform::SoundInit();
    DrawScreenFrame("");
    SetWorkView();
    OpenTextWindow(Win, 10, 10, 50, 9, 0, 1, true, false);
    test::StartScript();
  }
  void TearDown() override { ClearSavedStrips(); }

  uint8_t Run(uint16_t flags = GridMeasure) {
    return EditPriceGrid(Win, Grid, "TEST STYLE", "HEIGHT mm", "WIDTH mm", flags, Changed);
  }
  int Beeps() const { return platform::ToneCount() / 2; }

  const TextWindow& W() const { return Windows.Slots[Win]; }
  // The text at a window column and line, as plain text or inverted.
  std::string TextAt(int column, int line, int length, bool bold = false) const {
    const int y = WorkAreaTop + W().Top + line * W().LineHeight - W().HalfSpacing - 7;
    std::string s;
    for (int i = 0; i < length; ++i)
      s += test::GlyphAt(WorkAreaLeft + W().Left + (column + i - 1) * W().CharWidth, y, Screen.Ink, bold);
    return s;
  }
  // Whether the text at a window column and line is inverted: the cell's
  // band above its glyph is filled with the ink colour.
  bool InvertedAt(int column, int line) const {
    return platform::GetPixel(W().Left + (column - 1) * W().CharWidth,
                              W().Top + line * W().LineHeight - W().HalfSpacing - 8) == Screen.Ink;
  }
  // The seven characters of the price of the shown width R and height C
  // (counted from 1), and whether it is inverted.
  std::string Price(int r, int c, bool bold = false) const { return TextAt(CellColumn(r), c + 3, 7, bold); }
  bool PriceInverted(int r, int c) const { return InvertedAt(CellColumn(r), c + 3); }
  static int CellColumn(int shownWidth) { return shownWidth * 8 + 3; }
  // A screen point on the first character of the cell of the shown width
  // and height.
  int CellX(int shownWidth) const { return WorkAreaLeft + W().Left + (CellColumn(shownWidth) - 1) * 8 + 4; }
  int CellY(int shownHeight) const { return WorkAreaTop + W().Top + (shownHeight + 2) * W().LineHeight + 6; }
  // The cells that carry the highlight mark, as "r,c" texts.
  std::vector<std::string> Highlighted() const {
    std::vector<std::string> cells;
    for (int r = 0; r < PriceGridCells; ++r)
      for (int c = 0; c < PriceGridCells; ++c)
        if (Grid.Cells[r][c].Highlight) cells.push_back(std::to_string(r) + "," + std::to_string(c));
    return cells;
  }
  // How many pixels of the pixel column X (window coordinates) across line
  // Line show Colour.
  int ColourInColumn(int x, int line, int colour) const {
    int hits = 0;
    for (int y = W().Top + (line - 1) * W().LineHeight + 1; y <= W().Top + line * W().LineHeight; ++y)
      hits += platform::GetPixel(W().Left + x, y) == colour;
    return hits;
  }
};

TEST_F(PriceGridEditorTest, DrawsTheHeadersPricesTitleAndLabels) {
  Grid.Cells[4][4].Highlight = true;  // left by an earlier run: shown, not moved
  EXPECT_EQ(Run(GridMeasure | GridDrawOnly), CmdNone);
  EXPECT_EQ(StepsTaken, 0);  // only drawn: no input read
  EXPECT_EQ(Grid.ValueWidth, 7);
  EXPECT_EQ(Grid.CellWidth, 8);
  EXPECT_EQ(Grid.VisibleWidths, 5);
  EXPECT_EQ(Grid.VisibleHeights, 5);

  // "TEST STYLE" centred: column (50 - 10) div 2 + 1; "WIDTH mm" at (50 - 8) div 2 + 1.
  EXPECT_EQ(TextAt(21, 1, 10), "TEST STYLE");
  EXPECT_EQ(TextAt(22, 2, 8), "WIDTH mm");
  // The widths of the five rows shown on line 3, the heights at column 2.
  EXPECT_EQ(TextAt(11, 3, 40), "    600     700     800     900    1000 ");
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(TextAt(2, c + 3, 7), "    " + std::to_string(400 + 100 * c)) << c;
  EXPECT_EQ(TextAt(2, 9, 7), "       ");  // the sixth height is not shown
  // Prices round up with no decimals: 0.3 shows as 1, 123.40 as 124; 0 is blank.
  EXPECT_EQ(Price(1, 1), "      1");
  EXPECT_EQ(Price(2, 1), "    124");
  EXPECT_EQ(Price(3, 3), "       ");
  EXPECT_EQ(Price(5, 5), "    505");
  EXPECT_EQ(Price(4, 4), "    404");
  EXPECT_TRUE(PriceInverted(4, 4));
  EXPECT_FALSE(PriceInverted(5, 5));

  const int ink = Screen.Ink;
  // The line under line 3 and the line at the left edge of column 8 + 2.
  EXPECT_EQ(platform::GetPixel(W().Left + 30, W().Top + 3 * W().LineHeight), ink);
  EXPECT_EQ(ColourInColumn(9 * 8, 6, ink), W().LineHeight);
  // "HEIGHT mm" upwards in column 1, around the middle: 9 x 8 pixels high.
  int labelPixels = 0;
  for (int y = W().Top; y <= W().Bottom; ++y)
    for (int x = 0; x < 8; ++x) labelPixels += platform::GetPixel(W().Left + x, y) == ink;
  EXPECT_GT(labelPixels, 60);
  EXPECT_EQ(ColourInColumn(4, 1, ink), 0);  // not up on the title line

  // What the window held beside the grid stays, unless the window is cleared first.
  SetWindowCursor(Win, 44, 9);
  WindowWrite(Win, "OLD");
  Run(GridMeasure | GridDrawOnly);
  EXPECT_EQ(TextAt(44, 9, 3), "OLD");
  Run(GridMeasure | GridClearWindow | GridDrawOnly);
  EXPECT_EQ(TextAt(44, 9, 3), "   ");
  EXPECT_EQ(Price(5, 5), "    505");
}

TEST_F(PriceGridEditorTest, MeasuresTheWidestValueTextPlusOne) {
  struct Case {
    const char* What;
    void (*Set)(PriceGrid&);
    int ValueWidth;
  };
  const Case cases[] = {
      {"a zero counts six characters", [](PriceGrid&) {}, 7},
      {"no zeros: the four digits of 1300", [](PriceGrid& g) { g.Cells[1][1].Value = g.Cells[3][3].Value = 5; }, 5},
      {"a price of six digits", [](PriceGrid& g) { g.Cells[8][7].Value = 123456; }, 7},
      {"two decimals", [](PriceGrid& g) {
         g.Decimals = 2;
         g.Cells[3][3].Value = 12345.5;
       }, 9},
      {"cells beyond the last row do not count", [](PriceGrid& g) {
         g.Cells[3][3].Value = 1;
         g.Cells[1][1].Value = 1;
         g.Cells[9][1].Value = 123456789;
       }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Grid = FixtureGrid();
    c.Set(Grid);
    Run(GridMeasure | GridDrawOnly);
    EXPECT_EQ(Grid.ValueWidth, c.ValueWidth);
    EXPECT_EQ(Grid.CellWidth, c.ValueWidth + 1);
  }
}

TEST_F(PriceGridEditorTest, EditsACellAndLeavesTheCellsItMovesOverUntouched) {
  // Right over 123.40 (shown as 124) to [3][1], 250 typed, Enter to [4][1],
  // back left over both, Esc.
  Keys({ScanRight, ScanRight});
  Type("250");
  Keys({ScanEnter, ScanLeft, ScanLeft, ScanEsc});
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(Keyboard.CommandCode, CmdEscape);
  EXPECT_TRUE(Changed);
  EXPECT_EQ(Grid.Cells[3][1].Value, 250);
  EXPECT_TRUE(Grid.Cells[3][1].HandEntered);
  EXPECT_EQ(Grid.Cells[2][1].Value, 123.40);
  EXPECT_FALSE(Grid.Cells[2][1].HandEntered);
  EXPECT_EQ(Grid.Cells[1][1].Value, 0.3);
  EXPECT_EQ(Grid.Cells[4][1].Value, 401);
  EXPECT_FALSE(Grid.Cells[4][1].HandEntered);
  EXPECT_EQ(Grid.CurrentWidth, 2);
  EXPECT_EQ(Grid.CurrentHeight, 1);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"2,1"});
  EXPECT_EQ(Price(3, 1), "    250");
  EXPECT_EQ(Price(2, 1), "    124");
  EXPECT_TRUE(PriceInverted(2, 1));
  EXPECT_FALSE(PriceInverted(3, 1));
  EXPECT_EQ(Beeps(), 0);
  // The dotted frame of the hand-entered cell in the blank columns beside
  // its text; an untouched cell has none.
  const int ink = Screen.Ink;
  EXPECT_GT(ColourInColumn((CellColumn(3) - 1) * 8 - 2, 4, ink), 0);
  EXPECT_EQ(ColourInColumn((CellColumn(4) - 1) * 8 - 2, 4, ink), 0);
}

TEST_F(PriceGridEditorTest, StoresOnlyAValueThatChangesTheCellAndThatACellCanHold) {
  struct Case {
    const char* What;
    std::vector<ScriptStep> Keys;  // typed over [2][2], which holds 202
    double Value;
    bool Marked;
    int Beeps;
    int Width;  // where Enter leaves the cursor
  };
  auto typed = [](const std::string& s) {
    std::vector<ScriptStep> steps;
    for (char c : s) steps.push_back(test::Char(c));
    return steps;
  };
  const Case cases[] = {
      {"the same value", typed("202"), 202, false, 0, 3},
      {"the same value with a leading zero", typed("0202"), 202, false, 0, 3},
      {"another value", typed("215"), 215, true, 0, 3},
      {"a digit rubbed out and typed again", {Key(ScanBackspace), test::Char('2')}, 202, false, 0, 3},
      // The 2 replaces the text; the second and third Backspace find nothing to take.
      {"rubbed out to nothing is 0",
       {test::Char('2'), Key(ScanBackspace), Key(ScanBackspace), Key(ScanBackspace)}, 0, true, 2, 3},
      {"the largest a cell holds", typed("999999"), 999999, true, 0, 3},
      {"a million is refused", typed("1000000"), 202, false, 1, 2},
      {"a negative value is refused", typed("-5"), 202, false, 1, 2},
      {"a cleared cell is 0", {Key(ScanCtrlY)}, 0, true, 0, 3},
      {"letters are not taken", typed("A"), 202, false, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Grid = FixtureGrid();
    Grid.CurrentWidth = Grid.CurrentHeight = 2;
    Changed = false;
    const int beepsBefore = Beeps();
    Script.assign(c.Keys.begin(), c.Keys.end());
    Keys({ScanEnter, ScanF10});
    EXPECT_EQ(Run(), CmdF1 + 9);
    EXPECT_EQ(Grid.Cells[2][2].Value, c.Value);
    EXPECT_EQ(Grid.Cells[2][2].HandEntered, c.Marked);
    EXPECT_EQ(Changed, c.Marked);
    EXPECT_EQ(Beeps() - beepsBefore, c.Beeps);
    EXPECT_EQ(Grid.CurrentWidth, c.Width);
  }
}

TEST_F(PriceGridEditorTest, MovesStopAtTheEndsAndScrollTheViewByOne) {
  struct Case {
    const char* What;
    int Width, Height, FirstWidth, FirstHeight;  // at the start
    std::vector<uint8_t> Scans;
    int WantWidth, WantHeight, WantFirstWidth, WantFirstHeight, WantBeeps;
  };
  const Case cases[] = {
      {"left at width 1", 1, 1, 1, 1, {ScanLeft}, 1, 1, 1, 1, 1},
      {"up at height 1", 1, 1, 1, 1, {ScanUp}, 1, 1, 1, 1, 1},
      {"right at the last row", 8, 3, 4, 1, {ScanRight}, 8, 3, 4, 1, 1},
      {"down at the last column", 2, 7, 1, 3, {ScanDown}, 2, 7, 1, 3, 1},
      {"right inside the view", 1, 1, 1, 1, {ScanRight, ScanRight}, 3, 1, 1, 1, 0},
      {"right past the view scrolls one width", 5, 2, 1, 1, {ScanRight}, 6, 2, 2, 1, 0},
      {"down past the view scrolls one height", 1, 5, 1, 1, {ScanDown, ScanDown}, 1, 7, 1, 3, 0},
      {"left past the view scrolls back", 4, 1, 4, 1, {ScanLeft}, 3, 1, 3, 1, 0},
      {"Enter moves to the next width", 2, 2, 1, 1, {ScanEnter}, 3, 2, 1, 1, 0},
      {"Enter at the last width: width 1 of the next height", 8, 2, 4, 1, {ScanEnter}, 1, 3, 1, 1, 0},
      {"... scrolling down only when the height is not shown", 8, 5, 4, 1, {ScanEnter}, 1, 6, 1, 2, 0},
      {"Enter at the last cell", 8, 7, 4, 3, {ScanEnter}, 8, 7, 4, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Grid = FixtureGrid();
    Grid.CurrentWidth = static_cast<int16_t>(c.Width);
    Grid.CurrentHeight = static_cast<int16_t>(c.Height);
    Grid.FirstVisibleWidth = static_cast<int16_t>(c.FirstWidth);
    Grid.FirstVisibleHeight = static_cast<int16_t>(c.FirstHeight);
    const int beepsBefore = Beeps();
    for (uint8_t scan : c.Scans) Keys({scan});
    Keys({ScanEsc});
    EXPECT_EQ(Run(), CmdEscape);
    EXPECT_EQ(Grid.CurrentWidth, c.WantWidth);
    EXPECT_EQ(Grid.CurrentHeight, c.WantHeight);
    EXPECT_EQ(Grid.FirstVisibleWidth, c.WantFirstWidth);
    EXPECT_EQ(Grid.FirstVisibleHeight, c.WantFirstHeight);
    EXPECT_EQ(Beeps() - beepsBefore, c.WantBeeps);
    // Only the cursor is highlighted and nothing was stored on the way.
    EXPECT_EQ(Highlighted(), std::vector<std::string>{std::to_string(c.WantWidth) + "," +
                                                      std::to_string(c.WantHeight)});
    EXPECT_FALSE(Changed);
    EXPECT_EQ(Grid.Cells[2][1].Value, 123.40);
  }
}

TEST_F(PriceGridEditorTest, AScrolledViewShowsItsOwnWidthsAndHeights) {
  Grid.CurrentWidth = 5;
  Grid.CurrentHeight = 5;
  Keys({ScanRight, ScanDown, ScanEsc});
  Run();
  ASSERT_EQ(Grid.FirstVisibleWidth, 2);
  ASSERT_EQ(Grid.FirstVisibleHeight, 2);
  EXPECT_EQ(TextAt(11, 3, 40), "    700     800     900    1000    1100 ");
  EXPECT_EQ(TextAt(2, 4, 7), "    600");
  EXPECT_EQ(TextAt(2, 8, 7), "   1000");
  // [2][1] 123.40 is scrolled out; the first shown cell is [2][2].
  EXPECT_EQ(Price(1, 1), "    202");
  EXPECT_EQ(Price(3, 3), "    404");  // [4][4], where [3][3]'s blank was
  EXPECT_EQ(Price(5, 5), "    606");  // the cursor on [6][6]
  EXPECT_TRUE(PriceInverted(5, 5));
  EXPECT_EQ(Price(4, 4), "    505");  // the cell it left
  EXPECT_FALSE(PriceInverted(4, 4));
}

TEST_F(PriceGridEditorTest, CommandsOnlyEditsNothingAndFunctionKeysEndTheEditor) {
  Type("99");
  Keys({ScanRight, ScanF3});
  EXPECT_EQ(Run(GridMeasure | GridCommandsOnly), CmdF1 + 2);
  EXPECT_EQ(Grid.Cells[1][1].Value, 0.3);
  EXPECT_EQ(Grid.CurrentWidth, 2);
  EXPECT_FALSE(Changed);

  const struct {
    uint8_t Scan, Code;
  } keys[] = {{ScanF1, CmdF1}, {ScanF10, CmdF1 + 9}, {ScanEsc, CmdEscape}};
  for (const auto& k : keys) {
    Keys({k.Scan});
    EXPECT_EQ(Run(0), k.Code);
    EXPECT_EQ(Keyboard.CommandCode, k.Code);
  }
  // A click on F3 of the function bar.
  Click(2 * (Screen.ButtonWidth + 15) + 15 + 10, platform::GetMaxY() - 10);
  EXPECT_EQ(Run(0), CmdF1 + 2);
}

TEST_F(PriceGridEditorTest, ClicksChooseCellsAndTheRightButtonSelects) {
  // A click on the shown cell of width 3, height 2.
  Click(CellX(3), CellY(2));
  Keys({ScanF1});
  EXPECT_EQ(Run(), CmdF1);
  EXPECT_EQ(Grid.CurrentWidth, 3);
  EXPECT_EQ(Grid.CurrentHeight, 2);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"3,2"});

  // Clicked on width 1 of height 4, then dragged with the right button
  // across the five widths of that height.
  Click(CellX(1), CellY(4));
  for (int r = 1; r <= 5; ++r) Script.push_back(MouseAt(CellX(r), CellY(4), false, true));
  Script.push_back(MouseAt(CellX(5), CellY(4), false));
  Keys({ScanF1});
  EXPECT_EQ(Run(0), CmdF1);
  EXPECT_EQ(Highlighted(), (std::vector<std::string>{"1,4", "2,4", "3,4", "4,4", "5,4"}));
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(Price(r, 4), "    " + std::to_string(100 * r + 4)) << r;
    EXPECT_TRUE(PriceInverted(r, 4)) << r;
  }

  // A later left click ends the selection: only the clicked cell is the cursor.
  Click(CellX(2), CellY(1));
  Keys({ScanEsc});
  EXPECT_EQ(Run(0), CmdEscape);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"2,1"});
  for (int r = 1; r <= 5; ++r) EXPECT_FALSE(PriceInverted(r, 4)) << r;
  EXPECT_TRUE(PriceInverted(2, 1));
  EXPECT_FALSE(Changed);

  // Clicks outside the cells change nothing: the height column, the title.
  Click(WorkAreaLeft + W().Left + 12, CellY(3));
  Click(WorkAreaLeft + W().Left + 170, WorkAreaTop + W().Top + 6);
  Keys({ScanEsc});
  Run(0);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"2,1"});
}

TEST_F(PriceGridEditorTest, ScrollStripsMoveTheViewAndPullTheCursorAlong) {
  const int maxX = platform::GetMaxX(), maxY = platform::GetMaxY();
  // Right strip: widths 2-6 shown, the cursor pulled from width 1 to 2.
  Click(maxX - 5, 100);
  // Bottom strip twice: heights 3-7; a third is beyond the last height.
  Click(300, maxY - 30);
  Click(300, maxY - 30);
  Click(300, maxY - 30);
  Keys({ScanEsc});
  Run();
  EXPECT_EQ(Grid.FirstVisibleWidth, 2);
  EXPECT_EQ(Grid.FirstVisibleHeight, 3);
  EXPECT_EQ(Grid.CurrentWidth, 2);
  EXPECT_EQ(Grid.CurrentHeight, 3);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"2,3"});
  EXPECT_EQ(TextAt(2, 4, 7), "    700");
  EXPECT_EQ(Price(1, 1), "    203");
  EXPECT_TRUE(PriceInverted(1, 1));

  // Left and top strips back; a second left strip is beyond width 1.
  Click(5, 100);
  Click(5, 100);
  Click(300, 20);
  Keys({ScanEsc});
  Run(0);
  EXPECT_EQ(Grid.FirstVisibleWidth, 1);
  EXPECT_EQ(Grid.FirstVisibleHeight, 2);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"2,3"});
}

TEST_F(PriceGridEditorTest, MarkedCellsAreBoldAndFramed) {
  Grid.Cells[2][2].AlternativeGlass = true;
  Grid.Cells[3][2].HandEntered = true;
  Keys({ScanEsc});
  Run();
  EXPECT_EQ(Price(2, 2, true), "    202");
  EXPECT_NE(Price(2, 2), "    202");
  EXPECT_EQ(Price(3, 2), "    302");
  const int ink = Screen.Ink;
  EXPECT_GT(ColourInColumn((CellColumn(3) - 1) * 8 - 2, 5, ink), 0);
  EXPECT_EQ(ColourInColumn((CellColumn(2) - 1) * 8 - 2, 5, ink), 0);
  // Typing over the bold cell keeps its mark and its boldness.
  Grid.CurrentWidth = Grid.CurrentHeight = 2;
  Type("275");
  Keys({ScanDown, ScanEsc});
  Run(0);
  EXPECT_EQ(Grid.Cells[2][2].Value, 275);
  EXPECT_TRUE(Grid.Cells[2][2].AlternativeGlass);
  EXPECT_EQ(Price(2, 2, true), "    275");
}

TEST_F(PriceGridEditorTest, AGridOfOneCell) {
  Grid = PriceGrid{};
  Grid.LastRow = Grid.LastColumn = 1;
  Grid.Cells[1][0].Value = 800;
  Grid.Cells[0][1].Value = 1200;
  Grid.Cells[1][1].Value = 415;
  Keys({ScanLeft, ScanRight, ScanUp, ScanDown, ScanEnter});
  Type("420");
  Keys({ScanEnter, ScanEsc});
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(Beeps(), 6);
  EXPECT_EQ(Grid.Cells[1][1].Value, 420);
  EXPECT_EQ(Grid.VisibleWidths, 1);
  EXPECT_EQ(Grid.VisibleHeights, 1);
  // No zero: the value width is the four digits of 1200 and one.
  EXPECT_EQ(TextAt(9, 3, 5), "  800");
  EXPECT_EQ(TextAt(2, 4, 5), " 1200");
  EXPECT_EQ(TextAt(9, 4, 5), "  420");
  EXPECT_TRUE(InvertedAt(9, 4));
}

}  // namespace
}  // namespace kelvor
