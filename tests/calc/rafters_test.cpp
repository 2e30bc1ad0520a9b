// Rafters: their foot styles, which jack rafters are put, the setups a
// rafter takes or keeps, the positions along an end rafter and the faults a
// drawn roof can reach.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/partslist/position_lists.h"
#include "calc/roof/rafter_cuts.h"
#include "model/segment_geometry.h"
#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

constexpr double LeanToPitch = 20.15205;  // worked in lean_to_roof_test.cpp

class RaftersTest : public RoofMembersTest {
 public:
  void BuildLeanTo() {
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
    for (double p : {600.0, 1200.0, 1800.0, 2400.0}) PlaceRafter(3, p);
    RunRoofPasses();
  }
  static SetupRecord& WallPlateSetup() { return *TableRecord(SetupTables.RidgeWallPlates, 2); }
  // The glazing bars of the lean-to's rafters (not its end rafters).
  static std::vector<PartsListEntry> RafterBars() {
    std::vector<PartsListEntry> bars;
    for (const Rafter& r : Segment(3).Rafters.Nodes)
      for (const PartsListEntry& e : EntriesOf(GlazingBarItem, r.MemberNumber)) bars.push_back(e);
    return bars;
  }
};

TEST(RafterPieces, FootStylesAngleTheFootFromTheSlope) {
  CalcUnits units;
  RoofSegment facet;
  facet.Pitch = 30;
  Rafter r;
  r.Length = 2000;
  r.Pitch = 30;
  r.FootCut = 90;
  RafterPieceInput in;
  in.Facet = &facet;
  in.Member = &r;
  in.Angle = 30;
  in.Corner = 90;
  in.Length = 2000;
  struct Case {
    RafterCut Cut;
    int Style;
    uint8_t Code;
    double Angle;
  };
  for (const Case& c : std::vector<Case>{{RafterCut::Common, 2, 2, 60},
                                         {RafterCut::Common, 5, 2, 90},
                                         {RafterCut::Common, 6, 2, 95},
                                         {RafterCut::Common, 7, 2, 100},
                                         {RafterCut::End, 7, 2, 100},
                                         {RafterCut::Common, 3, 3, 0},
                                         {RafterCut::Close, 2, 3, 0}}) {
    in.Cut = c.Cut;
    in.Sources.A.Style = c.Style;
    double main = 0, second = 0;
    ASSERT_TRUE(CutRafterPieces(in, main, second));
    EXPECT_EQ(RoofStep.EndCuts[0].Codes[0], c.Code) << c.Style;
    EXPECT_NEAR(RoofStep.EndCuts[0].Angles[0], c.Angle, 1e-9) << c.Style;
  }
}

TEST_F(RaftersTest, TheFootStyleOfTheWallPlateCutsTheLeanTosRafters) {
  BuildLeanTo();
  SetInt16Field(WallPlateSetup(), RidgeWallPlateRec::W28, 5);
  RunRoofMemberSteps();
  std::vector<PartsListEntry> bars = RafterBars();
  ASSERT_EQ(bars.size(), 4u);
  for (const PartsListEntry& bar : bars) {
    EXPECT_EQ(bar.Stock.EndCode1, 2);
    EXPECT_NEAR(bar.Stock.EndAngle1, LeanToPitch + 60, 0.001);
  }
}

TEST_F(RaftersTest, AHandSetRafterKeepsItsSetupUnlessItStandsBesideABellEnd) {
  BuildLeanTo();
  Segment(3).Rafters.Nodes.front().SetupNumber = 2;
  RunRoofMemberSteps();
  EXPECT_EQ(Segment(3).Rafters.Nodes.front().SetupNumber, 2);
  EXPECT_EQ(Segment(3).Rafters.Nodes.back().SetupNumber, 1);

  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  Rafter& beside = Segment(2).Rafters.Nodes.front();
  ASSERT_EQ(beside.Kind, RafterFull);
  beside.SetupNumber = 2;
  InitBDList();
  RunRoofMemberSteps();
  EXPECT_EQ(beside.SetupNumber, 1);  // the splay zone's common rafter
}

