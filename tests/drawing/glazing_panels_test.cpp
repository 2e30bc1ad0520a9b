// The glazing panels of a roof facet worked by hand on the lean-to's plane:
// plain lines, closed faces, the thickness faces and underside of the glass,
// the level eaves edge under an eaves detail, and the letter tags.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/roof/glazing_panels.h"
#include "setupdata/fixed_blocks.h"
#include "tests/drawing/roof_fixture.h"

namespace kelvor {
namespace {

using test::RoofTest;

class GlazingPanelsTest : public RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    RoofDraw = RoofDrawingState{};  // no tag plan or glazing left by an earlier drawing
    Facet = &AddLeanTo();
    ModelBuild.GroupBase = 1;
    ModelBuild.GroupIndex = 0;
  }
  void Start() {
    StartFacet(*Facet);
    RoofDraw.PanelFace = 0;
    RoofDraw.GlassDrop = -50;
    RoofDraw.GlassLine = -20;
  }
  // The lean-to's plane: a quadrilateral 3000 along and 2000 in.
  void DrawLeanToPanel() {
    DrawQuadPanel({3000, 2100, 0, 1}, {0, 2100, 0, 1}, {0, TopHeight, 2000, 3}, {3000, TopHeight, 2000, 3});
  }
  const ModelFace* Face(int group, int face) const {
    return ModelFaceAt(ModelGroupAt(Model.get(), group), face);
  }
  RoofSegment* Facet = nullptr;
};

// With options 11 and 12 off the panel is four plain lines of the facet
// group, in no face; nothing else is drawn.
TEST_F(GlazingPanelsTest, WithoutThicknessOrSolidViewThePanelIsPlainLines) {
  Start();
  DrawLeanToPanel();
  ASSERT_FALSE(Failed);
  EXPECT_EQ(EdgeCount(), 4u);
  EXPECT_EQ(RoofDraw.PanelFace, 1);
  EXPECT_EQ(Face(1, 1), nullptr);
  EXPECT_EQ(ModelGroupAt(Model.get(), 1)->LooseEdges.size(), 4u);
  EXPECT_EQ(ModelBuild.GroupIndex, 0);
}

// Solid glazing under option 12: a closed face (edges of kind 1), no glass
// line, no underside, no thickness.
TEST_F(GlazingPanelsTest, SolidGlazingIsAClosedFaceWithoutGlassLine) {
  View[12] = 1;
  Start();
  RoofDraw.SolidGlazing = true;
  DrawLeanToPanel();
  ASSERT_FALSE(Failed);
  const ModelFace* face = Face(1, 1);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Links.size(), 4u);
  for (const ModelEdge* e : face->Links) EXPECT_EQ(e->Pen, 1);
  EXPECT_EQ(EdgeCount(), 4u);
  EXPECT_EQ(ModelBuild.GroupIndex, 0);
}

// Option 11, glass drop -50 and glass line -20: every edge gets a face 50
// deep with a line 20 down, and the panel an underside at -20.
TEST_F(GlazingPanelsTest, ThicknessFacesAndUndersideHangFromEveryEdge) {
  View[11] = 1;
  Start();
  DrawLeanToPanel();
  ASSERT_FALSE(Failed);
  EXPECT_EQ(Face(1, 1)->Links.size(), 4u);
  // Four thickness sub-groups and the underside.
  EXPECT_EQ(ModelBuild.GroupIndex, 5);
  EXPECT_TRUE(HasEdge(W(3000, 2050, 0), W(0, 2050, 0)));  // the foot of the eaves edge's face
  EXPECT_TRUE(HasEdge(W(3000, 2080, 0), W(0, 2080, 0)));  // its glass line, and the underside's edge
  EXPECT_TRUE(HasEdge(W(0, TopHeight - 20, 2000), W(3000, TopHeight - 20, 2000)));
  const ModelGroup* underside = ModelGroupAt(Model.get(), 6);
  ASSERT_NE(underside, nullptr);
  ASSERT_NE(underside->Outline, nullptr);
  EXPECT_EQ(underside->Outline->Links.size(), 4u);
}

// A glass drop within 0.5 of 0 gives no thickness faces; the underside stays.
TEST_F(GlazingPanelsTest, AGlassDropNearZeroGivesNoThicknessFaces) {
  View[11] = 1;
  Start();
  RoofDraw.GlassDrop = -0.4;
  RoofDraw.GlassLine = -2;
  DrawLeanToPanel();
  EXPECT_EQ(ModelBuild.GroupIndex, 1);
  EXPECT_EQ(EdgeCount(), 8u);
}

