// The members of frame and sash boxes: corner joints, weld and mitre
// allowances, the mitre reduction, reinforcement in pieces, the member-set
// items, reverse-bar frames and hinges, each checked against a hand
// calculation.
#include "calc/windows/box_members.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/partslist/parts_list.h"
#include "tests/calc/window_calc_support.h"

namespace kelvor {
namespace {

class BoxMembersTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  BoxList Boxes;
  WindowSpec Descriptor;
  int16_t Bar = 0, Steel = 0;

  void SetUp() override {
    MathsInit();
    Bar = test::AddStockItem(0);
    Steel = test::AddStockItem(0);
    Descriptor.WindowSystem = 1;
    test::System();
    StartWindowStep(Boxes, Descriptor, -1, 0);
  }
  void TearDown() override {
    EndWindowStep();
    FreeListNodes(Boxes);
  }
  // A profile of Bar with the frame steel, and these measures.
  int16_t Profile(test::WindowProfile p) {
    p.Item = Bar;
    p.FrameReinforcement = AddReinforcement(Steel, 0, true);
    return test::AddWindowProfile(p);
  }
  // Box with profile P all round, its head's corners at TopLeft and
  // TopRight and its working outline set.
  static WindowBox WithProfile(WindowBox box, int16_t p, double topLeft, double topRight) {
    box.SashMemberProfiles = {p, p, p, p};
    box.CornerTopLeft = topLeft;
    box.CornerTopRight = topRight;
    box.CornerRake = 180;
    SetWorkingOutline(box);
    return box;
  }
  static int16_t AddReinforcement(int16_t item, double clearance, bool angled) {
    return test::AddReinforcement(item, clearance, angled);
  }
};

TEST_F(BoxMembersTest, FourMitredCornersAddTwoWeldsAndTwoMitreAllowancesToEachSide) {
  SetupRecord& system = test::WindowSystemWith({2, 2, 2, 2, 2}, 3);
  // Equal corner offsets move no corner.
  const int16_t p = Profile({.MAllowance = 2, .CornerOffset = 5});
  const WindowBox box = test::FrameBox(1000, 800, p);
  const int16_t perWidth = test::AddStockItem(0), perHeight = test::AddStockItem(0);
  ItemLinkList items1 = test::Links({test::Link(perWidth)}), items2 = test::Links({test::Link(perHeight)});
  MemberSet set = FrameMemberSet(&system);
  set.Items1 = &items1;
  set.Items2 = &items2;
  PutBoxMembers(box, set, 1, false, 1000, 800);

  // Each side + 2 x (3 weld + 2 mitre allowance): 1010 and 810, mitred at
  // 45 degrees, top, bottom, left, right.
  const std::vector<test::Part> bars = test::PartsOf(Bar);
  ASSERT_EQ(bars.size(), 4u);
  const double lengths[] = {1010, 1010, 810, 810};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(bars[k].CutLength, lengths[k]);
    EXPECT_DOUBLE_EQ(bars[k].SecondLength, lengths[k]);
    EXPECT_EQ(bars[k].EndCode1, 2);
    EXPECT_EQ(bars[k].EndCode2, 2);
    EXPECT_DOUBLE_EQ(bars[k].EndAngle1, 45);
    EXPECT_DOUBLE_EQ(bars[k].EndAngle2, 45);
    EXPECT_EQ(bars[k].FlagByte, k + 1);
    EXPECT_EQ(bars[k].Reference, k < 2 ? 1 : 2);
  }
  // The steel keeps the sides' own lengths.
  const std::vector<test::Part> steel = test::PartsOf(Steel);
  ASSERT_EQ(steel.size(), 4u);
  EXPECT_DOUBLE_EQ(steel[0].CutLength, 1000);
  EXPECT_DOUBLE_EQ(steel[2].CutLength, 800);
  EXPECT_EQ(steel[2].Reference, 2);
  // The set's items: per bottom length and per the longer side.
  ASSERT_EQ(test::PartsOf(perWidth).size(), 1u);
  EXPECT_DOUBLE_EQ(test::PartsOf(perWidth)[0].CutLength, 1010);
  EXPECT_DOUBLE_EQ(test::PartsOf(perHeight)[0].CutLength, 810);
  // Eight mitred ends: four welds.
  EXPECT_EQ(WindowStep.Counts.Welds, 4);
}

