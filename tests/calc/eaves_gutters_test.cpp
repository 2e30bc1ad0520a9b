// The items along the eaves: the dentil rail and its flag, the eaves beam's
// ends, box gutters in place of eaves, gutter corners chosen by angle, the
// ends of a gutter run and its downpipes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int16_t DentilRailItem = 93, WallBracket = 116, BoxGutterItem = 92;

class EavesGuttersTest : public RoofMembersTest {
 public:
  static SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, 1); }
  void BuildDemo(int16_t shape, int16_t parameter) {
    CompileDemoShapes();
    ASSERT_TRUE(BuildRoof(shape, {parameter, 0, 0, 0, 0}));
  }
  static PlanSide& Side(int32_t n) {
    double direction = 0;
    return *GetPlanThetap_p(n, direction);
  }
};

TEST_F(EavesGuttersTest, TheDentilRailIsPutOnlyWhenTheStructureAsksForIt) {
  BuildDemo(3, 0);
  ASSERT_GT(GetInt16Field(Roof(), RoofSystemRec::DentilRail), 0);
  ASSERT_FALSE(CurrentStructure().RoofOptions[1]);
  RunRoofMemberSteps();
  EXPECT_TRUE(EntriesOf(DentilRailItem).empty());
  CurrentStructure().RoofOptions[1] = 1;
  InitBDList();
  RunRoofMemberSteps();
  // The Edwardian's three eaves sides; the rail stops square where a side
  // meets the house wall.
  std::vector<PartsListEntry> rails = EntriesOf(DentilRailItem);
  ASSERT_EQ(rails.size(), 3u);
  EXPECT_EQ(rails[0].Stock.EndCode1, 3);
  EXPECT_EQ(rails[0].Stock.EndCode2, 2);
  EXPECT_EQ(rails[2].Stock.EndCode2, 3);
  EXPECT_EQ(RoofErrorByte(DentilRailPutError), 0);
}

TEST_F(EavesGuttersTest, AnEavesBeamStoppingAtASolidSideIsSquaredWithItsWallBracket) {
  BuildDemo(3, 0);
  RunRoofMemberSteps();
  // Sides 2 and 4 meet the house wall (side 1, no windows); the corners at
  // the front are mitred at half of 270.
  std::vector<PartsListEntry> beams = EntriesOf(EavesBeamItem);
  ASSERT_EQ(beams.size(), 3u);
  EXPECT_EQ(beams[0].Stock.EndCode1, 3);
  EXPECT_EQ(beams[0].Stock.EndCode2, 2);
  EXPECT_NEAR(beams[0].Stock.EndAngle2, 135, 0.001);
  EXPECT_EQ(beams[1].Stock.EndCode1, 2);
  EXPECT_EQ(beams[1].Stock.EndCode2, 2);
  EXPECT_EQ(beams[2].Stock.EndCode2, 3);
  EXPECT_EQ(EntriesOf(WallBracket).size(), 2u);
  EXPECT_TRUE(EntriesOf(EavesBeamEndCap).empty());
}

TEST_F(EavesGuttersTest, ADeeperCutAtACornerChangesTheEavesBeamAndTheGutterAtThatEndOnly) {
  BuildDemo(3, 0);
  // Sides 2 and 4 stop square at the house wall and meet the front (side 3)
  // at corners cut to 270 / 2 = 135, not mitred. A cut at 135 reaches
  // tan(135 - 90) = 1 times a depth: 40 more of the eaves beam's second
  // depth takes 40 off its cut length at each corner end; 40 more of the
  // gutter's own depth adds 40 to its overall length at each corner end.
  const int16_t gutterSetup = static_cast<int16_t>(GetInt16Field(Roof(), RoofSystemRec::Gutter));
  SetupRecord& gutter = *TableRecord(SetupTables.Gutters, gutterSetup);
  auto lengths = [&] {
    InitBDList();
    RunRoofMemberSteps();
    std::vector<double> v;
    for (const PartsListEntry& e : EntriesOf(EavesBeamItem)) v.push_back(e.Stock.CutLength);
    for (int n : {2, 3, 4})
      for (const PartsListEntry& e : EntriesOf(GutterLengths, Side(n).GutterMember)) v.push_back(e.SecondLength);
    return v;
  };
  const std::vector<double> before = lengths();
  SetRealField(Roof(), RoofSystemField::EavesBeamDepth, GetRealField(Roof(), RoofSystemField::EavesBeamDepth) + 40);
  SetRealField(gutter, GutterRec::U2, GetRealField(gutter, GutterRec::U2) + 40);
  const std::vector<double> after = lengths();
  ASSERT_EQ(before.size(), 6u);
  ASSERT_EQ(after.size(), 6u);
  const double change[] = {-40, -80, -40, 40, 80, 40};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(after[i] - before[i], change[i], 0.001) << i;
}

