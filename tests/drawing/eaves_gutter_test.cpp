// The eaves gutter along the sides of the demo Victorian (sides 2 to 6
// carry eaves; side 3 runs from (-1800, -672.792) to (-745.584,
// -1727.21), 1054.416 x sqrt 2 = 1491.17 long, its corner and side 4's
// both 225: the plan turns out by 45 degrees there) and of the lean-to
// (only its side 3 has eaves). The demo gutter is 25 wide and 75 high,
// runs on 115 past a free end and lies 10 above the wall; the tests set
// it back 40 from the wall. Each side is drawn in its own frame as its
// walls leave it: the origin at its start, the corners at its ends.
#include "drawing/walls/eaves_gutter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/drawing_values.h"
#include "drawing/walls/wall_lines.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

constexpr double SetBack = 40;
constexpr double GutterWidth = 25;
constexpr double GutterHeight = 75;
constexpr double Projection = 115;
// The bisector of a corner of 225 leans tan(180 - 112.5) = tan 67.5 = 1 +
// sqrt 2 from the side's normal: a point d out lies d / (1 + sqrt 2) =
// d (sqrt 2 - 1) beyond the corner.
const double Lean225 = std::sqrt(2.0) - 1;

class EavesGutterTest : public test::NewStructureTest {
 public:
  Model3DPtr Model;
  bool Failed = false;
  DrawingToggles Toggles{};
  WindowDrawingSettings Settings{};

  void SetUp() override {
    NewStructureTest::SetUp();
    ModelBuild = ModelBuildState{};
    Toggles[10] = 1;
    Settings[5] = 3;
  }
  void TearDown() override {
    FreeModel3D(Model);
    NewStructureTest::TearDown();
  }
  void MakeDemo(int type) {
    SetUpDemoType(test::DemoTypes[static_cast<std::size_t>(type)]);
    RefreshDrawingValues();
    CurrentStructure().GutterSizes[GutterSetBackSize] = SetBack;
    ASSERT_DOUBLE_EQ(CurrentStructure().GutterSizes[GutterWidthSize], GutterWidth);
    ASSERT_DOUBLE_EQ(CurrentStructure().GutterSizes[GutterHeightSize], GutterHeight);
    ASSERT_DOUBLE_EQ(CurrentStructure().GutterSizes[GutterProjectionSize], Projection);
    ASSERT_DOUBLE_EQ(CurrentStructure().GutterSizes[GutterOffsetSize], 10);
  }
  static PlanSide& SideNo(int n) { return *GetListNode(CurrentStructure().PlanSides, n); }
  // The gutter of side N in its frame.
  void DrawGutterOf(int n) {
    PlanSide& side = SideNo(n);
    SetSideCorners3D(side);
    ModelBuild.SideOriginX = side.Start.X;
    ModelBuild.SideOriginZ = side.Start.Y;
    ModelBuild.HeightDatum = CurrentStructure().BaseHeight;
    ModelBuild.GroupIndex = 0;
    DrawEavesGutter(side, Toggles, Settings, Model, Failed);
  }
  // The world point of a side-local point of the gutter (datum 0).
  static Point3D World(double x, double y, double z) {
    Point3D p = SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, x, y, z);
    p.Y += 10;
    return p;
  }
  const ModelEdge* EdgeAt(double x1, double y1, double z1, double x2, double y2, double z2) const {
    if (!Model) return nullptr;
    const Point3D a = World(x1, y1, z1), b = World(x2, y2, z2);
    auto at = [](const ModelVertex& v, const Point3D& p) {
      return std::fabs(v.X - p.X) < 0.01 && std::fabs(v.Y - p.Y) < 0.01 && std::fabs(v.Z - p.Z) < 0.01;
    };
    for (const ModelEdge& e : Model->Edges)
      if ((at(*e.A, a) && at(*e.B, b)) || (at(*e.A, b) && at(*e.B, a))) return &e;
    return nullptr;
  }
  // The wall's top of side N lies its top drop below the base height; the
  // gutter's underside 10 above that, its top 75 higher.
  static double Lower(int n) { return SideNo(n).RoofDeduction - (2200 + 10); }
  static double Length(int n) {
    const PlanSide& s = SideNo(n);
    return std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y);
  }
};

