#pragma once
// The demo casement's labour and totals, worked by hand from
// data/demo/KVRUTILS.DFT (its parts and glass are worked in
// demo_window_calc_test.cpp): 1200 x 1200 with a mullion and two side-hung
// sashes in white, glazed, with the 150 mm stub cill, at the window
// system's markup of 45.

namespace kelvor::test {

// Labour. Counts: 4 boxes (2 sashes, 2 panes), 14 welds (4 frame corners,
// 2 x 4 sash corners, 2 for the mullion's two V ends), 2 flagged member
// pairs (the frame's head and sill run on past the mullion), 1 mullion, 2
// sashes, 2 glazed panes: 4 + 14 + 2 x 2 + 3 + 2 x 5 + 2 x 5 + 30 = 75
// minutes. The parts' own: frame 4 x 3 (two M ends), frame steel 4 x 4
// (two S ends), trickle vent 3, mullion 6 (two V ends), its steel 4; each
// sash: members 4 x 3, steel 4 x 4, stays 2 x 2, handle 1, espagnolette 4,
// keeps 3 x 0.5 = 38.5; each pane: beads 4 x 3, glass 6 = 18; sill 4, end
// caps 2 x 0.5. 12 + 16 + 3 + 6 + 4 + 2 x 38.5 + 2 x 18 + 4 + 1 = 159;
// with the 75: 234 minutes, costing 234 x 24.00 / 60 = 93.60, sold at
// 93.60 x 1.45 = 135.72.
constexpr double ElementMinutes = 75, Minutes = 234, LabourCost = 93.60, LabourSell = 135.72;

// Totals. Stock items, part value + wastage (8 % on profiles, beads and
// sill, 5 % on steel and gaskets, none on hardware and sundries):
//   frame 4 x 1.206 x 5.85 x 1.08 = 30.47803; steel 4 x 1.080 x 3.10 x 1.05
//   = 14.06160; packers 4 x 0.03 + 4 x 0.03 + 2 x 0.04 = 0.32; slot covers
//   4 x 0.06 = 0.24; silicone 3.85; screws 8 x 0.02 = 0.16; trickle vent
//   2.40; mullion 1.188 x 6.60 x 1.08 = 8.46806; its steel 1.080 x 4.40 x
//   1.05 = 4.98960;
//   each sash: members 2 x (0.559 + 1.150) x 6.20 x 1.08 = 22.88693, steel 2
//   x (0.383 + 0.974) x 2.60 x 1.05 = 7.40922, slot covers 0.12, stays 2 x
//   5.10 = 10.20, screws 12 x 0.02 = 0.24, handle 4.20, espagnolette 7.90,
//   keeps 3 x 0.35 = 1.05, gaskets 3.218 x (0.31 + 0.22) x 1.05 = 1.79082:
//   55.79697;
//   each pane: beads 2 x (0.433 + 1.024) x 0.95 x 1.08 = 2.989764, gaskets
//   2.882 x 0.53 x 1.05 = 1.603833: 4.593597;
//   sill 1.200 x 7.90 x 1.08 = 10.23840, end caps 2 x 0.80 = 1.60.
//   In all 197.58682 at cost, 197.58682 x 1.45 = 286.500889 sold.
// Level 1: 197.58682 + 2 x (19.6755 + 0.983775) glass + 93.60 labour =
//   332.50537. Level 2: 286.500889 + 2 x (28.529475 + 1.42647375) + 135.72
//   = 482.1327865.
constexpr double Level1Total = 332.50537, Level2Total = 482.1327865;

}  // namespace kelvor::test
