// The demo installation's conservatory roofs calculated end to end: each
// demo type set up as the program sets up a new structure, its rafters
// placed, a site given on its technical set-up, and its roof calculated and
// checked by the roof step; then stored in the design library, loaded back
// and calculated again.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "calc/roof/glazing_apertures.h"
#include "calc/roof/roof_driver.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/technical_check.h"
#include "foundation/degree_maths.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "model/rafter_placement.h"
#include "model/structure_lists.h"
#include "setupdata/fixed_blocks.h"
#include "tests/calc/roof_test_support.h"
#include "tests/calc/site_fixtures.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using namespace test;

class DemoRoofCalcTest : public NewStructureTest, public ::testing::WithParamInterface<int> {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    StartCalculation(Top.Dir());
    ASSERT_TRUE(CompileSites(Top, ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/sites.txt")));
    FixedBlocks.Custom.RoofSetting = true;
    TechnicalCheck = TechnicalCheckState{};
    SetUpDemoType(DemoTypes[GetParam()]);
    SetAllRafters();
    // The technical set-up: a site in Kettering on level ground of open
    // country, the roof's top 3500 above the ground and 3000 out.
    Structure& st = CurrentStructure();
    st.SiteCode = "KETTERING";
    st.TechnicalWords = {1, 2};
    st.TechnicalValues = {3500, 3000};
  }
  void TearDown() override {
    FixedBlocks.Custom.RoofSetting = false;
    DesignLibraryInit();
    DesignSelectionInit();
    InitBDList();
    NewStructureTest::TearDown();
  }

  static std::vector<PartsListEntry> Panes() {
    std::vector<PartsListEntry> panes;
    for (const PartsListEntry& e : WalkBDList())
      if (e.Kind == EntryGlassPane) panes.push_back(e);
    return panes;
  }
};

void ExpectSameEntry(const PartsListEntry& a, const PartsListEntry& b, std::size_t k) {
  EXPECT_EQ(std::make_tuple(a.Kind, a.StockItem, a.Quantity, a.Component, a.FlagByte, a.Finish),
            std::make_tuple(b.Kind, b.StockItem, b.Quantity, b.Component, b.FlagByte, b.Finish))
      << "entry " << k;
  const double lengths[][2] = {{a.Stock.CutLength, b.Stock.CutLength}, {a.Stock.EndAngle1, b.Stock.EndAngle1},
                               {a.Stock.EndAngle2, b.Stock.EndAngle2}, {a.SecondLength, b.SecondLength},
                               {a.Labour, b.Labour},                   {a.PartValue1, b.PartValue1},
                               {a.PartValue2, b.PartValue2},           {a.Glass.OwnArea, b.Glass.OwnArea}};
  for (const auto& [x, y] : lengths) EXPECT_NEAR(x, y, 0.001) << "entry " << k;
  for (std::size_t i = 0; i < a.Glass.Sides.size(); ++i) EXPECT_NEAR(a.Glass.Sides[i], b.Glass.Sides[i], 0.001);
}

// The area of a facet's outline in space, E1 E2 T2 T1 (a triangle when the
// top is one point), by the cross products of its corners from E1.
double FacetArea(const RoofSegment& s) {
  const Point3D c[] = {s.EaveStart, s.EaveEnd, s.EndTop, s.StartTop};
  Point3D sum{};
  for (int k = 1; k + 1 < 4; ++k) {
    Point3D n = CrossProduct(SubVector(c[k], c[0]), SubVector(c[k + 1], c[0]));
    sum.X += n.X;
    sum.Y += n.Y;
    sum.Z += n.Z;
  }
  return std::sqrt(DotProduct(sum, sum)) / 2;
}

// The glazed area of the roof, by hand from its facets: each facet's own
// area and the strip of glass that runs down past its eave over the
// overhang, less the bars (60 wide, from the demo glazing bar) along every
// rafter and every verge rafter. The demo hips, ridge and wall plate keep
// the glass to their centre lines and the eave's glass line is the overhang
// along the slope less the rafter depth's rise (62 x tan(pitch)).
double AreaBetweenTheBars() {
  constexpr double Bar = 60, Depth = 62;
  double area = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Active || s.NotAFacet) continue;
    double plan = 0, slope = 0;
    EaveProjection(s, 90, s.Pitch, plan, slope);
    const double below = slope - std::tan(s.Pitch * M_PI / 180) * Depth;
    area += FacetArea(s) + s.TrueEaveLength * below;
    for (const Rafter& r : s.Rafters.Nodes) area -= Bar * (r.Length + below);
    if (s.GableAtStart || s.WallAtStart) area -= Bar * (s.TrueStartEdgeLength + below);
    if (s.GableAtEnd || s.WallAtEnd) area -= Bar * (s.TrueEndEdgeLength + below);
  }
  return area / 1e6;
}

