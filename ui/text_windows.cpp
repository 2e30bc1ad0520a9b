// Text windows: layout, frames, writing, clearing and scrolling, the window
// under a point, saved backgrounds and the whole-screen save.
#include "ui/text_windows.h"

#include <algorithm>
#include <utility>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

TextWindowState Windows;

namespace {

struct SpacingKind {
  int Spacing;
  int TopMargin;
  int BottomMargin;
};
// Kinds 0-5 as (line spacing, top margin, bottom margin).
constexpr std::array<SpacingKind, 6> SpacingKinds = {
    {{0, 0, 0}, {5, 0, 1}, {7, 2, 2}, {8, 0, 2}, {7, 1, 2}, {5, 2, 2}}};

int16_t Narrow(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// How far a frame of each style reaches beyond the inner rectangle; the
// saved background and the clearing of a framed window cover it too.
struct FrameMargins {
  int Left;
  int Top;
  int Right;
  int Bottom;
};

FrameMargins FrameMarginsOf(int frame) {
  switch (frame) {
    case 1: return {3, 5, 5, 3};
    case 2: return {7, 8, 8, 7};
    default: return {0, 0, 0, 0};
  }
}

TextWindow* WindowInUse(int win) {
  if (win < 1 || win > TextWindowCount || !Windows.Slots[win].InUse) return nullptr;
  return &Windows.Slots[win];
}

bool RowInWindow(const TextWindow& w, int row) { return row >= 1 && row <= w.Rows; }

void FillPaper(int x1, int y1, int x2, int y2) {
  platform::SetFillStyle(platform::FillStyle::Solid, Screen.Paper);
  platform::Bar(x1, y1, x2, y2);
}

// The band of pixel rows of text row Row, across the inner rectangle.
int RowBandTop(const TextWindow& w, int row) { return w.Top + (row - 1) * w.LineHeight + 1; }
int RowBandBottom(const TextWindow& w, int row) { return w.Top + row * w.LineHeight; }

void ClearRowBand(const TextWindow& w, int row) {
  FillPaper(w.Left, RowBandTop(w, row), w.Right, RowBandBottom(w, row));
}

void CopyRowBand(const TextWindow& w, int from, int to) {
  std::vector<uint8_t> image = platform::GetImage(w.Left, RowBandTop(w, from), w.Right, RowBandBottom(w, from));
  platform::PutImage(w.Left, RowBandTop(w, to), image, platform::PutMode::Copy);
}

// Moves row From's text to row To (an adjacent row), or clears To when From
// is empty and To holds text; the flag goes with the text.
void MoveRow(TextWindow& w, int from, int to) {
  if (w.RowFlags[from - 1]) {
    CopyRowBand(w, from, to);
  } else if (w.RowFlags[to - 1]) {
    ClearRowBand(w, to);
  }
  w.RowFlags[to - 1] = w.RowFlags[from - 1];
}

void EmptyRow(TextWindow& w, int row) {
  if (w.RowFlags[row - 1]) ClearRowBand(w, row);
  w.RowFlags[row - 1] = false;
}

// A piece of a text written in a stroked style: a run of words with single
// blanks between them, starting at character First of the text.
struct TextPiece {
  std::size_t First;
  std::string Text;
};

// The pieces of S: two or more blanks in a row part them, so that texts
// laid out in columns with blanks keep their columns.
std::vector<TextPiece> StrokedPieces(const std::string& s) {
  std::vector<TextPiece> pieces;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) break;
    std::size_t end = i;
    while (end < s.size() && !(s[end] == ' ' && (end + 1 == s.size() || s[end + 1] == ' '))) ++end;
    pieces.push_back({i, s.substr(i, end - i)});
    i = end;
  }
  return pieces;
}

