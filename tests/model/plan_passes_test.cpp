#include "model/plan_passes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/shape_file.h"
#include "model/structure_lists.h"
#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class PlanPassesTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override {
    test::StartModelUnits(Dir);
    InitStructureTable();
  }
  void TearDown() override { InitStructureTable(); }

  // A plan of sides given as (length, angle), with a roof segment over each.
  static Structure& MakePlan(const std::vector<std::pair<double, double>>& sides) {
    Structure& s = CurrentStructure();
    for (auto [length, angle] : sides) {
      PlanSide& side = NewPlanSide(s.PlanSides);
      side.Length = length;
      side.Angle = angle;
    }
    s.SideCount = static_cast<int16_t>(sides.size());
    LinkPlanSides(s.PlanSides, s.SideCount);
    BuildRoofSegmentsFromSides();
    GetPF_RF_BRS();
    return s;
  }
  // Side N gets Count modules.
  static void GiveModules(int32_t n, int16_t count) {
    PlanSide& side = *GetListNode(CurrentStructure().PlanSides, n);
    side.ModuleCount = count;
    for (int i = 0; i < count; ++i) side.Modules[static_cast<std::size_t>(i)] = std::make_unique<Module>();
  }
  static int16_t Joint(int32_t side, int32_t module) {
    return SideModule(*GetListNode(CurrentStructure().PlanSides, side), module)->JointNumber;
  }
  static PlanSide& Side(int32_t n) { return *GetListNode(CurrentStructure().PlanSides, n); }
};

TEST_F(PlanPassesTest, ARectangleFromStartAngle0IsCentredAndTurnsByItsAngles) {
  MakePlan({{3000, 270}, {2000, 270}, {3000, 270}, {2000, 270}});
  StructureTable.PlanStartAngle = 0;
  UpdatePlanSides();
  const double directions[] = {0, 90, 180, 270};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(Side(i).Direction, directions[i - 1], 1e-6) << i;
  // Centred on the origin: side 1 runs along the bottom, left to right.
  EXPECT_NEAR(Side(1).Start.X, -1500, 1e-6);
  EXPECT_NEAR(Side(1).Start.Y, -1000, 1e-6);
  EXPECT_NEAR(Side(1).End.X, 1500, 1e-6);
  EXPECT_NEAR(Side(1).End.Y, -1000, 1e-6);
  EXPECT_NEAR(Side(3).Start.X, 1500, 1e-6);
  EXPECT_NEAR(Side(3).Start.Y, 1000, 1e-6);
  // 100 mm in from each end, along the side.
  EXPECT_NEAR(Side(1).InnerStart.X, -1400, 1e-6);
  EXPECT_NEAR(Side(1).InnerEnd.X, 1400, 1e-6);
  EXPECT_NEAR(Side(2).InnerStart.Y, -900, 1e-6);
  // The offset from the first side is the rise of each side's start.
  EXPECT_NEAR(Side(2).OffsetFromFirst, 0, 1e-6);
  EXPECT_NEAR(Side(3).OffsetFromFirst, 2000, 1e-6);
  // The outline holds the corner as 360 less the side's angle.
  EXPECT_DOUBLE_EQ(CurrentStructure().PlanShape.Sides[0].Angle, 90);
}

TEST_F(PlanPassesTest, AStraightCornerKeepsTheDirection) {
  MakePlan({{1000, 270}, {1000, 180}, {1000, 270}, {2000, 270}, {1000, 270}});
  StructureTable.PlanStartAngle = 180;
  UpdatePlanSides();
  EXPECT_NEAR(Side(1).Direction, 180, 1e-6);
  EXPECT_NEAR(Side(2).Direction, 180, 1e-6);
  EXPECT_NEAR(Side(3).Direction, 270, 1e-6);
  EXPECT_NEAR(Side(5).Direction, 90, 1e-6);
}

