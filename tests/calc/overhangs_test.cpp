// The horizontal overhangs of the roof facets: the start overhang by the
// eaves-detail code, carried round the hips of a bell end, none for flat or
// upright facets, and every run of facets given one.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kelvor
