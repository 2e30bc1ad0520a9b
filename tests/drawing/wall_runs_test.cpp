// The wall, sill and packer runs under and over a side's windows, on the
// demo setup's cavity wall (brick base 1: 215 x 65 bricks, joints 10 and 10)
// and its 180 mm sill (sill 6, 30 high), on a side along the model's first
// axis with its height datum 2000 (see wall_fixture.h): a height h above
// level 0 is side-local y = 2000 - h.
#include "drawing/walls/wall_runs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/walls/wall_lines.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/drawing/wall_fixture.h"

namespace kelvor {
namespace {

using test::DemoBrick;
using test::DemoSill;

constexpr double Datum = 2000;

class WallRunsTest : public test::WallTest {
 public:
  void SetUp() override {
    WallTest::SetUp();
    ModelBuild.GroupBase = 1;
    C().Toggles[4] = 1;  // brickwork
  }
  // One module of Width at X on a wall Height high.
  void AddModule(double x, double width, int32_t height, int16_t sill = 0, int16_t brick = DemoBrick) {
    C().ModuleX = x;
    AddModuleToWallRun(C(), brick, height, sill, width);
  }
  // The side's end at X: the runs flushed.
  void EndAt(double x) {
    C().ModuleX = x;
    AddModuleToWallRun(C(), 0, 0, 0, 0);
  }
  // An edge of Pen between two side-local points on the wall face, heights
  // given above level 0.
  bool HasLineOfPen(int16_t pen, double x1, double h1, double x2, double h2) const {
    for (const ModelEdge* e : EdgesBetween(x1, Datum - h1, 0, x2, Datum - h2, 0))
      if (e->Pen == pen) return true;
    return false;
  }
  bool HasJoint(double x1, double h1, double x2, double h2) const { return HasLineOfPen(JointPen, x1, h1, x2, h2); }
  // The level joints (bed joints) of the model: their heights above level 0.
  std::vector<double> BedJointHeights() const {
    std::vector<double> heights;
    for (const ModelEdge& e : Model->Edges)
      if (e.Pen == JointPen && std::fabs(e.A->Y - e.B->Y) < 0.01) heights.push_back(Datum - (e.A->Y - 10 + Datum));
    std::sort(heights.begin(), heights.end());
    return heights;
  }
  std::vector<double> PerpendXs() const {
    std::vector<double> xs;
    for (const ModelEdge& e : Model->Edges)
      if (e.Pen == JointPen && std::fabs(e.A->X - e.B->X) < 0.01) xs.push_back(e.A->X);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < 0.01; }), xs.end());
    return xs;
  }
  SetupRecord& Brick() { return *TableRecord(SetupTables.Bricks, DemoBrick); }
};

// Course 65 + 10 = 75, half step (215 + 10) / 2 = 112.5: bed joints at 75,
// 150 ... 525 and none at 600, the run's top; perpends every 112.5 from
// 112.5, in alternate courses.
TEST_F(WallRunsTest, TheDemoBrickGivesCoursesOf75AndPerpendsEvery112AndAHalf) {
  AddModule(0, 1000, 600);
  EndAt(1000);
  EXPECT_EQ(BedJointHeights(), (std::vector<double>{75, 150, 225, 300, 375, 450, 525}));
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 0, 600, 1000, 600));  // the top, not a joint
  for (double h : {75.0, 525.0}) EXPECT_TRUE(HasJoint(0, h, 1000, h));
  const std::vector<double> xs = PerpendXs();
  ASSERT_EQ(xs.size(), 8u);
  for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], 112.5 * static_cast<double>(k + 1), 1e-9);
  // The first perpend in the first, third ... courses; the next in the
  // second, fourth ..., down to the top.
  EXPECT_TRUE(HasJoint(112.5, 0, 112.5, 75));
  EXPECT_FALSE(HasJoint(112.5, 75, 112.5, 150));
  EXPECT_TRUE(HasJoint(112.5, 450, 112.5, 525));
  EXPECT_TRUE(HasJoint(225, 75, 225, 150));
  EXPECT_TRUE(HasJoint(225, 525, 225, 600));
  EXPECT_FALSE(HasJoint(225, 0, 225, 75));
}

// A module 100 lower ends the higher run at its own left edge, taking the
// gap; the perpends and their bond run on into the lower run.
TEST_F(WallRunsTest, ALowerModuleEndsTheHigherRunAtItsLeftEdgeAndTheBondRunsOn) {
  AddModule(0, 1000, 600);
  AddModule(1010, 1000, 500);
  EndAt(2010);
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 0, 600, 1010, 600));
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 1010, 500, 2010, 500));
  // Perpends of the first run at 112.5 ... 900 (up to 1010); the next at
  // 9 x 112.5 = 1012.5, after eight, in the first course again.
  EXPECT_TRUE(HasJoint(900, 75, 900, 150));
  EXPECT_TRUE(HasJoint(1012.5, 0, 1012.5, 75));
  EXPECT_TRUE(HasJoint(1125, 75, 1125, 150));
  // The top course, cut at 500, is an odd one.
  EXPECT_TRUE(HasJoint(1012.5, 450, 1012.5, 500));
  EXPECT_FALSE(HasJoint(1125, 450, 1125, 500));
}

TEST_F(WallRunsTest, AHigherModuleStartsItsRunAtThePreviousModulesRightEdge) {
  AddModule(0, 1000, 500);
  AddModule(1010, 1000, 600);
  EndAt(2010);
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 0, 500, 1000, 500));
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 1000, 600, 2010, 600));
}

