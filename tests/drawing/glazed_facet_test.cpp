// The detail of a glazed roof facet: the bay shapes chosen by the codes of
// the bounding side lines (on hand-made points), whole facets of the
// lean-to with rafters placed by hand, the glass offsets, and the price
// lists that make glazing solid.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "drawing/roof/glazed_facet.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/drawing/roof_fixture.h"

namespace kelvor {
namespace {

using test::Cos15;
using test::Sin15;
using test::Tan15;

class GlazedFacetTest : public test::RoofTest {
 protected:
  void SetUp() override {
    RoofTest::SetUp();
    RoofDraw = RoofDrawingState{};  // no tag plan or glazing left by an earlier drawing
    FixedBlocks.Misc.SnapPlot.Values[1] = 10;
    FixedBlocks.Misc.SnapPlot.Values[0] = 16;
  }
  void TearDown() override {
    SetupTables.GlassPriceLists.clear();
    TextLists.GlassTypeCount = 0;
    RoofTest::TearDown();
  }
  // A hand-made outline: E2 (1000, 0), E1 (0, 0), T1 (0, 1000), T2 (1000,
  // 1000), all at height 2000.
  void HandOutline(RoofSegment& s) {
    StartFacet(s);
    ModelBuild.GroupBase = 1;
    FacetOutline& o = RoofDraw.Outline;
    o.E2 = Pt(1000, 0);
    o.E1 = Pt(0, 0);
    o.T1 = Pt(0, 1000);
    o.T2 = Pt(1000, 1000);
    o.TopSide = 1;
  }
  static OutlinePoint Pt(double x, double z, int16_t side = 0) { return {x, 2000, z, side}; }
  // The panel's edges are exactly the ring of these points.
  void ExpectRing(const std::vector<OutlinePoint>& ring, const char* what) const {
    EXPECT_EQ(EdgeCount(), ring.size()) << what;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const OutlinePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
      EXPECT_TRUE(HasEdge(W(a.X, a.Height, a.Z), W(b.X, b.Height, b.Z))) << what << " edge " << i;
    }
  }
  // A rafter of the lean-to from (X1, 0) at the eaves to (X2, 2000) at the
  // top, of bar width W.
  static void AddRafter(RoofSegment& s, double x1, double x2, double w) {
    Rafter& r = s.Rafters.Nodes.emplace_back();
    r.Foot = {x1, 0, 2100};
    r.Top = {x2, 2000, TopHeight};
    r.BarWidth = w;
  }
  // The lean-to's glazed area (inside side and eaves bars of 55 and a top
  // bar of 55): the plane's height at plan z.
  static double H(double z) { return 2100 + z * Tan15; }
  static Point3D WP(double x, double z) { return W(x, H(z), z); }
};

// The bay table on crafted lines: Q1 (400, 0) - Q2 (600, 1000) and, for the
// previous line, P1 (200, 0) - P2 (300, 1000); only the codes choose which
// corners join them.
TEST_F(GlazedFacetTest, TheCodesOfTheSideLinesChooseTheBayShape) {
  RoofSegment& s = AddFacet(0, 0, 1000, 0, 0, 1000, 1000, 1000, 15, 0);
  const OutlinePoint q1 = Pt(400, 0), q2 = Pt(600, 1000), p1 = Pt(200, 0), p2 = Pt(300, 1000);
  const OutlinePoint e2 = Pt(1000, 0), e1 = Pt(0, 0), t1 = Pt(0, 1000), t2 = Pt(1000, 1000);
  const struct {
    int16_t C, N;
    std::vector<OutlinePoint> Ring;
  } cases[] = {
      {0, 13, {q1, e1, t1, q2}},
      {0, 12, {q1, e1, q2}},
      {12, 43, {e2, p1, p2, t1, q2, q1}},
      {13, 14, {q1, p1, p2, t2, q2}},
      {23, 43, {e2, e1, p1, p2, q2, q1}},
      {13, 13, {q1, p1, p2, q2}},  // the quadrilateral bay
      {13, 24, {}},                // no such bay: a gap
  };
  for (const auto& c : cases) {
    FreeModel3D(Model);
    HandOutline(s);
    RoofDraw.PanelFace = 0;
    DrawGlazingBay(c.C, c.N, p1, p2, q1, q2);
    ExpectRing(c.Ring, (std::to_string(c.C) + "/" + std::to_string(c.N)).c_str());
    EXPECT_EQ(RoofDraw.PanelFace, c.Ring.empty() ? 0 : 1);
  }
  const struct {
    int16_t C;
    bool Top;
    std::vector<OutlinePoint> Ring;
  } ends[] = {{14, true, {e2, p1, p2}}, {0, true, {e2, e1, t1, t2}}, {0, false, {e2, e1, t1}}, {12, false, {e2, p1, p2, t1}}};
  for (const auto& c : ends) {
    FreeModel3D(Model);
    HandOutline(s);
    RoofDraw.Outline.TopSide = c.Top;
    DrawEndBay(c.C, p1, p2);
    ExpectRing(c.Ring, ("end " + std::to_string(c.C)).c_str());
  }
  EXPECT_EQ(BayCode(Pt(0, 0, 1), Pt(0, 0, 3)), 13);
}

// A roof light on the previous rafter is cut out of the bays that can hold
// one: equal codes (13, 13) and the bays 13/43, 23/13 and 23/43; there the
// bay gets a panel above the roof light besides its own. Every other bay is
// one panel.
TEST_F(GlazedFacetTest, ARoofLightIsCutOnlyFromTheBaysThatCanHoldOne) {
  RoofSegment& s = AddFacet(0, 0, 1000, 0, 0, 1000, 1000, 1000, 15, 0);
  const OutlinePoint q1 = Pt(400, 0), q2 = Pt(600, 1000), p1 = Pt(200, 0), p2 = Pt(300, 1000);
  Rafter light;
  light.RoofLight = 1;
  light.RoofLightStart = 200;
  light.RoofLightLength = 300;
  light.BarWidth = 50;
  const struct {
    int16_t C, N;
    bool Cut;
  } cases[] = {{13, 13, true},  {13, 43, true},  {23, 13, true}, {23, 43, true},
               {12, 43, false}, {13, 14, false}, {0, 13, false}};
  for (const auto& c : cases) {
    FreeModel3D(Model);
    HandOutline(s);
    RoofDraw.PreviousRafter = &light;
    RoofDraw.PanelFace = 0;
    DrawGlazingBay(c.C, c.N, p1, p2, q1, q2);
    EXPECT_EQ(RoofDraw.PanelFace, c.Cut ? 2 : 1) << c.C << "/" << c.N;
  }
}

// A facet without rafters, its outline with a top side, is one panel E2,
// E1, T1, T2 of the glazed area, lettered A in the tag plan, 2/3 of the way
// from the middle of its eaves to the middle of its top.
TEST_F(GlazedFacetTest, AFacetWithoutRaftersIsOnePanel) {
  AddLeanTo();
  View[6] = 1;
  Draw(1, true);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(RoofDraw.LetterCounter, 1);
  const double zE = 55 * Cos15, zT = 2000 - 55 * Cos15;
  const double z = zE + 2 * (zT - zE) / 3, top = S().Height + 100;
  const ModelEdge* tag = FindEdge(W(1495, top, z), W(1505, top, z));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->Pen, 3);
  EXPECT_TRUE(HasEdge(WP(55, zE), WP(2945, zE)));
  EXPECT_TRUE(HasEdge(WP(55, zT), WP(2945, zT)));
  // Without view option 6 there is no glazing and no letter.
  View[6] = 0;
  Draw(1, true);
  EXPECT_EQ(RoofDraw.LetterCounter, 0);
}

