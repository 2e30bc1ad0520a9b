#include "editors/styles/price_grid_editor.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "platform/graphics.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

// An empty value text (a 0) counts this many characters when the value
// width is measured, so that a grid of zeros has room for prices.
constexpr int EmptyValueLength = 6;
// How far the box of a price cell (its clearing and its dotted frame)
// reaches beyond its text on either side, in pixels.
constexpr int CellBoxMargin = 2;

// One run of the editor.
struct GridEditor {
  int Win = 0;
  PriceGrid& Grid;
  const std::string& Title;
  const std::string& HeightLabel;
  const std::string& WidthLabel;
  uint16_t Flags = 0;
  bool& Changed;
  bool Selection = false;  // cells beside the cursor are highlighted
};

// The widths and heights in use, never past the cell array.
int LastRow(const PriceGrid& g) { return std::clamp<int>(g.LastRow, 1, PriceGridMaxSizes); }
int LastColumn(const PriceGrid& g) { return std::clamp<int>(g.LastColumn, 1, PriceGridMaxSizes); }
int Decimals(const PriceGrid& g) { return std::clamp<int>(g.Decimals, 0, 9); }

// A value as the grid shows it: with the grid's decimals (with none, 0.4999999
// is added first, so that prices round up), 0 as blanks.
std::string ValueText(const PriceGrid& g, double value, int width) {
  return RealToTextUp(value, width, Decimals(g));
}

void MeasureValueWidth(PriceGrid& g) {
  int longest = 0;
  for (int r = 0; r <= LastRow(g); ++r)
    for (int c = 0; c <= LastColumn(g); ++c) {
      if (r == 0 && c == 0) continue;
      std::size_t length = ValueText(g, g.Cells[r][c].Value, 0).size();
      longest = std::max(longest, length == 0 ? EmptyValueLength : static_cast<int>(length));
    }
  g.ValueWidth = static_cast<int16_t>(longest + 1);
}

// The cell width and how many widths and heights the window shows.
void SetLayout(PriceGrid& g, const TextWindow& w) {
  g.CellWidth = static_cast<int16_t>(g.ValueWidth + 1);
  g.VisibleWidths = static_cast<int16_t>(std::clamp((w.Columns - 2) / g.CellWidth - 1, 1, LastRow(g)));
  g.VisibleHeights = static_cast<int16_t>(std::clamp(w.Rows - 4, 1, LastColumn(g)));
}

// Cursor and view inside the grid, the view no larger than the grid.
void KeepViewInGrid(PriceGrid& g) {
  g.FirstVisibleWidth = static_cast<int16_t>(std::clamp<int>(g.FirstVisibleWidth, 1, LastRow(g) - g.VisibleWidths + 1));
  g.FirstVisibleHeight =
      static_cast<int16_t>(std::clamp<int>(g.FirstVisibleHeight, 1, LastColumn(g) - g.VisibleHeights + 1));
  g.CurrentWidth = static_cast<int16_t>(std::clamp<int>(g.CurrentWidth, 1, LastRow(g)));
  g.CurrentHeight = static_cast<int16_t>(std::clamp<int>(g.CurrentHeight, 1, LastColumn(g)));
}

bool WidthShown(const PriceGrid& g, int r) {
  return r >= g.FirstVisibleWidth && r < g.FirstVisibleWidth + g.VisibleWidths;
}
bool HeightShown(const PriceGrid& g, int c) {
  return c >= g.FirstVisibleHeight && c < g.FirstVisibleHeight + g.VisibleHeights;
}

// Where cell [R][C] is written: the heights (row 0) at column 2 from line 4
// down, the widths (column 0) on line 3 from column cell width + 3 across,
// the prices where their width and height meet.
int CellColumn(const PriceGrid& g, int r) { return r == 0 ? 2 : (r - g.FirstVisibleWidth + 1) * g.CellWidth + 3; }
int CellLine(const PriceGrid& g, int c) { return c == 0 ? 3 : c - g.FirstVisibleHeight + 4; }

