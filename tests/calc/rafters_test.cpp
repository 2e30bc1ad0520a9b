// Rafters: their foot styles, which jack rafters are put, the setups a
// rafter takes or keeps, the positions along an end rafter and the faults a
// drawn roof can reach.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "calc/partslist/position_lists.h"
#include "calc/roof/rafter_cuts.h"
#include "model/segment_geometry.h"
#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

constexpr double LeanToPitch = 20.15205;  // worked in lean_to_roof_test.cpp

class RaftersTest : public RoofMembersTest {
 public:
  void BuildLeanTo() {
    ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
    ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
    for (double p : {600.0, 1200.0, 1800.0, 2400.0}) PlaceRafter(3, p);
    RunRoofPasses();
  }
  static SetupRecord& WallPlateSetup() { return *TableRecord(SetupTables.RidgeWallPlates, 2); }
  // The glazing bars of the lean-to's rafters (not its end rafters).
  static std::vector<PartsListEntry> RafterBars() {
    std::vector<PartsListEntry> bars;
    for (const Rafter& r : Segment(3).Rafters.Nodes)
      for (const PartsListEntry& e : EntriesOf(GlazingBarItem, r.MemberNumber)) bars.push_back(e);
    return bars;
  }
};

TEST(RafterPieces, FootStylesAngleTheFootFromTheSlope) {
  CalcUnits units;
  RoofSegment facet;
  facet.Pitch = 30;
  Rafter r;
  r.Length = 2000;
  r.Pitch = 30;
  r.FootCut = 90;
  RafterPieceInput in;
  in.Facet = &facet;
  in.Member = &r;
  in.Angle = 30;
  in.Corner = 90;
  in.Length = 2000;
  struct Case {
    RafterCut Cut;
    int Style;
    uint8_t Code;
    double Angle;
  };
  for (const Case& c : std::vector<Case>{{RafterCut::Common, 2, 2, 60},
                                         {RafterCut::Common, 5, 2, 90},
                                         {RafterCut::Common, 6, 2, 95},
                                         {RafterCut::Common, 7, 2, 100},
                                         {RafterCut::End, 7, 2, 100},
                                         {RafterCut::Common, 3, 3, 0},
                                         {RafterCut::Close, 2, 3, 0}}) {
    in.Cut = c.Cut;
    in.Sources.A.Style = c.Style;
    double main = 0, second = 0;
    ASSERT_TRUE(CutRafterPieces(in, main, second));
    EXPECT_EQ(RoofStep.EndCuts[0].Codes[0], c.Code) << c.Style;
    EXPECT_NEAR(RoofStep.EndCuts[0].Angles[0], c.Angle, 1e-9) << c.Style;
  }
}

