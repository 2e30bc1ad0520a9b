// The roofs of the demo installation's conservatories in 3D, as the program
// sets them up, calculates them and the 3D view draws them at detail level
// 5: the Victorian of 3 and of 5 facets (also numbered right to left), the
// Edwardian and the lean-to build without failure, every vertex finite,
// their ridges crested with the demo cresting; without the frame offset
// neighbouring facets share their hip edges; the Victorian's panes lettered
// in the tag plan, the lean-to with the demo roof vent, and the lean-to on
// the demo flat roofing tiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "calc/roof/roof_driver.h"
#include "drawing/drawing_values.h"
#include "drawing/roof/facet_outline.h"
#include "drawing/roof/roof_state.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/walls/structure_walls.h"
#include "model/structure_lists.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "shell/startup_data.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

class DemoRoofTest : public test::NewStructureTest {
 public:
  Model3DPtr Model;
  bool Failed = false;

  void SetUp() override {
    NewStructureTest::SetUp();
    test::StartCalculation(Top.Dir());
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/KELVOR.FIN", Top / "KELVOR.FIN");
    ReadFinialDesigns();
    ModelBuild = ModelBuildState{};
    InitRoofDrawing();
  }
  void TearDown() override {
    FreeModel3D(Model);
    RoofDraw = RoofDrawingState{};
    FreeFinialDesigns();
    WallBuilders = WallBuilderHooks{};
    FreeCommonItems();
    InitBDList();
    NewStructureTest::TearDown();
  }
  static DrawingToggles Level5() {
    DrawingToggles t{};
    SetDetailLevel(5, t);
    return t;
  }
  // The structure of the type set up and its roof calculated, as before a
  // 3D view; then drawn.
  void Build(const test::DemoType& type, bool rightToLeft, const DrawingToggles& toggles) {
    SetFlagField(*TableRecord(SetupTables.ConsSystems, type.Type), ConsSystemRec::Toggles + 1, rightToLeft);
    SetUpDemoType(type);
    ASSERT_EQ(CurrentStructure().RightToLeft, rightToLeft);
    CalcRoof(1, true);
    RefreshDrawingValues();
    Failed = false;
    ModelBuild = ModelBuildState{};
    DrawStructure(toggles, SetupDrawingSettings(), Model, Failed);
  }
  bool AllFinite() const {
    for (const ModelVertex& v : Model->Vertices)
      for (double c : {v.X, v.Y, v.Z})
        if (!std::isfinite(c) || std::fabs(c) > 30000) return false;
    return true;
  }
  // The model's edge between world points A and B, either way round.
  const ModelEdge* FindEdge(const Point3D& a, const Point3D& b) const {
    auto near = [](const ModelVertex* v, const Point3D& p) {
      return std::fabs(v->X - p.X) < 0.01 && std::fabs(v->Y - p.Y) < 0.01 && std::fabs(v->Z - p.Z) < 0.01;
    };
    for (const ModelEdge& e : Model->Edges)
      if ((near(e.A, a) && near(e.B, b)) || (near(e.A, b) && near(e.B, a))) return &e;
    return nullptr;
  }
  // A vertex at the world height of H above level 0.
  bool VertexAtHeight(double h) const {
    for (const ModelVertex& v : Model->Vertices)
      if (std::fabs(v.Y - (-h + 10)) < 0.01) return true;
    return false;
  }
};

const test::DemoType FiveFacetVictorian{"Victorian", 1, 5, 1, "5", true};

TEST_F(DemoRoofTest, TheDemoRoofsBuildAtLevel5WithEveryVertexFinite) {
  struct Case {
    const test::DemoType& Type;
    bool RightToLeft;
    bool Crested;
  };
  const Case cases[] = {{test::DemoTypes[0], false, true},
                        {FiveFacetVictorian, false, true},
                        {test::DemoTypes[0], true, true},
                        {test::DemoTypes[1], false, false},
                        {test::DemoTypes[2], false, false}};
  for (const Case& k : cases) {
    Build(k.Type, k.RightToLeft, Level5());
    ASSERT_FALSE(Failed) << k.Type.Name;
    ASSERT_TRUE(Model) << k.Type.Name;
    EXPECT_TRUE(AllFinite()) << k.Type.Name << " " << k.RightToLeft;
    const Structure& s = CurrentStructure();
    int facets = 0;
    for (const RoofSegment& segment : s.RoofSegments.Nodes) facets += IsDrawnFacet(segment);
    EXPECT_GT(facets, 0) << k.Type.Name;
    // The eaves, the top and the ridge face's underside are in the model.
    EXPECT_TRUE(VertexAtHeight(s.Height)) << k.Type.Name;
    EXPECT_TRUE(VertexAtHeight(s.RoofSegments.Nodes.front().EaveStart.Z) || facets < 1) << k.Type.Name;
    if (k.Crested) {
      // The demo cresting's rail, 40 above the ridge.
      EXPECT_TRUE(VertexAtHeight(s.Height + 40)) << k.Type.Name << " " << k.RightToLeft;
    }
  }
}

