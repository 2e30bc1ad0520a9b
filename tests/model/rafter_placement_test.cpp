// Where automatic rafters go: spread at the roof system's spacing, at
// fractions of the hips, under the joints of the windows below, at bell
// ends; and rafters rescaled to a facet's new length.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "foundation/float6.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/bell_end_rafters.h"
#include "model/editor_hooks.h"
#include "model/rafter_placement.h"
#include "model/plan_passes.h"
#include "model/shape_search.h"
#include "model/side_editing.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/structure_setup.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

std::vector<double> Positions(const RoofSegment& s) {
  std::vector<double> v;
  for (const Rafter& r : s.Rafters.Nodes) v.push_back(r.Position);
  return v;
}

// The rafters stand at Expected, to a millionth of a millimetre (the
// cosines are of degrees).
void ExpectPositions(const RoofSegment& s, const std::vector<double>& expected) {
  std::vector<double> v = Positions(s);
  ASSERT_EQ(v.size(), expected.size()) << ::testing::PrintToString(v);
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 1e-6) << i;
}

// A facet of total length and length L, no extensions, running at 0
// degrees, with a top edge and no hips.
RoofSegment Facet(double l) {
  RoofSegment s;
  s.TotalLength = s.Length = l;
  s.TopEdge = 1;
  s.Active = 1;
  s.AutoRafters = 1;
  return s;
}

SetupRecord& DemoRoofSystem() { return *TableRecord(SetupTables.RoofSystems, 1); }

class RafterPlacementTest : public test::StructureTest {
 public:
  void SetUp() override {
    StructureTest::SetUp();
    CurrentStructure().RoofSystemNumber = 1;
    InitEditorHooks();
  }
  void TearDown() override {
    InitEditorHooks();
    StructureTest::TearDown();
  }
  // The demo Edwardian (shape 3) set up as a new conservatory.
  void SetUpEdwardian() { SetUpType(2, 3); }
};

TEST_F(RafterPlacementTest, SpacedRaftersTakeEvenGapsOfAtMostTheSpacing) {
  // 3000 at 700: 3000 / 700 = 4.3, so 5 gaps of 600.
  RoofSegment s = Facet(3000);
  DoAutoDistance(s, 700);
  EXPECT_EQ(Positions(s), (std::vector<double>{600, 1200, 1800, 2400}));
  // With the roof system's hip offset of 250 and insets of 50 at two hips:
  // rafters at 300 and 3000 - 300, the 2400 between in 4 gaps of 600.
  SetFlagField(DemoRoofSystem(), RoofSystemRec::AddDistributionAllowance, true);
  SetRealField(DemoRoofSystem(), RoofSystemRec::DistributionAllowance, 250);
  RoofSegment h = Facet(3000);
  h.HipAtStart = h.HipAtEnd = 1;
  h.StartInset = h.EndInset = 50;
  DoAutoDistance(h, 700);
  EXPECT_EQ(Positions(h), (std::vector<double>{300, 900, 1500, 2100, 2700}));
  // The rafters are spread over the total length, from the start of the
  // start extension: a facet 3000 along its eave with extensions of 500
  // spans 4000, 6 gaps at most 700 apart: 4000 = 6 x 666 + 4, the 4 extra
  // millimetres to the outer gaps from both ends, 667, 667, 666, 666, 667,
  // 667. The last rafter, at 3333, lies past the end extension less 200
  // (3000 + 500 - 200) and is refused.
  RoofSegment extended = Facet(3000);
  extended.StartExtension = extended.EndExtension = 500;
  extended.TotalLength = 4000;
  DoAutoDistance(extended, 700);
  EXPECT_EQ(Positions(extended), (std::vector<double>{667, 1334, 2000, 2666}));
  // Nothing to span: no rafters (and no division by the spacing).
  RoofSegment none = Facet(300);
  none.StartInset = none.EndInset = 200;
  none.HipAtStart = none.HipAtEnd = 1;
  DoAutoDistance(none, 700);
  EXPECT_TRUE(none.Rafters.Nodes.empty());
  RoofSegment zero = Facet(3000);
  DoAutoDistance(zero, 0);
  EXPECT_TRUE(zero.Rafters.Nodes.empty());
  // A spacing far below a millimetre takes gaps of 1 mm: every 200 mm a
  // rafter, the others too close; no gap array of billions.
  RoofSegment fine = Facet(3000);
  DoAutoDistance(fine, 1e-7);
  std::vector<double> every200;
  for (double x = 200; x <= 2800; x += 200) every200.push_back(x);
  EXPECT_EQ(Positions(fine), every200);
}

