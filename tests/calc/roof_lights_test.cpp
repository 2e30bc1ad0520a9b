// Roof lights between two rafters of a facet: each its own width, the
// setup by its offset, and none after a facet's last rafter.
#include <gtest/gtest.h>

#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

class RoofLightsTest : public RoofMembersTest {
 public:
  void SetUp() override {
    RoofMembersTest::SetUp();
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
    for (double p : {600.0, 1100.0, 1800.0, 2400.0}) PlaceRafter(3, p);
    RunRoofPasses();
  }
  static Rafter& RafterAt(int n) { return *GetListNode(Segment(3).Rafters, n); }
};

TEST_F(RoofLightsTest, TwoLightsSideBySideEachTakeTheWidthBetweenTheirRafters) {
  RafterAt(1).RoofLightStart = RafterAt(2).RoofLightStart = 0;
  RafterAt(1).RoofLightLength = RafterAt(2).RoofLightLength = 1000;
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.RoofLights, 2);
  std::vector<PartsListEntry> vents = EntriesOf(RoofVentItem);
  ASSERT_EQ(vents.size(), 2u);
  EXPECT_NEAR(vents[0].Stock.CutLength, 500, 0.001);  // 600 to 1100
  EXPECT_NEAR(vents[1].Stock.CutLength, 700, 0.001);  // 1100 to 1800
  EXPECT_EQ(vents[0].Component, RafterAt(1).MemberNumber);
  EXPECT_EQ(vents[1].Component, RafterAt(2).MemberNumber);
  // The items along each light: eight screws over its 1000.
  for (int n : {1, 2}) {
    std::vector<PartsListEntry> along = EntriesOf(FixingScrew, RafterAt(n).MemberNumber);
    ASSERT_EQ(along.size(), 2u) << n;  // the rafter's second piece, then the light
    EXPECT_EQ(along[1].Quantity, 8) << n;
    EXPECT_NEAR(along[1].Stock.CutLength, 1000, 0.001) << n;
  }
  EXPECT_EQ(RafterAt(1).RoofLightSetup, 1);
  EXPECT_EQ(RafterAt(2).RoofLightSetup, 1);
  EXPECT_EQ(RafterAt(3).RoofLightSetup, 0);
  EXPECT_EQ(RoofErrorsSet(), std::vector<int>{});
}

TEST_F(RoofLightsTest, ALightFlaggedOnTheLastRafterIsNoLight) {
  RafterAt(4).RoofLightLength = 1000;
  RafterAt(4).RoofLightSetup = 9;
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.RoofLights, 0);
  EXPECT_TRUE(EntriesOf(RoofVentItem).empty());
  EXPECT_EQ(RafterAt(4).RoofLightSetup, 0);
}

TEST_F(RoofLightsTest, TheLightsOffsetChoosesItsSetup) {
  // The second setup (for a light above the foot) is none.
  SetInt16Field(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemRec::RoofLights + 2, 0);
  struct Case {
    double Offset;
    bool Put;
  };
  for (const Case& c : std::vector<Case>{{0, true}, {-5, true}, {0.0005, false}, {300, false}}) {
    RafterAt(2).RoofLightStart = c.Offset;
    RafterAt(2).RoofLightLength = 800;
    InitBDList();
    RunRoofMemberSteps();
    EXPECT_EQ(EntriesOf(RoofVentItem).size(), c.Put ? 1u : 0u) << c.Offset;
    EXPECT_EQ(RoofErrorByte(RoofLightSetupError), c.Put ? 0 : 1) << c.Offset;
    EXPECT_EQ(RoofStep.Labour.RoofLights, 1) << c.Offset;
  }
}

}  // namespace
}  // namespace kelvor
