// Ridges from their definitions, the hip and valley search, and the
// classification of facets and edges.
#include "model/ridges.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/segment_geometry.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

RoofSegment& Segment(int32_t n) { return *GetListNode(CurrentStructure().RoofSegments, n); }
PlanSide& Side(int32_t n) { return *GetListNode(CurrentStructure().PlanSides, n); }
Ridge& FirstRidge() { return CurrentStructure().Ridges.Nodes.front(); }

TEST_F(StructureTest, TermsSumTheirValuesOverTheirDivisors) {
  Structure& s = CurrentStructure();
  s.OverallWidths = {1000, 3000, 0, 0, 0};
  s.OverallHeights = {500, 0, 0, 0, 800};
  s.TypeIntegerSize = 120;
  GetNewLink(s.RoofSegments).Length = 4000;
  GetNewLink(s.RoofSegments).Length = 2500;
  s.SegmentCount = 2;
  struct Case {
    RidgeRef Ref;
    double Value;
  } cases[] = {
      {{TermZero, 0, 1}, 0},
      {{TermIntegerSize, 0, 2}, 60},
      {{TermWidth, 2, 2}, 1500},  // half the overall width of slot 2
      {{TermHeight, 5, -4}, -200},
      {{TermLength, 2, 1}, 2500},
      {{TermLength, 0, 1}, 4000},  // a segment number below 2 gives the first
      {{TermWidth, 0, 1}, 0},      // no slot 0 or 6
      {{TermHeight, 6, 1}, 0},
      {{9, 1, 1}, 0},
      {{TermWidth, 1, 0}, 0},  // no division by 0
  };
  LinkedList<RidgeRef> all;
  double total = 0;
  for (const Case& c : cases) {
    LinkedList<RidgeRef> one;
    GetNewLink(one) = c.Ref;
    EXPECT_DOUBLE_EQ(EvalRidgeRefs(one), c.Value) << int(c.Ref.Kind) << " " << c.Ref.Number;
    GetNewLink(all) = c.Ref;
    total += c.Value;
  }
  EXPECT_DOUBLE_EQ(EvalRidgeRefs(all), total);
}

// The current structure with a roof system and one ridge definition whose
// ends lie First and Second along segment 1, and a ridge already built.
void DefineRidge(double firstAlong, double secondAlong, uint8_t always, uint8_t variant) {
  Structure& s = CurrentStructure();
  s.RoofSystemNumber = 1;
  GetNewLink(s.RoofSegments).Length = 4000;
  s.SegmentCount = 1;
  FreeListNodes(s.Ridges);
  GetNewLink(s.Ridges).FirstAlong = -1;  // the list before the rebuild
  FreeRidgeDefs(s.RidgeDefs);
  RidgeDef& def = GetNewLink(s.RidgeDefs);
  def.Always = always;
  def.Variant = variant;
  def.FirstSide = def.SecondSide = 1;
  GetNewLink(def.FirstAlong) = RidgeRef{TermLength, 1, 4000 / firstAlong};
  GetNewLink(def.SecondAlong) = RidgeRef{TermLength, 1, 4000 / secondAlong};
}

TEST_F(StructureTest, ARebuiltRidgeWhoseEndsCrossKeepsTheOldList) {
  bool failed = true;
  // First along 0.0005 beyond the second is within tolerance.
  DefineRidge(1000.0005, 1000, 1, 0);
  RebuildRidges(true, failed);
  EXPECT_FALSE(failed);
  EXPECT_NEAR(FirstRidge().FirstAlong, 1000.0005, 1e-9);
  // 0.01 beyond fails, and the ridges are those from before.
  DefineRidge(1000.01, 1000, 1, 0);
  RebuildRidges(true, failed);
  EXPECT_TRUE(failed);
  ASSERT_EQ(CountListNodes(CurrentStructure().Ridges), 1);
  EXPECT_EQ(FirstRidge().FirstAlong, -1);

  // A definition of another variant builds nothing; of the variant of roof
  // option 1 it does.
  DefineRidge(500, 1000, 0, 1);
  RebuildRidges(true, failed);
  EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), 0);
  DefineRidge(500, 1000, 0, 1);
  CurrentStructure().RoofOptions[0] = 1;
  RebuildRidges(true, failed);
  EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), 1);

  // Without force an empty list stays empty; without a roof system nothing
  // is rebuilt.
  FreeListNodes(CurrentStructure().Ridges);
  RebuildRidges(false, failed);
  EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), 0);
  DefineRidge(500, 1000, 1, 0);
  CurrentStructure().RoofSystemNumber = 0;
  RebuildRidges(true, failed);
  EXPECT_EQ(FirstRidge().FirstAlong, -1);
}