// Draws S with its baseline at (X, Baseline): the bitmap font as one text, a
// stroked font piece by piece, each piece from the cell where it starts with
// its glyphs spaced by their own widths; bold draws it again one pixel on.
void DrawWindowText(const TextWindow& w, int x, int baseline, const std::string& s) {
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Bottom);
  for (int pass = 0; pass < (Windows.Bold ? 2 : 1); ++pass) {
    if (Screen.CurrentTextStyle == TextStyle::Normal) {
      platform::OutTextXY(x + pass, baseline + pass, s);
    } else {
      for (const TextPiece& piece : StrokedPieces(s))
        platform::OutTextXY(x + pass + static_cast<int>(piece.First) * w.CharWidth, baseline, piece.Text);
    }
  }
  platform::SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
}

// The cells S fills when written in W: one a character in the bitmap font;
// in a stroked style up to the end of its last piece.
int TextCells(const TextWindow& w, const std::string& s) {
  if (Screen.CurrentTextStyle == TextStyle::Normal) return static_cast<int>(s.size());
  std::vector<TextPiece> pieces = StrokedPieces(s);
  if (pieces.empty()) return 0;
  int width = platform::TextWidth(pieces.back().Text);
  return static_cast<int>(pieces.back().First) + (width + w.CharWidth - 1) / w.CharWidth;
}

}  // namespace

void OpenTextWindow(int& win, int x, int y, int columns, int rows, int frame, int kind, bool clear,
                    bool saveBackground) {
  int slot = 1;
  while (slot <= TextWindowCount && Windows.Slots[slot].InUse) ++slot;
  if (slot > TextWindowCount) {
    // Freed first, so that the error display can still open its window.
    for (TextWindow& w : Windows.Slots) w.InUse = false;
    FatalError("No more free windows", "", 0);
    win = 0;
    return;
  }
  HideMouse(HideWindow);
  TextWindow& w = Windows.Slots[slot];
  w = TextWindow{};
  w.InUse = true;
  win = slot;

  SpacingKind spacing = SpacingKinds[kind >= 0 && kind < static_cast<int>(SpacingKinds.size()) ? kind : 0];
  int textHeight = platform::TextHeight("Z");
  int charWidth = std::max(1, platform::TextWidth("W"));
  int lineHeight = std::max(1, textHeight + spacing.Spacing);
  int screenWidth = Screen.TextScreenWidth;
  int screenHeight = Screen.TextScreenHeight;

  if (x == -1) x = (screenWidth - columns * charWidth) / 2 - 1;
  int spare = screenHeight - rows * lineHeight;
  if (y == -1) y = spare / 2 - 1;
  if (y == -2) y = spare / 4 - 1;
  if (y == -3) y = (spare * 3) / 4 - 1;
  if (y < 0 || y + rows * lineHeight > screenHeight) y = 0;

  if (columns == -1) columns = std::max(0, (screenWidth - x - 5) / charWidth);
  if (rows == -1) rows = std::max(0, (screenHeight - y - 5) / lineHeight);
  int right = 0;
  if (columns >= 0) {
    right = x + columns * charWidth + 1;
  } else {
    right = -columns;
    columns = std::max(0, (right - x) / charWidth);
  }
  int bottom = 0;
  if (rows >= 0) {
    bottom = y + rows * lineHeight + 1;
  } else {
    bottom = -rows;
    rows = std::max(0, (bottom - y) / lineHeight);
  }

  w.Left = Narrow(x);
  w.Top = Narrow(y);
  w.Right = Narrow(right);
  w.Bottom = Narrow(bottom);
  w.Columns = Narrow(columns);
  w.Rows = Narrow(rows);
  w.LineHeight = Narrow(lineHeight);
  w.CharWidth = Narrow(charWidth);
  w.HalfSpacing = Narrow(spacing.Spacing / 2);
  w.TextHeight = Narrow(textHeight);
  w.TopMargin = Narrow(spacing.TopMargin);
  w.BottomMargin = Narrow(spacing.BottomMargin);
  w.RowFlags.assign(static_cast<std::size_t>(std::max<int>(w.Rows, 0)), false);
  Windows.LastOpened = slot;

  if (saveBackground) GGetWindow(win, frame);
  if (frame == 1 || frame == 2) DrawWindowFrame(win, frame, clear);
  if (clear) ClearTextWindow(win, 0);
  ShowMouse(HideWindow);
}

