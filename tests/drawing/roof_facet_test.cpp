// One facet of the 3D roof, worked by hand: its outline with and without
// the overhang, the glazed area inside its frame members, its bars' centre
// lines, solids and side lines, the clip of a bar's line against the
// outline, and the number tags of the tag plan.
#include <gtest/gtest.h>

#include <cmath>

#include "setupdata/fixed_blocks.h"
#include "tests/drawing/roof_fixture.h"

namespace kelvor {
namespace {

using test::Cos15;
using test::ExpectPoint;
using test::Sin15;
using test::Tan15;

class RoofFacetTest : public test::RoofTest {};

// Without the overhang view and the frame offset the outline is the working
// eaves points (the eave corners) and the top corners; the eaves face hangs
// the eaves depth (100) below the eaves.
TEST_F(RoofFacetTest, WithoutOverhangTheOutlineIsTheEavesPointsAndTheTopCorners) {
  AddLeanTo();
  Draw();
  ASSERT_FALSE(Failed);
  const FacetOutline& o = RoofDraw.Outline;
  ExpectPoint(o.Saved[0], 3000, 2100, 0, "E2");
  ExpectPoint(o.Saved[1], 0, 2100, 0, "E1");
  ExpectPoint(o.Saved[2], 0, TopHeight, 2000, "T1");
  ExpectPoint(o.Saved[3], 3000, TopHeight, 2000, "T2");
  EXPECT_TRUE(HasEdge(W(0, 2100, 0), W(3000, 2100, 0)));
  EXPECT_TRUE(HasEdge(W(0, 2100, 0), W(0, TopHeight, 2000)));
  EXPECT_TRUE(HasEdge(W(0, TopHeight, 2000), W(3000, TopHeight, 2000)));
  EXPECT_TRUE(HasEdge(W(3000, 2100, 0), W(3000, TopHeight, 2000)));
  EXPECT_TRUE(HasEdge(W(0, 2000, 0), W(3000, 2000, 0)));  // the eaves face's lower edge
  // The facet and its eaves face; its only neighbour is itself, pitched, so
  // no end faces.
  EXPECT_EQ(GroupCount(), 2u);
  EXPECT_EQ(OutlineLinks(1), 4u);
  EXPECT_EQ(OutlineLinks(2), 4u);
}

// With view option 7 and an overhang of 100 the eaves move 100 out on the
// plan (the sides are square to them) and 100 tan 15 = 26.795 down; the top
// stays.
TEST_F(RoofFacetTest, TheOverhangMovesTheEavesOutAndDown) {
  RoofSegment& s = AddLeanTo();
  s.HorizontalOverhang = 100;
  View[7] = 1;
  Draw();
  ASSERT_FALSE(Failed);
  const FacetOutline& o = RoofDraw.Outline;
  const double h = 2100 - 100 * Tan15;
  ExpectPoint(o.Saved[1], 0, h, -100, "E1");
  ExpectPoint(o.Saved[0], 3000, h, -100, "E2");
  ExpectPoint(o.Saved[2], 0, TopHeight, 2000, "T1");
  EXPECT_NEAR(h, 2073.205, 0.001);
  EXPECT_TRUE(HasEdge(W(0, h, -100), W(3000, h, -100)));
  // The eaves face hangs below the moved eaves.
  EXPECT_TRUE(HasEdge(W(0, h - 100, -100), W(3000, h - 100, -100)));
}

// Side bars 60 and a top bar 80: the glazed area runs 60 in from each side,
// 55 up the slope from the eaves (55 cos 15 on the plan, 55 sin 15 up) and
// 80 down the slope from the top.
TEST_F(RoofFacetTest, TheGlazedAreaLiesInsideTheSideAndTopBars) {
  RoofSegment& s = AddLeanTo();
  s.BarWidths = {60, 60, 80};
  Draw();
  StartFacet(s);
  SetFacetFrame();
  const FacetOutline& o = RoofDraw.Outline;
  ExpectPoint(o.E1, 60, 2100 + 55 * Sin15, 55 * Cos15, "E1");
  ExpectPoint(o.E2, 2940, 2100 + 55 * Sin15, 55 * Cos15, "E2");
  ExpectPoint(o.T1, 60, TopHeight - 80 * Sin15, 2000 - 80 * Cos15, "T1");
  ExpectPoint(o.T2, 2940, TopHeight - 80 * Sin15, 2000 - 80 * Cos15, "T2");
  EXPECT_EQ(o.TopSide, 1);
  EXPECT_NEAR(o.Le, 2880, 0.001);
}

// A hip end: eaves (0, 0)-(2000, 0), apex (1000, 1000), pitch 45. In its
// plane the eave corners are acos(1/sqrt 3) = 54.7356 degrees and the apex
// acos(1/3) = 70.5288. Side bars 50 close the glazed area 50 / sin(35.2644)
// = 86.603 below the apex on the centre line, that is 61.237 lower and
// 61.237 nearer the eaves on the plan; an eaves bar of 60 lifts the eave
// corners 60 / sin(54.7356) = 73.485 along the bars' inner lines (42.426
// on each axis), which start 50 / sin(54.7356) = 61.237 in along the eaves.
TEST_F(RoofFacetTest, AFacetWithAnApexHasNoTopAndItsGlazedAreaClosesBelowIt) {
  SetHeights(BaseHeight, EavesHeight + 1000);
  RoofSegment& s = AddFacet(0, 0, 2000, 0, 1000, 1000, 1000, 1000, 45, 0);
  ASSERT_EQ(s.TopEdge, 0);
  const double eaves = std::acos(1 / std::sqrt(3.0)) * 180 / M_PI, apex = std::acos(1.0 / 3) * 180 / M_PI;
  s.StartCornerAngle = s.EndCornerAngle = 45;
  s.TrueStartCornerAngle = s.TrueEndCornerAngle = eaves;
  s.TrueTopStartCornerAngle = s.TrueTopEndCornerAngle = apex;
  s.BarWidths = {50, 50, 60};
  Draw();
  // The outline: eaves and two sides, no top.
  EXPECT_EQ(OutlineLinks(1), 3u);
  StartFacet(s);
  SetFacetFrame();
  const FacetOutline& o = RoofDraw.Outline;
  const double top = EavesHeight + 1000;
  ExpectPoint(o.T1, 1000, top - 61.2372, 1000 - 61.2372, "T1");
  ExpectPoint(o.T2, 1000, top - 61.2372, 1000 - 61.2372, "T2");
  ExpectPoint(o.E1, 61.2372 + 42.4264, EavesHeight + 42.4264, 42.4264, "E1");
  ExpectPoint(o.E2, 2000 - 61.2372 - 42.4264, EavesHeight + 42.4264, 42.4264, "E2");
}

// Up the slope of the lean-to: inward (plan y) by L cos 15 and up by L sin 15.
TEST_F(RoofFacetTest, TheSlopeVectorRunsInwardAndUp) {
  RoofSegment& s = AddLeanTo();
  StartFacet(s);
  double dx = 0, dh = 0, dz = 0;
  SlopeVector(100, dx, dh, dz);
  EXPECT_NEAR(dx, 0, 1e-9);
  EXPECT_NEAR(dh, 100 * Sin15, 1e-9);
  EXPECT_NEAR(dz, 100 * Cos15, 1e-9);
}

// Right to left, A stands on the second eave corner and B on the first;
// the builder mirrors the world (x and z negated).
TEST_F(RoofFacetTest, RightToLeftTheWorkingPointsSwapAndTheWorldIsMirrored) {
  S().RightToLeft = 1;
  AddLeanTo();
  Draw();
  const FacetOutline& o = RoofDraw.Outline;
  ExpectPoint(o.Saved[1], 3000, 2100, 0, "E1");
  ExpectPoint(o.Saved[2], 3000, TopHeight, 2000, "T1");
  ExpectPoint(o.Saved[0], 0, 2100, 0, "E2");
  EXPECT_TRUE(HasEdge(Point3D{-3000, -2090, 0}, Point3D{0, -2090, 0}));
  EXPECT_TRUE(HasEdge(Point3D{-3000, -2090, 0}, Point3D{-3000, -TopHeight + 10, -2000}));
}

// The decoration line of a decorated facet lies 80 / cos 15 down the slope
// from the top, 80 on the plan (z = 1920); the glazed area then ends at it,
// between the side bars' inner lines, on the facet's plane (height 2100 +
// z tan 15). A pitch of 1 degree or less takes 80 without the cosine.
TEST_F(RoofFacetTest, TheDecorationLineEndsTheGlazedArea) {
  for (double pitch : {15.0, 1.0}) {
    FreeModel3D(Model);
    ModelBuild = ModelBuildState{};
    S().RoofSegments.Nodes.clear();
    RoofSegment& s = AddLeanTo();
    s.Pitch = pitch;
    s.RidgeWallPlateFlag = 1;
    s.BarWidths = {60, 60, 80};
    Draw();
    StartFacet(s);
    SetFacetFrame();
    const double drop = pitch > 1 ? 80 / Cos15 : 80;
    const double z = 2000 - drop * 2000 / std::hypot(2000.0, 2000 * Tan15);
    if (pitch > 1) {
      EXPECT_NEAR(z, 1920, 1e-6);
    }
    const double h = 2100 + z * Tan15;
    const ModelEdge* line = FindEdge(W(0, h, z), W(3000, h, z));
    ASSERT_NE(line, nullptr) << pitch;
    const FacetOutline& o = RoofDraw.Outline;
    ExpectPoint(o.T1, 60, h, z, "T1");
    ExpectPoint(o.T2, 2940, h, z, "T2");
    EXPECT_EQ(o.TopSide, 1);
  }
}

// A hip end facet 3000 along the eaves with a top 1000 long, pitch 45: a
// first side bar of 1100 takes 1100 / sin(125.26) = 1347 of the top, more
// than all of it. The top side goes; the glazed area closes in a point.
TEST_F(RoofFacetTest, AFirstSideBarWiderThanTheTopTakesTheTopSide) {
  SetHeights(BaseHeight, EavesHeight + 1000);
  RoofSegment& s = AddFacet(0, 0, 3000, 0, 1000, 1000, 2000, 1000, 45, 0);
  ASSERT_EQ(s.TopEdge, 1);
  const double eaves = std::acos(1 / std::sqrt(3.0)) * 180 / M_PI;
  s.StartCornerAngle = s.EndCornerAngle = 45;
  s.TrueStartCornerAngle = s.TrueEndCornerAngle = eaves;
  s.TrueTopStartCornerAngle = s.TrueTopEndCornerAngle = 180 - eaves;
  s.BarWidths = {1100, 50, 60};
  Draw();
  StartFacet(s);
  SetFacetFrame();
  const FacetOutline& o = RoofDraw.Outline;
  EXPECT_EQ(o.TopSide, 0);
  ExpectPoint(o.T1, o.T2.X, o.T2.Height, o.T2.Z, "T1 on T2");
  EXPECT_GT(o.T1.Z, 0);
  EXPECT_LT(o.T1.Z, 1000);
}

// Plan corners of 0 and 360 give no frame-offset mitre, a bar solid on a
// flat facet and an outline side of no length no point that cannot be
// drawn: nothing huge or not a number reaches the model.
TEST_F(RoofFacetTest, CornersAndPitchesThatCannotBeDrawnAreLeftOut) {
  for (double angle : {0.0, 360.0}) {
    FreeModel3D(Model);
    ModelBuild = ModelBuildState{};
    S().RoofSegments.Nodes.clear();
    S().FrameOffset = 1;
    S().OffsetLength = 70;
    RoofSegment& s = AddLeanTo();
    s.Angle = angle;
    s.StartExtensionFlag = s.FinishExtensionFlag = 1;
    Draw();
    ASSERT_FALSE(Failed);
    for (const ModelVertex& v : Model->Vertices)
      for (double c : {v.X, v.Y, v.Z}) EXPECT_TRUE(std::isfinite(c) && std::fabs(c) < 10000) << angle;
    ExpectPoint(RoofDraw.Outline.Saved[1], 0, 2100 - 70 * Tan15, -70, "E1 not run on");
  }
  RoofSegment& flat = S().RoofSegments.Nodes.back();
  flat.Pitch = 0;
  StartFacet(flat);
  Rafter bar;
  bar.Foot = {100, 0, 2100};
  bar.Top = {100, 2000, 2100};
  bar.SolidWidth = bar.SolidDepth = 50;
  const std::size_t edges = EdgeCount();
  DrawBarSolid(bar);
  EXPECT_EQ(EdgeCount(), edges);
  // A side whose two ends are one point: the crossing takes its height.
  FacetOutline& o = RoofDraw.Outline;
  SetOutlinePoint(o.T1, 500, 700, 500);
  SetOutlinePoint(o.T2, 500, 700, 500);
  OutlinePoint r;
  PointOnOutlineSide({500, 0, 500, 1000}, 3, 0.5, r);
  ExpectPoint(r, 500, 700, 500, "on a side of no length");
}

class RoofBarTest : public test::RoofTest {
 public:
  // The lean-to with side bars 60 and a top bar 80, framed.
  RoofSegment* Facet = nullptr;
  void SetUp() override {
    RoofTest::SetUp();
    Facet = &AddLeanTo();
    Facet->BarWidths = {60, 60, 80};
    Settings[8] = 1;
    Draw();
    StartFacet(*Facet);
    SetFacetFrame();
  }
  static Rafter Bar(double x, uint8_t kind = RafterCommon) {
    Rafter r;
    r.Kind = kind;
    r.Foot = {x, 0, 2100};
    r.Top = {x, 2000, TopHeight};
    r.BarWidth = 50;
    return r;
  }
};

// A bar's solid: four groups of four edges, the two sides sharing the top's
// and the bottom's long edges, twelve edges in all. With no roof depth the
// top face lies on the bar; the bottom face 100 / sin 15 = 386.370 below.
TEST_F(RoofBarTest, ABarSolidIsSixteenEdgesInFourGroups) {
  Rafter bar = Bar(1500);
  bar.SolidWidth = 50;
  bar.SolidDepth = 100;
  const std::size_t edges = EdgeCount(), groups = GroupCount();
  const uint16_t index = ModelBuild.GroupIndex;
  DrawBarSolid(bar);
  EXPECT_EQ(EdgeCount() - edges, 12u);
  EXPECT_EQ(ModelBuild.GroupIndex, index + 4);
  ASSERT_EQ(GroupCount(), static_cast<std::size_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex));
  for (std::size_t g = groups + 1; g <= GroupCount(); ++g) EXPECT_EQ(OutlineLinks(static_cast<int>(g)), 4u) << g;
  const double drop = 100 / Sin15;
  EXPECT_TRUE(HasEdge(W(1525, 2100, 0), W(1475, 2100, 0)));
  EXPECT_TRUE(HasEdge(W(1525, 2100, 0), W(1525, 2100 - drop, 0)));
  EXPECT_TRUE(HasEdge(W(1525, 2100 - drop, 0), W(1525, TopHeight - drop, 2000)));
}

// A bar inside the facet: its centre line (pen 0, second style) runs from
// the eaves to the top of the outer outline, and its side lines lie 25
// either side within the glazed area.
TEST_F(RoofBarTest, ABarInsideGetsItsClippedCentreLineAndSideLines) {
  DrawRoofBar(Bar(1500));
  const ModelEdge* centre = FindEdge(W(1500, 2100, 0), W(1500, TopHeight, 2000));
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->Pen, 0);
  EXPECT_EQ(centre->LineStyle, 1);
  const FacetOutline& o = RoofDraw.Outline;
  ASSERT_EQ(o.BarSidesValid, 1);
  ExpectPoint(o.BarSides[0], 1475, 2100 + 55 * Sin15, 55 * Cos15, "first side start");
  ExpectPoint(o.BarSides[1], 1475, TopHeight - 80 * Sin15, 2000 - 80 * Cos15, "first side end");
  ExpectPoint(o.BarSides[2], 1525, 2100 + 55 * Sin15, 55 * Cos15, "second side start");
  ExpectPoint(o.BarSides[3], 1525, TopHeight - 80 * Sin15, 2000 - 80 * Cos15, "second side end");
  EXPECT_EQ(o.BarSides[0].Side, 1);
  EXPECT_EQ(o.BarSides[1].Side, 3);
}

