// Joined runs and machining holes, against runs cut by hand.
#include "calc/partslist/joined_runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/partslist/machining_holes.h"
#include "tests/calc/calc_test_support.h"

namespace kelvor {
namespace {

using test::Link;
using test::Links;

// One piece as a test reads it: which member's item, where it lies along the
// run (from its deductions), its cut length and priced length.
struct Piece {
  int16_t Item;
  double From, To, Cut, Priced;
  bool First, Last;
};

class JoinTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  int16_t Bar = test::AddStockItem(2500);
  int16_t Joint = test::AddStockItem(0);
  double RunLength = 0;

  int16_t Group(int32_t type, std::vector<ItemLink> members) {
    return static_cast<int16_t>(-test::AddStockGroup(type, std::move(members), false, "JOINS"));
  }
  int16_t Group(int32_t type) { return Group(type, {Link(Bar), Link(Bar), Link(Bar), Link(Bar), Link(Joint)}); }

  std::vector<PartsListEntry> PutRun(int16_t group, double length, const PositionList* positions = nullptr) {
    PutArgs args;
    args.FirstLength = length;
    args.SecondLength = length;
    args.Positions1 = positions;
    RunLength = length;
    ClearBDList();
    Put2List(Links({Link(group)}), args);
    return test::WalkBDList();
  }
  Piece Read(const PartsListEntry& e) const {
    return {e.StockItem,       e.Stock.EndDeduction1, RunLength - e.Stock.EndDeduction2, e.Stock.CutLength,
            e.SecondLength, e.Stock.FirstPiece != 0,  e.Stock.LastPiece != 0};
  }
  // The bar pieces in put order, and the number of joint parts.
  std::vector<Piece> Pieces(const std::vector<PartsListEntry>& entries, int& joints) const {
    std::vector<Piece> pieces;
    joints = 0;
    for (const PartsListEntry& e : entries) {
      if (e.StockItem == Joint) {
        ++joints;
      } else {
        pieces.push_back(Read(e));
      }
    }
    return pieces;
  }
};

TEST_F(JoinTest, ARunWithinTheBarIsOnePieceOfMemberOne) {
  PositionList positions(4, 500);
  std::vector<PartsListEntry> entries = PutRun(Group(4), 2000, &positions);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_DOUBLE_EQ(entries[0].Stock.CutLength, 2000);
  EXPECT_EQ(entries[0].Stock.Joined, 0);
  // Without a position list (16, 17) a run of any length is one piece.
  for (int32_t type : {16, 17}) {
    entries = PutRun(Group(type), 9000, &positions);
    ASSERT_EQ(entries.size(), 1u) << type;
    EXPECT_DOUBLE_EQ(entries[0].Stock.CutLength, 9000) << type;
  }
}

TEST_F(JoinTest, JointsAtPositions) {
  // 6000 with positions every 1000, bar 2500. From the start: 1000 and 2000
  // pass (within the bar and half of spacing + remaining, 3500); 3000 is
  // beyond the bar: piece [0, 2000]. From the end likewise: [4000, 6000].
  // What is left, 2000, fits a bar: the last piece [2000, 4000].
  PositionList positions(6, 1000);
  int joints = 0;
  std::vector<Piece> pieces = Pieces(PutRun(Group(4), 6000, &positions), joints);
  ASSERT_EQ(pieces.size(), 3u);
  std::vector<std::vector<double>> spans = {{0, 2000}, {4000, 6000}, {2000, 4000}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(pieces[i].From, spans[i][0]) << i;
    EXPECT_DOUBLE_EQ(pieces[i].To, spans[i][1]) << i;
    EXPECT_DOUBLE_EQ(pieces[i].Cut, 2000) << i;
  }
  EXPECT_TRUE(pieces[0].First);
  EXPECT_FALSE(pieces[0].Last);
  EXPECT_TRUE(pieces[1].Last);
  EXPECT_FALSE(pieces[2].First || pieces[2].Last);
  EXPECT_EQ(joints, 2);
  EXPECT_DOUBLE_EQ(pieces[0].Priced, 6000);
  EXPECT_DOUBLE_EQ(pieces[1].Priced + pieces[2].Priced, 0);
}

TEST_F(JoinTest, AJoinedRunDropsItsEndAnglesPieceByPiece) {
  // The 6000 run of JointsAtPositions cut at 60 degrees at its start and
  // 30 at its end (angled codes). After the start piece end angle 1 is 0
  // for the rest of the run, after the end piece end angle 2: the start
  // piece, put first, keeps both, the end piece its second, the piece
  // between them neither.
  PositionList positions(6, 1000);
  PutArgs args;
  args.FirstLength = args.SecondLength = 6000;
  args.Positions1 = &positions;
  SetPutEnds(args, 2, 2, 60, 30);
  RunLength = 6000;
  Put2List(Links({Link(Group(4))}), args);
  std::vector<PartsListEntry> bars;
  for (const PartsListEntry& e : test::WalkBDList())
    if (e.StockItem == Bar) bars.push_back(e);
  ASSERT_EQ(bars.size(), 3u);  // [0, 2000], [4000, 6000], [2000, 4000]
  const double angles[3][2] = {{60, 30}, {0, 30}, {0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bars[i].Stock.EndAngle1, angles[i][0]) << i;
    EXPECT_EQ(bars[i].Stock.EndAngle2, angles[i][1]) << i;
  }
}

TEST_F(JoinTest, JointsInTheMiddleOfTheSpacings) {
  // 12000 with positions every 1000, bar 2500: every joint falls half way
  // between two positions, also for the second and third piece from an end
  // (which begin with the half spacing the joint before them left).
  PositionList positions(12, 1000);
  int joints = 0;
  std::vector<Piece> pieces = Pieces(PutRun(Group(5), 12000, &positions), joints);
  std::vector<std::vector<double>> spans = {{0, 2500},    {9500, 12000}, {2500, 4500},
                                            {7500, 9500}, {4500, 6500},  {6500, 7500}};
  ASSERT_EQ(pieces.size(), spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_DOUBLE_EQ(pieces[i].From, spans[i][0]) << i;
    EXPECT_DOUBLE_EQ(pieces[i].To, spans[i][1]) << i;
    EXPECT_DOUBLE_EQ(pieces[i].Cut, spans[i][1] - spans[i][0]) << i;
  }
  EXPECT_EQ(joints, 5);
}

TEST_F(JoinTest, EqualJoins) {
  // 2.5 bar lengths: 6250 in 3 pieces of 2083 or 2084 mm, the extra
  // millimetre to the outer pieces: 2084, 2083, 2083 (6250 = 3 x 2083 + 1).
  std::vector<PartsListEntry> entries = PutRun(Group(6), 6250);
  int joints = 0;
  std::vector<Piece> pieces = Pieces(entries, joints);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_DOUBLE_EQ(pieces[0].Cut, 2084);
  EXPECT_DOUBLE_EQ(pieces[1].Cut, 2083);
  EXPECT_DOUBLE_EQ(pieces[2].Cut, 2083);
  EXPECT_DOUBLE_EQ(pieces[1].From, 2084);
  EXPECT_DOUBLE_EQ(pieces[2].To, 6250);
  EXPECT_EQ(joints, 2);
  EXPECT_DOUBLE_EQ(pieces[0].Priced, 6250);
  EXPECT_DOUBLE_EQ(pieces[1].Priced, 0);
  EXPECT_DOUBLE_EQ(pieces[2].Priced, 0);
  EXPECT_TRUE(pieces[0].First && pieces[2].Last);
}

TEST_F(JoinTest, AGroupThatCannotJoinIsFatal) {
  int16_t other = test::AddStockItem(2500);
  int16_t noLength = test::AddStockItem(0);
  for (std::vector<ItemLink> members :
       {std::vector<ItemLink>{Link(Bar), Link(Bar), Link(Bar)},
        std::vector<ItemLink>{Link(Bar), Link(Bar), Link(other), Link(Bar)},
        std::vector<ItemLink>{Link(noLength), Link(noLength), Link(noLength), Link(noLength)}}) {
    EXPECT_THROW(PutRun(Group(6, members), 3000), FatalExit);
    EXPECT_EQ(test::LastFatalMessage(), "Logic Error in Join Stock Group");
  }
}

class HoleTest : public JoinTest {
 protected:
  // A bar link with one hole set.
  ItemLink Drilled(ExtraPiece set) {
    ItemLink link = Link(Bar);
    link.Extras[0] = set;
    return link;
  }
  std::vector<int32_t> Holes(const PartsListEntry& e, int block = 0) {
    const HoleBlock& h = e.Holes[static_cast<std::size_t>(block)];
    return std::vector<int32_t>(h.Values.begin(), h.Values.begin() + h.Count);
  }
  PartsListEntry PutDrilled(ExtraPiece set, double length, const PositionList* positions = nullptr) {
    PutArgs args;
    args.FirstLength = length;
    args.Positions1 = positions;
    ClearBDList();
    Put2List(Links({Drilled(set)}), args);
    return test::WalkBDList().at(0);
  }
};

TEST_F(HoleTest, HolesAtAPitch) {
  // 1000 long, end distances 100: 800 between them at a pitch of at most
  // 300 is 3 gaps of 267, 266, 267 (800 = 3 x 266 + 2, the extra to the
  // ends); the last value is the distance from the last hole to the end.
  PartsListEntry e = PutDrilled({false, false, false, 100, 100, 300}, 1000);
  EXPECT_EQ(e.HoleBlockCount, 1);
  EXPECT_EQ(Holes(e), (std::vector<int32_t>{100, 267, 266, 267, 100}));
  // Without a pitch only the two end holes.
  EXPECT_EQ(Holes(PutDrilled({false, false, false, 100, 100, 0}, 1000)), (std::vector<int32_t>{100, 800, 100}));
  // End distances that leave nothing give no holes; the third source none.
  EXPECT_TRUE(Holes(PutDrilled({false, false, false, 600, 400, 0}, 1000)).empty());
  EXPECT_TRUE(Holes(PutDrilled({false, false, true, 100, 100, 300}, 1000)).empty());
}

TEST_F(HoleTest, HolesAtThePositionsOfAList) {
  // Positions 300 and 700, the last spacing leading to the end at 1000.
  PositionList positions = {300, 400, 300};
  EXPECT_EQ(Holes(PutDrilled({true, false, false, 0, 0, 0}, 1000, &positions)),
            (std::vector<int32_t>{300, 400, 300}));
}

TEST_F(HoleTest, APieceAfterTheFirstHasNoHoleAtItsStart) {
  // 5000 in two equal pieces of 2500. Each: end distances 100, 2300 between
  // them at a pitch of at most 800 is 3 gaps of 767, 766, 767. The second
  // piece starts at 2500: no hole at 2600, the first at 2600 + 767 = 3367.
  ItemLink member = Drilled({false, false, false, 100, 100, 800});
  std::vector<PartsListEntry> entries = PutRun(Group(6, {member, member, member, member}), 5000);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Holes(entries[0]), (std::vector<int32_t>{100, 767, 766, 767, 100}));
  EXPECT_EQ(Holes(entries[1]), (std::vector<int32_t>{867, 766, 767, 100}));
  EXPECT_EQ(entries[1].Holes[0].FirstPiece, 0);
  EXPECT_DOUBLE_EQ(entries[1].Holes[0].EndDeduction1, 2500);
}

