// Putting parts: which links apply, their quantities and cut lengths, end
// cuts, and what each of the 18 stock-group types puts.
#include "calc/partslist/putting_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sound.h"
#include "tests/calc/calc_test_support.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::Link;
using test::Links;

// Tests in this class put links into a real parts list and read it back as copies, so they check
// finished entries, not calls. A link's element says what it puts: a positive number is a stock
// item, a negative one a stock group with that number.
class PutTest : public ::testing::Test {
 protected:
  // Stays the first member: Bar's initialiser below adds to the setup, and members are initialised
  // in the order they are declared.
  test::CalcUnits Units;
  // A bar of length 6000; the join tests below exceed it with runs of 7000 and 10000.
  int16_t Bar = test::AddStockItem(6000, true);

  // A put of one component of first length 1000 and second length 900.
  static PutArgs Args() {
    PutArgs a;
    a.Reference = 9;
    a.Finish = 2;
    a.Component = 14;
    a.FlagByte = 3;
    a.Side = 1;
    a.Size1 = 700;
    a.Size2 = 500;
    // The two lengths differ so that a test can tell which of them an entry's length came from.
    // Spacings and length ranges in the tests are worked against the 1000.
    a.FirstLength = 1000;
    a.SecondLength = 900;
    return a;
  }
  static std::vector<PartsListEntry> PutOne(const ItemLink& link, const PutArgs& args = Args()) {
    // Emptying the list first lets a test call this repeatedly and index from 0, and restarts the
    // sequence numbers at 1. It does not empty BDList.CommonItems, which outlives the clearing.
    ClearBDList();
    Put2List(Links({link}), args);
    return test::WalkBDList();
  }
};

TEST_F(PutTest, AStockItemLinkGivesOneEntryWithTheLengthsLessItsDeductions) {
  ItemLink link = Link(Bar);
  link.EndAllowance1 = 10;
  link.EndAllowance2 = 20;
  link.Pivot1 = static_cast<uint8_t>(test::AddConstantPivot(5, 0, 180));
  link.LinkNumber = 41;
  link.Count = 120;  // the girth
  link.Note = CountedText<30>("OUTER FRAME");
  std::vector<PartsListEntry> entries = PutOne(link);
  ASSERT_EQ(entries.size(), 1u);
  const PartsListEntry& e = entries[0];
  // Deductions: (pivot 5 + allowance 10) x 1 = 15 and 20; cut 1000 - 35 = 965, second 900 - 35 = 865.
  EXPECT_DOUBLE_EQ(e.Stock.EndDeduction1, 15);
  EXPECT_DOUBLE_EQ(e.Stock.EndDeduction2, 20);
  EXPECT_DOUBLE_EQ(e.Stock.CutLength, 965);
  EXPECT_DOUBLE_EQ(e.SecondLength, 865);
  EXPECT_EQ(e.Kind, EntryStockItem);
  EXPECT_EQ(e.Quantity, 1);
  EXPECT_EQ(e.StockItem, Bar);
  EXPECT_EQ(e.LinkNumber, 41);
  EXPECT_EQ(e.Sequence, 1);
  EXPECT_EQ(e.Finish, 2);
  EXPECT_EQ(e.Component, 14);
  EXPECT_EQ(e.FlagByte, 3);
  EXPECT_EQ(e.Stock.Reference, 9);
  EXPECT_DOUBLE_EQ(e.Stock.Girth, 120);
  EXPECT_EQ(e.Stock.Size1, 700);
  EXPECT_EQ(e.Stock.Size2, 500);
  EXPECT_EQ(e.Stock.FirstPiece, 1);
  EXPECT_EQ(e.Stock.LastPiece, 1);
  EXPECT_EQ(e.Stock.Joined, 0);
  EXPECT_EQ(e.Stock.Note.str(), "OUTER FRAME");
  EXPECT_EQ(e.HoleBlockCount, 0);
  // A plain stock item leaves the optimisation flag off; the placeholder group types further down
  // turn it on.
  EXPECT_FALSE(BDList.Optimise);

  // A factor of 2 doubles the length and the deductions: (5 + 10) x 2 = 30
  // and 20 x 2 = 40, so the cut is 2000 - 70 = 1930; a fixed length replaces
  // both lengths.
  link.LengthFactor = 2;
  EXPECT_DOUBLE_EQ(PutOne(link)[0].Stock.CutLength, 1930);
  // The fixed length is taken as it stands. The factor of 2 and the allowances are still set on
  // the link, yet neither doubles 1234 nor takes the 70 off it.
  link.FixedLength = 1234;
  EXPECT_DOUBLE_EQ(PutOne(link)[0].Stock.CutLength, 1234);
  EXPECT_DOUBLE_EQ(PutOne(link)[0].SecondLength, 1234);
}