// Two bars of no width crossing at (1500, 1000): the bay between them is the
// triangle from the second bar's foot through the first bar's foot to the
// crossing; before and after them the end bays. The lines start at the
// glazed area's eaves, 55 cos 15 in, where each bar lies 55 cos 15 / 2 from
// its foot along x.
TEST_F(GlazedFacetTest, BarsThatCrossMakeATriangleAtTheCrossing) {
  RoofSegment& s = AddLeanTo();
  AddRafter(s, 1000, 2000, 0);
  AddRafter(s, 2000, 1000, 0);
  View[6] = 1;
  Draw(1, true);
  ASSERT_FALSE(Failed);
  const double zE = 55 * Cos15, dx = zE / 2;
  EXPECT_EQ(RoofDraw.LetterCounter, 3);
  EXPECT_TRUE(HasEdge(WP(1000 + dx, zE), WP(1500, 1000)));
  EXPECT_TRUE(HasEdge(WP(1500, 1000), WP(2000 - dx, zE)));
  EXPECT_TRUE(HasEdge(WP(2000 - dx, zE), WP(1000 + dx, zE)));
}

// A bar whose lines miss the facet bounds no bay: the bays on either side of
// it are one panel between its neighbours.
TEST_F(GlazedFacetTest, ABarWithoutSideLinesJoinsTheBaysBesideIt) {
  RoofSegment& s = AddLeanTo();
  AddRafter(s, 1000, 1000, 50);
  AddRafter(s, 5000, 5000, 50);
  AddRafter(s, 2000, 2000, 50);
  View[6] = 1;
  Draw(1, true);
  ASSERT_FALSE(Failed);
  EXPECT_EQ(RoofDraw.LetterCounter, 3);
  const double zE = 55 * Cos15;
  EXPECT_TRUE(HasEdge(WP(1975, zE), WP(1025, zE)));  // the joined bay's eaves edge
  for (const ModelVertex& v : Model->Vertices) EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z));
}

