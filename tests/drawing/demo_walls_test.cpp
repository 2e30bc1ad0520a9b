// The walls and windows of the demo installation's structures in 3D, as the
// program sets them up and the 3D view draws them (its values refreshed,
// detail level 5 with every option of the walls): each builds, with every
// vertex finite; the lean-to's first window and the demo casement drawn on
// its own lie where the hand working below puts them; a house wall's window
// stands in its opening; a heap that refuses stops the drawing and frees the
// model; the builders hung on the hooks are called where they belong.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/drawing_values.h"
#include "drawing/model_3d.h"
#include "drawing/walls/structure_walls.h"
#include "model/box_outlines.h"
#include "model/quick_setup.h"
#include "platform/memory_budget.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/model/demo_casement.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

// What the roof builder on its hook was called with.
struct HookCalls {
  int Roofs = 0;
  double RoofDatum = -1;
};
HookCalls Calls;

void RecordRoof(int16_t, const DrawingToggles&, const WindowDrawingSettings&, bool, Model3DPtr&, bool&) {
  ++Calls.Roofs;
  Calls.RoofDatum = ModelBuild.HeightDatum;
}

class DemoWallsTest : public test::NewStructureTest {
 public:
  Model3DPtr Model;
  bool Failed = false;

  void SetUp() override {
    NewStructureTest::SetUp();
    ModelBuild = ModelBuildState{};
    Calls = HookCalls{};
  }
  void TearDown() override {
    FreeModel3D(Model);
    WallBuilders = WallBuilderHooks{};
    NewStructureTest::TearDown();
  }
  // Detail level 5 with the opening symbols, brickwork, solid sills and
  // gutters; every drawing setting of the walls on.
  static DrawingToggles Toggles() {
    DrawingToggles t{};
    SetDetailLevel(5, t);
    t[3] = t[4] = t[8] = t[10] = 1;
    return t;
  }
  static WindowDrawingSettings Settings() {
    WindowDrawingSettings s{};
    for (int b : {5, 6, 7, 9, 11, 13}) s[static_cast<std::size_t>(b)] = 1;
    return s;
  }
  void Draw() {
    RefreshDrawingValues();
    DrawStructure(Toggles(), Settings(), Model, Failed);
  }
  // Every vertex a number, and within the 30 m round the structure.
  bool AllFinite() const {
    for (const ModelVertex& v : Model->Vertices)
      for (double c : {v.X, v.Y, v.Z})
        if (!std::isfinite(c) || std::fabs(c) > 30000) return false;
    return true;
  }
  bool HasWorldEdge(const Point3D& a, const Point3D& b) const {
    auto at = [](const ModelVertex& v, const Point3D& p) {
      return std::fabs(v.X - p.X) < 0.01 && std::fabs(v.Y - p.Y) < 0.01 && std::fabs(v.Z - p.Z) < 0.01;
    };
    for (const ModelEdge& e : Model->Edges)
      if ((at(*e.A, a) && at(*e.B, b)) || (at(*e.A, b) && at(*e.B, a))) return true;
    return false;
  }
  // Every windowed module on a wall of 600 of the demo brick, as the
  // operator sets the dwarf walls in the plan editor.
  static void RaiseWalls() {
    for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
      for (int32_t i = 1; i <= side.ModuleCount; ++i)
        if (Module* m = SideModule(side, i)) m->Height = 600;
  }
};

TEST_F(DemoWallsTest, EveryDemoStructureBuildsWithEveryVertexFinite) {
  struct Case {
    const test::DemoType& Type;
    bool RightToLeft;
  };
  const std::vector<Case> cases = {{test::DemoTypes[0], false}, {test::DemoTypes[0], true},
                                   {test::DemoTypes[1], false}, {test::DemoTypes[2], false},
                                   {test::DemoTypes[3], false}, {test::DemoTypes[4], false}};
  for (const Case& k : cases) {
    for (bool walls : {false, true}) {
      SetFlagField(*TableRecord(SetupTables.ConsSystems, k.Type.Type), ConsSystemRec::Toggles + 1, k.RightToLeft);
      SetUpDemoType(k.Type);
      ASSERT_EQ(CurrentStructure().RightToLeft, k.RightToLeft);
      if (walls) RaiseWalls();
      Failed = false;
      RefreshDrawingValues();
      // On a wall the brickwork shows on the wall face when the brick base
      // is not drawn.
      DrawingToggles toggles = Toggles();
      if (walls) toggles[13] = 0;
      DrawStructure(toggles, Settings(), Model, Failed);
      ASSERT_FALSE(Failed) << k.Type.Name;
      ASSERT_TRUE(Model) << k.Type.Name;
      EXPECT_TRUE(AllFinite()) << k.Type.Name << " " << k.RightToLeft << " " << walls;
      EXPECT_GT(Model->Edges.size(), 10u) << k.Type.Name;
      // No demo plan has a corner that turns in (below 180 degrees) or an
      // end offset: the front-face view can draw each of them.
      EXPECT_EQ(Model->Simple, 1) << k.Type.Name;
      // On a wall, the windows stand on brickwork with its joints.
      int joints = 0;
      for (const ModelEdge& e : Model->Edges) joints += e.Pen == 2;
      if (walls && k.Type.Type != 5) {
        EXPECT_GT(joints, 20) << k.Type.Name;
      }
    }
  }
}

