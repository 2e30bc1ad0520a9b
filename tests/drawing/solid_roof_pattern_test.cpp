// The pattern of a solid roof's facet on a hand-made outline: a facet 1000
// along the eaves (x from 0 to 1000, eaves at z 0, height 2100) and 1000 in
// on the plan (z 1000), rising at 15 degrees. Facet coordinates run along x
// from A and across against z, so the box is u 0 to 1000, v -1000 to 0.
#include <gtest/gtest.h>

#include "drawing/roof/solid_roof_pattern.h"
#include "tests/drawing/roof_fixture.h"

namespace kelvor {
namespace {

using test::Tan15;

class SolidRoofPatternTest : public test::RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    RoofDraw = RoofDrawingState{};  // no tag plan or glazing left by an earlier drawing
    MakeFacet(1000);
  }
  // The facet Width along the eaves; right to left A stands on its second
  // eave corner and B on its first.
  void MakeFacet(double width, bool rightToLeft = false) {
    InitStructureTable();
    FreeModel3D(Model);
    S().RightToLeft = rightToLeft;
    Width = width;
    SetHeights(BaseHeight, 2100 + 1000 * Tan15);
    Facet = &AddFacet(0, 0, width, 0, 0, 1000, width, 1000, 15, 0);
    Facet->WorkA = {S().RightToLeft ? width : 0, 0, 2100};
    Facet->WorkB = {S().RightToLeft ? 0 : width, 0, 2100};
    ModelBuild.GroupBase = 1;
  }
  void Draw(double s1, double s2) {
    Facet->PatternSpacing1 = s1;
    Facet->PatternSpacing2 = s2;
    StartFacet(*Facet);
    FacetOutline& o = RoofDraw.Outline;
    o.E2 = {Width, 2100, 0, 0};
    o.E1 = {0, 2100, 0, 0};
    o.T1 = {0, H(1000), 1000, 0};
    o.T2 = {Width, H(1000), 1000, 0};
    o.TopSide = 1;
    DrawSolidRoofPattern();
    ASSERT_FALSE(Failed);
  }
  // The height of the facet plane at plan z.
  static double H(double z) { return 2100 + z * Tan15; }
  // A line of the facet at plan (x1, z1)-(x2, z2).
  bool Line(double x1, double z1, double x2, double z2) const {
    return HasEdge(W(x1, H(z1), z1), W(x2, H(z2), z2));
  }
  RoofSegment* Facet = nullptr;
  double Width = 1000;
};

// S1 below 1 draws nothing, whatever S2; it would otherwise divide by a
// rounded 0 or step back for ever.
TEST_F(SolidRoofPatternTest, ASpacingBelowOneDrawsNoPattern) {
  for (double s1 : {0.0, 0.4, -300.0}) {
    Draw(s1, 200);
    EXPECT_EQ(EdgeCount(), 0u) << s1;
  }
}

// Single direction, S1 300: (1000 mod 300) / 2 = 50, lines at 50, 350, 650
// and 950 from the eaves to the top. A negative S2 draws the same.
TEST_F(SolidRoofPatternTest, LinesInOneDirectionAreCentredOnTheFacet) {
  for (double s2 : {0.0, -200.0}) {
    FreeModel3D(Model);
    Draw(300, s2);
    EXPECT_EQ(EdgeCount(), 4u) << s2;
    for (double x : {50.0, 350.0, 650.0, 950.0}) EXPECT_TRUE(Line(x, 1000, x, 0)) << x;
  }
}

// Courses S2 300 from the top: at v -700, -400, -100 (z 700, 400, 100); the
// fourth, at v 200, lies outside. Joint columns from u 50 (odd courses) and
// 200 (even) every 300: odd columns over v -700 to -400 and -100 to the
// eaves, even ones over -1000 to -700 and -400 to -100.
TEST_F(SolidRoofPatternTest, CoursesWithStaggeredJoints) {
  Draw(300, 300);
  for (double z : {700.0, 400.0, 100.0}) EXPECT_TRUE(Line(0, z, 1000, z)) << z;
  for (double x : {50.0, 350.0, 650.0, 950.0}) {
    EXPECT_TRUE(Line(x, 700, x, 400)) << x;
    EXPECT_TRUE(Line(x, 100, x, 0)) << x;  // pulled back to the eaves
    EXPECT_FALSE(Line(x, 1000, x, 700)) << x;
  }
  for (double x : {200.0, 500.0, 800.0}) {
    EXPECT_TRUE(Line(x, 1000, x, 700)) << x;
    EXPECT_TRUE(Line(x, 400, x, 100)) << x;
    EXPECT_FALSE(Line(x, 700, x, 400)) << x;
  }
  EXPECT_EQ(EdgeCount(), 3u + 4 * 2 + 3 * 2);
  // Every line is a plain line of the facet group, in no face.
  const ModelGroup* g = ModelGroupAt(Model.get(), 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->LooseEdges.size(), EdgeCount());
  for (const ModelEdge& e : Model->Edges) EXPECT_EQ(e.Pen, 1);
}

// A facet 1100 along: (1100 mod 300) / 2 = 100, odd columns at 100, 400,
// 700 and 1000 from the start, even ones 150 on at 250, 550 and 850; the
// set is the same measured from either end, so right to left, where the
// columns run from B at the facet's first corner, the same lines cover the
// facet.
TEST_F(SolidRoofPatternTest, RightToLeftThePatternCoversTheFacetAlike) {
  for (const bool rightToLeft : {false, true}) {
    MakeFacet(1100, rightToLeft);
    Draw(300, 300);
    for (double z : {700.0, 400.0, 100.0}) EXPECT_TRUE(Line(0, z, 1100, z)) << z << " " << rightToLeft;
    for (double x : {100.0, 400.0, 700.0, 1000.0}) {
      EXPECT_TRUE(Line(x, 700, x, 400)) << x << " " << rightToLeft;
      EXPECT_TRUE(Line(x, 100, x, 0)) << x << " " << rightToLeft;
    }
    for (double x : {250.0, 550.0, 850.0}) {
      EXPECT_TRUE(Line(x, 1000, x, 700)) << x << " " << rightToLeft;
      EXPECT_TRUE(Line(x, 400, x, 100)) << x << " " << rightToLeft;
    }
    EXPECT_EQ(EdgeCount(), 3u + 4 * 2 + 3 * 2) << rightToLeft;
  }
}

}  // namespace
}  // namespace kelvor