// Under an eaves detail with option 11 the glazed area keeps the eaves
// (no eaves inset), and the eaves under the side bars and under a bar's
// foot are returns: plain lines from the eaves points A and B to the glazed
// area's eave corners, 55 in, each with its face down to the glass drop.
// Right to left A and B swap ends, and so do the corners: the same returns.
// Without the eaves detail there are none.
TEST_F(GlazedFacetTest, EavesReturnsJoinTheEavesToTheGlazedArea) {
  for (const bool rightToLeft : {false, true}) {
    InitStructureTable();
    S().RightToLeft = rightToLeft;
    S().RoofOptions[1] = 1;
    RoofSegment& s = AddLeanTo();
    AddRafter(s, 1500, 1500, 50);
    View[6] = View[11] = 1;
    Draw();
    ASSERT_FALSE(Failed);
    const double drop = RoofDraw.GlassDrop;
    ASSERT_GE(std::fabs(drop), 0.5);
    const std::pair<double, double> returns[] = {{0, 55}, {2945, 3000}, {1475, 1525}};
    for (const auto& [x1, x2] : returns) {
      const ModelEdge* line = FindEdge(W(x1, 2100, 0), W(x2, 2100, 0));
      ASSERT_NE(line, nullptr) << x1 << " " << rightToLeft;
      EXPECT_EQ(line->Pen, 1);
      // The return's face: its lower edge at the glass drop and its ends.
      EXPECT_TRUE(HasEdge(W(x1, 2100 + drop, 0), W(x2, 2100 + drop, 0))) << x1 << " " << rightToLeft;
      EXPECT_TRUE(HasEdge(W(x1, 2100, 0), W(x1, 2100 + drop, 0))) << x1 << " " << rightToLeft;
    }
    // The panels' eaves edges only close their faces.
    const ModelEdge* eaves = FindEdge(W(55, 2100, 0), W(1475, 2100, 0));
    ASSERT_NE(eaves, nullptr);
    EXPECT_EQ(eaves->Pen, 0);
    FreeModel3D(Model);

    S().RoofOptions[1] = 0;
    Draw();
    EXPECT_FALSE(HasEdge(W(0, 2100, 0), W(55, 2100, 0)));
    EXPECT_FALSE(HasEdge(W(1475, 2100, 0), W(1525, 2100, 0)));
    FreeModel3D(Model);
  }
}

