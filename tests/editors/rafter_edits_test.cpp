// The rafter editor's edits of a segment's rafter list: even spacing worked
// out by hand, inserting, typed gaps, roof lights and carrying a rafter
// over, each refused edit leaving the list as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editors/roof/rafter_edits.h"
#include "foundation/lists.h"
#include "model/structure_walks.h"
#include "platform/sound.h"
#include "tests/editors/picker_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

class RafterEditsTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  // A facet of Length without extensions, its rafters at Positions.
  static RoofSegment Facet(double length, double direction, const std::vector<double>& positions) {
    RoofSegment s;
    s.Length = length;
    s.TotalLength = length;
    s.Direction = direction;
    for (double p : positions) GetNewLink(s.Rafters).Position = p;
    return s;
  }
  static std::vector<double> Positions(const RoofSegment& s) {
    std::vector<double> v;
    for (const Rafter& r : s.Rafters.Nodes) v.push_back(r.Position);
    return v;
  }
};

// 3 rafters on 1000 mm: four gaps of 250. On 1002 the two odd millimetres
// go to gaps 1 and 4; on 1003 the third goes to gap 2 when the eave runs
// below 180 degrees, to gap 3 otherwise.
TEST_F(RafterEditsTest, SpacingSplitsTheLengthIntoWholeMillimetres) {
  struct Case {
    double Length, Direction;
    std::vector<double> Expected;
  };
  const Case cases[] = {
      {1000, 0, {250, 500, 750}},    // 250 250 250 250
      {1002, 90, {251, 501, 751}},   // 251 250 250 251
      {1003, 90, {251, 502, 752}},   // 251 251 250 251
      {1003, 270, {251, 501, 752}},  // 251 250 251 251
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Length);
    RoofSegment s = Facet(c.Length, c.Direction, {10, 20, 30});
    GetRafter(2, s)->Mark = 1;
    s.RafterMark = 1;
    SpaceRafters(s);
    EXPECT_EQ(Positions(s), c.Expected);
    EXPECT_EQ(GetRafter(2, s)->Mark, 0);
    EXPECT_EQ(s.RafterMark, 0);
  }
}

// A fixed rafter stays at 900 and still takes its gap: the two others go to
// 500 and 750 (gaps of 250 counted past it), and the list is in order again.
TEST_F(RafterEditsTest, AFixedRafterStaysAndTheListIsSortedAfterSpacing) {
  RoofSegment s = Facet(1000, 0, {900, 300, 400});
  GetRafter(1, s)->Kind = RafterFixed;
  GetRafter(2, s)->Kind = RafterHipJack;
  SpaceRafters(s);
  EXPECT_EQ(Positions(s), (std::vector<double>{500, 750, 900}));
  EXPECT_EQ(GetRafter(3, s)->Kind, RafterFixed);
  EXPECT_EQ(GetRafter(1, s)->Kind, RafterCommon);
}

// On the lean-to's facet (rafters 667 mm apart): a rafter within 200 mm of
// another is refused and the list is as it was; one in the middle of a gap
// is taken.
TEST_F(RafterEditsTest, ARafterTooCloseToAnotherIsRefused) {
  SetUpDemoType(test::DemoTypes[2]);
  double direction = 0;
  RoofSegment& s = *GetRoofThetap_p(3, direction);
  const std::vector<double> before = Positions(s);
  ASSERT_GE(before.size(), 2u);
  bool failed = false;
  InsertRafter(before[0] + 150, s, RafterCommon, LeastGap, false, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Positions(s), before);
  const double middle = (before[0] + before[1]) / 2;
  ASSERT_GT(before[1] - before[0], 2 * LeastGap);
  InsertRafter(middle, s, RafterCommon, LeastGap, false, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Positions(s).size(), before.size() + 1);
  EXPECT_EQ(GetRafter(2, s)->Position, middle);
}