// The roof system holds its rafters in pairs, a word for the first side and
// one for the second: a rafter takes the word of its own side of its facet
// (the hip it ends on), an edge's rafter the word of its edge.
TEST_F(RaftersTest, ARafterTakesTheWordOfItsOwnSideOfAPair) {
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // The Edwardian's hipped front, 4000 along its eave: a jack rafter 600
  // from each end ends on the hip at that end. The ridge zone's hip jack
  // pair (page line 3: offsets 26 and 28) made to differ.
  PlaceRafter(3, 600);
  PlaceRafter(3, 3400);
  RunRoofPasses();
  SetInt16Field(roof, 26, 1);
  SetInt16Field(roof, 28, 2);
  RunRoofMemberSteps();
  const Rafter& first = Segment(3).Rafters.Nodes.front();
  const Rafter& last = Segment(3).Rafters.Nodes.back();
  ASSERT_EQ(first.Kind, RafterHipJack);
  ASSERT_EQ(last.Kind, RafterHipJack);
  EXPECT_EQ(first.Side, 1);
  EXPECT_EQ(first.SetupNumber, 1);
  EXPECT_EQ(last.Side, 0);
  EXPECT_EQ(last.SetupNumber, 2);

  // The Victorian's fan with displaced hips at its first and last edges:
  // the right edge of the side frame's facet 2 and the left edge of the
  // other side frame's facet 6, the two facets beside the bell end. The
  // splay zone's pairs of page lines 3 (a foot at a plan corner, offsets
  // 178 and 180) and 4 (elsewhere, 182 and 184) made to differ.
  InitBDList();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  SetFlagField(*TableRecord(SetupTables.BellEnds, 2), BellEndField::DisplacedHips, true);
  for (int first : {178, 182}) {
    SetInt16Field(roof, first, 1);
    SetInt16Field(roof, first + 2, 2);
  }
  RunRoofMemberSteps();
  ASSERT_TRUE(GetFacetEdge(Segment(6), true).DisplacedHip);
  ASSERT_TRUE(GetFacetEdge(Segment(2), false).DisplacedHip);
  EXPECT_EQ(Segment(2).RoofCalc.EdgeSetups[EdgeIndex(false)], 2);
  EXPECT_EQ(Segment(6).RoofCalc.EdgeSetups[EdgeIndex(true)], 1);
}

TEST_F(RaftersTest, AJackRafterEndingBesideTheHipsTopIsNeitherPutNorCounted) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // The Edwardian's front: its hips run at 45 degrees on the plan to the apex
  // 2000 along. A rafter at 1960 meets the left hip 40 x sqrt 2 = 57 mm from
  // the apex on the plan, about 60 along the hip; one at 1800, 283 on the
  // plan.
  PlaceRafter(3, 1960);
  PlaceRafter(3, 1800);
  RunRoofPasses();
  ASSERT_EQ(Segment(3).Rafters.Nodes.front().Kind, RafterHipJack);
  ASSERT_EQ(Segment(3).Rafters.Nodes.back().Kind, RafterHipJack);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.HipRafters, 1);
  EXPECT_TRUE(EntriesOf(GlazingBarItem, Segment(3).Rafters.Nodes.front().MemberNumber).empty());
  EXPECT_EQ(EntriesOf(GlazingBarItem, Segment(3).Rafters.Nodes.back().MemberNumber).size(), 1u);
}