TEST_F(PlanPassesTest, CornersAndJointsAreNumberedRoundThePlan) {
  // Three sides of 2, 1 and 3 modules: the joints inside each side and the
  // corners between them take running numbers.
  MakePlan({{3000, 300}, {3000, 300}, {3000, 300}});
  GiveModules(1, 2);
  GiveModules(2, 1);
  GiveModules(3, 3);
  UpdatePlanSides();
  EXPECT_EQ(Joint(1, 1), 1);
  EXPECT_EQ(Joint(1, 2), 0);  // the last module of a side has no joint
  EXPECT_EQ(Joint(2, 1), 0);
  EXPECT_EQ(Joint(3, 1), 4);
  EXPECT_EQ(Joint(3, 2), 5);
  EXPECT_EQ(Side(2).StartCorner, 2);
  EXPECT_EQ(Side(1).EndCorner, 2);
  EXPECT_EQ(Side(3).StartCorner, 3);
  EXPECT_EQ(Side(2).EndCorner, 3);
  EXPECT_EQ(Side(1).StartCorner, 6);
  EXPECT_EQ(Side(3).EndCorner, 6);

  // Numbered right to left, each side's joints run the other way.
  CurrentStructure().RightToLeft = 1;
  UpdatePlanSides();
  EXPECT_EQ(Joint(3, 1), 5);
  EXPECT_EQ(Joint(3, 2), 4);
  EXPECT_EQ(Joint(1, 1), 1);
  EXPECT_EQ(Side(1).StartCorner, 6);
}

TEST_F(PlanPassesTest, ASideOfTwentyModulesHasNineteenJoints) {
  MakePlan({{12000, 270}, {100, 270}, {12000, 270}, {100, 270}});
  GiveModules(1, SideModuleSlots);
  UpdatePlanSides();
  for (int m = 1; m < SideModuleSlots; ++m) EXPECT_EQ(Joint(1, m), m);
  EXPECT_EQ(Joint(1, SideModuleSlots), 0);
  EXPECT_EQ(Side(2).StartCorner, 20);
}

TEST_F(PlanPassesTest, OverallDimensionsMeasureTheSidesEachSlotSelects) {
  Structure& s = MakePlan({{3000, 270}, {2000, 270}, {3000, 270}, {2000, 270}});
  StructureTable.PlanStartAngle = 0;
  s.OverallWidths[0] = s.OverallHeights[0] = 77;
  // Without a shape the dimensions are the user's: they are kept.
  UpdatePlanSides();
  EXPECT_EQ(s.OverallWidths[0], 77);
  EXPECT_EQ(s.OverallHeights[0], 77);

  s.ShapeNumber = 1;
  Side(2).Selections[0] = {1, 0, 0, 0, 0};  // slot 1 widths: side 2 (x = 1500)
  Side(2).Selections[1] = {1, 0, 0, 0, 0};  // slot 1 heights: side 2 (y -1000 .. 1000)
  Side(1).Selections[2] = {1, 1, 0, 0, 0};  // selection 3 with two slots: shared for neither
  Side(3).Selections[3] = {0, 1, 0, 0, 0};  // selection 4 with slot 2 alone: shared for slot 2
  UpdatePlanSides();
  EXPECT_NEAR(s.OverallWidths[0], 0, 1e-6);
  EXPECT_NEAR(s.OverallHeights[0], 2000, 1e-6);
  EXPECT_NEAR(s.OverallWidths[1], 3000, 1e-6);  // side 3, x 1500 .. -1500
  EXPECT_NEAR(s.OverallHeights[1], 0, 1e-6);
  EXPECT_EQ(s.OverallWidths[2], 0);  // no side counts for slot 3

  // Selections 5 and 6 share a side as 3 and 4 do; selection 7 is not read.
  Side(2).Selections[4] = {0, 0, 0, 0, 1};  // side 2, x = 1500: slot 5
  Side(4).Selections[5] = {0, 0, 1, 0, 0};  // side 4, x = -1500: slot 3
  Side(4).Selections[6] = {0, 0, 0, 1, 0};
  UpdatePlanSides();
  EXPECT_NEAR(s.OverallWidths[2], 0, 1e-6);
  EXPECT_NEAR(s.OverallHeights[2], 2000, 1e-6);
  EXPECT_EQ(s.OverallWidths[3], 0);
  EXPECT_EQ(s.OverallHeights[3], 0);
  EXPECT_NEAR(s.OverallWidths[4], 0, 1e-6);
  EXPECT_NEAR(s.OverallHeights[4], 2000, 1e-6);

  // Selection 1 on side 1 makes it count for slot 1's width all the same.
  Side(1).Selections[0] = {1, 0, 0, 0, 0};
  UpdatePlanSides();
  EXPECT_NEAR(s.OverallWidths[0], 3000, 1e-6);
  EXPECT_NEAR(s.OverallHeights[0], 2000, 1e-6);

  // Fixed end dimensions leave the overall dimensions as they are.
  Side(1).Selections[0] = {};
  Side(4).EndFixed = 1;
  UpdatePlanSides();
  EXPECT_NEAR(s.OverallWidths[0], 3000, 1e-6);
}

