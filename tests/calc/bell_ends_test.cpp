// Bell ends: the fan found at a ridge end, the chain of setups walked once,
// the tests a setup's rows make of the fan, and the moves a setup asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

class BellEndsTest : public RoofMembersTest {
 public:
  // The demo Victorian with a bow of three facets: side frames 2 and 6 either
  // side of the fan of facets 3, 4 and 5 at the ridge's second end.
  void BuildVictorian() {
    CompileDemoShapes();
    ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
    PlaceSpacedRafters();
  }
  static SetupRecord& BellEnd(int n) { return *TableRecord(SetupTables.BellEnds, n); }
  static FanList VictorianFan() {
    RoofSegment* start = FindBellEndStart(1, 0);
    EXPECT_TRUE(start);
    return start ? CollectFan(*start, 1, 0) : FanList{};
  }
};

TEST_F(BellEndsTest, TheVictoriansFanRunsRoundTheBowToTheOtherSideFrame) {
  BuildVictorian();
  FanList fan = VictorianFan();
  std::vector<int> facets;
  for (const FanNode& node : fan.Nodes) facets.push_back(node.Facet->OwnNumber);
  EXPECT_EQ(facets, (std::vector<int>{3, 4, 5, 6}));
  EXPECT_GT(fan.RidgeEndOffset, 1000);  // the side frame's top edge under the double-sided ridge
  // No fan at the wall end of the ridge.
  EXPECT_EQ(FindBellEndStart(1, 1), nullptr);
  // The demo's chain: the bell end without a ridge does not suit the end of
  // one; the ridge's bell end does; the hipped end is for a single facet.
  EXPECT_FALSE(BellEndFits(1, fan));
  EXPECT_TRUE(BellEndFits(2, fan));
  EXPECT_FALSE(BellEndFits(3, fan));
}

TEST_F(BellEndsTest, AFanOfElevenFacetsNeverFits) {
  BuildVictorian();
  SetByteField(BellEnd(2), BellEndField::MinFacets, 1);
  SetByteField(BellEnd(2), BellEndField::MaxFacets, 99);
  FanList fan = VictorianFan();
  ASSERT_TRUE(BellEndFits(2, fan));
  while (fan.Nodes.size() < 11) fan.Nodes.insert(fan.Nodes.begin() + 1, fan.Nodes[1]);
  EXPECT_FALSE(BellEndFits(2, fan));
  fan.Nodes.pop_back();
  fan.Nodes.push_back(fan.Nodes.back());
  EXPECT_EQ(fan.Nodes.size(), 11u);
  EXPECT_FALSE(BellEndFits(2, fan));
}

TEST_F(BellEndsTest, APitchRangeOfNothingSuitsEveryPitch) {
  BuildVictorian();
  FanList fan = VictorianFan();  // the facets' pitch is 27.3
  struct Case {
    double Low, High;
    bool Fits;
  };
  for (const Case& c : std::vector<Case>{{0, 0, true}, {20, 30, true}, {30, 40, false}, {27.4, 90, false}}) {
    SetRealField(BellEnd(2), BellEndField::PitchLow, c.Low);
    SetRealField(BellEnd(2), BellEndField::PitchHigh, c.High);
    EXPECT_EQ(BellEndFits(2, fan), c.Fits) << c.Low << " " << c.High;
  }
}

TEST_F(BellEndsTest, ARunThatWrapsRoundTheListStartsAtItsFirstFacet) {
  // Six triangles of one fan at the second end of ridge 1; 3 and 4 are
  // upright, so the run of matching facets is 5, 6, 1, 2.
  Structure& st = CurrentStructure();
  for (int i = 0; i < 6; ++i) {
    RoofSegment& s = GetNewLink(st.RoofSegments);
    s.Active = s.Proper = s.HipAtStart = 1;
    s.Pitch = i == 2 || i == 3 ? 90 : 30;
    s.StartRidge = 1;
    s.StartEndFlag = 0;
  }
  st.SegmentCount = 6;
  LinkRoofSegments(st.RoofSegments, 6);
  RoofSegment* start = FindBellEndStart(1, 0);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->OwnNumber, 5);
  EXPECT_EQ(FindBellEndStart(1, 1), nullptr);
  EXPECT_EQ(FindBellEndStart(2, 0), nullptr);
}

TEST_F(BellEndsTest, AChainThatLoopsIsWalkedOnceAndNoSetupIsChosen) {
  BuildVictorian();
  // None of the three suits the fan; 1 -> 2 -> 3 -> 2 never comes back to 1,
  // and 1 <-> 2 does.
  for (int n = 1; n <= 3; ++n) {
    SetByteField(BellEnd(n), BellEndField::MinFacets, 9);
    SetByteField(BellEnd(n), BellEndField::MaxFacets, 9);
  }
  for (const std::vector<int>& next : {std::vector<int>{2, 3, 2}, std::vector<int>{2, 1, 0}}) {
    for (int n = 1; n <= 3; ++n) SetInt16Field(BellEnd(n), BellEndField::Next, next[static_cast<std::size_t>(n - 1)]);
    InitBDList();
    RunRoofMemberSteps();
    EXPECT_EQ(RoofErrorByte(BellEndError), 1);
    EXPECT_EQ(CurrentStructure().Ridges.Nodes.front().WorkWords[2], 0);
    EXPECT_EQ(Segment(3).RoofCalc.BellEnds[0], 0);
    EXPECT_TRUE(EntriesOf(99).empty());  // no bell-end boss
  }
}