TEST_F(RaftersTest, AJackRafterOnTheLineOfTheHipsTopIsPutAsTheRafterToIt) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {5, 0, 0, 0, 0}));
  // The middle facet of the Victorian's bow of five: 3600 tan 15 = 964.6
  // along the eave, its apex over 482.3, its hips 15 degrees off the line
  // from the apex square to the eave. Whole-millimetre spacing sets its
  // middle rafter at 483: 0.7 beside the apex, meeting the hip 0.7 / sin 15
  // = 2.7 mm below it on the plan, a hip jack that runs to the apex all
  // the same. One at 462.3, 20 beside the apex, meets the hip 20 / sin 15 =
  // 77.3 below it and stays beside the apex: not put.
  PlaceRafter(5, 483);
  PlaceRafter(5, 462.3);
  RunRoofPasses();
  const Rafter& middle = Segment(5).Rafters.Nodes.front();
  const Rafter& beside = Segment(5).Rafters.Nodes.back();
  ASSERT_EQ(middle.Kind, RafterHipJack);
  ASSERT_EQ(beside.Kind, RafterHipJack);
  EXPECT_NEAR(PlanDistance(middle.Top, Segment(5).StartTop), 0.7 / std::sin(15 * M_PI / 180), 0.05);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.HipRafters, 1);
  EXPECT_EQ(EntriesOf(GlazingBarItem, middle.MemberNumber).size(), 1u);
  EXPECT_TRUE(EntriesOf(GlazingBarItem, beside.MemberNumber).empty());
}

TEST_F(RaftersTest, AnEndRaftersPositionsAreTheJointsOfTheSideUnderItOnTheSlope) {
  BuildLeanTo();
  // The raked side frame under the lean-to's start edge with two windows,
  // 900 (at the wall) and 1000 (at the eaves), and a 20 mm connecting piece.
  double direction = 0;
  PlanSide& frame = *GetPlanThetap_p(2, direction);
  frame.ModuleCount = 2;
  frame.Modules[1] = std::make_unique<Module>();
  SideModule(frame, 1)->Window.Width = 900;
  SideModule(frame, 1)->JunctionAllowance = 20;
  SideModule(frame, 2)->Window.Width = 1000;
  PositionList positions;
  FacetEdge edge = GetFacetEdge(Segment(3), true);
  ASSERT_TRUE(DoEndRafter(Segment(3), edge, 2293.174, 10, 0, positions));
  // From the rafter's foot at the eaves: the joint is 1000 + 20 / 2 along
  // the side, 1010 / cos(pitch) = 1075.87 up the rafter; then to the end,
  // 2293.174; the first spacing 10 shorter for the foot's deduction.
  EXPECT_EQ(positions, (PositionList{1066, 1217}));
}

TEST_F(RaftersTest, AnEndRafterWhosePlanSideIsMissingIsFatalNamingTheEdge) {
  BuildLeanTo();
  Segment(2).FirstPlanSide = Segment(2).SecondPlanSide = 0;
  FatalOf([] { RunRoofMemberSteps(); });
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 1, ""), "Error in DoEndRafter");
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 2, ""), "structure 1, facet 3, start edge");
}

TEST_F(RaftersTest, ARafterThatCannotBeCutIsNotPutAndReported) {
  BuildLeanTo();
  RunRoofMemberSteps();
  ASSERT_EQ(RafterBars().size(), 4u);
  // A rafter of length 0, and one standing upright.
  Segment(3).Rafters.Nodes.front().Length = 0;
  Segment(3).Rafters.Nodes.back().Pitch = 90;
  InitBDList();
  RoofStep = RoofStepState{};
  RoofErrorByte(RafterPutError) = 0;
  DoRafters();
  EXPECT_EQ(RoofErrorByte(RafterPutError), 1);
  std::vector<PartsListEntry> bars = RafterBars();
  ASSERT_EQ(bars.size(), 2u);
  for (const PartsListEntry& bar : WalkBDList()) {
    EXPECT_TRUE(std::isfinite(bar.Stock.CutLength));
    EXPECT_LT(bar.Stock.CutLength, 3000);
  }
}

TEST_F(RaftersTest, ARafterWithoutASetupIsReportedAndSkipped) {
  BuildLeanTo();
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  // The wall-plate zone's common rafters (pair 4).
  SetInt16Field(roof, RoofSystemRec::WallPlateRafters + 12, 0);
  SetInt16Field(roof, RoofSystemRec::WallPlateRafters + 14, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(RafterSetupError), 1);
  EXPECT_TRUE(RafterBars().empty());
  EXPECT_EQ(RoofStep.Labour.Rafters, 4);
  EXPECT_EQ(EntriesOf(GlazingBarItem).size(), 2u);  // the end rafters
}

}  // namespace
}  // namespace kelvor
