#pragma once
// What the wall tests share: the demo setup loaded (its bricks, sills and
// packers), an empty model, and one plan side drawn along the model's first
// axis from the origin (side-local x is world X, a depth z is world -Z, a
// height h below the datum is world Y = h - datum + 10), with a context on
// it; and helpers that find edges by their side-local ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "drawing/model_3d.h"
#include "drawing/walls/plan_side_context.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor::test {

// The demo setup's brick base 1, the cavity wall: 215 x 65 bricks, joints
// 10 and 10, 102 + 75 + 100 thick; sill 6, 30 high and 180 deep.
constexpr int16_t DemoBrick = 1;
constexpr int16_t DemoSill = 6;
constexpr double DemoSillHeight = 30;
constexpr double DemoSillProjection = 180;

// A box whose working outline is the rectangle (y down), level.
inline WindowBox WorkBox(double left, double top, double right, double bottom) {
  WindowBox b;
  b.LeftX = static_cast<int32_t>(left);
  b.TopY = static_cast<int32_t>(top);
  b.RightX = static_cast<int32_t>(right);
  b.BottomY = static_cast<int32_t>(bottom);
  b.HeadYLeft = b.HeadYRight = b.TopY;
  b.Work = {top, top, 0, left, top, right, bottom};
  return b;
}

class WallTest : public StructureTest {
 public:
  Model3DPtr Model;
  bool Failed = false;
  PlanSide Side;
  std::unique_ptr<PlanSideContext> Context;

  void SetUp() override {
    StructureTest::SetUp();
    ModelBuild = ModelBuildState{};
    ModelBuild.HeightDatum = 2000;
    ASSERT_TRUE(NewModel3D(Model));
    Context = std::make_unique<PlanSideContext>(Side, Model, Failed);
    Context->BackDepth = -70;
    Context->EdgeMark = nullptr;
  }
  void TearDown() override {
    Context.reset();
    FreeModel3D(Model);
    StructureTest::TearDown();
  }
  PlanSideContext& C() { return *Context; }

  // The world point of a side-local point, as the model stores it.
  static Point3D World(double x, double y, double z) {
    Point3D p = SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, x, y, z);
    p.Y += 10;
    return p;
  }
  static bool Near(const ModelVertex& v, const Point3D& p) {
    return std::fabs(v.X - p.X) < 0.01 && std::fabs(v.Y - p.Y) < 0.01 && std::fabs(v.Z - p.Z) < 0.01;
  }
  // The edges between the two side-local points, either way round.
  std::vector<const ModelEdge*> EdgesBetween(double x1, double y1, double z1, double x2, double y2, double z2) const {
    const Point3D a = World(x1, y1, z1), b = World(x2, y2, z2);
    std::vector<const ModelEdge*> found;
    for (const ModelEdge& e : Model->Edges)
      if ((Near(*e.A, a) && Near(*e.B, b)) || (Near(*e.A, b) && Near(*e.B, a))) found.push_back(&e);
    return found;
  }
  bool HasEdge(double x1, double y1, double z1, double x2, double y2, double z2) const {
    return !EdgesBetween(x1, y1, z1, x2, y2, z2).empty();
  }
  // A face-side line at depth 0.
  bool HasLine(double x1, double y1, double x2, double y2) const { return HasEdge(x1, y1, 0, x2, y2, 0); }
  std::size_t OutlineCount(int32_t group) const {
    const ModelGroup* g = ModelGroupAt(Model.get(), group);
    return g && g->Outline ? g->Outline->Links.size() : 0;
  }
  std::size_t LooseCount(int32_t group) const {
    const ModelGroup* g = ModelGroupAt(Model.get(), group);
    return g ? g->LooseEdges.size() : 0;
  }
  // Whether group G links an edge between the two side-local points.
  bool GroupHolds(int32_t group, double x1, double y1, double z1, double x2, double y2, double z2) const {
    const ModelGroup* g = ModelGroupAt(Model.get(), group);
    if (!g) return false;
    for (const ModelEdge* e : EdgesBetween(x1, y1, z1, x2, y2, z2)) {
      auto in = [e](const std::deque<ModelEdge*>& links) {
        for (const ModelEdge* l : links)
          if (l == e) return true;
        return false;
      };
      if (in(g->LooseEdges) || (g->Outline && in(g->Outline->Links))) return true;
      for (const ModelFace& f : g->Faces)
        if (in(f.Links)) return true;
    }
    return false;
  }
};

}  // namespace kelvor::test
