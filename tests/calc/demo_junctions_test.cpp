// The side junctions of the demo structures as the program sets them up: bay
// poles by the corner's angle, packers, sill runs joined across the corners,
// connecting pieces, and the labour of the sill ends cut to an angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_helpers.h"
#include "calc/structure/junction_calc.h"
#include "calc/structure/sill_runs.h"
#include "calc/structure/structure_steps.h"
#include "model/module_allowances.h"
#include "model/module_sizing.h"
#include "model/plan_passes.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/side_queries.h"
#include "setupdata/roof_system_fields.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using test::DemoTypes;

// Stock items of the demo file's junction parts.
constexpr int16_t CornerPost90 = 31, BayPole135 = 32, BayPole150 = 33, AdjustablePole = 34;
constexpr int16_t WallStarter = 129;  // against the house wall
constexpr int16_t PoleSteel = 40;    // the poles' reinforcement
constexpr int16_t HeadPacker20 = 76, HeadPacker40 = 77;  // the bay's head packers
constexpr int16_t ConservatorySill = 25;  // the conservatories' 180 mm sill
constexpr int16_t Coupler8 = 30, CouplerTop = 71;  // the 8 mm frame coupler and its top

// Side holds two copies of its window, with the type's connecting piece
// between them, sized to the side again.
void TwoModules(PlanSide& side) {
  const Module& m = *SideModule(side, 1);
  ASSERT_TRUE(SetNumModules(side, 2, "", m.Boxes, m.Window, m.StyleIndex));
  bool changed = false;
  ChooseConnectingPieces(side, changed);
  CalcAutoModuleSize(side, true);
}

const test::DemoType& Demo(const char* name) {
  return *std::find_if(DemoTypes.begin(), DemoTypes.end(),
                       [name](const test::DemoType& t) { return std::string(t.Name) == name; });
}

PlanSide& Side(int16_t number) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    if (side.OwnNumber == number) return side;
  throw std::runtime_error("no such side");
}

std::vector<PartsListEntry> EntriesOf(int16_t stockItem) {
  std::vector<PartsListEntry> found;
  for (const PartsListEntry& e : test::WalkBDList())
    if (e.StockItem == stockItem) found.push_back(e);
  return found;
}

// The labour minutes of the side junctions, set 1, level 1.
double JunctionMinutes() { return ItemTypeTotals(ItemTypeSideJunctions, 1)[RowMinutes1]; }

class DemoJunctionsTest : public test::NewStructureTest {
 protected:
  void SetUp() override {
    NewStructureTest::SetUp();
    test::StartCalculation(Top.Dir());
  }
  void TearDown() override {
    InitBDList();
    NewStructureTest::TearDown();
  }

  // The demo bay reshaped as a three-sided bay on its 1000 mm wall whose two
  // front corners are Front degrees (inside the plan) and whose corners at
  // the wall are 180 - Front, then the set-up's plan and pole passes again.
  static void ThreeSidedBay(double front) {
    test::DemoType bay = Demo("bay");
    bay.Sizes = "3";
    SetUpDemoType(bay);
    ASSERT_EQ(CurrentStructure().SideCount, 4);
    const double splay = 400, rad = front * M_PI / 180;
    const double wall = 1000, frontLength = wall + 2 * splay * std::cos(rad);
    const double lengths[] = {wall, splay, frontLength, splay};
    const double angles[] = {180 + front, 180 + front, 360 - front, 360 - front};
    for (int16_t n = 1; n <= 4; ++n) {
      Side(n).Length = lengths[n - 1];
      Side(n).Angle = angles[n - 1];
    }
    UpdatePlanSides();
    bool changed = false;
    ChooseBayPoles(changed);
    CalcAllAutoModuleSizes(true);
    SetJunctionSizes();
  }
};

TEST_F(DemoJunctionsTest, OutsideConservatoryAndBayModesNothingIsPut) {
  // A house wall, and a conservatory taken as a house design.
  for (const char* name : {"house", "Edwardian"}) {
    SCOPED_TRACE(name);
    SetUpDemoType(Demo(name));
    StructureTable.DesignMode = 2;
    StructureErrorByte(SideJunctionsErrorByte) = 1;
    CalcSideJunctions(1, true);
    EXPECT_TRUE(test::WalkBDList().empty());
    EXPECT_EQ(StructureErrorByte(SideJunctionsErrorByte), 0);
    EXPECT_EQ(JunctionMinutes(), 0);
  }
}

