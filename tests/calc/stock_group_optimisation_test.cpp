// Stock-group placeholders replaced by stock items, and nearly equal cut
// lengths grouped, against demands worked out by hand.
#include "calc/partslist/stock_group_optimisation.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/calc/calc_test_support.h"

namespace kelvor {
namespace {

using test::Link;

class OptimiseTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;

  // A placeholder of Group as a put leaves it.
  static void PutPlaceholder(int16_t group, int32_t quantity, double length, int16_t finish = 0) {
    PutPlaceholder(group, quantity, length, length, finish);
  }
  // One whose cut length and second length differ.
  static void PutPlaceholder(int16_t group, int32_t quantity, double cut, double second, int16_t finish) {
    NewBDRecord();
    PartsListEntry& e = *CurrentBDRecord();
    e.Kind = EntryStockItem;
    e.StockItem = static_cast<int16_t>(-group);
    e.Quantity = quantity;
    e.Stock.CutLength = cut;
    e.SecondLength = second;
    e.Finish = finish;
  }
  // The entries the optimisation made: those after the placeholders.
  static std::vector<PartsListEntry> Made(std::size_t placeholders) {
    std::vector<PartsListEntry> all = test::WalkBDList();
    for (std::size_t i = 0; i < placeholders; ++i) EXPECT_EQ(all.at(i).StockItem, 0) << i;
    return std::vector<PartsListEntry>(all.begin() + static_cast<std::ptrdiff_t>(placeholders), all.end());
  }
  struct Bought {
    int16_t Item;
    int32_t Quantity;
    double Length;
    bool operator==(const Bought&) const = default;
  };
  static std::vector<Bought> Summary(const std::vector<PartsListEntry>& entries) {
    std::vector<Bought> out;
    for (const PartsListEntry& e : entries) {
      EXPECT_EQ(e.Kind, EntryStockItem);
      EXPECT_EQ(e.Finish, 0);
      EXPECT_EQ(e.Stock.CutLength, e.SecondLength);
      out.push_back({e.StockItem, e.Quantity, e.Stock.CutLength});
    }
    return out;
  }
};

TEST_F(OptimiseTest, LengthGroupsBuyTheLeastLengthThatCoversTheNeed) {
  // 7000 from bars of 6000 and 5000: 2 x 5000 = 10000 is less than 6000 +
  // 5000 = 11000 and 2 x 6000 = 12000.
  int16_t long6 = test::AddStockItem(6000, true), long5 = test::AddStockItem(5000, true);
  int16_t group = test::AddStockGroup(2, {Link(long6), Link(long5)});
  PutPlaceholder(group, 1, 7000);
  EXPECT_FALSE(OptimiseStockGroups());
  EXPECT_EQ(Summary(Made(1)), (std::vector<Bought>{{long5, 2, 5000}}));
  EXPECT_EQ(test::WalkBDList()[1].Sequence, 1);

  // 2 x 2500 + 2000 = 7000 from 4000 and 3000: one of each, exactly; the
  // last member's entry first.
  ClearBDList();
  int16_t long4 = test::AddStockItem(4000, true), long3 = test::AddStockItem(3000, true);
  group = test::AddStockGroup(2, {Link(long4), Link(long3)});
  PutPlaceholder(group, 2, 2500);
  PutPlaceholder(group, 1, 2000);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(2)), (std::vector<Bought>{{long3, 1, 3000}, {long4, 1, 4000}}));
}

TEST_F(OptimiseTest, OfTwoCombinationsOfTheSameTotalTheFirstFoundWins) {
  // 6000 from bars of 3000 (first) and 2000: the search turns the 2000s
  // fastest and meets 3 x 2000 = 6000 before 2 x 3000 = 6000.
  int16_t long3 = test::AddStockItem(3000, true), long2 = test::AddStockItem(2000, true);
  int16_t group = test::AddStockGroup(2, {Link(long3), Link(long2)});
  PutPlaceholder(group, 1, 6000);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(1)), (std::vector<Bought>{{long2, 3, 2000}}));
  // Listed the other way round, the 3000s turn fastest: 2 x 3000.
  ClearBDList();
  group = test::AddStockGroup(2, {Link(long2), Link(long3)});
  PutPlaceholder(group, 1, 6000);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(1)), (std::vector<Bought>{{long3, 2, 3000}}));
}