// A bar beside the facet crosses neither outline: a centre line from end to
// end, and no side lines.
TEST_F(RoofBarTest, ABarOutsideGetsItsWholeCentreLineAndNoSideLines) {
  RoofDraw.Outline.BarSidesValid = 1;
  DrawRoofBar(Bar(-500));
  EXPECT_TRUE(HasEdge(W(-500, 2100, 0), W(-500, TopHeight, 2000)));
  EXPECT_EQ(RoofDraw.Outline.BarSidesValid, 0);
}

// With drawing option 5 the centre lines join the clipped feet in list
// order from the running point, a bar of kind 4 left out of the chain.
TEST_F(RoofBarTest, WithDrawingOption5CentreLinesJoinTheFeetSkippingKind4) {
  RoofDraw.Drawing[5] = 1;
  const OutlinePoint start = RoofDraw.Outline.E1;
  RoofDraw.Outline.Running = start;
  DrawRoofBar(Bar(1000));
  DrawRoofBar(Bar(1500, RafterValleyJack));
  DrawRoofBar(Bar(2000));
  EXPECT_TRUE(HasEdge(W(start.X, start.Height, start.Z), W(1000, 2100, 0)));
  EXPECT_TRUE(HasEdge(W(1000, 2100, 0), W(2000, 2100, 0)));
  EXPECT_FALSE(HasEdge(W(1000, 2100, 0), W(1500, 2100, 0)));
  EXPECT_FALSE(HasEdge(W(1500, 2100, 0), W(1500, TopHeight, 2000)));
  ExpectPoint(RoofDraw.Outline.Running, 2000, 2100, 0, "running point");
}