TEST_F(RafterPlacementTest, RaftersKeep200MillimetresApartAndFromTheEnds) {
  RoofSegment s = Facet(3000);
  EXPECT_TRUE(AddRafter(s, 1000, 0));
  EXPECT_FALSE(AddRafter(s, 1199, 0));
  EXPECT_TRUE(AddRafter(s, 1200, 0));
  EXPECT_FALSE(AddRafter(s, 801, 0));
  EXPECT_FALSE(AddRafter(s, 199, 0));
  EXPECT_TRUE(AddRafter(s, 2800, 1));
  EXPECT_FALSE(AddRafter(s, 2801, 0));
  EXPECT_EQ(s.Rafters.Nodes.back().Creator, 1);
  EXPECT_EQ(s.Rafters.Nodes.back().Kind, RafterCommon);
  // A start extension of 150 lets a rafter stand from 200 - 150 = 50 on.
  RoofSegment e = Facet(3000);
  e.StartExtension = 150;
  EXPECT_FALSE(AddRafter(e, 49.9, 0));
  EXPECT_TRUE(AddRafter(e, 50, 0));
}

TEST_F(RafterPlacementTest, HipSetsPlaceRaftersAtFractionsOfTheHip) {
  // Percentages 25, 50 and 0 on a hip of true length 3000 at 60 degrees:
  // 3000 cos 60 = 1500 along the facet, so 375 and 750.
  RoofSegment s = Facet(4000);
  s.TrueStartEdgeLength = 3000;
  s.TrueStartCornerAngle = 60;
  bool placed = false;
  PlaceHipSet(s, true, HipSet{2000, {25, 50, 0}}, placed);
  EXPECT_TRUE(placed);
  ExpectPositions(s, {375, 750});
  // At the end the fractions are measured back from the total length.
  s.TrueEndEdgeLength = 3000;
  s.TrueEndCornerAngle = 60;
  PlaceHipSet(s, false, HipSet{2000, {25, 0, 0}}, placed);
  EXPECT_NEAR(s.Rafters.Nodes.back().Position, 4000 - 375, 1e-6);
  // A set needs a hip longer than its minimum and a corner below 90.
  for (auto [edge, angle, expected] : {std::tuple{2000.0, 60.0, false}, std::tuple{2000.5, 60.0, true},
                                       std::tuple{3000.0, 90.0, false}}) {
    RoofSegment t = Facet(4000);
    t.TrueStartEdgeLength = edge;
    t.TrueStartCornerAngle = angle;
    PlaceHipSet(t, true, HipSet{2000, {10, 0, 0}}, placed);
    EXPECT_EQ(placed, expected) << edge << " " << angle;
  }
  // A position the rules refuse still counts as placed, so that the next
  // set is not tried.
  RoofSegment u = Facet(4000);
  u.TrueStartEdgeLength = 3000;
  u.TrueStartCornerAngle = 60;
  AddRafter(u, 400, 0);
  DistributeWithHipSets(u, 0, {HipSet{2000, {25, 0, 0}}, HipSet{0, {50, 0, 0}}, HipSet{}});
  EXPECT_EQ(Positions(u), (std::vector<double>{400}));
  // A set that places nothing leaves the next one to try.
  RoofSegment v = Facet(4000);
  v.TrueStartEdgeLength = 1500;
  v.TrueStartCornerAngle = 60;
  DistributeWithHipSets(v, 0, {HipSet{2000, {25, 0, 0}}, HipSet{1000, {50, 0, 0}}, HipSet{}});
  ExpectPositions(v, {375});
}