TEST_F(OptimiseTest, LengthGroupsNeedTheSecondLengthsAndTotalGroupsSumBoth) {
  // Two pieces cut at 1500 whose second lengths are 1800: a need of 3600,
  // which one 3000 bar does not cover (the cut lengths, 3000, would be).
  int16_t long3 = test::AddStockItem(3000, true), long4 = test::AddStockItem(4000, true);
  int16_t group = test::AddStockGroup(2, {Link(long3), Link(long4)});
  PutPlaceholder(group, 2, 1500, 1800, 0);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(1)), (std::vector<Bought>{{long4, 1, 4000}}));
  // A total group sums each apart: 2 x 1500 + 1000 = 4000 cut, 2 x 1800 +
  // 1250 = 4850 second.
  ClearBDList();
  int16_t sealant = test::AddStockItem(0);
  int16_t total = test::AddStockGroup(9, {Link(sealant)});
  PutPlaceholder(total, 2, 1500, 1800, 0);
  PutPlaceholder(total, 1, 1000, 1250, 0);
  OptimiseStockGroups();
  const std::vector<PartsListEntry> made = Made(2);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(std::make_tuple(made[0].StockItem, made[0].Quantity, made[0].Stock.CutLength, made[0].SecondLength),
            std::make_tuple(sealant, 1, 4000.0, 4850.0));
}

TEST_F(OptimiseTest, TheExactRestOfALongPieceGoesIntoTheBarOfItsLength) {
  // Bars of 6000, 5000 and 4000; pieces of 11000 and 3000 (cut and second
  // length alike). 11000: no bar holds it, a 6000 and the 5000 left into a
  // 5000 exactly, which has no room left; 3000 into a 4000.
  int16_t long6 = test::AddStockItem(6000, true), long5 = test::AddStockItem(5000, true),
          long4 = test::AddStockItem(4000, true);
  int16_t group = test::AddStockGroup(3, {Link(long6), Link(long5), Link(long4)});
  PutPlaceholder(group, 1, 3000);
  PutPlaceholder(group, 1, 11000);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(2)), (std::vector<Bought>{{long6, 1, 6000}, {long5, 1, 5000}, {long4, 1, 4000}}));
  // A rest that leaves room takes the longest pieces that fit: 7000 is a
  // 6000 and 1000 into a 4000, with the 2500 and the 500 beside it; the
  // 2000 goes into a 4000 of its own.
  ClearBDList();
  for (double piece : {500, 2000, 2500, 7000}) PutPlaceholder(group, 1, piece);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(4)), (std::vector<Bought>{{long6, 1, 6000}, {long4, 1, 4000}, {long4, 1, 4000}}));
}

// The memory the optimisation takes for its work may move the list to its
// file in the middle of the walk: the same entries come out.
TEST_F(OptimiseTest, AListThatSpillsWhileOptimisedGivesTheSameEntries) {
  int16_t long4 = test::AddStockItem(4000, true), long3 = test::AddStockItem(3000, true);
  int16_t group = test::AddStockGroup(2, {Link(long4), Link(long3)});
  auto run = [&](bool squeezed) {
    ClearBDList();
    for (int i = 0; i < 6; ++i) PutPlaceholder(group, 1, 1000 + 100 * i);
    // Entries enough that the memory they give back holds the work chain.
    for (int i = 0; i < 8; ++i) NewBDRecord();
    if (squeezed) test::LeaveRoomFor(0);
    OptimiseStockGroups();
    return test::WalkBDList();
  };
  std::vector<PartsListEntry> inMemory = run(false);
  std::vector<PartsListEntry> spilled = run(true);
  EXPECT_TRUE(BDList.Spilled);
  EXPECT_EQ(spilled, inMemory);
  // 1000 + 1100 + ... + 1500 = 7500: 1 x 4000 + 2 x 3000 = 10000 would be
  // more than 3 x 3000 = 9000 and 2 x 4000 = 8000; 4000 + 3000 is short.
  std::vector<PartsListEntry> made = Made(6);
  ASSERT_EQ(made.size(), 9u);
  made.erase(made.begin(), made.begin() + 8);
  EXPECT_EQ(Summary(made), (std::vector<Bought>{{long4, 2, 4000}}));
}

