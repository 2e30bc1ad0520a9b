/*
 * Checks the walks that find a side, segment or ridge of the current structure by its number, the
 * eaves and box gutter queries, and the copying of rafter lists. The direction and eaves cases
 * share a hand-built rectangle, so the expected directions can be added up from the start angle
 * and the corners. The structure table is global: the fixture initialises it before and after each
 * case, which gives the helpers an empty structure to add to.
 */
#include "model/structure_walks.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/model/box_fixtures.h"

namespace kelvor {
namespace {

class StructureWalksTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  void SetUp() override {
    test::StartModelUnits(Dir);
    InitStructureTable();
  }
  void TearDown() override { InitStructureTable(); }

  // A rectangular plan of four sides turning by +90 at each corner (side
  // angle 270), with a roof segment over each.
  Structure& MakeRectangle() {
    Structure& s = CurrentStructure();
    for (int16_t i = 1; i <= 4; ++i) {
      PlanSide& side = GetNewLink(s.PlanSides);
      side.OwnNumber = i;
      side.Angle = 270;
      side.Length = i % 2 ? 3000 : 2000;
      side.RoofSegmentNumber = i;
      RoofSegment& segment = GetNewLink(s.RoofSegments);
      segment.OwnNumber = i;
      // This segment turns by 45 where the plan turns by 90. From 180 the third segment runs at
      // 315, whereas a roof walk using the sides' angles would give 360.
      segment.Angle = i == 2 ? 225 : 270;
      segment.Active = 1;
    }
    // The counts are stored apart from the lists, so they must be set by hand to match the four
    // nodes of each.
    s.SideCount = 4;
    s.SegmentCount = 4;
    return s;
  }
};

TEST_F(StructureWalksTest, WalksToASideWithItsDirection) {
  Structure& s = MakeRectangle();
  StructureTable.PlanStartAngle = 0;
  // 0, then +90 at each later side's corner.
  const double want[] = {0, 90, 180, 270};
  for (int p = 1; p <= 4; ++p) {
    double direction = -1;
    PlanSide* side = GetPlanThetap_p(p, direction);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->OwnNumber, p);
    EXPECT_DOUBLE_EQ(direction, want[p - 1]) << p;
  }
  // Not brought into 0..360: from 180 the fourth side runs at 450.
  StructureTable.PlanStartAngle = 180;
  double direction = 0;
  GetPlanThetap_p(4, direction);
  EXPECT_DOUBLE_EQ(direction, 450);
  // Roof segments turn by their own angles: 180, 225, 315.
  GetRoofThetap_p(3, direction);
  EXPECT_DOUBLE_EQ(direction, 315);
  // No side 0: nothing, the direction untouched.
  direction = 12;
  EXPECT_EQ(GetPlanThetap_p(0, direction), nullptr);
  EXPECT_EQ(GetRoofThetap_p(-3, direction), nullptr);
  EXPECT_EQ(direction, 12);
  // Beyond the side count, or beyond the sides held: fatal.
  EXPECT_EQ(test::FatalOf([&] { GetPlanThetap_p(5, direction); }),
            (std::pair<std::string, std::string>{"Error in GetPlanThetap_p", "5"}));
  // A count of 6 over four held segments lets number 5 past the count, so the error must come from
  // the list running out.
  s.SegmentCount = 6;
  EXPECT_EQ(test::FatalOf([&] { GetRoofThetap_p(5, direction); }),
            (std::pair<std::string, std::string>{"Error in GetRoofThetap_p", "5"}));
}

TEST_F(StructureWalksTest, EavesAndBoxGutterSides) {
  Structure& s = MakeRectangle();
  PlanSide& first = *GetListNode(s.PlanSides, 1);
  EXPECT_FALSE(IsBoxGutterSide(first));
  EXPECT_TRUE(IsEavesSide(first));
  first.BoxGutter = 1;
  EXPECT_TRUE(IsBoxGutterSide(first));
  EXPECT_FALSE(IsEavesSide(first));

  PlanSide& second = *GetListNode(s.PlanSides, 2);
  // The next three sides each fail for one reason: a segment that is not a facet, an inactive
  // segment, and no segment at all.
  GetListNode(s.RoofSegments, 2)->NotAFacet = 1;
  EXPECT_FALSE(IsEavesSide(second));
  PlanSide& third = *GetListNode(s.PlanSides, 3);
  GetListNode(s.RoofSegments, 3)->Active = 0;
  EXPECT_FALSE(IsEavesSide(third));
  PlanSide& fourth = *GetListNode(s.PlanSides, 4);
  fourth.RoofSegmentNumber = 0;
  EXPECT_FALSE(IsEavesSide(fourth));
}

TEST_F(StructureWalksTest, RafterListCopy) {
  LinkedList<Rafter> source;
  LinkedList<Rafter> dest;
  for (double position : {500.0, 200.0, 900.0}) {
    Rafter& r = GetNewLink(source);
    r.Position = position;
    r.Kind = 3;
  }
  // The target's own rafter must go: the copy replaces the list, leaving 3 rafters and not 4, in
  // the source's unsorted order.
  GetNewLink(dest).Position = 77;
  CopyRafterList(dest, source);
  ASSERT_EQ(CountListNodes(dest), 3);
  std::vector<double> positions;
  for (const Rafter& r : dest.Nodes) {
    positions.push_back(r.Position);
    EXPECT_EQ(r.Kind, 3);
  }
  EXPECT_EQ(positions, (std::vector<double>{500, 200, 900}));
  GetListNode(dest, 1)->Position = 1;
  EXPECT_EQ(GetListNode(source, 1)->Position, 500);
  CopyRafterList(dest, LinkedList<Rafter>{});
  EXPECT_EQ(CountListNodes(dest), 0);
}

TEST_F(StructureWalksTest, RidgesByNumber) {
  Structure& s = CurrentStructure();
  for (int16_t i = 1; i <= 3; ++i) GetNewLink(s.Ridges).FirstSegment = i;
  EXPECT_EQ(GetRidge(0), nullptr);
  EXPECT_EQ(GetRidge(-1), nullptr);
  EXPECT_EQ(GetRidge(1)->FirstSegment, 1);
  EXPECT_EQ(GetRidge(3)->FirstSegment, 3);
  EXPECT_EQ(GetRidge(4), nullptr);
  // The walks work on the current slot.
  StructureTable.CurrentSlot = 2;
  // The three ridges stay in the slot they were added to, so number 1 finds nothing here.
  EXPECT_EQ(GetRidge(1), nullptr);
  StructureTable.CurrentSlot = 21;
  EXPECT_EQ(test::FatalOf([] { CurrentStructure(); }).first, "No such structure slot");
}

}  // namespace
}  // namespace kelvor
