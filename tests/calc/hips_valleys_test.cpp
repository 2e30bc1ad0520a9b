// Hips, valleys, displaced hips and the rafters that carry bell-end edges:
// their setups numbered before anything is cut, and their bars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

constexpr double Rad = M_PI / 180;

class HipsValleysTest : public RoofMembersTest {
 public:
  static SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, 1); }
  static SetupRecord& Hip(int n) { return *TableRecord(SetupTables.Hips, n); }
};

TEST_F(HipsValleysTest, AHipWhoseAngleFitsNoSetupOfALoopingChainGetsNone) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));  // the Edwardian's hips stand at 90
  // Both demo hips now cover 100 to 180 only; the chain 1 -> 2 -> 2 never
  // comes back to 1.
  SetRealField(Hip(1), HipField::AngleLow, 100);
  SetInt16Field(Hip(2), HipField::Next, 2);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(HipSetupError), 1);
  EXPECT_EQ(RoofStep.Labour.Hips, 2);  // counted all the same
  EXPECT_EQ(Segment(3).RoofCalc.EdgeSetups[0], 0);
  EXPECT_EQ(Segment(2).RoofCalc.EdgeSetups[1], 0);
  EXPECT_TRUE(EntriesOf(HipBarItem).empty());
  // With the chain closed again the second hip is found for 135 degrees.
  RoofSegment facet;
  SetInt16Field(Hip(2), HipField::Next, 1);
  EXPECT_EQ(ChooseHipSetup(facet, 135), 2);
  EXPECT_EQ(ChooseHipSetup(facet, 90), 0);
}

TEST_F(HipsValleysTest, AHipOfABellEndTakesTheFootStyleOfItsFanRow) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  // Every hip setup's bar puts the hip bar alone, with no end codes of its
  // own; every row of every bell end gives the hip's foot style 2 (square
  // to the hip's slope: 90 - its pitch), then style 4 (180 - the hip's
  // corner with the eave in the facet's plane). A row's byte K3 is the hip
  // foot's style.
  for (int n = 1; n <= CountTableRecords(SetupTables.Hips); ++n) {
    ItemLinkList& bar = ListAt(Hip(n), HipLayout, HipField::Bar);
    FreeItemLinks(bar);
    AppendItemLink(bar, Link(HipBarItem));
  }
  for (uint8_t style : {2, 4}) {
    SCOPED_TRACE(int(style));
    for (int n = 1; n <= CountTableRecords(SetupTables.BellEnds); ++n)
      for (int row = 1; row <= 10; ++row) SetByteField(*TableRecord(SetupTables.BellEnds, n), FanRow(row) + BellEndRow::K(3), style);
    InitBDList();
    RunRoofMemberSteps();
    int hips = 0;
    for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
      if (!s.HipAtStart || s.RoofCalc.BellEnds[0] <= 0) continue;
      ++hips;
      const std::vector<PartsListEntry> bar = EntriesOf(HipBarItem, s.StartMember);
      ASSERT_EQ(bar.size(), 1u) << s.OwnNumber;
      EXPECT_EQ(bar[0].Stock.EndCode1, 2) << s.OwnNumber;
      EXPECT_NEAR(bar[0].Stock.EndAngle1, style == 2 ? 90 - s.StartEdgePitch : 180 - s.TrueStartCornerAngle, 1e-9)
          << s.OwnNumber;
    }
    EXPECT_GE(hips, 2);
  }
}

TEST_F(HipsValleysTest, AHipsTopStyleCutsItsTopAtThePitchOrHalfItsComplement) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // The Edwardian's hips rise at 20.08 (worked in the rafter tests): top
  // style 2 cuts the top at 20.08 + 90 = 110.08, style 3 at (90 - 20.08) /
  // 2 = 34.96.
  ASSERT_NEAR(Segment(3).StartEdgePitch, 20.08, 0.005);
  for (int n = 1; n <= CountTableRecords(SetupTables.Hips); ++n) {
    ItemLinkList& bar = ListAt(Hip(n), HipLayout, HipField::Bar);
    FreeItemLinks(bar);
    AppendItemLink(bar, Link(HipBarItem));
  }
  for (auto [style, angle] : {std::pair{2, 110.08}, {3, 34.96}}) {
    SCOPED_TRACE(style);
    for (int n = 1; n <= CountTableRecords(SetupTables.Hips); ++n) SetInt16Field(Hip(n), HipField::TopStyle, style);
    InitBDList();
    RunRoofMemberSteps();
    const std::vector<PartsListEntry> bar = EntriesOf(HipBarItem, Segment(3).StartMember);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].Stock.EndCode2, 2);
    EXPECT_NEAR(bar[0].Stock.EndAngle2, angle, 0.005);
  }
}

