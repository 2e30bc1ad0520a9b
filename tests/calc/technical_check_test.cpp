// The roof technical check on a facet laid out by hand, every figure and
// every deflection worked out here from the site's record and the
// structure's technical data; the limits of each step, the data that make
// the check refuse or not apply, and the zero divisors that fail it.
#include "calc/roof/technical_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/roof/site_file.h"
#include "foundation/degree_maths.h"
#include "model/polygon_shapes.h"
#include "setupdata/glass_sections.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "tests/calc/calc_test_support.h"
#include "tests/calc/site_fixtures.h"

namespace kelvor {
namespace {

// Sites by the figure they try: V, S, Z.
const char* Sites =
    "site TEST     20 0.5 80      Test site\n"
    "site LEVEL100 20 0.5 100     At 100 m\n"
    "site LEVEL200 20 0.5 200     At 200 m\n"
    "site LEVEL500 20 0.5 500     At 500 m\n"
    "site ABOVE500 20 0.5 500.001 Just above 500 m\n"
    "site NOSNOW   20 0   80      No snow\n"
    "site WINDY    40 0.5 80      Windy\n";

// Far beyond any deflection of these tests: only the case under test fails.
constexpr double NoLimit = 1e9;

// A change to the roof of the tests, and whether the check still reaches
// its member checks after it.
struct Change {
  const char* What;
  void (*Apply)();
  bool MembersReached = false;
};

// The roof of the tests: roof system 1 with eaves beam 1; rafter setup 1
// (limit, stiffness 1000, 20 N/m); glass unit type 2 with glass type 1,
// whose price list weighs 200 N/m2. The structure stands on site TEST, on
// open ground (topography 1) of roughness 2, 2500 high, with a technical
// height of 3500 over a base level of 500, a technical length of 6000 and a
// check length of 4000. Its one facet, 3000 long without extensions and
// pitched at 60 degrees, lies under a ridge and has two rafters, at 1000 and
// 2000, each 2000 long.
//
// Worked out by hand:
//   S1 = 1.0, S2 = 0.72; Vs = 20 x 1.0 x 0.72 = 14.4
//   q = 0.613 x 14.4^2 = 127.11168; p = 1.8 q = 228.801024
//   Z = 80 is not above 100: A = S = 0.5
//   L = 4, H = (3500 - 500) / 1000 = 3, B = max(4, 6) = 6; L < 5: C = L = 4
//   2H / A = 12 > 8; 2B / C = 3, not above 8: K2 = 3
//   no ridge between two facets: K1 = 0.8
//   case 1: N = 0.8 x 0.5 = 0.4, Nn = N cos^2 60 = 0.1
//   case 2: N = 3 x 0.5 = 1.5, Nn = 0.375
struct TechnicalCheckTest : ::testing::Test {
  test::CalcUnits Units;
  test::TempDir Top;

  void SetUp() override {
    MathsInit();
    SiteFiles = SiteFileState{Top.Dir(), ""};
    TechnicalCheck = TechnicalCheckState{};
    ASSERT_TRUE(test::CompileSites(Top, Sites));

    SetupRecord roof = NewSetupRecord(RoofSystemLayout);
    SetInt16Field(roof, RoofSystemRec::EavesBeam, 1);
    SetupTables.RoofSystems.Block.push_back(std::move(roof));
    SetupTables.EavesBeams.Block.push_back(NewSetupRecord(EavesBeamLayout));
    SetupTables.Rafters.Block.push_back(NewSetupRecord(RafterLayout));
    SetLimits(NoLimit, NoLimit);
    SetBeamStiffness(1000);
    SetRafterStiffness(1000);
    SetRealField(*TableRecord(SetupTables.Rafters, 1), RafterRec::A9, 20);
    GlassPriceRow& glass = test::MakeGlassPriceTable();
    SetFlagField(glass.Row, GlassPriceListRec::Has, true);
    SetRealField(glass.Row, GlassPriceListRec::V1, 200);

    Structure& s = CurrentStructure();
    s.SiteCode = "TEST";
    s.TechnicalWords = {1, 2};
    s.TechnicalValues = {3500, 6000};
    s.CheckLength = 4000;
    s.BaseLevel = 500;
    s.Height = 2500;
    s.RoofSystemNumber = 1;
    RoofSegment& facet = AddFacet(3000, 60);
    AddRafter(facet, 1000, 2000);
    AddRafter(facet, 2000, 2000);
  }
  void TearDown() override {
    SiteFiles = SiteFileState{};
    TechnicalCheck = TechnicalCheckState{};
  }

