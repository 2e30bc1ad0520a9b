// The geometry of roof facets and their rafters, the eave heights and the
// member numbers, checked against hand calculations on the demo shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "model/segment_geometry.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

RoofSegment& Segment(int32_t n) { return *GetListNode(CurrentStructure().RoofSegments, n); }

// A rafter at Position on segment N, its geometry worked out.
Rafter& RafterAt(int32_t n, double position, uint8_t kind = RafterCommon) {
  RoofSegment& s = Segment(n);
  Rafter& r = GetNewLink(s.Rafters);
  r.Position = position;
  r.Kind = kind;
  UpdateSegmentGeometry(s);
  return r;
}

void ExpectPoint(const Point3D& p, double x, double y, double z, double tolerance = 0.01) {
  EXPECT_NEAR(p.X, x, tolerance);
  EXPECT_NEAR(p.Y, y, tolerance);
  EXPECT_NEAR(p.Z, z, tolerance);
}

// The height at the eave of a rafter's top surface that reaches height H at
// a plan distance L from the eave, its underside of depth F rising from the
// base height B at the eave: the top surface is the line through (L, H)
// tangent to the circle of radius F round (0, B), at a slope theta with
// (H - B) cos theta - L sin theta = F, so theta = acos(F / sqrt((H - B)^2 +
// L^2)) - atan(L / (H - B)), and the eave height is H - L tan theta.
double EaveByHand(double b, double h, double l, double f) {
  double theta = std::acos(f / std::hypot(h - b, l)) - std::atan(l / (h - b));
  return h - l * std::tan(theta);
}

TEST_F(StructureTest, TheLeanToRisesFromItsEavesToTheWallPlate) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  // The front, 4000 by 2500 deep, from base height 2200 to 3000 at the
  // wall, rafters 62 deep: eave height 3000 - 2500 tan(acos(62 / 2624.88)
  // - atan(2500 / 800)) = 2264.63.
  const double eave = EaveByHand(2200, 3000, 2500, 62);
  EXPECT_NEAR(eave, 2264.63, 0.01);
  const RoofSegment& front = Segment(3);
  EXPECT_NEAR(front.EaveStart.Z, eave, 1e-6);
  EXPECT_NEAR(front.EaveEnd.Z, eave, 1e-6);
  EXPECT_NEAR(front.Run, 2500, 1e-6);
  EXPECT_NEAR(front.Pitch, std::atan((3000 - eave) / 2500) * 180 / M_PI, 1e-6);
  // The roof base height: 3000 less the rafter depth upright at that pitch.
  EXPECT_NEAR(CurrentStructure().RoofBaseHeight, 3000 - 62 / std::cos(front.Pitch * M_PI / 180), 1e-6);
  // A rafter 1000 along the front, from (-2000, -1250): its foot at
  // (-1000, -1250) at the eave height, its top on the wall plate at
  // (-1000, 1250, 3000); a full rafter of the start half, 2605.91 long, cut
  // square at both ends.
  const Rafter& r = RafterAt(3, 1000);
  EXPECT_EQ(r.Kind, RafterFull);
  EXPECT_EQ(r.Side, 1);
  ExpectPoint(r.Foot, -1000, -1250, eave);
  ExpectPoint(r.Top, -1000, 1250, 3000);
  EXPECT_NEAR(r.Length, std::hypot(2500, 3000 - eave), 1e-6);
  EXPECT_NEAR(r.Pitch, front.Pitch, 1e-6);
  EXPECT_NEAR(r.FootCut, 90, 1e-6);
  EXPECT_NEAR(r.TopCut, 90, 1e-6);
  EXPECT_EQ(r.TopCopies[1].Y, r.Top.Y);
  // Past the middle a rafter is of the end half.
  EXPECT_EQ(RafterAt(3, 3000).Side, 0);
}

