/*
 * Sets up the screen for the roof editors and runs their roof calculation. The frame depends on
 * the design mode, the form window is tracked by a handle the caller keeps, and the calculation
 * goes from resetting totals through the reports to emptying its lists.
 */
#include "editors/roof/roof_screens.h"

#include <string>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "editors/design/recalc_reports.h"
#include "editors/roof/roof_warnings.h"
#include "editors/views/elevation_side.h"
#include "foundation/configuration.h"
#include "model/structures.h"
#include "ui/mouse.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

namespace {

int16_t KeyBarOfMode(uint8_t mode, const RoofKeyBars& bars) {
  const std::array<int16_t, 4>& set = Env.HouseFeatures ? bars.House : bars.Plain;
  switch (mode) {
    case 2: return set[0];
    case 3: case 4: return set[1];
    case 5: return set[2];
    default: return set[3];
  }
}

}  // namespace

void DrawRoofScreenFrame(const char* title, std::span<const std::pair<int, uint8_t>> icons, const RoofKeyBars& bars) {
  BlankSideButtons();
  // Buttons are numbered from 1, the array from 0: button 19 fills element 18.
  for (auto [button, icon] : icons) Screen.SideButtons[static_cast<std::size_t>(button - 1)] = icon;
  DrawScreenFrame(std::string("\x03") + title);
  const uint8_t mode = StructureTable.DesignMode;
  if (!IsBayMode(mode)) ShowKeyBar(KeyBarOfMode(mode, bars));
  SetWorkView();
}

void OpenRoofFormWindow(int& window, const FormLineList& form, double top) {
  int32_t left = 0, y1 = 0, right = 0, y2 = 0;
  ScaleToPixels(0, top, 1, 0.99, left, y1, right, y2);
  OpenTextWindow(window, -1, y1, MaxFormColumn(form) + 2, -y2, 1, 0, true, false);
}

void CloseRoofFormWindow(int& window) {
  if (window != 0) CloseTextWindow(window, 1, true, false);
  // Zero marks the window as closed, so closing it again does nothing.
  window = 0;
}

void RunRoofCalculation(bool analysis) {
  SetMouseShape(MouseBusy);
  ResetAllTotals();
  CalcRoof(1, true);
  SetMouseShape(MouseArrow);
  if (analysis) ShowAnalysisTotals();
  ShowOverLengthItems();
  if (analysis)
    ShowAllRoofWarnings();
  else
    ShowRoofWarnings();
  // Cleared last, after the reports above have been shown.
  ClearBDList();
  FreeCommonItems();
}

}  // namespace kelvor