TEST_F(PutTest, QuantityFromTheSpacingTheMultiplierAndTheScriptNumber) {
  struct Case {
    int16_t spacing;
    bool roundUp;
    int16_t multiplier;
    int32_t quantity;  // 0: nothing is put
  };
  // The cut length is 1000: 1000 / 300 = 3.33 and 1000 / 1500 = 0.67.
  for (Case c : std::vector<Case>{{0, false, 1, 1}, {300, false, 1, 3}, {300, true, 1, 4}, {1500, false, 1, 0},
                                  {1500, true, 1, 1}, {300, false, 2, 6}, {0, false, 0, 0}}) {
    // A spacing of 0 counts as one piece. Otherwise the quotient becomes a whole number, downwards
    // or, with RoundUp, upwards: 3.33 gives 3 or 4, and 0.67 gives 0 or 1. A multiplier of 2 turns
    // the 3 into 6. When the result is 0 the link leaves no entry at all, not one of quantity 0.
    ItemLink link = Link(Bar);
    link.PieceLength = c.spacing;
    link.RoundUp = c.roundUp;
    link.Multiplier = c.multiplier;
    std::vector<PartsListEntry> entries = PutOne(link);
    if (c.quantity == 0) {
      EXPECT_TRUE(entries.empty()) << c.spacing;
    } else {
      ASSERT_EQ(entries.size(), 1u) << c.spacing;
      EXPECT_EQ(entries[0].Quantity, c.quantity) << c.spacing;
    }
  }
  // In a conservatory design, times the script's number variable C.
  StructureTable.DesignMode = 5;
  CurrentStructure().Numbers[2] = 4;
  ItemLink link = Link(Bar);
  // Number codes count from 1, so 3 selects Numbers[2]. Its value 4 multiplies a basic quantity of
  // 1, and a value of 0 drops the link.
  link.NumberCode = 3;
  EXPECT_EQ(PutOne(link)[0].Quantity, 4);
  CurrentStructure().Numbers[2] = 0;
  EXPECT_TRUE(PutOne(link).empty());
}

TEST_F(PutTest, WhetherALinkApplies) {
  struct Case {
    const char* what;
    void (*change)(ItemLink&, PutArgs&);
    bool applies;
  };
  // Each case changes one thing about a put of finish 2 and first length 1000 that would otherwise
  // apply. The finish list {3, 0, 2} still matches, so a 0 in the middle does not end the search,
  // and a put with finish 0 passes whatever finishes the link names.
  std::vector<Case> cases = {
      {"plain", [](ItemLink&, PutArgs&) {}, true},
      {"no second dimension passes any range",
       [](ItemLink& l, PutArgs& a) {
         // The second dimension is tested against the link's angle range; -1 stands for having
         // none and skips the test, although it lies outside 10 to 20.
         l.AngleFrom = 10, l.AngleTo = 20;
         a.SecondDimension = -1;
       },
       true},
      {"second dimension in range",
       [](ItemLink& l, PutArgs& a) {
         l.AngleFrom = 10, l.AngleTo = 20;
         a.SecondDimension = 19.5;
       },
       true},
      {"second dimension out of range",
       [](ItemLink& l, PutArgs& a) {
         l.AngleFrom = 10, l.AngleTo = 20;
         // Half a unit past the end is enough to fail: the value is not cut down to 20 before the
         // comparison.
         a.SecondDimension = 20.5;
       },
       false},
      {"first length in a range given backwards",
       [](ItemLink& l, PutArgs&) { l.LengthFrom = 2000, l.LengthTo = 1000; }, true},
      {"first length below the range", [](ItemLink& l, PutArgs&) { l.LengthFrom = 1001; }, false},
      {"no first length", [](ItemLink&, PutArgs& a) { a.FirstLength = 0; }, false},
      {"another finish", [](ItemLink& l, PutArgs&) { l.Finishes[0] = 3; }, false},
      {"a further finish", [](ItemLink& l, PutArgs&) { l.Finishes = {3, 0, 2}; }, true},
      {"any finish", [](ItemLink& l, PutArgs& a) { l.Finishes[0] = 3, a.Finish = 0; }, true},
  };
  for (const Case& c : cases) {
    // Link and arguments are made afresh for each case, so one case's change cannot reach the
    // next.
    ItemLink link = Link(Bar);
    PutArgs args = Args();
    c.change(link, args);
    EXPECT_EQ(PutOne(link, args).size(), c.applies ? 1u : 0u) << c.what;
  }
}