TEST_F(StructureTest, TheVictoriansBowFacetsRiseToTheBowsCentre) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(2, {3, 0, 0, 0, 0}));
  // Facets of 3600 tan 22.5 = 1491.17; the plan 2400 + 1491.17 sin 45 =
  // 3454.42 deep, centred: the wall at y 1727.21, the front facet at
  // -1727.21 from x -745.58 to 745.58. The hips meet at the octagon's
  // centre, half a facet short of the side frames' ends: y = 1727.21 -
  // (2400 - 745.58) = 72.79, at 3200. The front facet's eave corners lie
  // 1948.31 from it on the plan (the hip): eave height 2268.72.
  const double s = 3600 * std::tan(22.5 * M_PI / 180);
  const double front = -(2400 + s * std::sin(45 * M_PI / 180)) / 2;
  const double centre = -front - (2400 - s / 2);
  const double hip = std::hypot(s / 2, centre - front);
  const double eave = EaveByHand(2200, 3200, hip, 62);
  EXPECT_NEAR(eave, 2268.72, 0.01);
  const RoofSegment& f = Segment(4);
  ExpectPoint(f.EaveStart, -s / 2, front, eave, 1e-6);
  ExpectPoint(f.StartTop, 0, centre, 3200, 1e-6);
  EXPECT_FALSE(f.TopEdge);
  EXPECT_NEAR(f.Run, 1800, 1e-6);
  // A rafter 500 along the front facet crosses the start hip at 2/3 of its
  // run: a hip jack from (-245.58, -1727.21) at the eave height to
  // (-245.58, -520.10) at 2268.72 + (3200 - 2268.72) x 0.6706 = 2893.25.
  const Rafter& jack = RafterAt(4, 500);
  EXPECT_EQ(jack.Kind, RafterHipJack);
  EXPECT_EQ(jack.Side, 1);
  const double t = 500 / (s / 2);
  ExpectPoint(jack.Foot, -s / 2 + 500, front, eave);
  ExpectPoint(jack.Top, -s / 2 + 500, front + t * (centre - front), eave + t * (3200 - eave));
  EXPECT_NEAR(jack.TopCut, 90, 1e-9);
  EXPECT_NEAR(jack.FootCut, 90, 1e-9);
  // A common rafter in the middle of the triangular facet runs to the apex.
  const Rafter& full = RafterAt(4, s / 2);
  EXPECT_EQ(full.Kind, RafterFull);
  ExpectPoint(full.Top, 0, centre, 3200, 1e-6);
  // One whose line meets the hip 1 mm (on the plan) short of its top is full
  // as well; 3 mm short it is a hip jack.
  const double near = s / 2 - (s / 2) / hip;  // 1 mm along the hip from the top
  EXPECT_EQ(RafterAt(4, near).Kind, RafterFull);
  EXPECT_EQ(RafterAt(4, s / 2 - 3 * (s / 2) / hip).Kind, RafterHipJack);
}

TEST_F(StructureTest, AValleyJackRunsFromTheValleyToTheTopEdge) {
  ASSERT_TRUE(CompileShapes(test::LShapedRoom));
  ASSERT_TRUE(BuildFromShape(5, {0, 0, 0, 0, 0}));
  // Segment 4 starts at the re-entrant corner, (0, 0) here, running south
  // (the plan started westwards); the valley runs to the ridges' end at
  // (1500, 1500). The valley reaches 1500 back beyond the eave's start
  // (2121.32 x cos 135), so the facet is 1500 + 3000 long.
  const RoofSegment& v = Segment(4);
  EXPECT_NEAR(v.StartExtension, 1500, 1e-6);
  EXPECT_NEAR(v.TotalLength, 4500, 1e-6);
  // A rafter 1000 along, 500 short of the corner: on the line y = 500 it
  // meets the valley at (500, 500) and the top edge at (1500, 500). Its
  // foot's height is worked from the valley's rise at that point, 2200 +
  // 900 / 3 = 2500, with 1000 to go to the top: 2570.16.
  const Rafter& r = RafterAt(4, 1000);
  EXPECT_EQ(r.Kind, RafterValleyJack);
  EXPECT_EQ(r.Side, 1);
  ExpectPoint(r.Foot, 500, 500, EaveByHand(2500, 3100, 1000, 62));
  ExpectPoint(r.Top, 1500, 500, 3100);
  EXPECT_NEAR(r.FootCut, 90, 1e-9);
  EXPECT_NEAR(r.TopCut, v.TrueTopStartCornerAngle - 90, 1e-9);
}