class RoofHelperTest : public test::RoofTest {
 public:
  // A square outline 1000 on the plan, level at height 0; its top side in
  // the clip only when asked.
  static void SquareOutline(bool topSide) {
    FacetOutline& o = RoofDraw.Outline;
    SetOutlinePoint(o.E2, 1000, 0, 0);
    SetOutlinePoint(o.E1, 0, 0, 0);
    SetOutlinePoint(o.T1, 0, 0, 1000);
    SetOutlinePoint(o.T2, 1000, 0, 1000);
    o.TopSide = topSide;
  }
};

TEST_F(RoofHelperTest, PlanLinesMeetWhereTheSideReachesTheBarsLine) {
  struct Case {
    const char* What;
    BarLine Bar;
    OutlinePoint S1, S2;
    bool Meets;
    double T;
  };
  const Case cases[] = {
      {"side across the bar", {0, 0, 0, 100}, {-50, 0, 50, 0}, {50, 0, 50, 0}, true, 0.5},
      {"side on the bar's line", {0, 0, 0, 100}, {0, 0, 20, 0}, {0, 0, 80, 0}, false, 0},
      {"side's first end on the line", {0, 0, 0, 100}, {0, 0, 150, 0}, {40, 0, 200, 0}, true, 1.5},
      {"side's second end on the line, along x", {0, 0, 100, 0}, {30, 0, 40, 0}, {-20, 0, 0, 0}, true, -0.2},
      {"side short of the line", {0, 0, 0, 100}, {10, 0, 50, 0}, {60, 0, 50, 0}, false, 0},
      {"crossing beyond the bar's ends", {0, 0, 0, 100}, {-5, 0, 300, 0}, {5, 0, 300, 0}, true, 3},
  };
  for (const Case& c : cases) {
    double t = -99;
    EXPECT_EQ(IntersectPlanLines(c.Bar, c.S1, c.S2, t), c.Meets) << c.What;
    if (c.Meets) {
      EXPECT_NEAR(t, c.T, 1e-9) << c.What;
    }
  }
}