TEST_F(BoxMembersTest, UnequalCornerOffsetsMoveTheMitreAndAProfileNumber0MovesNothing) {
  SetupRecord& system = test::WindowSystemWith({2, 2, 2, 2, 2}, 3);
  const int16_t horizontal = Profile({.MAllowance = 2, .CornerOffset = 5});
  const int16_t vertical = Profile({.MAllowance = 2, .CornerOffset = 9});
  WindowBox box = test::FrameBox(1000, 800, horizontal);
  box.SashMemberProfiles.Left = box.SashMemberProfiles.Right = vertical;
  PutBoxMembers(box, FrameMemberSet(&system), 1, false, 1000, 800);
  // At each corner the side gains 9 - 5 = 4 and the head or bottom loses
  // it: top and bottom 1010 - 8, sides 810 + 8; the steel likewise.
  std::vector<test::Part> bars = test::PartsOf(Bar);
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_DOUBLE_EQ(bars[0].CutLength, 1002);
  EXPECT_DOUBLE_EQ(bars[1].CutLength, 1002);
  EXPECT_DOUBLE_EQ(bars[2].CutLength, 818);
  EXPECT_DOUBLE_EQ(bars[3].CutLength, 818);
  EXPECT_DOUBLE_EQ(test::PartsOf(Steel)[0].CutLength, 992);
  EXPECT_DOUBLE_EQ(test::PartsOf(Steel)[2].CutLength, 808);

  // Without a left profile the two left corners move nothing: the bottom
  // loses only at the right, the top only at the right.
  ClearBDList();
  box.SashMemberProfiles.Left = 0;
  PutBoxMembers(box, FrameMemberSet(&system), 1, false, 1000, 800);
  bars = test::PartsOf(Bar);
  ASSERT_EQ(bars.size(), 3u);  // no left member
  EXPECT_DOUBLE_EQ(bars[0].CutLength, 1006);
  EXPECT_DOUBLE_EQ(bars[1].CutLength, 1006);
  EXPECT_DOUBLE_EQ(bars[2].CutLength, 818);
}

TEST_F(BoxMembersTest, SquareCornersButtTheRunningMemberAndWeldNothing) {
  const int16_t top = Profile({.ButtWidth = 20}), bottom = Profile({.ButtWidth = 30});
  const int16_t side = Profile({.ButtWidth = 15});
  WindowBox box = test::FrameBox(1000, 800, side);
  box.SashMemberProfiles.Top = top;
  box.SashMemberProfiles.Bottom = bottom;
  MemberSet set;
  set.CornerCodes = {3, 3, 3, 3, 0};
  struct Case {
    bool Through;
    double Top, Bottom, Left, Right;
  };
  // Horizontals through: each side loses the top's 20 and the bottom's 30.
  // Sides through: the top and bottom each lose two sides' 15.
  for (const Case& c : {Case{true, 1000, 1000, 750, 750}, Case{false, 970, 970, 800, 800}}) {
    SCOPED_TRACE(c.Through);
    ClearBDList();
    WindowStep.Counts = WindowCounts{};
    set.HorizontalsThrough = c.Through;
    PutBoxMembers(box, set, 1, false, 1000, 800);
    const std::vector<test::Part> bars = test::PartsOf(Bar), steel = test::PartsOf(Steel);
    ASSERT_EQ(bars.size(), 4u);
    ASSERT_EQ(steel.size(), 4u);
    const double want[] = {c.Top, c.Bottom, c.Left, c.Right};
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(bars[k].CutLength, want[k]) << k;
      EXPECT_DOUBLE_EQ(steel[k].CutLength, want[k]) << k;
      EXPECT_EQ(bars[k].EndCode1, 3);
      EXPECT_DOUBLE_EQ(bars[k].EndAngle1, 0);
      EXPECT_DOUBLE_EQ(bars[k].EndAngle2, 0);
    }
    EXPECT_EQ(WindowStep.Counts.Welds, 0);
  }
}

