// The pieces of a plan side that belong to the side as a whole: the mitres
// at its corners, the dentil rail over its windows, a blank raked gable,
// the post between two modules; on structures laid out by hand on the
// demo setup.
#include "drawing/walls/side_ends.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/walls/structure_walls.h"
#include "model/structure_lists.h"
#include "tests/drawing/wall_fixture.h"

namespace kelvor {
namespace {

using test::DemoBrick;
using test::DemoSill;

class SideEndsTest : public test::WallTest {
 public:
  void SetUp() override {
    WallTest::SetUp();
    Structure& s = CurrentStructure();
    s.ShapeNumber = 1;
    s.BaseHeight = 2200;
    s.RoofBaseHeight = 3000;
    s.FrameDepth = 70;
    StructureTable.DesignMode = 5;
  }
  // A side of the current structure from Start along Direction, Length long,
  // its corner angle to the previous side Angle, with modules of Width on a
  // wall Height high, each with one box and sill Sill.
  static PlanSide& AddSide(double x, double y, double direction, double length, double angle, int modules = 0,
                           int32_t width = 1000, int32_t height = 600, int16_t sill = DemoSill) {
    Structure& s = CurrentStructure();
    PlanSide& side = NewPlanSide(s.PlanSides);
    side.Start = {x, y, 0};
    side.End = {x + length * CosDeg(direction), y + length * SinDeg(direction), 0};
    side.Direction = direction;
    side.Length = length;
    side.Angle = angle;
    for (int i = 0; i < modules; ++i) {
      auto m = std::make_unique<Module>();
      m->Window.Width = width;
      m->Window.Height = 1500;
      m->Window.SillNumber = sill;
      m->FirstSetupNumber = DemoBrick;
      m->Height = height;
      m->JunctionAllowance = 10;
      GetNewLink(m->Boxes) = test::WorkBox(0, 0, width, 1500);
      side.Modules[static_cast<std::size_t>(i)] = std::move(m);
    }
    side.ModuleCount = static_cast<int16_t>(modules);
    s.SideCount = static_cast<int16_t>(CountListNodes(s.PlanSides));
    LinkPlanSides(s.PlanSides, s.SideCount);
    return side;
  }
  // The context on Side.
  PlanSideContext& On(PlanSide& side) {
    Context = std::make_unique<PlanSideContext>(side, Model, Failed);
    Context->BackDepth = -70;
    Context->ModuleCount = side.ModuleCount;
    return *Context;
  }
};

// A square's four sides, each with one module of the demo sill on a wall of
// 600; side 1's corners at its start 120, at its end (side 2's) 100.
TEST_F(SideEndsTest, CornerModulesAlikeMitreAtHalfTheCornerAngle) {
  PlanSide& one = AddSide(0, 0, 0, 3000, 120, 1);
  PlanSide& two = AddSide(3000, 0, 90, 3000, 100, 1);
  PlanSide& three = AddSide(3000, 3000, 180, 3000, 90, 1);
  PlanSide& four = AddSide(0, 3000, 270, 3000, 90, 1);
  PlanSideContext& c = On(one);
  c.ModuleIndex = 1;
  struct Case {
    const char* What;
    void (*Change)(PlanSide& two, PlanSide& four);
    int32_t AtStart, AtEnd;
  };
  const Case cases[] = {
      {"alike", [](PlanSide&, PlanSide&) {}, 60, 50},
      {"a blank neighbour", [](PlanSide& t, PlanSide& f) { t.Modules[0]->Blank = f.Modules[0]->Blank = 1; }, 90, 90},
      {"another sill", [](PlanSide& t, PlanSide& f) { t.Modules[0]->Window.SillNumber = f.Modules[0]->Window.SillNumber = 2; }, 90, 90},
      {"another wall height", [](PlanSide& t, PlanSide& f) { t.Modules[0]->Height = f.Modules[0]->Height = 450; }, 90, 90},
  };
  for (const Case& k : cases) {
    k.Change(two, four);
    int32_t height = -1;
    int16_t brick = -1;
    EXPECT_EQ(GetEndMitreAngle(c, true, height, brick), k.AtStart) << k.What;
    EXPECT_EQ(height, four.Modules[0]->Height);
    EXPECT_EQ(brick, DemoBrick);
    EXPECT_EQ(GetEndMitreAngle(c, false, height, brick), k.AtEnd) << k.What;
    EXPECT_EQ(height, two.Modules[0]->Height);
    for (PlanSide* s : {&two, &four}) {
      s->Modules[0]->Blank = 0;
      s->Modules[0]->Window.SillNumber = DemoSill;
      s->Modules[0]->Height = 600;
    }
  }
  // A mirrored structure takes the next side at its start.
  CurrentStructure().RightToLeft = 1;
  int32_t height = 0;
  int16_t brick = 0;
  EXPECT_EQ(GetEndMitreAngle(c, true, height, brick), 50);
  EXPECT_EQ(GetEndMitreAngle(c, false, height, brick), 60);
  // A window drawn on its own has square ends, on brick 1 of height 0.
  c.WindowMode = true;
  height = 5;
  EXPECT_EQ(GetEndMitreAngle(c, true, height, brick), 90);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(brick, 1);
  (void)three;
}

// A corner that turns in (below 180 degrees) at either end of a side, or an
// end offset beyond half a millimetre, makes a model the front-face view
// cannot draw; a window drawn on its own counts as such a corner.
TEST_F(SideEndsTest, ACornerTurningInOrAnEndOffsetClearsTheSimpleFlag) {
  struct Case {
    const char* What;
    double OwnAngle, NextAngle, StartOffset, EndOffset;
    bool WindowMode;
    int Simple;
  };
  const Case cases[] = {
      {"square corners turning out", 270, 270, 0, 0, false, 1},
      {"an offset within half a millimetre", 270, 270, 0.4, -0.4, false, 1},
      {"its start turning in", 120, 270, 0, 0, false, 0},
      {"its end turning in", 270, 150, 0, 0, false, 0},
      {"a start offset", 270, 270, 100, 0, false, 0},
      {"an end offset", 270, 270, 0, 100, false, 0},
      {"a window on its own", 270, 270, 0, 0, true, 0},
  };
  for (const Case& k : cases) {
    CurrentStructure().PlanSides.Nodes.clear();
    PlanSide& one = AddSide(0, 0, 0, 3000, k.OwnAngle, 1);
    AddSide(3000, 0, 90, 3000, k.NextAngle, 1);
    one.StartEndOffset = k.StartOffset;
    one.EndEndOffset = k.EndOffset;
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    StructureTable.DesignMode = k.WindowMode ? 1 : 5;
    ModelBuild.HeightDatum = 2200;
    DrawPlanSide(one, DrawingToggles{}, WindowDrawingSettings{}, 0, -70, Model, Failed);
    ASSERT_FALSE(Failed) << k.What;
    ASSERT_TRUE(Model) << k.What;
    EXPECT_EQ(Model->Simple, k.Simple) << k.What;
  }
}

// The dentil rail under the top line over the windows: blocks 50 wide with
// gaps of 40, the first 20 from the left; a block whose second edge would
// reach the right end gets its first edge only.
TEST_F(SideEndsTest, TheDentilRailsBlocksStartTwentyFromTheLeft) {
  struct Case {
    double Right;
    std::vector<double> Edges;
  };
  const Case cases[] = {
      {200, {20, 70, 110, 160}},
      {150, {20, 70, 110}},
      {15, {}},
  };
  Structure& s = CurrentStructure();
  s.DentilRail = 1;
  s.DentilRailHeight = 40;
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    FreeListNodes(s.PlanSides);
    PlanSide& side = AddSide(0, 0, 0, 3000, 90, 1, static_cast<int32_t>(k.Right));
    PlanSideContext& c = On(side);
    c.Toggles[5] = 1;
    c.ModuleIndex = 1;
    // After the last module: its right end at Right, its window top 100
    // below the datum.
    c.ModuleX = k.Right;
    c.ModuleBase = 100;
    c.ScratchBox.Work = WorkingOutline{};
    c.ScratchBox.Work.BottomY = 2200;
    EndPlanSide(c);
    // The top line at 100, the rail's lower line 40 above it.
    EXPECT_TRUE(HasLine(k.Right, 100, 0, 100)) << k.Right;
    EXPECT_TRUE(HasLine(k.Right, 60, 0, 60)) << k.Right;
    std::vector<double> found;
    for (const ModelEdge& e : Model->Edges)
      if (std::fabs(e.A->X - e.B->X) < 0.01 && std::fabs(std::fabs(e.A->Y - e.B->Y) - 40) < 0.01) found.push_back(e.A->X);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, k.Edges) << k.Right;
  }
}

