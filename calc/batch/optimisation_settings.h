#pragma once
// The setup's optimisation block by meaning, as the batch run, the bar
// optimisation and its report read it.
#include <cstdint>

namespace kelvor {

struct OptimisationSettings {
  double SawCut = 0;          // mm, one cut
  double PieceAllowance = 0;  // mm, added to every piece
  double MinimumRetainLength = 0;  // mm: a leftover at least this long is kept
  int32_t BinMode = 0;        // 3 or less: one bin per order item; above 3: one bin per unit
  bool BothEndsCut = false;   // every piece costs two saw cuts, else one
  double RequestedWastage = 0;  // percent of a stock bar
  int32_t MaximumDepth = 0;
  bool WasteWithoutSawCuts = false;     // wastage counted from the pieces' own lengths
  bool NetWasteWithoutSawCuts = false;  // net wastage likewise
  int32_t MaximumTries = 0;
  bool SquareCut = false;  // every cut square, whatever the end angle
};

// The block of the setup loaded now.
OptimisationSettings CurrentOptimisationSettings();

}  // namespace kelvor
