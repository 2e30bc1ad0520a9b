#pragma once
// The figures of the last roof technical check on the hot keys: Shift-F6 the
// wind (S1, S2, V, q, p), Shift-F7 load case 1 (K1, S, Z, A and K1's loads),
// Shift-F8 load case 2 (H, C, K2, S, Z, A and K2's loads), each in message
// box 160 over the caller's screen.
#include <cstdint>

namespace kelvor {

// The display lines of the three figure boxes.
constexpr int32_t WindFiguresText = 817;
constexpr int32_t FirstLoadFiguresText = 818;
constexpr int32_t SecondLoadFiguresText = 823;

// The lines of display N (1 to 3) as the prepared text of the next box:
// from line 2, each figure at its line's first "#", 7 wide with 2
// decimals; a figure of exactly -1 has no value and leaves the "#".
void PrepareTechnicalFigures(int display);

// The hot-key procedures: nothing happens before a check has reached its
// member checks; otherwise the box is shown and the caller's dialog state
// comes back. Return false; the command code is cleared.
bool ShowTechnicalFigures1();
bool ShowTechnicalFigures2();
bool ShowTechnicalFigures3();

// The unit initialisation: no figures yet, and the three displays on
// Shift-F6, Shift-F7 and Shift-F8.
void InitTechnicalCheck();

}  // namespace kelvor