// Draws cell [R][C] where it is shown: its text in the value width, bold
// with the alternative-glass mark, inverted when highlighted, in a dotted
// frame when hand-entered. What the cell's place showed before is cleared
// first. The marks of the headers play no part.
void DrawCell(const GridEditor& ed, int r, int c) {
  const PriceGrid& g = ed.Grid;
  if ((r > 0 && !WidthShown(g, r)) || (c > 0 && !HeightShown(g, c))) return;
  TextWindow& w = Windows.Slots[ed.Win];
  const PriceCell& cell = g.Cells[r][c];
  const bool price = r > 0 && c > 0;
  const int column = CellColumn(g, r);
  const int line = CellLine(g, c);
  if (line < 1 || line > w.Rows) return;
  const int margin = price ? CellBoxMargin : 0;
  const int left = w.Left + (column - 1) * w.CharWidth - margin;
  const int right = w.Left + (column - 1 + g.ValueWidth) * w.CharWidth - 1 + margin;
  const int top = w.Top + (line - 1) * w.LineHeight + 1;
  const int bottom = w.Top + line * w.LineHeight;

  HideMouse(HideDrawing);
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(left, top, right, bottom);
  platform::SetColour(Screen.Ink);
  w.RowFlags[line - 1] = true;  // so that an inverted write fills behind its text
  SetWindowCursor(ed.Win, column, line);
  const std::string text = ValueText(g, cell.Value, g.ValueWidth);
  if (price && cell.AlternativeGlass) BoldOn();
  if (price && cell.Highlight)
    WindowWriteInverse(ed.Win, text);
  else
    WindowWrite(ed.Win, text);
  BoldOff();
  if (price && cell.HandEntered) {
    platform::SetLineStyle(platform::LineStyle::Dotted, 0, 1);
    platform::Rectangle(left, top, right, bottom);
    platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
  }
  ShowMouse(HideDrawing);
}

// The text style the screen had, after the vertical label.
void RestoreTextStyle() {
  switch (Screen.CurrentTextStyle) {
    case TextStyle::Normal: SetNormalText(); break;
    case TextStyle::Title: SetTitleText(); break;
    case TextStyle::Scaled: SetScaledText(); break;
  }
}

// The whole grid: every shown header and cell, the line under the widths,
// the line right of the heights, the height label upwards at the left edge
// halfway down, the title centred on line 1 and the width label on line 2.
void DrawWholeGrid(GridEditor& ed, bool clear) {
  PriceGrid& g = ed.Grid;
  TextWindow& w = Windows.Slots[ed.Win];
  if (clear) ClearTextWindow(ed.Win, 0);
  SetLayout(g, w);
  KeepViewInGrid(g);
  HideMouse(HideWindow);
  for (int c = 1; c <= LastColumn(g); ++c) DrawCell(ed, 0, c);
  for (int r = 1; r <= LastRow(g); ++r) DrawCell(ed, r, 0);
  for (int r = 1; r <= LastRow(g); ++r)
    for (int c = 1; c <= LastColumn(g); ++c) DrawCell(ed, r, c);

  platform::SetColour(Screen.Ink);
  const int underWidths = w.Top + 3 * w.LineHeight;
  platform::Line(w.Left, underWidths, w.Right, underWidths);
  const int besideHeights = w.Left + (g.CellWidth + 1) * w.CharWidth;
  platform::Line(besideHeights, w.Top + 2 * w.LineHeight + 1, besideHeights, w.Bottom);

  platform::SetTextStyle(platform::TextFont::Bitmap, platform::TextDirection::Vertical, 1);
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Centre);
  platform::OutTextXY(w.Left, (w.Top + w.Bottom) / 2, ed.HeightLabel);
  RestoreTextStyle();

  SetWindowCursor(ed.Win, 1, 1);
  WindowWriteCentred(ed.Win, ed.Title, false);
  SetWindowCursor(ed.Win, 1, 2);
  WindowWriteCentred(ed.Win, ed.WidthLabel, false);
  ShowMouse(HideWindow);
}