TEST_F(OptimiseTest, CountGroupsBuyBoxes) {
  // 7 pieces in boxes of 5 and 2: 5 + 2 = 7. Boxes are priced each: length 1.
  int16_t box5 = test::AddStockItem(5), box2 = test::AddStockItem(2);
  int16_t group = test::AddStockGroup(8, {Link(box5), Link(box2)});
  PutPlaceholder(group, 4, 1);
  PutPlaceholder(group, 3, 1);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(2)), (std::vector<Bought>{{box2, 1, 1}, {box5, 1, 1}}));
}

TEST_F(OptimiseTest, CutGroupsCutThePiecesFromBars) {
  // Pieces 4000, 3000, 2000, 1000 from bars of 6000 and 5000: 4000 into a
  // 5000 with the 1000; 3000 into a 5000 with the 2000.
  int16_t long6 = test::AddStockItem(6000, true), long5 = test::AddStockItem(5000, true);
  int16_t group = test::AddStockGroup(3, {Link(long6), Link(long5)});
  for (double piece : {1000, 3000, 2000, 4000}) PutPlaceholder(group, 1, piece);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(4)), (std::vector<Bought>{{long5, 1, 5000}, {long5, 1, 5000}}));
  // A piece of 7000 is longer than any bar: a 6000, and the 1000 left into a 5000.
  ClearBDList();
  PutPlaceholder(group, 1, 7000);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(1)), (std::vector<Bought>{{long6, 1, 6000}, {long5, 1, 5000}}));
}

TEST_F(OptimiseTest, CutGroupsCutEachPieceAtItsCutLengthNotItsOverallLength) {
  // The demo Victorian's five gutter runs: cut at 2264 and 1444 between the
  // corner pieces, 2600 and 1700 long overall. Cut at the cut lengths from
  // bars of 4000 and 2000: 2264 into a 4000 with a 1444 (292 left), the
  // other 2264 into a 4000 with the second 1444, the last 1444 into a 2000:
  // 10 metres. At the overall lengths no 1700 would fit beside a 2600 and
  // it would take 2 x 4000 + 3 x 2000 = 14 metres.
  int16_t long4 = test::AddStockItem(4000, true), long2 = test::AddStockItem(2000, true);
  int16_t group = test::AddStockGroup(3, {Link(long4), Link(long2)});
  for (double cut : {2264, 2264, 1444, 1444, 1444}) {
    PutPlaceholder(group, 1, cut);
    CurrentBDRecord()->SecondLength = cut > 2000 ? 2600 : 1700;
    RewriteBDRecord();
  }
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(5)), (std::vector<Bought>{{long4, 1, 4000}, {long4, 1, 4000}, {long2, 1, 2000}}));
}

TEST_F(OptimiseTest, TotalAndRangeGroups) {
  int16_t sealant = test::AddStockItem(0), primer = test::AddStockItem(0);
  int16_t total = test::AddStockGroup(9, {Link(sealant), Link(primer)});
  PutPlaceholder(total, 2, 1500);
  PutPlaceholder(total, 1, 1000);
  OptimiseStockGroups();
  // 2 x 1500 + 1 x 1000 = 4000 for each member.
  EXPECT_EQ(Summary(Made(2)), (std::vector<Bought>{{sealant, 1, 4000}, {primer, 1, 4000}}));

  // 7 pieces in packs of 5, range 1 to 100: 2 packs rounded up, 1 down.
  for (auto [type, packs] : std::vector<std::pair<int32_t, int32_t>>{{10, 2}, {11, 1}}) {
    ClearBDList();
    int16_t packed = test::AddStockGroup(type, {Link(sealant)});
    test::SetGroupRange(packed, 1, 100, 5);
    PutPlaceholder(packed, 7, 300);
    OptimiseStockGroups();
    EXPECT_EQ(Summary(Made(1)), (std::vector<Bought>{{sealant, packs, 1}})) << type;
    // Outside the range nothing is bought.
    ClearBDList();
    test::SetGroupRange(packed, 10, 100, 5);
    PutPlaceholder(packed, 7, 300);
    OptimiseStockGroups();
    EXPECT_TRUE(Made(1).empty()) << type;
  }
}

