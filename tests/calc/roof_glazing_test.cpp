// The glazing of the hand-worked lean-to of 3000 x 2000 (its geometry is
// worked in the lean-to test) and the choice of the aperture shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/roof/glazing_shapes.h"
#include "calc/roof/roof_glazing.h"
#include "model/roof_system_setup.h"
#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

// The rafters are 2130.421 long from the eave to the wall plate, at a pitch
// of 20.15205; their sloped overhang is 172.753. The eave's glass line lies
// tan(pitch) x the rafter depth less the sloped overhang inside the eave:
// 0.366975 x 62 - 172.753 = -150.001, so the glass runs 150.001 beyond it;
// the wall plate's glazing pivots are 0, so the glass reaches the top.
constexpr double GlassHeight = 2130.421 + 150.001;
// Between two rafters 600 apart, each 60 wide with its glass line at its
// half width: 600 - 2 x 30 = 540. At a verge the rafter carrying the edge
// keeps the glass its whole width, 60, away: 600 - 30 - 60 = 510.
constexpr double InnerWidth = 540;
constexpr double VergeWidth = 510;
constexpr int16_t ChamferedBeadWhite = 13;

class RoofGlazingTest : public RoofMembersTest {
 public:
  void SetUp() override {
    RoofMembersTest::SetUp();
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
    ApplyRoofSystem();  // the facets' glass, as a new structure has it
    CurrentStructure().GlazedRoof = 1;
    for (double p : {600.0, 1200.0, 1800.0, 2400.0}) PlaceRafter(3, p);
    RunRoofPasses();
    RunRoofMemberSteps();
    InitBDList();
  }
  static std::vector<PartsListEntry> Panes() {
    std::vector<PartsListEntry> panes;
    for (const PartsListEntry& e : WalkBDList())
      if (e.Kind == EntryGlassPane) panes.push_back(e);
    return panes;
  }
  static SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber); }
};

TEST_F(RoofGlazingTest, EachApertureBetweenTheRaftersIsGlazedToItsGlassLine) {
  DoGlass();
  std::vector<PartsListEntry> panes = Panes();
  ASSERT_EQ(panes.size(), 5u);
  const double widths[] = {VergeWidth, InnerWidth, InnerWidth, InnerWidth, VergeWidth};
  double area = 0;
  for (std::size_t k = 0; k < panes.size(); ++k) {
    const GlassDetail& g = panes[k].Glass;
    EXPECT_EQ(panes[k].Component, -static_cast<int16_t>(k + 1));  // the glass entry's own sign
    EXPECT_EQ(g.Present, 1);
    EXPECT_GT(g.GlassType, 0) << k;
    // A rectangle: across, up, across, up.
    EXPECT_NEAR(g.Sides[0], widths[k], 0.01) << k;
    EXPECT_NEAR(g.Sides[1], GlassHeight, 0.01) << k;
    EXPECT_NEAR(g.Sides[2], widths[k], 0.01) << k;
    EXPECT_NEAR(g.Sides[3], GlassHeight, 0.01) << k;
    EXPECT_NEAR(g.OwnArea, widths[k] * GlassHeight / 1e6, 0.0001) << k;
    area += g.OwnArea;
  }
  // 2 x 510 x 2280.422 + 3 x 540 x 2280.422 = 6.020314 square metres.
  EXPECT_NEAR(area, 6.020314, 0.0001);
  EXPECT_EQ(RoofGlazing.ApertureCount, 5);
  EXPECT_EQ(RoofStep.Labour.GlazingPanels, 5);
  EXPECT_EQ(RoofStep.Labour.GlazingPanelsFirstKind, 5);
  EXPECT_EQ(RoofStep.Labour.GlazingPanelsSecondKind, 0);
  EXPECT_TRUE(RoofErrorsSet().empty());
}