PriceCell& CurrentCell(PriceGrid& g) { return g.Cells[g.CurrentWidth][g.CurrentHeight]; }

// The cell under a work-area point of the grid's window: the click's column
// - 2, divided by the cell width, counts the shown widths from 1, its line
// - 3 the shown heights.
bool CellAtPoint(const GridEditor& ed, int x, int y, int& r, int& c) {
  const PriceGrid& g = ed.Grid;
  int at = 0, line = 0, column = 0;
  WindowAtPoint(x, y, true, at, line, column);
  if (at != ed.Win || column < 2) return false;
  const int shownWidth = (column - 2) / g.CellWidth;
  const int shownHeight = line - 3;
  if (shownWidth < 1 || shownWidth > g.VisibleWidths || shownHeight < 1 || shownHeight > g.VisibleHeights)
    return false;
  r = g.FirstVisibleWidth + shownWidth - 1;
  c = g.FirstVisibleHeight + shownHeight - 1;
  return r <= LastRow(g) && c <= LastColumn(g);
}

bool EndsEditor(uint8_t code) { return (code >= CmdF1 && code <= CmdF12) || code == CmdEscape; }

// Scrolls the view by one width or one height; the cursor is pulled back
// into the view when the scroll moves past it. A scroll beyond the grid's
// ends beeps.
void ScrollView(PriceGrid& g, int widths, int heights, bool& redraw) {
  const int firstWidth = g.FirstVisibleWidth + widths;
  const int firstHeight = g.FirstVisibleHeight + heights;
  if (firstWidth < 1 || firstWidth + g.VisibleWidths - 1 > LastRow(g) || firstHeight < 1 ||
      firstHeight + g.VisibleHeights - 1 > LastColumn(g)) {
    ErrorBeep();
    return;
  }
  g.FirstVisibleWidth = static_cast<int16_t>(firstWidth);
  g.FirstVisibleHeight = static_cast<int16_t>(firstHeight);
  g.CurrentWidth = static_cast<int16_t>(std::clamp<int>(g.CurrentWidth, firstWidth, firstWidth + g.VisibleWidths - 1));
  g.CurrentHeight =
      static_cast<int16_t>(std::clamp<int>(g.CurrentHeight, firstHeight, firstHeight + g.VisibleHeights - 1));
  redraw = true;
}

// Scrolls the view just so far that the cursor is shown.
void BringCursorIntoView(PriceGrid& g, bool& redraw) {
  const int firstWidth = std::clamp<int>(g.FirstVisibleWidth, g.CurrentWidth - g.VisibleWidths + 1, g.CurrentWidth);
  const int firstHeight =
      std::clamp<int>(g.FirstVisibleHeight, g.CurrentHeight - g.VisibleHeights + 1, g.CurrentHeight);
  if (firstWidth == g.FirstVisibleWidth && firstHeight == g.FirstVisibleHeight) return;
  g.FirstVisibleWidth = static_cast<int16_t>(firstWidth);
  g.FirstVisibleHeight = static_cast<int16_t>(firstHeight);
  redraw = true;
}

// The cursor keys and Enter move the cursor; Enter after the last width goes
// to width 1 of the next height. A move past the grid's ends beeps.
void MoveCursor(PriceGrid& g, uint8_t code, bool& redraw) {
  int width = g.CurrentWidth;
  int height = g.CurrentHeight;
  bool blocked = false;
  switch (code) {
    case CmdLeft: blocked = --width < 1; break;
    case CmdRight: blocked = ++width > LastRow(g); break;
    case CmdUp: blocked = --height < 1; break;
    case CmdDown: blocked = ++height > LastColumn(g); break;
    case CmdEnter:
      if (width < LastRow(g)) {
        ++width;
      } else {
        width = 1;
        blocked = ++height > LastColumn(g);
      }
      break;
    default: return;
  }
  if (blocked) {
    ErrorBeep();
    return;
  }
  g.CurrentWidth = static_cast<int16_t>(width);
  g.CurrentHeight = static_cast<int16_t>(height);
  BringCursorIntoView(g, redraw);
}