// Without the frame offset and the overhang view, each drawn facet's side
// at B is its next drawn neighbour's side at A: one edge of the model in
// both facets' outlines.
TEST_F(DemoRoofTest, WithoutAFrameOffsetNeighbouringFacetsShareTheirHipEdges) {
  for (const test::DemoType* type : {&test::DemoTypes[0], &FiveFacetVictorian, &test::DemoTypes[1]}) {
    SetFlagField(*TableRecord(SetupTables.ConsSystems, type->Type), ConsSystemField::FrameOffset, false);
    DrawingToggles toggles = Level5();
    toggles[7] = 0;
    Build(*type, false, toggles);
    ASSERT_FALSE(Failed);
    std::vector<const RoofSegment*> drawn;
    for (const RoofSegment& segment : CurrentStructure().RoofSegments.Nodes)
      if (IsDrawnFacet(segment)) drawn.push_back(&segment);
    ASSERT_GE(drawn.size(), 2u) << type->Name;
    int shared = 0;
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
      const RoofSegment& a = *drawn[i];
      const RoofSegment& b = *drawn[i + 1];
      EXPECT_NEAR(a.WorkB.X, b.WorkA.X, 0.01) << type->Name << " " << i;
      EXPECT_NEAR(a.WorkB.Y, b.WorkA.Y, 0.01) << type->Name << " " << i;
      EXPECT_NEAR(a.WorkB.Z, b.WorkA.Z, 0.01) << type->Name << " " << i;
      // The edge from the shared eave corner to the shared top corner.
      const Point3D foot{a.WorkB.X, -a.WorkB.Z + 10, a.WorkB.Y}, top{a.EndTop.X, -CurrentStructure().Height + 10,
                                                                   a.EndTop.Y};
      for (const ModelEdge& e : Model->Edges) {
        auto at = [](const ModelVertex* v, const Point3D& p) {
          return std::fabs(v->X - p.X) < 0.01 && std::fabs(v->Y - p.Y) < 0.01 && std::fabs(v->Z - p.Z) < 0.01;
        };
        if (!((at(e.A, foot) && at(e.B, top)) || (at(e.A, top) && at(e.B, foot)))) continue;
        int outlines = 0;
        for (const ModelGroup& g : Model->Groups)
          if (g.Outline)
            for (const ModelEdge* link : g.Outline->Links) outlines += link == &e;
        EXPECT_EQ(outlines, 2) << type->Name << " " << i;
        ++shared;
      }
    }
    EXPECT_EQ(shared, static_cast<int>(drawn.size()) - 1) << type->Name;
    FreeModel3D(Model);
  }
}

