/*
 * Lets the operator edit one string in place in a text window. EditField stores the window's
 * cursor position and the screen colours in the shared FieldEditor, then loops: draw the cursor,
 * wait in WaitFieldCommand for a key or click, apply it to the text and the window. MaskAccepts
 * judges a typed character and may change it before it is stored. The drawing helpers take their
 * place from FieldEditor, so it must be filled first; RunForm reads Clicked from it afterwards.
 */
#include "ui/field_editor.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "platform/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

FieldEditorState FieldEditor;

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return ch >= 'A' && ch <= 'Z'; }

bool AllBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Tells the keyboard that a hidden field is being edited for as long as the
// editing lasts, whichever way it ends (Shift-F9 ends the program from
// inside GetCommand).
struct PasswordEntryScope {
  bool On;
  explicit PasswordEntryScope(bool on) : On(on) {
    if (On) SetPasswordEntry(true);
  }
  ~PasswordEntryScope() {
    if (On) SetPasswordEntry(false);
  }
  PasswordEntryScope(const PasswordEntryScope&) = delete;
  PasswordEntryScope& operator=(const PasswordEntryScope&) = delete;
};

// Writes S at column Column of the field's row.
void WriteAt(int column, const std::string& s) {
  SetWindowCursor(FieldEditor.Window, column, FieldEditor.Row);
  WindowWrite(FieldEditor.Window, s);
}

bool EndsField(uint8_t code) {
  return (code >= CmdF1 && code <= CmdShiftF10) || code == CmdEscape || (code >= CmdUp && code <= CmdEnter) ||
         code == CmdLeft || code == CmdRight;
}

}  // namespace

bool MaskAccepts(char mask, const std::string& text, bool fresh, char& ch) {
  // Fresh makes the old text count as empty: with mask '2' over "150", a '-' is accepted while
  // that text is about to be replaced, but refused once it is being extended.
  const std::string& before = fresh ? std::string() : text;
  switch (mask) {
    case MaskUpper:
      ch = UpperChar(ch);
      return true;
    case MaskNumeric:
      return ch == ' ' || ch == '-' || ch == '.' || ch == '/' || ch == '\\' || IsDigit(ch);
    case MaskKey:
      ch = UpperChar(ch);
      return ch != ' ';
    case MaskFileName:
      ch = UpperChar(ch);
      return ch == '.' || ch == ':' || ch == '\\' || ch == '_' || IsDigit(ch) || IsLetter(ch);
    case MaskCapitals:
      if (before.empty() || before.back() == ' ') ch = UpperChar(ch);
      return true;
    case MaskDisplay:
      return false;
    default:
      break;
  }
  if (IsDigit(mask)) {
    if (IsDigit(ch)) return true;
    // Mask '0' takes no decimal point; the other digits allow one, so a '.' after "1.5" is
    // refused.
    if (ch == '.') return mask != '0' && before.find('.') == std::string::npos;
    if (ch == '-') return AllBlank(before);
    return false;
  }
  return true;  // "H" and every other mask take any character
}

uint8_t WaitFieldCommand(uint8_t& ch, bool& clicked) {
  // A code left from the previous command would end the wait at once.
  Keyboard.CommandCode = CmdNone;
  ch = 0;
  for (;;) {
    bool left = false, right = false;
    int x = 0, y = 0;
    GetMouseState(left, right, x, y);
    DecodeMouseClick(x, y, left);
    clicked = left && Mouse.Armed;
    if (!clicked && InputWaiting()) GetCommand(ch);
    if (Keyboard.CommandCode != CmdNone || clicked) return Keyboard.CommandCode;
  }
}

