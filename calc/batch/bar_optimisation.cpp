#include "calc/batch/bar_optimisation.h"

#include <algorithm>
#include <limits>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "ui/progress.h"

namespace kelvor {

namespace {

constexpr int16_t OptimisationProgress = 730;

bool SquareAngle(double angle) { return RealEqual(angle, 0) || RealEqual(angle, 180); }

// An end whose sine vanishes (a whole turn in a damaged record) is cut
// square too rather than infinitely long.
double EndCut(double angle, const OptimisationSettings& s) {
  if (s.SquareCut || SquareAngle(angle)) return s.SawCut;
  return SafeDivide(s.SawCut, SinDeg(angle), s.SawCut);
}

bool SameGroup(const OptimisedGroup& group, const OptimisationPiece& record) {
  return group.BarCode == record.BarCode && group.FinishName == record.FinishName;
}

std::string GroupName(const OptimisedGroup& group) {
  return group.Description.str() + " " + group.FinishName.str();
}

// One level of the bar search: the bar's remaining length at this depth,
// the next candidate to try (the one chosen while a deeper level runs) and
// the failed tries so far.
struct SearchLevel {
  double Remaining = 0;
  std::size_t Next = 0;
  int32_t Tries = 0;
};

// The depth-first search for the pieces that join the bar begun by
// Remaining[0], held in a stack of levels rather than by recursion so that
// any number of pieces can be searched. A level tries each later piece that
// fits, in list order; a piece that fits and whose deeper search fails
// costs a try, and a level gives up after more failed tries than the
// maximum, or at its first failed try when it lies deeper than the maximum
// depth. A level whose candidates run out succeeds when its remaining
// length is within the allowed waste; Best keeps the smallest such length
// met. Chosen gets the pieces taken, from the shallowest level down.
bool FillBar(const std::vector<OptimisedPiece>& remaining, double start, double allowed, double& best,
             const OptimisationSettings& s, std::vector<std::size_t>& chosen) {
  chosen.clear();
  std::vector<SearchLevel> levels{{start, 1, 0}};
  for (;;) {
    SearchLevel& level = levels.back();
    while (level.Next < remaining.size() && PieceBarLength(level.Remaining, remaining[level.Next], s) < 0) ++level.Next;
    if (level.Next < remaining.size()) {
      const SearchLevel deeper{PieceBarLength(level.Remaining, remaining[level.Next], s), level.Next + 1, 0};
      levels.push_back(deeper);
      continue;
    }
    best = std::min(best, level.Remaining);
    bool found = level.Remaining <= allowed;
    levels.pop_back();
    while (!levels.empty()) {
      SearchLevel& parent = levels.back();
      if (found) {
        chosen.push_back(parent.Next);
        levels.pop_back();
        continue;
      }
      const auto depth = static_cast<int32_t>(levels.size());
      if (++parent.Tries > s.MaximumTries || depth > s.MaximumDepth) {
        levels.pop_back();
        continue;
      }
      ++parent.Next;
      break;
    }
    if (levels.empty()) {
      std::reverse(chosen.begin(), chosen.end());
      return found;
    }
  }
}

}  // namespace

double PieceOverallLength(const OptimisedPiece& piece) { return piece.CutLength; }

double PieceBarLength(double remaining, const OptimisedPiece& piece, const OptimisationSettings& s) {
  const double first = s.BothEndsCut ? EndCut(piece.EndAngle1, s) : 0;
  return remaining - PieceOverallLength(piece) - first - EndCut(piece.EndAngle2, s) - s.PieceAllowance;
}

void AddGroupPieces(OptimisedGroup& group, const OptimisationPiece& record) {
  OptimisedPiece piece;
  piece.EndCode1 = record.EndCode1;
  piece.EndCode2 = record.EndCode2;
  piece.Spare1 = record.Spare1;
  piece.Spare2 = record.Spare2;
  piece.EndAngle1 = record.EndAngle1;
  piece.EndAngle2 = record.EndAngle2;
  piece.CutLength = record.CutLength;
  piece.Bin = record.Bin;
  piece.CuttingListPosition = record.CuttingListPosition;
  std::vector<OptimisedPiece>& list = group.Pieces;
  // Every copy goes before the first piece not longer than itself: the list
  // stays longest first, and equal lengths of a later record come first.
  const auto at = std::find_if(list.begin(), list.end(), [&](const OptimisedPiece& p) {
    return p.CutLength <= piece.CutLength || RealEqual(p.CutLength, piece.CutLength);
  });
  list.insert(at, static_cast<std::size_t>(std::max<int16_t>(record.Quantity, 0)), piece);
}

void OptimiseBarsShown(OptimisedGroup& group, const OptimisationSettings& s, ProgressRec* progress) {
  std::vector<OptimisedPiece> remaining = std::move(group.Pieces);
  group.Pieces.clear();
  int32_t bar = 0;
  std::vector<std::size_t> chosen;
  while (!remaining.empty()) {
    ++bar;
    if (progress) UpdateProgress(*progress, GroupName(group) + " BAR " + std::to_string(bar));
    // The smallest leftover the first search meets: it starts above any
    // leftover, so that the second search, allowing it, accepts that bar
    // even when a leftover is longer than the stock (a piece of negative
    // length in a damaged file).
    double best = std::numeric_limits<double>::max();
    double allowed = group.StockLength * s.RequestedWastage / 100;
    const double start = PieceBarLength(group.StockLength, remaining.front(), s);
    if (!FillBar(remaining, start, allowed, best, s, chosen)) {
      allowed = best;
      if (!FillBar(remaining, start, allowed, best, s, chosen))
        FatalError("Optimisation Error - Irratic Calculation Results", "", 0);
    }
    // The bar's pieces join the group's list in the order they were chosen,
    // the longest (the one that began the bar) first.
    remaining.front().BarNumber = bar;
    group.Pieces.push_back(remaining.front());
    for (std::size_t n : chosen) {
      remaining[n].BarNumber = bar;
      group.Pieces.push_back(remaining[n]);
    }
    chosen.push_back(0);
    std::sort(chosen.begin(), chosen.end());
    for (auto n = chosen.rbegin(); n != chosen.rend(); ++n) remaining.erase(remaining.begin() + static_cast<long>(*n));
  }
}

void OptimiseBars(OptimisedGroup& group, const OptimisationSettings& settings) {
  OptimiseBarsShown(group, settings, nullptr);
}

void NumberPieces(OptimisedGroups& groups) {
  int32_t cut = 0;
  for (OptimisedGroup& group : groups)
    for (OptimisedPiece& piece : group.Pieces) piece.CutNumber = ++cut;
}

void BuildOptimisedBarsFromRecords(const std::vector<OptimisationPiece>& records, OptimisedGroups& groups,
                                   const OptimisationSettings& settings, bool showProgress) {
  groups.clear();
  ProgressRec progress;
  if (showProgress) OpenProgress(progress, "", false, OptimisationProgress);
  std::vector<bool> grouped(records.size(), false);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (grouped[i]) continue;
    OptimisedGroup group;
    group.StockLength = records[i].StockLength;
    group.BarCode = records[i].BarCode;
    group.FinishName = records[i].FinishName;
    group.Description = records[i].Description;
    if (showProgress) UpdateProgress(progress, GroupName(group));
    for (std::size_t j = i; j < records.size(); ++j) {
      if (grouped[j] || !SameGroup(group, records[j])) continue;
      AddGroupPieces(group, records[j]);
      grouped[j] = true;
    }
    OptimiseBarsShown(group, settings, showProgress ? &progress : nullptr);
    groups.insert(groups.begin(), std::move(group));
  }
  NumberPieces(groups);
  if (showProgress) CloseProgress(progress);
}

void BuildOptimisedBars(OptimisedGroups& groups) {
  platform::DosFile file;
  if (int rc = platform::OpenFile(file, OptimisationFilePath(), platform::FileMode::ReadOnly); rc != platform::IoOk)
    FatalError("Error in BuildOptimisedBars", "OPTIM.$$$ cannot be opened", rc);
  std::vector<OptimisationPiece> records;
  OptimisationRecord record;
  for (int64_t n = 0; ReadOptimisationRecord(file, n, record); ++n)
    if (record[0] == OptimisationPieceVariant) records.push_back(DecodeOptimisationPiece(record.data()));
  platform::CloseFile(file);
  BuildOptimisedBarsFromRecords(records, groups, CurrentOptimisationSettings(), true);
}

void FreeOptimisedGroups(OptimisedGroups& groups) { groups.clear(); }

std::vector<BarRange> GroupBars(const OptimisedGroup& group) {
  std::vector<BarRange> bars;
  for (std::size_t i = 0; i < group.Pieces.size(); ++i) {
    if (bars.empty() || group.Pieces[i].BarNumber != group.Pieces[bars.back().First].BarNumber)
      bars.push_back({i, i});
    bars.back().End = i + 1;
  }
  return bars;
}

}  // namespace kelvor