TEST_F(BoxMembersTest, TheMitreReductionCutsAtTheShortPointAndASquareEndTakesNone) {
  SetupRecord& system = test::WindowSystemWith({1, 1, 1, 1, 1}, 3);
  SetFlagField(system, WindowSystemField::MitreReduction, true);
  const int16_t p = Profile({.MitreDepth = 60});
  PutBoxMembers(test::FrameBox(1000, 1000, p), FrameMemberSet(&system), 1, false, 1000, 1000);
  // 1000 with 45 degree ends and a mitre depth of 60: cut 1000 - 2 x 60 /
  // tan 45 = 880, priced at 1000.
  const std::vector<test::Part> bars = test::PartsOf(Bar);
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_NEAR(bars[0].CutLength, 880, 0.001);  // lengths count as equal within 0.001
  EXPECT_DOUBLE_EQ(bars[0].SecondLength, 1000);

  // A raked box whose top-left corner is cut at 0.0004 degrees: that end
  // counts square and reduces nothing (60 / tan 0.0004 would be 8.6 km);
  // the left side is 1000 - 60 / tan 45 at its bottom = 940, the right
  // side 600 - 2 x 60 = 480.
  ClearBDList();
  const WindowBox raked = WithProfile(test::MakeRakedBox(0, 1000, 1000, 0, 400, 0, {1, 1, 1, 1}), p, 0.0008, 90);
  PutBoxMembers(raked, FrameMemberSet(&system), 1, false, 1000, 1000);
  const std::vector<test::Part> raker = test::PartsOf(Bar);
  ASSERT_EQ(raker.size(), 4u);  // head, bottom, left, right
  EXPECT_EQ(raker[2].FlagByte, 3);
  EXPECT_NEAR(raker[2].CutLength, 940, 0.001);
  EXPECT_NEAR(raker[3].CutLength, 480, 0.001);
}

TEST_F(BoxMembersTest, ReinforcementIsCutInEqualPiecesWithTheAnglesAtItsEnds) {
  const int16_t p = Profile({});
  WindowBox box = test::FrameBox(1500, 1500, p);
  box.HandFurniture = {2, 1, 0};  // the splits of the bottom, left and right
  MemberSet set;
  PutBoxMembers(box, set, 1, false, 1500, 1500);
  // Top whole; bottom split twice: 3 x 500; left once: 2 x 750; right whole.
  std::vector<double> lengths;
  for (const test::Part& s : test::PartsOf(Steel)) lengths.push_back(s.CutLength);
  EXPECT_EQ(lengths, (std::vector<double>{1500, 500, 500, 500, 750, 750, 1500}));
  // A square box's steel is square at every end.
  for (const test::Part& s : test::PartsOf(Steel))
    EXPECT_EQ(std::make_tuple(s.EndCode1, s.EndCode2, s.EndAngle1, s.EndAngle2), std::make_tuple(3, 3, 0.0, 0.0));

  // A raked box's sides: the left one's angle at its first piece only, the
  // right one's at its last only.
  ClearBDList();
  WindowBox raked = test::MakeRakedBox(0, 1000, 1500, 0, 400, 0, {1, 1, 1, 1});
  raked.SashMemberProfiles = {p, p, p, p};
  raked.CornerTopLeft = 120;
  raked.CornerTopRight = 100;
  raked.HandFurniture = {0, 2, 2};
  SetWorkingOutline(raked);
  PutBoxMembers(raked, set, 1, false, 1000, 1500);
  const std::vector<test::Part> steel = test::PartsOf(Steel);
  ASSERT_EQ(steel.size(), 8u);  // head, bottom, three left, three right
  struct Want {
    double Length;
    uint8_t Code1, Code2;
    double Angle1, Angle2;
  };
  const Want want[] = {{500, 2, 3, 60, 0}, {500, 3, 3, 0, 0}, {500, 3, 3, 0, 0},
                       {1100.0 / 3, 3, 3, 0, 0}, {1100.0 / 3, 3, 3, 0, 0}, {1100.0 / 3, 3, 2, 0, 50}};
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const test::Part& s = steel[k + 2];
    EXPECT_NEAR(s.CutLength, want[k].Length, 1e-9);
    EXPECT_EQ(s.EndCode1, want[k].Code1);
    EXPECT_EQ(s.EndCode2, want[k].Code2);
    EXPECT_DOUBLE_EQ(s.EndAngle1, want[k].Angle1);
    EXPECT_DOUBLE_EQ(s.EndAngle2, want[k].Angle2);
    EXPECT_EQ(s.FlagByte, k < 3 ? 3 : 4);
  }
}