TEST_F(DemoJunctionsTest, BayPolesFollowTheCornerAngle) {
  // The pole at a corner between two windows: the corner post at 90, the
  // 135 degree pole at the front of the 45 degree bay, the 150 degree pole
  // at 150, the adjustable pole in between. The
  // bay has no roof, so each pole runs square from the top of the sill (base
  // 0 + sill height 30) to the frame height 2000: 1970 mm.
  const struct {
    double Front;
    int16_t Stock;
  } cases[] = {{90, CornerPost90}, {135, BayPole135}, {150, BayPole150}, {120, AdjustablePole}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Front);
    ThreeSidedBay(c.Front);
    CalcSideJunctions(1, true);
    EXPECT_EQ(StructureErrorByte(SideJunctionsErrorByte), 0);
    // The two front corners, the start corners of sides 3 and 4, each take
    // the pole; the corners at the wall take what the mixed-corner chain
    // finds there.
    std::vector<int16_t> corners;
    for (const PartsListEntry& pole : EntriesOf(c.Stock)) {
      if (pole.Component != Side(3).StartCorner && pole.Component != Side(4).StartCorner) continue;
      EXPECT_NEAR(pole.Stock.CutLength, 1970, 0.01);
      EXPECT_EQ(pole.Stock.EndCode1, 3);
      EXPECT_EQ(pole.Stock.EndCode2, 3);
      corners.push_back(pole.Component);
    }
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<int16_t>{Side(3).StartCorner, Side(4).StartCorner}));
    // Each pole with its steel, cut as long.
    int poles = 0;
    for (int16_t stock : {CornerPost90, BayPole135, BayPole150, AdjustablePole}) poles += int(EntriesOf(stock).size());
    std::vector<PartsListEntry> steel = EntriesOf(PoleSteel);
    EXPECT_EQ(int(steel.size()), poles);
    for (const PartsListEntry& s : steel) EXPECT_NEAR(s.Stock.CutLength, 1970, 0.01);
  }
}

TEST_F(DemoJunctionsTest, APoleBesideTheHouseWallRunsToTheRoofWhenThePoleTopRuleSaysSo) {
  // The demo Victorian: side 1 is the house wall (blank, its wall module
  // 2170 high, no roof over it), side 6 a roof facet whose 2134 window's
  // head allowance is just the roof's deduction; both stand on the sill
  // (base 0 + sill 30), the base of the wall starter between them. The
  // pole-top rule is on at the wall corner (roof flag 1, or flag 2 with the
  // wall corner flags): the starter runs from the sill up to the wall
  // module's top, 30 + 2170 - 30 = 2170, cut to side 6's pitch + 90. Off, it
  // stops under the facet's deduction, square: 30 + 2134 + allowance -
  // deduction - 30 = 2134.
  SetUpDemoType(Demo("Victorian"));
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber);
  const struct {
    bool Flag1, Flag2;
    double Length;
    uint8_t TopCode;
  } cases[] = {{true, false, 2170, 2}, {false, true, 2170, 2}, {false, false, 2134, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Flag1 << c.Flag2);
    SetFlagField(roof, RoofSystemRec::Options, c.Flag1);
    SetFlagField(roof, RoofSystemRec::GutterFlags, c.Flag2);
    CalcSideJunctions(1, true);
    std::vector<PartsListEntry> posts;
    for (const PartsListEntry& e : EntriesOf(WallStarter))
      if (e.Component == Side(1).StartCorner) posts.push_back(e);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NEAR(posts[0].Stock.CutLength, c.Length, 0.01);
    EXPECT_EQ(posts[0].Stock.EndCode1, c.TopCode);
    if (c.TopCode == 2) {
      EXPECT_NEAR(posts[0].Stock.EndAngle1, Side(6).RoofPitch + 90, 0.01);
    }
  }
}