TEST_F(RoofGlazingTest, TheGasketsRunRoundTheGlassOfEachAperture) {
  DoGlass();
  // The rafters and the wall plate have gaskets 4 and 4, the eave none: on
  // an inner aperture two gaskets each along both rafters and the top, as
  // long as the glass side they lie on, numbered minus the aperture.
  std::vector<double> lengths;
  for (const PartsListEntry& e : EntriesOf(GasketItem, -2)) lengths.push_back(std::round(e.Stock.CutLength));
  std::sort(lengths.begin(), lengths.end());
  EXPECT_EQ(lengths, (std::vector<double>{540, 540, 2280, 2280, 2280, 2280}));
}

TEST_F(RoofGlazingTest, BeadsRunAlongTheBeadLineOfEverySideThatHasABead) {
  // The rafters hold bead 1 with their bead line 10 beyond their side (the
  // glass line stays at it), the wall plate bead 1 with its bead line at
  // the top, the eave no bead and its bead line 30 inside the eave less the
  // sloped overhang: 30 - 172.753 = -142.753. An inner aperture's bead line
  // is 600 - 2 x (30 + 10) = 520 across and 2130.421 + 142.753 = 2273.174
  // up the rafters.
  for (const Rafter& r : Segment(3).Rafters.Nodes) {
    SetupRecord& rafter = *TableRecord(SetupTables.Rafters, r.SetupNumber);
    SetRealField(rafter, RafterRec::A16, 10);
    SetInt16Field(rafter, RafterRec::A3, 1);
    SetInt16Field(rafter, RafterRec::A4, 1);
  }
  SetInt16Field(*TableRecord(SetupTables.RidgeWallPlates, Segment(3).RoofCalc.RidgeSetup), RidgeWallPlateRec::W38, 1);
  SetRealField(Roof(), RoofSystemRec::WallPlateValues + 2 * RealBytes, 30);
  DoGlass();
  // The demo's chain of beads from record 1 gives the white bead of the
  // lean-to's 24 mm unit: stock item 13.
  std::vector<double> lengths;
  for (const PartsListEntry& e : EntriesOf(ChamferedBeadWhite, -2)) lengths.push_back(e.Stock.CutLength);
  std::sort(lengths.begin(), lengths.end());
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_NEAR(lengths[0], 520, 0.01);
  EXPECT_NEAR(lengths[1], 2273.174, 0.01);
  EXPECT_NEAR(lengths[2], 2273.174, 0.01);
  // The glass keeps to its own line: 540 across.
  EXPECT_NEAR(Panes()[1].Glass.Sides[0], InnerWidth, 0.01);
  EXPECT_EQ(RoofErrorByte(RoofGlazingError2), 0);
}

TEST_F(RoofGlazingTest, AFacetWithoutRaftersIsOneAperture) {
  Segment(3).Rafters.Nodes.clear();
  DoGlass();
  std::vector<PartsListEntry> panes = Panes();
  ASSERT_EQ(panes.size(), 1u);
  // 3000 less the verge rafters' 60 at each end.
  EXPECT_NEAR(panes[0].Glass.Sides[0], 2880, 0.01);
  EXPECT_NEAR(panes[0].Glass.Sides[1], GlassHeight, 0.01);
}

TEST_F(RoofGlazingTest, TheSecondGlazingKindIsCountedApartAndNotPriced) {
  CurrentStructure().GlazedRoof = 0;
  DoGlass();
  EXPECT_EQ(RoofStep.Labour.GlazingPanelsFirstKind, 0);
  EXPECT_EQ(RoofStep.Labour.GlazingPanelsSecondKind, 5);
  for (const PartsListEntry& pane : Panes()) EXPECT_EQ(pane.PartValue1, 0);
}

TEST_F(RoofGlazingTest, AFacetThatIsNotProperHasItsGasketsButNoGlass) {
  Segment(3).Proper = 0;
  DoGlass();
  EXPECT_TRUE(Panes().empty());
  EXPECT_EQ(EntriesOf(GasketItem, -2).size(), 6u);
}