void CloseTextWindow(int& win, int frame, bool clear, bool restore) {
  if (win == 0) return;
  if (WindowInUse(win)) {
    HideMouse(HideWindow);
    if (clear) ClearTextWindow(win, frame);
    if (restore) GPutWindow(win, frame);
    Windows.Slots[win].InUse = false;
    ShowMouse(HideWindow);
  }
  win = 0;
}

void ClearTextWindow(int win, int frame) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  HideMouse(HideWindow);
  FrameMargins m = FrameMarginsOf(frame);
  FillPaper(w->Left - m.Left, w->Top - m.Top, w->Right + m.Right, w->Bottom + m.Bottom);
  std::fill(w->RowFlags.begin(), w->RowFlags.end(), false);
  w->CursorColumn = 1;
  w->CursorRow = 1;
  ShowMouse(HideWindow);
}

void DrawWindowFrame(int win, int style, bool filled) {
  TextWindow* w = WindowInUse(win);
  if (!w || (style != 1 && style != 2)) return;
  FrameMargins m = FrameMarginsOf(style);
  int l = w->Left - m.Left;
  int t = w->Top - m.Top;
  int r = w->Right + m.Right;
  int b = w->Bottom + m.Bottom;
  if (filled) FillPaper(l, t + 2, r - 2, b);
  platform::Rectangle(l, t + 2, r - 2, b);
  platform::Line(l + 1, t + 1, r - 2, t + 1);
  platform::Line(r - 1, t + 2, r - 1, b - 1);
  // The outer shadow line (screens with thin lines only).
  platform::Line(l + 2, t, r - 1, t);
  platform::Line(r, t + 1, r, b - 2);
  if (style == 2) {
    platform::SetLineStyle(platform::LineStyle::Solid, 0, 3 / Screen.LineFactor);
    platform::Rectangle(l + 4, t + 5, r - 5, b - 4);
    platform::SetLineStyle(platform::LineStyle::Solid, 0, 1);
  }
}

void SetWindowCursor(int win, int column, int row) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  w->CursorColumn = Narrow(column);
  w->CursorRow = Narrow(row);
}

int WindowCursorX(int win) {
  const TextWindow* w = WindowInUse(win);
  return w ? w->Left + (w->CursorColumn - 1) * w->CharWidth : 0;
}

int WindowCursorY(int win) {
  const TextWindow* w = WindowInUse(win);
  return w ? w->Top + w->CursorRow * w->LineHeight : 0;
}

// A row that holds text is cleared under the new text first, so that
// rewriting a row leaves no trace of what stood there; the rest of the row
// stays.
void WindowWrite(int win, const std::string& s) { WindowWriteShifted(win, s, 0); }

void WindowWriteShifted(int win, const std::string& s, int dx) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  HideMouse(HideDrawing);
  int x = WindowCursorX(win) + dx;
  int rowBottom = WindowCursorY(win);
  bool inWindow = RowInWindow(*w, w->CursorRow);
  int length = static_cast<int>(s.size());
  if (inWindow && w->RowFlags[w->CursorRow - 1] && length > 0) {
    FillPaper(x, rowBottom - w->LineHeight + 1 + w->TopMargin, x + length * w->CharWidth - 1,
              rowBottom - w->BottomMargin);
  }
  if (length > 0) DrawWindowText(*w, x, rowBottom - w->HalfSpacing, s);
  w->CursorColumn = Narrow(w->CursorColumn + length);
  if (inWindow) w->RowFlags[w->CursorRow - 1] = true;
  ShowMouse(HideDrawing);
}

void WindowWriteLn(int win, const std::string& s) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  if (!s.empty()) WindowWrite(win, s);
  if (RowInWindow(*w, w->CursorRow) && w->RowFlags[w->CursorRow - 1]) ClearWindowLine(win);
  w->CursorColumn = 1;
  if (w->CursorRow >= w->Rows) {
    ScrollWindowUp(win);
    w->CursorRow = std::max<int16_t>(w->Rows, 1);
  } else {
    ++w->CursorRow;
  }
}

int WindowTextColumns(int win, const std::string& s) {
  const TextWindow* w = WindowInUse(win);
  return w ? TextCells(*w, s) : static_cast<int>(s.size());
}