TEST_F(BoxMembersTest, ARakedHeadWithALevelPartIsCutInTwoPieces) {
  // A box 600 wide whose head is level for 200 at the left and then falls
  // 200 over the remaining 400: the level piece 200 and the sloping one
  // sqrt(400^2 + 200^2) = 447.21, both head pieces (flag 1); the corners
  // butted square, so nothing is added.
  const int16_t p = Profile({});
  const WindowBox box = WithProfile(test::MakeRakedBox(0, 600, 1000, 0, 200, 200, {1, 1, 1, 1}), p, 90, 90);
  MemberSet set;
  set.CornerCodes = {3, 3, 3, 3, 3};
  PutBoxMembers(box, set, 1, false, 600, 1000);
  std::vector<double> head;
  for (const test::Part& bar : test::PartsOf(Bar))
    if (bar.FlagByte == 1) head.push_back(bar.SecondLength);
  ASSERT_EQ(head.size(), 2u);
  EXPECT_NEAR(head[0], 200, 1e-6);
  EXPECT_NEAR(head[1], std::hypot(400, 200), 1e-6);
}

TEST_F(BoxMembersTest, AReverseBarFrameGetsItsSteelAndItemsButNoMembersOrWelds) {
  SetupRecord& system = test::WindowSystemWith({2, 2, 2, 2, 2}, 3);
  const int16_t p = Profile({.MAllowance = 2});
  const int16_t perWidth = test::AddStockItem(0);
  ItemLinkList items1 = test::Links({test::Link(perWidth)});
  MemberSet set = FrameMemberSet(&system);
  set.Items1 = &items1;
  PutBoxMembers(test::FrameBox(1000, 800, p), set, 1, true, 1000, 800);
  EXPECT_TRUE(test::PartsOf(Bar).empty());
  EXPECT_EQ(test::PartsOf(Steel).size(), 4u);
  ASSERT_EQ(test::PartsOf(perWidth).size(), 1u);
  EXPECT_DOUBLE_EQ(test::PartsOf(perWidth)[0].CutLength, 1000);  // no allowances
  EXPECT_EQ(WindowStep.Counts.Welds, 0);
}

TEST_F(BoxMembersTest, AHingePutsItsItemsPerWidthAndPerHeightInTheSashFinish) {
  const int16_t perWidth = test::AddStockItem(0), perHeight = test::AddStockItem(0);
  SetupRecord& hinge = test::AddRecord(SetupTables.Hinges, HingeLayout);
  ListAt(hinge, HingeLayout, HingeRec::L1).Links.push_back(test::FinishLink(perWidth, 3));
  ListAt(hinge, HingeLayout, HingeRec::L2).Links.push_back(test::FinishLink(perHeight, 3));
  WindowBox box = test::MakeBox(0, 0, 600, 1000);
  box.BoxNumber = 2;
  box.SashFinish = 3;
  box.Hinges = {0, 1, 0, 0, 0, 0};
  PutBoxHinge(box, 1, 553, 1144, 509, 1100);  // an empty slot
  EXPECT_TRUE(test::StockParts().empty());
  PutBoxHinge(box, 2, 553, 1144, 509, 1100);
  const std::vector<test::Part> parts = test::StockParts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].StockItem, perWidth);
  EXPECT_DOUBLE_EQ(parts[0].CutLength, 509);
  EXPECT_EQ(parts[0].Reference, 1);
  EXPECT_EQ(parts[0].Component, 2);
  EXPECT_EQ(parts[1].StockItem, perHeight);
  EXPECT_DOUBLE_EQ(parts[1].CutLength, 1100);
  EXPECT_EQ(parts[1].Reference, 2);
  // A box in another finish puts nothing of a hinge for finish 3 only.
  ClearBDList();
  box.SashFinish = 1;
  PutBoxHinge(box, 2, 553, 1144, 509, 1100);
  EXPECT_TRUE(test::StockParts().empty());
}

}  // namespace
}  // namespace kelvor
