#pragma once
// The field editor: one text field edited in place in a text window. The
// operator types at the end of the text, takes the last character back with
// Backspace or clears the field with Ctrl-Y; the field's mask decides what
// may be typed. There is no cursor movement inside a field: Left, Right and
// the other navigation keys end the field, so that the form around it can
// move on, and so does a mouse click. The caller reads the command code to
// decide what comes next.
#include <cstdint>
#include <string>

namespace kelvor {

// Masks with a meaning of their own (any other mask takes any character).
constexpr char MaskUpper = '!';     // letters upper-cased
constexpr char MaskNumeric = '#';   // blank - . / \ and the digits
constexpr char MaskKey = 'K';       // a key: upper-cased, no blanks
constexpr char MaskFileName = 'N';  // a DOS file name or path, upper-cased
constexpr char MaskCapitals = '|';  // words with capitals
constexpr char MaskDisplay = 'O';   // display only
constexpr char MaskHidden = 'H';    // shown as "X"

// The field being edited.
struct FieldEditorState {
  int Window = 0;
  int Row = 1;          // the window's cursor row when editing began
  int StartColumn = 1;  // the window's cursor column when editing began
  int MaxLength = 0;
  int Length = 0;         // of the text being edited
  bool Fresh = false;     // the first character typed replaces the whole text
  bool ReadOnly = false;  // nothing may be typed, removed or cleared
  int NormalColour = 15;  // the paper of the current pair: erases the cursor
  int CursorColour = 0;   // its ink: draws the cursor
  bool Clicked = false;   // the editing ended on a click
};
extern FieldEditorState FieldEditor;

// Whether Mask lets Ch be appended to Text (Fresh: Text is about to be
// replaced, so it counts as empty for the sign of a number). Ch comes back
// as it is to be stored: upper-cased by "!", "K" and "N", and by "|" at the
// start of the text or after a blank.
bool MaskAccepts(char mask, const std::string& text, bool fresh, char& ch);

// Polls the mouse and the keyboard until a command is set or the left
// button goes down while armed (a new click); returns the command code (0
// for a click that hits no frame zone), Ch the character of code 33, and
// Clicked whether the left button is down.
uint8_t WaitFieldCommand(uint8_t& ch, bool& clicked);

// Edits Text, already shown in window Win from the cursor column on, and
// returns the command code that ended the editing (also left in
// Keyboard.CommandCode). A click ends it with the left button still down
// and the mouse still armed: the caller consumes it. While a hidden field
// ("H") is edited the keyboard records a placeholder for each key.
uint8_t EditField(int win, std::string& text, int maxLength, char mask, bool fresh, bool readOnly);

// Draws (the cursor colour) or erases (the normal colour) the cursor after
// the field's text: a block one cell wide while the text is shorter than
// its maximum, a vertical bar at the left edge of that cell when it is full.
void DrawFieldCursor(int colour);

void InitFieldEditor();

}  // namespace kelvor
