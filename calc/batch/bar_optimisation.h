#pragma once
// The bar optimisation of a production batch: the pieces of OPTIM.$$$ are
// grouped by bar code and finish, and each group is cut from stock bars one
// after another. The longest remaining piece starts a bar; a depth-first
// search bounded by the maximum depth and the maximum tries picks further
// pieces so that the bar's leftover stays within the requested wastage;
// when no combination does, the bar is searched again accepting the
// smallest leftover the first search met. Every piece ends with its bar
// number and a cut number running across all groups.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/batch/batch_files.h"
#include "calc/batch/optimisation_settings.h"
#include "foundation/counted_text.h"

namespace kelvor {

struct OptimisedPiece {
  uint8_t EndCode1 = 0;
  uint8_t EndCode2 = 0;
  double Spare1 = 0;
  double Spare2 = 0;
  double EndAngle1 = 0;
  double EndAngle2 = 0;
  double CutLength = 0;
  int16_t Bin = 0;
  int32_t BarNumber = 0;  // 0 until placed
  int32_t CutNumber = 0;  // 0 until numbered
  int32_t CuttingListPosition = 0;
};

// One bar code and finish: its pieces bar by bar once optimised (a bar's
// pieces together, the piece that started it first).
struct OptimisedGroup {
  std::vector<OptimisedPiece> Pieces;
  double StockLength = 0;
  CountedText<20> BarCode;
  CountedText<12> FinishName;
  CountedText<60> Description;
};

// The groups, the newest first.
using OptimisedGroups = std::vector<OptimisedGroup>;

// What is left of a bar of Remaining after the piece is cut from it: its
// length, the piece allowance and the saw cut at each end that is cut (the
// first only with both ends cut); the cut is square when the square-cut
// switch is set or the end's angle is 0 or 180 (within 0.001), else the saw
// cut divided by the sine of the angle.
double PieceOverallLength(const OptimisedPiece& piece);
double PieceBarLength(double remaining, const OptimisedPiece& piece, const OptimisationSettings& settings);

// Adds the record's pieces to the group, keeping it in descending order of
// cut length (among equal lengths the later record's pieces first).
void AddGroupPieces(OptimisedGroup& group, const OptimisationPiece& record);
// Cuts the group's pieces into bars.
void OptimiseBars(OptimisedGroup& group, const OptimisationSettings& settings);
// Cut numbers 1, 2, 3 ... over every group's pieces in list order.
void NumberPieces(OptimisedGroups& groups);

// The whole group list from OPTIM.$$$, every group optimised and numbered,
// under the progress window.
void BuildOptimisedBars(OptimisedGroups& groups);
// The same from piece records already read.
void BuildOptimisedBarsFromRecords(const std::vector<OptimisationPiece>& records, OptimisedGroups& groups,
                                   const OptimisationSettings& settings, bool showProgress);
void FreeOptimisedGroups(OptimisedGroups& groups);

// The bars of a group: each bar's first and one-past-last piece index.
struct BarRange {
  std::size_t First = 0;
  std::size_t End = 0;
};
std::vector<BarRange> GroupBars(const OptimisedGroup& group);

}  // namespace kelvor