TEST_F(WallRunsTest, BricksOfNoLengthOrNoHeightAndStepsOfNoSize) {
  struct Case {
    int32_t Length, Height, Joint;
    std::size_t BedJoints, Perpends;
  };
  const Case cases[] = {
      {0, 65, 10, 7, 0},     // no perpends: the perpend x moves to the run's end
      {215, 0, 10, 0, 8},    // one course: perpends the full height every other half step
      {-10, 65, 10, 7, 0},   // half step 0: no perpends
      {215, -10, 10, 0, 0},  // course 0: no joints at all
      {215, 65, -80, 0, 0},  // joints that make the course negative
  };
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    SetInt16Field(Brick(), BrickRec::OuterLength, k.Length);
    SetInt16Field(Brick(), BrickRec::OuterHeight, k.Height);
    SetInt16Field(Brick(), BrickRec::Joint1, k.Joint);
    SetInt16Field(Brick(), BrickRec::Joint2, k.Joint);
    C().PerpendX = 0;
    C().BondPhase = true;
    C().WallRunStartX = C().WallRunEndX = 0;
    C().WallRunHeight = 0;
    C().WallRunBrick = 0;
    AddModule(0, 1800, 600);
    EndAt(1800);
    EXPECT_EQ(BedJointHeights().size(), k.BedJoints) << k.Length << " " << k.Height << " " << k.Joint;
    EXPECT_EQ(PerpendXs().size(), k.Perpends) << k.Length << " " << k.Height << " " << k.Joint;
    if (k.Length == 0) {
      EXPECT_DOUBLE_EQ(C().PerpendX, 1800);
    }
    if (k.Height == 0) {
      // Every other half step (112.5, 337.5 ...) from the ground to the top.
      EXPECT_TRUE(HasJoint(112.5, 0, 112.5, 600));
      EXPECT_FALSE(HasJoint(225, 0, 225, 600));
    }
  }
}

// Three modules of one wall height, brick and sill: one run of each, from
// the first module's left edge to the last one's right edge; with toggle 8
// the sill is a box of six faces.
TEST_F(WallRunsTest, ThreeEqualModulesMakeOneWallRunAndOneSillRun) {
  C().Toggles[8] = 1;
  for (double x : {0.0, 1010.0, 2020.0}) AddModule(x, 1000, 600, DemoSill);
  EXPECT_EQ(ModelBuild.GroupIndex, 0);
  EndAt(3020);
  // The wall's top at 600 and the sill over it, 30 high.
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 0, 600, 3020, 600));
  EXPECT_TRUE(HasLineOfPen(OutlinePen, 0, 630, 3020, 630));
  EXPECT_FALSE(HasLineOfPen(OutlinePen, 0, 630, 1000, 630));
  EXPECT_EQ(ModelBuild.GroupIndex, 6);
  // The outer sill reaches 180 in front of the frames' outer face.
  for (int32_t g = 2; g <= 7; ++g) EXPECT_EQ(OutlineCount(g), 4u) << g;
  EXPECT_TRUE(GroupHolds(2, 0, Datum - 630, 180, 3020, Datum - 630, 180));
  EXPECT_TRUE(GroupHolds(3, 0, Datum - 600, 0, 3020, Datum - 600, 0));
}

TEST_F(WallRunsTest, ASillEndCutAt135LeansByItsDepth) {
  // Start cut at 135: tan 45 x 180 = 180 further back at the sill's front.
  DrawSillBox(C(), 0, 1370, 0, 1000, 1400, 180, 135, 90);
  EXPECT_EQ(ModelBuild.GroupIndex, 6);
  EXPECT_TRUE(GroupHolds(2, -180, 1370, 180, 1000, 1370, 180));
  EXPECT_TRUE(GroupHolds(3, 0, 1370, 0, 1000, 1370, 0));
  EXPECT_TRUE(GroupHolds(6, -180, 1370, 180, 0, 1370, 0));
  EXPECT_TRUE(GroupHolds(7, 1000, 1370, 180, 1000, 1370, 0));
  // Six faces sharing their twelve edges.
  EXPECT_EQ(Model->Edges.size(), 12u);
}

// The ends of a sill at a plan corner of 0 or 360 would be cut at 0 or 180:
// they are cut square, with no huge coordinate.
TEST_F(WallRunsTest, ASillEndAtAFoldedCornerIsCutSquare) {
  for (int32_t angle : {0, 180, -45, 270}) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    DrawSillBox(C(), 0, 1370, 0, 1000, 1400, 180, angle, angle);
    EXPECT_EQ(Model->Edges.size(), 12u);
    for (const ModelVertex& v : Model->Vertices) {
      EXPECT_GE(v.X, -0.01) << angle;
      EXPECT_LE(v.X, 1000.01) << angle;
    }
  }
}

TEST_F(WallRunsTest, APackerRunIsDrawnWhenItsKindChanges) {
  C().ModuleBase = 100;
  C().ModuleX = 0;
  C().PackerRunKind = 3;
  C().PackerRunSize = 0;
  AddModuleToPackerRun(C(), 3, 0, 1000);
  C().ModuleX = 1010;
  AddModuleToPackerRun(C(), 2, 20, 1000);
  // A run of kind 3 with size 0 draws nothing.
  EXPECT_TRUE(Model->Edges.empty());
  C().ModuleX = 2020;
  C().ModuleBase = 150;
  AddModuleToPackerRun(C(), 0, 0, 0);
  // The kind-2 run from its start to its end, at the window top it began at.
  EXPECT_TRUE(HasLine(1010, 100, 2010, 100));
  EXPECT_EQ(Model->Edges.size(), 1u);
  EXPECT_DOUBLE_EQ(C().PackerRunY, 150);
}

}  // namespace
}  // namespace kelvor
