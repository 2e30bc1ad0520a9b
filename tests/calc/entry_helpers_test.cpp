// The helpers the calculation steps share: position lists, end-cut
// geometry, end items, sills and reinforcement.
#include <gtest/gtest.h>

#include <vector>

#include "calc/partslist/component_puts.h"
#include "calc/partslist/end_cuts.h"
#include "calc/partslist/position_lists.h"
#include "tests/calc/calc_test_support.h"

namespace kelvor {
namespace {

using test::Link;
using test::Links;

TEST(PositionLists, InsertSplitsAppendsOrKeeps) {
  struct Case {
    double x;
    PositionList after;
  };
  // (600, 800) holds the positions 600 and 1400.
  for (const Case& c : std::vector<Case>{{1000, {600, 400, 400}}, {600, {600, 800}}, {1400, {600, 800}},
                                         {1500, {600, 800, 100}}, {250.4, {250, 350, 800}}}) {
    PositionList list = {600, 800};
    EXPECT_TRUE(InsertListPosition(list, c.x, -1, -1)) << c.x;
    EXPECT_EQ(list, c.after) << c.x;
  }
  PositionList empty;
  InsertListPosition(empty, 700, -1, -1);
  EXPECT_EQ(empty, (PositionList{700}));
  PositionList list = {600, 800};
  EXPECT_FALSE(InsertListPosition(list, 1000, 0, 900));
  EXPECT_EQ(list, (PositionList{600, 800}));
}

TEST(PositionLists, RangesAppendsAndEnds) {
  for (double x : {-5000.0, 0.0, 1e6}) EXPECT_TRUE(PositionInRange(x, -1, -1)) << x;
  EXPECT_TRUE(PositionInRange(100, 100, 200));
  EXPECT_TRUE(PositionInRange(150, 200, 100) == false);  // the low limit comes first
  EXPECT_TRUE(PositionInRange(199.9995, 100, 200));
  EXPECT_FALSE(PositionInRange(200.01, 100, 200));

  PositionList list = {600};
  AppendListSpacing(list, 400.4, 0, 1200);
  AppendListSpacing(list, 300, 0, 1200);  // 1300 is beyond the range
  AppendListSpacing(list, 0, -1, -1);
  EXPECT_EQ(list, (PositionList{600, 400}));
  // RoundEps(-30.5) = round(-30.4999) = -30.
  AdjustListEnds(list, 50, -30.5);
  EXPECT_EQ(list, (PositionList{550, 430}));
  PositionList single = {1000};
  AdjustListEnds(single, 100, 200);
  EXPECT_EQ(single, (PositionList{700}));
}

TEST(EndCuts, AllowancesAndMitres) {
  EXPECT_DOUBLE_EQ(AngleOrSquare(0.0004), 90);
  EXPECT_DOUBLE_EQ(AngleOrSquare(45), 45);
  EXPECT_DOUBLE_EQ(EndCutAllowance(0, 100), 0);
  EXPECT_NEAR(EndCutAllowance(45, 100), -100, 1e-9);  // tan(-45) x 100
  EXPECT_NEAR(EndCutAllowance(135, 100), 100, 1e-9);  // tan(45) x 100
  EXPECT_NEAR(EndCutAllowance(90, 100), 0, 1e-9);

  // Depths 100 and 40: the deduction is -tan(angle - 90) x (100 - 40), the
  // square result tan(angle - 90) x 40, the mitred result the deduction.
  // tan(30) = 0.577350, tan(10) = 0.176327:
  //   60 degrees: deduction 0.577350 x 60 = 34.641016, square -0.577350 x 40
  //   = -23.094011; 100 degrees: deduction -0.176327 x 60 = -10.579619,
  //   square 0.176327 x 40 = 7.053079; 0 and 90 degrees: 0.
  // Both ends have the same angle in every case but the one of 0 and 90,
  // whose ends both give 0.
  struct Case {
    double angle1, angle2;
    bool always, below, from, mitred;
    double deduction, result;
  };
  for (Case c : std::vector<Case>{{60, 60, true, false, false, true, 34.641016, 34.641016},
                                  {60, 60, false, true, false, true, 34.641016, 34.641016},
                                  {100, 100, false, true, false, false, -10.579619, 7.053079},
                                  {100, 100, false, false, true, true, -10.579619, -10.579619},
                                  {60, 60, false, false, true, false, 34.641016, -23.094011},
                                  {0, 90, false, false, true, true, 0, 0},
                                  {60, 60, false, false, false, false, 34.641016, -23.094011}}) {
    SCOPED_TRACE(testing::Message() << c.angle1 << " " << c.angle2);
    double r1 = 0, r2 = 0, d1 = 0, d2 = 0, a1 = c.angle1, a2 = c.angle2;
    CalcEndCuts(r1, r2, d1, d2, a1, a2, c.always, c.below, c.from, 100, 40);
    EXPECT_NEAR(d1, c.deduction, 1e-6);
    EXPECT_NEAR(r1, c.result, 1e-6);
    EXPECT_NEAR(d2, c.deduction, 1e-6);
    EXPECT_NEAR(r2, c.result, 1e-6);
    EXPECT_DOUBLE_EQ(a1, c.mitred ? 180 - c.angle1 : c.angle1);
    EXPECT_DOUBLE_EQ(a2, c.mitred ? 180 - c.angle2 : c.angle2);
  }

  // Ends of their own angles, each worked as above (135 degrees: deduction
  // -tan(45) x 60 = -60, square tan(45) x 40 = 40): 60 and 100 add up to
  // 160, mitred only by the below flag; 60 and 135 to 195, by the from flag.
  // 80 and 100 add up to 180 exactly: mitred by the from flag, not by the
  // below flag (80 degrees: deduction -tan(-10) x 60 = 10.579619, square
  // tan(-10) x 40 = -7.053079).
  struct Ends {
    double angle1, angle2;
    bool below, from;
    double deduction1, result1, angleAfter1, deduction2, result2, angleAfter2;
  };
  for (Ends c : std::vector<Ends>{{60, 100, false, false, 34.641016, -23.094011, 60, -10.579619, 7.053079, 100},
                                  {60, 100, true, false, 34.641016, 34.641016, 120, -10.579619, -10.579619, 80},
                                  {60, 100, false, true, 34.641016, -23.094011, 60, -10.579619, 7.053079, 100},
                                  {60, 135, false, true, 34.641016, 34.641016, 120, -60, -60, 45},
                                  {60, 135, true, false, 34.641016, -23.094011, 60, -60, 40, 135},
                                  {80, 100, true, false, 10.579619, -7.053079, 80, -10.579619, 7.053079, 100},
                                  {80, 100, false, true, 10.579619, 10.579619, 100, -10.579619, -10.579619, 80}}) {
    SCOPED_TRACE(testing::Message() << c.angle1 << " " << c.angle2 << " " << c.below << c.from);
    double r1 = 0, r2 = 0, d1 = 0, d2 = 0, a1 = c.angle1, a2 = c.angle2;
    CalcEndCuts(r1, r2, d1, d2, a1, a2, false, c.below, c.from, 100, 40);
    EXPECT_NEAR(d1, c.deduction1, 1e-6);
    EXPECT_NEAR(r1, c.result1, 1e-6);
    EXPECT_NEAR(a1, c.angleAfter1, 1e-9);
    EXPECT_NEAR(d2, c.deduction2, 1e-6);
    EXPECT_NEAR(r2, c.result2, 1e-6);
    EXPECT_NEAR(a2, c.angleAfter2, 1e-9);
  }
}

class SillTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  int16_t SillBar = test::AddStockItem(6000, true);
  int16_t Steel = test::AddStockItem(6000, true);
  int16_t EndCapA = test::AddStockItem(0);
  int16_t EndCapB = test::AddStockItem(0);

