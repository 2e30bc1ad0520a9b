#include "calc/batch/optimisation_settings.h"

#include "setupdata/fixed_blocks.h"

namespace kelvor {

// The block's lines in file order: saw cut, piece allowance, minimum retain
// length, bin mode, three switches and the both-ends-cut switch, requested
// wastage, maximum search depth, the two waste switches, a switch, the
// snap-plot line, maximum tries, the square-cut switch and a switch.
OptimisationSettings CurrentOptimisationSettings() {
  const MiscSettings& m = FixedBlocks.Misc;
  OptimisationSettings s;
  s.SawCut = m.SawCut1;
  s.PieceAllowance = m.SawCut2;
  s.MinimumRetainLength = m.OptimisationValue;
  s.BinMode = m.OptimisationNumber;
  s.BothEndsCut = m.OptimisationFlags[3];
  s.RequestedWastage = m.BarOptimiserValue;
  s.MaximumDepth = m.FillDepthLimit;
  s.WasteWithoutSawCuts = m.OptimisationReportFlags[0];
  s.NetWasteWithoutSawCuts = m.OptimisationReportFlags[1];
  s.MaximumTries = m.FillLimit2;
  s.SquareCut = m.BarLengthFlag;
  return s;
}

}  // namespace kelvor