void WindowWriteCentred(int win, const std::string& s, bool newLine) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  w->CursorColumn = Narrow((w->Columns - TextCells(*w, s)) / 2 + 1);
  if (newLine) {
    WindowWriteLn(win, s);
  } else {
    WindowWrite(win, s);
  }
}

void WindowWriteUnderlined(int win, const std::string& s, int length) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  int x = WindowCursorX(win);
  WindowWrite(win, s);
  if (length <= 0) return;
  int y = WindowCursorY(win) - w->BottomMargin + 2;
  HideMouse(HideDrawing);
  platform::Line(x, y, x + length * w->CharWidth - 1, y);
  ShowMouse(HideDrawing);
}

void WindowWriteInverse(int win, const std::string& s) {
  std::swap(Screen.Ink, Screen.Paper);
  platform::SetColour(Screen.Ink);
  WindowWrite(win, s);
  std::swap(Screen.Ink, Screen.Paper);
  platform::SetColour(Screen.Ink);
}

void WindowWriteCoded(int win, const std::string& s) {
  constexpr char Centre = 3;
  constexpr char Underline = 21;
  bool centre = false;
  bool underline = false;
  std::size_t controls = 0;
  if (s.size() >= 2 && ((s[0] == Centre && s[1] == Underline) || (s[0] == Underline && s[1] == Centre))) {
    centre = underline = true;
    controls = 2;
  } else if (!s.empty() && (s[0] == Centre || s[0] == Underline)) {
    centre = s[0] == Centre;
    underline = s[0] == Underline;
    controls = 1;
  }
  std::string text = s.substr(controls);
  TextWindow* w = WindowInUse(win);
  int cells = WindowTextColumns(win, text);
  if (w && centre) w->CursorColumn = Narrow((w->Columns - cells) / 2 + 1);
  if (underline) {
    WindowWriteUnderlined(win, text, cells);
  } else {
    WindowWrite(win, text);
  }
}

// From the cursor to the end of the row. The clearing stops at the window's
// right edge, so that a frame or whatever stands beside the window is kept.
void ClearWindowLine(int win) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  int x = WindowCursorX(win);
  int rowBottom = WindowCursorY(win);
  int right = std::min(x + w->Columns * w->CharWidth - 1, static_cast<int>(w->Right));
  if (right < x) return;
  HideMouse(HideDrawing);
  FillPaper(x, rowBottom - w->LineHeight + 1 + w->TopMargin, right, rowBottom - w->BottomMargin);
  ShowMouse(HideDrawing);
}

void ScrollWindowUp(int win) {
  TextWindow* w = WindowInUse(win);
  if (!w || w->Rows < 1) return;
  HideMouse(HideDrawing);
  for (int row = 2; row <= w->Rows; ++row) MoveRow(*w, row, row - 1);
  EmptyRow(*w, w->Rows);
  ShowMouse(HideDrawing);
}

void ScrollWindowDown(int win, int fromRow) {
  TextWindow* w = WindowInUse(win);
  if (!w || fromRow < 1 || fromRow > w->Rows) return;
  HideMouse(HideDrawing);
  for (int row = w->Rows - 1; row >= fromRow; --row) MoveRow(*w, row, row + 1);
  EmptyRow(*w, fromRow);
  ShowMouse(HideDrawing);
}

void ShowDisplayLines(int win, const DisplayLineList& lines, bool centre) {
  TextWindow* w = WindowInUse(win);
  if (!w) return;
  int shift = centre ? (w->Columns - MaxDisplayColumn(lines)) / 2 : 0;
  for (const DisplayLine& line : lines.Nodes) {
    if (RowInWindow(*w, line.Row)) w->RowFlags[line.Row - 1] = false;
    SetWindowCursor(win, line.Column + shift, line.Row);
    if (line.Coded) {
      WindowWriteCoded(win, line.Text.str());
    } else {
      WindowWrite(win, line.Text.str());
    }
  }
}