TEST_F(DemoJunctionsTest, BayPackersRunUnderEachWindow) {
  ThreeSidedBay(135);
  CalcSideJunctions(1, true);
  // One 20 mm head packer under each of the three windows, as long as the
  // window: one module a side, so no junction is added. The wall has the
  // type's empty packer and puts none.
  std::vector<PartsListEntry> packers = EntriesOf(HeadPacker20);
  ASSERT_EQ(packers.size(), 3u);
  std::vector<double> widths, cuts;
  for (int16_t n = 2; n <= 4; ++n) widths.push_back(SideModule(Side(n), 1)->Window.Width);
  for (const PartsListEntry& p : packers) cuts.push_back(p.Stock.CutLength);
  std::sort(widths.begin(), widths.end());
  std::sort(cuts.begin(), cuts.end());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(cuts[i], widths[i], 0.01);
}

// The demo Edwardian: side 1 the house wall (blank), sides 2, 3 and 4 of
// one window each (3410, 3910 and 3410 wide), all corners square (270 in the
// plan), every window-side end allowance 45. Its sill (180 deep, a 30 mm horn
// at a square end, no extension at a mitre) is cut against the type's depth
// of 70, and its ends are always mitred. A corner end is cut to 270 / 2 =
// 135, which the mitre turns into 45 and which gains tan(135 - 90) x (180 -
// 70) = 110 on the sill's cut length.
class EdwardianJunctionsTest : public DemoJunctionsTest {
 protected:
  void SetUp() override {
    DemoJunctionsTest::SetUp();
    SetUpDemoType(Demo("Edwardian"));
  }
  // Each sill as its cut length and its two end codes, in the order put.
  static std::vector<std::vector<double>> Sills() {
    std::vector<std::vector<double>> sills;
    for (const PartsListEntry& e : EntriesOf(ConservatorySill))
      sills.push_back({e.Stock.CutLength, double(e.Stock.EndCode1), double(e.Stock.EndCode2)});
    return sills;
  }
  // The sills put match Expected: cut length and end codes, in order.
  static void ExpectSills(const std::vector<std::vector<double>>& expected) {
    const std::vector<std::vector<double>> sills = Sills();
    ASSERT_EQ(sills.size(), expected.size());
    for (std::size_t i = 0; i < sills.size(); ++i)
      for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(sills[i][j], expected[i][j], 0.01) << "sill " << i;
  }
  // The step's own labour: the minutes with 10 minutes a cut end less those
  // without, over 10.
  static double CutEnds() {
    SetupRecord& type = *TableRecord(SetupTables.ConsSystems, CurrentStructure().TypeNumber);
    SetRealField(type, ConsSystemField::JunctionMinutesPerCut, 0);
    CalcSideJunctions(1, true);
    const double without = JunctionMinutes();
    SetRealField(type, ConsSystemField::JunctionMinutesPerCut, 10);
    CalcSideJunctions(1, true);
    return (JunctionMinutes() - without) / 10;
  }
};

TEST_F(EdwardianJunctionsTest, RunsMeetAtTheCornersCutToHalfTheCorner) {
  CalcSideJunctions(1, true);
  EXPECT_EQ(StructureErrorByte(SideJunctionsErrorByte), 0);
  // Side 2: 45 + 3410 + 45 = 3500, square at the wall (+30 horn), mitred at
  // side 3 (+110): 3640. Side 3: 45 + 3910 + 45 + 110 + 110 = 4220. Side 4
  // as side 2, mirrored.
  const std::vector<std::vector<double>> expected = {{3640, 3, 2}, {4220, 2, 2}, {3640, 2, 3}};
  ExpectSills(expected);
  for (const PartsListEntry& e : EntriesOf(ConservatorySill)) {
    if (e.Stock.EndCode1 == 2) {
      EXPECT_NEAR(e.Stock.EndAngle1, 45, 0.01);
    }
    if (e.Stock.EndCode2 == 2) {
      EXPECT_NEAR(e.Stock.EndAngle2, 45, 0.01);
    }
  }
  // Four ends cut to an angle: one each on sides 2 and 4, two on side 3.
  EXPECT_NEAR(CutEnds(), 4, 1e-9);
}