TEST_F(PutTest, TheDesignModeDecidesOnScriptOptions) {
  ItemLink link = Link(Bar);
  link.OptionCode = 2;  // option B
  struct Case {
    uint8_t mode;
    bool optionB;
    bool applies;
  };
  // Modes 0, 1 and 9 ignore the option and put the link with it off. Modes 5 and 6 follow the
  // option: off refuses, on applies. Mode 2 refuses the link even with the option on.
  for (Case c : std::vector<Case>{{0, false, true}, {1, false, true}, {9, false, true}, {5, false, false},
                                  {6, true, true}, {2, true, false}, {4, false, false}}) {
    StructureTable.DesignMode = c.mode;
    // Option codes count from 1, so the link's code 2 is Options[1].
    CurrentStructure().Options[1] = c.optionB;
    EXPECT_EQ(PutOne(link).size(), c.applies ? 1u : 0u) << int(c.mode);
  }
  // In a house design no link applies, even without an option.
  StructureTable.DesignMode = 3;
  EXPECT_TRUE(PutOne(Link(Bar)).empty());
}

TEST_F(PutTest, EndCodesAndAngles) {
  struct Case {
    uint8_t override, linkCode, putCode;
    double angle;
    uint8_t code;
    double kept;
  };
  // The first code that is not 0 wins, in the order override, link, put. The winner then decides
  // whether the angle is kept: 90, 2 and 185 keep it, 3, 4 and 170 give 0. So {0, 2, 3, 30} keeps
  // 30 through the link's 2, while an override of 4 loses it. With code 90, an angle within half a
  // degree of 0 or 90, such as 0.4 or 89.6, also becomes 0.
  for (Case c : std::vector<Case>{{0, 0, 90, 45, 90, 45},
                                  {0, 0, 90, 89.6, 90, 0},
                                  {0, 0, 90, 0.4, 90, 0},
                                  {0, 0, 3, 45, 3, 0},
                                  {0, 2, 3, 30, 2, 30},
                                  {4, 2, 3, 30, 4, 0},
                                  {0, 0, 185, 60, 185, 60},
                                  {0, 0, 170, 60, 170, 0}}) {
    uint8_t code = 0;
    // Starts at a value no case expects, so that an expected 0 proves the call wrote it.
    double angle = -1;
    ResolveEndCut(c.override, c.linkCode, c.putCode, c.angle, code, angle);
    EXPECT_EQ(code, c.code) << int(c.putCode) << " " << c.angle;
    EXPECT_DOUBLE_EQ(angle, c.kept) << int(c.putCode) << " " << c.angle;
  }
  // The entry: its own codes, the dimensions copied, and both swapped.
  ItemLink link = Link(Bar);
  // Only the first end gets a code from the link; the second falls back on the put's code 3. Code
  // 2 is one that keeps its angle, so the 30 below survives.
  link.EndCut1 = 2;
  link.SwitchA = true;
  PutArgs args = Args();
  args.EndCode2 = 3;
  args.EndAngle1 = 30;
  args.Extra1 = 11, args.Extra2 = 12, args.Extra3 = 13, args.Extra4 = 14, args.Extra5 = 15, args.Extra6 = 16;
  PartsListEntry e = PutOne(link, args)[0];
  EXPECT_EQ(e.Stock.EndCode1, 2);
  EXPECT_EQ(e.Stock.EndCode2, 3);
  EXPECT_DOUBLE_EQ(e.Stock.EndAngle1, 30);
  EXPECT_EQ(std::vector<double>({e.Stock.Extra1, e.Stock.Extra2, e.Stock.Extra3, e.Stock.Extra4, e.Stock.Extra5,
                                 e.Stock.Extra6}),
            std::vector<double>({11, 12, 13, 14, 15, 16}));
  // The swap exchanges the ends as wholes: the angle of 30 moves to end 2 together with its code
  // 2, and the first two extra dimensions change places.
  link.SwitchB = true;
  e = PutOne(link, args)[0];
  EXPECT_EQ(e.Stock.EndCode1, 3);
  EXPECT_EQ(e.Stock.EndCode2, 2);
  EXPECT_DOUBLE_EQ(e.Stock.EndAngle2, 30);
  EXPECT_DOUBLE_EQ(e.Stock.Extra1, 12);
  EXPECT_DOUBLE_EQ(e.Stock.Extra2, 11);
  // Without the copy flag the dimensions stay 0.
  link.SwitchA = false;
  EXPECT_DOUBLE_EQ(PutOne(link, args)[0].Stock.Extra3, 0);
}