TEST_F(BellEndsTest, TheChosenSetupNumbersTheFanAndPutsItsItems) {
  BuildVictorian();
  bool changed = true;
  RunRoofMemberSteps(&changed);
  EXPECT_FALSE(changed);  // the demo bell end moves nothing
  EXPECT_EQ(CurrentStructure().Ridges.Nodes.front().WorkWords[2], 2);
  for (int n = 3; n <= 6; ++n) {
    EXPECT_EQ(Segment(n).RoofCalc.FanNumbers[0], n - 2) << n;
    EXPECT_EQ(Segment(n - 1).RoofCalc.FanNumbers[1], n - 2) << n;
    EXPECT_EQ(Segment(n).RoofCalc.BellEnds[0], 2) << n;
    EXPECT_EQ(Segment(n - 1).RoofCalc.BellEnds[1], 2) << n;
  }
  EXPECT_EQ(Segment(2).RoofCalc.BellEnds[0], 0);
  ASSERT_EQ(EntriesOf(99).size(), 1u);
  EXPECT_EQ(EntriesOf(96).size(), 1u);
}

TEST_F(BellEndsTest, TooManyRaftersOnAFacetAreReportedAndTheSetupIsUsed) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  PlaceSpacedRafters();  // the Edwardian's front carries a full rafter at its apex
  SetByteField(BellEnd(3), BellEndField::MaxRafters, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(BellEndRaftersError), 1);
  EXPECT_EQ(RoofErrorByte(BellEndError), 0);
  EXPECT_EQ(EntriesOf(118).size(), 1u);
}

TEST_F(BellEndsTest, DisplacedHipsAndEdgeOffsetsChangeTheFansEdges) {
  BuildVictorian();
  SetFlagField(BellEnd(2), BellEndField::DisplacedHips, true);
  SetRealField(BellEnd(2), BellEndField::EdgeOffset, 50);
  Point3D firstEave = Segment(3).EaveStart, lastEave = Segment(6).EaveStart;
  double before = Segment(2).Direction, last = Segment(6).Direction;
  bool changed = false;
  DoBellEnds(changed);
  EXPECT_TRUE(changed);
  // The first and last edges of the fan are displaced hips on both facets.
  for (int n : {3, 6}) {
    EXPECT_FALSE(Segment(n).HipAtStart) << n;
    EXPECT_TRUE(Segment(n).FurtherEdgeFlags[0]) << n;
    EXPECT_FALSE(Segment(n - 1).HipAtEnd) << n;
    EXPECT_TRUE(Segment(n - 1).FurtherEdgeFlags[1]) << n;
  }
  EXPECT_TRUE(Segment(4).HipAtStart);
  // The first edge moved 50 back along the side frame, the last 50 on along
  // its own facet, and the neighbours hold the same points.
  EXPECT_NEAR(Segment(3).EaveStart.X, firstEave.X - 50 * std::cos(before * M_PI / 180), 1e-6);
  EXPECT_NEAR(Segment(3).EaveStart.Y, firstEave.Y - 50 * std::sin(before * M_PI / 180), 1e-6);
  EXPECT_NEAR(Segment(6).EaveStart.X, lastEave.X + 50 * std::cos(last * M_PI / 180), 1e-6);
  EXPECT_NEAR(Segment(6).EaveStart.Y, lastEave.Y + 50 * std::sin(last * M_PI / 180), 1e-6);
  EXPECT_EQ(Segment(2).EaveEnd.X, Segment(3).EaveStart.X);
  EXPECT_EQ(Segment(5).EndTop.Y, Segment(6).StartTop.Y);
}