TEST_F(EavesGutterTest, NoGutterWithoutHeightOrWidthOnASideWithoutEavesOrWithTheToggleOff) {
  MakeDemo(0);
  ASSERT_FALSE(IsEavesSide(SideNo(1)));
  struct Case {
    std::size_t Size;
    double Value;
    int Side;
    uint8_t Toggle;
  };
  const Case cases[] = {
      {GutterHeightSize, 0, 3, 1}, {GutterHeightSize, -5, 3, 1}, {GutterWidthSize, 0, 3, 1},
      {GutterWidthSize, -5, 3, 1}, {GutterWidthSize, GutterWidth, 1, 1}, {GutterWidthSize, GutterWidth, 3, 0},
  };
  for (const Case& k : cases) {
    auto& sizes = CurrentStructure().GutterSizes;
    sizes[GutterHeightSize] = GutterHeight;
    sizes[GutterWidthSize] = GutterWidth;
    sizes[k.Size] = k.Value;
    Toggles[10] = k.Toggle;
    DrawGutterOf(k.Side);
    EXPECT_FALSE(Model) << k.Size << " " << k.Value << " side " << k.Side;
    EXPECT_EQ(ModelBuild.GroupIndex, 0);
  }
}

// Side 3 between eaves sides 2 and 4: both ends cut on the bisector of
// their corners, no end face; the underside and the outer face, the outer
// top edge in settings byte 5's style. Along the side the inner edge runs
// from -40 (sqrt 2 - 1) = -16.569 to L + 16.569, the outer one from
// -65 (sqrt 2 - 1) = -26.924 to L + 26.924.
TEST_F(EavesGutterTest, BetweenTwoEavesSidesBothEndsAreMitredWithNoEndFace) {
  MakeDemo(0);
  ASSERT_DOUBLE_EQ(SideNo(3).Angle, 225);
  ASSERT_DOUBLE_EQ(SideNo(4).Angle, 225);
  DrawGutterOf(3);
  ASSERT_FALSE(Failed);
  ASSERT_TRUE(Model);
  EXPECT_DOUBLE_EQ(ModelBuild.HeightDatum, 0);
  EXPECT_EQ(ModelBuild.GroupIndex, 2);
  const double l = Length(3), lo = Lower(3), up = lo - 75, in = SetBack, out = SetBack + 25;
  EXPECT_NEAR(l, 1491.17, 0.01);
  const double x0 = -in * Lean225, o0 = -out * Lean225, x1 = l + in * Lean225, o1 = l + out * Lean225;
  EXPECT_NEAR(x0, -16.569, 0.001);
  EXPECT_NEAR(o1, l + 26.924, 0.001);
  // The underside.
  EXPECT_TRUE(EdgeAt(x0, lo, in, x1, lo, in));
  EXPECT_TRUE(EdgeAt(x1, lo, in, o1, lo, out));
  EXPECT_TRUE(EdgeAt(o0, lo, out, x0, lo, in));
  // The outer face: its top in style 3, the rest in 0.
  const ModelEdge* top = EdgeAt(o0, up, out, o1, up, out);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->LineStyle, 3);
  EXPECT_EQ(top->Pen, OutlinePen);
  const ModelEdge* bottom = EdgeAt(o1, lo, out, o0, lo, out);
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->LineStyle, 0);
  EXPECT_TRUE(EdgeAt(o0, lo, out, o0, up, out));
  EXPECT_TRUE(EdgeAt(o1, up, out, o1, lo, out));
  // Two groups of four outline edges; the outer bottom edge shared.
  for (int g = 1; g <= 2; ++g) EXPECT_EQ(ModelGroupAt(Model.get(), g)->Outline->Links.size(), 4u) << g;
  EXPECT_EQ(Model->Edges.size(), 7u);
  // No end face: nothing stands at the inner edge's ends.
  EXPECT_FALSE(EdgeAt(x0, lo, in, x0, up, in));
  EXPECT_FALSE(EdgeAt(x1, lo, in, x1, up, in));
}

