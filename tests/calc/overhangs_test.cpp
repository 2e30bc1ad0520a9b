// The horizontal overhangs of the roof facets: the start overhang by the
// eaves-detail code, carried round the hips of a bell end, none for flat or
// upright facets, and every run of facets given one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

constexpr double Rad = M_PI / 180;

class OverhangsTest : public RoofMembersTest {
 public:
  SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, 1); }
};

TEST_F(OverhangsTest, TheEavesDetailCodeChoosesTheDepthAndProjectionTerms) {
  ASSERT_TRUE(CompileShapes(LeanToSource(3000, 2000)));
  ASSERT_TRUE(BuildRoof(1, {0, 0, 0, 0, 0}));
  // The lean-to's pitch is 20.15205 (worked in lean_to_roof_test.cpp); its
  // rafters are 62 deep and the eaves projection is 150: sin(p) x 62 =
  // 21.3598, cos(p) x 150 = 140.8172. The roof's eaves pivot is RAFTERFOOT
  // (10 at any angle) and its fixed addition 5.
  SetInt16Field(Roof(), RoofSystemRec::Pivot, 9);
  SetRealField(Roof(), RoofSystemRec::MainValues2, 5);
  struct Case {
    int16_t Code;
    double Overhang;
  };
  for (const Case& c : std::vector<Case>{
           {1, 21.3598 + 140.8172 + 5},              // depth and the projection on the slope
           {3, 21.3598 + 150 + 5},                   // depth and the plain projection
           {9, 140.8172 + 5 + 21.3598},              // no depth at the start, the final depth added
           {10, -21.3598 + 140.8172 + 5 + 21.3598},  // the depth taken off, and added back at the end
           {17, 21.3598 + 10 + 5},                   // depth and the eaves pivot
           {20, 10 + 5},                             // the eaves pivot alone
       }) {
    CurrentStructure().RoofSystemWord = c.Code;
    CalcHOverHangs();
    EXPECT_NEAR(Segment(3).HorizontalOverhang, c.Overhang, 0.001) << c.Code;
  }
  // The wall's segment and the raked side frames' are no facets: none.
  for (int n : {1, 2, 4}) EXPECT_EQ(Segment(n).HorizontalOverhang, 0) << n;
}

TEST_F(OverhangsTest, ABellEndCarriesItsStartOverhangRoundTheHips) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  RunRoofMemberSteps();
  // The first bell-end facet (side frame 2) starts: sin(p) x 62 + cos(p) x
  // 150 at its pitch; round each hip the overhang is carried by the sines of
  // the corners either side of it, which the regular bow keeps equal.
  const RoofSegment& first = Segment(2);
  double start = std::sin(first.Pitch * Rad) * 62 + std::cos(first.Pitch * Rad) * 150;
  for (int n = 2; n <= 6; ++n) EXPECT_NEAR(Segment(n).HorizontalOverhang, start, 0.01) << n;
  EXPECT_EQ(Segment(1).HorizontalOverhang, 0);
}

TEST_F(OverhangsTest, AFlatFacetTakesNoneAndStopsTheRun) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  Segment(4).Pitch = 0.4;  // within 0.5 of flat
  CalcHOverHangs();
  EXPECT_EQ(Segment(4).HorizontalOverhang, 0);
  // The run from side frame 2 stops at it; the next one starts at the other
  // side frame and runs back to it.
  for (int n : {2, 3, 5, 6}) EXPECT_GT(Segment(n).HorizontalOverhang, 100) << n;
}

TEST_F(OverhangsTest, FacetsOfARoofWithoutABellEndStartTheirOwnRuns) {
  // The L-shaped room: hipped wings meeting at a valley over the re-entrant
  // corner. Every facet is given its overhang, on both sides of the valley.
  ASSERT_TRUE(CompileShapes(LShapedRoom));
  ASSERT_TRUE(BuildRoof(5, {0, 0, 0, 0, 0}));
  RunRoofMemberSteps();
  int facets = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (!s.Active || s.NotAFacet) continue;
    ++facets;
    EXPECT_NEAR(s.HorizontalOverhang, std::sin(s.Pitch * Rad) * 62 + std::cos(s.Pitch * Rad) * 150, 0.01)
        << s.OwnNumber;
  }
  EXPECT_GT(facets, 4);
}