TEST_F(PutTest, AnElementOutsideTheSetupIsFatal) {
  // 0 is neither an item nor a group, Bar + 1 lies past the last item added, and -1 names a group
  // when none has been added.
  for (int16_t element : {int16_t(0), int16_t(Bar + 1), int16_t(-1)}) {
    PutArgs args = Args();
    args.Origin = 27;
    EXPECT_THROW(PutOne(Link(element), args), FatalExit) << element;
    EXPECT_EQ(test::LastFatalMessage(), "Pricing Error in Put2ListItem_p");
  }
}

TEST_F(PutTest, NothingIsPutWhileSuppressed) {
  // PutOne clears the list after this is set, so the flag has to survive ClearBDList for the put
  // to be suppressed.
  BDList.Suppress = true;
  EXPECT_TRUE(PutOne(Link(Bar)).empty());
}

// Every group type put once from one link (quantity 2 where the type uses
// it) with the entries it gives.
class GroupTypeTest : public PutTest {
 protected:
  int16_t Cap = test::AddStockItem(0);
  int16_t Screw = test::AddStockItem(0);

  // Member links: for the join types the four roles of the bar and a joint
  // part; for the others two items.
  std::vector<ItemLink> MembersFor(int32_t type) {
    // The order matters for these types: the first four members are the bar in its roles, the
    // fifth the joint part. The join test tells them apart by stock item.
    if ((type >= 4 && type <= 6) || (type >= 14 && type <= 17))
      return {Link(Bar), Link(Bar), Link(Bar), Link(Bar), Link(Screw)};
    ItemLink cap = Link(Cap), screw = Link(Screw);
    if (type == 7) cap.Finishes[0] = 2, screw.Finishes[0] = 3;  // one member for finish 2
    return {cap, screw};
  }
  std::vector<PartsListEntry> PutGroup(int32_t type, PutArgs args = Args()) {
    // Every call adds another group, so the one just put is always the last in the table. The link
    // names it by its negated number.
    int16_t group = test::AddStockGroup(type, MembersFor(type));
    ItemLink link = Link(static_cast<int16_t>(-group));
    link.Multiplier = 2;
    link.EndCut1 = 3;
    return PutOne(link, args);
  }
};

