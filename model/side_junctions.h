#pragma once
// What stands between the windows of the current structure: a connecting
// piece between two modules of a side, a bay pole at each corner between two
// sides, both chosen from the maker's chains of candidates; the junction
// allowances the pieces give the modules; the deductions the poles make at
// the two ends of each side; and the sides' end offsets.
//
// A chain is walked from its first candidate along each record's next
// number to the first that suits; when none does (the walk coming back to
// its start, or leaving the table), record 1 is taken and the caller is told
// that the choice changed.
#include "model/structures.h"

namespace kelvor {

// Every side: the deduction at its start and its end from the bay poles'
// pivots at half the corner angle, with the tangent allowance of the
// structure type's corner depth where the neighbouring side has windows;
// the solid-neighbour flags; and each roof segment's copies of the start
// deduction of its first plan side and the end deduction of its last.
void SetupSideEnds();
// The junction allowance of each module but the last := the size of its
// connecting piece (0 without one).
void SetSideJunctionSizes(PlanSide& side);
void SetJunctionSizes();
// Each module's connecting piece to the next in sill direction: none after
// the last module or where the next module has no window, else the first
// piece of the type's chain that suits the junction's heads. Then the
// junction sizes. Changed: some junction found no piece that suits.
void ChooseConnectingPieces(PlanSide& side, bool& changed);
// Every side, with the error beep when something changed.
void ChooseAllConnectingPieces(bool& changed);
// Each corner's bay pole: at a corner with windows on both sides the first
// of the window-to-window chain that suits the corner's angle and heads, at
// a corner with a window on one side only the first of the mixed-corner
// chain (or of the window-to-window chain, when the type lets it serve
// there and names no mixed-corner pole), else none (1); every side's end
// pole is the next side's start pole; then SetupSideEnds.
void ChooseBayPoles(bool& changed);
// Every side's end offsets: at a fixed end its end dimension with the
// structure's first end allowance less its second, else 0.
void CalcSideEndOffsets();

// The first (last) module of the side in sill direction has a window.
bool FirstSillModuleHasWindow(const PlanSide& side);
bool LastSillModuleHasWindow(const PlanSide& side);

}  // namespace kelvor
