#include "drawing/model_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/structures.h"
#include "platform/memory_budget.h"
#include "tests/drawing/drawing_fixture.h"

namespace kelvor {
namespace {

struct Model3DTest : test::DrawingTest {
  Model3DPtr M;
  bool OutOfMemory = false;

  bool Add(double x1, double y1, double z1, double x2, double y2, double z2, int16_t pen = 1, uint8_t style = 0,
           uint16_t group = 0, uint16_t face = 0, bool outline = false, const ModelEdge* bound = nullptr) {
    return AddModelEdge(group, face, pen, outline, style, x1, y1, z1, x2, y2, z2, false, bound, M, OutOfMemory);
  }
  void TearDown() override {
    FreeModel3D(M);
    test::DrawingTest::TearDown();
  }
};

// Points within 1 mm on every axis share a vertex; 1 mm apart on any one
// axis they do not.
TEST_F(Model3DTest, VertexIsSharedWithinOneMillimetre) {
  struct Case {
    double dx, dy, dz;
    std::size_t vertices;
  };
  const Case cases[] = {
      {0.999, 0.999, 0.999, 3}, {-0.999, 0.5, -0.999, 3}, {1.0, 0, 0, 4}, {0, 1.0, 0, 4}, {0, 0, -1.0, 4},
  };
  for (const Case& c : cases) {
    FreeModel3D(M);
    ASSERT_TRUE(Add(500, 0, 0, 600, 0, 0));
    ASSERT_TRUE(Add(500 + c.dx, c.dy, c.dz, 500, 100, 0));
    EXPECT_EQ(M->Vertices.size(), c.vertices) << c.dx << " " << c.dy << " " << c.dz;
  }
  // The vertex reused is the newest within reach; its rounded copy is the
  // first point's, rounded halves away from zero.
  FreeModel3D(M);
  ASSERT_TRUE(Add(-2.5, 0.4, 7.5, 100, 0, 0));
  const ModelVertex& v = M->Vertices.back();
  EXPECT_EQ(v.RoundedX, -3);
  EXPECT_EQ(v.RoundedY, 10);  // 0.4 lowered by 10 mm
  EXPECT_EQ(v.RoundedZ, 8);
  EXPECT_DOUBLE_EQ(v.Y, 10.4);
}

TEST_F(Model3DTest, EdgeToItsOwnVertexAddsNothing) {
  EXPECT_FALSE(Add(10, 20, 30, 10, 20, 30));
  EXPECT_FALSE(Add(10, 20, 30, 10.6, 20.6, 29.4));
  EXPECT_FALSE(OutOfMemory);
  ASSERT_TRUE(M);
  EXPECT_TRUE(M->Edges.empty());
  EXPECT_EQ(M->Vertices.size(), 1u);
}

TEST_F(Model3DTest, ReversedEdgeIsReusedUnlessTheBoundSaysNot) {
  ASSERT_TRUE(Add(0, 0, 0, 100, 0, 0, 1, 0, 1));
  // B to A over the whole list: the same edge, keeping its pen and style,
  // linked a second time.
  ASSERT_TRUE(Add(100, 0, 0, 0, 0, 0, 2, 1, 1));
  ASSERT_EQ(M->Edges.size(), 1u);
  EXPECT_EQ(M->Edges.front().Pen, 1);
  EXPECT_EQ(M->Edges.front().LineStyle, 0);
  EXPECT_EQ(M->Groups[0].LooseEdges.size(), 2u);
  // Bounded by the current head: never shared.
  ASSERT_TRUE(Add(100, 0, 0, 0, 0, 0, 2, 1, 1, 0, false, ModelEdgeHead(M.get())));
  ASSERT_EQ(M->Edges.size(), 2u);
  EXPECT_EQ(M->Edges.front().Pen, 2);
  EXPECT_EQ(M->Edges.front().LineStyle, 1);
  EXPECT_NE(M->Edges.front().A, M->Edges.back().A);
  EXPECT_EQ(M->Edges.front().A, M->Edges.back().B);
  // A bound below the newest edge: the newest one above it is reused.
  ASSERT_TRUE(Add(0, 0, 0, 100, 0, 0, 3, 0, 0, 0, false, &M->Edges.back()));
  EXPECT_EQ(M->Edges.size(), 2u);
}

TEST_F(Model3DTest, GroupsAndFacesAreMadeUpToTheNumberAsked) {
  ASSERT_TRUE(Add(0, 0, 0, 100, 0, 0, 1, 0, 5));
  ASSERT_EQ(M->Groups.size(), 5u);
  for (int g = 1; g <= 4; ++g) EXPECT_TRUE(ModelGroupAt(M.get(), g)->LooseEdges.empty()) << g;
  ASSERT_EQ(ModelGroupAt(M.get(), 5)->LooseEdges.size(), 1u);
  EXPECT_EQ(ModelGroupAt(M.get(), 5)->LooseEdges[0], &M->Edges.front());
  EXPECT_EQ(ModelGroupAt(M.get(), 6), nullptr);

  ASSERT_TRUE(Add(0, 0, 0, 0, 100, 0, 1, 0, 3, 2));
  ModelGroup* g3 = ModelGroupAt(M.get(), 3);
  ASSERT_EQ(g3->Faces.size(), 2u);
  EXPECT_TRUE(ModelFaceAt(g3, 1)->Links.empty());
  ASSERT_EQ(ModelFaceAt(g3, 2)->Links.size(), 1u);
  EXPECT_FALSE(g3->Outline);

  // The outline is made by its first edge; its first link is the newest.
  ASSERT_TRUE(Add(0, 0, 0, 0, 0, 100, 1, 0, 3, 0, true));
  ASSERT_TRUE(Add(0, 0, 100, 100, 0, 100, 1, 0, 3, 0, true));
  ASSERT_TRUE(g3->Outline);
  ASSERT_EQ(g3->Outline->Links.size(), 2u);
  EXPECT_EQ(g3->Outline->Links[0], &M->Edges.front());
  EXPECT_EQ(g3->GroupFlag, 0);
  ASSERT_TRUE(AddModelEdge(3, 0, 1, false, 0, 5, 5, 5, 50, 50, 50, true, nullptr, M, OutOfMemory));
  EXPECT_EQ(g3->GroupFlag, 1);
  // Group 0 links nowhere.
  ASSERT_TRUE(Add(900, 0, 0, 950, 0, 0));
  EXPECT_EQ(M->Groups.size(), 5u);
}

TEST_F(Model3DTest, MirroredStructureNegatesXAndZ) {
  CurrentStructure().RightToLeft = 1;
  ASSERT_TRUE(Add(100, 0, 50, 0, -200, 0));
  const ModelVertex& first = M->Vertices.back();
  EXPECT_EQ(first.X, -100);
  EXPECT_EQ(first.Y, 10);
  EXPECT_EQ(first.Z, -50);
  EXPECT_EQ(first.RoundedX, -100);
  EXPECT_EQ(first.RoundedY, 10);
  EXPECT_EQ(first.RoundedZ, -50);
  // A zero stays zero, not minus zero.
  const ModelVertex& second = M->Vertices.front();
  EXPECT_FALSE(std::signbit(second.X));
  EXPECT_FALSE(std::signbit(second.Z));
  EXPECT_EQ(second.Y, -190);
}

TEST_F(Model3DTest, RefusedMemoryFreesTheModelAndRefusesEveryLaterEdge) {
  const int64_t before = platform::HeapTaken();
  LeaveFree(0);
  EXPECT_FALSE(Add(0, 0, 0, 100, 0, 0));
  EXPECT_TRUE(OutOfMemory);
  EXPECT_FALSE(M);
  platform::SetHeapBudget(-1);
  EXPECT_FALSE(Add(0, 0, 0, 100, 0, 0));
  EXPECT_FALSE(M);
  OutOfMemory = false;
  EXPECT_TRUE(Add(0, 0, 0, 100, 0, 0));

  // Running short in the middle of a build gives every byte back.
  FreeModel3D(M);
  ASSERT_EQ(platform::HeapTaken(), before);
  ASSERT_TRUE(Add(0, 0, 0, 100, 0, 0, 1, 0, 1, 0, true));
  LeaveFree(200);
  int added = 0;
  while (Add(0, 0, 1000.0 * (added + 1), 100, 0, 1000.0 * (added + 1), 1, 0, 2, 1)) ++added;
  EXPECT_GT(added, 0);
  EXPECT_TRUE(OutOfMemory);
  EXPECT_FALSE(M);
  EXPECT_EQ(platform::HeapTaken(), before);
}

// The side frame's transforms undo each other, mirrored or not; mirrored,
// a side running along Z takes x = 100 across to world X 20 and back.
TEST_F(Model3DTest, WorldToSideUndoesSideToWorld) {
  ModelBuild.HeightDatum = 300;
  for (uint8_t mirror : {0, 1}) {
    CurrentStructure().RightToLeft = mirror;
    for (double direction : {0.0, 30.0, 90.0, 135.0, 270.0, 333.0}) {
      ModelBuild.SideCos = CosDeg(direction);
      ModelBuild.SideSin = SinDeg(direction);
      for (const Point3D& p : {Point3D{100, 0, 20}, Point3D{-250, 1200, -75}, Point3D{0, -10, 0}}) {
        Point3D w = SideToWorld(250, -40, p.X, p.Y, p.Z);
        Point3D back = WorldToSide(250, -40, w.X, w.Y, w.Z);
        EXPECT_NEAR(back.X, p.X, 1e-9) << int(mirror) << " " << direction;
        EXPECT_NEAR(back.Y, p.Y, 1e-9);
        EXPECT_NEAR(back.Z, p.Z, 1e-9) << int(mirror) << " " << direction;
      }
    }
  }
  // Direction 90, mirrored: X = X0 - x A + z B = 20, Z = Z0 - x B - z A = -100.
  CurrentStructure().RightToLeft = 1;
  ModelBuild.SideCos = 0;
  ModelBuild.SideSin = 1;
  Point3D w = SideToWorld(0, 0, 100, 0, 20);
  EXPECT_NEAR(w.X, 20, 1e-12);
  EXPECT_NEAR(w.Y, -300, 1e-12);
  EXPECT_NEAR(w.Z, -100, 1e-12);
  Point3D s = WorldToSide(0, 0, 20, -300, -100);
  EXPECT_NEAR(s.X, 100, 1e-12);
  EXPECT_NEAR(s.Z, 20, 1e-12);
}

// A side edge goes through the side frame into the world.
TEST_F(Model3DTest, SideEdgeIsPlacedThroughTheSideFrame) {
  ModelBuild.SideOriginX = 1000;
  ModelBuild.SideOriginZ = 500;
  ModelBuild.SideCos = 0;
  ModelBuild.SideSin = 1;
  ModelBuild.HeightDatum = 2000;
  // x 300 along, y 0 (at the datum), z 50 across: X = 1000 + 0 + 50 = 1050,
  // Y = 0 - 2000 + 10 = -1990, Z = 500 + 300 - 0 = 800.
  ASSERT_TRUE(AddSideEdge(0, 0, 1, false, 0, 300, 0, 50, 0, 0, 0, false, nullptr, M, OutOfMemory));
  const ModelVertex& v = M->Vertices.back();
  EXPECT_NEAR(v.X, 1050, 1e-9);
  EXPECT_NEAR(v.Y, -1990, 1e-9);
  EXPECT_NEAR(v.Z, 800, 1e-9);
}

struct SideCornersTest : Model3DTest {
  // A square plan of 1000 mm, one module on each side, frames standing 100
  // mm off the base.
  void SetUp() override {
    Model3DTest::SetUp();
    Structure& s = CurrentStructure();
    s.SideCount = 4;
    s.FrameOffset = 1;
    s.OffsetLength = 100;
    s.BaseHeight = 2000;
    const Point3D corners[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    for (int i = 0; i < 4; ++i) {
      PlanSide& side = GetNewLink(s.PlanSides);
      side.OwnNumber = static_cast<int16_t>(i + 1);
      side.PreviousNumber = static_cast<int16_t>(i == 0 ? 4 : i);
      side.NextNumber = static_cast<int16_t>(i == 3 ? 1 : i + 2);
      side.Angle = 90;
      side.Direction = 90.0 * i;
      side.Start = corners[i];
      side.End = corners[(i + 1) % 4];
      side.ModuleCount = 1;
      side.Modules[0] = std::make_unique<Module>();
    }
  }
  PlanSide& Side(int n) { return *GetListNode(CurrentStructure().PlanSides, n); }
};

TEST_F(SideCornersTest, CornersStandOffByTheOffsetLength) {
  // Side 1 runs along X: w = 100; both extensions sin(180 - 90) x 100 = 100.
  // B = SideToWorld(1000, 0; x -100, y 2000, z 100) = (900, 2000, -100);
  // A = SideToWorld(0, 0; x 100, y 2000, z 100) = (100, 2000, -100).
  SetSideCorners3D(Side(1));
  EXPECT_NEAR(ModelBuild.SideCos, 1, 1e-12);
  EXPECT_NEAR(ModelBuild.SideSin, 0, 1e-12);
  EXPECT_NEAR(Side(1).Corner3DB.X, 900, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DB.Y, 2000, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DB.Z, -100, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DA.X, 100, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DA.Z, -100, 1e-9);

  // The previous side blank: no start extension. A = (0, 2000, -100).
  Side(4).Modules[0]->Blank = 1;
  SetSideCorners3D(Side(1));
  EXPECT_NEAR(Side(1).Corner3DA.X, 0, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DB.X, 900, 1e-9);

  // Mirrored: B from the start point with x = -start extension (0), A from
  // the end with x = end extension: X = 1000 - 100 = 900, Z = 0 - 100.
  CurrentStructure().RightToLeft = 1;
  SetSideCorners3D(Side(1));
  EXPECT_NEAR(Side(1).Corner3DB.X, 0, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DB.Z, -100, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DA.X, 900, 1e-9);
  EXPECT_NEAR(Side(1).Corner3DA.Z, -100, 1e-9);

  // Without the offset switch the corners are the plan points at the base height.
  CurrentStructure().RightToLeft = 0;
  CurrentStructure().FrameOffset = 0;
  SetSideCorners3D(Side(2));
  EXPECT_NEAR(Side(2).Corner3DA.X, 1000, 1e-9);
  EXPECT_NEAR(Side(2).Corner3DA.Z, 0, 1e-9);
  EXPECT_NEAR(Side(2).Corner3DB.X, 1000, 1e-9);
  EXPECT_NEAR(Side(2).Corner3DB.Z, 1000, 1e-9);
}

}  // namespace
}  // namespace kelvor