// The lean-to's first window is on side 2, from (-2000, 1250) along
// direction 270 (x along the side is world -Z, depth z is world -X): a
// raked side, so its datum is the roof base height. Its module starts 20 in
// (the side's start deduction); the window, 2435 x 2183 on the demo sill
// (30 high) with no wall under it, has its top 2213 above level 0, world Y
// = -2213 + 10. A point (x, h) of the window lies at world X = -2000,
// Y = -h + 10, Z = 1250 - 20 - x; its depth z at X = -2000 - z.
TEST_F(DemoWallsTest, TheLeanTosFirstWindowLiesWhereItsSideAndSizePutIt) {
  SetUpDemoType(test::DemoTypes[2]);
  Draw();
  ASSERT_FALSE(Failed);
  PlanSide& side = *GetListNode(CurrentStructure().PlanSides, 2);
  ASSERT_NEAR(side.Start.X, -2000, 1e-6);
  ASSERT_NEAR(side.Start.Y, 1250, 1e-6);
  ASSERT_NEAR(side.StartDeduction, 20, 1e-9);
  const Module& m = *SideModule(side, 1);
  ASSERT_EQ(m.Window.Width, 2435);
  ASSERT_EQ(m.Window.Height, 2183);
  // Its jamb lines, from its head down to the sill on the wall face.
  EXPECT_TRUE(HasWorldEdge({-2000, -2213 + 10, 1230}, {-2000, -30 + 10, 1230}));
  EXPECT_TRUE(HasWorldEdge({-2000, -2213 + 10, 1230 - 2435}, {-2000, -30 + 10, 1230 - 2435}));
  // The reveal faces of its pane round the glass opening, which the
  // window's frame members leave (its inner outline), 70 deep.
  WindowBox box = m.Boxes.Nodes.front();
  CalcBoxInnerSize(box);
  const double l = box.Work.LeftX, t = box.Work.TopY, r = box.Work.RightX, b = box.Work.BottomY;
  ASSERT_GT(l, 0);
  ASSERT_LT(r, 2435);
  auto at = [](double x, double y, double z) { return Point3D{-2000 - z, y - 2213 + 10, 1230 - x}; };
  for (double y : {t, b}) {
    EXPECT_TRUE(HasWorldEdge(at(l, y, 0), at(r, y, 0))) << y;
    EXPECT_TRUE(HasWorldEdge(at(l, y, -70), at(r, y, -70))) << y;
  }
  for (double x : {l, r}) {
    EXPECT_TRUE(HasWorldEdge(at(x, t, 0), at(x, b, 0))) << x;
    EXPECT_TRUE(HasWorldEdge(at(x, t, 0), at(x, t, -70))) << x;
    EXPECT_TRUE(HasWorldEdge(at(x, b, 0), at(x, b, -70))) << x;
  }
}

