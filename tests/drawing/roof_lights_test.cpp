// Roof lights cut out of a glazing bay of the lean-to, worked by hand. The
// bay lies between two lines up the slope: the previous line at x 1000 and
// the first side line at x 2000, each from the eaves (z 0, height 2100) to
// the top (z 2000); positions run down from the top, a position d lying at
// plan z 2000 - d cos 15 and height TopHeight - d sin 15.
#include <gtest/gtest.h>

#include "drawing/roof/glazing_panels.h"
#include "drawing/roof/roof_lights.h"
#include "setupdata/fixed_blocks.h"
#include "tests/drawing/roof_fixture.h"

namespace kelvor {
namespace {

using test::Cos15;
using test::Sin15;

class RoofLightsTest : public test::RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    RoofDraw = RoofDrawingState{};  // no tag plan or glazing left by an earlier drawing
    Facet = &AddLeanTo();
    ModelBuild.GroupBase = 1;
    Light.RoofLight = 1;
    Light.RoofLightStart = 500;
    Light.RoofLightLength = 600;
    Light.BarWidth = 50;
    FixedBlocks.Misc.SnapPlot.Values[1] = 10;
    FixedBlocks.Misc.SnapPlot.Values[0] = 16;
  }
  static OutlinePoint At(double x, double d) { return {x, TopHeight - d * Sin15, 2000 - d * Cos15, 0}; }
  static Point3D WAt(double x, double d) { return W(x, TopHeight - d * Sin15, 2000 - d * Cos15); }
  void DrawBay(OutlinePoint p1 = At(1000, 2000 / Cos15)) {
    StartFacet(*Facet);
    RoofDraw.PreviousRafter = &Light;
    RoofDraw.PanelFace = 0;
    RoofDraw.GlassDrop = -50;
    RoofDraw.GlassLine = -20;
    DrawQuadBay(At(2000, 2000 / Cos15), p1, At(1000, 0), At(2000, 0));
    ASSERT_FALSE(Failed);
  }
  void TagPlan() {
    RoofDraw.TagPlan = true;
    RoofDraw.NumberTags = true;
    RoofDraw.TagSize = 1;
  }
  // The letter tag N's text line, 10 wide, centred on (X, d).
  bool Tag(int n, double x, double d) const {
    const double top = S().Height + 100, z = 2000 - d * Cos15;
    const ModelEdge* e = FindEdge(W(x - 5, top, z), W(x + 5, top, z));
    return e && e->Pen == n + 2;
  }
  RoofSegment* Facet = nullptr;
  Rafter Light;
};

// Without a roof light the bay is one panel.
TEST_F(RoofLightsTest, WithoutARoofLightTheBayIsOnePanel) {
  Light.RoofLight = 0;
  DrawBay();
  EXPECT_EQ(RoofDraw.PanelFace, 1);
  EXPECT_EQ(EdgeCount(), 4u);
  EXPECT_TRUE(HasEdge(WAt(1000, 0), WAt(2000, 0)));
}

// Position 500, length 600, bars 50: the roof light from 525 to 1075, the
// panel above from the top to 475, the bay's panel from 1125 to the eaves.
// Letters: the roof light, the panel above, the bay's panel.
TEST_F(RoofLightsTest, TheBayIsCutAcrossAtTheRoofLight) {
  StartFacet(*Facet);
  TagPlan();
  DrawBay();
  for (const auto& [a, b] : {std::pair{WAt(2000, 525), WAt(2000, 1075)}, {WAt(2000, 1075), WAt(1000, 1075)},
                             {WAt(1000, 1075), WAt(1000, 525)}, {WAt(1000, 525), WAt(2000, 525)}})
    EXPECT_TRUE(HasEdge(a, b));
  EXPECT_TRUE(HasEdge(WAt(2000, 0), WAt(2000, 475)));    // the panel above
  EXPECT_TRUE(HasEdge(WAt(1000, 475), WAt(2000, 475)));
  EXPECT_TRUE(HasEdge(WAt(1000, 1125), WAt(2000, 1125)));  // the bay's panel below
  EXPECT_FALSE(HasEdge(WAt(1000, 0), WAt(1000, 2000 / Cos15)));
  EXPECT_EQ(RoofDraw.LetterCounter, 3);
  // Roof light: 2/3 from its bottom middle (1075) to its top middle (525).
  EXPECT_TRUE(Tag(1, 1500, 1075 - 550.0 * 2 / 3));
  // Panel above: from the middle of its first edge (d 237.5, x 2000) to the
  // middle of its third (d 237.5, x 1000).
  EXPECT_TRUE(Tag(2, 2000 - 1000.0 * 2 / 3, 237.5));
  // Options 11 and 12 off: the rings are plain lines, nothing is a face and
  // no sub-group but the tags is made.
  EXPECT_TRUE(ModelGroupAt(Model.get(), 1)->Faces.empty());
  EXPECT_EQ(ModelBuild.GroupIndex, 3);
}

// A position between w/2 and w: the roof light reaches the lines' top ends
// and no panel lies above it.
TEST_F(RoofLightsTest, ARoofLightNearTheTopReachesTheLinesEnds) {
  Light.RoofLightStart = 40;
  StartFacet(*Facet);
  TagPlan();
  DrawBay();
  EXPECT_TRUE(HasEdge(WAt(2000, 0), WAt(2000, 615)));
  EXPECT_TRUE(HasEdge(WAt(1000, 0), WAt(2000, 0)));
  EXPECT_TRUE(HasEdge(WAt(1000, 665), WAt(2000, 665)));
  EXPECT_EQ(RoofDraw.LetterCounter, 2);
}