TEST_F(StructureTest, AValleyJackAtAFacetsEndIsOfItsEndHalf) {
  ASSERT_TRUE(CompileShapes(test::LShapedRoom));
  ASSERT_TRUE(BuildFromShape(5, {0, 0, 0, 0, 0}));
  // Segment 3 ends at the re-entrant corner, (0, 0) here, mirror of
  // segment 4 across the valley: its eave 3000 and the valley 1500 beyond
  // its end, 4500 in all. A rafter 3500 along, 500 short of the corner on
  // the far side of the valley, runs from the valley at (500, 500) to the
  // top edge at (500, 1500): a jack of the end edge and of the facet's end
  // half, its top cut at the true top-end corner angle plus 90.
  const RoofSegment& v = Segment(3);
  ASSERT_TRUE(v.ValleyAtEnd);
  EXPECT_NEAR(v.EndExtension, 1500, 1e-6);
  const Rafter& r = RafterAt(3, 3500);
  EXPECT_EQ(r.Kind, RafterValleyJack);
  EXPECT_EQ(r.Side, 0);
  ExpectPoint(r.Foot, 500, 500, EaveByHand(2500, 3100, 1000, 62));
  ExpectPoint(r.Top, 500, 1500, 3100);
  EXPECT_NEAR(r.TopCut, v.TrueTopEndCornerAngle + 90, 1e-9);
}

TEST_F(StructureTest, ARafterFootStartsAtTheFacetsExtendedEnd) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  // The lean-to's front runs east from (-2000, -1250); given a start
  // extension of 150, a rafter at 0 stands 150 before the eave's start.
  RoofSegment& front = Segment(3);
  front.StartExtension = 150;
  Rafter& r = GetNewLink(front.Rafters);
  CalcRafterEnds(front);
  EXPECT_EQ(r.Kind, RafterFull);
  EXPECT_NEAR(r.Foot.X, -2150, 1e-6);
  EXPECT_NEAR(r.Foot.Y, -1250, 1e-6);
  EXPECT_NEAR(r.Top.X, -2150, 1e-6);
  EXPECT_NEAR(r.Top.Y, 1250, 1e-6);
}

TEST_F(StructureTest, PitchAndEdgeProjection) {
  RoofSegment s;
  s.Active = s.Proper = 1;
  s.EaveStart = {0, 0, 2000};
  s.EaveEnd = {3000, 0, 2000};
  s.StartTop = {0, 1500, 2000};
  s.EndTop = {3000, 1500, 2000};
  CalcSegmentPitch(s);
  EXPECT_NEAR(s.Run, 1500, 1e-9);
  EXPECT_EQ(s.Pitch, 0);  // tops as high as the eaves
  s.StartTop = s.EndTop = {1500, 0, 3000};
  CalcSegmentPitch(s);
  EXPECT_EQ(s.Run, 0);
  EXPECT_EQ(s.Pitch, 90);  // no run: upright
  s.Proper = 0;
  CalcSegmentPitch(s);
  EXPECT_EQ(s.Pitch, 0);

  double extension = -1, inset = -1;
  EdgeProjection({0, 0, 0}, {0, 1000, 0}, 90, extension, inset);
  EXPECT_NEAR(extension, 0, 1e-9);
  EXPECT_NEAR(inset, 0, 1e-9);
  EdgeProjection({0, 0, 0}, {-1000, 1000, 0}, 135, extension, inset);
  EXPECT_NEAR(extension, 1000, 1e-6);
  EXPECT_EQ(inset, 0);
  EdgeProjection({0, 0, 0}, {500, 1000, 0}, 60, extension, inset);
  EXPECT_EQ(extension, 0);
  EXPECT_NEAR(inset, std::hypot(500, 1000) * 0.5, 1e-6);
}