TEST_F(BellEndsTest, RowOffsetsMoveTheEdgesAndDrawTheGlazingLines) {
  BuildVictorian();
  // Row 1 lowers facet 3's hip top by 20 and draws a glazing line 300 in
  // from its eave.
  SetRealField(BellEnd(2), FanRow(1) + FanRowField::EdgeOffsets + 3 * RealBytes, 20);
  SetRealField(BellEnd(2), FanRow(1) + FanRowField::GlassLineDistance, 300);
  SetRealField(BellEnd(2), FanRow(1) + FanRowField::GlassLineAngle, 90);
  double top = Segment(3).StartTop.Z;
  bool changed = false;
  DoBellEnds(changed);
  EXPECT_TRUE(changed);
  EXPECT_LT(Segment(3).StartTop.Z, top - 15);
  EXPECT_EQ(Segment(2).EndTop.Z, Segment(3).StartTop.Z);
  // The glazing line starts 300 from facet 3's eave start at the row's 90
  // plus the fan direction (side frame 2's direction less 90), so along side
  // frame 2's direction, and runs along facet 3. Where it crosses each edge
  // on the plan, its height is the eave's less sin(pitch) x the distance
  // from the line's start.
  const RoofSegment& s = Segment(3);
  const double rad = M_PI / 180;
  const double across = Segment(2).Direction * rad, along = s.Direction * rad;
  const double fromX = s.EaveStart.X + 300 * std::cos(across), fromY = s.EaveStart.Y + 300 * std::sin(across);
  auto expectCrossing = [&](const Point3D& got, const Point3D& eave, const Point3D& top, const char* edge) {
    // From + t (cos along, sin along) = Eave + u (Top - Eave), by Cramer's rule.
    const double ex = top.X - eave.X, ey = top.Y - eave.Y;
    const double det = ex * std::sin(along) - ey * std::cos(along);
    ASSERT_GT(std::fabs(det), 1e-6) << edge;
    const double t = (ex * (eave.Y - fromY) - ey * (eave.X - fromX)) / det;
    EXPECT_NEAR(got.X, fromX + t * std::cos(along), 1e-6) << edge;
    EXPECT_NEAR(got.Y, fromY + t * std::sin(along), 1e-6) << edge;
    EXPECT_NEAR(got.Z, s.EaveStart.Z - std::sin(s.Pitch * rad) * std::fabs(t), 1e-6) << edge;
  };
  expectCrossing(s.StartTopCopies[1], s.EaveStart, s.StartTop, "start edge");
  expectCrossing(s.EndTopCopies[1], s.EaveEnd, s.EndTop, "end edge");
}

TEST_F(BellEndsTest, RowOffsetsMoveAnEdgeAlongTheFanAndThenAcross) {
  BuildVictorian();
  // Row 1 moves facet 3's hip top 30 along and 50 across. The fan runs at
  // side frame 2's direction less 90 (f): the point W goes 30 that way to
  // W1; D is the angle at W1 between the point 100 further on that way and
  // the hip's eave point E; the point then goes 50 at the direction D.
  SetRealField(BellEnd(2), FanRow(1) + FanRowField::EdgeOffsets + RealBytes, 30);
  SetRealField(BellEnd(2), FanRow(1) + FanRowField::EdgeOffsets + 2 * RealBytes, 50);
  const double rad = M_PI / 180;
  const double f = std::fmod(Segment(2).Direction - 90 + 360, 360) * rad;
  const Point3D w = Segment(3).StartTop, e = Segment(3).EaveStart;
  const double x1 = w.X + 30 * std::cos(f), y1 = w.Y + 30 * std::sin(f);
  const double ax = std::cos(f), ay = std::sin(f), ex = e.X - x1, ey = e.Y - y1;
  const double d = std::acos((ax * ex + ay * ey) / std::hypot(ex, ey));
  bool changed = false;
  DoBellEnds(changed);
  EXPECT_TRUE(changed);
  EXPECT_NEAR(Segment(3).StartTop.X, x1 + 50 * std::cos(d), 1e-6);
  EXPECT_NEAR(Segment(3).StartTop.Y, y1 + 50 * std::sin(d), 1e-6);
  EXPECT_EQ(Segment(2).EndTop.X, Segment(3).StartTop.X);
  EXPECT_EQ(Segment(2).EndTop.Y, Segment(3).StartTop.Y);
}

TEST_F(BellEndsTest, RowsWithAnglesButNoOffsetsMoveNothing) {
  // The fan's points as the demo bell end leaves them, then with row 1
  // turning the edge's and the rafters' moves by 30 and 20 degrees but
  // moving nothing along, across or down: the same points.
  auto points = [this](bool angles) {
    BuildVictorian();
    if (angles) {
      SetRealField(BellEnd(2), FanRow(1) + FanRowField::EdgeOffsets, 30);
      SetRealField(BellEnd(2), FanRow(1) + FanRowField::RafterOffsets, 20);
    }
    bool changed = false;
    DoBellEnds(changed);
    std::vector<double> v;
    for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
      for (const Point3D& p : {s.EaveStart, s.StartTop, s.EndTop}) v.insert(v.end(), {p.X, p.Y, p.Z});
    return v;
  };
  const std::vector<double> plain = points(false);
  EXPECT_EQ(points(true), plain);
}

TEST_F(BellEndsTest, AGlazingLineParallelToItsMemberIsFatalNamingTheMember) {
  BuildVictorian();
  Point3D a{0, 0, 0}, b{100, 0, 0};
  FatalOf([&] { DoOptimumGlassLine(a, b, Point3D{0, 50, 0}, Point3D{500, 50, 0}, 2200, 30, 3, "rafter 7"); });
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 1, ""), "Parallel error in DoOptimumGlassLine");
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 2, ""), "structure 1, facet 3, rafter 7");
}

}  // namespace
}  // namespace kelvor