// A lift of 100 with option 11: the outline moved 100 up the slope (100 cos
// 15 in, 100 sin 15 up); a lift of 0.4: no lifted outline, and the outer
// ring's sides run from the glazing down to the glass line (20).
TEST_F(RoofLightsTest, TheLiftMovesTheUpperOutlineUpTheSlope) {
  View[11] = 1;
  Light.RoofLightLift = 100;
  DrawBay();
  EXPECT_TRUE(HasEdge(WAt(2000, 425), WAt(2000, 975)));

  FreeModel3D(Model);
  Light.RoofLightLift = 0.4;
  DrawBay();
  EXPECT_FALSE(HasEdge(WAt(2000, 524.6), WAt(2000, 1074.6)));
  const OutlinePoint c1 = At(2000, 525);
  EXPECT_TRUE(HasEdge(W(c1.X, c1.Height, c1.Z), W(c1.X, c1.Height - 20, c1.Z)));
}

// Lift 100, inner frame 20, outer frame 30, options 11 and 12: the inner
// ring lies 20 inside the opening (x 1020 to 1980, d 545 to 1055) and is
// lifted 100 up the slope; the outer ring, 30 beyond the inner one (x 990 to
// 2010, d 515 to 1085), is a face of the facet group with its lifted copy
// and sides between them. Under solid glazing a panel lies under the roof
// light and takes the first letter, and the sides run down to the glazing:
// no glass outline. Otherwise the sides run down to the glass outline,
// moved 100 - 20 = 80 up the slope.
TEST_F(RoofLightsTest, UnderSolidGlazingAPanelLiesBeneathTheRoofLight) {
  View[11] = View[12] = 1;
  Light.RoofLightLift = 100;
  Light.RoofLightInnerFrame = 20;
  Light.RoofLightOuterFrame = 30;
  for (const bool solid : {true, false}) {
    FreeModel3D(Model);
    ModelBuild.GroupIndex = 0;
    RoofDraw.LetterCounter = 0;
    StartFacet(*Facet);
    TagPlan();
    RoofDraw.SolidGlazing = solid;
    DrawBay();
    const int first = solid ? 2 : 1;
    EXPECT_EQ(RoofDraw.LetterCounter, solid ? 4 : 3);
    if (solid) {
      // The panel under the roof light, its tag 2/3 of the way from the
      // middle of its first edge (x 2000, d 800) to that of its third.
      EXPECT_TRUE(HasEdge(WAt(2000, 525), WAt(2000, 1075)));
      EXPECT_TRUE(Tag(1, 2000 - 1000.0 * 2 / 3, 800));
    }
    // The roof light's tag, 2/3 from its inner ring's bottom middle (d 1055)
    // to its top middle (d 545).
    EXPECT_TRUE(Tag(first, 1500, 1055 - 510.0 * 2 / 3)) << solid;
    EXPECT_TRUE(Tag(first + 1, 2000 - 1000.0 * 2 / 3, 237.5)) << solid;  // the panel above
    EXPECT_TRUE(HasEdge(WAt(1980, 545), WAt(1980, 1055))) << solid;      // the inner ring
    EXPECT_TRUE(HasEdge(WAt(1980, 445), WAt(1980, 955))) << solid;       // lifted
    const ModelEdge* outer = FindEdge(WAt(2010, 515), WAt(2010, 1085));
    ASSERT_NE(outer, nullptr) << solid;
    EXPECT_EQ(outer->Pen, 1);
    EXPECT_TRUE(HasEdge(WAt(2010, 415), WAt(2010, 985))) << solid;  // the outer ring lifted
    EXPECT_EQ(HasEdge(WAt(2010, 415), WAt(2010, 515)), solid) << solid;
    EXPECT_EQ(HasEdge(WAt(2010, 435), WAt(2010, 1005)), !solid) << solid;  // the glass outline
    EXPECT_EQ(HasEdge(WAt(2010, 415), WAt(2010, 435)), !solid) << solid;
    // The facet group's faces: the outer ring and the bay's panels, and the
    // panel under the light under solid glazing.
    EXPECT_EQ(RoofDraw.PanelFace, solid ? 4 : 3) << solid;
  }
}

// Option 3: two lines from the lower corners to the middle of the top side.
TEST_F(RoofLightsTest, TheOpeningSymbolMeetsAtTheMiddleOfTheTop) {
  View[3] = 1;
  DrawBay();
  EXPECT_TRUE(HasEdge(WAt(2000, 1075), WAt(1500, 525)));
  EXPECT_TRUE(HasEdge(WAt(1500, 525), WAt(1000, 1075)));
}

// A previous line of no length leaves the roof light out: the bay is drawn
// whole, with no division by its length. So do two lines that coincide,
// where the roof light's sides across the bay have no length.
TEST_F(RoofLightsTest, ALineOfNoLengthLeavesTheRoofLightOut) {
  DrawBay(At(1000, 0));
  EXPECT_EQ(RoofDraw.PanelFace, 1);
  EXPECT_FALSE(HasEdge(WAt(1000, 525), WAt(2000, 525)));
  for (const ModelVertex& v : Model->Vertices) EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z));

  FreeModel3D(Model);
  StartFacet(*Facet);
  RoofDraw.PreviousRafter = &Light;
  RoofDraw.PanelFace = 0;
  const double eaves = 2000 / Cos15;
  DrawQuadBay(At(1000, eaves), At(1000, eaves), At(1000, 0), At(1000, 0));
  ASSERT_FALSE(Failed);
  EXPECT_EQ(RoofDraw.PanelFace, 1);
  for (const ModelVertex& v : Model->Vertices) EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z));
}

}  // namespace
}  // namespace kelvor
