// Ridges and wall plates: which ridges are put, the setup chosen from the
// chain, the pieces between the rafters and what a missing setup leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

class RidgeMembersTest : public RoofMembersTest {
 public:
  void BuildLeanTo() {
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
  }
  static SetupRecord& RidgeSetup(int n) { return *TableRecord(SetupTables.RidgeWallPlates, n); }
};

TEST_F(RidgeMembersTest, ARidgeOfLengthNothingOrOutsideTheRoofGivesNoParts) {
  BuildLeanTo();
  for (int fault = 0; fault < 2; ++fault) {
    Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
    if (fault == 0)
      ridge.Valid = 0;
    else
      ridge.Length = 0;
    InitBDList();
    RoofStep = RoofStepState{};
    DoR_WPs();
    EXPECT_TRUE(WalkBDList().empty()) << fault;
    EXPECT_EQ(RoofStep.Labour.WallPlates, 0) << fault;
    EXPECT_EQ(RoofErrorsSet(), std::vector<int>{}) << fault;
    RunRoofPasses();
  }
}

TEST_F(RidgeMembersTest, AFacetWithoutFullRaftersHasOnePieceChosenByBothEdges) {
  BuildLeanTo();
  // The wall plate's list for a piece between two bell-end edges (gables
  // both) is the tenth; give it the dentil rail to tell it apart.
  ItemLinkList& tenth = ListAt(RidgeSetup(2), RidgeWallPlateLayout, RidgeSetupField::Pieces + 9 * PointerBytes);
  FreeItemLinks(tenth);
  AppendItemLink(tenth, Link(93));
  RunRoofMemberSteps();
  EXPECT_TRUE(EntriesOf(GasketItem).empty());
  std::vector<PartsListEntry> piece = EntriesOf(93);
  ASSERT_EQ(piece.size(), 1u);
  // From gable to gable: 35 + 3000 + 35.
  EXPECT_NEAR(piece[0].Stock.CutLength, 3070, 0.001);
  EXPECT_EQ(piece[0].FlagByte, 1);
}

TEST_F(RidgeMembersTest, TheBarsReachThePlatesCornerAllowancesOfTheirRidgesKind) {
  // The roof system's corner allowances made unlike: at a wall 11 and at a
  // gable 22 under a double-sided ridge, 33 and 44 under a single-sided
  // one. Every ridge and wall-plate setup's bar and tenth piece put stock
  // item 93 alone, without deductions.
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  SetRealField(roof, 76, 11);
  SetRealField(roof, 82, 22);
  SetRealField(roof, 152, 33);
  SetRealField(roof, 158, 44);
  for (int n = 1; n <= CountTableRecords(SetupTables.RidgeWallPlates); ++n)
    for (int field : {RidgeSetupField::Bar, RidgeSetupField::Pieces + 9 * PointerBytes}) {
      ItemLinkList& list = ListAt(RidgeSetup(n), RidgeWallPlateLayout, field);
      FreeItemLinks(list);
      AppendItemLink(list, Link(93));
    }
  // The lean-to's wall plate, single-sided, ends in gables: 44 + 3000 + 44,
  // the bar and the one piece between the gables alike.
  BuildLeanTo();
  RunRoofMemberSteps();
  std::vector<PartsListEntry> parts = EntriesOf(93);
  ASSERT_EQ(parts.size(), 2u);
  for (const PartsListEntry& e : parts) EXPECT_NEAR(e.Stock.CutLength, 3088, 0.001);
  // The Edwardian's ridge, double-sided, runs 1500 from the house wall to
  // the hips' point: 11 + 1500.
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  ASSERT_TRUE(CurrentStructure().Ridges.Nodes.front().DoubleSided);
  InitBDList();
  RunRoofMemberSteps();
  const int16_t ridge = CurrentStructure().Ridges.Nodes.front().MemberNumber;
  std::vector<PartsListEntry> bar = EntriesOf(93, ridge);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(bar[0].Stock.CutLength, 1511, 0.001);
}