TEST_F(RoofGlazingTest, ASecondGlassLineOfItsOwnGivesEachApertureASecondPane) {
  // A unit type with a second glass, but every second glass line on its
  // glass line: one pane each.
  SetFlagField(*TableRecord(SetupTables.UnitTypes, Segment(3).UnitType), UnitTypeRec::U2, true);
  DoGlass();
  EXPECT_EQ(Panes().size(), 5u);
  // The wall-plate facets' second glass line at the eave 20 inside the
  // first: a second pane each.
  SetRealField(Roof(), RoofSystemRec::WallPlateValues + RealBytes, 20);
  InitBDList();
  DoGlass();
  std::vector<PartsListEntry> panes = Panes();
  ASSERT_EQ(panes.size(), 10u);
  // Each aperture's first pane, then its second: 20 shorter, not present.
  EXPECT_EQ(panes[0].Glass.Present, 1);
  EXPECT_EQ(panes[1].Glass.Present, 0);
  EXPECT_NEAR(panes[1].Glass.Sides[1], GlassHeight - 20, 0.01);
  EXPECT_EQ(panes[1].Component, panes[0].Component);
}

TEST_F(RoofGlazingTest, ARoofLightSplitsItsApertureIntoThree) {
  // A light 500 below the top of the rafter at 1200 reaching 800 down the
  // slope towards the rafter at 1800.
  SetInt16Field(Roof(), RoofSystemRec::RoofLights, 1);
  SetInt16Field(Roof(), RoofSystemRec::RoofLights + Int16Bytes, 1);
  Rafter& r = *std::next(Segment(3).Rafters.Nodes.begin());
  r.RoofLightStart = 500;
  r.RoofLightLength = 800;
  DoRLS();
  InitBDList();
  DoGlass();
  std::vector<PartsListEntry> panes = Panes();
  ASSERT_EQ(panes.size(), 7u);
  // The pane above the light, the light's own pane, the pane below it.
  EXPECT_NEAR(panes[2].Glass.Sides[1], 500, 0.01);
  EXPECT_NEAR(panes[3].Glass.Sides[1], 800, 0.01);
  EXPECT_NEAR(panes[4].Glass.Sides[1], 2130.421 - 500 - 800 + 150.001, 0.01);
  EXPECT_EQ(RoofGlazing.ApertureCount, 7);
  // The panes above and below the light are rectangles between the glass
  // lines of the two rafters, 540 wide.
  for (int k : {2, 4}) {
    const GlassDetail& g = panes[static_cast<std::size_t>(k)].Glass;
    const double height = k == 2 ? 500 : 2130.421 - 500 - 800 + 150.001;
    EXPECT_NEAR(g.Sides[0], InnerWidth, 0.01) << k;
    EXPECT_NEAR(g.Sides[2], InnerWidth, 0.01) << k;
    EXPECT_NEAR(g.Sides[3], height, 0.01) << k;
    EXPECT_NEAR(g.OwnArea, InnerWidth * height / 1e6, 0.0001) << k;
  }
}

TEST_F(RoofGlazingTest, EachFacetHasAnEavesBarFromTheListOfItsTopsKind) {
  // The roof system's first lists of the ridge zone (at 630), the wall
  // plate zone (726) and the splay zone (822) are the eaves bars of facets
  // under a double-sided ridge, under a single-sided one, and without a top
  // edge: here items 97, 99 and 98.
  auto eavesBars = [] {
    for (auto [offset, item] : {std::pair{630, 97}, {726, 99}, {822, 98}}) {
      ItemLinkList& list = ListAt(Roof(), RoofSystemLayout, offset);
      FreeItemLinks(list);
      AppendItemLink(list, Link(static_cast<int16_t>(item)));
    }
  };
  eavesBars();
  // The lean-to's front, under its wall plate: 3000 between its gables, the
  // overhang turning no corner (90 degrees: tan 0).
  DoGlass();
  std::vector<PartsListEntry> bar = EntriesOf(99);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(bar[0].Stock.CutLength, 3000, 0.001);
  EXPECT_EQ(std::make_tuple(bar[0].Stock.Reference, bar[0].FlagByte, bar[0].Stock.EndCode1, bar[0].Stock.EndCode2),
            std::make_tuple(1, 2, 3, 3));
  EXPECT_TRUE(EntriesOf(97).empty());
  EXPECT_TRUE(EntriesOf(98).empty());
  // The Edwardian: its front a triangle, 4000 along the eave and longer at
  // each 45 degree corner by its overhang x tan 45; its sides under the
  // double-sided ridge, 3500 along the eave, at the wall by 0 (a corner of
  // 90) and at the hip by the overhang.
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  ApplyRoofSystem();
  CurrentStructure().GlazedRoof = 1;
  RunRoofPasses();
  RunRoofMemberSteps();
  InitBDList();
  eavesBars();  // the roof system's own record came back with the new structure
  DoGlass();
  bar = EntriesOf(98);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(bar[0].Stock.CutLength, 4000 + 2 * Segment(3).HorizontalOverhang, 0.001);
  std::vector<PartsListEntry> sides = EntriesOf(97);
  ASSERT_EQ(sides.size(), 2u);
  for (const PartsListEntry& e : sides) EXPECT_NEAR(e.Stock.CutLength, 3500 + Segment(2).HorizontalOverhang, 0.001);
  EXPECT_NEAR(Segment(4).HorizontalOverhang, Segment(2).HorizontalOverhang, 1e-6);
}