TEST(RafterPieces, MainAndSecondPiecesOfAnAngledFootWorkedByHand) {
  CalcUnits units;
  // A rafter 2000 long at 30 degrees meeting the eave at 60 on a facet
  // whose overhang is 100 (eaves code 1: no depth added at the end); end
  // style A's pivot takes 12, end style B's 7; the type's rise factor is
  // 10 sqrt 3, 20 over the cosine of 30.
  CurrentStructure().RoofSystemWord = 1;
  CurrentStructure().TypeSize = 10 * std::sqrt(3.0);
  RoofSegment facet;
  facet.Pitch = 30;
  facet.HorizontalOverhang = 100;
  SetupRecord setup = NewSetupRecord(RafterLayout);
  RafterPieceInput in;
  in.Facet = &facet;
  in.Setup = &setup;
  in.Sources.A = {2, AddConstantPivot(12, 0, 180)};
  in.Sources.B = {6, AddConstantPivot(7, 0, 180)};
  in.Angle = 30;
  in.Corner = 60;
  in.Length = 2000;
  in.Edge.EaveCornerAngle = 111;
  in.Edge.TopCornerAngle = 69;
  struct Case {
    RafterCut Cut;
    int16_t Top, SecondTop;
    uint8_t TopCode;
    double TopAngle, Main;
    uint8_t SecondTopCode;
    double SecondTopAngle;
  };
  // The overhang along the slope: 100 / sin 60 / cos 30 = 133.33; the main
  // piece 133.33 + 2000 - 12 = 2121.33, a valley jack's (no overhang, both
  // pivots) 2000 - 12 - 7 = 1981. The second piece 2000 - 7 - 20 = 1973.
  // Tops: style 2 slope + 90 = 120, 3 half of it, 60; a valley jack's 5
  // and 6 the edge's corners; a second piece's 2 and 7 give 120, 6 gives
  // 60; other styles leave the end square.
  const double main = 100 / std::sin(60 * M_PI / 180) / std::cos(30 * M_PI / 180) + 2000 - 12;
  const Case cases[] = {
      {RafterCut::Common, 2, 6, 2, 120, main, 2, 60},      {RafterCut::Common, 3, 7, 2, 60, main, 2, 120},
      {RafterCut::Common, 7, 2, 3, 0, main, 2, 120},       {RafterCut::Common, 6, 3, 3, 0, main, 3, 0},
      {RafterCut::ValleyJack, 5, 3, 2, 111, 1981, 3, 0},   {RafterCut::ValleyJack, 6, 6, 2, 69, 1981, 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Cut) << " " << c.Top << " " << c.SecondTop);
    in.Cut = c.Cut;
    SetInt16Field(setup, RafterField::TopStyle, c.Top);
    SetInt16Field(setup, RafterField::SecondTopStyle, c.SecondTop);
    double mainLength = 0, secondLength = 0;
    ASSERT_TRUE(CutRafterPieces(in, mainLength, secondLength));
    EXPECT_NEAR(mainLength, c.Main, 1e-6);
    EXPECT_NEAR(secondLength, 1973, 1e-6);
    const EndCutRecord& m = RoofStep.EndCuts[0];
    const EndCutRecord& second = RoofStep.EndCuts[1];
    EXPECT_EQ(std::make_tuple(m.Codes[0], m.Codes[1], second.Codes[0], second.Codes[1]),
              std::make_tuple(2, c.TopCode, 2, c.SecondTopCode));
    EXPECT_NEAR(m.Angles[0], 60, 1e-9);  // foot style 2: square to the slope
    EXPECT_NEAR(m.Angles[1], c.TopAngle, 1e-9);
    EXPECT_NEAR(second.Angles[0], 95, 1e-9);  // the second piece's foot style 6: slope + 65
    EXPECT_NEAR(second.Angles[1], c.SecondTopAngle, 1e-9);
    EXPECT_EQ(std::make_tuple(m.Deductions[0], m.Deductions[1], second.Deductions[0]),
              std::make_tuple(12.0, c.Cut == RafterCut::ValleyJack ? 7.0 : 0.0, 7.0));
  }
}

TEST_F(RaftersTest, TheFootStyleOfTheWallPlateCutsTheLeanTosRafters) {
  BuildLeanTo();
  SetInt16Field(WallPlateSetup(), RidgeWallPlateRec::W28, 5);
  RunRoofMemberSteps();
  std::vector<PartsListEntry> bars = RafterBars();
  ASSERT_EQ(bars.size(), 4u);
  for (const PartsListEntry& bar : bars) {
    EXPECT_EQ(bar.Stock.EndCode1, 2);
    EXPECT_NEAR(bar.Stock.EndAngle1, LeanToPitch + 60, 0.001);
  }
}

