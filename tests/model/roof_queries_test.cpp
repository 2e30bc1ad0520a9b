// The structure's heights, the rafter spacing check and the queries on the
// roof.
#include "model/roof_queries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

RoofSegment& Segment(int32_t n) { return *GetListNode(CurrentStructure().RoofSegments, n); }

TEST_F(StructureTest, TheRoofBaseHeightIsTheHeightLessTheUprightRafterDepth) {
  Structure& s = CurrentStructure();
  s.Height = 2400;
  s.OverhangFactor = 100;
  for (double pitch : {90.0, 60.0}) {  // the upright one is passed over
    RoofSegment& g = GetNewLink(s.RoofSegments);
    g.Pitch = pitch;
  }
  // Without a roof system: the height itself.
  CRBHeight();
  EXPECT_EQ(s.RoofBaseHeight, 2400);
  // 2400 - 100 / cos 60 = 2200.
  s.RoofSystemNumber = 1;
  CRBHeight();
  EXPECT_NEAR(s.RoofBaseHeight, 2200, 1e-9);
  // An unroofed facet is no reference either; with none left it is fatal.
  Segment(2).NotRoofed = 1;
  EXPECT_EQ(test::FatalOf([] { CRBHeight(); }).first, "Error in CRBHeight");
  // A lean-to (shape 1) takes its third segment, the front.
  s.ShapeNumber = 1;
  GetNewLink(s.RoofSegments).Pitch = 20;
  s.SegmentCount = 3;
  CRBHeight();
  EXPECT_NEAR(s.RoofBaseHeight, 2400 - 100 / std::cos(20 * M_PI / 180), 1e-9);
}

TEST_F(StructureTest, TheBaseHeightFromAFacetsEave) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  s.BaseHeight = 0;
  SetBaseHeightFromSegment(Segment(3));
  // The front's eave height less the rafter depth upright at its pitch:
  // back to the shape's base height, within the tangent's approximation.
  EXPECT_NEAR(s.BaseHeight, Segment(3).EaveStart.Z - 62 / std::cos(Segment(3).Pitch * M_PI / 180), 1e-9);
  EXPECT_NEAR(s.BaseHeight, 2200, 0.1);
  KeepOldGeometry();
  EXPECT_EQ(s.OldBaseHeight, s.BaseHeight);
  EXPECT_EQ(s.OldHeight, 3000);
  EXPECT_EQ(s.OldRoofBaseHeight, s.RoofBaseHeight);
  EXPECT_EQ(GetListNode(s.PlanSides, 2)->OldLength, 2500);
  EXPECT_EQ(Segment(3).OldTotalLength, Segment(3).TotalLength);
}

TEST_F(StructureTest, EaveHeightsAreThoseOfActiveFacetsUnderARoofSystem) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  // The wall's segment is no facet, the side frames' are unroofed.
  for (int i : {1, 2, 4}) {
    EXPECT_EQ(Segment(i).EaveStart.Z, 0);
    EXPECT_EQ(Segment(i).EaveEnd.Z, 0);
  }
  EXPECT_GT(Segment(3).EaveStart.Z, 2200);
  CurrentStructure().RoofSystemNumber = 0;
  CalcAllEaveHeights();
  EXPECT_EQ(Segment(3).EaveStart.Z, 0);
}

TEST_F(StructureTest, RafterSpacing) {
  RoofSegment s;
  s.TotalLength = 3000;
  struct Case {
    std::vector<double> Positions;
    bool TooClose;
    bool Beyond;
  } cases[] = {
      {{150, 2900}, true, false},  // 150 from the start
      {{200, 2800}, false, false},
      {{1000, 2900}, true, false},  // 100 from the end
      {{1000, 1150, 2000}, true, false},
      {{1000, 3100}, true, true},  // beyond the end, and so too close to it
  };
  for (const Case& c : cases) {
    FreeListNodes(s.Rafters);
    for (double p : c.Positions) GetNewLink(s.Rafters).Position = p;
    bool tooClose = false, beyond = false;
    CheckRafterSpacing(s, tooClose, beyond);
    EXPECT_EQ(tooClose, c.TooClose) << c.Positions.front() << " " << c.Positions.back();
    EXPECT_EQ(beyond, c.Beyond) << c.Positions.front() << " " << c.Positions.back();
  }
  // The count starts at minus the start corner distance, or the end's when
  // rafters are spaced from the end.
  FreeListNodes(s.Rafters);
  GetNewLink(s.Rafters).Position = 150;
  GetNewLink(s.Rafters).Position = 1500;
  s.StartCornerDistance = 60;
  bool tooClose = false, beyond = false;
  CheckRafterSpacing(s, tooClose, beyond);
  EXPECT_FALSE(tooClose);
  CurrentStructure().FurtherRoofOption = 1;
  CheckRafterSpacing(s, tooClose, beyond);
  EXPECT_TRUE(tooClose);

  // Automatic marking keeps fixed rafters.
  s.Rafters.Nodes.front().Kind = RafterFixed;
  s.Rafters.Nodes.back().Kind = RafterHipJack;
  MarkRaftersAuto(s);
  EXPECT_EQ(s.Rafters.Nodes.front().Kind, RafterFixed);
  EXPECT_EQ(s.Rafters.Nodes.back().Kind, RafterCommon);
}

