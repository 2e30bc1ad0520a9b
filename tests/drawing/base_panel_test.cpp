// One leaf of a brick-base run, on a side along the model's first axis
// with its datum 2000 (see wall_fixture.h): the block 1000 long and 600
// high from x 0, between the base's outer face at depth 205 (Z1) and 205 -
// 102 = 103 (Z2), the outer leaf of the demo cavity wall: bricks 215 x 65
// with joints 10, so courses of 75 and a course length of 225; a height h
// above the block's foot is side-local y = 2000 - h.
#include "drawing/walls/base_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/walls/wall_lines.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/drawing/wall_fixture.h"

namespace kelvor {
namespace {

constexpr double Datum = 2000;
constexpr double Z1 = 205;
constexpr double Z2 = 103;

class BasePanelTest : public test::WallTest {
 public:
  int16_t Counter = 0;
  std::unique_ptr<BaseSideContext> Base;

  void SetUp() override {
    WallTest::SetUp();
    Base = std::make_unique<BaseSideContext>(Side, Counter, Model, Failed);
    Base->RunBrick = test::DemoBrick;
    Base->RunHeight = 600;
    Base->CourseLength = 225;
    Base->CourseHeight = 75;
    Base->LeafOffset = -102;
    Base->PanelPen = JointPen;
  }
  void TearDown() override {
    Base.reset();
    WallTest::TearDown();
  }
  BaseSideContext& B() { return *Base; }
  SetupRecord& Brick() { return *TableRecord(SetupTables.Bricks, test::DemoBrick); }
  // The 600-high block from X1 to X2 with the neighbours and angles given.
  void Panel(double x1, double x2, double rs, double re, int32_t startAngle = 90, int32_t endAngle = 90,
             double height = 600) {
    DrawBasePanel(B(), 0, 0, x1, Datum - height, Z1, x2, Datum, Z2, rs, re, startAngle, endAngle);
  }
  // The pen of the edge between two side-local points, heights above the
  // foot; -1 for none.
  int Pen(double x1, double h1, double z1, double x2, double h2, double z2) const {
    const std::vector<const ModelEdge*> e = EdgesBetween(x1, Datum - h1, z1, x2, Datum - h2, z2);
    return e.empty() ? -1 : e.front()->Pen;
  }
  bool Visible(double x1, double h1, double z1, double x2, double h2, double z2) const {
    return Pen(x1, h1, z1, x2, h2, z2) == JointPen;
  }
  bool Hidden(double x1, double h1, double z1, double x2, double h2, double z2) const {
    return Pen(x1, h1, z1, x2, h2, z2) == HiddenPen;
  }
  // Whether E is a loose edge of some group: a joint, not an outline.
  bool Loose(const ModelEdge* e) const {
    for (const ModelGroup& g : Model->Groups)
      if (std::find(g.LooseEdges.begin(), g.LooseEdges.end(), e) != g.LooseEdges.end()) return true;
    return false;
  }
  // A loose pen-2 line between the two points.
  bool Joint(double x1, double h1, double z1, double x2, double h2, double z2) const {
    for (const ModelEdge* e : EdgesBetween(x1, Datum - h1, z1, x2, Datum - h2, z2))
      if (e->Pen == JointPen && Loose(e)) return true;
    return false;
  }
  // Header joints: loose lines across the top from Z1 to Z2; their x.
  std::vector<double> HeaderJointXs() const {
    std::vector<double> xs;
    for (const ModelEdge& e : Model->Edges)
      if (Loose(&e) && std::fabs(e.A->Y - (-600 + 10)) < 0.01 && std::fabs(e.B->Y - e.A->Y) < 0.01 &&
          std::fabs(e.A->X - e.B->X) < 0.01 && std::fabs(std::fabs(e.A->Z - e.B->Z) - (Z1 - Z2)) < 0.01)
        xs.push_back(e.A->X);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  // Joints on the face at depth Z: their count.
  std::size_t FaceJoints(double z) const {
    std::size_t n = 0;
    for (const ModelEdge& e : Model->Edges)
      if (e.Pen == JointPen && Loose(&e) && std::fabs(e.A->Z + z) < 0.01 && std::fabs(e.B->Z + z) < 0.01) ++n;
    return n;
  }
  std::size_t PenCount(int16_t pen) const {
    return static_cast<std::size_t>(
        std::count_if(Model->Edges.begin(), Model->Edges.end(), [pen](const ModelEdge& e) { return e.Pen == pen; }));
  }
};

// Both ends free: the two long faces, the top, the bottom and two end faces,
// six groups of four outline edges, none hidden; bed joints on the outer
// face every 75 (7 of them below the top), none on the inner face of a
// brick without the both-faces flag; on each end face the same seven.
TEST_F(BasePanelTest, ASquarePanelWithNoNeighboursMakesSixGroupsAllVisible) {
  Panel(0, 1000, 0, 0);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(ModelBuild.GroupBase, 6);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(OutlineCount(g), 4u) << g;
  EXPECT_EQ(PenCount(HiddenPen), 0u);
  // The outline: the long faces' corners and the top and bottom.
  for (double z : {Z1, Z2}) {
    EXPECT_TRUE(Visible(0, 0, z, 0, 600, z)) << z;
    EXPECT_TRUE(Visible(0, 600, z, 1000, 600, z)) << z;
    EXPECT_TRUE(Visible(1000, 0, z, 0, 0, z)) << z;
  }
  EXPECT_TRUE(Visible(0, 600, Z1, 0, 600, Z2));
  EXPECT_TRUE(Visible(1000, 0, Z1, 1000, 0, Z2));
  for (double h : {75.0, 300.0, 525.0}) {
    EXPECT_TRUE(Joint(0, h, Z1, 1000, h, Z1)) << h;
    EXPECT_FALSE(Joint(0, h, Z2, 1000, h, Z2)) << h;
    EXPECT_TRUE(Joint(0, h, Z2, 0, h, Z1)) << h;
    EXPECT_TRUE(Joint(1000, h, Z2, 1000, h, Z1)) << h;
  }
  EXPECT_FALSE(Joint(0, 600, Z1, 1000, 600, Z1));
  // Perpends every 112.5 from 112.5, in half bond: the first in the
  // second, fourth ... course (the bond starts off), the next in the
  // first, third ...: the top course's at 787.5, not at 900.
  EXPECT_TRUE(Joint(112.5, 75, Z1, 112.5, 150, Z1));
  EXPECT_FALSE(Joint(112.5, 0, Z1, 112.5, 75, Z1));
  EXPECT_TRUE(Joint(225, 0, Z1, 225, 75, Z1));
  EXPECT_TRUE(Joint(787.5, 525, Z1, 787.5, 600, Z1));
  EXPECT_FALSE(Joint(900, 525, Z1, 900, 600, Z1));
  // The perpend position is left past the panel for the next one.
  EXPECT_DOUBLE_EQ(B().PerpendX, 9 * 112.5);
  EXPECT_EQ(FaceJoints(Z2), 0u);
}

// A 600 block at a square start next to a 300 one: its Z2 face reaches
// back by the leaf's width, 102, to x -102 at the foot; its start edges
// are hidden below 300 (a slope from (-102, 0) up to (0, 300)) and
// visible above; its start end face stands above the neighbour, with the
// end-face bed joints at 375, 450 and 525 only; the bottom's start side is
// hidden.
TEST_F(BasePanelTest, AHigherSquareStartStepsOverItsLowerNeighbour) {
  Panel(0, 1000, 300, 0);
  ASSERT_FALSE(Failed);
  for (double z : {Z1, Z2}) {
    EXPECT_TRUE(Hidden(-102, 0, z, 0, 300, z)) << z;
    EXPECT_TRUE(Visible(0, 300, z, 0, 600, z)) << z;
  }
  EXPECT_TRUE(Visible(1000, 0, Z2, -102, 0, Z2));
  EXPECT_TRUE(Hidden(-102, 0, Z1, -102, 0, Z2));
  EXPECT_TRUE(Visible(0, 300, Z1, 0, 300, Z2));  // the end face's foot on the neighbour's top
  for (double h : {375.0, 450.0, 525.0}) EXPECT_TRUE(Joint(0, h, Z2, 0, h, Z1)) << h;
  for (double h : {75.0, 300.0}) EXPECT_FALSE(Joint(0, h, Z2, 0, h, Z1)) << h;
  // The outer face's bed joints run from its start at 0 above and below
  // the neighbour's height: the slope below 300 lies behind 0 there.
  EXPECT_TRUE(Joint(0, 75, Z1, 1000, 75, Z1));
  EXPECT_TRUE(Joint(0, 375, Z1, 1000, 375, Z1));
  EXPECT_EQ(ModelBuild.GroupBase, 6);
}

// The lower neighbour, whose end meets the higher block: its Z2 face stops
// the leaf's width short (E2 = -102), its end edges are hidden and it has
// no finish end face.
TEST_F(BasePanelTest, ALowerSquareEndHidesItsEndAndHasNoEndFace) {
  Panel(-1000, 0, 0, 600, 90, 90, 300);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(ModelBuild.GroupBase, 5);
  EXPECT_TRUE(Hidden(0, 300, Z2, -102, 0, Z2));
  EXPECT_TRUE(Hidden(0, 300, Z1, -102, 0, Z1));
  EXPECT_TRUE(Visible(-1000, 0, Z2, -1000, 300, Z2));
}

// In plan or numbered mode only the top is drawn, with its header joints
// every 225 from the perpend position (0): at 0, 225, 450, 675 and 900.
TEST_F(BasePanelTest, PlanAndNumberedModeDrawOnlyTheTopWithItsHeaderJoints) {
  for (int mode = 0; mode < 2; ++mode) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    ModelBuild.GroupBase = 0;
    B().PerpendX = 0;
    B().PlanMode = mode == 0;
    B().Numbered = mode == 1;
    Panel(0, 1000, 300, 0);
    EXPECT_EQ(ModelBuild.GroupBase, 1) << mode;
    EXPECT_EQ(OutlineCount(1), 4u);
    EXPECT_EQ(HeaderJointXs(), (std::vector<double>{0, 225, 450, 675, 900})) << mode;
    for (const ModelVertex& v : Model->Vertices) EXPECT_NEAR(v.Y, -600 + 10, 1e-9);  // nothing below the top
  }
}

// With the any-leaf flag (the base under a plan side's windows) the top is
// left out, both long faces and the end faces are drawn and the bottom is
// four loose pen-2 lines in group 1.
TEST_F(BasePanelTest, WithTheAnyLeafFlagTheBottomIsFourLooseLinesInGroupOne) {
  ModelBuild.GroupBase = 5;
  B().AnyLeaf = true;
  Panel(0, 1000, 0, 0);
  EXPECT_EQ(ModelBuild.GroupBase, 9);
  EXPECT_EQ(LooseCount(1), 4u);
  EXPECT_EQ(OutlineCount(1), 0u);
  EXPECT_TRUE(GroupHolds(1, 0, Datum, Z1, 1000, Datum, Z1));
  EXPECT_TRUE(GroupHolds(1, 1000, Datum, Z2, 0, Datum, Z2));
  for (const ModelEdge* e : EdgesBetween(0, Datum, Z1, 0, Datum, Z2)) EXPECT_EQ(e->Pen, JointPen);
  EXPECT_TRUE(HeaderJointXs().empty());
}

// Settings byte 22 leaves out the infill and the end faces' joints (and
// so the perpend position stays where the header joints start), byte 21
// the header joints.
TEST_F(BasePanelTest, SettingsBytesTwentyOneAndTwentyTwoLeaveOutHeaderJointsAndInfill) {
  struct Case {
    uint8_t S21, S22;
    std::size_t HeaderJoints, FaceJoints;
  };
  const Case cases[] = {{0, 1, 5, 0}, {1, 1, 0, 0}, {1, 0, 0, 7 + 8 * 8 / 2}};
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    B().PerpendX = 0;
    B().Settings[21] = k.S21;
    B().Settings[22] = k.S22;
    Panel(0, 1000, 0, 0);
    EXPECT_EQ(HeaderJointXs().size(), k.HeaderJoints) << int(k.S21) << int(k.S22);
    // 7 bed joints and 8 perpends of 4 courses each on the outer face.
    EXPECT_EQ(FaceJoints(Z1), k.FaceJoints) << int(k.S21) << int(k.S22);
    EXPECT_EQ(Joint(0, 75, Z2, 0, 75, Z1), k.S22 == 0);
  }
}

// A brick of no length: no perpends and no header joints; of no height:
// no bed joints, its perpends the full height in every other half step;
// courses or steps of 0 or less draw no joints of that kind and end.
TEST_F(BasePanelTest, BricksOfNoLengthOrNoHeightAndCoursesOfNoSize) {
  struct Case {
    int32_t BrickLength, BrickHeight;
    double CourseLength, CourseHeight;
    std::size_t BedJoints, Perpends;
  };
  const Case cases[] = {
      {0, 65, 0, 75, 7, 0},
      {215, 0, 225, 0, 0, 4},  // at 225, 450, 675 and 900: every other of 112.5 ... 900
      {215, 65, -10, 75, 7, 0},
      {215, 65, 225, -15, 0, 0},
      {215, 65, 225, 0, 0, 0},
  };
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    SetInt16Field(Brick(), BrickRec::OuterLength, k.BrickLength);
    SetInt16Field(Brick(), BrickRec::OuterHeight, k.BrickHeight);
    B().CourseLength = k.CourseLength;
    B().CourseHeight = k.CourseHeight;
    B().PerpendX = 0;
    B().Settings[21] = 1;
    Panel(0, 1000, 0, 0);
    std::size_t bed = 0, perpends = 0;
    for (const ModelEdge& e : Model->Edges) {
      if (e.Pen != JointPen || !Loose(&e) || std::fabs(e.A->Z + Z1) > 0.01 || std::fabs(e.B->Z + Z1) > 0.01) continue;
      if (std::fabs(e.A->Y - e.B->Y) < 0.01) ++bed;
      if (std::fabs(e.A->X - e.B->X) < 0.01) ++perpends;
    }
    EXPECT_EQ(bed, k.BedJoints) << k.BrickLength << " " << k.BrickHeight << " " << k.CourseLength;
    EXPECT_EQ(perpends, k.Perpends) << k.BrickLength << " " << k.BrickHeight << " " << k.CourseLength;
    if (k.BrickHeight == 0) {
      EXPECT_TRUE(Joint(225, 0, Z1, 225, 600, Z1));
      EXPECT_FALSE(Joint(112.5, 0, Z1, 112.5, 600, Z1));
    }
  }
}