TEST_F(OptimiseTest, GroupsWithoutOptimisationStayUnpriced) {
  int16_t item = test::AddStockItem(0);
  for (int32_t type : {12, 13}) {
    ClearBDList();
    int16_t group = test::AddStockGroup(type, {Link(item)});
    PutPlaceholder(group, 3, 500);
    OptimiseStockGroups();
    std::vector<PartsListEntry> all = test::WalkBDList();
    ASSERT_EQ(all.size(), 2u);
    for (const PartsListEntry& e : all) {
      EXPECT_EQ(e.StockItem, 0);
      EXPECT_EQ(e.Quantity, 3);
    }
  }
}

TEST_F(OptimiseTest, EachFinishIsOptimisedOnItsOwn) {
  int16_t white = test::AddStockItem(6000, true), brown = test::AddStockItem(6000, true);
  ItemLink whiteLink = Link(white), brownLink = Link(brown);
  whiteLink.Finishes[0] = 1;
  brownLink.Finishes[0] = 2;
  int16_t group = test::AddStockGroup(2, {whiteLink, brownLink});
  PutPlaceholder(group, 1, 5000, 1);
  PutPlaceholder(group, 1, 8000, 2);
  OptimiseStockGroups();
  EXPECT_EQ(Summary(Made(2)), (std::vector<Bought>{{white, 1, 6000}, {brown, 2, 6000}}));
}

TEST_F(OptimiseTest, BarsWithoutALengthAreRefused) {
  for (int32_t length : {0, -6000}) {
    ClearBDList();
    int16_t bad = test::AddStockItem(length, true), good = test::AddStockItem(6000, true);
    int16_t group = test::AddStockGroup(2, {Link(good), Link(bad)});
    PutPlaceholder(group, 1, 7000);
    EXPECT_THROW(OptimiseStockGroups(), FatalExit) << length;
    EXPECT_EQ(test::LastFatalMessage(), "Zero Length\\Box Size in Stock Group");
  }
}

TEST_F(OptimiseTest, TheBarSearchIsBoundedAndStillCoversTheNeed) {
  std::vector<ItemLink> members;
  for (int32_t length : {7, 11, 13, 17, 19}) members.push_back(Link(test::AddStockItem(length)));
  int16_t group = test::AddStockGroup(8, members);
  PutPlaceholder(group, 100000, 1);
  EXPECT_TRUE(OptimiseStockGroups());
  double boxes = 0;
  for (const PartsListEntry& e : Made(1))
    boxes += e.Quantity * GetInt32Field(*StockItemRecord(e.StockItem), StockItemRec::StockLength);
  EXPECT_GE(boxes, 100000);
  // The first combination the search meets is 5264 of the 19 box (5264 x 19
  // = 100016, the least of them past 100000), and the fallback without one
  // buys the same: what is bought is never more.
  EXPECT_LE(boxes, 100016);
}

TEST_F(OptimiseTest, NearlyEqualCutLengthsAreGrouped) {
  int16_t grouped = test::AddStockItem(6000, true, true), plain = test::AddStockItem(6000, true);
  auto put = [](int16_t item, double length) {
    NewBDRecord();
    CurrentBDRecord()->Kind = EntryStockItem;
    CurrentBDRecord()->StockItem = item;
    CurrentBDRecord()->Stock.CutLength = length;
  };
  put(grouped, 1200);
  put(grouped, 1201.4);
  put(grouped, 1201.6);
  put(plain, 1200.5);
  put(grouped, 1200.0004);
  GroupCutLengths();
  std::vector<PartsListEntry> all = test::WalkBDList();
  EXPECT_DOUBLE_EQ(all[1].Stock.CutLength, 1200);
  EXPECT_EQ(all[1].LengthGrouped, 1);
  EXPECT_DOUBLE_EQ(all[2].Stock.CutLength, 1201.6);
  EXPECT_EQ(all[2].LengthGrouped, 0);
  EXPECT_DOUBLE_EQ(all[3].Stock.CutLength, 1200.5);  // its item does not group
  EXPECT_EQ(all[4].LengthChecked, 1);                // equal to 1200 within 0.001
  EXPECT_EQ(all[4].LengthGrouped, 0);

  // An entry at 1200 after one at 1201.4 is not changed.
  ClearBDList();
  put(grouped, 1201.4);
  put(grouped, 1200);
  GroupCutLengths();
  all = test::WalkBDList();
  EXPECT_DOUBLE_EQ(all[1].Stock.CutLength, 1200);
  EXPECT_EQ(all[1].LengthGrouped, 0);
}

}  // namespace
}  // namespace kelvor