TEST_F(HoleTest, MoreThanNineteenValuesAreFatal) {
  EXPECT_THROW(PutDrilled({false, false, false, 0, 0, 10}, 1000), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "Too many holes in ProcessNoFeedHoles");
  PositionList positions(30, 100);
  EXPECT_THROW(PutDrilled({true, false, false, 0, 0, 0}, 3000, &positions), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "Too many holes in ProcessFeedHoles");
}

TEST_F(HoleTest, TwoHoleSetsFillTwoBlocks) {
  ItemLink link = Drilled({false, false, false, 100, 100, 0});
  link.Extras[1] = {false, false, false, 50, 0, 0};
  PutArgs args;
  args.FirstLength = 1000;
  Put2List(Links({link}), args);
  PartsListEntry e = test::WalkBDList().at(0);
  EXPECT_EQ(e.HoleBlockCount, 2);
  EXPECT_EQ(Holes(e, 0), (std::vector<int32_t>{100, 800, 100}));
  EXPECT_EQ(Holes(e, 1), (std::vector<int32_t>{50, 950}));
  // Both blocks hold the piece's place in its run: one whole piece.
  for (const HoleBlock& h : e.Holes)
    EXPECT_EQ(std::make_tuple(h.FirstPiece, h.LastPiece, h.Joined), std::make_tuple(1, 1, 0));
}

}  // namespace
}  // namespace kelvor