void WindowAtPoint(int x, int y, bool active, int& window, int& row, int& column) {
  window = 0;
  row = 0;
  column = 0;
  int found = 0;
  for (int slot = 1; slot <= TextWindowCount; ++slot) {
    const TextWindow& w = Windows.Slots[slot];
    if (w.InUse && x >= w.Left && x <= w.Right && y >= w.Top && y <= w.Bottom) found = slot;
  }
  if (found == 0) return;
  const TextWindow& w = Windows.Slots[found];
  row = (y - w.Top) / w.LineHeight + 1;
  column = (x - w.Left) / w.CharWidth + 1;
  if (active && RowInWindow(w, row)) window = found;
}

void BoldOn() { Windows.Bold = true; }
void BoldOff() { Windows.Bold = false; }

namespace {

// The old graphics kernel's image of a rectangle: four bytes of size, then
// each row as one bit a pixel in every colour plane. One image had to fit in
// a 64 KB block, which decides how many strips a saved background is cut
// into.
int64_t PlanarImageSize(int width, int rows) {
  return 4 + int64_t{Screen.ColourPlanes} * ((width + 7) / 8) * rows;
}

void CheckIo(int result) {
  if (result != platform::IoOk) RunTimeError(result);
}

std::string StripFileName(int strip) {
  std::string name = "BI#.$$$";
  ReplaceHash(name, ZeroPadNumber(strip, 3));
  return platform::ResolvePath(Env.ScratchDirectory, name);
}

std::string ScreenFileName() { return platform::ResolvePath(Env.PersonalDirectory, "SCREEN.$$$"); }

// Writes or reads Bytes at Offset of an open file; an I/O error closes the
// file and ends the program.
void WriteOrEnd(platform::DosFile& file, int64_t offset, const std::vector<uint8_t>& bytes) {
  int result = platform::WriteAt(file, offset, bytes.data(), bytes.size());
  if (result != platform::IoOk) platform::CloseFile(file);
  CheckIo(result);
}

void ReadOrEnd(platform::DosFile& file, int64_t offset, std::vector<uint8_t>& bytes) {
  int result = platform::ReadAt(file, offset, bytes.data(), bytes.size());
  if (result != platform::IoOk) platform::CloseFile(file);
  CheckIo(result);
}

void WriteStripFile(int strip, const std::vector<uint8_t>& image) {
  platform::DosFile file;
  CheckIo(platform::CreateFile(file, StripFileName(strip)));
  WriteOrEnd(file, 0, image);
  CheckIo(platform::CloseFile(file));
}

std::vector<uint8_t> ReadStripFile(int strip, int64_t size) {
  std::string name = StripFileName(strip);
  platform::DosFile file;
  CheckIo(platform::OpenFile(file, name, platform::FileMode::ReadOnly));
  std::vector<uint8_t> image(static_cast<std::size_t>(size));
  ReadOrEnd(file, 0, image);
  CheckIo(platform::CloseFile(file));
  CheckIo(platform::EraseFile(name));
  return image;
}

// SCREEN.$$$ holds strips of MaxY div 3 + 1 rows from rows 0, H, 2H, ... and
// one more from row MaxY.
int ScreenStripHeight() { return platform::GetMaxY() / 3 + 1; }

std::vector<int> ScreenStripStarts() {
  std::vector<int> starts;
  for (int start = 0; start <= platform::GetMaxY(); start += ScreenStripHeight()) starts.push_back(start);
  starts.push_back(platform::GetMaxY());
  return starts;
}

}  // namespace