// A hipped facet 4000 along its eave at height 2000, rising 1000 over a run
// of 1000 to a top edge from (1000, 1000) to (2500, 1000) at 3000: a hip of
// 45 degrees on the plan at its start, of atan(1000 / 1500) = 33.69 at its
// end, so that every value of one end differs from the other's.
RoofSegment HippedFacet() {
  RoofSegment s;
  s.Active = s.Proper = s.TopEdge = 1;
  s.Direction = 0;
  s.Length = 4000;
  s.EaveStart = {0, 0, 2000};
  s.EaveEnd = {4000, 0, 2000};
  s.StartTop = {1000, 1000, 3000};
  s.EndTop = {2500, 1000, 3000};
  return s;
}

TEST_F(StructureTest, HipPitchesBevelsAndCornersOfAFacetWorkedByHand) {
  RoofSegment s = HippedFacet();
  CalcSegmentPitch(s);
  CalcSegmentEdges(s);
  CalcEdgeExtensions(s);
  EXPECT_NEAR(s.Run, 1000, 1e-9);
  EXPECT_NEAR(s.Pitch, 45, 1e-9);
  // On the plan: the start hip 1000 sqrt 2 = 1414.21 long at 45 degrees to
  // the eave, the end hip sqrt(1500^2 + 1000^2) = 1802.78 at 33.69; the top
  // edge 1500; the top corners 180 less the eave corners.
  EXPECT_NEAR(s.EavePlanLength, 4000, 1e-9);
  EXPECT_NEAR(s.StartEdgePlanLength, 1414.213562, 1e-6);
  EXPECT_NEAR(s.EndEdgePlanLength, 1802.775638, 1e-6);
  EXPECT_NEAR(s.TopEdgePlanLength, 1500, 1e-9);
  EXPECT_NEAR(s.StartCornerAngle, 45, 1e-9);
  EXPECT_NEAR(s.EndCornerAngle, 33.690068, 1e-6);
  EXPECT_NEAR(s.TopStartCornerAngle, 135, 1e-9);
  EXPECT_NEAR(s.TopEndCornerAngle, 146.309932, 1e-6);
  // In the facet's plane: the start hip sqrt(3) x 1000 = 1732.05 long, the
  // end hip sqrt(1500^2 + 2 x 1000^2) = 2061.55; the eave corners acos(1000
  // / 1732.05) = 54.74 and acos(1500 / 2061.55) = 43.31.
  EXPECT_NEAR(s.TrueEaveLength, 4000, 1e-9);
  EXPECT_NEAR(s.TrueStartEdgeLength, 1732.050808, 1e-6);
  EXPECT_NEAR(s.TrueEndEdgeLength, 2061.552813, 1e-6);
  EXPECT_NEAR(s.TrueTopEdgeLength, 1500, 1e-9);
  EXPECT_NEAR(s.TrueStartCornerAngle, 54.735610, 1e-6);
  EXPECT_NEAR(s.TrueEndCornerAngle, 43.313857, 1e-6);
  // Each hip rises 1000 over its plan length: atan(1000 / 1414.21) = 35.26
  // and atan(1000 / 1802.78) = 29.02.
  EXPECT_NEAR(s.StartEdgePitch, 35.264390, 1e-6);
  EXPECT_NEAR(s.EndEdgePitch, 29.017141, 1e-6);
  // The bevel between the facet (pitch p) and the upright plane through a
  // hip at plan angle a to the eave: cos b = sin p x cos a; acos(0.7071 x
  // 0.7071) = 60 and acos(0.7071 x 0.8321) = 53.96.
  EXPECT_NEAR(s.StartBevel, 60, 1e-6);
  EXPECT_NEAR(s.EndBevel, 53.960107, 1e-6);
  // Both hips stay inside the eave's ends: by 1414.21 cos 45 = 1000 and by
  // 1802.78 cos 33.69 = 1500.
  EXPECT_NEAR(s.StartInset, 1000, 1e-6);
  EXPECT_NEAR(s.EndInset, 1500, 1e-6);
  EXPECT_EQ(s.StartExtension, 0);
  EXPECT_EQ(s.EndExtension, 0);
  // Made inactive, the facet keeps none of its edges' values.
  s.Active = 0;
  CalcSegmentEdges(s);
  for (double v : {s.StartCornerAngle, s.EndCornerAngle, s.TopEndCornerAngle, s.TopStartCornerAngle,
                   s.EavePlanLength, s.EndEdgePlanLength, s.TopEdgePlanLength, s.StartEdgePlanLength,
                   s.TrueEaveLength, s.TrueEndEdgeLength, s.TrueTopEdgeLength, s.TrueStartEdgeLength,
                   s.TrueStartCornerAngle, s.TrueEndCornerAngle, s.TrueTopEndCornerAngle, s.TrueTopStartCornerAngle,
                   s.StartBevel, s.EndBevel, s.StartEdgePitch, s.EndEdgePitch})
    EXPECT_EQ(v, 0);
}