TEST_F(RaftersTest, FootStyle11HalvesTheAnglesToTheNeighbouringFeet) {
  BuildLeanTo();
  // Style 11 at the wall plate; the rafter's main piece puts item 99 with
  // its dimensions copied. The rafters stand 600 apart and from the eave's
  // ends, each 2130.421 long: seen from its top the neighbouring foot (or
  // the eave's end) lies atan(600 / 2130.421) = 15.73 degrees from its own,
  // halved 7.86, on either side.
  SetInt16Field(WallPlateSetup(), RidgeWallPlateRec::W28, 11);
  ItemLink copied = Link(99);
  copied.SwitchA = true;
  ItemLinkList& main = ListAt(*TableRecord(SetupTables.Rafters, 1), RafterLayout, RafterField::Main);
  FreeItemLinks(main);
  AppendItemLink(main, copied);
  RunRoofMemberSteps();
  const double half = std::atan(600 / 2130.421) * 90 / M_PI;
  int n = 0;
  for (const Rafter& r : Segment(3).Rafters.Nodes) {
    const std::vector<PartsListEntry> e = EntriesOf(99, r.MemberNumber);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_NEAR(e[0].Stock.Extra1, half, 0.001) << r.Position;
    EXPECT_NEAR(e[0].Stock.Extra2, half, 0.001) << r.Position;
    ++n;
  }
  EXPECT_EQ(n, 4);
}

TEST_F(RaftersTest, ARaftersPivotsAreTakenSquareToItsSlopeAndAtItsTop) {
  BuildLeanTo();
  // The rafter's main piece puts item 99 twice: once plain, once with a
  // pivot at each end that gives 5 only at 70 degrees (90 - 20.15 up to
  // the whole degree) and 7 only at 111 (20.15 + 90 up to the whole
  // degree): that piece is 12 shorter.
  ItemLink plain = Link(99), pivoted = Link(99);
  pivoted.Pivot1 = static_cast<uint8_t>(AddConstantPivot(5, 70, 70));
  pivoted.Pivot2 = static_cast<uint8_t>(AddConstantPivot(7, 111, 111));
  ItemLinkList& main = ListAt(*TableRecord(SetupTables.Rafters, 1), RafterLayout, RafterField::Main);
  FreeItemLinks(main);
  AppendItemLink(main, plain);
  AppendItemLink(main, pivoted);
  RunRoofMemberSteps();
  for (const Rafter& r : Segment(3).Rafters.Nodes) {
    const std::vector<PartsListEntry> e = EntriesOf(99, r.MemberNumber);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NEAR(e[0].Stock.CutLength - e[1].Stock.CutLength, 12, 1e-9) << r.Position;
    EXPECT_EQ(std::make_tuple(e[1].Stock.EndDeduction1, e[1].Stock.EndDeduction2), std::make_tuple(5.0, 7.0));
  }
}

TEST_F(RaftersTest, AHandSetRafterKeepsItsSetupUnlessItStandsBesideABellEnd) {
  BuildLeanTo();
  Segment(3).Rafters.Nodes.front().SetupNumber = 2;
  RunRoofMemberSteps();
  EXPECT_EQ(Segment(3).Rafters.Nodes.front().SetupNumber, 2);
  EXPECT_EQ(Segment(3).Rafters.Nodes.back().SetupNumber, 1);

  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  Rafter& beside = Segment(2).Rafters.Nodes.front();
  ASSERT_EQ(beside.Kind, RafterFull);
  beside.SetupNumber = 2;
  InitBDList();
  RunRoofMemberSteps();
  EXPECT_EQ(beside.SetupNumber, 1);  // the splay zone's common rafter
}