// A blank raked side of a raked-gable structure: from its high corner at
// the start (3000) down to its low corner at the end (2200), in one slope,
// or rising over the rake length from the low corner and level after it.
TEST_F(SideEndsTest, ABlankRakedGableRisesOverItsRakeLength) {
  Structure& s = CurrentStructure();
  s.RakedGable = 1;
  struct Case {
    double Rake;
    std::vector<std::array<double, 4>> Top;  // (x, height) to (x, height)
  };
  const Case cases[] = {
      {0, {{0, 3000, 4000, 2200}}},
      {1500, {{0, 3000, 2500, 3000}, {2500, 3000, 4000, 2200}}},
  };
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    FreeListNodes(s.PlanSides);
    s.GableRakeLength = k.Rake;
    PlanSide& side = AddSide(0, 0, 0, 4000, 90);
    side.Raked = 1;
    PlanSideContext& c = On(side);
    ModelBuild.GroupBase = 0;
    DrawBlankSide(c);
    // World Y is 10 below minus the height; the side runs along X.
    auto has = [&](double x1, double h1, double x2, double h2) {
      for (const ModelEdge& e : Model->Edges) {
        const ModelVertex *a = e.A, *b = e.B;
        if (std::fabs(a->X - x2) < 0.01 && std::fabs(a->Y + h2 - 10) < 0.01) std::swap(a, b);
        if (std::fabs(a->X - x1) < 0.01 && std::fabs(a->Y + h1 - 10) < 0.01 && std::fabs(b->X - x2) < 0.01 &&
            std::fabs(b->Y + h2 - 10) < 0.01)
          return true;
      }
      return false;
    };
    EXPECT_EQ(Model->Edges.size(), 3 + k.Top.size());
    for (const auto& t : k.Top) EXPECT_TRUE(has(t[0], t[1], t[2], t[3])) << k.Rake;
    EXPECT_TRUE(has(0, 0, 0, 3000));
    EXPECT_TRUE(has(4000, 2200, 4000, 0));
    EXPECT_TRUE(has(4000, 0, 0, 0));
    EXPECT_EQ(OutlineCount(1), 3 + k.Top.size());
    EXPECT_DOUBLE_EQ(side.Corner3DA.Y, -3000);
    EXPECT_DOUBLE_EQ(side.Corner3DB.Y, -2200);
  }
}