// Rafters at 1000, 1500 and 2000 on 3000: gaps 1000, 500, 500, 1000. Gap 2
// typed 700 moves rafter 2 on to 1700; typed 900 it would stand 100 from
// rafter 3, so rafter 1 moves back to 600 instead; typed 1400 neither way
// keeps 200 mm, and box 212 leaves the list alone. Gap 2 typed 0 respaces.
TEST_F(RafterEditsTest, ATypedGapMovesForwardThenBackward) {
  struct Case {
    double Typed;
    bool Done;
    std::vector<double> Expected;
  };
  const Case cases[] = {
      {700, true, {1000, 1700, 2000}},
      {900, true, {600, 1500, 2000}},
      {1400, false, {1000, 1500, 2000}},
      {0, true, {750, 1500, 2250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    test::Waits.clear();
    if (!c.Done) Keys("\n");
    RoofSegment s = Facet(3000, 0, {1000, 1500, 2000});
    EXPECT_EQ(ChangeRafterGap(s, 2, 500, c.Typed), c.Done);
    EXPECT_EQ(Positions(s), c.Expected);
    EXPECT_EQ(test::DialogsSeen(), c.Done ? std::vector<int16_t>{} : std::vector<int16_t>{GapChangeRefusedBox});
  }
}

// A roof light of 500 and 600 on a rafter of 2000: a first distance of 1500
// (2100 together) or -5 is refused; 1000 is taken.
TEST_F(RafterEditsTest, ARoofLightStaysWithinItsRafter) {
  RoofSegment s = Facet(3000, 0, {1000, 2000});
  Rafter& r = *GetRafter(2, s);
  r.Length = 2000;
  r.RoofLightStart = 500;
  r.RoofLightLength = 600;
  int32_t n = 0;
  GetRoofLightRafterNo(1, s, n);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(ChangeRoofLight(s, 1, 1, 1500));
  EXPECT_FALSE(ChangeRoofLight(s, 1, 2, -5));
  EXPECT_EQ(r.RoofLightStart, 500);
  EXPECT_EQ(r.RoofLightLength, 600);
  EXPECT_TRUE(ChangeRoofLight(s, 1, 1, 1000));
  EXPECT_EQ(r.RoofLightStart, 1000);
  EXPECT_THROW(GetRoofLightRafterNo(2, s, n), FatalExit);
}

// A jack rafter at a corner square to the eave has no place on the
// neighbour: the carry is refused rather than divided by a cosine of 0.
TEST_F(RafterEditsTest, CarryingOverFromASquareCornerIsRefused) {
  SetUpDemoType(test::DemoTypes[1]);
  double direction = 0;
  RoofSegment& s = *GetRoofThetap_p(3, direction);
  RoofSegment& next = *GetRoofThetap_p(4, direction);
  const int32_t before = CountListNodes(next.Rafters);
  Rafter jack;
  jack.Kind = RafterHipJack;
  jack.Side = 0;
  jack.Position = s.TotalLength - 300;
  s.EndCornerAngle = 90;
  EXPECT_FALSE(CarryRafterOver(s, jack, false));
  EXPECT_EQ(CountListNodes(next.Rafters), before);
}

// The demo Edwardian's two long facets, 2 (its eave from y 1750 down to
// -1750 at x -2000) and 4 (from y -1750 up at x 2000), lie either side of
// its ridge. A rafter P along facet 2 stands at y 1750 - P, which is
// 3500 - P along facet 4 (by hand): 250 gives 3250 and 1800 gives 1700. A
// full rafter carried across gives a rafter there that is not fixed (the
// segment pass gives it the kind its place has), a fixed rafter a fixed
// one, and a hip jack whose own neighbour cannot take it (its corner made
// square) is carried as a full rafter is. A full rafter whose place across
// is taken (1100 lands on facet 4's rafter at 2400), or one on a facet
// with no top edge on the ridge (facet 3), is refused and facet 4 keeps
// its rafters.
TEST_F(RafterEditsTest, ARafterIsCarriedAcrossTheRidge) {
  struct Case {
    int16_t Facet;
    uint8_t Kind;
    double Position;
    double Across;  // where facet 4 gets it; 0 refused
  };
  const Case cases[] = {
      {2, RafterFull, 250, 3250}, {2, RafterHipJack, 250, 3250}, {2, RafterFixed, 1800, 1700},
      {2, RafterFull, 1100, 0},   {3, RafterFull, 250, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "facet " << c.Facet << " kind " << int(c.Kind) << " at " << c.Position);
    SetUpDemoType(test::DemoTypes[1]);
    double direction = 0;
    RoofSegment& from = *GetRoofThetap_p(c.Facet, direction);
    RoofSegment& across = *GetRoofThetap_p(4, direction);
    // Facet 4's jack at its start is taken away, so that a fixed rafter
    // may join its run.
    ASSERT_EQ(GetRafter(1, across)->Kind, RafterHipJack);
    DeleteListNode(1, across.Rafters);
    const std::vector<double> before = Positions(across);
    from.EndCornerAngle = 90;
    Rafter r;
    r.Kind = c.Kind;
    r.Side = 2;
    r.Position = c.Position;
    EXPECT_EQ(CarryRafterOver(from, r, false), c.Across != 0);
    if (c.Across == 0) {
      EXPECT_EQ(Positions(across), before);
      continue;
    }
    ASSERT_EQ(CountListNodes(across.Rafters), static_cast<int32_t>(before.size()) + 1);
    const Rafter* added = nullptr;
    for (const Rafter& a : across.Rafters.Nodes)
      if (std::fabs(a.Position - c.Across) < 0.5) added = &a;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Kind == RafterFixed, c.Kind == RafterFixed);
  }
}

}  // namespace
}  // namespace kelvor