// A bar across the square from the eaves to the top; without the top side
// it crosses only the eaves and is not clipped.
TEST_F(RoofHelperTest, ABarCrossingOneSideOnlyIsNotClipped) {
  OutlinePoint p{1, 2, 3, 0}, q{4, 5, 6, 0};
  SquareOutline(false);
  EXPECT_FALSE(ClipBarToOutline({400, -100, 400, 1100}, p, q));
  ExpectPoint(p, 1, 2, 3, "P kept");
  SquareOutline(true);
  ASSERT_TRUE(ClipBarToOutline({400, -100, 400, 1100}, p, q));
  ExpectPoint(p, 400, 0, 0, "P");
  ExpectPoint(q, 400, 0, 1000, "Q");
  EXPECT_EQ(p.Side, 1);
  EXPECT_EQ(q.Side, 3);
}

// Tag size 2 with characters 10 wide and 20 high: tag 7 reads " 7", its box
// two characters (40) wide and 40 high, centred a third of the way from
// (0, 0) to (300, 0) with a margin of 2, 200 above the roof; the text edge
// (pen 9) runs down its middle. Tag 100 is three characters (60) wide.
TEST_F(RoofHelperTest, NumberTagsAreBoxedAndCountedInATagPlanOnly) {
  SetHeights(BaseHeight, 3000);
  FixedBlocks.Misc.SnapPlot.Values[0] = 20;
  FixedBlocks.Misc.SnapPlot.Values[1] = 10;
  EXPECT_EQ(NumberTagText(7), " 7");
  EXPECT_EQ(NumberTagText(100), "100");
  RoofDraw.Model = &Model;
  RoofDraw.Failed = &Failed;
  RoofDraw.TagSize = 2;
  RoofDraw.TagCounter = 6;
  // Outside a tag plan, or with tags off: nothing.
  RoofDraw.NumberTags = true;
  DrawNumberTag(0, 0, 300, 0);
  RoofDraw.TagPlan = true;
  RoofDraw.NumberTags = false;
  DrawNumberTag(0, 0, 300, 0);
  EXPECT_EQ(EdgeCount(), 0u);
  EXPECT_EQ(RoofDraw.TagCounter, 6);
  EXPECT_EQ(ModelBuild.GroupIndex, 0);

  RoofDraw.NumberTags = true;
  DrawNumberTag(0, 0, 300, 0);
  EXPECT_EQ(RoofDraw.TagCounter, 7);
  EXPECT_EQ(ModelBuild.GroupIndex, 1);
  EXPECT_TRUE(HasEdge(W(78, 3200, -22), W(122, 3200, -22)));
  EXPECT_TRUE(HasEdge(W(122, 3200, -22), W(122, 3200, 22)));
  EXPECT_TRUE(HasEdge(W(78, 3200, 22), W(78, 3200, -22)));
  const ModelEdge* text = FindEdge(W(100, 3200, 20), W(100, 3200, -20));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Pen, 9);
  EXPECT_EQ(OutlineLinks(1), 4u);

  RoofDraw.TagCounter = 99;
  DrawNumberTag(0, 0, 300, 0);
  EXPECT_TRUE(HasEdge(W(68, 3200, -22), W(132, 3200, -22)));
  int pen102 = 0;
  for (const ModelEdge& e : Model->Edges) pen102 += e.Pen == 102;
  EXPECT_EQ(pen102, 1);
}

}  // namespace
}  // namespace kelvor
