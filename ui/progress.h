#pragma once
// Three small screen services: a progress window that shows a changing text
// (a count, a name) in the middle of a fixed message while a long task runs;
// a wait loop that tests a condition once a second behind a message box while
// the operator can still escape; and the loading of a function-key label set
// onto the bottom bar.
#include <cstdint>
#include <string>

#include "foundation/form_lines.h"

namespace kelvor {

// The caller's variable of one progress window. The message is a
// display-line resource in which one line holds a "#" where the progress
// text goes.
struct ProgressRec {
  DisplayLine* Line = nullptr;  // the line that holds the progress field, in Lines
  DisplayLineList Lines;        // the window's lines, owned here
  FormLineList Form;            // no fields: always empty
  uint8_t Window = 0;           // the text window
  uint8_t LastLength = 0;       // of the progress text written last
  uint8_t Position = 0;         // of the field in its line, from 1
  uint8_t Width = 0;            // the field occupies now
  double LastUpdate = 0;        // seconds since midnight
  bool Force = false;           // every update is drawn, not only one a second
};

// Opens the window of display-line resource Res with Text in place of its "#".
void OpenProgress(ProgressRec& p, const std::string& text, bool force, int16_t res);
// Shows a new progress text; without Force at most once a second.
void UpdateProgress(ProgressRec& p, const std::string& text);
// Closes the window, its background restored, and frees its lines.
void CloseProgress(ProgressRec& p);

using WaitTest = bool (*)();
// Tests Test at once and then once a second, behind message box BoxNo
// (shown only when the first test fails), until it is true or the operator
// escapes (command code 25); the box is closed and Then is called in both
// cases: the caller tells them apart by the command code.
void WaitForCondition(WaitTest test, WaitTest then, int16_t boxNo);

// Loads key-bar label resource Res and redraws the function bar with it.
void ShowKeyBar(int16_t res);

}  // namespace kelvor