TEST_F(PlanPassesTest, OnlySlotSelected) {
  EXPECT_TRUE(OnlySlotSelected({0, 0, 1, 0, 0}, 3));
  EXPECT_TRUE(OnlySlotSelected({0, 0, 0, 0, 0}, 3));
  EXPECT_FALSE(OnlySlotSelected({0, 0, 1, 0, 1}, 3));
  EXPECT_FALSE(OnlySlotSelected({1, 0, 0, 0, 0}, 3));
}

TEST_F(PlanPassesTest, TheRoofIsMovedToThePlanCornerInsetByTheEndOffsets) {
  Structure& s = MakePlan({{3000, 270}, {2000, 270}, {3000, 270}, {2000, 270}});
  StructureTable.PlanStartAngle = 0;
  UpdatePlanSides();
  UpdateRoofSegments();
  // Without offsets the roof lies on the plan.
  std::vector<Point3D> before;
  for (const RoofSegment& g : s.RoofSegments.Nodes) before.push_back(g.EaveStart);
  EXPECT_NEAR(before[0].X, -1500, 1e-6);
  EXPECT_NEAR(before[0].Y, -1000, 1e-6);
  EXPECT_NEAR(GetListNode(s.RoofSegments, 2)->InnerStart.Y, -900, 1e-6);

  // The anchor is segment 4, the last over a salient corner: its corner at
  // (-1500, 1000) moves 100 along side 4 (down) and 100 back along side 3
  // (right), to (-1400, 900); the whole roof moves with it, unturned.
  Side(4).StartEndOffset = 100;
  Side(3).EndEndOffset = 100;
  UpdatePlanSides();
  UpdateRoofSegments();
  EXPECT_NEAR(GetListNode(s.RoofSegments, 4)->EaveStart.X, -1400, 1e-6);
  EXPECT_NEAR(GetListNode(s.RoofSegments, 4)->EaveStart.Y, 900, 1e-6);
  int i = 0;
  for (const RoofSegment& g : s.RoofSegments.Nodes) {
    EXPECT_NEAR(g.EaveStart.X, before[i].X + 100, 1e-6);
    EXPECT_NEAR(g.EaveStart.Y, before[i].Y - 100, 1e-6);
    ++i;
  }
  EXPECT_NEAR(s.RoofShape.MinX, -1400, 1e-6);
  EXPECT_NEAR(s.RoofShape.MaxY, 900, 1e-6);
}

TEST_F(PlanPassesTest, WithoutRoofSegmentsTheRoofPassDoesNothing) {
  Structure& s = MakePlan({{3000, 270}, {2000, 270}, {3000, 270}, {2000, 270}});
  FreeRoofSegmentList(s.RoofSegments);
  s.SegmentCount = 0;
  UpdatePlanSides();
  UpdateRoofSegments();
  // The roof outline is left as the set-up made it.
  for (const ShapeSide& side : s.RoofShape.Sides) {
    EXPECT_EQ(side.EndX, 0);
    EXPECT_EQ(side.Length, 0);
  }
}

}  // namespace
}  // namespace kelvor