TEST_F(EdwardianJunctionsTest, ACornerCutSquareToTheSillLosesTheTypesDepthFromItsCutLength) {
  // With none of the type's mitre flags set, a corner end at 135 is cut
  // square: the cut length loses tan(135 - 90) x 70 = 70 (the type's depth)
  // there, while the overall length still gains tan(45) x (180 - 70) = 110.
  // Side 2: 3530 (3500 and the horn at the wall) less 70 cut, and 3640
  // overall; side 3: 4000 - 70 - 70 = 3860 cut, 4000 + 110 + 110 = 4220.
  // The entry holds the overall length in metres, as the sill is priced.
  SetupRecord& type = *TableRecord(SetupTables.ConsSystems, CurrentStructure().TypeNumber);
  for (int flag : {ConsSystemField::SillAlwaysMitred, ConsSystemField::SillMitredBelow180,
                   ConsSystemField::SillMitredFrom180})
    SetFlagField(type, flag, false);
  CalcSideJunctions(1, true);
  std::vector<std::pair<double, double>> lengths;
  for (const PartsListEntry& e : EntriesOf(ConservatorySill)) lengths.push_back({e.Stock.CutLength, e.SecondLength});
  ASSERT_EQ(lengths.size(), 3u);
  const std::pair<double, double> expected[] = {{3460, 3.640}, {3860, 4.220}, {3460, 3.640}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(lengths[i].first, expected[i].first, 0.01) << i;
    EXPECT_NEAR(lengths[i].second, expected[i].second, 0.00001) << i;
  }
}

TEST_F(EdwardianJunctionsTest, AtAStepTheLowerSideGetsACornerPiece) {
  // Side 3's window stands 100 higher. Its sill runs on to both corners
  // as before (4220); sides 2 and 4 stop square at their windows: 45 + 3410
  // + 30 + 30 = 3515; each gets a corner piece of its 45 allowance, square
  // against its run (+30) and mitred at the corner (+110): 185.
  SideModule(Side(3), 1)->Height = 100;
  CalcSideJunctions(1, true);
  const std::vector<std::vector<double>> expected = {
      {3515, 3, 3}, {185, 3, 2}, {4220, 2, 2}, {185, 2, 3}, {3515, 3, 3}};
  ExpectSills(expected);
  EXPECT_NEAR(CutEnds(), 4, 1e-9);
}

TEST_F(EdwardianJunctionsTest, AStepBetweenTwoWindowsOfASideGivesTheJunctionToTheRunTheLevelFlagsChoose) {
  // Side 3 as two windows of 1951 with the 8 mm coupler between them, the
  // second standing 100 higher. Side 3 puts two runs, square where they
  // meet (+30 each) and mitred at the corners (+110): 45 + 1951 + 110 + 30
  // = 2136 and 1951 + 45 + 30 + 110 = 2136, the coupler's 8 on the higher
  // run with the level flags clear and on the lower with them set. Side 2
  // runs on to its corner as before (3640); side 4 stops short of the
  // higher sill: its corner piece of 185 and its run of 3515.
  PlanSide& side = Side(3);
  TwoModules(side);
  ASSERT_EQ(SideModule(side, 1)->JunctionAllowance, 8);
  SideModule(side, 2)->Height = SideModule(side, 1)->Height + 100;
  SetupRecord& type = *TableRecord(SetupTables.ConsSystems, CurrentStructure().TypeNumber);
  for (bool set : {false, true}) {
    SCOPED_TRACE(set ? "level flags set" : "level flags clear");
    SetFlagField(type, ConsSystemField::JunctionLevel1, set);
    SetFlagField(type, ConsSystemField::JunctionLevel2, set);
    CalcSideJunctions(1, true);
    const double lower = set ? 2144 : 2136, higher = set ? 2136 : 2144;
    ExpectSills({{3640, 3, 2}, {lower, 2, 3}, {higher, 3, 2}, {185, 2, 3}, {3515, 3, 3}});
    EXPECT_NEAR(CutEnds(), 4, 1e-9);
  }
}

TEST_F(EdwardianJunctionsTest, WindowsWithoutSillsPutNoneButTheirCutEndsCount) {
  for (int16_t n = 2; n <= 4; ++n) SideModule(Side(n), 1)->Window.SillNumber = 1;
  CalcSideJunctions(1, true);
  EXPECT_TRUE(Sills().empty());
  EXPECT_NEAR(CutEnds(), 4, 1e-9);
}