// Every demo facet framed with its bars (55 wide where the setup gives
// none): the glazed area's corners lie inside the facet's outline on the
// plan, at least the bar width from its sides (within a millimetre).
TEST_F(DemoRoofTest, EveryDemoFacetsGlazedAreaLiesInsideItsOutline) {
  const std::pair<const test::DemoType*, bool> cases[] = {{&test::DemoTypes[0], false},
                                                          {&test::DemoTypes[0], true},
                                                          {&FiveFacetVictorian, false},
                                                          {&test::DemoTypes[1], false},
                                                          {&test::DemoTypes[2], false}};
  for (const auto& [type, rightToLeft] : cases) {
    DrawingToggles toggles = Level5();
    toggles[7] = 0;
    Build(*type, rightToLeft, toggles);
    ASSERT_FALSE(Failed);
    int framed = 0;
    for (RoofSegment& segment : CurrentStructure().RoofSegments.Nodes) {
      if (!IsDrawnFacet(segment)) continue;
      SetEavesPoints(segment);
      RoofDraw.Model = &Model;
      RoofDraw.Failed = &Failed;
      RoofDraw.Segment = &segment;
      RoofDraw.Outline = FacetOutline{};
      SetFacetOutline();
      const std::array<OutlinePoint, 4> outer = RoofDraw.Outline.Saved;
      SetFacetFrame();
      const FacetOutline& o = RoofDraw.Outline;
      // Each inner corner against each outer side with a length: on its
      // inner side by at least the narrowest bar less a millimetre.
      const double least = std::min({segment.BarWidths[0], segment.BarWidths[1], segment.BarWidths[2]}) - 1;
      double area = 0;
      for (int i = 0; i < 4; ++i) {
        const OutlinePoint& a = outer[i];
        const OutlinePoint& b = outer[(i + 1) % 4];
        area += a.X * b.Z - b.X * a.Z;
      }
      for (const OutlinePoint* p : {&o.E1, &o.E2, &o.T1, &o.T2}) {
        ASSERT_TRUE(std::isfinite(p->X) && std::isfinite(p->Z) && std::isfinite(p->Height)) << type->Name;
        for (int i = 0; i < 4; ++i) {
          const OutlinePoint& a = outer[i];
          const OutlinePoint& b = outer[(i + 1) % 4];
          const double l = std::hypot(b.X - a.X, b.Z - a.Z);
          if (l < 1) continue;
          // The distance on the plan, inward positive.
          const double d = ((b.X - a.X) * (p->Z - a.Z) - (b.Z - a.Z) * (p->X - a.X)) / l * (area > 0 ? 1 : -1);
          EXPECT_GT(d, least * std::cos(segment.Pitch * M_PI / 180) - 1) << type->Name << " facet "
                                                                          << segment.OwnNumber << " side " << i;
        }
      }
      ++framed;
    }
    EXPECT_GT(framed, 0) << type->Name;
    FreeModel3D(Model);
  }
}

// The parts lists' roof plan of the demo Victorian letters one pane per
// aperture that the roof calculation glazes: its parts list puts 17 panes
// of the roof glass (tests/calc/golden/victorian_parts.txt).
TEST_F(DemoRoofTest, TheVictoriansTagPlanLettersEveryPane) {
  Build(test::DemoTypes[0], false, Level5());
  ASSERT_FALSE(Failed);
  FreeModel3D(Model);
  DrawingToggles toggles = Level5();
  ASSERT_TRUE(toggles[6]);
  DrawRoof(1, toggles, SetupDrawingSettings(), true, Model, Failed);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(RoofDraw.LetterCounter, 17);
  EXPECT_TRUE(AllFinite());
}