  // Reinforcement N: length range 1 (mode 1), its next in the chain, its
  // end clearance and whether its ends may be angled.
  int16_t AddReinforcement(int32_t low, int32_t high, int16_t next, double clearance, bool angled) {
    SetupRecord rec = NewSetupRecord(ReinforcingLayout);
    SetInt32Field(rec, ReinforcingRec::N2, low);
    SetInt32Field(rec, ReinforcingRec::N3, high);
    SetInt16Field(rec, ReinforcingRec::N1, next);
    SetRealField(rec, ReinforcingRec::R1, clearance);
    SetFlagField(rec, ReinforcingRec::G5, angled);
    ListAt(rec, ReinforcingLayout, ReinforcingRec::L1).Links = {Link(Steel)};
    SetupTables.Reinforcing.Block.push_back(std::move(rec));
    SetupTables.ReinforcingCount = CountTableRecords(SetupTables.Reinforcing);
    return static_cast<int16_t>(SetupTables.ReinforcingCount);
  }
  // Sill 2 (sill 1 is "none"): horn 50, mitre extension 30.5.
  int16_t AddSill(int16_t reinforcement) {
    for (int i = 0; i < 2; ++i) {
      SetupRecord rec = NewSetupRecord(SillLayout);
      SetInt32Field(rec, SillRec::N2, 50);
      SetRealField(rec, SillRec::R3, 30.5);
      SetInt16Field(rec, SillRec::N4, reinforcement);
      ItemLink bar = Link(SillBar);
      bar.Extras[0].ExtraFlagA = true;  // holes at the positions of the list
      ListAt(rec, SillLayout, SillRec::L1).Links = {bar};
      ListAt(rec, SillLayout, SillRec::L2).Links = {Link(EndCapA)};
      ListAt(rec, SillLayout, SillRec::L3).Links = {Link(EndCapB)};
      ListAt(rec, SillLayout, SillRec::L4).Links = {Link(EndCapA)};
      ListAt(rec, SillLayout, SillRec::L5).Links = {Link(EndCapB)};
      SetupTables.Sills.Block.push_back(std::move(rec));
    }
    return 2;
  }
};

TEST_F(SillTest, ASillIsLengthenedAtItsEndsAndItsSteelCutFromItsOwnLength) {
  SillPut put;
  put.Sill = AddSill(AddReinforcement(0, 99999, 0, 25, true));
  put.EndCode1 = 3;
  put.EndCode2 = 2;
  put.EndAngle2 = 45;
  put.FirstLength = put.SecondLength = 1000;
  put.Positions = {300, 700};
  put.EndItemSelector1 = true;
  Put2ListSill(put);
  std::vector<PartsListEntry> entries = test::WalkBDList();
  ASSERT_EQ(entries.size(), 3u);
  // The sill: 1000 + horn 50 (square end 1) + extension 30.5 (mitred end 2).
  EXPECT_EQ(entries[0].StockItem, SillBar);
  EXPECT_DOUBLE_EQ(entries[0].Stock.CutLength, 1080.5);
  EXPECT_EQ(entries[0].Stock.Reference, 1);
  // The list moved with the ends: 300 + 50 = 350 to the first position; the
  // hole 350 from the start leaves RoundEps(1080.5 - 350) = 731 to the end.
  EXPECT_EQ(std::vector<int32_t>(entries[0].Holes[0].Values.begin(), entries[0].Holes[0].Values.begin() + 2),
            (std::vector<int32_t>{350, 731}));
  // The end item of the square end, from the second list as selected.
  EXPECT_EQ(entries[1].StockItem, EndCapB);
  EXPECT_DOUBLE_EQ(entries[1].Stock.CutLength, 1);
  // The steel: 1000 less twice the clearance of 25, square at end 1 and
  // mitred at the angled end 2.
  EXPECT_EQ(entries[2].StockItem, Steel);
  EXPECT_DOUBLE_EQ(entries[2].Stock.CutLength, 950);
  EXPECT_EQ(entries[2].Stock.EndCode1, 3);
  EXPECT_EQ(entries[2].Stock.EndCode2, 2);
  EXPECT_DOUBLE_EQ(entries[2].Stock.EndAngle2, 45);

  // Without extensions the sill is its own length; sill 1 is no sill.
  ClearBDList();
  put.NoExtensions = true;
  Put2ListSill(put);
  EXPECT_DOUBLE_EQ(test::WalkBDList()[0].Stock.CutLength, 1000);
  ClearBDList();
  put.Sill = 1;
  Put2ListSill(put);
  EXPECT_TRUE(test::WalkBDList().empty());
  put.Sill = 3;
  EXPECT_THROW(Put2ListSill(put), FatalExit);
}

TEST_F(SillTest, TheReinforcementChainIsWalkedToTheOneThatSuits) {
  // 1 takes 2000-3000 and points to 2, which takes 0-1500 and points back.
  AddReinforcement(2000, 3000, 2, 0, false);
  AddReinforcement(0, 1500, 1, 10, false);
  Put2ListRein(1, 1, 30, 0, 0, -1, 0, 0, 0, 0, 0, 1200);
  std::vector<PartsListEntry> entries = test::WalkBDList();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_DOUBLE_EQ(entries[0].Stock.CutLength, 1180);
  EXPECT_EQ(entries[0].Stock.EndCode1, 3);  // this one has no angled ends
  EXPECT_EQ(entries[0].Stock.Reference, 1);
  ClearBDList();
  Put2ListRein(1, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1800);
  EXPECT_TRUE(test::WalkBDList().empty());
}

TEST_F(SillTest, AReinforcementChainThatLoopsOrLeavesTheTableIsFatal) {
  // 1 -> 2 -> 3 -> 2: never back at 1.
  AddReinforcement(0, 10, 2, 0, false);
  AddReinforcement(0, 10, 3, 0, false);
  AddReinforcement(0, 10, 2, 0, false);
  EXPECT_THROW(Put2ListRein(1, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 500), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "PRICING ERROR in Put2ListRein ");
  EXPECT_THROW(Put2ListRein(9, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 500), FatalExit);
}

TEST_F(SillTest, EndItemsOnlyForSquareEnds) {
  ItemLinkList a = Links({Link(EndCapA)}), b = Links({Link(EndCapB)});
  Put2ListEndItems(2, 0, -1, 0, 0, false, a, b);
  EXPECT_TRUE(test::WalkBDList().empty());
  Put2ListEndItems(3, 0, -1, 7, 0, false, a, b);
  std::vector<PartsListEntry> entries = test::WalkBDList();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].StockItem, EndCapA);
  EXPECT_EQ(entries[0].Component, 7);
  EXPECT_EQ(entries[0].Stock.EndCode1, 3);
}

}  // namespace
}  // namespace kelvor
