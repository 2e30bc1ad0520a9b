#pragma once
// The mullions (vertical bars) and transoms (horizontal bars) of the window
// being calculated: each bar found once from its start box, measured by the
// design model, lengthened by the window system's end allowances, put
// through its profile's item links, and in a second walk its reinforcement.

namespace kelvor {

constexpr char BarMullion = '1';
constexpr char BarTransom = '0';

// Puts the window's bars of one kind (BarMullion or BarTransom) and adds
// them and their welds to the window's counts.
void PutBars(char barKind);

}  // namespace kelvor