TEST_F(EdwardianJunctionsTest, SidesRunningRightToLeftGiveTheSamePieces) {
  auto pieces = [] {
    CalcSideJunctions(1, true);
    std::vector<std::pair<int16_t, long>> found;
    for (const PartsListEntry& e : test::WalkBDList()) found.emplace_back(e.StockItem, std::lround(e.Stock.CutLength));
    std::sort(found.begin(), found.end());
    return found;
  };
  const auto leftToRight = pieces();
  CurrentStructure().RightToLeft = 1;
  EXPECT_EQ(pieces(), leftToRight);
  EXPECT_FALSE(leftToRight.empty());
}

TEST_F(EdwardianJunctionsTest, FoldedCornersAndEmptyPiecesAreNotCut) {
  // Side 3 folded back onto side 2 (a corner of 360): no cut can be made
  // there, both ends are square. Side 2: 3500 + 30 + 30; side 3: 4000 + 30
  // + 110. Only the two ends at the corner of sides 3 and 4 are cut.
  Side(3).Angle = 360;
  CalcSideJunctions(1, true);
  std::vector<std::vector<double>> expected = {{3560, 3, 3}, {4140, 3, 2}, {3640, 2, 3}};
  ExpectSills(expected);
  EXPECT_NEAR(CutEnds(), 2, 1e-9);

  // At a step whose lower side has no allowance at the corner, its corner
  // piece would be of no length: none is put and none is cut. Side 4's run
  // is 3410 + 45 + 30 + 30.
  Side(3).Angle = 270;
  SideModule(Side(3), 1)->Height = 100;
  Side(4).StartDeduction = 0;
  CalcSideJunctions(1, true);
  expected = {{3515, 3, 3}, {185, 3, 2}, {4220, 2, 2}, {3515, 3, 3}};
  ExpectSills(expected);
  EXPECT_NEAR(CutEnds(), 3, 1e-9);
}

TEST_F(EdwardianJunctionsTest, APackerRunsOnUnderNeighbouringWindowsOfOnePacker) {
  // Side 3 as two windows of 1951 with the 8 mm coupler between them, both
  // on the 20 mm packer (the Edwardian's own packer puts nothing): one
  // packer 1951 + 8 + 1951 = 3910. With the 40 mm packer under the second
  // window the first run ends after the first window and its junction, 1951
  // + 8 = 1959; the second is the second window, 1951.
  PlanSide& side = Side(3);
  TwoModules(side);
  ASSERT_EQ(SideModule(side, 1)->Window.Width, 1951);
  SideModule(side, 1)->Packer = SideModule(side, 2)->Packer = 2;
  CalcSideJunctions(1, true);
  std::vector<PartsListEntry> twenty = EntriesOf(HeadPacker20);
  ASSERT_EQ(twenty.size(), 1u);
  EXPECT_NEAR(twenty[0].Stock.CutLength, 3910, 0.01);

  SideModule(side, 2)->Packer = 3;
  CalcSideJunctions(1, true);
  twenty = EntriesOf(HeadPacker20);
  std::vector<PartsListEntry> forty = EntriesOf(HeadPacker40);
  ASSERT_EQ(twenty.size(), 1u);
  ASSERT_EQ(forty.size(), 1u);
  EXPECT_NEAR(twenty[0].Stock.CutLength, 1959, 0.01);
  EXPECT_NEAR(forty[0].Stock.CutLength, 1951, 0.01);
}

TEST_F(EdwardianJunctionsTest, APartNumberThatNamesNoneIsAnErrorAndTheRestIsStillPut) {
  // A damaged design: side 3's bay pole and its packer name no record.
  Side(3).StartBayPole = 99;
  SideModule(Side(3), 1)->Packer = 99;
  CalcSideJunctions(1, true);
  EXPECT_EQ(StructureErrorByte(SideJunctionsErrorByte), 1);
  // The other poles (the wall starters at the house wall, the corner post
  // at side 4) and every sill.
  EXPECT_EQ(EntriesOf(WallStarter).size(), 2u);
  EXPECT_EQ(EntriesOf(CornerPost90).size(), 1u);
  EXPECT_EQ(Sills().size(), 3u);
}

