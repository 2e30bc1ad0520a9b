// The demo Victorian and Edwardian on the demo roof system: every member
// the roof has in the model (each ridge, hip, rafter and eaves side, and
// the end rafters along the house wall) yields exactly one member of its
// kind, cut to the model's geometry, with no error byte set.
#include <gtest/gtest.h>

#include <string>

#include "foundation/degree_maths.h"
#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

struct DemoRoof {
  const char* Name;
  int16_t Shape;
  int16_t Parameter;
  int32_t BellEnd;  // the bell-end setup of its fan
  int Hips;
  bool RightToLeft;
};

// The sloped length of a facet's overhang along a member at Corner to the
// eave on the plan, rising at Slope.
double SlopedOverhang(const RoofSegment& s, double corner, double slope) {
  return s.HorizontalOverhang / SinDeg(corner) / CosDeg(slope);
}

class DemoRoofsTest : public RoofMembersTest, public ::testing::WithParamInterface<DemoRoof> {};

TEST_P(DemoRoofsTest, EveryMemberOfTheRoofIsCutOnceToTheModelsGeometry) {
  const DemoRoof& roof = GetParam();
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(roof.Shape, {roof.Parameter, 0, 0, 0, 0}, roof.RightToLeft));
  PlaceSpacedRafters();
  RunRoofMemberSteps();
  Structure& st = CurrentStructure();
  EXPECT_EQ(RoofErrorsSet(), std::vector<int>{});

  // The bell end at the ridge's end over the front, with its items.
  int32_t number = 0;
  for (const Ridge& ridge : st.Ridges.Nodes) {
    ++number;
    EXPECT_EQ(ridge.WorkWords[2], roof.BellEnd);
    RoofSegment* a = nullptr;
    RoofSegment* b = nullptr;
    FindRidgeSegments(number, a, b);
    ASSERT_TRUE(a && b);
    std::vector<PartsListEntry> bar = EntriesOf(RidgeBottomItem, ridge.MemberNumber);
    ASSERT_EQ(bar.size(), 1u) << "ridge " << number;
    EXPECT_NEAR(bar[0].Stock.CutLength, ridge.Length + a->StartCornerDistance + a->EndCornerDistance, 0.5);
  }
  EXPECT_EQ(RoofStep.Labour.Ridges, CountListNodes(st.Ridges));

  int hips = 0, rafters = 0, wallEdges = 0;
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    if (!s.Active || s.NotAFacet) continue;
    SCOPED_TRACE("facet " + std::to_string(s.OwnNumber));
    if (s.HipAtStart) {
      ++hips;
      std::vector<PartsListEntry> hip = EntriesOf(HipBarItem, s.StartMember);
      ASSERT_EQ(hip.size(), 1u);
      EXPECT_NEAR(hip[0].Stock.CutLength,
                  SlopedOverhang(s, s.StartCornerAngle, s.StartEdgePitch) + s.TrueStartEdgeLength, 0.5);
    }
    // The rafters against the house wall.
    for (bool start : {true, false}) {
      if (!(start ? s.WallAtStart : s.WallAtEnd)) continue;
      ++wallEdges;
      std::vector<PartsListEntry> end = EntriesOf(GlazingBarItem, start ? s.StartMember : s.EndMember);
      ASSERT_EQ(end.size(), 1u);
      double corner = start ? s.StartCornerAngle : s.EndCornerAngle;
      double pitch = start ? s.StartEdgePitch : s.EndEdgePitch;
      double length = start ? s.TrueStartEdgeLength : s.TrueEndEdgeLength;
      EXPECT_NEAR(end[0].Stock.CutLength, SlopedOverhang(s, corner, pitch) + length - 10, 0.5);
    }
    // Every rafter: those under the ridge are cut 10 mm short at the foot
    // by the ridge's rafter pivot (RAFTERFOOT), those of the bell end have
    // no pivot there.
    for (const Rafter& r : s.Rafters.Nodes) {
      ++rafters;
      SCOPED_TRACE("rafter " + std::to_string(r.MemberNumber));
      std::vector<PartsListEntry> bar = EntriesOf(GlazingBarItem, r.MemberNumber);
      ASSERT_EQ(bar.size(), 1u);
      double foot = s.TopEdge && r.Kind == RafterFull ? 10 : 0;
      EXPECT_NEAR(bar[0].Stock.CutLength, SlopedOverhang(s, r.FootCut, r.Pitch) + r.Length - foot, 0.5);
    }
  }
  EXPECT_EQ(hips, roof.Hips);
  EXPECT_EQ(RoofStep.Labour.Hips, hips);
  EXPECT_EQ(wallEdges, 2);
  EXPECT_EQ(RoofStep.Labour.BellEndEdges, 2);
  EXPECT_EQ(static_cast<int>(EntriesOf(GlazingBarItem).size()), rafters + wallEdges);
  EXPECT_EQ(RoofStep.Labour.Rafters + RoofStep.Labour.HipRafters, rafters);

  // One eaves beam and one gutter run along every eaves side.
  int eaves = 0;
  for (const PlanSide& side : st.PlanSides.Nodes) {
    if (!IsEavesSide(side)) continue;
    ++eaves;
    SCOPED_TRACE("side " + std::to_string(side.OwnNumber));
    std::vector<PartsListEntry> beam = EntriesOf(EavesBeamItem, side.GutterMember);
    ASSERT_EQ(beam.size(), 1u);
    EXPECT_NEAR(beam[0].Stock.CutLength, side.Length, 0.5);
    EXPECT_EQ(EntriesOf(GutterLengths, side.GutterMember).size(), 1u);
  }
  EXPECT_EQ(eaves, CountListNodes(st.PlanSides) - 1);
  EXPECT_EQ(EntriesOf(EavesBeamItem).size(), static_cast<std::size_t>(eaves));
  // A downpipe at each end of the run, by the house wall.
  EXPECT_EQ(EntriesOf(DownPipeLengths).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRoofsTest,
                         ::testing::Values(DemoRoof{"Victorian3", 2, 3, 2, 4, false},
                                           DemoRoof{"Victorian5", 2, 5, 2, 6, false},
                                           DemoRoof{"Edwardian", 3, 0, 3, 2, false},
                                           DemoRoof{"Victorian3RightToLeft", 2, 3, 2, 4, true},
                                           DemoRoof{"EdwardianRightToLeft", 3, 0, 3, 2, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kelvor