TEST_F(RafterPlacementTest, ATriangularFacetLongerThanItsCentreLengthGetsACentreRafter) {
  RoofSegment s = Facet(2500);
  s.TopEdge = 0;
  s.Spacing1[1] = 2000;  // no spacing, no hip sets: the centre rafter only
  DistributeRafters(s);
  EXPECT_EQ(Positions(s), (std::vector<double>{1250}));
  RoofSegment t = Facet(1900);
  t.TopEdge = 0;
  t.Spacing1[1] = 2000;
  DistributeRafters(t);
  EXPECT_TRUE(t.Rafters.Nodes.empty());
  // With a top edge the second block spaces them, sorted.
  RoofSegment u = Facet(3000);
  u.Spacing2[0] = 700;
  u.TrueStartEdgeLength = 3000;
  u.TrueStartCornerAngle = 60;
  u.Spacing2[1] = 1000;
  u.Spacing2[2] = 25;
  DistributeRafters(u);
  ExpectPositions(u, {375, 600, 1200, 1800, 2400});
}

TEST_F(RafterPlacementTest, JointRaftersStandUnderTheBayPolesConnectingPiecesAndBars) {
  SetUpEdwardian();
  Structure& st = CurrentStructure();
  PlanSide& front = *GetListNode(st.PlanSides, 3);
  RoofSegment& facet = *GetListNode(st.RoofSegments, 3);
  // The front's one window (3910 wide between deductions of 45) given a
  // mullion 1000 from its left.
  Module& m = *SideModule(front, 1);
  test::MakeGrid(m.Boxes, {0, 1000, m.Window.Width}, {0, m.Window.Height});
  facet.RaftersUnderJoints = 1;
  // By hand: the front's facet is hipped at both ends, 4000 long with no
  // extensions or corner distances, so a rafter stands from 200 to 3800.
  // Of the corner pole's middle at 45 / 2 = 22.5, the mullion at 45 + 1000
  // = 1045 and the far pole's middle at 45 + 3910 + 45 / 2 = 3977.5, only
  // the mullion's is inside.
  ASSERT_NEAR(facet.Length, 4000, 1e-6);
  ASSERT_NEAR(facet.TotalLength, 4000, 1e-6);
  ASSERT_NEAR(facet.StartCornerDistance + facet.EndCornerDistance, 0, 1e-6);
  SetSegmentRafters(facet);
  EXPECT_EQ(Positions(facet), (std::vector<double>{1045}));
  // Sides numbered right to left are measured from the facet's end and the
  // rafters turned round: the mullion, 1000 from the window's right, lands
  // at total length - (end extension + 45 + 1000).
  st.RightToLeft = 1;
  SetSegmentRafters(facet);
  std::vector<double> turned = Positions(facet);
  EXPECT_TRUE(std::is_sorted(turned.begin(), turned.end()));
  EXPECT_NE(std::find_if(turned.begin(), turned.end(),
                         [&](double x) { return RealEqual(x, facet.TotalLength - (facet.EndExtension + 1045)); }),
            turned.end());
}

