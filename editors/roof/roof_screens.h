#pragma once
// What the roof editor and the rafter editor share on the screen: the frame
// with their side buttons and key bar, the window of their value form, and
// the roof calculation behind their price and analysis keys.
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "foundation/form_lines.h"

namespace kelvor {

// The key bars of one screen in design modes 2, 3-4, 5 and 6-7, without and
// with the house switch (TQHOUSE); the bay modes show none.
struct RoofKeyBars {
  std::array<int16_t, 4> Plain;
  std::array<int16_t, 4> House;
};

// The screen frame titled Title (a centred title line), the side buttons of
// Icons (button, icon) and the mode's key bar.
void DrawRoofScreenFrame(const char* title, std::span<const std::pair<int, uint8_t>> icons, const RoofKeyBars& bars);
// The form's window from the fraction Top of the screen's height to 0.99,
// as wide as its widest line and 2 columns more.
void OpenRoofFormWindow(int& window, const FormLineList& form, double top);
void CloseRoofFormWindow(int& window);
// The roof calculated with every total reset, the parts over their stock
// length and the roof warnings (all of them after an analysis, which shows
// its totals first); the parts list is cleared afterwards.
void RunRoofCalculation(bool analysis);

}  // namespace kelvor