// A solid lean-to: the demo lean-to on a roof system that names the demo
// flat roofing (tiles 300 along the eaves in courses of 200), drawn at
// level 5 without the overhang or the frame offset. Its facet is covered
// by the family's second setup (widths 3000 to 6000); the setup is named on
// the facet here. The facet runs 4000 along the eaves, from A at x -2000
// to x 2000, and 2500 in on the plan, from the eaves at plan y -1250 to the
// top at 1250. By hand: (4000 mod 300) / 2 = 50, so the joint columns of
// the odd courses stand at x -1950 + 300k (k 0 to 13, 14 columns) and
// those of the even courses 150 on, at -1800 + 300k (k 0 to 12, 13). The
// courses lie 200, 400, ... 2400 down from the top (12; the next, at 2600,
// is outside). Measured down from the top, an odd column's joints run over
// 200-400, 600-800, ... 2200-2400 (6), an even one's over 0-200, ...
// 2000-2200 and 2400 to the eaves (7): 12 + 14 x 6 + 13 x 7 = 187 lines,
// all of them plain lines of the facet's group.
TEST_F(DemoRoofTest, ASolidLeanToIsTiledInCoursesWithStaggeredJoints) {
  const test::DemoType& type = test::DemoTypes[2];
  SetInt16Field(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemRec::FlatRoof, 1);
  SetFlagField(*TableRecord(SetupTables.ConsSystems, type.Type), ConsSystemField::FrameOffset, false);
  DrawingToggles toggles = Level5();
  toggles[7] = 0;
  Build(type, false, toggles);
  ASSERT_FALSE(Failed);
  Structure& s = CurrentStructure();
  ASSERT_TRUE(s.FlatRoof);
  RoofSegment* facet = nullptr;
  for (RoofSegment& segment : s.RoofSegments.Nodes)
    if (IsDrawnFacet(segment)) facet = &segment;
  ASSERT_NE(facet, nullptr);
  ASSERT_NEAR(facet->EaveStart.X, -2000, 1e-6);
  ASSERT_NEAR(facet->EaveStart.Y, -1250, 1e-6);
  ASSERT_NEAR(facet->EndTop.Y, 1250, 1e-6);
  // The roof calculation chose the demo's second flat roofing (the first
  // of the chain, for facets up to 6 m long) for this facet.
  EXPECT_EQ(facet->RoofCalc.FlatRoofSetup, 2);
  RefreshDrawingValues();
  EXPECT_EQ(facet->PatternSpacing1, 300);
  EXPECT_EQ(facet->PatternSpacing2, 200);
  FreeModel3D(Model);
  ModelBuild = ModelBuildState{};
  DrawStructure(toggles, SetupDrawingSettings(), Model, Failed);
  ASSERT_FALSE(Failed);

  // A point of the facet d down from the top on the plan, at x.
  const double eaves = facet->EaveStart.Z, top = facet->EndTop.Z;
  auto at = [&](double x, double d) {
    const double y = 1250 - d;
    return Point3D{x, -(eaves + (top - eaves) * (2500 - d) / 2500) + 10, y};
  };
  std::vector<const ModelEdge*> pattern;
  for (int k = 1; k <= 12; ++k) pattern.push_back(FindEdge(at(-2000, 200 * k), at(2000, 200 * k)));
  for (int k = 0; k <= 13; ++k)
    for (int j = 0; j < 6; ++j)
      pattern.push_back(FindEdge(at(-1950 + 300 * k, 200 + 400 * j), at(-1950 + 300 * k, 400 + 400 * j)));
  for (int k = 0; k <= 12; ++k)
    for (int j = 0; j < 7; ++j)
      pattern.push_back(FindEdge(at(-1800 + 300 * k, 400 * j), at(-1800 + 300 * k, std::min(2500, 400 * j + 200))));
  ASSERT_EQ(pattern.size(), 187u);
  for (std::size_t i = 0; i < pattern.size(); ++i) ASSERT_NE(pattern[i], nullptr) << i;
  EXPECT_EQ(FindEdge(at(-2000, 2600), at(2000, 2600)), nullptr);
  // No other loose lines: the group that holds the pattern holds nothing
  // else outside its faces, and no panel or bar is drawn.
  const ModelGroup* group = nullptr;
  for (const ModelGroup& g : Model->Groups)
    if (std::find(g.LooseEdges.begin(), g.LooseEdges.end(), pattern.front()) != g.LooseEdges.end()) group = &g;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->LooseEdges.size(), 187u);
  for (const ModelEdge* e : pattern) EXPECT_EQ(e->Pen, 1);
  EXPECT_TRUE(AllFinite());
}