TEST_F(StructureTest, FixedRaftersToTheTopCornersAreCutAtAnAngle) {
  RoofSegment s = HippedFacet();
  CalcSegmentEdges(s);
  for (double position : {0.0, 1700.0, 1800.0, 4000.0}) {
    Rafter& r = GetNewLink(s.Rafters);
    r.Kind = RafterFixed;
    r.Position = position;
  }
  CalcRafterEnds(s);
  CalcRafterGeometry(s);
  // The middle of the facet is 1500 / 2 + cos 45 x 1414.21 = 1750 along,
  // where the start hip's plan angle puts it (the end hip's would put it at
  // 750 + cos 33.69 x 1414.21 = 1926.64): the rafters at 0 and 1700 run to
  // the start top point, those at 1800 and 4000 to the end top point.
  const uint8_t sides[] = {1, 1, 0, 0};
  int i = 0;
  for (const Rafter& r : s.Rafters.Nodes) {
    EXPECT_EQ(r.Side, sides[i]) << i;
    ExpectPoint(r.Top, sides[i] ? 1000 : 2500, 1000, 3000, 1e-9);
    ++i;
  }
  const Rafter& a = s.Rafters.Nodes.front();
  const Rafter& b = s.Rafters.Nodes.back();
  ExpectPoint(b.Foot, 4000, 0, 2000, 1e-9);
  EXPECT_NEAR(a.Length, 1732.050808, 1e-6);
  EXPECT_NEAR(b.Length, 2061.552813, 1e-6);
  // The foot cut is the angle from the eave to the rafter drawn from the
  // foot on the ground to the top at its height: at the eave start, 180 -
  // acos(1000 / |(1000, 1000, 3000)|) = 107.55; at the eave end, acos(1500
  // / |(1500, 1000, 3000)|) = 64.62. The top cut, with the foot at its own
  // height: 180 - acos(1000 / 1732.05) = 125.26 and acos(1500 / 2061.55) =
  // 43.31.
  EXPECT_NEAR(a.FootCut, 107.548401, 1e-6);
  EXPECT_NEAR(a.TopCut, 125.264390, 1e-6);
  EXPECT_NEAR(b.FootCut, 64.623066, 1e-6);
  EXPECT_NEAR(b.TopCut, 43.313857, 1e-6);
}

TEST_F(StructureTest, OnATriangularFacetTheHalvesMeetBelowTheApex) {
  // A triangle 3000 along the eave with its apex over 1000 along: the
  // middle is cos 45 x 1414.21 = 1000 along. Rafters 1 mm either side of
  // it are of the start and the end half; a common one there meets the hip
  // within 2 mm of the apex and runs to it.
  RoofSegment s;
  s.Active = s.Proper = 1;
  s.Length = 3000;
  s.EaveStart = {0, 0, 2000};
  s.EaveEnd = {3000, 0, 2000};
  s.StartTop = s.EndTop = {1000, 1000, 3000};
  CalcSegmentEdges(s);
  for (auto [position, kind] : {std::pair{999.0, RafterFixed}, {1001.0, RafterFixed}, {999.0, RafterCommon}}) {
    Rafter& r = GetNewLink(s.Rafters);
    r.Position = position;
    r.Kind = kind;
  }
  CalcRafterEnds(s);
  const uint8_t sides[] = {1, 0, 1};
  const uint8_t kinds[] = {RafterFixed, RafterFixed, RafterFull};
  int i = 0;
  for (const Rafter& r : s.Rafters.Nodes) {
    EXPECT_EQ(r.Side, sides[i]) << i;
    EXPECT_EQ(r.Kind, kinds[i]) << i;
    ExpectPoint(r.Top, 1000, 1000, 3000, 1e-9);
    ++i;
  }
}