// The glass line: (depth / sin pitch + drop) / 2, at most -2, and -2 on a
// flat facet.
TEST_F(GlazedFacetTest, TheGlassLineLiesAtLeastTwoBelowThePanels) {
  RoofSegment& s = AddLeanTo();
  StartFacet(s);
  const struct {
    double Depth, Drop, Pitch, Line;
  } cases[] = {{0, 0, 15, -2}, {100, -300, 30, -50}, {100, -300, 0, -2}, {100, -10, 30, -2}};
  for (const auto& c : cases) {
    s.RoofDepth = c.Depth;
    s.Pitch = c.Pitch;
    RoofDraw.GlazingLevel = WorkPointA().Height + c.Drop;
    SetGlassOffsets(s);
    EXPECT_FALSE(RoofDraw.SolidGlazing);
    EXPECT_NEAR(RoofDraw.GlassDrop, c.Drop, 1e-9);
    EXPECT_NEAR(RoofDraw.GlassLine, c.Line, 1e-9) << c.Depth << " " << c.Drop << " " << c.Pitch;
  }
}

// Under option 12: unit types 0 and 1 are solid; a sealed unit is solid
// when its price list's first flag is on and glass pattern A is 1, never
// when the list names a panel, and not for a unit or glass type beyond the
// table.
TEST_F(GlazedFacetTest, WhichGlazingIsSolid) {
  TextLists.GlassTypeCount = 2;
  SetupTables.GlassPriceLists.resize(static_cast<std::size_t>(GlassPLSIndex(3, 2) + 1));
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) {
    row.Row = NewSetupRecord(GlassPriceListLayout);
    InitGlassPL(row);
  }
  SetupRecord& panelled = SetupTables.GlassPriceLists[static_cast<std::size_t>(GlassPLSIndex(3, 1))].Row;
  SetInt16Field(panelled, GlassPriceListRec::Panel, 4);
  RoofSegment& s = AddLeanTo();
  View[12] = 1;
  StartFacet(s);
  const struct {
    int16_t Unit, GlassType, Pattern;
    bool Solid;
  } cases[] = {{1, 0, 0, true},  {0, 0, 0, true},  {2, 1, 1, true},  {2, 1, 0, false},
               {3, 1, 1, false}, {2, 3, 1, false}, {4, 1, 1, false}, {2, -1, 1, false}};
  for (const auto& c : cases) {
    s.UnitType = c.Unit;
    s.GlassUnitDetails[1] = c.GlassType;
    s.GlassUnitDetails[2] = c.Pattern;
    RoofDraw.GlazingLevel = WorkPointA().Height - 30;
    SetGlassOffsets(s);
    EXPECT_EQ(RoofDraw.SolidGlazing, c.Solid) << c.Unit << "/" << c.GlassType << "/" << c.Pattern;
    if (c.Solid) {
      EXPECT_NEAR(RoofDraw.GlassLine, -30, 1e-9);
    }
  }
  RoofDraw.View[12] = 0;
  s.UnitType = 1;
  SetGlassOffsets(s);
  EXPECT_FALSE(RoofDraw.SolidGlazing);
}

// Unit type 1 under option 12: the facet's panel is a closed face of kind 1
// edges with no glass line.
TEST_F(GlazedFacetTest, SolidPanelsHideWhatLiesBehindThem) {
  RoofSegment& s = AddLeanTo();
  s.UnitType = 1;
  View[6] = View[12] = 1;
  Draw();
  ASSERT_FALSE(Failed);
  const ModelFace* face = ModelFaceAt(ModelGroupAt(Model.get(), 1), 1);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Links.size(), 4u);
  for (const ModelEdge* e : face->Links) EXPECT_EQ(e->Pen, 1);
}

// The next facet at exactly 90 degrees: one more number tag, on side B, in
// the tag plan; at 89.9 degrees none.
TEST_F(GlazedFacetTest, ANumberTagMarksSideBBesideAWall) {
  uint16_t tags[2] = {};
  const double pitches[2] = {90, 89.9};
  for (int i = 0; i < 2; ++i) {
    InitStructureTable();
    AddLeanTo();
    AddWallSegment(pitches[i]);
    View[6] = 1;
    Draw(1, true);
    ASSERT_FALSE(Failed);
    tags[i] = RoofDraw.TagCounter;
    FreeModel3D(Model);
  }
  EXPECT_EQ(tags[0], tags[1] + 1);
}

}  // namespace
}  // namespace kelvor