TEST_F(RaftersTest, RoofLightPositionsGoToBothPiecesOfTheRaftersEitherSide) {
  BuildLeanTo();
  // The rafter at 1200 holds a roof light 500 up it and 800 long, reaching
  // to the rafter at 1800. Every rafter's main piece puts item 99 with holes
  // at the first position list (the light of the rafter before it) and 98
  // at the second (its own light); its second piece puts 96 at the second.
  auto it = std::next(Segment(3).Rafters.Nodes.begin());
  Rafter& holder = *it;
  const Rafter& next = *std::next(it);
  holder.RoofLightStart = 500;
  holder.RoofLightLength = 800;
  auto drilled = [](int16_t item, bool second) {
    ItemLink link = Link(item);
    link.Extras[0] = {!second, second, false, 0, 0, 0};
    return link;
  };
  SetupRecord& rafter = *TableRecord(SetupTables.Rafters, 1);
  for (auto [field, links] : {std::pair{RafterField::Main, std::vector<ItemLink>{drilled(99, false), drilled(98, true)}},
                              {RafterField::Second, std::vector<ItemLink>{drilled(96, true)}}}) {
    ItemLinkList& list = ListAt(rafter, RafterLayout, field);
    FreeItemLinks(list);
    for (const ItemLink& l : links) AppendItemLink(list, l);
  }
  RunRoofPasses();
  RunRoofMemberSteps();
  auto holes = [](int16_t item, const Rafter& r) {
    const std::vector<PartsListEntry> e = EntriesOf(item, r.MemberNumber);
    EXPECT_EQ(e.size(), 1u) << item;
    if (e.empty()) return std::vector<int32_t>{};
    const HoleBlock& h = e[0].Holes[0];
    return std::vector<int32_t>(h.Values.begin(), h.Values.begin() + h.Count);
  };
  // Along a piece of length L: the light from 500 to 1300, then on to the
  // piece's end, 500, 800, L - 1300; a list without a light holds L alone.
  // The main pieces are L long, the second pieces L2.
  auto length = [](int16_t item, const Rafter& r) {
    return static_cast<int32_t>(std::lround(EntriesOf(item, r.MemberNumber).at(0).Stock.CutLength));
  };
  const int32_t l = length(99, holder), l2 = length(96, holder);
  EXPECT_EQ(holes(99, holder), std::vector<int32_t>{l});
  EXPECT_EQ(holes(98, holder), (std::vector<int32_t>{500, 800, l - 1300}));
  EXPECT_EQ(holes(96, holder), (std::vector<int32_t>{500, 800, l2 - 1300}));
  EXPECT_EQ(holes(99, next), (std::vector<int32_t>{500, 800, l - 1300}));
  EXPECT_EQ(holes(98, next), std::vector<int32_t>{l});
  EXPECT_EQ(holes(96, next), std::vector<int32_t>{l2});
}

TEST_F(RaftersTest, AValleyJackIsCutFromTheValleyToTheTopEdgeWithoutAnOverhang) {
  ASSERT_TRUE(CompileShapes(LShapedRoom));
  ASSERT_TRUE(BuildRoof(5, {0, 0, 0, 0, 0}));
  // Every rafter word of the roof system names rafter 1, whose main piece
  // puts item 99 alone and whose top takes the valley edge's corner (style
  // 5); no ridge setup deducts anything at a rafter's ends, and no valley.
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  for (int offset = 18; offset <= 56; offset += 2) SetInt16Field(roof, offset, 1);
  for (int offset = 94; offset <= 132; offset += 2) SetInt16Field(roof, offset, 1);
  SetupRecord& rafter = *TableRecord(SetupTables.Rafters, 1);
  SetInt16Field(rafter, RafterField::TopStyle, 5);
  ItemLinkList& main = ListAt(rafter, RafterLayout, RafterField::Main);
  FreeItemLinks(main);
  AppendItemLink(main, Link(99));
  for (int n = 1; n <= CountTableRecords(SetupTables.RidgeWallPlates); ++n)
    for (int w = RidgeWallPlateRec::W10; w <= RidgeWallPlateRec::W37; w += 2)
      SetInt16Field(*TableRecord(SetupTables.RidgeWallPlates, n), w, 0);
  for (int n = 1; n <= CountTableRecords(SetupTables.Valleys); ++n)
    SetInt16Field(*TableRecord(SetupTables.Valleys, n), ValleyField::RafterPivot, 0);
  // The rafter 1000 along facet 4 runs from the valley at (500, 500) to the
  // top edge at (1500, 500), 3100 high; its foot 2500 high on the valley
  // with its 62 mm depth lifts to 3100 - 1000 tan theta, theta = acos(62 /
  // hypot(600, 1000)) - atan(1000 / 600): 2570.16. Its length is
  // hypot(1000, 3100 - 2570.16) = 1131.68, with no overhang.
  PlaceRafter(4, 1000);
  RunRoofPasses();
  const Rafter& r = Segment(4).Rafters.Nodes.front();
  ASSERT_EQ(r.Kind, RafterValleyJack);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.ValleyRafters, 1);
  EXPECT_EQ(r.SetupNumber, 1);
  const double theta = std::acos(62 / std::hypot(600, 1000)) - std::atan(1000.0 / 600);
  const double foot = 3100 - 1000 * std::tan(theta);
  EXPECT_NEAR(foot, 2570.16, 0.01);
  const std::vector<PartsListEntry> piece = EntriesOf(99, r.MemberNumber);
  ASSERT_EQ(piece.size(), 1u);
  EXPECT_NEAR(piece[0].Stock.CutLength, std::hypot(1000, 3100 - foot), 0.001);
  EXPECT_EQ(piece[0].Stock.EndCode2, 2);
  EXPECT_NEAR(piece[0].Stock.EndAngle2, Segment(4).TrueStartCornerAngle, 1e-9);
}

