// A lean-to of 3000 x 2000 on the demo roof system, worked by hand: its wall
// plate, rafters, end rafters, eaves beam, gutter, outlets and downpipes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

constexpr double Rad = M_PI / 180;

// The geometry of the lean-to, by hand. The rafters' top surface rises from
// the eaves frames at 2200 to the wall plate at 3000 over 2000 mm, the
// rafters 62 mm deep (the demo glazing bar):
//   alpha = atan(800 / 2000) = 21.80141, s = sqrt(800^2 + 2000^2) = 2154.0659,
//   beta = acos(62 / s) = 88.35064, pitch = alpha + beta - 90 = 20.15205;
//   the eaves stand at 2200 + 62 / cos(pitch) = 2266.043, and a rafter from
//   the eave to the wall plate is sqrt(2000^2 + 733.957^2) = 2130.421 long.
constexpr double Pitch = 20.15205;
constexpr double RafterLength = 2130.421;
// The demo roof's eaves detail 1 gives the overhang sin(pitch) x 62 +
// cos(pitch) x 150 (the eaves projection) = 21.361 + 140.816 = 162.177; along
// the slope 162.177 / cos(pitch) = 172.753.
constexpr double SlopedOverhang = 172.753;
// Every rafter is cut from its foot at the eaves, angled at 90 - pitch =
// 69.848 there and at pitch + 90 = 110.152 at the wall plate (the glazing
// bar's top style), and stops at the wall plate's face, 75 on the plan out
// from the wall (the wall plate's rafter pivot, WALLPLATEBAR: 75 / sin(90 -
// pitch) = 75 / 0.938782 = 79.891 along the slope): 172.753 + 2130.421 -
// 79.891 = 2223.283.
constexpr double RafterCut = 2223.283;

class LeanToRoofTest : public RoofMembersTest {
 public:
  void SetUp() override {
    RoofMembersTest::SetUp();
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
    // The demo roof spaces rafters at most 700 apart: 3000 / 700 = 4.29, so 5
    // equal gaps of 600 and rafters at 600, 1200, 1800 and 2400.
    for (double p : {600.0, 1200.0, 1800.0, 2400.0}) PlaceRafter(3, p);
    RunRoofPasses();
    RunRoofMemberSteps();
  }
};

TEST_F(LeanToRoofTest, TheGeometryIsTheHandWorkedOne) {
  const RoofSegment& facet = Segment(3);
  EXPECT_NEAR(facet.Pitch, Pitch, 0.001);
  EXPECT_NEAR(facet.HorizontalOverhang, 162.177, 0.001);
  ASSERT_EQ(CountListNodes(facet.Rafters), 4);
  for (const Rafter& r : facet.Rafters.Nodes) {
    EXPECT_EQ(r.Kind, RafterFull);
    EXPECT_NEAR(r.Length, RafterLength, 0.001);
  }
  EXPECT_EQ(RoofErrorsSet(), std::vector<int>{});
}

TEST_F(LeanToRoofTest, EveryRafterAndBothEndRaftersAreCutFromThePitchAndTheOverhang) {
  // Four rafters and the two end rafters at the verges (gables): six glazing
  // bars, each with its top cap and undercladding.
  std::vector<PartsListEntry> bars = EntriesOf(GlazingBarItem);
  ASSERT_EQ(bars.size(), 6u);
  for (const PartsListEntry& bar : bars) {
    EXPECT_EQ(bar.Quantity, 1);
    EXPECT_NEAR(bar.Stock.CutLength, RafterCut, 0.001);
    EXPECT_EQ(bar.Stock.EndCode1, 2);
    EXPECT_NEAR(bar.Stock.EndAngle1, 90 - Pitch, 0.001);
    EXPECT_EQ(bar.Stock.EndCode2, 2);
    EXPECT_NEAR(bar.Stock.EndAngle2, Pitch + 90, 0.001);
  }
  EXPECT_EQ(EntriesOf(84).size(), 6u);
  EXPECT_EQ(EntriesOf(85).size(), 6u);
  // The second piece of each: its end cap and six screws.
  EXPECT_EQ(EntriesOf(GlazingBarEndCap).size(), 6u);
  EXPECT_EQ(RoofStep.Labour.Rafters, 4);
  EXPECT_EQ(RoofStep.Labour.BellEndEdges, 2);
}