// A walk at one aperture: the current rafter's class (or the last aperture)
// and the previous member's (or the facet's start corner).
GlazingWalk WalkAt(bool apex, RafterClass current, RafterClass previous, bool first, bool last = false) {
  GlazingWalk w;
  w.Apex = apex;
  w.Last = last;
  w.Current.Class = current;
  w.Previous.StartCorner = first;
  w.Previous.Class = previous;
  return w;
}

TEST(ApertureRowTest, TheShapeFollowsTheMembersEitherSideAndTheFacetsTop) {
  using RC = RafterClass;
  using AR = ApertureRow;
  struct Case {
    bool Apex;
    RC Current;
    RC Previous;
    bool First;
    bool Last;
    AR Row;
  } cases[] = {
      {false, RC::K35, RC::None, true, false, AR::FA},  {false, RC::K35, RC::K35, false, false, AR::A},
      {false, RC::K35, RC::K2S, false, false, AR::B},   {false, RC::K35, RC::K4S, false, false, AR::C},
      {true, RC::K35, RC::None, true, false, AR::FD},   {true, RC::K35, RC::K35, false, false, AR::E},
      {true, RC::K35, RC::K2S, false, false, AR::D},    {false, RC::K2S, RC::K2S, false, false, AR::F},
      {true, RC::K2S, RC::None, true, false, AR::FF},   {false, RC::K2, RC::K4S, false, false, AR::J},
      {true, RC::K2, RC::K2, false, false, AR::I},      {true, RC::K2, RC::K35, false, false, AR::L},
      {false, RC::K4S, RC::None, true, false, AR::FM},  {false, RC::K4, RC::K4S, false, false, AR::Q},
      {false, RC::None, RC::None, true, true, AR::W},   {true, RC::None, RC::None, true, true, AR::Z},
      {false, RC::None, RC::K35, false, true, AR::R},   {true, RC::None, RC::K35, false, true, AR::X},
      {true, RC::None, RC::K2, false, true, AR::T},     {false, RC::None, RC::K4, false, true, AR::V},
      // Pairs that build nothing.
      {true, RC::K4S, RC::None, true, false, AR::None}, {false, RC::K4S, RC::K2S, false, false, AR::None},
      {false, RC::K2S, RC::K35, false, false, AR::None}, {false, RC::K4S, RC::K35, false, false, AR::None},
      {false, RC::None, RC::K35, false, false, AR::None}, {false, RC::K35, RC::None, false, false, AR::None},
      {true, RC::None, RC::K4, false, true, AR::None},
  };
  for (const Case& c : cases) {
    GlazingWalk w = WalkAt(c.Apex, c.Current, c.Previous, c.First, c.Last);
    EXPECT_EQ(SelectApertureRow(w), c.Row) << static_cast<int>(c.Current) << " after "
                                           << static_cast<int>(c.Previous) << (c.Apex ? " apex" : " edge");
  }
}

}  // namespace
}  // namespace kelvor