// The demo casement on its own: 1200 x 1200 on sill 2 (30 high, 150 deep),
// along the first axis from x = (0 - 1200) / 2 = -600, the datum 1230 (its
// sill's underside on level 0, world Y 10), 70 deep (world Z 0 to 70), the
// solid sill reaching 150 in front (world Z -150).
TEST_F(DemoWallsTest, TheDemoCasementAloneLiesSeventyDeepWithItsSillOnLevelZero) {
  StructureTable.DesignMode = 1;
  PlanSide side;
  side.ModuleCount = 1;
  side.Modules[0] = std::make_unique<Module>();
  Module& m = *side.Modules[0];
  test::SetUpDemoCasement(m.Boxes, m.Window, 1);
  ASSERT_EQ(m.Window.SillNumber, 2);
  SetBoxesQuick(m.Boxes, m.Window);
  DrawSingleWindow(side, Toggles(), Settings(), Model, Failed);
  ASSERT_FALSE(Failed);
  ASSERT_TRUE(Model);
  EXPECT_DOUBLE_EQ(ModelBuild.HeightDatum, 1230);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
  for (const ModelVertex& v : Model->Vertices) {
    minX = std::min(minX, v.X), maxX = std::max(maxX, v.X);
    minY = std::min(minY, v.Y), maxY = std::max(maxY, v.Y);
    minZ = std::min(minZ, v.Z), maxZ = std::max(maxZ, v.Z);
  }
  EXPECT_NEAR(minX, -600, 0.01);
  EXPECT_NEAR(maxX, 600, 0.01);
  EXPECT_NEAR(maxY, 10, 0.01);
  EXPECT_NEAR(minY, -1230 + 10, 0.01);
  EXPECT_NEAR(maxZ, 70, 0.01);
  EXPECT_NEAR(minZ, -150, 0.01);
  // The sill's front edges, 30 high on level 0.
  EXPECT_TRUE(HasWorldEdge({-600, 10, -150}, {600, 10, -150}));
  EXPECT_TRUE(HasWorldEdge({-600, -20, -150}, {600, -20, -150}));
  // The window's jamb lines on both faces: the left one, where the sill run
  // starts, carried down through the sill; the right one to the window's
  // foot.
  EXPECT_TRUE(HasWorldEdge({-600, -1220, 0}, {-600, 10, 0}));
  EXPECT_TRUE(HasWorldEdge({-600, -1220, 70}, {-600, 10, 70}));
  EXPECT_TRUE(HasWorldEdge({600, -1220, 0}, {600, -20, 0}));
  EXPECT_TRUE(AllFinite());
}

// A window of the demo house wall stands in its own opening at its place
// along the wall and its height above the ground; the wall is one panel
// and has no brickwork, sills or packers.
TEST_F(DemoWallsTest, AHouseWallsWindowStandsInItsOpening) {
  SetUpDemoType(test::DemoTypes[4]);
  Structure& s = CurrentStructure();
  ASSERT_LT(s.ShapeNumber, 0);
  PlanSide& wall = s.PlanSides.Nodes.front();
  ASSERT_NEAR(wall.Length, 8000, 1e-6);
  ASSERT_NEAR(wall.Direction, 180, 1e-9);
  ASSERT_NEAR(wall.Start.X, 4000, 1e-6);
  ASSERT_NEAR(wall.Start.Y, 3000, 1e-6);
  wall.ModuleCount = 1;
  wall.Modules[0] = std::make_unique<Module>();
  Module& m = *wall.Modules[0];
  test::SetUpDemoCasement(m.Boxes, m.Window, 1);
  m.Links[HousePositionLink] = 2000;
  m.Links[HouseHeightLink] = 900;
  Draw();
  ASSERT_FALSE(Failed);
  // Along direction 180 from (4000, 3000): world X = 4000 - x, Z = 3000 + z;
  // the opening from x 2000 to 3200, h 900 to 2100.
  EXPECT_TRUE(HasWorldEdge({2000, -900 + 10, 3000}, {800, -900 + 10, 3000}));
  EXPECT_TRUE(HasWorldEdge({2000, -2100 + 10, 3000}, {800, -2100 + 10, 3000}));
  EXPECT_TRUE(HasWorldEdge({2000, -900 + 10, 3000}, {2000, -2100 + 10, 3000}));
  // The wall panel: the whole wall from the ground to the base height, its
  // top rising to the gable's apex over the middle of the wall, at the
  // ridge height of 8000.
  EXPECT_TRUE(HasWorldEdge({-4000, 10, 3000}, {4000, 10, 3000}));
  EXPECT_TRUE(HasWorldEdge({4000, 10, 3000}, {4000, -5200 + 10, 3000}));
  EXPECT_TRUE(HasWorldEdge({4000, -5200 + 10, 3000}, {0, -8000 + 10, 3000}));
  EXPECT_TRUE(HasWorldEdge({0, -8000 + 10, 3000}, {-4000, -5200 + 10, 3000}));
  for (const ModelEdge& e : Model->Edges) EXPECT_NE(e.Pen, 2);

  // Its corners lie at the wall's ends on the ground.
  EXPECT_NEAR(wall.Corner3DA.X, 4000, 1e-6);
  EXPECT_NEAR(wall.Corner3DB.X, -4000, 1e-6);
  EXPECT_NEAR(wall.Corner3DA.Y, 0, 1e-6);
}