// The roof system holds its rafters in pairs, a word for the first side and
// one for the second: a rafter takes the word of its own side of its facet
// (the hip it ends on), an edge's rafter the word of its edge.
TEST_F(RaftersTest, ARafterTakesTheWordOfItsOwnSideOfAPair) {
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // The Edwardian's hipped front, 4000 along its eave: a jack rafter 600
  // from each end ends on the hip at that end. The ridge zone's hip jack
  // pair (page line 3: offsets 26 and 28) made to differ.
  PlaceRafter(3, 600);
  PlaceRafter(3, 3400);
  RunRoofPasses();
  SetInt16Field(roof, 26, 1);
  SetInt16Field(roof, 28, 2);
  RunRoofMemberSteps();
  const Rafter& first = Segment(3).Rafters.Nodes.front();
  const Rafter& last = Segment(3).Rafters.Nodes.back();
  ASSERT_EQ(first.Kind, RafterHipJack);
  ASSERT_EQ(last.Kind, RafterHipJack);
  EXPECT_EQ(first.Side, 1);
  EXPECT_EQ(first.SetupNumber, 1);
  EXPECT_EQ(last.Side, 0);
  EXPECT_EQ(last.SetupNumber, 2);

  // The Victorian's fan with displaced hips at its first and last edges:
  // the right edge of the side frame's facet 2 and the left edge of the
  // other side frame's facet 6, the two facets beside the bell end. The
  // splay zone's pairs of page lines 3 (a foot at a plan corner, offsets
  // 178 and 180) and 4 (elsewhere, 182 and 184) made to differ.
  InitBDList();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  SetFlagField(*TableRecord(SetupTables.BellEnds, 2), BellEndField::DisplacedHips, true);
  for (int first : {178, 182}) {
    SetInt16Field(roof, first, 1);
    SetInt16Field(roof, first + 2, 2);
  }
  RunRoofMemberSteps();
  ASSERT_TRUE(GetFacetEdge(Segment(6), true).DisplacedHip);
  ASSERT_TRUE(GetFacetEdge(Segment(2), false).DisplacedHip);
  EXPECT_EQ(Segment(2).RoofCalc.EdgeSetups[EdgeIndex(false)], 2);
  EXPECT_EQ(Segment(6).RoofCalc.EdgeSetups[EdgeIndex(true)], 1);
}