TEST_F(EavesGuttersTest, ASideWithABoxGutterHasNoEavesItems) {
  ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
  ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
  Side(3).BoxGutter = 1;
  CurrentStructure().RoofOptions[1] = 1;
  RunRoofPasses();
  RunRoofMemberSteps();
  EXPECT_TRUE(EntriesOf(EavesBeamItem).empty());
  EXPECT_TRUE(EntriesOf(DentilRailItem).empty());
  EXPECT_TRUE(EntriesOf(GutterLengths).empty());
  // The box gutter: square at both ends, where its neighbours have none,
  // and as long as the side.
  std::vector<PartsListEntry> box = EntriesOf(BoxGutterItem);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_NEAR(box[0].Stock.CutLength, 3000, 0.001);
  EXPECT_EQ(box[0].Stock.EndCode1, 3);
  EXPECT_EQ(box[0].Stock.EndCode2, 3);
}

TEST_F(EavesGuttersTest, GutterCornersAreChosenByTheCornersAngleAlongTheirChain) {
  BuildDemo(2, 5);  // the Victorian with five facets: corners of 150 degrees
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(GutterSetupError), 0);
  EXPECT_EQ(EntriesOf(117).size(), 6u);
  for (int n = 2; n <= 7; ++n) EXPECT_EQ(Side(n).WorkWords[1], 3) << n;
  EXPECT_EQ(Side(3).WorkWords[0], 3);
  EXPECT_EQ(Side(2).WorkWords[0], 0);  // the run stops at the house wall
  // A corner takes 57 x tan(90 - (180 - 165)) = 15.27 off each gutter end
  // it meets: the bow's first facet, 3600 x tan 15 = 964.6 long, is cut to
  // 964.6 - 2 x 15.27, square at its corner pieces.
  std::vector<PartsListEntry> run = EntriesOf(GutterLengths, Side(3).GutterMember);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_NEAR(run[0].Stock.CutLength, Side(3).Length - 2 * 57 * std::tan(15 * M_PI / 180), 0.01);
  EXPECT_EQ(run[0].Stock.EndCode1, 3);
  EXPECT_EQ(run[0].Stock.EndCode2, 3);
}

TEST_F(EavesGuttersTest, ACornerNoSetupFitsIsReportedAndTheGutterMitred) {
  BuildDemo(2, 5);
  // Take the 150-degree corner out of the chain: 1 -> 2 -> 1.
  SetInt16Field(*TableRecord(SetupTables.GutterCorners, 2), GutterCornerRec::C1, 1);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(GutterSetupError), 1);
  EXPECT_TRUE(EntriesOf(117).empty());
  std::vector<PartsListEntry> run = EntriesOf(GutterLengths, Side(3).GutterMember);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0].Stock.EndCode1, 2);
  EXPECT_EQ(run[0].Stock.EndCode2, 2);
}

TEST_F(EavesGuttersTest, ARoofWithoutGutterCornersMitresTheGutterWithoutAnError) {
  BuildDemo(3, 0);
  SetInt16Field(Roof(), RoofSystemRec::GutterCorner, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(GutterSetupError), 0);
  EXPECT_TRUE(EntriesOf(GutterAngle90).empty());
  std::vector<PartsListEntry> front = EntriesOf(GutterLengths, Side(3).GutterMember);
  ASSERT_EQ(front.size(), 1u);
  EXPECT_EQ(front[0].Stock.EndCode1, 2);
  EXPECT_NEAR(front[0].Stock.CutLength, 4000, 0.001);
}

TEST_F(EavesGuttersTest, AnOpenRunOfThreeSidesHasTwoOutletsAndTwoDownpipes) {
  BuildDemo(3, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(GutterSetupError), 0);
  EXPECT_EQ(EntriesOf(OutletItem).size(), 2u);
  EXPECT_TRUE(EntriesOf(StopEndItem).empty());
  std::vector<PartsListEntry> pipes = EntriesOf(DownPipeLengths);
  ASSERT_EQ(pipes.size(), 2u);
  for (const PartsListEntry& pipe : pipes) EXPECT_NEAR(pipe.Stock.CutLength, CurrentStructure().BaseHeight, 0.001);
  EXPECT_EQ(pipes[0].Component, Side(2).GutterMember);
  EXPECT_EQ(pipes[1].Component, Side(4).GutterMember);
  // Two corners of 90 degrees at the front.
  EXPECT_EQ(EntriesOf(GutterAngle90).size(), 2u);
  // Without the second downpipe flag (option 5) the run stops at a stop
  // end there, on side 4; without the first (option 4) on side 2.
  for (bool first : {false, true}) {
    SCOPED_TRACE(first);
    CurrentStructure().RoofOptions[3] = first ? 0 : 1;
    CurrentStructure().RoofOptions[4] = first ? 1 : 0;
    InitBDList();
    RunRoofMemberSteps();
    const int16_t outletSide = first ? Side(4).GutterMember : Side(2).GutterMember;
    const int16_t stopSide = first ? Side(2).GutterMember : Side(4).GutterMember;
    ASSERT_EQ(EntriesOf(OutletItem).size(), 1u);
    ASSERT_EQ(EntriesOf(StopEndItem).size(), 1u);
    ASSERT_EQ(EntriesOf(DownPipeLengths).size(), 1u);
    EXPECT_EQ(EntriesOf(OutletItem)[0].Component, outletSide);
    EXPECT_EQ(EntriesOf(StopEndItem)[0].Component, stopSide);
    EXPECT_EQ(EntriesOf(DownPipeLengths)[0].Component, outletSide);
  }
}

