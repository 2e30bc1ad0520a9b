/*
 * Turns the figures left by the last technical check into the text of a message box, as one of
 * three displays chosen by number. A hot key's procedure saves the dialog state, has the display's
 * resource lines loaded and filled in, shows the box and restores the state. Values meet lines by
 * position alone, so the order in DisplayValues must follow the order of the resource's lines. No
 * check is run from here: the figures come from the shared TechnicalCheck.
 */
#include "calc/roof/technical_figures.h"

#include <string>
#include <utility>
#include <vector>

#include "calc/roof/technical_check.h"
#include "foundation/text_convert.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

// The hot keys Shift-F6 and Shift-F7 (Shift-F8 is CmdShiftF8).
constexpr uint8_t CmdShiftF6 = 17;
constexpr uint8_t CmdShiftF7 = 18;
// The box of prepared figures, shared with the memory status.
constexpr int FiguresBox = MemoryStatusDialog;
constexpr int FirstValueLine = 2;
constexpr int ValueWidth = 7;
constexpr int ValueDecimals = 2;
constexpr double NoValue = -1;

// The figures of display N, for its lines 2 onwards.
std::vector<double> DisplayValues(int display) {
  const TechnicalFigures& f = TechnicalCheck.Figures;
  switch (display) {
    case 1:
      return {f.S1, f.S2, f.V, f.q, f.p};
    case 2:
      // The loads are held in kN/m2 and shown in N/m2: an A of 0.75 appears as 750.00.
      return {f.K1, f.S, f.Z, f.A * 1000, f.K1Load * 1000, f.K1NormalLoad * 1000};
    default:
      return {f.H, f.C, f.K2, f.S, f.Z, f.A * 1000, f.K2Load * 1000, f.K2NormalLoad * 1000};
  }
}

int32_t DisplayText(int display) {
  return display == 1 ? WindFiguresText : display == 2 ? FirstLoadFiguresText : SecondLoadFiguresText;
}

bool ShowTechnicalFigures(int display) {
  if (!TechnicalCheck.FiguresAvailable) return false;
  DialogState state;
  // The state is saved before the preparation, which frees the current dialog text lines and puts
  // its own in their place.
  SaveDialogState(state);
  PrepareTechnicalFigures(display);
  ShowMessageBox(FiguresBox);
  RestoreDialogState(state);
  Keyboard.CommandCode = 0;
  return false;
}

}  // namespace

void PrepareTechnicalFigures(int display) {
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(DisplayText(display)).DisplayLines);
  std::vector<double> values = DisplayValues(display);
  int n = 0;
  for (DisplayLine& line : Dialogs.TextLines.Nodes) {
    int k = ++n - FirstValueLine;
    if (k < 0 || k >= static_cast<int>(values.size()) || values[static_cast<std::size_t>(k)] == NoValue) continue;
    std::string text = line.Text.str();
    ReplaceHash(text, RealToText(values[static_cast<std::size_t>(k)], ValueWidth, ValueDecimals));
    line.Text = text;
  }
}

bool ShowTechnicalFigures1() { return ShowTechnicalFigures(1); }
bool ShowTechnicalFigures2() { return ShowTechnicalFigures(2); }
bool ShowTechnicalFigures3() { return ShowTechnicalFigures(3); }

void InitTechnicalCheck() {
  TechnicalCheck = TechnicalCheckState{};
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF6)] = ShowTechnicalFigures1;
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF7)] = ShowTechnicalFigures2;
  Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF8)] = ShowTechnicalFigures3;
}

}  // namespace kelvor