TEST_F(RaftersTest, AJackRafterEndingBesideTheHipsTopIsNeitherPutNorCounted) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // The Edwardian's front: its hips run at 45 degrees on the plan to the apex
  // 2000 along. A rafter at 1960 meets the left hip 40 x sqrt 2 = 57 mm from
  // the apex on the plan, about 60 along the hip; one at 1800, 283 on the
  // plan.
  PlaceRafter(3, 1960);
  PlaceRafter(3, 1800);
  RunRoofPasses();
  ASSERT_EQ(Segment(3).Rafters.Nodes.front().Kind, RafterHipJack);
  ASSERT_EQ(Segment(3).Rafters.Nodes.back().Kind, RafterHipJack);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.HipRafters, 1);
  EXPECT_TRUE(EntriesOf(GlazingBarItem, Segment(3).Rafters.Nodes.front().MemberNumber).empty());
  EXPECT_EQ(EntriesOf(GlazingBarItem, Segment(3).Rafters.Nodes.back().MemberNumber).size(), 1u);
}

TEST_F(RaftersTest, TheHundredMillimetresBesideTheHipsTopAreMeasuredAlongTheHip) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(3, {0, 0, 0, 0, 0}));
  // The Edwardian's hips rise from the eave corners, 2000 sqrt 2 = 2828.43
  // on the plan from the apex at 3300, their rafters 62 deep from 2200: at
  // theta = acos(62 / hypot(1100, 2828.43)) - atan(2828.43 / 1100) = 20.08
  // degrees. A rafter at 1931.4 meets the hip 68.6 sqrt 2 = 97 from the
  // apex on the plan, 97 / cos 20.08 = 103.3 along the hip: it is put. One
  // at 1940, 84.9 on the plan and 90.3 along the hip, is not.
  const double theta = std::acos(62 / std::hypot(1100, 2828.43)) - std::atan(2828.43 / 1100);
  EXPECT_NEAR(theta * 180 / M_PI, 20.08, 0.01);
  PlaceRafter(3, 1800);
  PlaceRafter(3, 1931.4);
  PlaceRafter(3, 1940);
  RunRoofPasses();
  std::vector<const Rafter*> rafters;
  for (const Rafter& r : Segment(3).Rafters.Nodes) rafters.push_back(&r);
  ASSERT_EQ(rafters.size(), 3u);
  for (const Rafter* r : rafters) ASSERT_EQ(r->Kind, RafterHipJack);
  EXPECT_NEAR(PlanDistance(rafters[1]->Top, Segment(3).StartTop), 97, 0.1);
  EXPECT_NEAR(Distance3D(rafters[1]->Top, Segment(3).StartTop), 97 / std::cos(theta), 0.1);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.HipRafters, 2);
  EXPECT_EQ(EntriesOf(GlazingBarItem, rafters[1]->MemberNumber).size(), 1u);
  EXPECT_TRUE(EntriesOf(GlazingBarItem, rafters[2]->MemberNumber).empty());
}

TEST_F(RaftersTest, AJackRafterOnTheLineOfTheHipsTopIsPutAsTheRafterToIt) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {5, 0, 0, 0, 0}));
  // The middle facet of the Victorian's bow of five: 3600 tan 15 = 964.6
  // along the eave, its apex over 482.3, its hips 15 degrees off the line
  // from the apex square to the eave. Whole-millimetre spacing sets its
  // middle rafter at 483: 0.7 beside the apex, meeting the hip 0.7 / sin 15
  // = 2.7 mm below it on the plan, a hip jack that runs to the apex all
  // the same. One at 462.3, 20 beside the apex, meets the hip 20 / sin 15 =
  // 77.3 below it and stays beside the apex: not put.
  PlaceRafter(5, 483);
  PlaceRafter(5, 462.3);
  RunRoofPasses();
  const Rafter& middle = Segment(5).Rafters.Nodes.front();
  const Rafter& beside = Segment(5).Rafters.Nodes.back();
  ASSERT_EQ(middle.Kind, RafterHipJack);
  ASSERT_EQ(beside.Kind, RafterHipJack);
  EXPECT_NEAR(PlanDistance(middle.Top, Segment(5).StartTop), 0.7 / std::sin(15 * M_PI / 180), 0.05);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofStep.Labour.HipRafters, 1);
  EXPECT_EQ(EntriesOf(GlazingBarItem, middle.MemberNumber).size(), 1u);
  EXPECT_TRUE(EntriesOf(GlazingBarItem, beside.MemberNumber).empty());
}

