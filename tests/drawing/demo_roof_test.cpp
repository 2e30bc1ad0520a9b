// The roofs of the demo installation's conservatories in 3D, as the program
// sets them up, calculates them and the 3D view draws them at detail level
// 5: the Victorian of 3 and of 5 facets (also numbered right to left), the
// Edwardian and the lean-to build without failure, every vertex finite,
// their ridges crested with the demo cresting; without the frame offset
// neighbouring facets share their hip edges.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "calc/roof/roof_driver.h"
#include "drawing/drawing_values.h"
#include "drawing/roof/facet_outline.h"
#include "drawing/roof/roof_state.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/walls/structure_walls.h"
#include "model/structure_lists.h"
#include "setupdata/product_systems.h"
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

}  // namespace
}  // namespace kelvor
