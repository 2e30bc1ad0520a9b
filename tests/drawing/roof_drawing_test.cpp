// The whole roof of a hand-made structure: which facets are drawn and which
// of their neighbours close them with end faces, the tag plan, the walk of
// the box gutters along the plan sides, the ridges, and the cresting spread
// along a ridge, worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "drawing/roof/ridge_cresting.h"
#include "shell/startup_data.h"
#include "tests/drawing/roof_fixture.h"

namespace kelvor {
namespace {

using test::ExpectPoint;

class RoofDrawingTest : public test::RoofTest {
 public:
  void TearDown() override {
    StartupData.FinialDesignTable.clear();
    RoofTest::TearDown();
  }
  static Ridge& AddRidge(double x1, double y1, double x2, double y2, bool doubleSided = true) {
    Ridge& r = NewRidge(S().Ridges);
    r.FirstEnd = {x1, y1, 0};
    r.SecondEnd = {x2, y2, 0};
    r.DoubleSided = doubleSided;
    return r;
  }
  // Plan sides under the facets numbered, each with a box gutter of its
  // depth or none; box gutters 100 wide on an eaves beam of 150.
  struct GutterSide {
    int16_t Segment;
    bool BoxGutter;
    double Depth;
  };
  static void AddGutterSides(std::initializer_list<GutterSide> sides) {
    S().BoxGutterSize = 100;
    S().EavesBeamSize = 150;
    for (const GutterSide& wanted : sides) {
      PlanSide& side = NewPlanSide(S().PlanSides);
      side.OwnNumber = static_cast<int16_t>(S().PlanSides.Nodes.size());
      side.RoofSegmentNumber = wanted.Segment;
      side.BoxGutter = wanted.BoxGutter;
      side.BoxGutterDepth = wanted.Depth;
    }
  }
  // The demo cresting: a rail 40 high, an end piece 120 wide, middle pieces
  // 100 and 200.
  static FinialDesign Cresting() {
    FinialDesign d;
    d.Word = 40;
    d.Views = {{120, {{0, 0, 0}, {0, 90, 1}, {60, 160, 1}, {120, 90, 1}, {120, 0, 1}}},
               {100, {{0, 0, 0}, {50, 110, 1}, {100, 0, 1}}},
               {200, {{0, 0, 0}, {50, 90, 1}, {100, 170, 1}, {150, 90, 1}, {200, 0, 1}}}};
    return d;
  }
};

// A builder that runs short of memory frees the model and sets the flag;
// a drawing with the flag set does nothing.
TEST_F(RoofDrawingTest, AFailedModelIsLeftAlone) {
  AddLeanTo();
  AddRidge(0, 2000, 3000, 2000);
  ASSERT_TRUE(NewModel3D(Model));
  LeaveFree(200);
  Draw();
  EXPECT_TRUE(Failed);
  EXPECT_EQ(Model, nullptr);
  platform::SetHeapBudget(-1);
  Draw();
  EXPECT_EQ(Model, nullptr);
}

// No roof segments: only the ridges, a lean-to's wall plate without a face.
// The ridge face runs from the roof base height (2900) to the height (3000).
TEST_F(RoofDrawingTest, WithoutSegmentsOnlyTheRidgesAreDrawn) {
  SetHeights(2000, 3000);
  AddRidge(0, 0, 1000, 0);
  AddRidge(0, 500, 1000, 500, false);
  Draw();
  ASSERT_FALSE(Failed);
  EXPECT_EQ(GroupCount(), 1u);
  EXPECT_EQ(EdgeCount(), 4u);
  EXPECT_TRUE(HasEdge(W(0, 2900, 0), W(1000, 2900, 0)));
  EXPECT_TRUE(HasEdge(W(1000, 2900, 0), W(1000, 3000, 0)));
  const ModelEdge* top = FindEdge(W(1000, 3000, 0), W(0, 3000, 0));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->LineStyle, 1);
  EXPECT_EQ(ModelBuild.GroupBase, 1);
}

// Walls at 90 and 89.6 degrees either side of the lean-to: neither is drawn;
// the one at exactly 90 closes the facet's start end (before it in the
// ring), the one at 89.6 gets no end face. The end face runs from the top
// corner above A down the eaves depth (100) and along to A.
TEST_F(RoofDrawingTest, AnEndFaceClosesTheFacetBesideAWallOfExactly90Degrees) {
  AddWallSegment(90);
  RoofSegment& facet = AddFacet(0, 0, 3000, 0, 0, 2000, 3000, 2000, 15, 0);
  SetHeights(BaseHeight, TopHeight);
  facet.StartTop.Z = facet.EndTop.Z = TopHeight;
  AddWallSegment(89.6);
  Draw();
  ASSERT_FALSE(Failed);
  EXPECT_EQ(GroupCount(), 3u);  // the facet, its end face at A, its eaves face
  EXPECT_EQ(OutlineLinks(2), 4u);
  EXPECT_TRUE(HasEdge(W(0, TopHeight, 2000), W(0, TopHeight - 100, 2000)));
  EXPECT_TRUE(HasEdge(W(0, TopHeight - 100, 2000), W(0, 2000, 0)));
  EXPECT_TRUE(HasEdge(W(0, 2000, 0), W(0, 2100, 0)));
  EXPECT_FALSE(HasEdge(W(3000, TopHeight, 2000), W(3000, TopHeight - 100, 2000)));
}

// In a tag plan the eaves points are the plain eave corners (no frame
// offset), there are no end or eaves faces, and a ridge is only its tag;
// the tag counter starts again with each drawing.
TEST_F(RoofDrawingTest, ATagPlanHasNoEndOrEavesFacesAndItsRidgesAreTags) {
  S().FrameOffset = 1;
  S().OffsetLength = 70;
  AddWallSegment(90);
  AddLeanTo();
  AddWallSegment(90);
  AddRidge(0, 2000, 3000, 2000);
  Draw(1, true);
  ASSERT_FALSE(Failed);
  ExpectPoint(RoofDraw.Outline.Saved[1], 0, 2100, 0, "E1");
  ExpectPoint(RoofDraw.Outline.Saved[0], 3000, 2100, 0, "E2");
  EXPECT_EQ(GroupCount(), 2u);  // the facet and the ridge's tag
  EXPECT_FALSE(HasEdge(W(0, 2000, 0), W(3000, 2000, 0)));
  EXPECT_FALSE(HasEdge(W(0, TopHeight - 100, 2000), W(3000, TopHeight - 100, 2000)));
  EXPECT_EQ(RoofDraw.TagCounter, 1);
  Draw(1, true);
  EXPECT_EQ(RoofDraw.TagCounter, 1);

  // The full drawing pushes the eaves out by the frame offset, 70 tan 15
  // lower, and closes both ends.
  FreeModel3D(Model);
  ModelBuild = ModelBuildState{};
  Draw();
  ExpectPoint(RoofDraw.Outline.Saved[1], 0, 2100 - 70 * test::Tan15, -70, "E1 pushed out");
  EXPECT_EQ(GroupCount(), 5u);  // facet, two end faces, eaves face, ridge face
}

// Box gutters of 150 under a facet 3000 along x: 100 wide, on an eaves beam
// of 150, so that across the side their outer face lies at -100 and their
// inner at 50 (SideToWorld: z = -across). A gutter is three groups; a side
// without a depth of its own takes the last depth of the walk.
TEST_F(RoofDrawingTest, BoxGuttersTakeTheLastDepthAlongTheWalk) {
  RoofSegment& facet = AddLeanTo();
  AddGutterSides({{1, true, 150}, {1, false, 0}, {1, true, 0}, {2, false, 0}});
  StartFacet(facet);
  auto cursor = S().PlanSides.Nodes.begin();
  DrawBoxGutters(S().PlanSides, cursor);
  EXPECT_EQ(ModelBuild.GroupIndex, 6);
  EXPECT_EQ(cursor->OwnNumber, 4);
  // The outer face from 150 below the base height up to it.
  EXPECT_TRUE(HasEdge(W(0, BaseHeight - 150, 100), W(0, BaseHeight, 100)));
  EXPECT_TRUE(HasEdge(W(0, BaseHeight, 100), W(3000, BaseHeight, 100)));
  EXPECT_TRUE(HasEdge(W(0, BaseHeight - 150, -50), W(3000, BaseHeight - 150, -50)));
  EXPECT_EQ(OutlineLinks(1), 4u);
}

// Two box-gutter sides in a row: the first facet's walk stops at the
// second, which the next facet's walk draws first.
TEST_F(RoofDrawingTest, TwoBoxGutterSidesInARowAreDrawnAtTwoFacets) {
  RoofSegment& first = AddLeanTo();
  RoofSegment& second = AddFacet(3000, 0, 6000, 0, 3000, 2000, 6000, 2000, 15, 0);
  AddGutterSides({{1, true, 100}, {1, true, 100}, {2, false, 0}});
  StartFacet(first);
  auto cursor = S().PlanSides.Nodes.begin();
  DrawBoxGutters(S().PlanSides, cursor);
  EXPECT_EQ(ModelBuild.GroupIndex, 3);
  EXPECT_EQ(cursor->OwnNumber, 2);
  ModelBuild.GroupBase = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  ModelBuild.GroupIndex = 0;
  StartFacet(second);
  DrawBoxGutters(S().PlanSides, cursor);
  EXPECT_EQ(ModelBuild.GroupIndex, 3);
  EXPECT_TRUE(cursor == S().PlanSides.Nodes.end());
  // The second side's gutter runs under the second facet's eaves.
  EXPECT_TRUE(HasEdge(W(3000, BaseHeight, 100), W(6000, BaseHeight, 100)));
}

// Middle pieces of 100 and 200 between end pieces of 120 on a ridge 1700
// long: 1460 of room, placed 3, 2, 3 ...: four rounds of 300 (1200) and one
// more piece 3 (1400); the next, piece 2, would pass 1460. Nine pieces share
// the 60 left as gaps of 60 / 9 before each: the first starts at 120 + 6.667,
// the last at 120 + 1200 + 9 x 6.667 = 1380 and ends at 1580, where the
// finish piece starts.
TEST_F(RoofDrawingTest, MiddlePiecesAreCountedInTheOrderTheyArePlaced) {
  const std::vector<CrestingPlacement> placed = PlaceMiddlePieces(Cresting(), 1460, 120);
  ASSERT_EQ(placed.size(), 9u);
  const int order[] = {3, 2, 3, 2, 3, 2, 3, 2, 3};
  double start = 120;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    EXPECT_EQ(placed[k].Piece, order[k]) << k;
    EXPECT_NEAR(placed[k].Offset, start + 60.0 / 9, 1e-9) << k;
    start = placed[k].Offset + (order[k] == 3 ? 200 : 100);
  }
  EXPECT_NEAR(placed.back().Offset + 200, 1580, 1e-9);
  // A design of one piece, or room for none.
  FinialDesign one = Cresting();
  one.Views.resize(1);
  EXPECT_TRUE(PlaceMiddlePieces(one, 1460, 120).empty());
  EXPECT_TRUE(PlaceMiddlePieces(Cresting(), 150, 120).empty());
  // Room for the first piece placed (200) only.
  ASSERT_EQ(PlaceMiddlePieces(Cresting(), 250, 0).size(), 1u);
}