  // Back to the structure and setup of SetUp.
  void Fresh() {
    InitStructureTable();
    SetupTablesInit();
    SetUp();
  }

  // Makes each change to the roof of SetUp: the check gives Bits, reaches
  // its member checks or not as the change says, and leaves every figure a
  // finite number.
  void ExpectEachChangeGives(const std::vector<Change>& changes, uint16_t bits) {
    for (const Change& c : changes) {
      Fresh();
      c.Apply();
      EXPECT_EQ(Check(), bits) << c.What;
      EXPECT_EQ(TechnicalCheck.FiguresAvailable, c.MembersReached) << c.What;
      const TechnicalFigures& f = Figures();
      for (double x : {f.q, f.p, f.A, f.C, f.K1, f.K1Load, f.K1NormalLoad, f.K2, f.K2Load, f.K2NormalLoad})
        EXPECT_TRUE(std::isfinite(x)) << c.What;
    }
  }

  static RoofSegment& AddFacet(double length, double pitch) {
    RoofSegment& f = GetNewLink(CurrentStructure().RoofSegments);
    f.Active = 1;
    f.TopEdge = 1;
    f.Proper = 1;
    f.Length = length;
    f.Pitch = pitch;
    f.UnitType = 2;
    f.GlassUnitDetails[1] = 1;
    return f;
  }
  static void AddRafter(RoofSegment& facet, double position, double length) {
    Rafter& r = GetNewLink(facet.Rafters);
    r.Position = position;
    r.Length = length;
    r.SetupNumber = 1;
  }
  static RoofSegment& Facet() { return CurrentStructure().RoofSegments.Nodes.front(); }
  static void SetLimits(double beam, double rafter) {
    SetRealField(*TableRecord(SetupTables.EavesBeams, 1), EavesBeamRec::E2, beam);
    SetRealField(*TableRecord(SetupTables.Rafters, 1), RafterRec::A7, rafter);
  }
  static void SetBeamStiffness(double e) { SetRealField(*TableRecord(SetupTables.EavesBeams, 1), EavesBeamRec::E3, e); }
  static void SetRafterStiffness(double e) { SetRealField(*TableRecord(SetupTables.Rafters, 1), RafterRec::A8, e); }

