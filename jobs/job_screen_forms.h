#pragma once
// What the job screens share: the frame with its title, key bar and the
// job's number in the title line, and the text window of a form.
#include <cstdint>
#include <string>

#include "foundation/form_lines.h"

namespace kelvor {

// Busy cursor, the frame with Title (its first character the centring mark),
// key bar KeyBar, and the quote or order number of the working order.
void DrawJobScreen(const std::string& title, int16_t keyBar);
// The same without the job's number.
void DrawScreenWithKeyBar(const std::string& title, int16_t keyBar);
// A window in the middle of the work area as wide as the form's widest line
// plus 2 and as high as its last row.
void OpenJobFormWindow(int& win, const FormLineList& form, const DisplayLineList& display);
// Runs the form in Win from its first field, drawing it first, until a
// function key, accept or Esc; Changed is set when a field was edited.
uint8_t RunJobForm(int win, FormLineList& form, const DisplayLineList& display, int& currentField, bool& changed);

}  // namespace kelvor