// One background is held at a time, in up to four strips: each on the heap
// while that keeps 30,000 bytes free (the icon cache is given up first), else
// in its file BI001.$$$ .. BI004.$$$ in the scratch directory.
void GGetWindow(int win, int frame) {
  ++Windows.WindowsSaved;
  if (Windows.StripsInUse > 0) {
    FatalError("Two Stored Windows Open", "", 0);
    return;
  }
  const TextWindow* w = WindowInUse(win);
  if (!w) return;
  FrameMargins m = FrameMarginsOf(frame);
  int left = w->Left - m.Left;
  int top = w->Top - m.Top;
  int right = w->Right + m.Right;
  int bottom = w->Bottom + m.Bottom;
  int width = right - left + 1;
  int height = bottom - top + 1;
  if (width < 1 || height < 1) return;

  int strips = 1;
  while (strips <= SavedStripCount && PlanarImageSize(width, height / strips) > StripImageLimit) ++strips;
  if (strips > SavedStripCount) {
    FatalError("Window too Big in GGetWindow", "", 0);
    return;
  }
  int y = top;
  for (int k = 0; k < strips; ++k) {
    int rows = k == strips - 1 ? bottom - y + 1 : height / strips;
    int64_t size = static_cast<int64_t>(platform::ImageSize(left, y, right, y + rows - 1));
    SavedStrip& strip = Windows.Strips[k];
    strip.Height = Narrow(rows);
    strip.ImageSize = static_cast<int32_t>(size);
    if (!CanGetMem(size, StripHeapReserve)) FreeIconCache();
    std::vector<uint8_t> image = platform::GetImage(left, y, right, y + rows - 1);
    if (CanGetMem(size, StripHeapReserve)) {
      strip.Image = SafeGetMem(size);
      std::copy(image.begin(), image.end(), strip.Image.Bytes.begin());
      strip.Kind = StripKind::Heap;
    } else {
      WriteStripFile(k + 1, image);
      ++Windows.StripFilesWritten;
      strip.Kind = StripKind::File;
    }
    Windows.StripsInUse = k + 1;
    y += rows;
  }
}

void GPutWindow(int win, int frame) {
  const TextWindow* w = WindowInUse(win);
  FrameMargins m = FrameMarginsOf(frame);
  int left = w ? w->Left - m.Left : 0;
  int y = w ? w->Top - m.Top : 0;
  for (int k = 0; k < Windows.StripsInUse; ++k) {
    SavedStrip& strip = Windows.Strips[k];
    if (strip.Kind == StripKind::Heap) {
      if (w) platform::PutImage(left, y, strip.Image.Bytes, platform::PutMode::Copy);
    } else if (strip.Kind == StripKind::File) {
      std::vector<uint8_t> image = ReadStripFile(k + 1, strip.ImageSize);
      if (w) platform::PutImage(left, y, image, platform::PutMode::Copy);
    }
    y += strip.Height;
  }
  ClearSavedStrips();
}

void ClearSavedStrips() {
  Windows.Strips = {};
  Windows.StripsInUse = 0;
}

void SaveScreen() {
  platform::ViewportSettings view = platform::GetViewport();
  SetFullView();
  platform::DosFile file;
  CheckIo(platform::CreateFile(file, ScreenFileName()));
  int64_t offset = 0;
  int maxX = platform::GetMaxX();
  for (int start : ScreenStripStarts()) {
    std::vector<uint8_t> image = platform::GetImage(0, start, maxX, start + ScreenStripHeight() - 1);
    WriteOrEnd(file, offset, image);
    offset += static_cast<int64_t>(image.size());
  }
  CheckIo(platform::CloseFile(file));
  platform::SetViewport(view.Left, view.Top, view.Right, view.Bottom, view.Clip);
}

void RestoreScreen() {
  SetFullView();
  std::string name = ScreenFileName();
  platform::DosFile file;
  CheckIo(platform::OpenFile(file, name, platform::FileMode::ReadOnly));
  int64_t offset = 0;
  int maxX = platform::GetMaxX();
  for (int start : ScreenStripStarts()) {
    std::vector<uint8_t> image(platform::ImageSize(0, start, maxX, start + ScreenStripHeight() - 1));
    ReadOrEnd(file, offset, image);
    platform::PutImage(0, start, image, platform::PutMode::Copy);
    offset += static_cast<int64_t>(image.size());
  }
  CheckIo(platform::CloseFile(file));
  CheckIo(platform::EraseFile(name));
  SetWorkView();
}

void InitWindowUnit() {
  Windows = TextWindowState{};
  FreeIconCache();
  Screen.DrawPage = 0;
  Screen.ShowPage = 0;
  Mouse = MouseUnitState{};
  Screen.TextScreenWidth = 1000;
  Screen.TextScreenHeight = 1000;
}

}  // namespace kelvor