TEST_F(EavesGuttersTest, AGuttersSecondPositionsAreTheJointsOfTheWindowsBelowIt) {
  BuildDemo(3, 0);
  // The Edwardian's front holds two windows; its gutter puts stock item 99
  // with holes at the positions of the second list, the spacings from the
  // run's start to the joint and on to its end.
  const int16_t gutter = static_cast<int16_t>(GetInt16Field(Roof(), RoofSystemRec::Gutter));
  ItemLinkList& lengths = ListAt(*TableRecord(SetupTables.Gutters, gutter), GutterLayout, GutterRec::L1);
  FreeItemLinks(lengths);
  ItemLink drilled = Link(99);
  drilled.Extras[0] = {false, true, false, 0, 0, 0};
  AppendItemLink(lengths, drilled);
  PlanSide& front = Side(3);
  auto holes = [&](int32_t first, int32_t second) {
    front.StartDeduction = front.EndDeduction = 0;
    front.ModuleCount = 2;
    for (int k = 0; k < 2; ++k) front.Modules[static_cast<std::size_t>(k)] = std::make_unique<Module>();
    front.Modules[0]->Window.Width = first;
    front.Modules[1]->Window.Width = second;
    InitBDList();
    RunRoofMemberSteps();
    const std::vector<PartsListEntry> run = EntriesOf(99, front.GutterMember);
    EXPECT_EQ(run.size(), 1u);
    return run.empty() ? std::vector<int32_t>{}
                       : std::vector<int32_t>(run[0].Holes[0].Values.begin(),
                                              run[0].Holes[0].Values.begin() + run[0].Holes[0].Count);
  };
  // Windows of 2000 and 2000, then of 1000 and 3000: the joint moves 1000
  // towards the run's start, the run stays as it was.
  const std::vector<int32_t> even = holes(2000, 2000);
  ASSERT_EQ(even.size(), 2u);
  EXPECT_EQ(holes(1000, 3000), (std::vector<int32_t>{even[0] - 1000, even[1] + 1000}));
}

// A garden room standing free, 4000 by 3000, hipped at both ends: eaves
// all round.
const char* HippedRoom =
    "count 7 0\nshape 7 0 0 0 0 0\nheights 2200 3100\n"
    "side 4000 90\nside 3000 90\nside 4000 90\nside 3000 90\n"
    "ridge 1 1 always\n"
    "term first-along length 2 2\nterm first-across length 2 2\n"
    "term second-along length 1 1\nterm second-along length 2 -2\nterm second-across length 2 2\n";

TEST_F(EavesGuttersTest, AClosedRingOfEavesHasNoStopEndsOutletsOrDownpipes) {
  ASSERT_TRUE(CompileShapes(HippedRoom));
  ASSERT_TRUE(BuildRoof(7, {0, 0, 0, 0, 0}));
  for (int n = 1; n <= 4; ++n) ASSERT_TRUE(IsEavesSide(Side(n))) << n;
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorsSet(), std::vector<int>{});
  EXPECT_EQ(EntriesOf(GutterLengths).size(), 4u);
  EXPECT_TRUE(EntriesOf(OutletItem).empty());
  EXPECT_TRUE(EntriesOf(StopEndItem).empty());
  EXPECT_TRUE(EntriesOf(DownPipeLengths).empty());
  EXPECT_EQ(EntriesOf(GutterAngle90).size(), 4u);
  // Both hipped ends are bell ends of one facet.
  EXPECT_EQ(EntriesOf(118).size(), 2u);
}

TEST_F(EavesGuttersTest, ARoofWithoutAGutterReportsItAndPutsNone) {
  BuildDemo(3, 0);
  SetInt16Field(Roof(), RoofSystemRec::Gutter, 0);
  SetInt16Field(Roof(), RoofSystemRec::DownPipes, 0);
  SetInt16Field(Roof(), RoofSystemRec::DownPipes + 2, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(GutterSetupError), 1);
  EXPECT_TRUE(EntriesOf(GutterLengths).empty());
  EXPECT_TRUE(EntriesOf(DownPipeLengths).empty());
}

}  // namespace
}  // namespace kelvor