TEST_F(StructureTest, CornerAllowancesFollowTheEndKindAndTheRidge) {
  Structure& st = CurrentStructure();
  st.RoofSystemNumber = 1;
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  // Four allowances of their own: at a wall (76) and a gable (82) under a
  // double-sided ridge, at a wall (152) and a gable (158) under a
  // single-sided one.
  SetRealField(roof, 76, 11);
  SetRealField(roof, 82, 22);
  SetRealField(roof, 152, 33);
  SetRealField(roof, 158, 44);
  Ridge& ridge = GetNewLink(st.Ridges);
  struct Case {
    uint8_t DoubleSided, GableAtStart, WallAtStart, GableAtEnd, WallAtEnd;
    double Start, End;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 1, 22, 11},
      {1, 1, 1, 0, 0, 22, 0},  // a gable is tested before a wall
      {0, 0, 1, 1, 0, 33, 44},
      {0, 0, 0, 1, 1, 0, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.DoubleSided) << int(c.GableAtStart) << int(c.WallAtStart));
    ridge.DoubleSided = c.DoubleSided;
    RoofSegment s = HippedFacet();
    s.StartRidge = 1;
    s.GableAtStart = c.GableAtStart;
    s.WallAtStart = c.WallAtStart;
    s.GableAtEnd = c.GableAtEnd;
    s.WallAtEnd = c.WallAtEnd;
    CalcCornerDistances(s);
    EXPECT_EQ(s.StartCornerDistance, c.Start);
    EXPECT_EQ(s.EndCornerDistance, c.End);
  }
}

TEST_F(StructureTest, AFacetWithoutATopEdgeHasNoCornerAllowance) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(2, {3, 0, 0, 0, 0}));
  RoofSegment& bow = Segment(3);
  bow.WallAtStart = bow.GableAtEnd = 1;
  CalcCornerDistances(bow);
  EXPECT_EQ(bow.StartCornerDistance, 0);
  EXPECT_EQ(bow.EndCornerDistance, 0);
}

TEST_F(StructureTest, MemberNumbersRunOnPastTheRingsLastCorner) {
  ASSERT_TRUE(CompileShapes(test::LShapedRoom));
  ASSERT_TRUE(BuildFromShape(5, {0, 0, 0, 0, 0}));
  for (int i = 1; i <= 6; ++i) GetNewLink(Segment(i).Rafters).Position = 1000;
  UpdateAllSegments();
  const Structure& s = CurrentStructure();
  // Every facet is proper: each corner, rafter, ridge and eaves side has a
  // number of its own, the last facet's end corner being the first facet's
  // start corner.
  EXPECT_EQ(Segment(1).StartMember, 1);
  EXPECT_EQ(Segment(6).EndMember, 1);
  std::multiset<int> numbers;
  for (const RoofSegment& g : s.RoofSegments.Nodes) {
    numbers.insert(g.StartMember);
    for (const Rafter& r : g.Rafters.Nodes) numbers.insert(r.MemberNumber);
  }
  for (const Ridge& r : s.Ridges.Nodes) numbers.insert(r.MemberNumber);
  for (const PlanSide& side : s.PlanSides.Nodes) numbers.insert(side.GutterMember);
  // 6 corners, 6 rafters, 2 ridges, 6 eaves sides: 1 .. 20, each once.
  EXPECT_EQ(numbers.size(), 20u);
  EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 20u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 20);

  // The Victorian's ring starts with the wall, no facet: numbering runs to
  // the end, and the ridge and gutters follow.
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(2, {3, 0, 0, 0, 0}));
  EXPECT_EQ(Segment(2).StartMember, 1);
  EXPECT_EQ(Segment(6).EndMember, 6);
  EXPECT_EQ(CurrentStructure().Ridges.Nodes.front().MemberNumber, 7);
  EXPECT_EQ(GetListNode(CurrentStructure().PlanSides, 1)->GutterMember, 0);  // the wall
  EXPECT_EQ(GetListNode(CurrentStructure().PlanSides, 2)->GutterMember, 8);
}

