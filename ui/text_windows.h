#pragma once
// Text windows: ten numbered rectangles with a character grid whose cell size
// follows the text style current when the window opens, a cursor, and a flag
// per row that tells whether the row holds text (so that rewriting a row
// clears only what was written before). A window can have a frame and can
// save the screen under it, put back when it closes; one background is saved
// at a time, on the heap or, when memory is short, in scratch files. The
// whole screen can be saved to a file and restored around a command shell.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/form_lines.h"
#include "foundation/memory_blocks.h"

namespace kelvor {

constexpr int TextWindowCount = 10;  // windows 1-10; 0 means no window
constexpr int SavedStripCount = 4;
// The free heap kept when a saved strip goes to the heap.
constexpr int64_t StripHeapReserve = 30000;
// The largest image the old graphics kernel could take in one block; it
// decides into how many strips a background is cut.
constexpr int64_t StripImageLimit = 65535;

struct TextWindow {
  bool InUse = false;
  // The inner rectangle, in the coordinates of the viewport the window is
  // used in (the work viewport, or the whole screen for the title and
  // bottom windows).
  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Right = 0;
  int16_t Bottom = 0;
  int16_t Columns = 0;
  int16_t Rows = 0;
  int16_t CursorColumn = 1;  // from 1
  int16_t CursorRow = 1;
  int16_t LineHeight = 0;   // text height + line spacing
  int16_t CharWidth = 0;    // the width of "W" in the style of the opening
  int16_t HalfSpacing = 0;  // text sits this far above a row's bottom
  int16_t TextHeight = 0;   // the height of "Z" in that style
  int16_t TopMargin = 0;    // trimmed from a row when the text behind a write is cleared
  int16_t BottomMargin = 0;
  std::vector<bool> RowFlags;  // entry r - 1 set when row r holds text; one per row
};

enum class StripKind : uint8_t { Empty = 0, Heap = 1, File = 3 };

struct SavedStrip {
  StripKind Kind = StripKind::Empty;
  int16_t Height = 0;
  int32_t ImageSize = 0;
  MemoryBlock Image;  // heap strips
};

struct TextWindowState {
  std::array<TextWindow, TextWindowCount + 1> Slots;  // slot 0 is not a window
  int LastOpened = 0;
  bool Bold = false;
  std::array<SavedStrip, SavedStripCount> Strips;
  int StripsInUse = 0;
  int32_t WindowsSaved = 0;       // for the memory-status display
  int32_t StripFilesWritten = 0;
};
extern TextWindowState Windows;

// Frame: 0 none, 1 thin, 2 double. Kind 0-5: the line spacing and margins.
// X = -1 centres; Y = -1 centres, -2 the upper quarter, -3 the lower one.
// Columns or Rows -1: as many as fit; below -1: the right edge (bottom) in pixels.
void OpenTextWindow(int& win, int x, int y, int columns, int rows, int frame, int kind, bool clear,
                    bool saveBackground);
void CloseTextWindow(int& win, int frame, bool clear, bool restore);
void ClearTextWindow(int win, int frame);
void DrawWindowFrame(int win, int style, bool filled);
void SetWindowCursor(int win, int column, int row);
int WindowCursorX(int win);
int WindowCursorY(int win);  // the bottom of the cursor row
void WindowWrite(int win, const std::string& s);
// WindowWrite with the text (and the cells it clears) Dx pixels right of
// the cursor: a caption centred in a frame that is not a whole number of
// its characters wider than the caption.
void WindowWriteShifted(int win, const std::string& s, int dx);
void WindowWriteLn(int win, const std::string& s);
// The columns S takes when written in window Win: its length in the
// bitmap font; in a stroked style, whose glyphs have their own widths (two
// or more blanks in a row keep the columns of what follows them), as many
// as its drawing fills.
int WindowTextColumns(int win, const std::string& s);
// S centred by the columns it takes.
void WindowWriteCentred(int win, const std::string& s, bool newLine);
void WindowWriteUnderlined(int win, const std::string& s, int length);
// Writes S at the cursor with ink and paper exchanged: the text's cells
// filled with the ink colour (on a row that holds text) and the text in the
// paper colour.
void WindowWriteInverse(int win, const std::string& s);
// A first character 3 centres the line, 21 underlines it; both may lead, in
// either order. The control characters are not written.
void WindowWriteCoded(int win, const std::string& s);
void ClearWindowLine(int win);
void ScrollWindowUp(int win);
void ScrollWindowDown(int win, int fromRow);
// Each line at its row and column (the whole list shifted to the middle when
// Centre); coded lines through WindowWriteCoded.
void ShowDisplayLines(int win, const DisplayLineList& lines, bool centre);
// The last open window in slot order whose rectangle holds (X, Y), with the
// row and column there; Window 0 when none, when the row is outside the
// window's rows, or when not Active.
void WindowAtPoint(int x, int y, bool active, int& window, int& row, int& column);
void BoldOn();
void BoldOff();

// The saved background: the screen under a window (with its frame area).
void GGetWindow(int win, int frame);
void GPutWindow(int win, int frame);
void ClearSavedStrips();

// The whole screen to SCREEN.$$$ in the personal directory and back.
void SaveScreen();
void RestoreScreen();

void InitWindowUnit();

}  // namespace kelvor