TEST_F(GroupTypeTest, KitsPutTheirMembersTheQuantityTimes) {
  std::vector<PartsListEntry> entries = PutGroup(1);
  // Two members times a quantity of 2 gives four entries in the order cap, screw, cap, screw. The
  // quantity repeats the members and is not written into the entries, which hold 1 each.
  ASSERT_EQ(entries.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i].StockItem, i % 2 == 0 ? Cap : Screw);
    EXPECT_EQ(entries[i].Quantity, 1);
    EXPECT_DOUBLE_EQ(entries[i].Stock.CutLength, 1000);
    EXPECT_EQ(entries[i].Stock.EndCode1, 3);  // the group link's end code over the members'
  }
  EXPECT_EQ(entries[3].Sequence, 4);
  // Type 7: only the member for the finish; not exactly one is fatal.
  entries = PutGroup(7);
  // The one matching member is put twice for the link's quantity of 2.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].StockItem, Cap);
  PutArgs args = Args();
  args.Finish = 5;
  EXPECT_THROW(PutGroup(7, args), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "Count Error in Finish Group");
}

TEST_F(GroupTypeTest, ARoofPutReportsAFinishGroupWithoutOneMember) {
  int16_t group = test::AddStockGroup(7, MembersFor(7));
  PutArgs args = Args();
  uint8_t error = 0;
  Put2ListRoof(Links({Link(static_cast<int16_t>(-group))}), args, error);
  EXPECT_EQ(error, 0);
  args.Finish = 5;
  // Same group, but finish 5 now matches no member. Where Put2List throws, the roof put returns
  // and sets the error byte. The list is not cleared between the two puts, so the entry counted at
  // the end is the first put's.
  Put2ListRoof(Links({Link(static_cast<int16_t>(-group))}), args, error);
  EXPECT_EQ(error, 1);
  EXPECT_FALSE(BDList.RoofPuts);
  // Finish 5 suits neither member: nothing was put for it.
  EXPECT_EQ(test::WalkBDList().size(), 1u);
}

TEST_F(GroupTypeTest, PlaceholderTypesLeaveOneEntryForTheOptimisation) {
  for (int32_t type : {2, 3, 8, 9, 10, 11, 12, 13, 19}) {
    // Switched off in each round so that every type has to turn it on itself.
    BDList.Optimise = false;
    std::vector<PartsListEntry> entries = PutGroup(type);
    ASSERT_EQ(entries.size(), 1u) << type;
    // The entry keeps the group's own negated number, not a member's, and the full lengths uncut.
    EXPECT_EQ(entries[0].StockItem, -SetupTables.StockGroupCount) << type;
    EXPECT_EQ(entries[0].Quantity, 2) << type;
    EXPECT_DOUBLE_EQ(entries[0].Stock.CutLength, 1000) << type;
    EXPECT_DOUBLE_EQ(entries[0].SecondLength, 900) << type;
    EXPECT_TRUE(BDList.Optimise) << type;
  }
}

TEST_F(GroupTypeTest, ASizeGroupCutsTheSizesBackAndABeepGroupBeeps) {
  int16_t sizes = test::AddStockGroup(12, {});
  ItemLink reduce = Link(static_cast<int16_t>(-sizes));
  reduce.EndAllowance1 = 40.4;
  reduce.EndAllowance2 = 59.5;
  // Put2List is called directly because both links must belong to one put; PutOne takes a single
  // link.
  ClearBDList();
  Put2List(Links({Link(Bar), reduce}), Args());
  std::vector<PartsListEntry> entries = test::WalkBDList();
  ASSERT_EQ(entries.size(), 2u);
  // Sizes 700 and 500 less RoundEps(40.4) = 40 and RoundEps(59.5) = 60,
  // also for the link before the group.
  EXPECT_EQ(entries[0].Stock.Size1, 660);
  EXPECT_EQ(entries[0].Stock.Size2, 440);
  EXPECT_EQ(entries[1].Stock.Size1, 660);

  // Compared as a difference, since the tone count may already be above 0.
  int before = platform::ToneCount();
  PutGroup(13);
  EXPECT_EQ(platform::ToneCount(), before + 2);  // one error beep, of two tones
}