TEST_F(RidgeMembersTest, RoofOption3ChoosesTheAlternativeItemsOfASetupThatHasThem) {
  // Every setup has the alternative flag, its alternative items put stock
  // item 91 and its plain items 92.
  for (int n = 1; n <= CountTableRecords(SetupTables.RidgeWallPlates); ++n) {
    SetFlagField(RidgeSetup(n), RidgeSetupField::AlternativeBar, true);
    for (auto [field, item] : {std::pair{RidgeSetupField::AlternativeBarItems, 91}, {RidgeSetupField::PlainBarItems, 92}}) {
      ItemLinkList& list = ListAt(RidgeSetup(n), RidgeWallPlateLayout, field);
      FreeItemLinks(list);
      AppendItemLink(list, Link(static_cast<int16_t>(item)));
    }
  }
  BuildLeanTo();
  const int16_t plate = CurrentStructure().Ridges.Nodes.front().MemberNumber;
  for (uint8_t option : {0, 1}) {
    SCOPED_TRACE(int(option));
    // Options 1, 2, 4 and 5 set the other way from option 3.
    CurrentStructure().RoofOptions = {static_cast<uint8_t>(!option), static_cast<uint8_t>(!option), option,
                                      static_cast<uint8_t>(!option), static_cast<uint8_t>(!option)};
    InitBDList();
    RunRoofMemberSteps();
    EXPECT_EQ(EntriesOf(91, plate).size(), option ? 1u : 0u);
    EXPECT_EQ(EntriesOf(92, plate).size(), option ? 0u : 1u);
  }
  // Without the setup's flag the option does nothing.
  SetFlagField(RidgeSetup(2), RidgeSetupField::AlternativeBar, false);
  InitBDList();
  RunRoofMemberSteps();
  EXPECT_TRUE(EntriesOf(91, plate).empty());
  EXPECT_EQ(EntriesOf(92, plate).size(), 1u);
}

TEST_F(RidgeMembersTest, ASetupFitsByItsPitchRangeAndItsBellEndsInEitherOrder) {
  BuildLeanTo();
  RoofSegment facet;
  facet.Pitch = 30;
  facet.RoofCalc.BellEnds = {2, 0};
  SetupRecord& ridge = RidgeSetup(1);
  SetInt16Field(ridge, RidgeSetupField::Next, 0);
  struct Case {
    double Low, High;
    int Pair1, Pair2;
    int Chosen;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0, 1},
                                         {0, 0, 0, 7, 1},
                                         {20, 40, 2, 0, 1},
                                         {0, 0, 0, 2, 1},
                                         {0, 0, 2, 3, 0},
                                         {35, 40, 0, 0, 0},
                                         {30.0005, 40, 0, 0, 1}}) {
    SetRealField(ridge, RidgeSetupField::PitchLow, c.Low);
    SetRealField(ridge, RidgeSetupField::PitchHigh, c.High);
    SetInt16Field(ridge, RidgeSetupField::BellEndPair, c.Pair1);
    SetInt16Field(ridge, RidgeSetupField::BellEndPair + Int16Bytes, c.Pair2);
    EXPECT_EQ(ChooseRidgeSetup(1, facet), c.Chosen) << c.Low << " " << c.High << " " << c.Pair1 << c.Pair2;
  }
  // The chain goes on to the next setup that fits.
  SetRealField(ridge, RidgeSetupField::PitchLow, 35);
  SetInt16Field(ridge, RidgeSetupField::Next, 2);
  SetInt16Field(RidgeSetup(2), RidgeSetupField::Next, 1);
  EXPECT_EQ(ChooseRidgeSetup(1, facet), 2);
  EXPECT_EQ(ChooseRidgeSetup(0, facet), 0);
}

TEST_F(RidgeMembersTest, AWallPlateWithoutASetupKeepsOnlyTheRoofSystemsItems) {
  BuildLeanTo();
  SetInt16Field(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemRec::WallPlateRWP, 0);
  for (double p : {600.0, 1200.0}) PlaceRafter(3, p);
  RunRoofPasses();
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(WallPlateSetupError), 1);
  EXPECT_EQ(RoofErrorByte(RidgeSetupError), 0);
  EXPECT_TRUE(EntriesOf(WallPlateItem).empty());
  EXPECT_TRUE(EntriesOf(GasketItem).empty());
  // The fixed items: 20 screws for the wall plate's 800 above the eaves.
  std::vector<PartsListEntry> screws = EntriesOf(70);
  ASSERT_EQ(screws.size(), 1u);
  EXPECT_EQ(screws[0].Quantity, 20);
  EXPECT_NEAR(screws[0].Stock.CutLength, 800, 0.001);
  EXPECT_EQ(RoofStep.Labour.WallPlates, 1);
}

}  // namespace
}  // namespace kelvor