TEST_F(RaftersTest, AnEndRaftersPositionsAreTheJointsOfTheSideUnderItOnTheSlope) {
  BuildLeanTo();
  // The raked side frame under the lean-to's start edge with two windows,
  // 900 (at the wall) and 1000 (at the eaves), and a 20 mm connecting piece.
  double direction = 0;
  PlanSide& frame = *GetPlanThetap_p(2, direction);
  frame.ModuleCount = 2;
  frame.Modules[1] = std::make_unique<Module>();
  SideModule(frame, 1)->Window.Width = 900;
  SideModule(frame, 1)->JunctionAllowance = 20;
  SideModule(frame, 2)->Window.Width = 1000;
  PositionList positions;
  FacetEdge edge = GetFacetEdge(Segment(3), true);
  ASSERT_TRUE(DoEndRafter(Segment(3), edge, 2293.174, 10, 0, positions));
  // From the rafter's foot at the eaves: the joint is 1000 + 20 / 2 along
  // the side, 1010 / cos(pitch) = 1075.87 up the rafter; then to the end,
  // 2293.174; the first spacing 10 shorter for the foot's deduction.
  EXPECT_EQ(positions, (PositionList{1066, 1217}));
}

TEST_F(RaftersTest, AnEndRafterWhosePlanSideIsMissingIsFatalNamingTheEdge) {
  BuildLeanTo();
  Segment(2).FirstPlanSide = Segment(2).SecondPlanSide = 0;
  FatalOf([] { RunRoofMemberSteps(); });
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 1, ""), "Error in DoEndRafter");
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 2, ""), "structure 1, facet 3, start edge");
}

TEST_F(RaftersTest, ARafterThatCannotBeCutIsNotPutAndReported) {
  BuildLeanTo();
  RunRoofMemberSteps();
  ASSERT_EQ(RafterBars().size(), 4u);
  // A rafter of length 0, and one standing upright.
  Segment(3).Rafters.Nodes.front().Length = 0;
  Segment(3).Rafters.Nodes.back().Pitch = 90;
  InitBDList();
  RoofStep = RoofStepState{};
  RoofErrorByte(RafterPutError) = 0;
  DoRafters();
  EXPECT_EQ(RoofErrorByte(RafterPutError), 1);
  std::vector<PartsListEntry> bars = RafterBars();
  ASSERT_EQ(bars.size(), 2u);
  for (const PartsListEntry& bar : WalkBDList()) {
    EXPECT_TRUE(std::isfinite(bar.Stock.CutLength));
    EXPECT_LT(bar.Stock.CutLength, 3000);
  }
}

TEST_F(RaftersTest, ARafterWithoutASetupIsReportedAndSkipped) {
  BuildLeanTo();
  SetupRecord& roof = *TableRecord(SetupTables.RoofSystems, 1);
  // The wall-plate zone's common rafters (pair 4).
  SetInt16Field(roof, RoofSystemRec::WallPlateRafters + 12, 0);
  SetInt16Field(roof, RoofSystemRec::WallPlateRafters + 14, 0);
  RunRoofMemberSteps();
  EXPECT_EQ(RoofErrorByte(RafterSetupError), 1);
  EXPECT_TRUE(RafterBars().empty());
  EXPECT_EQ(RoofStep.Labour.Rafters, 4);
  EXPECT_EQ(EntriesOf(GlazingBarItem).size(), 2u);  // the end rafters
}

}  // namespace
}  // namespace kelvor