// With the heap down to a few hundred bytes, the next side sets the failure
// flag before it draws anything: the roof is not drawn and DrawStructure
// frees the model.
TEST_F(DemoWallsTest, ASideThatFindsTooLittleMemoryFailsAndTheModelIsFreed) {
  WallBuilders.DrawRoof = RecordRoof;
  SetUpDemoType(test::DemoTypes[0]);
  Draw();
  ASSERT_FALSE(Failed);
  ASSERT_TRUE(Model);
  StructureTable.SlotCount = 2;
  StructureTable.CurrentSlot = 2;
  SetUpDemoType(test::DemoTypes[0]);
  RefreshDrawingValues();
  Calls = HookCalls{};
  platform::SetHeapBudget(platform::HeapTaken() + 400);
  DrawStructure(Toggles(), Settings(), Model, Failed);
  platform::SetHeapBudget(-1);
  EXPECT_TRUE(Failed);
  EXPECT_FALSE(Model);
  EXPECT_EQ(Calls.Roofs, 0);
}

// The roof after the last side, with the datum at the base height; a
// structure without a roof gets none.
TEST_F(DemoWallsTest, TheRoofIsDrawnAfterTheLastSideOfAStructureWithARoof) {
  WallBuilders.DrawRoof = RecordRoof;
  SetUpDemoType(test::DemoTypes[0]);
  Draw();
  ASSERT_FALSE(Failed);
  EXPECT_EQ(Calls.Roofs, 1);
  EXPECT_DOUBLE_EQ(Calls.RoofDatum, 2200);
  for (const test::DemoType* t : {&test::DemoTypes[3], &test::DemoTypes[4]}) {
    Calls = HookCalls{};
    SetUpDemoType(*t);
    Draw();
    ASSERT_FALSE(Failed);
    EXPECT_EQ(Calls.Roofs, 0) << t->Name;
  }
}

// The demo Victorian and the demo bay on dwarf walls of 600 at detail
// level 5: each builds with every vertex finite, and each piece is there,
// told by what it adds to the model: the brick base under the windows, a
// stone base under a module on the demo's random-stone wall (brick 2)
// drawn otherwise than the cavity wall's courses, the two lines of each
// side-hung sash's symbol (codes 7 and 8) of the demo casement put into
// that module, and the gutter along the
// Victorian's eaves; the bay has no roof and so no gutter.
TEST_F(DemoWallsTest, TheDemoVictorianAndBayBuildWithBaseStoneSymbolsAndGutter) {
  struct Case {
    const test::DemoType& Type;
    int Side;  // a side with a window
    bool Gutter;
  };
  const Case cases[] = {{test::DemoTypes[0], 3, true}, {test::DemoTypes[3], 3, false}};
  for (const Case& k : cases) {
    struct Variant {
      bool Base, Stone, Symbol, Gutter;
    };
    auto edges = [&](Variant v) {
      SetUpDemoType(k.Type);
      RaiseWalls();
      Module& m = *SideModule(*GetListNode(CurrentStructure().PlanSides, k.Side), 1);
      if (v.Stone) m.FirstSetupNumber = 2;
      test::SetUpDemoCasement(m.Boxes, m.Window, 1);
      RefreshDrawingValues();
      DrawingToggles t = Toggles();
      t[13] = v.Base;
      t[3] = v.Symbol;
      t[10] = v.Gutter;
      Failed = false;
      DrawStructure(t, Settings(), Model, Failed);
      EXPECT_FALSE(Failed) << k.Type.Name;
      if (!Model) return std::size_t{0};
      EXPECT_TRUE(AllFinite()) << k.Type.Name;
      return Model->Edges.size();
    };
    const std::size_t all = edges({true, true, true, true});
    EXPECT_GT(all, edges({false, true, true, true}) + 100) << k.Type.Name;  // the base
    EXPECT_NE(all, edges({true, false, true, true})) << k.Type.Name;        // stone, not courses
    EXPECT_EQ(all, edges({true, true, false, true}) + 4) << k.Type.Name;    // two lines for each sash
    if (k.Gutter)
      EXPECT_GT(all, edges({true, true, true, false}) + 10) << k.Type.Name;
    else
      EXPECT_EQ(all, edges({true, true, true, false})) << k.Type.Name;
  }
}

}  // namespace
}  // namespace kelvor