// The demo lean-to with the demo roof vent (lift 60, outer frame 40, inner
// frame 25) on its second rafter, at plan x -666, 500 down from the top of
// its bay and 1000 long, drawn at level 5 with opening symbols, without the
// overhang or the frame offset. Its rafters are 55 wide and its next one
// stands at x 0, so the bay's lines are x -638.5 and -27.5; they start
// below the top bar, 55 down the slope (pitch p) from the top at plan y
// 1250 and height 3000, and positions run down from there. By hand: the
// opening from 527.5 to 1472.5 (500 -+ 27.5, 1500 - 27.5), the inner ring 25
// inside it (x -613.5 to -52.5, 552.5 to 1447.5), lifted 60 up the slope;
// the outer frame 40 beyond the inner ring (x -653.5 to -12.5, 512.5 to
// 1487.5) with its lifted copy and sides; the opening symbol from the outer
// frame's lower corners to the middle of its top (x -333); the panel above
// from the top to 472.5 and the bay's panel below from 1527.5. The glazing
// is solid at level 5, so a panel lies under the roof light too: in the
// tag plan the roof light adds three letters to the six bays' six.
TEST_F(DemoRoofTest, TheLeanToDrawsItsRoofLightCutOutOfItsBay) {
  const test::DemoType& type = test::DemoTypes[2];
  SetFlagField(*TableRecord(SetupTables.ConsSystems, type.Type), ConsSystemField::FrameOffset, false);
  DrawingToggles toggles = Level5();
  toggles[7] = 0;
  toggles[3] = 1;
  Build(type, false, toggles);
  ASSERT_FALSE(Failed);
  RoofSegment* facet = nullptr;
  for (RoofSegment& segment : CurrentStructure().RoofSegments.Nodes)
    if (IsDrawnFacet(segment)) facet = &segment;
  ASSERT_NE(facet, nullptr);
  ASSERT_EQ(facet->Rafters.Nodes.size(), 5u);
  FreeModel3D(Model);
  DrawRoof(1, toggles, SetupDrawingSettings(), true, Model, Failed);
  EXPECT_EQ(RoofDraw.LetterCounter, 6);

  Rafter& carrier = *std::next(facet->Rafters.Nodes.begin());
  ASSERT_NEAR(carrier.Foot.X, -666, 1e-6);
  ASSERT_NEAR(std::next(facet->Rafters.Nodes.begin(), 2)->Foot.X, 0, 1e-6);
  carrier.RoofLight = 1;
  carrier.RoofLightStart = 500;
  carrier.RoofLightLength = 1000;
  CalcRoof(1, true);
  RefreshDrawingValues();
  ASSERT_EQ(carrier.RoofLightSetup, 1);
  FreeModel3D(Model);
  ModelBuild = ModelBuildState{};
  DrawStructure(toggles, SetupDrawingSettings(), Model, Failed);
  ASSERT_FALSE(Failed);
  ASSERT_TRUE(RoofDraw.SolidGlazing);

  const double sinP = (3000 - facet->EaveStart.Z) / std::hypot(2500, 3000 - facet->EaveStart.Z);
  const double cosP = 2500 / std::hypot(2500, 3000 - facet->EaveStart.Z);
  // The point at x, d down the slope from the top of the bay's lines.
  auto at = [&](double x, double d) { return Point3D{x, -(3000 - (55 + d) * sinP) + 10, 1250 - (55 + d) * cosP}; };
  const struct {
    double X1, D1, X2, D2;
    const char* What;
  } lines[] = {
      {-27.5, 527.5, -27.5, 1472.5, "the panel under the roof light"},
      {-638.5, 527.5, -27.5, 527.5, "the panel under the roof light, its top"},
      {-52.5, 552.5, -52.5, 1447.5, "the inner ring"},
      {-613.5, 1447.5, -52.5, 1447.5, "the inner ring's foot"},
      {-52.5, 492.5, -52.5, 1387.5, "the lifted outline"},
      {-613.5, 492.5, -52.5, 492.5, "the lifted outline's top"},
      {-12.5, 512.5, -12.5, 1487.5, "the outer frame"},
      {-653.5, 1487.5, -12.5, 1487.5, "the outer frame's foot"},
      {-12.5, 452.5, -12.5, 1427.5, "the outer frame lifted"},
      {-12.5, 452.5, -12.5, 512.5, "a side of the outer frame"},
      {-12.5, 1487.5, -333, 512.5, "the opening symbol"},
      {-333, 512.5, -653.5, 1487.5, "the opening symbol"},
      {-27.5, 0, -27.5, 472.5, "the panel above"},
      {-638.5, 472.5, -27.5, 472.5, "the panel above, its foot"},
      {-638.5, 1527.5, -27.5, 1527.5, "the bay's panel below"},
  };
  for (const auto& l : lines) EXPECT_NE(FindEdge(at(l.X1, l.D1), at(l.X2, l.D2)), nullptr) << l.What;
  EXPECT_EQ(FindEdge(at(-27.5, 0), at(-27.5, 1527.5)), nullptr);  // the bay is not drawn whole
  EXPECT_TRUE(AllFinite());

  FreeModel3D(Model);
  DrawRoof(1, toggles, SetupDrawingSettings(), true, Model, Failed);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(RoofDraw.LetterCounter, 9);
}

}  // namespace
}  // namespace kelvor