  static uint16_t Check() {
    CurrentStructure().TechnicalCheckBits = 0xFFFF;  // the check starts from 0
    RoofTechnicalCheck();
    return CurrentStructure().TechnicalCheckBits;
  }
  static const TechnicalFigures& Figures() { return TechnicalCheck.Figures; }
};

TEST_F(TechnicalCheckTest, TheFiguresOfTheSiteAndTheStructure) {
  EXPECT_FALSE(TechnicalCheck.FiguresAvailable);
  EXPECT_EQ(Check(), 0);
  EXPECT_TRUE(TechnicalCheck.FiguresAvailable);
  const TechnicalFigures& f = Figures();
  EXPECT_DOUBLE_EQ(f.V, 20);
  EXPECT_DOUBLE_EQ(f.S, 0.5);
  EXPECT_DOUBLE_EQ(f.Z, 80);
  EXPECT_DOUBLE_EQ(f.S1, 1.0);
  EXPECT_DOUBLE_EQ(f.S2, 0.72);
  EXPECT_NEAR(f.q, 127.11168, 1e-9);
  EXPECT_NEAR(f.p, 228.801024, 1e-9);
  EXPECT_DOUBLE_EQ(f.A, 0.5);
  EXPECT_DOUBLE_EQ(f.L, 4);
  EXPECT_DOUBLE_EQ(f.H, 3);
  EXPECT_DOUBLE_EQ(f.B, 6);
  EXPECT_DOUBLE_EQ(f.C, 4);
  EXPECT_DOUBLE_EQ(f.K1, 0.8);
  EXPECT_DOUBLE_EQ(f.K2, 3);
  EXPECT_NEAR(f.K1Load, 0.4, 1e-12);
  EXPECT_NEAR(f.K1NormalLoad, 0.1, 1e-12);
  EXPECT_NEAR(f.K2Load, 1.5, 1e-12);
  EXPECT_NEAR(f.K2NormalLoad, 0.375, 1e-12);

  // Topography 2 (1.1), roughness 4 of a structure 3000 high (0.60):
  // Vs = 20 x 1.1 x 0.6 = 13.2, q = 0.613 x 174.24 = 106.80912.
  CurrentStructure().TechnicalWords = {2, 4};
  CurrentStructure().Height = 3000;
  EXPECT_EQ(Check(), 0);
  EXPECT_DOUBLE_EQ(Figures().S1, 1.1);
  EXPECT_DOUBLE_EQ(Figures().S2, 0.60);
  EXPECT_NEAR(Figures().q, 106.80912, 1e-9);

  // A ridge between two facets gives K1 1.2: N = 0.6, Nn = 0.15.
  Facet().RidgeDoubleSided = 1;
  EXPECT_EQ(Check(), 0);
  EXPECT_DOUBLE_EQ(Figures().K1, 1.2);
  EXPECT_NEAR(Figures().K1NormalLoad, 0.15, 1e-12);
}

TEST_F(TechnicalCheckTest, RoughnessAndHeightChooseTheSecondFactor) {
  struct Case {
    int16_t Roughness;
    double Height;
    double S2;
  };
  const Case cases[] = {
      {1, 2999, 0.83}, {1, 3000, 0.88}, {2, 2999.5, 0.72}, {2, 3000, 0.79},
      {3, 0, 0.64},    {3, 3000, 0.70}, {4, 2000, 0.56},   {4, 4500, 0.60},
  };
  for (const Case& c : cases) {
    CurrentStructure().TechnicalWords = {1, c.Roughness};
    CurrentStructure().Height = c.Height;
    EXPECT_EQ(Check(), 0) << c.Roughness << " " << c.Height;
    EXPECT_DOUBLE_EQ(Figures().S2, c.S2) << c.Roughness << " " << c.Height;
  }
}

TEST_F(TechnicalCheckTest, TheSiteLevelRaisesTheSnowLoadAndEndsAt500) {
  struct Case {
    const char* Site;
    uint16_t Bits;
    double A;
  };
  const Case cases[] = {
      {"LEVEL100", 0, 0.5},   // not above 100: A = S
      {"LEVEL200", 0, 0.64},  // 0.5 + 100 x (0.05 + 0.09) / 100
      {"LEVEL500", 0, 1.06},  // 0.5 + 400 x 0.14 / 100; 500 itself passes
      {"ABOVE500", TechSiteTooHigh, 0},
  };
  for (const Case& c : cases) {
    TechnicalCheck = TechnicalCheckState{};
    CurrentStructure().SiteCode = c.Site;
    EXPECT_EQ(Check(), c.Bits) << c.Site;
    EXPECT_EQ(TechnicalCheck.FiguresAvailable, c.Bits == 0) << c.Site;
    if (c.Bits == 0) {
      EXPECT_NEAR(Figures().A, c.A, 1e-12) << c.Site;
    }
  }
}

TEST_F(TechnicalCheckTest, TheCheckLengthChoosesC) {
  // H = (1300 - 500) / 1000 = 0.8, so 5 x H = 4.
  struct Case {
    double CheckLength;
    double T1;
    uint16_t Bits;
    double C;
  };
  const Case cases[] = {
      {4999, 1300, 0, 4.999},           // below 5: C = L
      {5000, 1300, 0, 4},               // from 5: 5 x H, which is below L
      {5000, 3500, 0, 5},               // 5 x H = 15 is not below L: C = L
      {14999, 1300, 0, 4},
      {15000, 1300, TechCheckTooLong, 0},  // from 15 m the check refuses
      {20000, 1300, TechCheckTooLong, 0},
  };
  for (const Case& c : cases) {
    CurrentStructure().CheckLength = c.CheckLength;
    CurrentStructure().TechnicalValues[0] = c.T1;
    EXPECT_EQ(Check(), c.Bits) << c.CheckLength;
    if (c.Bits == 0) {
      EXPECT_NEAR(Figures().C, c.C, 1e-12) << c.CheckLength;
    }
  }
}

TEST_F(TechnicalCheckTest, TheSecondCoefficientFromTheHeightAndTheLength) {
  // A = 0.5 and C = L = 4; H from T1 over the base level of 500, B from T2.
  struct Case {
    double T1;
    double T2;
    double K2;
  };
  const Case cases[] = {
      {3500, 6000, 3},   // 2H/A = 12 above 8: 2B/C = 3
      {3500, 20000, 8},  // 2B/C = 10: never above 8
      {2500, 40000, 8},  // 2H/A = 8 is not above 8: the smaller of 8 and 2B/C = 20
      {2500, 6000, 3},   // and of 8 and 3
      {1500, 6000, 3},   // 2H/A = 4: the smaller of it and 2B/C = 3
      {1500, 20000, 4},  // and of 4 and 10
      {900, 6000, 1.6},  // 2H/A = 1.6
      {700, 6000, 0.8},  // 2H/A = 0.8 is not below 0.8: 0.8 is the smaller
      {600, 6000, 0.8},  // 2H/A = 0.4: 0.8
      {400, 6000, 0.8},  // a negative H: 0.8
  };
  for (const Case& c : cases) {
    CurrentStructure().TechnicalValues = {c.T1, c.T2};
    EXPECT_EQ(Check(), 0) << c.T1 << " " << c.T2;
    EXPECT_NEAR(Figures().K2, c.K2, 1e-12) << c.T1 << " " << c.T2;
    EXPECT_LE(Figures().K2, 8);
  }
}

// The member checks, by hand, with the rafters 1000 apart: each carries
// W = 1 m (its distances to the facet's start, to the other rafter and to
// the eaves' end, each at most half its length of 2000). Dead load
// g = (20 / 1 + 200) x cos 60 = 110.
//   Beam: span Lb = 3; both rafters 1000 from the nearer end: alpha = 1/3,
//   k = 3 alpha - 4 alpha^3 = 23/27; D = 48 x 1000 x 0.005 = 240.
//   Each rafter: F = W x Lr / 2 x P = P, and 10 F Lb^3 k / D = 10 x 23 P / 240.
//     case 1: P = 100 + 110 = 210, total = 2 x 201.25 = 402.5
//     case 2: P = 375 + 110 = 485, total = 2 x 464.79167 = 929.58333
//   Rafters: p - g = 118.80 is below P, so Pd = P; Lr = 2, beta = 0.25,
//   k = 25 - 10 + 1 = 16; D = 1920 x 1000 x 2 / 175 = 21942.857.
//     100 Pd W Lr^4 k / D = 25600 Pd / D: case 1 245, case 2 565.83333
TEST_F(TechnicalCheckTest, TheEavesBeamAndTheRaftersUnderBothLoadCases) {
  struct Case {
    double Beam;
    double Rafter;
    uint16_t Bits;
  };
  const Case cases[] = {
      {1000, 600, 0},
      {402.6, 600, TechBeamFailsCase2},
      {402.4, 600, TechBeamFailsCase1 | TechBeamFailsCase2},
      {929.7, 600, 0},
      {929.5, 600, TechBeamFailsCase2},
      {1000, 565.9, 0},
      {1000, 565.7, TechRafterFailsCase2},
      {1000, 245.1, TechRafterFailsCase2},
      {1000, 244.9, TechRafterFailsCase1 | TechRafterFailsCase2},
      {402.4, 244.9, TechBeamFailsCase1 | TechRafterFailsCase1 | TechBeamFailsCase2 | TechRafterFailsCase2},
  };
  for (const Case& c : cases) {
    SetLimits(c.Beam, c.Rafter);
    EXPECT_EQ(Check(), c.Bits) << c.Beam << " " << c.Rafter;
  }

  // A strong wind: V = 40 gives p = 1.8 x 0.613 x 28.8^2 = 915.204096, and
  // p - g = 805.204096 now exceeds P in both cases: 25600 x 805.204 / D =
  // 939.40.
  CurrentStructure().SiteCode = "WINDY";
  SetLimits(NoLimit, 939.5);
  EXPECT_EQ(Check(), 0);
  SetLimits(NoLimit, 939.3);
  EXPECT_EQ(Check(), TechRafterFailsCase1 | TechRafterFailsCase2);
}

TEST_F(TechnicalCheckTest, AStiffnessOfZeroFailsItsMember) {
  SetRafterStiffness(0);
  EXPECT_EQ(Check(), TechRafterFailsCase1 | TechRafterFailsCase2);
  SetRafterStiffness(1000);
  SetBeamStiffness(0);
  EXPECT_EQ(Check(), TechBeamFailsCase1 | TechBeamFailsCase2);
  // A rafter without a setup has no stiffness either.
  SetBeamStiffness(1000);
  Facet().Rafters.Nodes.back().SetupNumber = 0;
  EXPECT_EQ(Check(), TechRafterFailsCase1 | TechRafterFailsCase2);
}

TEST_F(TechnicalCheckTest, AZeroDivisorFailsTheCheckWithBit1) {
  ExpectEachChangeGives(
      {
          {"a site without snow: A = 0 under 2H", [] { CurrentStructure().SiteCode = "NOSNOW"; }},
          {"no check length: C = 0 under 2B", [] { CurrentStructure().CheckLength = 0; }},
          {"rafters of no length: W = 0 under w0",
           [] {
             for (Rafter& r : Facet().Rafters.Nodes) r.Length = 0;
           },
           true},
          {"a facet of no length: the beam's span Lb = 0", [] { Facet().Length = 0; }, true},
      },
      TechNoUsableData);
}

TEST_F(TechnicalCheckTest, MissingSiteOrTechnicalDataGivesBit1) {
  ExpectEachChangeGives(
      {
          {"a site code not in the file", [] { CurrentStructure().SiteCode = "OUNDLE"; }},
          {"no site code", [] { CurrentStructure().SiteCode = ""; }},
          {"no site file", [] { std::filesystem::remove(SiteFilePath()); }},
          {"no topography", [] { CurrentStructure().TechnicalWords[0] = 0; }},
          {"a topography of 4", [] { CurrentStructure().TechnicalWords[0] = 4; }},
          {"a topography of -1", [] { CurrentStructure().TechnicalWords[0] = -1; }},
          {"no roughness", [] { CurrentStructure().TechnicalWords[1] = 0; }},
          {"a roughness of 5", [] { CurrentStructure().TechnicalWords[1] = 5; }},
          {"no technical height", [] { CurrentStructure().TechnicalValues[0] = 0; }},
          {"no technical length", [] { CurrentStructure().TechnicalValues[1] = 0.0004; }},
          {"a facet's glass without a price list", [] { Facet().UnitType = 3; }},
          {"a facet's glass type beyond the table", [] { Facet().GlassUnitDetails[1] = 9; }},
      },
      TechNoUsableData);
}

TEST_F(TechnicalCheckTest, TheCheckDoesNotApplyWithoutAnEavesBeamToAConcavePlanOrToAFacetWithoutRafters) {
  ExpectEachChangeGives(
      {
          {"no roof system", [] { CurrentStructure().RoofSystemNumber = 0; }},
          {"no eaves beam",
           [] { SetInt16Field(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemRec::EavesBeam, 0); }},
          {"an eaves beam the setup lacks",
           [] { SetInt16Field(*TableRecord(SetupTables.RoofSystems, 1), RoofSystemRec::EavesBeam, 2); }},
          {"a concave plan",
           [] {
             PolygonShape& plan = CurrentStructure().PlanShape;
             bool failed = false;
             NewShape(plan, 4, failed);
             for (ShapeSide& side : plan.Sides) side.Angle = 90;
             plan.Sides[2].Angle = 270;
           }},
          {"a tested facet without rafters", [] { FreeListNodes(Facet().Rafters); }},
      },
      TechNotApplicable);
}

TEST_F(TechnicalCheckTest, OnlyFacetsUnderARidgeOrWallPlateAreTested) {
  // A hipped end (no top edge) without rafters or priced glass, a segment
  // that is no facet and an inactive one: none of them is checked.
  RoofSegment& hip = AddFacet(2000, 60);
  hip.TopEdge = 0;
  hip.UnitType = 3;
  RoofSegment& wall = AddFacet(2000, 60);
  wall.NotAFacet = 1;
  wall.RidgeDoubleSided = 1;
  RoofSegment& off = AddFacet(2000, 60);
  off.Active = 0;
  off.RidgeDoubleSided = 1;
  EXPECT_EQ(Check(), 0);
  EXPECT_DOUBLE_EQ(Figures().K1, 0.8);  // their ridges do not count
  // A second tested facet is checked too. Its one rafter, in the middle of
  // 3000 and 6000 long, carries W = 1.5: g = (20 / 1.5 + 200) x 0.5 =
  // 106.667, Pd = 206.667 in case 1; beta = 0.0625, k = 22.5625, D = 1920 x
  // 1000 x 6 / 175 = 65828.57, and 100 x 206.667 x 1.5 x 6^4 x 22.5625 / D
  // = 13770, where the first facet's rafters stay below 600.
  SetLimits(NoLimit, 600);
  EXPECT_EQ(Check(), 0);
  RoofSegment& second = AddFacet(3000, 60);
  AddRafter(second, 1500, 6000);
  EXPECT_EQ(Check(), TechRafterFailsCase1 | TechRafterFailsCase2);
}

TEST_F(TechnicalCheckTest, AnEarlyEndLeavesTheLastFiguresOnViewAndNoneComesFromThem) {
  CurrentStructure().TechnicalWords = {2, 2};
  EXPECT_EQ(Check(), 0);
  EXPECT_DOUBLE_EQ(Figures().S1, 1.1);
  // An invalid topography does not run on the last check's S1.
  CurrentStructure().TechnicalWords = {4, 2};
  EXPECT_EQ(Check(), TechNoUsableData);
  EXPECT_TRUE(TechnicalCheck.FiguresAvailable);
  EXPECT_DOUBLE_EQ(Figures().S1, 1.1);
  CurrentStructure().TechnicalWords = {3, 2};
  EXPECT_EQ(Check(), 0);
  EXPECT_DOUBLE_EQ(Figures().S1, 0.9);

  // A check of a structure without roof segments sets no figures.
  TechnicalCheck = TechnicalCheckState{};
  FreeListNodes(CurrentStructure().RoofSegments);
  EXPECT_EQ(Check(), 0);
  EXPECT_FALSE(TechnicalCheck.FiguresAvailable);
}

}  // namespace
}  // namespace kelvor