TEST_P(DemoRoofCalcTest, TheRoofIsGlazedPricedAndPassesItsCheck) {
  CalcRoof(1, true);
  const Structure& st = CurrentStructure();
  EXPECT_TRUE(RoofErrorsSet().empty());
  EXPECT_EQ(st.TechnicalCheckBits, 0);
  EXPECT_TRUE(TechnicalCheck.FiguresAvailable);  // the beam and rafters were checked
  // Every aperture has its pane, found in the price list and priced.
  std::vector<PartsListEntry> panes = Panes();
  ASSERT_GT(RoofGlazing.ApertureCount, 0);
  EXPECT_EQ(static_cast<int>(panes.size()), RoofGlazing.ApertureCount);
  double glass = 0;
  for (const PartsListEntry& pane : panes) {
    EXPECT_GT(pane.Glass.GlassType, 0);
    EXPECT_GT(pane.Glass.Band, 0);
    EXPECT_GT(pane.PartValue2, 0);
    glass += pane.Glass.OwnArea;
  }
  EXPECT_NEAR(glass, AreaBetweenTheBars(), AreaBetweenTheBars() * 0.01);
  // The roof's parts and labour are in its totals, the glass in the glass
  // totals (priced by the rectangle round each pane that is not one).
  const ItemTypeRow& roof = ItemTypeTotals(ItemTypeRoof, 1);
  EXPECT_GT(roof[LevelTotalValue(ItemTypeRoof, 1)], 0);
  EXPECT_GT(roof[LevelTotalValue(ItemTypeRoof, 2)], roof[LevelTotalValue(ItemTypeRoof, 1)]);
  EXPECT_GT(roof[RowMinutes1], 0);
  EXPECT_GE(Totals.Glass[0][0].Area, glass);
}

TEST_P(DemoRoofCalcTest, TheStoredDesignCalculatesToTheSameParts) {
  CalcRoof(1, true);
  const std::vector<PartsListEntry> before = WalkBDList();
  const ItemTypeRow totals = ItemTypeTotals(ItemTypeRoof, 1);
  const GlassTotals glass = Totals.Glass[1][0];

  AllowFileGrowth();
  DesignLibraryInit();
  DesignSelectionInit();
  ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
  StructureTable.DesignMode = 5;
  DesignSelection.DesignName = "ROOF TEST";
  DesignSelection.NewStructure = 1;
  int32_t first = 0;
  ASSERT_EQ(SaveStructure(first), DesignSaveResult::Saved) << DesignLibrary.Fault;
  FreeStructure();
  DesignSelection.StructureLoaded = 0;
  ASSERT_TRUE(LoadStructure(0)) << DesignLibrary.Fault;
  UnlockDesign(DesignKind::Conservatory, "ROOF TEST");

  CalcRoof(1, true);
  EXPECT_TRUE(RoofErrorsSet().empty());
  // The design keeps its lengths as six-byte reals: the same parts, equal
  // within the system's 0.001.
  const std::vector<PartsListEntry> after = WalkBDList();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t k = 0; k < after.size(); ++k) ExpectSameEntry(after[k], before[k], k);
  for (std::size_t v = 0; v < totals.size(); ++v) EXPECT_NEAR(ItemTypeTotals(ItemTypeRoof, 1)[v], totals[v], 0.001);
  EXPECT_NEAR(Totals.Glass[1][0].Area, glass.Area, 0.001);
  EXPECT_NEAR(Totals.Glass[1][0].PartValue, glass.PartValue, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRoofCalcTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 2 ? "LeanTo" : DemoTypes[info.param].Name);
                         });

}  // namespace
}  // namespace kelvor