TEST_F(StructureTest, ARoofLightSpansTwoRafters) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  RoofSegment& front = Segment(3);
  Rafter& a = GetNewLink(front.Rafters);
  a.Position = 1000;
  a.RoofLightStart = 500;
  a.RoofLightLength = 1000;
  GetNewLink(front.Rafters).Position = 1600;
  UpdateSegmentGeometry(front);
  const Rafter& b = front.Rafters.Nodes.back();
  ASSERT_EQ(a.RoofLight, 1);
  // At 500 and 1500 of the rafter's 2605.91 from its foot, on both rafters.
  const double t1 = 500 / a.Length, t2 = 1500 / a.Length;
  ExpectPoint(a.RoofLightPoints[0], -1000, a.Foot.Y + t1 * 2500, a.Foot.Z + t1 * (a.Top.Z - a.Foot.Z), 1e-6);
  ExpectPoint(a.RoofLightPoints[1], -1000, a.Foot.Y + t2 * 2500, a.Foot.Z + t2 * (a.Top.Z - a.Foot.Z), 1e-6);
  ExpectPoint(a.RoofLightPoints[2], -400, b.Foot.Y + t1 * 2500, a.RoofLightPoints[0].Z, 1e-6);
  ExpectPoint(a.RoofLightPoints[3], -400, b.Foot.Y + t2 * 2500, a.RoofLightPoints[1].Z, 1e-6);
  EXPECT_EQ(b.RoofLight, 0);  // the last rafter has none to span to

}

TEST_F(StructureTest, ARafterOfNoLengthHoldsNoRoofLight) {
  // A facet whose start top point stands over its eave start: a fixed
  // rafter of the start half at position 0 runs from the eave start to
  // itself.
  RoofSegment& s = GetNewLink(CurrentStructure().RoofSegments);
  s.Active = s.TopEdge = 1;
  s.EaveStart = {0, 0, 2000};
  s.EaveEnd = {3000, 0, 2000};
  s.StartTop = {0, 0, 2000};
  s.EndTop = {3000, 1500, 3000};
  s.TopEdgePlanLength = 100;
  Rafter& r = GetNewLink(s.Rafters);
  r.Kind = RafterFixed;
  r.RoofLightStart = 100;
  r.RoofLightLength = 500;
  GetNewLink(s.Rafters).Position = 1000;
  CurrentStructure().BaseHeight = 2200;
  CalcRafterEnds(s);
  EXPECT_NEAR(Distance3D(r.Foot, r.Top), 0, 1e-9);
  EXPECT_EQ(r.RoofLight, 0);
  for (const Point3D& p : r.RoofLightPoints) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Z));
}

TEST_F(StructureTest, MirroredRaftersAndTheirMarks) {
  RoofSegment s;
  s.TotalLength = 4000;
  s.RafterMark = 1;
  for (double p : {500.0, 3500.0}) {
    Rafter& r = GetNewLink(s.Rafters);
    r.Position = p;
    r.Mark = 1;
  }
  MirrorRafters(s);
  EXPECT_EQ(s.Rafters.Nodes.front().Position, 3500);
  EXPECT_EQ(s.Rafters.Nodes.back().Position, 500);
  ClearRafterMarks(s);
  EXPECT_EQ(s.RafterMark, 0);
  for (const Rafter& r : s.Rafters.Nodes) EXPECT_EQ(r.Mark, 0);
  double x = 0;
  Lerp3(x, 100, 300, 0.25);
  EXPECT_DOUBLE_EQ(x, 150);
}

}  // namespace
}  // namespace kelvor