TEST_F(StructureTest, SideAllowances) {
  PlanSide side;
  side.StartDeduction = 45.5;
  side.EndDeduction = 30.2;
  side.ModuleCount = 3;
  for (int i = 0; i < 3; ++i) {
    side.Modules[static_cast<std::size_t>(i)] = std::make_unique<Module>();
    side.Modules[static_cast<std::size_t>(i)]->JunctionAllowance = 10 * (i + 1);
  }
  double total = 0;
  SideAllowanceTotal(total, side);
  EXPECT_DOUBLE_EQ(total, 45.5 + 30.2 + 10 + 20);  // not the last module's junction
  int32_t first = 0, second = 0;
  SideEndDeductionsMM(side, first, second);
  EXPECT_EQ(first, 46);
  EXPECT_EQ(second, 30);
  CurrentStructure().RightToLeft = 1;
  SideEndDeductionsMM(side, first, second);
  EXPECT_EQ(first, 30);
  EXPECT_EQ(second, 46);
}

TEST_F(StructureTest, PointsOnAndUnderTheRoof) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  // The lean-to's roof is its plan, 4000 by 2500 round the origin.
  EXPECT_TRUE(IsPointInRoof(0, 0));
  EXPECT_TRUE(IsPointInRoof(2000, 1250));
  EXPECT_FALSE(IsPointInRoof(2100, 0));
  std::vector<Segment2D> lines;
  ASSERT_TRUE(GetRoofEdgeLines(lines));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NEAR(lines[2].X1, -2000, 1e-6);
  EXPECT_NEAR(lines[2].Y2, -1250, 1e-6);
  // The front runs east from (-2000, -1250); inside is to its left.
  double x = 0, y = 0;
  RoofPointFromSegment(3, 1000, 500, x, y);
  EXPECT_NEAR(x, -1000, 1e-6);
  EXPECT_NEAR(y, -750, 1e-6);
  double across = 0, along = 0;
  ProjectPointToEaves(-1000, -750, 3, across, along);
  EXPECT_NEAR(across, 500, 1e-6);
  EXPECT_NEAR(along, 1000, 1e-6);
  ProjectPointToEaves(-2500, -1500, 3, across, along);  // outside: both without sign
  EXPECT_NEAR(across, 250, 1e-6);
  EXPECT_NEAR(along, 500, 1e-6);
  // No memory for the outline's lines: no point is under the roof.
  StructureTest::LeaveHeap(0);
  EXPECT_FALSE(IsPointInRoof(0, 0));
}

TEST_F(StructureTest, FacetLengthsAndTheFirstProperFacet) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  EXPECT_EQ(RoofSideLength(0), 4000);
  EXPECT_EQ(RoofSideLength(1), 4000);
  EXPECT_EQ(RoofSideLength(2), 2500);
  EXPECT_EQ(test::FatalOf([] { RoofSideLength(5); }).first, "Error in RoofSideLength");
  EXPECT_EQ(&FindFirstRSegProper(), &Segment(3));
  Segment(3).Active = 0;
  EXPECT_EQ(test::FatalOf([] { FindFirstRSegProper(); }).first, "Nil Error in FindFirstRSegProper");
}

TEST_F(StructureTest, TheBellEndFanRoundTheVictoriansRidgeEnd) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(2, {3, 0, 0, 0, 0}));
  // A fixed rafter near the end of side facet 2 (the end half), a full
  // rafter in the middle of bow facet 4, a fixed rafter near the start of
  // side facet 6.
  auto add = [](int32_t n, double position, uint8_t kind) {
    Rafter& r = GetNewLink(Segment(n).Rafters);
    r.Position = position;
    r.Kind = kind;
  };
  add(2, 2300, RafterFixed);
  add(4, Segment(4).TotalLength / 2, RafterCommon);
  add(6, 100, RafterFixed);
  UpdateAllSegments();
  ASSERT_EQ(Segment(4).Rafters.Nodes.front().Kind, RafterFull);
  PickList fan;
  int32_t count = 0;
  // The bow's three facets meet at the ridge's second end (flag 0), each
  // turning the fan by its apex angle of 45 degrees; the side facet after
  // them closes the list.
  CollectBellEndSegments(fan, count, Segment(3), 1, 0);
  ASSERT_EQ(CountListNodes(fan), 4);
  const int32_t numbers[] = {3, 4, 5, 6};
  const double angles[] = {0, 45, 90, 135};
  int i = 0;
  for (const PickListNode& entry : fan.Nodes) {
    EXPECT_EQ(entry.Value, numbers[i]);
    EXPECT_EQ(entry.Id, numbers[i]);
    EXPECT_NEAR(BellEndEntryAngle(entry), angles[i], 1e-6);
    ++i;
  }
  // 1, the end-half fixed rafter of the facet before, one for each of the
  // three facets, the full rafter, and the start-half fixed rafter after.
  EXPECT_EQ(count, 7);
  // From a facet outside the fan there is nothing to collect.
  FreeListNodes(fan);
  CollectBellEndSegments(fan, count, Segment(2), 1, 0);
  EXPECT_EQ(CountListNodes(fan), 0);
  EXPECT_EQ(count, 1);
}

TEST_F(StructureTest, TheDesignModeFollowsTheShapeNumber) {
  const std::pair<int16_t, uint8_t> cases[] = {{-1, 2}, {-3, 2}, {0, 8}, {2, 5}};
  for (auto [shape, mode] : cases) {
    CurrentStructure().ShapeNumber = shape;
    SetStructureStyleType();
    EXPECT_EQ(StructureTable.DesignMode, mode) << shape;
  }
  GeometryUnit.RememberedChoices.fill(9);
  GeometryUnitInit();
  for (int16_t choice : GeometryUnit.RememberedChoices) EXPECT_EQ(choice, 1);
}

}  // namespace
}  // namespace kelvor
