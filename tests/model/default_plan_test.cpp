// The computed plan of a bay: a house wall of 1000 mm and equal sides on a
// circular arc reaching 300 mm from it, with the side count asked in
// dialog 215.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/default_plan.h"
#include "model/structure_lists.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/keyboard.h"

namespace kelvor {
namespace {

using test::NewStructureTest;

// A plan of N sides, each of length 0 and angle 180, in the current slot.
void MakeSides(int32_t n) {
  Structure& s = CurrentStructure();
  FreeStructure();
  s.SideCount = static_cast<int16_t>(n);
  for (int32_t i = 0; i < n; ++i) NewPlanSide(s.PlanSides);
  LinkPlanSides(s.PlanSides, n);
}

// Walks the arc sides from the wall's end (W, 0), the wall running from
// (0, 0) to (W, 0) with the inside towards positive Y: the points the
// arc's corners reach.
std::vector<std::pair<double, double>> ArcCorners() {
  std::vector<std::pair<double, double>> corners;
  double x = 0, y = 0, direction = 0;
  bool first = true;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (!first) direction += 180 - side.Angle;
    first = false;
    x += side.Length * std::cos(direction * M_PI / 180);
    y += side.Length * std::sin(direction * M_PI / 180);
    corners.push_back({x, y});
  }
  return corners;
}

TEST_F(NewStructureTest, TheDefaultArcReachesItsDepthAndCloses) {
  // Five arc sides (n = 6, even): the middle of the arc is the middle of
  // the third side, 300 from the wall. The Part's figures: R 555.2, side
  // 246.9, angles 205.70 and 308.61.
  MakeSides(6);
  bool failed = true;
  CalcDefaultPlan(1000, 300, failed);
  ASSERT_FALSE(failed);
  const std::vector<PlanSide*> sides = RingNodes(CurrentStructure().PlanSides);
  EXPECT_EQ(sides[0]->Length, 1000);
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(sides[i]->Length, 246.9, 0.05);
  EXPECT_NEAR(sides[0]->Angle, 308.61, 0.005);
  EXPECT_NEAR(sides[1]->Angle, 308.61, 0.005);
  for (int i = 2; i < 6; ++i) EXPECT_NEAR(sides[i]->Angle, 205.70, 0.005);
  std::vector<std::pair<double, double>> corners = ArcCorners();
  // The walk comes back to the wall's start, and the third arc side's
  // middle lies 300 out, above the wall's middle.
  EXPECT_NEAR(corners.back().first, 0, 1e-6);
  EXPECT_NEAR(corners.back().second, 0, 1e-6);
  double mx = (corners[2].first + corners[3].first) / 2, my = (corners[2].second + corners[3].second) / 2;
  EXPECT_NEAR(mx, 500, 1e-6);
  EXPECT_NEAR(std::fabs(my), 300, 0.001);

  // Two arc sides (n = 3, odd): the lines from the wall's ends to the apex,
  // each sqrt(500^2 + 300^2) = 583.095 long.
  MakeSides(3);
  CalcDefaultPlan(1000, 300, failed);
  ASSERT_FALSE(failed);
  corners = ArcCorners();
  EXPECT_NEAR(RingNodes(CurrentStructure().PlanSides)[1]->Length, 583.095, 0.001);
  EXPECT_NEAR(corners[1].first, 500, 1e-6);
  EXPECT_NEAR(std::fabs(corners[1].second), 300, 1e-6);
  EXPECT_NEAR(corners.back().first, 0, 1e-6);

  // Two sides: both the wall's length, straight on.
  MakeSides(2);
  CalcDefaultPlan(1000, 300, failed);
  ASSERT_FALSE(failed);
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    EXPECT_EQ(side.Length, 1000);
    EXPECT_EQ(side.Angle, 180);
  }
  // One side has no arc: nothing is worked out (no division by n - 1).
  MakeSides(1);
  CalcDefaultPlan(1000, 300, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(CurrentStructure().PlanSides.Nodes.front().Length, 0);
}

TEST_F(NewStructureTest, TheDefaultBayHasAWallAndFiveEqualSides) {
  // Bay design (mode 8), the bay type (shape 0), the side count 5 offered
  // and taken.
  StructureTable.DesignMode = 8;
  Keys("\n\n");
  NewStructureFromType([] {});
  Structure& s = CurrentStructure();
  ASSERT_EQ(s.SideCount, 6);
  EXPECT_EQ(s.ShapeNumber, 0);
  EXPECT_EQ(s.SegmentCount, 0);
  const std::vector<PlanSide*> sides = RingNodes(s.PlanSides);
  EXPECT_EQ(sides[0]->Length, 1000);
  EXPECT_TRUE(sides[0]->Blank);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(sides[i]->Length, sides[1]->Length);
    EXPECT_FALSE(sides[i]->Blank);
  }
  // The plan pass closes the ring: each side starts where the one before
  // it ends, and the wall is 1000 long between its points.
  const PlanSide* previous = sides.back();
  for (const PlanSide* side : sides) {
    EXPECT_NEAR(side->Start.X, previous->End.X, 0.01);
    EXPECT_NEAR(side->Start.Y, previous->End.Y, 0.01);
    previous = side;
  }
  EXPECT_NEAR(std::hypot(sides[0]->End.X - sides[0]->Start.X, sides[0]->End.Y - sides[0]->Start.Y), 1000, 0.01);
  EXPECT_EQ(s.BaseHeight, 2000);
  EXPECT_EQ(s.Height, 2000);
}

TEST_F(NewStructureTest, TheSideCountIsFrom1To155) {
  StructureTable.DesignMode = 8;
  // Refused, the dialog kept open until escape leaves it:
  // 0 (which would divide by n - 1 = 0), 156 and 300 (whose low byte, 44,
  // once passed).
  for (const char* count : {"0", "156", "300"}) {
    SCOPED_TRACE(count);
    Keys(std::string(count) + "\n\x1b");
    EXPECT_FALSE(AskSideCount());
    EXPECT_TRUE(test::Script.empty());
    EXPECT_EQ(SessionVars.Settings.StructureSetupSetting, 5);
  }
  // Accepted, and the bay set up with one side more.
  for (int count : {1, 155}) {
    SCOPED_TRACE(count);
    Keys(std::to_string(count) + "\n");
    ASSERT_TRUE(AskSideCount());
    EXPECT_EQ(SessionVars.Settings.StructureSetupSetting, count);
    ASSERT_TRUE(SetupConsBay(4, [] {}));
    EXPECT_EQ(CurrentStructure().SideCount, count + 1);
  }
  // A count remembered outside the range (a damaged settings file) gives
  // the default bay.
  SessionVars.Settings.StructureSetupSetting = 300;
  ASSERT_TRUE(SetupConsBay(4, [] {}));
  EXPECT_EQ(CurrentStructure().SideCount, 6);
}

}  // namespace
}  // namespace kelvor