// Edits the cursor's cell in place as a numeric field of the value width
// with the grid's decimals (bold with the alternative-glass mark) and gives
// the command that ended the field. Only a text that was edited is read: a
// cell the cursor merely passes keeps its value exactly, whatever its text
// rounds it to. A value read is stored when the grid can hold it and it
// differs from the cell's, which then counts as hand-entered; one the grid
// cannot hold beeps and sets Refused, and the cell keeps its value.
uint8_t EditCurrentCell(GridEditor& ed, bool& refused) {
  PriceGrid& g = ed.Grid;
  PriceCell& cell = CurrentCell(g);
  const std::string before = ValueText(g, cell.Value, g.ValueWidth);
  std::string text = before;
  SetWindowCursor(ed.Win, CellColumn(g, g.CurrentWidth), CellLine(g, g.CurrentHeight));
  if (cell.AlternativeGlass) BoldOn();
  const uint8_t code = EditField(ed.Win, text, g.ValueWidth, static_cast<char>('0' + Decimals(g)), true, false);
  BoldOff();
  refused = false;
  if (StripBlanks(text) != StripBlanks(before)) {
    const double value = TextToReal(text);
    if (!PriceFitsGrid(value)) {
      ErrorBeep();
      refused = true;
    } else if (value != cell.Value) {
      cell.Value = value;
      cell.HandEntered = true;
      ed.Changed = true;
    }
  }
  DrawCell(ed, g.CurrentWidth, g.CurrentHeight);
  Keyboard.CommandCode = code;
  return code;
}

// A waiting key: a command, or with cells edited the field it starts. Gives
// the command that ends the editor, or 0.
uint8_t TakeKey(GridEditor& ed, bool& redraw) {
  uint8_t code = CmdNone;
  bool refused = false;
  if (ed.Flags & GridCommandsOnly) {
    uint8_t ch = 0;
    GetCommand(ch);
    code = Keyboard.CommandCode;
  } else {
    code = EditCurrentCell(ed, refused);
  }
  if (EndsEditor(code)) return code;
  // The cursor stays on a refused value, so that it can be typed again.
  if (!refused) MoveCursor(ed.Grid, code, redraw);
  return CmdNone;
}

// One look at the mouse and, when a key is waiting, the keyboard. Gives the
// command that ends the editor, or 0. A left click on the function bar or
// the escape zone ends it, on a scroll strip scrolls, on a shown cell makes
// that cell the cursor's; with the right button held the cursor follows
// the mouse over the cells.
uint8_t PollEditor(GridEditor& ed, bool& redraw) {
  PriceGrid& g = ed.Grid;
  bool left = false, right = false;
  int x = 0, y = 0;
  Keyboard.CommandCode = CmdNone;
  GetMouseState(left, right, x, y);
  const bool click = left && Mouse.Armed;
  DecodeMouseClick(x, y, left);
  if (click) {
    Mouse.Armed = false;  // the click is taken
    if (EndsEditor(Keyboard.CommandCode)) return Keyboard.CommandCode;
    if (Mouse.LeftStrip || Mouse.RightStrip || Mouse.TopStrip || Mouse.BottomStrip) {
      ScrollView(g, Mouse.RightStrip - Mouse.LeftStrip, Mouse.BottomStrip - Mouse.TopStrip, redraw);
      return CmdNone;
    }
  }
  int r = 0, c = 0;
  if ((click || right) && Mouse.InWorkArea && CellAtPoint(ed, Mouse.WorkX, Mouse.WorkY, r, c) &&
      (r != g.CurrentWidth || c != g.CurrentHeight)) {
    g.CurrentWidth = static_cast<int16_t>(r);
    g.CurrentHeight = static_cast<int16_t>(c);
    return CmdNone;
  }
  if (InputWaiting()) return TakeKey(ed, redraw);
  return CmdNone;
}