TEST_F(StructureTest, TheEdwardianFallsBackOnItsGableFrontWhenTooShallowToHip) {
  CompileDemoShapes();
  // Roof option 1 off: hipped, the ridge stopping 2000 short of the front.
  ASSERT_TRUE(BuildFromShape(3, {0, 0, 0, 0, 0}));
  EXPECT_NEAR(FirstRidge().SecondAcross, 3500 - 2000, 1e-6);
  EXPECT_TRUE(Segment(3).HipAtStart && Segment(3).HipAtEnd);
  // 1500 deep is too shallow for a hipped front 4000 wide: the rebuild
  // fails and keeps the ridge; with option 1 the gable front is built.
  Side(2).Length = Side(4).Length = 1500;
  Segment(2).Length = Segment(4).Length = 1500;
  bool failed = false;
  UpdatePlanSides();
  UpdateRoofSegments();
  RebuildRidges(false, failed);
  EXPECT_TRUE(failed);
  EXPECT_NEAR(FirstRidge().SecondAcross, 1500, 1e-6);
  CurrentStructure().RoofOptions[0] = 1;
  RebuildRidges(false, failed);
  EXPECT_FALSE(failed);
  EXPECT_NEAR(FirstRidge().SecondAcross, 1500, 1e-6);
  StructureTest::RunRoofPasses();
  // The front facet stands upright under the gable: the side facets end
  // against it in gables.
  EXPECT_FALSE(Segment(3).Active);
  EXPECT_TRUE(Segment(2).GableAtEnd);
  EXPECT_TRUE(Segment(4).GableAtStart);
  EXPECT_TRUE(Segment(2).WallAtStart);
}

TEST_F(StructureTest, ARidgeRunningSouthIsHeldAsRunningNorth) {
  CompileDemoShapes();
  // Numbered right to left the Edwardian lies the other way round: its
  // ridge runs from the wall at the bottom up, at 270 degrees, held as 90.
  ASSERT_TRUE(BuildFromShape(3, {0, 0, 0, 0, 0}, true));
  const Ridge& r = FirstRidge();
  EXPECT_LT(r.FirstEnd.Y, r.SecondEnd.Y);
  EXPECT_NEAR(r.Direction, 90, 1e-9);
  EXPECT_NEAR(r.Length, 1500, 1e-6);
}