TEST_F(RafterPlacementTest, SidesNumberedEitherWayPutJointRaftersInTheSamePlaces) {
  // The Edwardian's front cut into two sides of 2000 under its one facet,
  // each with a window of 2000 - 45 - 25 = 1930 between the corner post (45)
  // and the adjustable pole (25) at the straight joint, a mullion at its
  // middle. Measured from the facet's end and turned round once, the
  // rafters of sides numbered right to left stand where those of sides
  // numbered left to right do: under the joint and the two mullions.
  SetUpEdwardian();
  Structure& st = CurrentStructure();
  PlanSide& front = *GetListNode(st.PlanSides, 3);
  front.Length = 2000;
  PlanSide& second = InsertSide(&front, 2000, 180, 0, 0, 3, false, false, false, false);
  for (PlanSide* side : {&front, &second}) {
    Module& m = *SideModule(*side, 1);
    m.Window.Width = 1930;
    m.Blank = 0;
    test::MakeGrid(m.Boxes, {0, 965, 1930}, {0, 2000});
  }
  UpdatePlanSides();
  bool changed = false;
  ChooseBayPoles(changed);
  ASSERT_EQ(front.StartDeduction, 45);
  ASSERT_EQ(front.EndDeduction, 25);
  ASSERT_EQ(second.StartDeduction, 25);
  ASSERT_EQ(second.EndDeduction, 45);
  RoofSegment& facet = *GetListNode(st.RoofSegments, 3);
  facet.RaftersUnderJoints = 1;
  SetSegmentRafters(facet);
  const std::vector<double> leftToRight = Positions(facet);
  const double e = facet.StartExtension;
  ExpectPositions(facet, {e + 45 + 965, e + 1987.5, e + 2025 + 965});
  st.RightToLeft = 1;
  SetSegmentRafters(facet);
  ExpectPositions(facet, leftToRight);
}

TEST_F(RafterPlacementTest, AJointRafterStandsAtTheMiddleOfTheJunctionBetweenTwoModules) {
  SetUpEdwardian();
  Structure& st = CurrentStructure();
  PlanSide& front = *GetListNode(st.PlanSides, 3);
  {
    const Module& one = *SideModule(front, 1);
    ASSERT_TRUE(SetNumModules(front, 2, "", one.Boxes, one.Window, one.StyleIndex));
  }
  // Two plain windows, 1900 and 1980 wide, joined by a junction of 30.
  Module& a = *SideModule(front, 1);
  Module& b = *SideModule(front, 2);
  a.Window.Width = 1900;
  a.JunctionAllowance = 30;
  b.Window.Width = 1980;
  for (Module* m : {&a, &b}) {
    m->Blank = 0;
    test::MakeGrid(m->Boxes, {0, m->Window.Width}, {0, 2000});
  }
  RoofSegment& facet = *GetListNode(st.RoofSegments, 3);
  facet.RaftersUnderJoints = 1;
  SetSegmentRafters(facet);
  // By hand: the poles' middles at 45 / 2 = 22.5 and 45 + 1900 + 30 + 1980
  // + 45 / 2 = 3977.5 lie within 200 of the facet's ends; the junction's
  // middle is 45 + 1900 + 30 / 2 = 1960 along.
  ExpectPositions(facet, {1960});
}

