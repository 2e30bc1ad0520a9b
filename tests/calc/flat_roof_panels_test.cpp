// The panels of a solid roof on the hand-worked lean-to of 3000 x 2000: the
// setup chosen by the facet's size, the panels across and along, and the
// joints and items that go with them.
#include <gtest/gtest.h>

#include "calc/roof/flat_roof_panels.h"
#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

// The facet up its slope: the rafter from the eave to the wall plate,
// 2130.421, and the overhang along the slope, 172.753 (worked in the lean-to
// test): 2303.174.
constexpr double SlopeLength = 2303.174;
// Across: the eave of 3000; the lean-to's facet has no extensions.
constexpr double Width = 3000;

// Demo stock items the four lists put: joints, panels, items along the
// facet and items across it.
constexpr int16_t JointItem = 70, PanelItem = 74, LengthItem = 75, WidthItem = 100;

class FlatRoofPanelsTest : public RoofMembersTest {
 public:
  void SetUp() override {
    RoofMembersTest::SetUp();
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
    RunRoofMemberSteps();
    InitBDList();
    // The setups these tests add are numbered from 1: the demo's own flat
    // roofing, which no roof system names, goes.
    ASSERT_FALSE(SetupTables.FlatRoofs.ListForm);
    SetupTables.FlatRoofs.Block.clear();
  }

  // A setup of panels PanelWidth across and PanelLength along that takes
  // facets up to MaxWidth wide; Next links the chain.
  static int16_t AddSetup(double panelWidth, double panelLength, double maxWidth, int16_t next = 0) {
    SetupRecord rec = NewSetupRecord(FlatRoofLayout);
    SetInt16Field(rec, FlatRoofRec::F1, next);
    SetRealField(rec, FlatRoofRec::F3, panelLength);
    SetRealField(rec, FlatRoofRec::F4, panelWidth);
    SetRealField(rec, FlatRoofRec::F6, 0);
    SetRealField(rec, FlatRoofRec::F7, 0);
    SetRealField(rec, FlatRoofRec::F8, 10000);
    SetRealField(rec, FlatRoofRec::F9, maxWidth);
    ListAt(rec, FlatRoofLayout, FlatRoofRec::L1) = Links({Link(JointItem)});
    ListAt(rec, FlatRoofLayout, FlatRoofRec::L2) = Links({Link(PanelItem)});
    ListAt(rec, FlatRoofLayout, FlatRoofRec::L3) = Links({Link(LengthItem)});
    ListAt(rec, FlatRoofLayout, FlatRoofRec::L4) = Links({Link(WidthItem)});
    SetupTables.FlatRoofs.Block.push_back(std::move(rec));
    return static_cast<int16_t>(CountTableRecords(SetupTables.FlatRoofs));
  }
  static void UseSetup(int16_t n) {
    SetInt16Field(*TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber), RoofSystemRec::FlatRoof,
                  n);
  }
  static int32_t Count(int16_t item) {
    int32_t n = 0;
    for (const PartsListEntry& e : EntriesOf(item)) n += e.Quantity;
    return n;
  }
};

TEST_F(FlatRoofPanelsTest, TheFacetIsTheHandWorkedOne) {
  const RoofSegment& facet = Segment(3);
  EXPECT_NEAR(facet.TrueEaveLength, Width, 0.001);
  EXPECT_NEAR(facet.StartExtension + facet.EndExtension, 0, 0.001);
}

TEST_F(FlatRoofPanelsTest, PanelsAcrossAreCountedWithinTheTolerance) {
  // The facet 1.0005 panel widths wide takes one panel across, 1.01 two; up
  // the slope 2303.174 / 1000 gives 3 panels along.
  struct Case {
    double Widths;
    int32_t Across;
  } cases[] = {{1, 1}, {1.0005, 1}, {1.01, 2}, {2.5, 3}};
  for (const Case& c : cases) {
    InitBDList();
    UseSetup(AddSetup(Width / c.Widths, 1000, 10000));
    DoFlatRoofPanels();
    EXPECT_EQ(Count(PanelItem), c.Across * 3) << c.Widths;
    EXPECT_EQ(Count(JointItem), c.Across - 1) << c.Widths;
    EXPECT_EQ(Count(LengthItem), 1);
    EXPECT_EQ(Count(WidthItem), 1);
  }
}

TEST_F(FlatRoofPanelsTest, EachPanelAndJointIsTheFullSlopeAndTheWidthItemsTheWidth) {
  UseSetup(AddSetup(1000, 1000, 10000));
  DoFlatRoofPanels();
  for (int16_t item : {JointItem, PanelItem, LengthItem})
    for (const PartsListEntry& e : EntriesOf(item)) EXPECT_NEAR(e.Stock.CutLength, SlopeLength, 0.001) << item;
  ASSERT_EQ(EntriesOf(WidthItem).size(), 1u);
  EXPECT_NEAR(EntriesOf(WidthItem)[0].Stock.CutLength, Width, 0.001);
  EXPECT_EQ(Segment(3).RoofCalc.FlatRoofSetup, 1);
  EXPECT_EQ(RoofErrorByte(SolidPanelError3), 0);
}

TEST_F(FlatRoofPanelsTest, TheFirstSetupOfTheChainThatTakesTheFacetIsUsed) {
  // 1 is too narrow and leads to 2, which takes the facet.
  const int16_t narrow = AddSetup(500, 1000, 2000, 2);
  AddSetup(1500, 1000, 10000);
  UseSetup(narrow);
  DoFlatRoofPanels();
  EXPECT_EQ(Segment(3).RoofCalc.FlatRoofSetup, 2);
  EXPECT_EQ(Count(PanelItem), 2 * 3);
}

TEST_F(FlatRoofPanelsTest, AChainThatComesBackWithoutAFitSetsTheErrorAndPutsNothing) {
  // 1 -> 2 -> 1, neither wide enough.
  const int16_t first = AddSetup(500, 1000, 2000, 2);
  AddSetup(500, 1000, 2500, first);
  UseSetup(first);
  DoFlatRoofPanels();
  EXPECT_EQ(RoofErrorByte(SolidPanelError3), 1);
  EXPECT_TRUE(WalkBDList().empty());
}

TEST_F(FlatRoofPanelsTest, AFacetThatIsNotProperIsSkippedAndKeepsItsSetup) {
  UseSetup(AddSetup(1000, 1000, 10000));
  Segment(3).Proper = 0;
  Segment(3).RoofCalc.FlatRoofSetup = 9;
  DoFlatRoofPanels();
  EXPECT_TRUE(WalkBDList().empty());
  EXPECT_EQ(Segment(3).RoofCalc.FlatRoofSetup, 9);
  EXPECT_EQ(RoofErrorByte(SolidPanelError3), 0);
}

TEST_F(FlatRoofPanelsTest, APanelOfNoSizeCannotCoverTheFacet) {
  UseSetup(AddSetup(0, 1000, 10000));
  DoFlatRoofPanels();
  EXPECT_EQ(RoofErrorByte(SolidPanelError3), 1);
  EXPECT_TRUE(WalkBDList().empty());
}

}  // namespace
}  // namespace kelvor