// The cell after the text; a text longer than the field (a value stored
// wider than its field) keeps the cursor at the field's end.
void DrawFieldCursor(int colour) {
  const TextWindow& w = Windows.Slots[FieldEditor.Window];
  if (!w.InUse) return;
  int length = std::min(FieldEditor.Length, FieldEditor.MaxLength);
  // Columns count from 1: a field starting at column 5 with 3 characters puts the cursor at the
  // left edge of column 8, Left + 7 * CharWidth.
  int x = w.Left + (FieldEditor.StartColumn + length - 1) * w.CharWidth;
  int bottom = w.Top + FieldEditor.Row * w.LineHeight;
  int top = bottom - w.LineHeight + 1 + w.TopMargin;
  bottom -= w.BottomMargin;
  HideMouse(HideDrawing);
  // The unclipped length is compared, so a text longer than its field gets the bar, as a full one
  // does.
  if (FieldEditor.Length < FieldEditor.MaxLength) {
    platform::SetFillStyle(platform::FillStyle::Solid, colour);
    platform::Bar(x, top, x + w.CharWidth - 1, bottom);
  } else {
    platform::SetColour(colour);
    platform::Line(x, top, x, bottom);
    platform::SetColour(Screen.Ink);
  }
  ShowMouse(HideDrawing);
}

uint8_t EditField(int win, std::string& text, int maxLength, char mask, bool fresh, bool readOnly) {
  WaitMouseRelease();
  TextWindow& w = Windows.Slots[win];
  FieldEditor = FieldEditorState{};
  FieldEditor.Window = win;
  FieldEditor.Row = w.CursorRow;
  FieldEditor.StartColumn = w.CursorColumn;
  FieldEditor.MaxLength = maxLength;
  FieldEditor.Fresh = fresh;
  FieldEditor.ReadOnly = readOnly;
  FieldEditor.NormalColour = Screen.Paper;
  FieldEditor.CursorColour = Screen.Ink;
  if (w.InUse && w.CursorRow >= 1 && w.CursorRow <= w.Rows) w.RowFlags[w.CursorRow - 1] = true;
  PasswordEntryScope password(mask == MaskHidden);

  for (;;) {
    FieldEditor.Length = static_cast<int>(text.size());
    DrawFieldCursor(FieldEditor.CursorColour);
    uint8_t ch = 0;
    bool clicked = false;
    uint8_t code = WaitFieldCommand(ch, clicked);
    // A display field ignores typing, Backspace and Ctrl-Y without a beep; just the ending test
    // below applies to it.
    if (mask != MaskDisplay) {
      if (code == CmdChar) {
        char c = static_cast<char>(ch);
        if (readOnly) {
          ErrorBeep();
        } else if (static_cast<int>(text.size()) < maxLength || FieldEditor.Fresh) {
          // A full field gets here only while fresh, when the character replaces the text. A
          // refused character leaves the old text and Fresh as they were.
          if (MaskAccepts(mask, text, FieldEditor.Fresh, c)) {
            if (FieldEditor.Fresh) {
              // The blanks cover the old text and the cursor cell after it, so their number is
              // taken before the text is cleared: 3 characters give 4 blanks, and 12 in a field of
              // 10 give 11.
              WriteAt(FieldEditor.StartColumn, MakeSpaces(std::min<int>(static_cast<int>(text.size()), maxLength) + 1));
              text.clear();
            }
            text.push_back(c);
            WriteAt(FieldEditor.StartColumn + static_cast<int>(text.size()) - 1,
                    std::string(1, mask == MaskHidden ? 'X' : c));
            FieldEditor.Fresh = false;
          } else {
            ErrorBeep();
          }
        } else {
          ErrorBeep();
        }
      } else if (code == CmdBackspace) {
        if (readOnly || text.empty()) {
          ErrorBeep();
        } else {
          // The cursor is erased while Length still holds the old length. The next pass draws it
          // one cell back, where its block covers the character just removed.
          DrawFieldCursor(FieldEditor.NormalColour);
          text.pop_back();
          FieldEditor.Fresh = false;
        }
      } else if (code == CmdCtrlY) {
        if (readOnly) {
          ErrorBeep();
        } else {
          WriteAt(FieldEditor.StartColumn, MakeSpaces(std::min<int>(static_cast<int>(text.size()), maxLength) + 1));
          text.clear();
          FieldEditor.Fresh = false;
        }
      }
    }
    if (clicked || EndsField(code)) {
      DrawFieldCursor(FieldEditor.NormalColour);
      // A click that hits no frame zone returns code 0, so Clicked is what tells the caller why
      // the editing ended.
      FieldEditor.Clicked = clicked;
      Keyboard.CommandCode = code;
      return code;
    }
  }
}

void InitFieldEditor() { FieldEditor = FieldEditorState{}; }

}  // namespace kelvor