TEST_F(HipsValleysTest, AHipBarsPositionsAreTheRaftersTopsUpTheHip) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // Two jack rafters of the Edwardian's front meet its left hip, at 1800 and
  // 1900 along: 100 sqrt 2 = 141.42 apart on the plan, 141.42 / cos 20.08 =
  // 150.6 along the hip (its pitch worked in the rafter tests). The hip bar
  // puts its item with holes at the positions: from the bar's foot to the
  // first top, between the tops, and on to the bar's end.
  PlaceRafter(3, 1800);
  PlaceRafter(3, 1900);
  RunRoofPasses();
  for (int n = 1; n <= CountTableRecords(SetupTables.Hips); ++n) {
    ItemLinkList& bar = ListAt(Hip(n), HipLayout, HipField::Bar);
    FreeItemLinks(bar);
    ItemLink drilled = Link(HipBarItem);
    drilled.Extras[0] = {true, false, false, 0, 0, 0};
    AppendItemLink(bar, drilled);
  }
  RunRoofMemberSteps();
  const std::vector<PartsListEntry> bar = EntriesOf(HipBarItem, Segment(3).StartMember);
  ASSERT_EQ(bar.size(), 1u);
  const HoleBlock& h = bar[0].Holes[0];
  ASSERT_EQ(h.Count, 3);
  EXPECT_NEAR(h.Values[1], 100 * std::sqrt(2.0) / std::cos(20.08 * Rad), 1);
  // The spacings run the bar's whole length.
  EXPECT_NEAR(h.Values[0] + h.Values[1] + h.Values[2], bar[0].Stock.CutLength, 2);
}

TEST_F(HipsValleysTest, AHipAtACornerOfNothingIsNotCutAndIsReported) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  RunRoofMemberSteps();
  ASSERT_EQ(EntriesOf(HipBarItem).size(), 2u);
  // The overhang's projection along a hip at a corner of 0 or 180 degrees
  // with the eave divides by 0.
  for (double corner : {0.0, 180.0}) {
    Segment(3).StartCornerAngle = corner;
    InitBDList();
    RoofErrorByte(HipPutError) = 0;
    DoHips();
    EXPECT_EQ(RoofErrorByte(HipPutError), 1) << corner;
    EXPECT_EQ(EntriesOf(HipBarItem).size(), 1u) << corner;
    for (const PartsListEntry& e : WalkBDList()) EXPECT_TRUE(std::isfinite(e.Stock.CutLength));
  }
}

