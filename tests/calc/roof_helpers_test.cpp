// The helpers the roof steps share: pitch bands, ranges, the eave
// projection and its guards, the choice of a list by a facet's edges, and
// the facets' running directions.
#include "calc/roof/roof_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/calc/roof_test_support.h"

namespace kelvor {
namespace {

using namespace test;

// Degrees to radians, because std::cos takes radians while the helpers under test take their
// angles in degrees.
constexpr double Rad = M_PI / 180;

// PitchBand overwrites its argument: the angle goes in, the band number comes out, and the result
// says whether a band was found. Without a band the argument becomes 0.
TEST(RoofHelpers, PitchBandsAreTestedInOrderWithTheRealTolerance) {
  struct Case {
    double Angle;
    double Band;
  };
  // The cases sit on either side of each limit. 34.9995 still counts as 35 and gives band 1, while
  // 34.99 is too far below and falls to band 2.
  for (const Case& c : std::vector<Case>{{35, 1},
                                         {55, 1},
                                         {45, 1},
                                         {34.9995, 1},
                                         {34.99, 2},
                                         {25, 2},
                                         {24.99, 3},
                                         {17, 3},
                                         {16.9, 0},
                                         {56, 0},
                                         {0, 0}}) {
    double x = c.Angle;
    EXPECT_EQ(PitchBand(x), c.Band > 0) << c.Angle;
    EXPECT_EQ(x, c.Band) << c.Angle;
  }
}

TEST(RoofHelpers, ARangeOfNothingTakesEveryValue) {
  // Two zero bounds mean that no range is set, so even 89 passes. Bounds within the tolerance of
  // zero, such as 0.0004, count as zero too.
  EXPECT_TRUE(InRangeOrUnset(0, 0, 89));
  EXPECT_TRUE(InRangeOrUnset(0.0004, -0.0004, -30));
  EXPECT_TRUE(InRangeOrUnset(5, 45, 45.0005));
  EXPECT_FALSE(InRangeOrUnset(5, 45, 45.01));
  EXPECT_TRUE(InRangeOrUnset(45, 5, 20));  // either order
}

TEST(RoofHelpers, GuardedDivisionsRefuseAZeroDivisor) {
  double out = -1;
  EXPECT_TRUE(DivideBySin(10, 30, out));
  EXPECT_NEAR(out, 20, 1e-9);
  // In floating point the sine of 180 degrees comes out near 1e-16, not exactly 0, so the guard
  // has to compare with a tolerance. The first refusal also has to replace the 20 left by the
  // division above with 0.
  for (double angle : {0.0, 180.0, 360.0}) {
    EXPECT_FALSE(DivideBySin(10, angle, out)) << angle;
    EXPECT_EQ(out, 0);
  }
  EXPECT_FALSE(DivideByCos(10, 90, out));
  EXPECT_FALSE(GuardedTan(90, out));
  EXPECT_FALSE(GuardedTan(270, out));
  EXPECT_TRUE(GuardedTan(45, out));
  EXPECT_NEAR(out, 1, 1e-12);
}

class EaveProjectionTest : public ::testing::Test {
 public:
  CalcUnits Units;
  RoofSegment Facet;
  void SetUp() override {
    Structure& st = CurrentStructure();
    // The depth of 60 and the pitch of 30 give a round correction: sin 30 x 60 = 30.
    st.OverhangFactor = 60;
    Facet.HorizontalOverhang = 150;
    Facet.Pitch = 30;
  }
};

TEST_F(EaveProjectionTest, ProjectsTheOverhangAlongTheEdgeAndUpItsSlope) {
  CurrentStructure().RoofSystemWord = 1;  // no final depth
  double plan = 0, slope = 0;
  ASSERT_TRUE(EaveProjection(Facet, 45, 20, plan, slope));
  // 150 / sin 45 = 212.132; / cos 20 = 212.132 / 0.939693 = 225.746.
  EXPECT_NEAR(plan, 212.132, 0.001);
  EXPECT_NEAR(slope, 225.746, 0.001);
  // An edge angle of 0 keeps the plan projection as passed in.
  plan = 100;
  // The plan projection is an input here: 100 goes in, stays as it is, and gives a slope of 100 /
  // cos 20 = 106.418.
  ASSERT_TRUE(EaveProjection(Facet, 0, 20, plan, slope));
  EXPECT_EQ(plan, 100);
  EXPECT_NEAR(slope, 100 / std::cos(20 * Rad), 1e-9);
}

TEST_F(EaveProjectionTest, AFinalDepthCodeTakesTheDepthOffTheOverhangAndAddsItAtTheSlope) {
  CurrentStructure().RoofSystemWord = 9;
  double plan = 0, slope = 0;
  // An edge angle of 90 has a sine of 1, so the corner does not lengthen the overhang and only the
  // depth correction is at work.
  ASSERT_TRUE(EaveProjection(Facet, 90, 30, plan, slope));
  // H = 150 - sin 30 x 60 = 120; plan = 120 + sin 30 x 60 = 150 at the
  // facet's own pitch; slope = 150 / cos 30 = 173.205.
  EXPECT_NEAR(plan, 150, 1e-9);
  EXPECT_NEAR(slope, 173.205, 0.001);
}

TEST_F(EaveProjectionTest, AnUprightSlopeOrAFlatCornerIsRefused) {
  double plan = 0, slope = 0;
  // A refused projection must still leave a finite number behind, not the infinity of a division
  // by zero.
  EXPECT_FALSE(EaveProjection(Facet, 45, 90, plan, slope));
  EXPECT_TRUE(std::isfinite(slope));
  EXPECT_FALSE(EaveProjection(Facet, 180, 20, plan, slope));
  EXPECT_TRUE(std::isfinite(plan));
}

TEST(RoofHelpers, TheListOfAPieceFollowsTheFacetsEdges) {
  CalcUnits units;
  std::array<ItemLinkList, 10> lists;
  std::array<const ItemLinkList*, 10> choice{};
  // Each choice points to a list of its own, so comparing addresses tells which list was picked
  // even though all are empty.
  for (std::size_t i = 0; i < 10; ++i) choice[i] = &lists[i];
  enum Kind { None, Hip, Valley, Displaced, Gable, Wall };
  auto facet = [](Kind left, Kind right) {
    RoofSegment s;
    s.HipAtStart = left == Hip;
    s.ValleyAtStart = left == Valley;
    // Index 0 of these flags belongs to the facet's start, index 1 to its end.
    s.FurtherEdgeFlags[0] = left == Displaced;
    s.GableAtStart = left == Gable;
    s.WallAtStart = left == Wall;
    s.HipAtEnd = right == Hip;
    s.ValleyAtEnd = right == Valley;
    s.FurtherEdgeFlags[1] = right == Displaced;
    s.GableAtEnd = right == Gable;
    s.WallAtEnd = right == Wall;
    return s;
  };
  struct Case {
    Kind Left, Right;
    bool A, B;
    int List;  // 1 to 10, 0 none
  };
  // The flags matter as much as the edges: Hip with Valley gives list 2 with both flags set, but
  // list 5 with B alone. With neither flag the left edge decides, so None beside Hip gives no
  // list.
  for (const Case& c : std::vector<Case>{
           {Hip, Hip, true, false, 1},
           {None, None, true, false, 1},
           {Hip, Valley, true, true, 2},
           {Hip, Displaced, true, true, 3},
           {Hip, Wall, true, true, 4},
           {Hip, None, true, true, 0},
           {Valley, None, false, false, 2},
           {Displaced, Hip, false, false, 3},
           {Gable, Hip, false, false, 4},
           {None, Hip, false, false, 0},
           {Hip, Valley, false, true, 5},
           {Valley, Displaced, false, true, 6},
           {Displaced, Hip, false, true, 6},
           {Wall, Hip, false, true, 7},
           {Displaced, Displaced, false, true, 8},
           {Gable, Displaced, false, true, 9},
           {Gable, Wall, false, true, 10},
           {None, Gable, false, true, 0},
       }) {
    const ItemLinkList* got = EdgeListChoice(facet(c.Left, c.Right), c.A, c.B, choice);
    // List numbers count from 1 and the array from 0; number 0 expects a null pointer.
    EXPECT_EQ(got, c.List ? &lists[static_cast<std::size_t>(c.List - 1)] : nullptr)
        << c.Left << " " << c.Right << " " << c.A << c.B;
  }
}

using RoofHelpersTest = RoofMembersTest;

TEST_F(RoofHelpersTest, RunningDirectionsFollowTheEaveCornersFromTheStartAngle) {
  CompileDemoShapes();
  for (bool rightToLeft : {false, true}) {
    ASSERT_TRUE(BuildRoof(2, {5, 0, 0, 0, 0}, rightToLeft));
    std::vector<double> model;
    for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
      model.push_back(s.Direction);
      // Overwriting the direction after saving it makes sure the comparison below sees
      // recalculated values, not those the build left.
      s.Direction = -1;
    }
    RecalcRoofDirections();
    std::size_t i = 0;
    // The remainder folds a difference of whole turns to 0, so 359.9999999 and 0 agree as
    // directions.
    for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
      EXPECT_NEAR(std::remainder(s.Direction - model[i++], 360), 0, 1e-6);
  }
}

}  // namespace
}  // namespace kelvor