// The cresting drawn along that ridge at height 3000: ridge face, rail, two
// end pieces and nine middle pieces, each its own group; the rail's back
// edge 40 up is pen 0. A ridge shorter than its two end pieces has none.
TEST_F(RoofDrawingTest, CrestingRunsAlongTheRidgeBetweenItsEndPieces) {
  SetHeights(2000, 3000);
  StartupData.FinialDesignTable = {Cresting()};
  Ridge& ridge = AddRidge(0, 0, 1700, 0);
  ridge.CrestingNumber = 1;
  View[9] = 1;
  Draw();
  ASSERT_FALSE(Failed);
  EXPECT_EQ(GroupCount(), 13u);
  const ModelEdge* back = FindEdge(W(1700, 3040, 0), W(0, 3040, 0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Pen, 0);
  // The start piece's first stroke, the first middle piece's, and the last
  // middle piece's final stroke down to 1580.
  EXPECT_TRUE(HasEdge(W(0, 3000, 0), W(0, 3090, 0)));
  EXPECT_TRUE(HasEdge(W(120 + 60.0 / 9, 3000, 0), W(170 + 60.0 / 9, 3090, 0)));
  EXPECT_TRUE(HasEdge(W(1530, 3090, 0), W(1580, 3000, 0)));
  EXPECT_TRUE(HasEdge(W(1580, 3000, 0), W(1580, 3090, 0)));

  // Off in the view, or not asked for by the structure: only the face.
  for (int off = 0; off < 2; ++off) {
    FreeModel3D(Model);
    ModelBuild = ModelBuildState{};
    View[9] = off == 0 ? 0 : 1;
    S().RoofYN = off == 0 ? 1 : 0;
    Draw();
    EXPECT_EQ(GroupCount(), 1u) << off;
  }
  S().RoofYN = 1;
  FreeModel3D(Model);
  ModelBuild = ModelBuildState{};
  ridge.SecondEnd.X = 200;
  Draw();
  EXPECT_EQ(GroupCount(), 1u);
}

// A ridge end against a wall has no end piece: the middle pieces start at
// the ridge's first end.
TEST_F(RoofDrawingTest, ARidgeEndAtAWallHasNoEndPiece) {
  SetHeights(2000, 3000);
  StartupData.FinialDesignTable = {Cresting()};
  Ridge& ridge = AddRidge(0, 0, 1700, 0);
  ridge.CrestingNumber = 1;
  ridge.WallAtFirst = 1;
  View[9] = 1;
  Draw();
  // Room 1700 - 120 = 1580: five rounds (1500), then piece 3 would pass it:
  // ten pieces with gaps of 8, the first starting at 8.
  EXPECT_EQ(GroupCount(), 1u + 1 + 1 + 10);
  EXPECT_TRUE(HasEdge(W(8, 3000, 0), W(58, 3090, 0)));
  EXPECT_FALSE(HasEdge(W(0, 3000, 0), W(0, 3090, 0)));
}

}  // namespace
}  // namespace kelvor
