#include "calc/batch/bar_optimisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/batch/batch_files.h"

namespace kelvor {
namespace {

// A piece record of one bar code and finish, square at both ends.
OptimisationPiece Piece(double cut, int16_t quantity = 1, const std::string& code = "EF70-101",
                        const std::string& finish = "WHITE", double stock = 6500) {
  OptimisationPiece p;
  p.StockItem = 1;
  p.Quantity = quantity;
  p.CutLength = cut;
  p.StockLength = stock;
  p.BarCode = code;
  p.FinishName = finish;
  p.Description = "OUTER FRAME";
  return p;
}

OptimisationSettings Settings(double saw, bool bothEnds, double wastage) {
  OptimisationSettings s;
  s.SawCut = saw;
  s.BothEndsCut = bothEnds;
  s.SquareCut = true;
  s.RequestedWastage = wastage;
  s.MaximumDepth = 5;
  s.MaximumTries = 8;
  return s;
}

struct BarSummary {
  std::vector<double> Cuts;
  double Remaining;
};

// Each bar's cut lengths and its remaining length, worked out again from
// the pieces placed in it.
std::vector<BarSummary> Bars(const OptimisedGroup& g, const OptimisationSettings& s) {
  std::vector<BarSummary> bars;
  for (BarRange r : GroupBars(g)) {
    BarSummary b{{}, g.StockLength};
    for (std::size_t i = r.First; i < r.End; ++i) {
      b.Cuts.push_back(g.Pieces[i].CutLength);
      b.Remaining = PieceBarLength(b.Remaining, g.Pieces[i], s);
    }
    bars.push_back(b);
  }
  return bars;
}

OptimisedGroups Optimise(const std::vector<OptimisationPiece>& records, const OptimisationSettings& s) {
  OptimisedGroups groups;
  BuildOptimisedBarsFromRecords(records, groups, s, false);
  return groups;
}

TEST(BarOptimisation, WorkedExampleFillsTwoBars) {
  // Stock 6500, saw cut 3 at both ends, square, no allowance, 5 % wanted
  // (325 mm). Bar 1: 3200 + 3206 of cuts leaves 6500 - 2 x 3206 = 88, within
  // 325 on the first search. Bar 2: 2000, 1500, 1200, 1000 take
  // 2006 + 1506 + 1206 + 1006 = 5724 and leave 776, more than 325: every
  // combination fails, the smallest leftover met is 776, and the second
  // search accepts it.
  const OptimisationSettings s = Settings(3, true, 5);
  OptimisedGroups groups = Optimise(
      {Piece(1200), Piece(3200), Piece(1000), Piece(2000), Piece(3200), Piece(1500)}, s);
  ASSERT_EQ(groups.size(), 1u);
  const auto bars = Bars(groups[0], s);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].Cuts, (std::vector<double>{3200, 3200}));
  EXPECT_NEAR(bars[0].Remaining, 88, 1e-9);
  EXPECT_EQ(bars[1].Cuts, (std::vector<double>{2000, 1500, 1200, 1000}));
  EXPECT_NEAR(bars[1].Remaining, 776, 1e-9);
  std::vector<int32_t> cuts, barNumbers;
  for (const OptimisedPiece& p : groups[0].Pieces) {
    cuts.push_back(p.CutNumber);
    barNumbers.push_back(p.BarNumber);
  }
  EXPECT_EQ(cuts, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(barNumbers, (std::vector<int32_t>{1, 1, 2, 2, 2, 2}));
}

TEST(BarOptimisation, EdgeCasesOfOneGroup) {
  struct Case {
    const char* name;
    OptimisationSettings settings;
    std::vector<OptimisationPiece> records;
    std::vector<std::vector<double>> bars;
    std::vector<double> remaining;
  };
  OptimisationSettings oneCut = Settings(5, false, 0);
  OptimisationSettings angled = Settings(5, true, 100);
  angled.SquareCut = false;
  OptimisationPiece mitred = Piece(1000, 1, "EF70-101", "WHITE", 2000);
  mitred.EndAngle1 = 45;
  mitred.EndAngle2 = 180;
  const std::vector<Case> cases = {
      // 7000 is longer than the 6500 bar: it gets a bar of its own, left at
      // 6500 - 7006 = -506, and 1000 starts the next.
      {"longer than stock", Settings(3, true, 5), {Piece(7000), Piece(1000)}, {{7000}, {1000}}, {-506, 5494}},
      // 2 x (3244 + 2 x 3) = 6500 exactly: remaining 0, accepted with 0 wanted.
      {"exact fill", Settings(3, true, 0), {Piece(3244, 2)}, {{3244, 3244}}, {0}},
      // One cut a piece: 2 x (3245 + 5) = 6500; with both ends cut the same
      // pieces would need 6510.
      {"one cut a piece", oneCut, {Piece(3245, 2)}, {{3245, 3245}}, {0}},
      {"two cuts a piece", Settings(5, true, 0), {Piece(3245, 2)}, {{3245}, {3245}}, {6500 - 3255, 6500 - 3255}},
      // A 45 degree end costs 5 / sin 45 = 7.0711; an end of 180 counts as
      // square (5), as 0 does: 2000 - 1000 - 7.0711 - 5 = 987.9289.
      {"angled ends", angled, {mitred}, {{1000}}, {2000 - 1000 - 5 / 0.70710678118654752 - 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptimisedGroups groups = Optimise(c.records, c.settings);
    ASSERT_EQ(groups.size(), 1u);
    const auto bars = Bars(groups[0], c.settings);
    ASSERT_EQ(bars.size(), c.bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_EQ(bars[i].Cuts, c.bars[i]);
      EXPECT_NEAR(bars[i].Remaining, c.remaining[i], 1e-6);
    }
  }
}

TEST(BarOptimisation, SearchLimitsEndALevelAfterItsFailedTries) {
  // Stock 1000, no saw cut, 0 % wanted; pieces 600, 350, 250, 150. Bar 1
  // starts with 600 (400 left). Trying 350 leaves 50, where nothing fits:
  // a failed try. With a try to spare the search goes on to 250 (150 left)
  // and 150 (0 left): bar 600 + 250 + 150, then 350 alone. With no tries
  // to spare (or the first level already beyond the depth limit) the level
  // fails; the second search accepts the 50 it met: 600 + 350, and then
  // 250 + 150 (600 left, accepted on its second search).
  struct Case {
    int32_t tries, depth;
    std::vector<std::vector<double>> bars;
  };
  const std::vector<Case> cases = {
      {8, 5, {{600, 250, 150}, {350}}},
      {0, 5, {{600, 350}, {250, 150}}},
      {8, 0, {{600, 350}, {250, 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tries " + std::to_string(c.tries) + " depth " + std::to_string(c.depth));
    OptimisationSettings s = Settings(0, true, 0);
    s.MaximumTries = c.tries;
    s.MaximumDepth = c.depth;
    const double stock = 1000;
    OptimisedGroups groups = Optimise({Piece(150, 1, "A", "W", stock), Piece(600, 1, "A", "W", stock),
                                       Piece(250, 1, "A", "W", stock), Piece(350, 1, "A", "W", stock)},
                                      s);
    ASSERT_EQ(groups.size(), 1u);
    const auto bars = Bars(groups[0], s);
    ASSERT_EQ(bars.size(), c.bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i].Cuts, c.bars[i]);
  }
}

TEST(BarOptimisation, GroupsByBarCodeAndFinishNewestFirst) {
  // Three records of code A in WHITE and BROWN, and code B: three groups,
  // the group list newest first (B, A BROWN, A WHITE), with the later
  // WHITE record joining the first WHITE group. Cut numbers run on across
  // the groups in list order. Among the equal 1000s the later record's
  // piece (told apart by its label position) comes first.
  const OptimisationSettings s = Settings(3, true, 5);
  OptimisationPiece early = Piece(1000, 1, "A", "WHITE");
  early.CuttingListPosition = 11;
  OptimisationPiece later = Piece(1000, 1, "A", "WHITE");
  later.CuttingListPosition = 22;
  OptimisedGroups groups =
      Optimise({early, Piece(900, 2, "A", "BROWN"), Piece(800, 1, "B", "WHITE"), later}, s);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].BarCode.str(), "B");
  EXPECT_EQ(groups[1].FinishName.str(), "BROWN");
  EXPECT_EQ(groups[2].FinishName.str(), "WHITE");
  ASSERT_EQ(groups[2].Pieces.size(), 2u);
  EXPECT_EQ(groups[2].Pieces[0].CuttingListPosition, 22);
  EXPECT_EQ(groups[2].Pieces[1].CuttingListPosition, 11);
  std::vector<int32_t> cuts;
  for (const OptimisedGroup& g : groups)
    for (const OptimisedPiece& p : g.Pieces) cuts.push_back(p.CutNumber);
  EXPECT_EQ(cuts, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(groups[1].Pieces.size(), 2u);  // quantity 2 gives two pieces
}

TEST(BarOptimisation, ManyTinyPiecesNeedNoDeepRecursion) {
  // 120000 pieces of 0 mm with no saw cut all fit one bar, whose 6500 left
  // are within the 100 % wanted: the search goes 120000 levels deep, which
  // must not exhaust the stack.
  OptimisationSettings s = Settings(0, false, 100);
  OptimisedGroups groups = Optimise({Piece(0, 30000), Piece(0, 30000), Piece(0, 30000), Piece(0, 30000)}, s);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(GroupBars(groups[0]).size(), 1u);
  EXPECT_EQ(groups[0].Pieces.size(), 120000u);
}

}  // namespace
}  // namespace kelvor