// Two eaves sides cut at their common corner meet there: side 3's end and
// side 4's start are the same world points, at the inner and the outer
// edge.
TEST_F(EavesGutterTest, TwoEavesSidesMeetOnTheirCornersBisector) {
  MakeDemo(0);
  DrawGutterOf(3);
  const double l3 = Length(3), lo = Lower(3);
  const Point3D inner3 = World(l3 + SetBack * Lean225, lo, SetBack);
  const Point3D outer3 = World(l3 + (SetBack + 25) * Lean225, lo, SetBack + 25);
  ASSERT_TRUE(EdgeAt(l3 + SetBack * Lean225, lo, SetBack, l3 + (SetBack + 25) * Lean225, lo, SetBack + 25));
  ASSERT_NEAR(Lower(4), lo, 1e-6);
  DrawGutterOf(4);
  const Point3D inner4 = World(-SetBack * Lean225, lo, SetBack);
  const Point3D outer4 = World(-(SetBack + 25) * Lean225, lo, SetBack + 25);
  for (auto [a, b] : {std::pair{inner3, inner4}, std::pair{outer3, outer4}}) {
    EXPECT_NEAR(a.X, b.X, 1e-6);
    EXPECT_NEAR(a.Y, b.Y, 1e-6);
    EXPECT_NEAR(a.Z, b.Z, 1e-6);
  }
}

// The lean-to's side 3, between two sides without eaves: it runs on 115
// past both corners, square, with an end face at each end (four groups).
TEST_F(EavesGutterTest, ASingleEavesSideRunsOnByTheProjectionWithTwoEndFaces) {
  MakeDemo(2);
  ASSERT_TRUE(IsEavesSide(SideNo(3)));
  ASSERT_FALSE(IsEavesSide(SideNo(2)));
  ASSERT_FALSE(IsEavesSide(SideNo(4)));
  DrawGutterOf(3);
  ASSERT_TRUE(Model);
  EXPECT_EQ(ModelBuild.GroupIndex, 4);
  const double l = Length(3), lo = Lower(3), up = lo - 75, in = SetBack, out = SetBack + 25;
  EXPECT_NEAR(l, 4000, 1e-6);
  for (double x : {-Projection, l + Projection}) {
    EXPECT_TRUE(EdgeAt(x, lo, in, x, up, in)) << x;
    EXPECT_TRUE(EdgeAt(x, up, in, x, up, out)) << x;
    EXPECT_TRUE(EdgeAt(x, up, out, x, lo, out)) << x;
    EXPECT_TRUE(EdgeAt(x, lo, out, x, lo, in)) << x;
  }
  EXPECT_TRUE(EdgeAt(-115, lo, in, 4115, lo, in));
  EXPECT_TRUE(EdgeAt(-115, up, out, 4115, up, out));
}

// A corner of 0 or 360 cuts nothing (t = 0): the gutter stops there with an
// end face; a corner of 135, where the plan turns in, cuts the end the
// other way: d (sqrt 2 - 1) short of the corner.
TEST_F(EavesGutterTest, AFoldedCornerClosesTheGutterAndACornerThatTurnsInCutsItShort) {
  struct Case {
    double NextAngle;
    double InnerEnd, OuterEnd;  // beyond L
    bool EndFace;
  };
  const Case cases[] = {
      {0, Projection, Projection, true},
      {360, Projection, Projection, true},
      {135, -SetBack * Lean225, -(SetBack + 25) * Lean225, false},
      {225, SetBack * Lean225, (SetBack + 25) * Lean225, false},
  };
  for (const Case& k : cases) {
    FreeModel3D(Model);
    MakeDemo(0);
    SideNo(4).Angle = k.NextAngle;
    DrawGutterOf(3);
    ASSERT_TRUE(Model);
    const double l = Length(3), lo = Lower(3), up = lo - 75;
    EXPECT_TRUE(EdgeAt(-SetBack * Lean225, lo, SetBack, l + k.InnerEnd, lo, SetBack)) << k.NextAngle;
    EXPECT_TRUE(EdgeAt(l + k.InnerEnd, lo, SetBack, l + k.OuterEnd, lo, SetBack + 25)) << k.NextAngle;
    EXPECT_EQ(static_cast<bool>(EdgeAt(l + k.InnerEnd, lo, SetBack, l + k.InnerEnd, up, SetBack)), k.EndFace)
        << k.NextAngle;
    for (const ModelVertex& v : Model->Vertices)
      for (double c : {v.X, v.Y, v.Z}) EXPECT_LT(std::fabs(c), 5000) << k.NextAngle;
  }
}

}  // namespace
}  // namespace kelvor