// Under an eaves detail with option 11 a level first edge only closes the
// face (kind 0) and gets no thickness; one that falls by 0.5 is drawn with
// its face. The pentagon's closing edge takes the same rule.
TEST_F(GlazingPanelsTest, ALevelEavesEdgeIsAnUnseenFaceEdge) {
  S().RoofOptions[1] = 1;
  View[11] = 1;
  Start();
  DrawLeanToPanel();
  const ModelEdge* eaves = FindEdge(W(3000, 2100, 0), W(0, 2100, 0));
  ASSERT_NE(eaves, nullptr);
  EXPECT_EQ(eaves->Pen, 0);
  EXPECT_FALSE(HasEdge(W(3000, 2050, 0), W(0, 2050, 0)));
  EXPECT_EQ(ModelBuild.GroupIndex, 4);  // three thickness faces and the underside

  FreeModel3D(Model);
  ModelBuild.GroupIndex = 0;
  Start();
  DrawQuadPanel({3000, 2100.5, 0, 1}, {0, 2100, 0, 1}, {0, TopHeight, 2000, 3}, {3000, TopHeight, 2000, 3});
  const ModelEdge* sloping = FindEdge(W(3000, 2100.5, 0), W(0, 2100, 0));
  ASSERT_NE(sloping, nullptr);
  EXPECT_EQ(sloping->Pen, 1);
  EXPECT_TRUE(HasEdge(W(3000, 2050.5, 0), W(0, 2050, 0)));
  EXPECT_EQ(ModelBuild.GroupIndex, 5);

  FreeModel3D(Model);
  ModelBuild.GroupIndex = 0;
  Start();
  // A pentagon whose closing edge (P5 to P1) is level as well.
  DrawPentagonPanel({3000, 2100, 0, 1}, {1500, 2100.7, 0, 1}, {0, TopHeight, 2000, 3}, {3000, TopHeight, 2000, 3},
                    {3000, 2100, 1, 4});
  const ModelEdge* closing = FindEdge(W(3000, 2100, 1), W(3000, 2100, 0));
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->Pen, 0);
  EXPECT_EQ(FindEdge(W(3000, 2100, 0), W(1500, 2100.7, 0))->Pen, 1);  // the first edge falls 0.7
}

// In the tag plan each panel takes the next letter: tag 1 one letter wide,
// 26 ("Z") and 27 ("AA") two. Outside the tag plan or with tags off nothing
// is drawn and the counter stays.
TEST_F(GlazingPanelsTest, LetterTagsCountAndSizeTheirBoxByBaseTwentySixDigits) {
  const double cw = 10, ch = 16, s = 2;
  FixedBlocks.Misc.SnapPlot.Values[1] = cw;
  FixedBlocks.Misc.SnapPlot.Values[0] = ch;
  Start();
  RoofDraw.TagSize = 2;
  RoofDraw.TagPlan = true;
  RoofDraw.NumberTags = true;
  const struct {
    uint16_t Before;
    int Letters;
  } cases[] = {{0, 1}, {25, 2}, {26, 2}};
  for (const auto& c : cases) {
    FreeModel3D(Model);
    ModelBuild.GroupIndex = 0;
    Start();
    RoofDraw.LetterCounter = c.Before;
    // The tag's centre two thirds of the way from (0, 0) to (300, 600).
    DrawLetterTag(0, 0, 300, 600);
    EXPECT_EQ(RoofDraw.LetterCounter, c.Before + 1);
    ASSERT_EQ(EdgeCount(), 9u);
    const double w = c.Letters * cw * s, h = ch * s, top = S().Height + 100;
    const ModelEdge* text = FindEdge(W(200 - w / 2, top, 400), W(200 + w / 2, top, 400));
    ASSERT_NE(text, nullptr) << c.Before;
    EXPECT_EQ(text->Pen, c.Before + 3);
    // The box's lower side, s below the text rectangle, its corners cut.
    EXPECT_TRUE(HasEdge(W(200 - w / 2, top, 400 - h / 2 - s), W(200 + w / 2, top, 400 - h / 2 - s)));
    EXPECT_TRUE(HasEdge(W(200 + w / 2, top, 400 - h / 2 - s), W(200 + w / 2 + s, top, 400 - h / 2)));
  }
  FreeModel3D(Model);
  RoofDraw.NumberTags = false;
  DrawLeanToPanel();
  RoofDraw.NumberTags = true;
  RoofDraw.TagPlan = false;
  DrawLeanToPanel();
  EXPECT_EQ(RoofDraw.LetterCounter, 27);
  EXPECT_EQ(EdgeCount(), 4u);  // the panel's lines only, merged
}

// A panel's tag sits two thirds of the way from the middle of its first edge
// to its third corner (a triangle) or to the middle of its third edge.
TEST_F(GlazingPanelsTest, ThePanelTagSitsTwoThirdsOfTheWayAcross) {
  FixedBlocks.Misc.SnapPlot.Values[1] = 10;
  FixedBlocks.Misc.SnapPlot.Values[0] = 16;
  Start();
  RoofDraw.TagSize = 1;
  RoofDraw.TagPlan = true;
  RoofDraw.NumberTags = true;
  const double top = S().Height + 100;
  DrawTrianglePanel({0, 2100, 0, 1}, {600, 2100, 0, 1}, {300, TopHeight, 900, 3});
  // From (300, 0) to (300, 900): (300, 600); the text 10 wide.
  EXPECT_TRUE(HasEdge(W(295, top, 600), W(305, top, 600)));
  DrawLeanToPanel();
  // From (1500, 0) to (1500, 2000): (1500, 1333.33).
  EXPECT_TRUE(HasEdge(W(1495, top, 4000.0 / 3), W(1505, top, 4000.0 / 3)));
  EXPECT_EQ(RoofDraw.LetterCounter, 2);
}

}  // namespace
}  // namespace kelvor