TEST_F(HipsValleysTest, AValleysBarIsAsLongAsTheLongerOfItsTwoSidesNotBoth) {
  ASSERT_TRUE(CompileShapes(LShapedRoom));
  ASSERT_TRUE(BuildRoof(5, {0, 0, 0, 0, 0}));
  RunRoofMemberSteps();
  for (int n : {ValleySetupError, ValleyPutError, ValleyRafterSetupError, ValleyRafterPutError})
    EXPECT_EQ(RoofErrorByte(n), 0) << n;
  // The valley runs up from the re-entrant corner, the start edge of facet 4.
  const RoofSegment& s = Segment(4);
  const RoofSegment& p = Segment(3);
  ASSERT_TRUE(s.ValleyAtStart);
  EXPECT_EQ(RoofStep.Labour.Valleys, 1);
  auto reach = [](const RoofSegment& overhang, double corner, double pitch, double length) {
    return overhang.HorizontalOverhang / std::sin(corner * Rad) / std::cos(pitch * Rad) + length;
  };
  double previous = reach(s, p.EndCornerAngle, p.EndEdgePitch, p.TrueEndEdgeLength);
  double own = reach(s, s.StartCornerAngle, s.StartEdgePitch, s.TrueStartEdgeLength);
  std::vector<PartsListEntry> bar = EntriesOf(89);
  ASSERT_EQ(bar.size(), 1u);
  // The roof's valley bar pivot is VALLEYCUT: 50 x |tan(theta - 90)| at
  // theta = 90 - the valley's pitch, 50 x tan(pitch).
  EXPECT_NEAR(bar[0].Stock.CutLength, std::max(previous, own) - 50 * std::tan(s.StartEdgePitch * Rad), 0.001);
  EXPECT_LT(bar[0].Stock.CutLength, previous + own - 1000);
  // Its side pieces (a gasket each side) run each side's own reach, flagged
  // 3 on the previous facet and 4 on the valley's.
  std::vector<PartsListEntry> sides;
  for (const PartsListEntry& e : EntriesOf(GasketItem))
    if (e.FlagByte == 3 || e.FlagByte == 4) sides.push_back(e);
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_NEAR(sides[0].Stock.CutLength, previous, 0.001);
  EXPECT_NEAR(sides[1].Stock.CutLength, own, 0.001);
}

TEST_F(HipsValleysTest, ARoofWithoutAValleySetupReportsItAndPutsNoValley) {
  ASSERT_TRUE(CompileShapes(LShapedRoom));
  ASSERT_TRUE(BuildRoof(5, {0, 0, 0, 0, 0}));
  SetInt16Field(Roof(), RoofSystemField::Valley, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(ValleySetupError), 1);
  EXPECT_TRUE(EntriesOf(89).empty());
  EXPECT_EQ(RoofStep.Labour.Valleys, 0);
}

TEST_F(HipsValleysTest, ADisplacedHipWithoutARidgeSetupIsPutSquareAtTheFoot) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  SetFlagField(*TableRecord(SetupTables.BellEnds, 2), BellEndField::DisplacedHips, true);
  SetInt16Field(Roof(), RoofSystemField::RidgeSetup, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(RidgeSetupError), 1);
  EXPECT_EQ(RoofErrorByte(RafterSetupError), 0);
  // The first and last edges of the fan, on the side frames: carried by
  // glazing bars, square at the foot and cut at pitch + 90 at the top (the
  // glazing bar's top style).
  for (auto [facet, left] : {std::pair{2, false}, std::pair{6, true}}) {
    const RoofSegment& s = Segment(facet);
    FacetEdge edge = GetFacetEdge(s, left);
    ASSERT_TRUE(edge.DisplacedHip) << facet;
    std::vector<PartsListEntry> bar = EntriesOf(GlazingBarItem, edge.Reference);
    ASSERT_EQ(bar.size(), 1u) << facet;
    EXPECT_EQ(bar[0].Stock.EndCode1, 3);
    EXPECT_EQ(bar[0].Stock.EndCode2, 2);
    EXPECT_NEAR(bar[0].Stock.EndAngle2, edge.Pitch + 90, 0.001);
    EXPECT_NEAR(bar[0].Stock.CutLength,
                s.HorizontalOverhang / std::sin(edge.CornerAngle * Rad) / std::cos(edge.Pitch * Rad) + edge.Length,
                0.001);
  }
  // The two inner hips of the bow are still hips.
  EXPECT_EQ(EntriesOf(HipBarItem).size(), 2u);
}

TEST_F(HipsValleysTest, ABellEndEdgeIsCountedEvenWithoutARafterToCarryIt) {
  ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
  ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
  // The wall-plate zone's end rafters at gables (pairs 7 and 8) removed.
  for (int offset = RoofSystemRec::WallPlateRafters + 24; offset < RoofSystemRec::WallPlateRafters + 32; offset += 2)
    SetInt16Field(Roof(), offset, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.BellEndEdges, 2);
  EXPECT_EQ(RoofErrorByte(BellEdgeSetupError), 1);
  EXPECT_TRUE(EntriesOf(GlazingBarItem).empty());
}

}  // namespace
}  // namespace kelvor
