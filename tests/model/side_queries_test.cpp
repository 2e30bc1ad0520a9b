#include "model/side_queries.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class SideQueriesTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  Structure& S = CurrentStructure();

  // A plan side of the current structure with modules of the widths, the
  // heights and the junction allowance J after each.
  PlanSide& AddSide(std::vector<int32_t> widths, std::vector<int32_t> heights = {}, double j = 0) {
    PlanSide& side = GetNewLink(S.PlanSides);
    side.OwnNumber = static_cast<int16_t>(CountListNodes(S.PlanSides));
    S.SideCount = side.OwnNumber;
    side.ModuleCount = static_cast<int16_t>(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) {
      auto m = std::make_unique<Module>();
      m->Window.Width = widths[i];
      m->Height = i < heights.size() ? heights[i] : 1200;
      m->JunctionAllowance = j;
      side.Modules[i] = std::move(m);
    }
    return side;
  }
};

TEST_F(SideQueriesTest, JunctionHeadsCompareTheTwoModules) {
  StructureTable.DesignMode = 5;
  PlanSide& side = AddSide({600, 600});
  Module& a = *side.Modules[0];
  Module& b = *side.Modules[1];
  bool slopeA = true, slopeB = true, level = false, sideEnd = true;
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, side, side, 1);
  EXPECT_FALSE(slopeA);
  EXPECT_FALSE(slopeB);
  EXPECT_TRUE(level);
  EXPECT_FALSE(sideEnd);  // two modules of 1200
  a.Window.HeadDropRight = 100;  // lower at the right
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, side, side, 1);
  EXPECT_TRUE(slopeA);
  EXPECT_FALSE(slopeB);
  EXPECT_FALSE(level);
  a.Height = b.Height = 0;
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, side, side, 1);
  EXPECT_TRUE(sideEnd);  // two modules of no height
  // One module of no height: the structure type's end flags between modules.
  b.Height = 900;
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, side, side, 1);
  EXPECT_FALSE(sideEnd);
  SetupRecord& type = test::AddRecord(SetupTables.ConsSystems, ConsSystemLayout);
  S.TypeNumber = 1;
  SetFlagField(type, 335, true);
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, side, side, 1);
  EXPECT_TRUE(sideEnd);
  // Windows are not compared.
  StructureTable.DesignMode = 2;
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, side, side, 1);
  EXPECT_FALSE(slopeA || slopeB || level || sideEnd);
}

TEST_F(SideQueriesTest, CornersTakeTheEndModulesOfTheTwoSidesInSillDirection) {
  StructureTable.DesignMode = 8;
  PlanSide& first = AddSide({500, 500}, {1200, 1200});
  PlanSide& second = AddSide({700}, {1200});
  first.Modules[1]->Window.HeadDropLeft = 50;  // the last module of the first side
  bool slopeA = false, slopeB = false, level = true, sideEnd = false;
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, first, second, 0);
  EXPECT_TRUE(slopeB);
  S.RightToLeft = 1;  // module 1 of the first side and the last of the second
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, first, second, 0);
  EXPECT_FALSE(slopeB);
  EXPECT_TRUE(level);
  EXPECT_EQ(FirstModuleNo(first), 2);
  EXPECT_EQ(LastModuleNo(first), 1);
  // A corner against a side without modules gives nothing.
  PlanSide& empty = AddSide({});
  CompareJunctionHeads(slopeA, slopeB, level, sideEnd, empty, second, 0);
  EXPECT_FALSE(slopeA || slopeB || level || sideEnd);
}

TEST_F(SideQueriesTest, RafterOverJointFollowsTheSideDirection) {
  // Side 1 runs from (1000, 2000) along the y axis (direction 90) under
  // roof segment 1, an active facet: start deduction 50, modules 1000 and
  // 800 wide with a connecting piece of 20 between them. The joint lies at
  // 50 + 1000 + 20 / 2 = 1060 along the side: (1000, 3060).
  RoofSegment& segment = GetNewLink(S.RoofSegments);
  segment.OwnNumber = 1;
  segment.Active = 1;
  S.SegmentCount = 1;
  PlanSide& side = AddSide({1000, 800}, {}, 20);
  side.RoofSegmentNumber = 1;
  side.Start = {1000, 2000, 0};
  side.Direction = 90;
  side.StartDeduction = 50;
  Rafter rafter;
  rafter.Foot = {1000.3, 3059.7, 0};  // X, Y, height
  EXPECT_TRUE(IsRafterOverJoint(rafter, segment));
  rafter.Foot = {2060, 2000, 0};  // where x by sine and y by cosine would put it
  EXPECT_FALSE(IsRafterOverJoint(rafter, segment));
  rafter.Foot = {1000, 2880, 0};  // the end of the second module is no joint
  EXPECT_FALSE(IsRafterOverJoint(rafter, segment));
  side.BoxGutter = 1;  // no eaves
  rafter.Foot = {1000, 3060, 0};
  EXPECT_FALSE(IsRafterOverJoint(rafter, segment));
}

TEST_F(SideQueriesTest, SidesAtPointsFixedEndsAndTheFirstWindow) {
  PlanSide& a = AddSide({600});
  PlanSide& b = AddSide({600, 600});
  b.Start = {3000, -400, 0};
  EXPECT_TRUE(FindSideAtPoint(3000.4, -399.6));
  EXPECT_FALSE(FindSideAtPoint(3000.6, -400));
  EXPECT_TRUE(FindSideAtPoint(0, 0));  // side a starts at the origin
  EXPECT_FALSE(AnySideFixedDims());
  b.EndFixed = 1;
  EXPECT_TRUE(AnySideFixedDims());
  a.Modules[0]->Blank = 1;
  b.Modules[1]->FirstSetupNumber = 7;
  b.Modules[0]->Blank = 1;
  int32_t n = -1;
  FirstModuleSetupNo(n);
  EXPECT_EQ(n, 7);
  b.Modules[1]->Blank = 1;
  FirstModuleSetupNo(n);
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace kelvor