TEST_F(LeanToRoofTest, TheWallPlateRunsTheWidthWithItsGableAllowancesAndThePiecesBetweenRafters) {
  // 3000 along the wall, 35 more at each gable (the roof's single-sided gable
  // allowance), cut square.
  std::vector<PartsListEntry> plate = EntriesOf(WallPlateItem);
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_NEAR(plate[0].Stock.CutLength, 3070, 0.001);
  EXPECT_EQ(plate[0].Stock.EndCode1, 3);
  EXPECT_EQ(plate[0].Stock.EndCode2, 3);
  // The capping likewise; a TEK screw every 400 mm: 3070 / 400 = 7.7, 8.
  ASSERT_EQ(EntriesOf(82).size(), 1u);
  std::vector<PartsListEntry> screws = EntriesOf(FixingScrew, CurrentStructure().Ridges.Nodes.front().MemberNumber);
  ASSERT_EQ(screws.size(), 1u);
  EXPECT_EQ(screws[0].Quantity, 8);
  // The gasket between the rafters: 35 + 600, 600, 600, 600, 600 + 35.
  std::vector<double> pieces;
  for (const PartsListEntry& e : EntriesOf(GasketItem)) pieces.push_back(std::round(e.Stock.CutLength));
  EXPECT_EQ(pieces, (std::vector<double>{635, 600, 600, 600, 635}));
  // The fixed items: 20 screws, for the wall plate's height above the eaves
  // frames (3000 - 2200 = 800).
  std::vector<PartsListEntry> fixed = EntriesOf(70);
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(fixed[0].Quantity, 20);
  EXPECT_NEAR(fixed[0].Stock.CutLength, 800, 0.001);
  EXPECT_EQ(RoofStep.Labour.WallPlates, 1);
  EXPECT_EQ(RoofStep.Labour.Ridges, 0);
  // The end heights for the drawings: the RIDGEEND pivot at 90 - pitch is
  // 40 x tan(pitch) = 14.679; 800 - 14.679 and 3000 - 14.679.
  const Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
  EXPECT_NEAR(ridge.EndHeights[0], 785.321, 0.001);
  EXPECT_NEAR(ridge.EndHeights[1], 2985.321, 0.001);
}

TEST_F(LeanToRoofTest, TheEavesBeamIsCutSquareAndCappedAtBothOpenEnds) {
  std::vector<PartsListEntry> beam = EntriesOf(EavesBeamItem);
  ASSERT_EQ(beam.size(), 1u);
  EXPECT_NEAR(beam[0].Stock.CutLength, 3000, 0.001);
  EXPECT_NEAR(beam[0].SecondLength, 3000, 0.001);
  EXPECT_EQ(beam[0].Stock.EndCode1, 3);
  EXPECT_EQ(beam[0].Stock.EndCode2, 3);
  // The side frames have windows: the end caps, not the wall brackets.
  EXPECT_EQ(EntriesOf(EavesBeamEndCap).size(), 2u);
  EXPECT_EQ(EntriesOf(116).size(), 0u);
}

TEST_F(LeanToRoofTest, TheGutterStopsAtTwoOutletsWithADownpipeAtEachAsHighAsTheEaves) {
  // Both downpipe flags are set: an outlet at each end, each taking 112 mm of
  // the run: 3000 - 2 x 112 = 2776, square at both ends.
  std::vector<PartsListEntry> gutter = EntriesOf(GutterLengths);
  ASSERT_EQ(gutter.size(), 1u);
  EXPECT_NEAR(gutter[0].Stock.CutLength, 2776, 0.001);
  EXPECT_EQ(gutter[0].Stock.EndCode1, 3);
  EXPECT_EQ(gutter[0].Stock.EndCode2, 3);
  EXPECT_EQ(EntriesOf(OutletItem).size(), 2u);
  EXPECT_EQ(EntriesOf(StopEndItem).size(), 0u);
  // A bracket every 800 mm, rounded up: 2776 / 800 = 3.5, 4.
  std::vector<PartsListEntry> brackets = EntriesOf(GutterBracket);
  ASSERT_EQ(brackets.size(), 1u);
  EXPECT_EQ(brackets[0].Quantity, 4);
  // The downpipes run the eaves frames' height, 2200.
  std::vector<PartsListEntry> pipes = EntriesOf(DownPipeLengths);
  ASSERT_EQ(pipes.size(), 2u);
  for (const PartsListEntry& pipe : pipes) EXPECT_NEAR(pipe.Stock.CutLength, 2200, 0.001);
  EXPECT_EQ(EntriesOf(DownPipeShoe).size(), 2u);
}

}  // namespace
}  // namespace kelvor