TEST_F(GroupTypeTest, JoinTypesCutARunLongerThanTheBar) {
  PositionList positions(7, 1000);  // every 1000 mm to the run's end at 7000
  for (int32_t type : {4, 5, 6, 14, 15, 16, 17}) {
    PutArgs args = Args();
    args.FirstLength = 7000;
    args.SecondLength = 7000;
    args.Positions1 = &positions;
    args.Positions2 = &positions;
    std::vector<PartsListEntry> entries = PutGroup(type, args);
    double total = 0;
    int joints = 0;
    // Bar pieces add to the run and anything else counts as a joint. Quantity is left out of the
    // sum: the group link's multiplier is 2, yet the pieces add up to one run of 7000, not 14000.
    for (const PartsListEntry& e : entries) (e.StockItem == Bar ? total += e.Stock.CutLength : ++joints);
    EXPECT_DOUBLE_EQ(total, 7000) << type;
    // 16 and 17 have no list: one piece of 7000 with member 1.
    EXPECT_EQ(joints, type == 16 || type == 17 ? 0 : 1) << type;
    // The piece carries the second length of the whole run, not its share of it.
    EXPECT_DOUBLE_EQ(entries[0].SecondLength, 7000) << type;
  }
}

TEST_F(GroupTypeTest, AGroupPerSidePutsTheMemberOfTheSide) {
  PutArgs args = Args();
  // Sides count from 1, so side 2 takes the second member, the screw. Side 3 has no member in this
  // group of two and is fatal.
  args.Side = 2;
  std::vector<PartsListEntry> entries = PutGroup(18, args);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].StockItem, Screw);
  EXPECT_EQ(entries[0].Quantity, 2);  // the group link's quantity
  EXPECT_DOUBLE_EQ(entries[0].Stock.CutLength, 1000);
  args.Side = 3;
  EXPECT_THROW(PutGroup(18, args), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "Count Error in Put2ListSide");
}

TEST_F(GroupTypeTest, CommonItemsWaitOutsideTheListExceptInWindowModes) {
  // The last argument marks the group as common, which is what sends its entry to the waiting
  // chain in mode 5.
  int16_t group = test::AddStockGroup(8, {Link(Screw)}, true);
  StructureTable.DesignMode = 5;
  std::vector<PartsListEntry> entries = PutOne(Link(static_cast<int16_t>(-group)));
  EXPECT_TRUE(entries.empty());
  ASSERT_EQ(BDList.CommonItems.Nodes.size(), 1u);
  EXPECT_EQ(BDList.CommonItems.Nodes.front().StockItem, -group);
  EXPECT_FALSE(BDList.Optimise);
  StructureTable.DesignMode = 1;
  EXPECT_EQ(PutOne(Link(static_cast<int16_t>(-group))).size(), 1u);
  // Still the entry from the mode 5 put: PutOne's clearing left it waiting, and the put in mode 1
  // went to the list without adding another.
  EXPECT_EQ(BDList.CommonItems.Nodes.size(), 1u);
}

TEST_F(GroupTypeTest, AGroupThatHoldsItselfIsFatalNotEndless) {
  // Groups are numbered from 1, so -2 names the group added on the next line. Group 1 then holds 2
  // and 2 holds 1, and following the members would never end without the loop check.
  int16_t outer = test::AddStockGroup(1, {Link(-2)}, false, "OUTER");
  test::AddStockGroup(1, {Link(static_cast<int16_t>(-outer))}, false, "INNER");
  EXPECT_THROW(PutOne(Link(static_cast<int16_t>(-outer))), FatalExit);
  EXPECT_EQ(test::LastFatalMessage(), "Stock Group Loop in Put2ListGroupMembers");
}

// A key pressed while a run is cut stays for whoever reads next; the run is
// put whole.
TEST_F(GroupTypeTest, AWaitingKeyNeitherEndsNorShortensARun) {
  KeyboardUnitInit();
  platform::InputInit();
  // Pushed after both initialisers have run and before the put, so the key is waiting for the
  // whole time the run is cut.
  platform::PushKey(0x1E, 'a');
  PositionList positions(10, 1000);
  PutArgs args = Args();
  args.FirstLength = 10000;
  args.Positions1 = &positions;
  std::vector<PartsListEntry> entries = PutGroup(4, args);
  double total = 0;
  for (const PartsListEntry& e : entries)
    if (e.StockItem == Bar) total += e.Stock.CutLength;
  EXPECT_DOUBLE_EQ(total, 10000);
  // The key is still there, so the put did not read it.
  EXPECT_TRUE(InputWaiting());
}

}  // namespace
}  // namespace kelvor
