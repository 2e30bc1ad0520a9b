#pragma once
// Hand-made roofs for the roof drawing's tests: a structure in slot 1 with
// facets placed by hand, the model and the state a drawing leaves, and the
// edges of the model looked up by their world points (x, -height + 10, z).
#include <cmath>

#include "drawing/roof/facet_outline.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/roof/roof_helpers.h"
#include "drawing/roof/roof_state.h"
#include "model/structure_lists.h"
#include "tests/drawing/drawing_fixture.h"

namespace kelvor::test {

// tan, sin and cos of 15 degrees.
constexpr double Tan15 = 0.26794919243112270;
constexpr double Sin15 = 0.25881904510252076;
constexpr double Cos15 = 0.96592582628906831;

struct RoofTest : DrawingTest {
  Model3DPtr Model;
  bool Failed = false;
  DrawingToggles View{};
  WindowDrawingSettings Settings{};

  // The lean-to: base height 2000, eaves 2100 high from (0, 0) to (3000, 0)
  // running along x, its top 2000 further in (plan y) at 2100 + 2000 tan 15.
  static constexpr double BaseHeight = 2000;
  static constexpr double EavesHeight = 2100;
  static constexpr double TopHeight = 2100 + 2000 * Tan15;

  void TearDown() override {
    FreeModel3D(Model);
    RoofDraw = RoofDrawingState{};
    DrawingTest::TearDown();
  }

  static Structure& S() { return CurrentStructure(); }

  static void SetHeights(double base, double height) {
    S().BaseHeight = base;
    S().Height = height;
    S().RoofBaseHeight = height - 100;
  }

  // A facet from eave corner (X1, Y1) to (X2, Y2) at the eaves height, its
  // top corners (TX1, TY1) and (TX2, TY2) at the structure's height, its
  // corner angles (plan and in its plane) all 90.
  static RoofSegment& AddFacet(double x1, double y1, double x2, double y2, double tx1, double ty1, double tx2,
                               double ty2, double pitch, double direction) {
    RoofSegment& s = NewRoofSegment(S().RoofSegments);
    s.OwnNumber = static_cast<int16_t>(S().RoofSegments.Nodes.size());
    S().SegmentCount = s.OwnNumber;
    s.Active = 1;
    s.Pitch = pitch;
    s.Direction = direction;
    s.Angle = 180;
    s.EaveStart = {x1, y1, EavesHeight};
    s.EaveEnd = {x2, y2, EavesHeight};
    s.StartTop = {tx1, ty1, S().Height};
    s.EndTop = {tx2, ty2, S().Height};
    s.TopEdge = !(std::fabs(tx1 - tx2) < 0.5 && std::fabs(ty1 - ty2) < 0.5);
    s.StartCornerAngle = s.EndCornerAngle = 90;
    s.TrueStartCornerAngle = s.TrueEndCornerAngle = 90;
    s.TopStartCornerAngle = s.TopEndCornerAngle = 90;
    s.TrueTopStartCornerAngle = s.TrueTopEndCornerAngle = 90;
    s.BarWidths = {55, 55, 55};
    return s;
  }
  // A wall's segment standing at 90 degrees.
  static RoofSegment& AddWallSegment(double pitch) {
    RoofSegment& s = AddFacet(0, 0, 0, 0, 0, 0, 0, 0, pitch, 90);
    s.TopEdge = 0;
    return s;
  }
  static RoofSegment& AddLeanTo() {
    SetHeights(BaseHeight, TopHeight);
    return AddFacet(0, 0, 3000, 0, 0, 2000, 3000, 2000, 15, 0);
  }

  void Draw(int16_t tagSize = 0, bool tags = false) { DrawRoof(tagSize, View, Settings, tags, Model, Failed); }

  // The state of a drawing of the facet, as DrawRoof leaves it for the
  // facet's detail.
  void StartFacet(RoofSegment& s) {
    RoofDraw.Model = &Model;
    RoofDraw.Failed = &Failed;
    RoofDraw.View = View;
    RoofDraw.Drawing = Settings;
    RoofDraw.Segment = &s;
    RoofDraw.StopEdge = ModelEdgeHead(Model.get());
  }

  // The world point of a roof point.
  static Point3D W(double x, double height, double z) {
    return S().RightToLeft ? Point3D{-x, -height + 10, -z} : Point3D{x, -height + 10, z};
  }
  static bool Near(const ModelVertex& v, const Point3D& p) {
    return std::fabs(v.X - p.X) < 0.01 && std::fabs(v.Y - p.Y) < 0.01 && std::fabs(v.Z - p.Z) < 0.01;
  }
  const ModelEdge* FindEdge(const Point3D& a, const Point3D& b) const {
    if (!Model) return nullptr;
    for (const ModelEdge& e : Model->Edges)
      if ((Near(*e.A, a) && Near(*e.B, b)) || (Near(*e.A, b) && Near(*e.B, a))) return &e;
    return nullptr;
  }
  bool HasEdge(const Point3D& a, const Point3D& b) const { return FindEdge(a, b) != nullptr; }
  std::size_t EdgeCount() const { return Model ? Model->Edges.size() : 0; }
  std::size_t GroupCount() const { return Model ? Model->Groups.size() : 0; }
  // The links of group N's outline.
  std::size_t OutlineLinks(int n) const {
    const ModelGroup* g = ModelGroupAt(Model.get(), n);
    return g && g->Outline ? g->Outline->Links.size() : 0;
  }
};

inline void ExpectPoint(const OutlinePoint& p, double x, double height, double z, const char* what) {
  EXPECT_NEAR(p.X, x, 0.001) << what;
  EXPECT_NEAR(p.Height, height, 0.001) << what;
  EXPECT_NEAR(p.Z, z, 0.001) << what;
}

}  // namespace kelvor::test