// The post after a module is drawn only with depth and both its sizes.
TEST_F(SideEndsTest, APostStandsOnlyInDepthWithBothSizes) {
  struct Case {
    bool Depth;
    double Width, PostDepth;
    bool Drawn;
  };
  const Case cases[] = {{true, 60, 100, true}, {false, 60, 100, false}, {true, 0, 100, false}, {true, 60, 0, false}};
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    FreeListNodes(CurrentStructure().PlanSides);
    PlanSide& side = AddSide(0, 0, 0, 3000, 180, 2, 1400);
    side.Modules[0]->JunctionPostSizes = {k.Width, k.PostDepth};
    DrawingToggles toggles{};
    toggles[11] = toggles[12] = k.Depth;
    ModelBuild = ModelBuildState{};
    ModelBuild.HeightDatum = 2200;
    DrawPlanSide(side, toggles, WindowDrawingSettings{}, 1, -70, Model, Failed);
    ASSERT_FALSE(Failed);
    // The post's edge on the wall's inner face at 1400 + 30, from the base
    // height to the top (level, for the side's head angle of 0 is cut).
    const bool drawn = HasEdge(1430, 2200, -70, 1430, 0, -70);
    EXPECT_EQ(drawn, k.Drawn) << k.Depth << " " << k.Width << " " << k.PostDepth;
  }
}

// The post's top is cut at the side's head angle: at the wall tan(angle) x
// the back depth, at the room side a further depth / tan((angle + 90) / 2)
// lower; a head angle of -90 or 90 has no finite cut and leaves it level.
TEST_F(SideEndsTest, APostsTopFollowsTheHeadAngleAndIsLevelWithoutACut) {
  struct Case {
    double Angle, WallTop, RoomTop;
  };
  // 30 degrees: tan 30 x -70 = -40.4145; 100 / tan 60 = 57.735 lower.
  const Case cases[] = {{30, -40.41452, -40.41452 + 57.73503}, {-90, 0, 0}, {90, 0, 0}, {270, 0, 0}};
  for (const Case& k : cases) {
    FreeModel3D(Model);
    ASSERT_TRUE(NewModel3D(Model));
    FreeListNodes(CurrentStructure().PlanSides);
    PlanSide& side = AddSide(0, 0, 0, 3000, 180, 2, 1400);
    side.HeadAngle = k.Angle;
    side.Modules[0]->JunctionPostSizes = {60, 100};
    PlanSideContext& c = On(side);
    c.ModuleIndex = 1;
    c.DrawBack = true;
    ModelBuild.GroupBase = 2;
    DrawJunctionPost(c);
    EXPECT_EQ(ModelBuild.GroupIndex, 4);
    EXPECT_TRUE(HasEdge(1430, 2200, -70, 1430, k.WallTop, -70)) << k.Angle;
    EXPECT_TRUE(HasEdge(1430, 2200, -170, 1430, k.RoomTop, -170)) << k.Angle;
    for (const ModelVertex& v : Model->Vertices) EXPECT_LT(std::fabs(v.Y), 3000) << k.Angle;
    ModelBuild.GroupIndex = 0;
  }
}

}  // namespace
}  // namespace kelvor