TEST_F(StructureTest, ValleysMeetTheRidgesWhereTheyCross) {
  ASSERT_TRUE(CompileShapes(test::LShapedRoom));
  ASSERT_TRUE(BuildFromShape(5, {0, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  ASSERT_EQ(CountListNodes(s.Ridges), 2);
  // The plan centred and started westwards (left to right): the corner
  // (0, 0) of the source lies at (3000, 3000), and the ridges' common end,
  // 1500 in from it, at (1500, 1500); the north wing's hipped end at
  // (1500, -1500).
  for (const Ridge& r : s.Ridges.Nodes) EXPECT_TRUE(r.Valid);
  const RoofSegment& valley = Segment(4);
  EXPECT_TRUE(valley.ValleyAtStart);
  EXPECT_TRUE(Segment(3).ValleyAtEnd);
  EXPECT_NEAR(valley.StartTop.X, 1500, 1e-6);
  EXPECT_NEAR(valley.StartTop.Y, 1500, 1e-6);
  EXPECT_EQ(valley.StartRidge, 2);  // the ridge parallel to the eave
  EXPECT_NEAR(valley.EndTop.X, 1500, 1e-6);
  EXPECT_NEAR(valley.EndTop.Y, -1500, 1e-6);
  // Every other corner is a hip, and every slope has a run of 1500.
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Segment(i).Active);
    EXPECT_TRUE(Segment(i).Proper);
    EXPECT_NEAR(Segment(i).Run, 1500, 1e-6);
    EXPECT_EQ(Segment(i).HipAtStart, i != 4);
  }
  EXPECT_EQ(CountCrossingHips(false), 0);
  // The outer corner's two ridge ends lie at one point: the ridge parallel
  // to the eave is taken.
  EXPECT_EQ(Segment(1).StartRidge, 1);
  EXPECT_EQ(Segment(1).StartEndFlag, 1);
}

TEST_F(StructureTest, OfTwoRidgeEndsAsNearTheOneMoreParallelWins) {
  ASSERT_TRUE(CompileShapes(test::LShapedRoom));
  ASSERT_TRUE(BuildFromShape(5, {0, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  // A ridge end 1000 along and 1000 in from segment 1's corner, on a ridge
  // across the eave, and one a hair farther on a ridge along it.
  const RoofSegment& first = Segment(1);
  const double d = first.Direction;
  auto at = [&](double along, double in) { return PointAlong(PointAlong(first.EaveStart, d, along), d + 90, in); };
  for (bool parallelFirst : {false, true}) {
    FreeListNodes(s.Ridges);
    Ridge across, along;
    across.Valid = along.Valid = 1;
    across.Direction = NormAngle(d + 90);
    across.FirstEnd = at(1000, 1000);
    across.SecondEnd = at(1000, 2000);
    along.Direction = d;
    along.FirstEnd = at(1000.0002, 1000);  // 0.4 farther, squared
    along.SecondEnd = at(2000, 1000);
    GetNewLink(s.Ridges) = parallelFirst ? along : across;
    GetNewLink(s.Ridges) = parallelFirst ? across : along;
    FindHipPoint(Segment(1));
    EXPECT_EQ(Segment(1).StartRidge, parallelFirst ? 1 : 2);
    // A clearly nearer end wins however it runs.
    GetListNode(s.Ridges, parallelFirst ? 2 : 1)->FirstEnd = at(999, 999);
    FindHipPoint(Segment(1));
    EXPECT_EQ(Segment(1).StartRidge, parallelFirst ? 2 : 1);
  }
}

TEST_F(StructureTest, FacetsReachingARidgeOfNoLengthTakeEndFlag0) {
  // An Edwardian 4000 wide and 2000 deep: the hipped ridge's two ends meet
  // at the middle of the wall.
  std::string source = test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/shapes.txt");
  for (int k = 0; k < 2; ++k) source.replace(source.find("side 3500 90"), 12, "side 2000 90");
  ASSERT_TRUE(CompileShapes(source));
  ASSERT_TRUE(BuildFromShape(3, {0, 0, 0, 0, 0}));
  EXPECT_NEAR(FirstRidge().Length, 0, 1e-6);
  for (const RoofSegment& g : CurrentStructure().RoofSegments.Nodes) {
    EXPECT_EQ(g.StartRidge, 1);
    EXPECT_EQ(g.StartEndFlag, 0);
    EXPECT_EQ(g.EndEndFlag, 0);
  }
}

TEST_F(StructureTest, AFacetWhoseCornerHoldsNoRidgeEndIsGivenUpWithTheFacetBeforeIt) {
  // A hipped room 4000 by 2000 whose ridges are replaced by two that end
  // only beyond the corners, each end 100 out along and 100 out across a
  // corner: such a point lies inside the corner opposite alone. Ends beyond
  // corners 3, 4 and 1 serve corners 1, 2 and 3; corner 4 holds none.
  ASSERT_TRUE(CompileShapes(
      "count 1 0\nshape 1 0 0 0 0 0\nheights 2200 3100\n"
      "side 4000 90\nside 2000 90\nside 4000 90\nside 2000 90\n"
      "ridge 1 1 always\n"
      "term first-along length 2 2\nterm first-across length 2 2\n"
      "term second-along length 1 1\nterm second-along length 2 -2\nterm second-across length 2 2\n"));
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  auto beyond = [&](int32_t n, double out) {
    const RoofSegment& g = Segment(n);
    return PointAlong(PointAlong(g.EaveStart, g.Direction, -out), g.Direction + 90, -out);
  };
  FreeListNodes(s.Ridges);
  Ridge a, b;
  a.Valid = b.Valid = 1;
  a.FirstEnd = beyond(3, 100);
  a.SecondEnd = beyond(4, 100);
  b.FirstEnd = beyond(1, 100);
  b.SecondEnd = beyond(1, 200);
  GetNewLink(s.Ridges) = a;
  GetNewLink(s.Ridges) = b;
  for (RoofSegment& g : s.RoofSegments.Nodes) g.Active = 1;
  FindAllHipPoints(1);
  EXPECT_EQ(Segment(1).StartRidge, 1);
  EXPECT_EQ(Segment(2).StartRidge, 1);
  EXPECT_EQ(Segment(3).StartRidge, 2);
  EXPECT_EQ(Segment(4).StartRidge, 0);
  // Corner 4 starts facet 4 and ends facet 3: both are given up.
  const uint8_t active[] = {1, 1, 0, 0};
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(Segment(n).Active, active[n - 1]) << n;
}

TEST_F(StructureTest, AnUprightFacetEndsItsNeighboursInWallsOrGables) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(2, {3, 0, 0, 0, 0}));
  // The wall's segment stands upright: it takes no part, and the side
  // facets end against the blank wall in walls.
  EXPECT_FALSE(Segment(1).Active);
  EXPECT_NEAR(Segment(1).Pitch, 90, 1e-9);
  EXPECT_TRUE(Segment(2).WallAtStart);
  EXPECT_TRUE(Segment(6).WallAtEnd);
  EXPECT_FALSE(Segment(2).GableAtStart);
  // The ridge meets the wall at its first end; it is double-sided.
  EXPECT_TRUE(FirstRidge().WallAtFirst);
  EXPECT_FALSE(FirstRidge().WallAtSecond);
  EXPECT_TRUE(FirstRidge().DoubleSided);
  EXPECT_TRUE(Segment(3).RidgeDoubleSided);
  // The wall's corner allowance, the roof system's 35 mm for a double-sided
  // ridge, at the facet's wall end and on its plan side.
  EXPECT_NEAR(Segment(2).StartCornerDistance, 35, 1e-9);
  EXPECT_NEAR(Segment(2).EndCornerDistance, 0, 1e-9);
  EXPECT_NEAR(Side(2).StartCornerDistance, 35, 1e-9);
  EXPECT_TRUE(Side(2).WallAtStart);
  EXPECT_NEAR(Side(2).RoofPitch, Segment(2).Pitch, 1e-12);

  // A window in the wall side makes those ends gables.
  Side(1).ModuleCount = 1;
  Side(1).Modules[0] = std::make_unique<Module>();
  StructureTest::RunRoofPasses();
  EXPECT_TRUE(Segment(2).GableAtStart);
  EXPECT_TRUE(Segment(6).GableAtEnd);
  EXPECT_FALSE(Segment(2).WallAtStart);

  // With the type's integer-size flag no ridge is double-sided.
  CurrentStructure().IntegerSizeFlag = 1;
  StructureTest::RunRoofPasses();
  EXPECT_FALSE(FirstRidge().DoubleSided);
}

TEST_F(StructureTest, PlanSidesTakeTheirFacetsRoofData) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  EXPECT_NEAR(Side(3).RoofPitch, Segment(3).Pitch, 1e-12);
  EXPECT_TRUE(Side(3).RoofActive);
  EXPECT_TRUE(Side(3).GableAtStart && Side(3).GableAtEnd);
  EXPECT_TRUE(Side(1).RoofNotAFacet);
  // A side without a roof segment: -2.
  Side(2).RoofSegmentNumber = 0;
  ClassifyRoofSegments();
  EXPECT_EQ(Side(2).RoofPitch, -2);
  // Without a roof system every side: -1.
  ASSERT_TRUE(BuildFromShape(-1, {0, 0, 0, 0, 0}));
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    EXPECT_EQ(side.RoofPitch, -1);
    EXPECT_EQ(side.RoofNotAFacet, 0);
  }
  for (const RoofSegment& g : CurrentStructure().RoofSegments.Nodes) EXPECT_FALSE(g.Active);
}

TEST_F(StructureTest, TheFacetsAtARidgePutAFacetWithATopEdgeFirst) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  // The lean-to's ridge is reached by the wall's segment (first in the ring,
  // no facet) and the front: the front comes first.
  RoofSegment *a = nullptr, *b = nullptr;
  FindRidgeSegments(1, a, b);
  EXPECT_EQ(a, &Segment(3));
  EXPECT_EQ(b, &Segment(1));
  // Reached by one parallel facet only: A and no B.
  Segment(1).StartRidge = Segment(1).EndRidge = 0;
  FindRidgeSegments(1, a, b);
  EXPECT_EQ(a, &Segment(3));
  EXPECT_EQ(b, nullptr);
  FindRidgeSegments(2, a, b);
  EXPECT_EQ(a, nullptr);
}

}  // namespace
}  // namespace kelvor