TEST_F(RafterPlacementTest, TurningJointRaftersRoundLeavesTheBellEndsRafterBelowItsHip) {
  // The demo Victorian with a bow of 3: the side frame's facet 2, 2400 long,
  // runs from the house wall to the bow's hip, which reaches 745.6 into it;
  // the demo bell end sets its rafter 400 below the hip: 2400 - 745.6 -
  // 400 = 1254.4 along the facet, whichever way the sides are numbered.
  CompileDemoShapes();
  InitStructureSetup();
  StructureTable.DesignMode = 5;
  StructureSetup.ShapeNumber = 2;
  StructureSetup.Entered = StructureSetup.Search = {3, 0, 0, 0, 0};
  ASSERT_TRUE(SetupConsBay(1, [] {}));
  Structure& st = CurrentStructure();
  PlanSide& side = *GetListNode(st.PlanSides, 2);
  RoofSegment& facet = *GetListNode(st.RoofSegments, 2);
  ASSERT_NEAR(facet.TotalLength, 2400, 1e-6);
  ASSERT_NEAR(facet.EndInset, 745.6, 0.05);
  // The side's window given a mullion 600 from its left.
  Module& m = *SideModule(side, 1);
  test::MakeGrid(m.Boxes, {0, 600, m.Window.Width}, {0, m.Window.Height});
  facet.RaftersUnderJoints = 1;
  const double atHip = 2400 - facet.EndInset - 400;
  auto expectBellEndRafterAtHip = [&] {
    std::vector<double> v;
    for (const Rafter& r : facet.Rafters.Nodes)
      if (r.Creator == 1) v.push_back(r.Position);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0], atHip, 1e-6);
  };
  SetSegmentRafters(facet);
  expectBellEndRafterAtHip();
  EXPECT_NE(std::find_if(facet.Rafters.Nodes.begin(), facet.Rafters.Nodes.end(),
                         [&](const Rafter& r) {
                           return RealEqual(r.Position, facet.StartExtension + side.StartDeduction + 600);
                         }),
            facet.Rafters.Nodes.end());
  // Numbered right to left, the joints are measured from the facet's end
  // and turned round; the bell end's rafter is not among them.
  st.RightToLeft = 1;
  SetSegmentRafters(facet);
  expectBellEndRafterAtHip();
  EXPECT_NE(std::find_if(facet.Rafters.Nodes.begin(), facet.Rafters.Nodes.end(),
                         [&](const Rafter& r) {
                           return RealEqual(r.Position,
                                            facet.TotalLength - (facet.EndExtension + side.EndDeduction + 600));
                         }),
            facet.Rafters.Nodes.end());
}

TEST_F(RafterPlacementTest, OnlyAnAutomaticFacetOfARoofWithRaftersIsRebuilt) {
  static int changes = 0;
  changes = 0;
  EditorHooks.MarkDesignChanged = [] { ++changes; };
  RoofSegment s = Facet(3000);
  s.SpacedRafters = 1;
  s.Spacing2[0] = 700;
  AddRafter(s, 1000, 0);
  SetSegmentRafters(s);
  EXPECT_EQ(Positions(s), (std::vector<double>{600, 1200, 1800, 2400}));
  EXPECT_EQ(changes, 1);
  // Placed by hand, not active, no facet, flat roofing, or no roof system:
  // left as it is.
  for (int k = 0; k < 5; ++k) {
    RoofSegment t = Facet(3000);
    t.SpacedRafters = 1;
    t.Spacing2[0] = 700;
    AddRafter(t, 1000, 0);
    if (k == 0) t.AutoRafters = 0;
    if (k == 1) t.Active = 0;
    if (k == 2) t.NotAFacet = 1;
    if (k == 3) SetInt16Field(DemoRoofSystem(), RoofSystemRec::FlatRoof, 1);
    if (k == 4) CurrentStructure().RoofSystemNumber = 0;
    SetSegmentRafters(t);
    EXPECT_EQ(Positions(t), (std::vector<double>{1000})) << k;
  }
  EXPECT_EQ(changes, 1);
}

TEST_F(RafterPlacementTest, RescaledRaftersFollowTheNewLength) {
  RoofSegment s = Facet(3300);
  s.OldTotalLength = 3000;
  s.AutoRafters = 0;
  for (uint8_t kind : {1, 2, 3, 4, 5}) {
    Rafter& r = GetNewLink(s.Rafters);
    r.Position = 1000;
    r.Kind = kind;
  }
  RescaleSegmentRafters(s, false);
  for (const Rafter& r : s.Rafters.Nodes) {
    EXPECT_NEAR(r.Position, 1100, 1e-9);
    EXPECT_EQ(r.Kind, &r == &s.Rafters.Nodes.back() ? RafterFixed : RafterCommon);
  }
  // An automatic facet is rebuilt instead, unless forced; a facet without
  // an old length is left.
  s.AutoRafters = 1;
  RescaleSegmentRafters(s, false);
  EXPECT_NEAR(s.Rafters.Nodes.front().Position, 1100, 1e-9);
  RescaleSegmentRafters(s, true);
  EXPECT_NEAR(s.Rafters.Nodes.front().Position, 1210, 1e-9);
  s.OldTotalLength = 0;
  RescaleSegmentRafters(s, true);
  EXPECT_NEAR(s.Rafters.Nodes.front().Position, 1210, 1e-9);
}

