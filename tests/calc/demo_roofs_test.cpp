// The demo Victorian and Edwardian as the program sets them up from their
// structure types, on the demo roof system with its rafters placed and
// spread: every member the roof has in the model (each ridge, hip, rafter
// and eaves side, and the end rafters along the house wall) yields exactly
// one member of its kind, cut to the model's geometry, with no error byte
// set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/degree_maths.h"
#include "model/rafter_placement.h"
#include "setupdata/product_systems.h"
#include "tests/calc/roof_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using namespace test;

struct DemoRoof {
  const char* Name;
  int32_t Type;
  const char* Sizes;  // the keys that answer its size dialog
  int32_t BellEnd;    // the bell-end setup of its fan
  int Hips;
  bool BellEndRafters;  // its bell end asks for rafters of its own
  bool RightToLeft;
};

// A case is shown by its name.
void PrintTo(const DemoRoof& roof, std::ostream* os) { *os << roof.Name; }

// The demo's bell-end rafters stand this far from the hip's top.
constexpr double DemoBellEndOffset = 400;

// A rafter's facet, position, kind and what made it.
using RafterPlace = std::tuple<int16_t, double, uint8_t, uint8_t>;

// Each facet's rafters in list order.
std::vector<RafterPlace> RafterLayout() {
  std::vector<RafterPlace> layout;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    for (const Rafter& r : s.Rafters.Nodes) layout.emplace_back(s.OwnNumber, r.Position, r.Kind, r.Creator);
  return layout;
}

// The rafters of a facet that its bell end placed.
std::vector<double> BellEndRafterPositions(const RoofSegment& s) {
  std::vector<double> positions;
  for (const Rafter& r : s.Rafters.Nodes)
    if (r.Creator == 1) positions.push_back(r.Position);
  return positions;
}

// The sloped length of a facet's overhang along a member at Corner to the
// eave on the plan, rising at Slope.
double SlopedOverhang(const RoofSegment& s, double corner, double slope) {
  return s.HorizontalOverhang / SinDeg(corner) / CosDeg(slope);
}

class DemoRoofsTest : public NewStructureTest, public ::testing::WithParamInterface<DemoRoof> {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    StartRoofCalculation(Top);
  }
  void TearDown() override {
    InitBDList();
    NewStructureTest::TearDown();
  }

  // The structure of the demo type as the operator makes it, numbered right
  // to left when its type says so (flag 320).
  static void SetUpRoof(const DemoRoof& roof) {
    SetFlagField(*TableRecord(SetupTables.ConsSystems, roof.Type), ConsSystemRec::Toggles + 1, roof.RightToLeft);
    for (DemoType t : DemoTypes)
      if (t.Type == roof.Type) {
        t.Sizes = roof.Sizes;
        SetUpDemoType(t);
      }
    ASSERT_TRUE(Script.empty());
    ASSERT_EQ(CurrentStructure().TypeNumber, roof.Type);
    ASSERT_EQ(CurrentStructure().RightToLeft, roof.RightToLeft);
  }
};

TEST_P(DemoRoofsTest, EveryMemberOfTheRoofIsCutOnceToTheModelsGeometry) {
  const DemoRoof& roof = GetParam();
  SetUpRoof(roof);
  Structure& st = CurrentStructure();
  ASSERT_EQ(st.RoofSystemNumber, 1);
  // The set-up left the automatic distribution: spreading the rafters again,
  // as the roof editor does after a change, moves none.
  const auto layout = RafterLayout();
  SetAllRafters();
  EXPECT_EQ(RafterLayout(), layout);
  // The bell end's own rafter on each facet beside the fan, its offset from
  // the hip's top.
  for (const RoofSegment& s : st.RoofSegments.Nodes) {
    if (!s.TopEdge || !(s.HipAtStart || s.HipAtEnd)) continue;
    SCOPED_TRACE("facet " + std::to_string(s.OwnNumber));
    const std::vector<double> placed = BellEndRafterPositions(s);
    ASSERT_EQ(placed.size(), roof.BellEndRafters ? 1u : 0u);
    if (roof.BellEndRafters) {
      EXPECT_NEAR(placed[0], s.HipAtStart ? s.StartInset + DemoBellEndOffset : s.TotalLength - s.EndInset - DemoBellEndOffset,
                  1e-6);
    }
  }
  RunRoofMemberSteps();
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
      // Cut back from the ridge's centre line by half its width, 60 on the
      // plan: the ridge's rafter pivot (RIDGEBAR, 60 / sin(90 - pitch)).
      EXPECT_NEAR(end[0].Stock.CutLength, SlopedOverhang(s, corner, pitch) + length - 60 / CosDeg(pitch), 0.5);
    }
    // Every rafter: those under the ridge are cut back from its centre line
    // by half its width as above, the jack rafters from their hip's centre
    // line by the hip's rafter pivot (HIPJACK, 50 / sin(90 - pitch)).
    for (const Rafter& r : s.Rafters.Nodes) {
      ++rafters;
      SCOPED_TRACE("rafter " + std::to_string(r.MemberNumber));
      std::vector<PartsListEntry> bar = EntriesOf(GlazingBarItem, r.MemberNumber);
      ASSERT_EQ(bar.size(), 1u);
      const double back = r.Kind == RafterHipJack ? 50 : s.TopEdge && r.Kind == RafterFull ? 60 : 0;
      EXPECT_NEAR(bar[0].Stock.CutLength,
                  SlopedOverhang(s, r.FootCut, r.Pitch) + r.Length - back / CosDeg(r.Pitch), 0.5);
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
                         ::testing::Values(DemoRoof{"Victorian3", 1, "3", 2, 4, true, false},
                                           DemoRoof{"Victorian5", 1, "5", 2, 6, true, false},
                                           DemoRoof{"Edwardian", 2, "", 3, 2, false, false},
                                           DemoRoof{"Victorian3RightToLeft", 1, "3", 2, 4, true, true},
                                           DemoRoof{"Victorian5RightToLeft", 1, "5", 2, 6, true, true},
                                           DemoRoof{"EdwardianRightToLeft", 2, "", 3, 2, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kelvor