TEST_F(EdwardianJunctionsTest, TwoWindowsOfASideAreJoinedByAConnectingPiece) {
  // Side 3 as two windows of one size with the type's 8 mm coupler between
  // them, under a roof facet, with a rise factor of 100.
  PlanSide& side = Side(3);
  TwoModules(side);
  CurrentStructure().TypeSize = 100;
  CalcSideJunctions(1, true);
  EXPECT_EQ(StructureErrorByte(SideJunctionsErrorByte), 0);
  const Module& a = *SideModule(side, 1);
  ASSERT_EQ(a.ConnectingPiece, 1);
  ASSERT_EQ(a.JunctionAllowance, 8);
  // The coupler runs square from the top of the sill to the level heads:
  // the window's height.
  std::vector<PartsListEntry> couplers = EntriesOf(Coupler8);
  ASSERT_EQ(couplers.size(), 1u);
  EXPECT_NEAR(couplers[0].Stock.CutLength, a.Window.Height, 0.01);
  EXPECT_EQ(couplers[0].Stock.EndCode1, 3);
  // Its top piece runs from the base height (0) to the head with its
  // allowance and the roof's rise over the factor, cut at (pitch + 90) / 2.
  const double rise = std::tan(side.RoofPitch * M_PI / 180) * 100;
  std::vector<PartsListEntry> tops = EntriesOf(CouplerTop);
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_NEAR(tops[0].Stock.CutLength,
              GetModuleHeight(side, 1) + a.Window.Height + GetModuleHeadAllowance(side, 1) + rise, 0.01);
  EXPECT_EQ(tops[0].Stock.EndCode1, 2);
  EXPECT_NEAR(tops[0].Stock.EndAngle1, (side.RoofPitch + 90) / 2, 0.01);
  // The sill runs on across the junction: 45 + 1951 + 8 + 1951 + 45 + 110
  // + 110, as with one window.
  ASSERT_EQ(a.Window.Width, 1951);
  EXPECT_NEAR(Sills()[1][0], 4220, 0.01);

  // The first window raked, its head dropping 200 to its left edge, towards
  // side 2: the coupler is cut at its top to side 2's pitch + 90. At the
  // junction both heads stand where they stood, so it is as long as before.
  SideModule(side, 1)->Window.Raked = 1;
  SideModule(side, 1)->Window.HeadDropLeft = 200;
  CalcSideJunctions(1, true);
  couplers = EntriesOf(Coupler8);
  ASSERT_EQ(couplers.size(), 1u);
  EXPECT_NEAR(couplers[0].Stock.CutLength, a.Window.Height, 0.01);
  EXPECT_EQ(couplers[0].Stock.EndCode1, 2);
  EXPECT_NEAR(couplers[0].Stock.EndAngle1, Side(2).RoofPitch + 90, 0.01);

  // Both heads dropping towards the junction, the first 200 at its right
  // edge, the second 150 at its left: the coupler reaches the higher of the
  // two heads there, 150 below the window's height.
  SideModule(side, 1)->Window.HeadDropLeft = 0;
  SideModule(side, 1)->Window.HeadDropRight = 200;
  SideModule(side, 2)->Window.Raked = 1;
  SideModule(side, 2)->Window.HeadDropLeft = 150;
  CalcSideJunctions(1, true);
  couplers = EntriesOf(Coupler8);
  ASSERT_EQ(couplers.size(), 1u);
  EXPECT_NEAR(couplers[0].Stock.CutLength, a.Window.Height - 150, 0.01);
}

TEST_F(DemoJunctionsTest, SideRiseIsThePitchTangentOverTheRiseFactor) {
  SetUpDemoType(Demo("Victorian"));
  CurrentStructure().TypeSize = 100;
  PlanSide& side = Side(3);
  // tan 30 x 100 = 57.735; tan 45 x 100 = 100; a vertical side rises by
  // nothing rather than without end.
  const std::pair<double, double> cases[] = {{30, 57.735}, {45, 100}, {90, 0}, {0, 0}};
  for (const auto& [pitch, rise] : cases) {
    side.RoofPitch = pitch;
    EXPECT_NEAR(SideRise(side), rise, 0.001) << pitch;
  }
  // A roof system whose rafters take no rise.
  side.RoofPitch = 30;
  SetFlagField(*TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber), RoofSystemField::RiseFlag,
               true);
  EXPECT_EQ(SideRise(side), 0);
}

}  // namespace
}  // namespace kelvor