TEST_F(OverhangsTest, EachFacetTakesTheOverhangOfTheFacetBeforeItInTheRun) {
  // The L-shaped room's run starts at facet 1 and goes on forwards to 2
  // and 3, backwards to 6, 5 and 4 (the valley stops it between 3 and 4).
  // Every hip's corners are 45 either side; facets 2 and 6 are given
  // corners of their own by hand, 30 at the start and 60 at the end of 2,
  // 60 at the end and 30 at the start of 6. Round a hip the overhang is
  // divided by the sine of the corner it leaves and multiplied by the sine
  // of the corner it reaches. Code 1 makes no edge corrections.
  ASSERT_TRUE(CompileShapes(LShapedRoom));
  ASSERT_TRUE(BuildRoof(5, {0, 0, 0, 0, 0}));
  CurrentStructure().RoofSystemWord = 1;
  for (double corner : {Segment(1).StartCornerAngle, Segment(1).EndCornerAngle, Segment(3).StartCornerAngle,
                        Segment(5).StartCornerAngle, Segment(5).EndCornerAngle, Segment(4).EndCornerAngle})
    ASSERT_NEAR(corner, 45, 1e-9);
  ASSERT_TRUE(Segment(3).ValleyAtEnd);
  Segment(2).StartCornerAngle = 30;
  Segment(2).EndCornerAngle = 60;
  Segment(6).EndCornerAngle = 60;
  Segment(6).StartCornerAngle = 30;
  CalcHOverHangs();
  auto sin = [](double degrees) { return std::sin(degrees * Rad); };
  const double o1 = Segment(1).HorizontalOverhang;
  ASSERT_GT(o1, 100);
  const double o2 = o1 / sin(45) * sin(30), o6 = o1 / sin(45) * sin(60);
  EXPECT_NEAR(Segment(2).HorizontalOverhang, o2, 1e-6);
  EXPECT_NEAR(Segment(3).HorizontalOverhang, o2 / sin(60) * sin(45), 1e-6);
  EXPECT_NEAR(Segment(6).HorizontalOverhang, o6, 1e-6);
  EXPECT_NEAR(Segment(5).HorizontalOverhang, o6 / sin(30) * sin(45), 1e-6);
  EXPECT_NEAR(Segment(4).HorizontalOverhang, o6 / sin(30) * sin(45), 1e-6);
}

TEST_F(OverhangsTest, ADisplacedHipTakesHalfTheWiderSizeOfItsRafterFromTheCarriedOverhang) {
  // The Victorian's fan with displaced hips at its first and last edges,
  // carried by rafters; code 5 corrects the overhang carried round an edge
  // by the member along it.
  CompileDemoShapes();
  ASSERT_TRUE(BuildRoof(2, {3, 0, 0, 0, 0}));
  PlaceSpacedRafters();
  SetFlagField(*TableRecord(SetupTables.BellEnds, 2), BellEndField::DisplacedHips, true);
  RunRoofMemberSteps();
  ASSERT_TRUE(GetFacetEdge(Segment(2), false).DisplacedHip);
  ASSERT_TRUE(GetFacetEdge(Segment(3), true).DisplacedHip);
  ASSERT_EQ(Segment(3).RoofCalc.EdgeSetups[EdgeIndex(true)], Segment(2).RoofCalc.EdgeSetups[EdgeIndex(false)]);
  CurrentStructure().RoofSystemWord = 5;
  Segment(2).EndCornerAngle = 60;
  SetupRecord& rafter = *TableRecord(SetupTables.Rafters, Segment(2).RoofCalc.EdgeSetups[EdgeIndex(false)]);
  auto overhangs = [&](double size1, double size2) {
    SetRealField(rafter, RafterField::EdgeSize1, size1);
    SetRealField(rafter, RafterField::EdgeSize2, size2);
    CalcHOverHangs();
    std::vector<double> v;
    for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) v.push_back(s.HorizontalOverhang);
    return v;
  };
  // Half the wider size counts, whichever of the two fields holds it: 100
  // and 40 take 50 where two sizes of 40 take 20. The edge between facets 2
  // and 3 is that displaced hip for both: carried round it, the overhang
  // loses 30 x tan(90 - 60) at facet 2's end (its corner made 60 by hand)
  // and gains 30 x tan(90 - c) at facet 3's start corner c before it is
  // turned by sin c onto facet 3: 30 x (cos c - tan 30 x sin c) in all. The
  // bow's equal corners carry the change on to facets 4, 5 and 6.
  const std::vector<double> narrow = overhangs(40, 40), wideFirst = overhangs(100, 40), wideSecond = overhangs(40, 100);
  const double c = Segment(3).StartCornerAngle * Rad;
  const double change = 30 * (std::cos(c) - std::tan(30 * Rad) * std::sin(c));
  for (std::size_t k = 0; k < narrow.size(); ++k) {
    EXPECT_NEAR(wideFirst[k], wideSecond[k], 1e-9) << k;
    EXPECT_NEAR(wideFirst[k] - narrow[k], k >= 2 ? change : 0, 1e-6) << k;
  }
}

TEST_F(OverhangsTest, EavesDetailCodesBelongToTheirSets) {
  struct Set {
    EavesCodeSet Which;
    std::vector<int16_t> Members;
  };
  const Set sets[] = {
      {EavesCodeSet::DepthTerm, {1, 3, 5, 7, 10, 12, 14, 16, 17, 19, 22, 24}},
      {EavesCodeSet::NegatedDepth, {9, 10, 11, 12, 13, 14, 15, 16, 22, 24}},
      {EavesCodeSet::EdgeCorrection, {5, 6, 7, 8, 13, 14, 15, 16, 19, 20, 23, 24}},
      {EavesCodeSet::FinalDepth, {9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24}},
      {EavesCodeSet::PlainProjection, {3, 4, 7, 8, 11, 12, 15, 16}},
      {EavesCodeSet::CosineProjection, {1, 2, 5, 6, 9, 10, 13, 14}},
  };
  for (const Set& set : sets)
    for (int16_t code = 0; code <= 25; ++code) {
      CurrentStructure().RoofSystemWord = code;
      const bool member = std::find(set.Members.begin(), set.Members.end(), code) != set.Members.end();
      EXPECT_EQ(EavesCodeIn(set.Which), member) << static_cast<int>(set.Which) << " " << code;
    }
}

}  // namespace
}  // namespace kelvor