// A fan entry with the angle accumulated before it.
void AddFanEntry(FanEntries& fan, int32_t segment, double angle) {
  AddPickItem("", fan.Entries, segment, true);
  EncodeFloat6(angle, fan.Entries.Nodes.back().Payload.data());
}

TEST_F(RafterPlacementTest, ABellEndSetUpSuitsItsFanAndGivesItsRafter) {
  SetUpEdwardian();
  SetupRecord& bell = *TableRecord(SetupTables.BellEnds, 1);
  SetByteField(bell, BellEndRec::B2, 2);
  SetByteField(bell, BellEndRec::B3, 4);
  SetFlagField(bell, BellEndRec::B5, true);   // a rafter at the end of a double-sided ridge
  SetFlagField(bell, BellEndRec::B6, false);  // none at a single-sided one
  SetFlagField(bell, BellEndRec::B7, true);
  SetRealField(bell, BellEndRec::B13, 400);
  for (int row = 1; row <= 2; ++row) {
    SetRealField(bell, BellEndRec::Row(row) + BellEndRow::M(11), 30.0 * (row - 1));
    SetRealField(bell, BellEndRec::Row(row) + BellEndRow::M(12), 30.0 * row);
  }
  LinkedList<RoofSegment>& ring = CurrentStructure().RoofSegments;
  RoofSegment& first = *GetListNode(ring, 3);
  RoofSegment& before = *GetListNode(ring, 2);
  FanEntries fan;
  fan.First = &first;
  fan.Count = 3;
  AddFanEntry(fan, 3, 0);
  AddFanEntry(fan, 4, 75);
  // The facet before the fan under a double-sided ridge: the flag for it.
  before.RidgeDoubleSided = 1;
  EXPECT_TRUE(BellEndRafterAtEnd(1, first, 2500));
  before.RidgeDoubleSided = 0;
  EXPECT_FALSE(BellEndRafterAtEnd(1, first, 2500));
  // No double-sided ridge beside (L 0): suits only with neither flag.
  EXPECT_FALSE(BellEndRafterAtEnd(1, first, 0));
  SetFlagField(bell, BellEndRec::B5, false);
  EXPECT_TRUE(BellEndRafterAtEnd(1, first, 0));
  // The fan: its count within 2 to 4, each entry's angle within its row.
  EXPECT_FALSE(BellEndSetupMatches(1, fan, 0));  // 75 is outside row 2's 30 to 60
  fan.Entries.Nodes.back().Payload = {};
  EncodeFloat6(40, fan.Entries.Nodes.back().Payload.data());
  EXPECT_TRUE(BellEndSetupMatches(1, fan, 0));
  fan.Count = 5;
  EXPECT_FALSE(BellEndSetupMatches(1, fan, 0));
  fan.Count = 3;
  EXPECT_EQ(FindBellEndSetup(fan, 0), 1);
  EXPECT_TRUE(BellEndHasRafters());
  // Its rafter stands 400 from the hip on a top edge longer than 600.
  double offset = 0;
  first.TopEdgePlanLength = 600.5;
  EXPECT_TRUE(BellEndOffset(1, first, offset));
  EXPECT_EQ(offset, 400);
  first.TopEdgePlanLength = 600;
  EXPECT_FALSE(BellEndOffset(1, first, offset));
  SetFlagField(bell, BellEndRec::B7, false);
  EXPECT_FALSE(BellEndOffset(1, first, offset));
  FreePickList(fan.Entries);
}

}  // namespace
}  // namespace kelvor