// The cell the cursor left, by the mouse buttons held: with the right
// button it stays highlighted (the selection grows); with the left button
// while a selection is active every highlighted cell is un-highlighted and
// the selection ends; otherwise the cell left is un-highlighted.
void LeaveCell(GridEditor& ed, int r, int c) {
  PriceGrid& g = ed.Grid;
  if (Mouse.LastRight) {
    ed.Selection = true;
    return;
  }
  if (Mouse.LastLeft && ed.Selection) {
    for (int row = 1; row <= LastRow(g); ++row)
      for (int column = 1; column <= LastColumn(g); ++column) {
        PriceCell& cell = g.Cells[row][column];
        if (!cell.Highlight) continue;
        cell.Highlight = false;
        DrawCell(ed, row, column);
      }
    ed.Selection = false;
    return;
  }
  g.Cells[r][c].Highlight = false;
  DrawCell(ed, r, c);
}

bool AnyPriceCellHighlighted(const PriceGrid& g) {
  for (int r = 1; r <= LastRow(g); ++r)
    for (int c = 1; c <= LastColumn(g); ++c)
      if (g.Cells[r][c].Highlight) return true;
  return false;
}

// The editor's loop: the cursor's cell is highlighted, then the mouse and
// the keyboard are read until the cursor moves, the view scrolls or the
// editor ends.
uint8_t RunGridEditor(GridEditor& ed) {
  PriceGrid& g = ed.Grid;
  for (;;) {
    if (!CurrentCell(g).Highlight) {
      CurrentCell(g).Highlight = true;
      DrawCell(ed, g.CurrentWidth, g.CurrentHeight);
    }
    const int width = g.CurrentWidth;
    const int height = g.CurrentHeight;
    bool redraw = false;
    while (!redraw && width == g.CurrentWidth && height == g.CurrentHeight) {
      const uint8_t end = PollEditor(ed, redraw);
      if (end != CmdNone) return end;
    }
    if (width != g.CurrentWidth || height != g.CurrentHeight) LeaveCell(ed, width, height);
    if (redraw) DrawWholeGrid(ed, false);
  }
}

}  // namespace

uint8_t EditPriceGrid(int win, PriceGrid& grid, const std::string& title, const std::string& heightLabel,
                      const std::string& widthLabel, uint16_t flags, bool& changed) {
  GridEditor ed{win, grid, title, heightLabel, widthLabel, flags, changed};
  if (win < 1 || win > TextWindowCount || !Windows.Slots[win].InUse) return Keyboard.CommandCode;
  const int shapeBefore = Mouse.Shape;
  const int inkBefore = Screen.Ink;
  const int paperBefore = Screen.Paper;
  SetMouseShape(MouseArrow);
  ed.Selection = AnyPriceCellHighlighted(grid);
  // A grid never measured has no width to show its values in.
  if ((flags & GridMeasure) || grid.ValueWidth < 1) MeasureValueWidth(grid);
  SetLayout(grid, Windows.Slots[win]);
  KeepViewInGrid(grid);
  bool redraw = (flags & GridMeasure) != 0;
  BringCursorIntoView(grid, redraw);
  if (redraw) DrawWholeGrid(ed, (flags & GridClearWindow) != 0);
  uint8_t command = Keyboard.CommandCode;
  if ((flags & GridDrawOnly) == 0) command = RunGridEditor(ed);
  Screen.Ink = inkBefore;
  Screen.Paper = paperBefore;
  platform::SetColour(Screen.Ink);
  SetMouseShape(shapeBefore);
  Keyboard.CommandCode = command;
  return command;
}

}  // namespace kelvor