// A start cut at 135 degrees (a plan corner of 270, a right angle turning
// out): tan 45 = 1, so the block starts 205 back at Z1 and 103 at Z2.
// Higher than a 300 neighbour (state 3): the outer face's start runs
// hidden from the foot at -205 up to (-103, 300), then up at -103; its
// bed joint at 75 starts on that slope, a quarter of the way: -179.5. The
// end face stands at -103; its joint at 75 runs from Z2 a quarter of the
// way to Z1, 103 + 102 / 4 = 128.5; above 300 the whole way.
TEST_F(BasePanelTest, ACutEndHigherThanItsNeighbourIsCutBelowItsHeight) {
  Panel(0, 1000, 300, 0, 135, 90);
  ASSERT_FALSE(Failed);
  EXPECT_TRUE(Hidden(-205, 0, Z1, -103, 300, Z1));
  EXPECT_TRUE(Visible(-103, 300, Z1, -103, 600, Z1));
  EXPECT_TRUE(Joint(-179.5, 75, Z1, 1000, 75, Z1));
  EXPECT_TRUE(Joint(-103, 375, Z1, 1000, 375, Z1));
  EXPECT_TRUE(Hidden(-103, 300, Z1, -103, 0, Z2));
  EXPECT_TRUE(Joint(-103, 75, Z2, -103, 75, 128.5));
  EXPECT_TRUE(Joint(-103, 375, Z2, -103, 375, Z1));
  // Of equal height (state 5) the end is the mitre itself, with no end face.
  FreeModel3D(Model);
  ASSERT_TRUE(NewModel3D(Model));
  ModelBuild.GroupBase = 0;
  Panel(0, 1000, 600, 0, 135, 90);
  EXPECT_TRUE(Visible(-205, 0, Z1, -205, 600, Z1));
  EXPECT_TRUE(Visible(-103, 0, Z2, -103, 600, Z2));
  EXPECT_TRUE(Visible(-205, 600, Z1, -103, 600, Z2));
  EXPECT_EQ(ModelBuild.GroupBase, 5);
}

// An end angle of 0 or 180 (a folded corner) would lean the end for ever:
// it is cut square.
TEST_F(BasePanelTest, AnEndAtZeroOrOneEightyIsCutSquare) {
  for (int32_t angle : {0, 180, -30, 200}) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    Panel(0, 1000, 0, 0, angle, angle);
    for (const ModelVertex& v : Model->Vertices) {
      EXPECT_GE(v.X, -0.01) << angle;
      EXPECT_LE(v.X, 1000.01) << angle;
    }
    EXPECT_TRUE(Visible(0, 0, Z1, 0, 600, Z1)) << angle;
  }
}

TEST_F(BasePanelTest, NothingIsAddedOnceFailed) {
  Failed = true;
  Panel(0, 1000, 0, 0);
  EXPECT_TRUE(Model->Edges.empty());
}

}  // namespace
}  // namespace kelvor
