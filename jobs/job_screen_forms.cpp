/*
 * Draws the frame of a job screen and opens and runs the form shown in it. Drawing the frame sets
 * the busy cursor, which stays until OpenJobFormWindow puts the arrow back, so the frame comes
 * first.
 */
#include "jobs/job_screen_forms.h"

#include <algorithm>

#include "editors/views/design_titles.h"
#include "ui/input_forms.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {
constexpr int JobFormWindowKind = 1;  // spacing 5: a form of 19 rows fits the work area
constexpr int JobFormWindowRows = 19;   // a longer form scrolls in them
}

void DrawScreenWithKeyBar(const std::string& title, int16_t keyBar) {
  SetMouseShape(MouseBusy);
  Screen.SideButtons[0] = SideButtonNone;
  DrawScreenFrame(title);
  ShowKeyBar(keyBar);
}

void DrawJobScreen(const std::string& title, int16_t keyBar) {
  DrawScreenWithKeyBar(title, keyBar);
  ShowJobNumberTitle();
}

void OpenJobFormWindow(int& win, const FormLineList& form, const DisplayLineList& display) {
  // Fields and display lines share the window: widest columns of 40 and 52 give a width of 54, and
  // a last row of 25 is held to 19.
  const int width = std::max(MaxFormColumn(form), MaxDisplayColumn(display)) + 2;
  const int rows = std::max(MaxFormRow(form), MaxDisplayRow(display));
  OpenTextWindow(win, -1, -1, width, std::clamp(rows, 1, JobFormWindowRows), 0, JobFormWindowKind, true, false);
  SetMouseShape(MouseArrow);
}

uint8_t RunJobForm(int win, FormLineList& form, const DisplayLineList& display, int& currentField, bool& changed) {
  int topRow = 1, pageRows = 0;
  bool edited = false;
  const uint8_t code = RunForm(win, form, display, topRow, currentField, FormCaptions{}, FormCodes{}, FormFirstDisplay,
                               1, -1, pageRows, edited);
  // Left alone when nothing was edited, so one flag can collect the edits of several runs.
  if (edited) changed = true;
  return code;
}

}  // namespace kelvor
