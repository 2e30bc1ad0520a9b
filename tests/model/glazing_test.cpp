// Member sizes, outlines, glass sizes and the glazing of window boxes.
#include "model/glazing.h"

#include <gtest/gtest.h>

#include "model/box_outlines.h"
#include "model/member_sizes.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class GlazingTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  WindowSpec Descriptor;
  void SetUp() override {
    MathsInit();
    Descriptor.WindowSystem = 1;
  }
};

TEST_F(GlazingTest, GlassOfABoxInsideItsSightSizes) {
  WindowBox box = test::MakeBox(0, 0, 1000, 1000, {1, 1, 1, 1});
  box.SightSizes = {50, 50, 50, 50};
  CalcBoxGlassSize(box);
  EXPECT_DOUBLE_EQ(box.GlassWidth, 900);
  EXPECT_DOUBLE_EQ(box.GlassHeight, 900);
  EXPECT_NEAR(box.GlassArea, 0.81, 1e-12);
  // The clear opening and the glazing line from the same outline.
  box.InnerOffsets = {10, 10, 5, 5};
  CalcBoxInnerSize(box);
  EXPECT_DOUBLE_EQ(box.GlassWidth, 890);
  EXPECT_DOUBLE_EQ(box.GlassHeight, 880);
  box.GlazingLineOffsets = {-6, -6, -6, -6};
  CalcBoxGlazingSize(box);
  EXPECT_DOUBLE_EQ(box.Work.LeftX, 44);
  EXPECT_DOUBLE_EQ(box.Work.TopY, 44);
  double head = 0, bottom = 0, left = 0, right = 0, flat = -1, total = 0;
  CalcBoxSideLengths(box, head, bottom, left, right, flat, total);
  EXPECT_DOUBLE_EQ(head, 912);
  EXPECT_DOUBLE_EQ(left, 912);
  EXPECT_DOUBLE_EQ(flat, 0);
  EXPECT_DOUBLE_EQ(total, 4 * 912);
}

TEST_F(GlazingTest, MemberSizesFromTheProfilesOfTheSides) {
  // Frame: sight 50 (60 on the outline), depth 70, glass offset -12,
  // glazing line -6. Mullion: sight 80, depth 90, glass offset -10. Sash:
  // sight 76, sash offset -22, glass offset -14.
  const int32_t frame = test::AddProfile({.Sight = 50, .Depth = 70, .OutlineSight = 60, .GlassOffset = -12,
                                          .GlazingLine = -6});
  const int32_t mullion = test::AddProfile({.Sight = 80, .Depth = 90, .GlassOffset = -10});
  const int32_t sash = test::AddProfile({.Sight = 76, .GlassOffset = -14, .SashOffset = -22});
  // A fixed pane left of a mullion: frame on three sides.
  WindowBox box = test::MakeBox(0, 0, 600, 1000, {1, 0, 1, 1});
  box.Profiles = {static_cast<int16_t>(frame), static_cast<int16_t>(frame), static_cast<int16_t>(frame),
                  static_cast<int16_t>(mullion)};
  SetBoxMemberSizes(box, Descriptor);
  EXPECT_DOUBLE_EQ(box.SightSizes.Top, 60);  // the outline sight size
  EXPECT_DOUBLE_EQ(box.SightSizes.Right, 40);
  EXPECT_DOUBLE_EQ(box.BarHalfDepths.Top, 0);
  EXPECT_DOUBLE_EQ(box.BarHalfDepths.Right, 45);
  EXPECT_DOUBLE_EQ(box.InnerOffsets.Top, 10);
  EXPECT_DOUBLE_EQ(box.InnerOffsets.Right, 5);
  EXPECT_DOUBLE_EQ(box.GlazingLineOffsets.Left, -6);
  // A fixed pane has no sash: on its frame sides it is glazed into the
  // frame's rebate; on the mullion into the mullion's.
  EXPECT_DOUBLE_EQ(box.GlassOffsets.Left, -12);
  EXPECT_DOUBLE_EQ(box.GlassOffsets.Right, -10);
  Descriptor.Options[SpecPlainSight] = 1;
  SetBoxMemberSizes(box, Descriptor);
  EXPECT_DOUBLE_EQ(box.SightSizes.Top, 50);
  // A sash: every side takes the sash's glass offset, and its member offsets.
  box.OpenerCode = 7;
  box.SashProfile = static_cast<int16_t>(sash);
  SetBoxMemberSizes(box, Descriptor);
  SetBoxSashSizes(box);
  EXPECT_DOUBLE_EQ(box.GlassOffsets.Right, -14);
  EXPECT_DOUBLE_EQ(box.MemberOffsetsA.Top, 76);
  EXPECT_DOUBLE_EQ(box.MemberOffsetsB.Top, -22);
  EXPECT_DOUBLE_EQ(box.SashExpansion.Top, 76);
  // Glass: 600 - 50 - 40 = 510 less 2 x (76 - 22) = 402, plus 2 x 14 = 430
  // wide; 1000 - 100 - 108 + 28 = 820 high.
  CalcBoxGlassSize(box);
  EXPECT_DOUBLE_EQ(box.GlassWidth, 430);
  EXPECT_DOUBLE_EQ(box.GlassHeight, 820);
  // The sash outline: the offset outline grown by the sash's sight size.
  CalcBoxSashSize(box);
  EXPECT_DOUBLE_EQ(box.Work.RightX - box.Work.LeftX, 402 + 2 * 76);
  box.SashProfile = 0;
  SetBoxSashSizes(box);
  EXPECT_DOUBLE_EQ(box.MemberOffsetsA.Top, 0);
  double size = 0;
  const int32_t compound = test::AddProfile({.Compound = true, .Members = {frame, 0, mullion, 0}});
  SetRealField(*TableRecord(SetupTables.Extrusions, mullion), ExtrusionRec::R1, 64);
  GetProfileSize(size, compound, 3);
  EXPECT_DOUBLE_EQ(size, 64);
}

TEST_F(GlazingTest, GasketsAndBeadsSuitTheUnitAndTheFinish) {
  const int32_t unit24 = test::AddUnitType(24);
  // Gaskets 1 -> 2 -> 1 of classes 28 and 24; gasket 3 -> 4 -> 3 of 28, a loop
  // without a gasket for 24; gasket 5 of any class.
  for (auto [cls, next] : std::vector<std::pair<int, int>>{{28, 2}, {24, 1}, {28, 4}, {28, 3}, {0, 0}}) {
    SetupRecord& g = test::AddRecord(SetupTables.Gaskets, GasketLayout);
    SetInt16Field(g, GasketRec::N2, cls);
    SetInt16Field(g, GasketRec::N1, next);
  }
  int32_t gasket = 0;
  bool notFound = true;
  FindGasket(unit24, 1, gasket, notFound);
  EXPECT_EQ(gasket, 2);
  EXPECT_FALSE(notFound);
  FindGasket(unit24, 3, gasket, notFound);
  EXPECT_EQ(gasket, 3);
  EXPECT_TRUE(notFound);
  FindGasket(unit24, 5, gasket, notFound);
  EXPECT_EQ(gasket, 5);
  FindGasket(unit24, 0, gasket, notFound);
  EXPECT_EQ(gasket, 0);
  EXPECT_FALSE(notFound);
  // Beads 1 -> 2 -> 3 -> 1: class 24 white, class 24 rosewood, class -1 any.
  for (auto [cls, finish, next] : std::vector<std::tuple<int, int, int>>{{24, 1, 2}, {24, 2, 3}, {-1, 0, 1}}) {
    SetupRecord& b = test::AddRecord(SetupTables.Beads, BeadLayout);
    SetInt16Field(b, BeadRec::N2, cls);
    SetInt16Field(b, BeadRec::N3, finish);
    SetInt16Field(b, BeadRec::N1, next);
  }
  int32_t bead = 0;
  FindBead(unit24, 2, 1, bead, notFound);
  EXPECT_EQ(bead, 2);
  EXPECT_FALSE(notFound);
  FindBead(unit24, 0, 2, bead, notFound);
  EXPECT_EQ(bead, 2);
  FindBead(test::AddUnitType(0), 3, 1, bead, notFound);  // the bead of class -1 suits no unit
  EXPECT_TRUE(notFound);
  EXPECT_EQ(bead, 1);
  // A bead whose finish group has no member in the finish.
  test::AddStockGroup(7, {test::FinishLink(1, 1)});
  ListAt(*TableRecord(SetupTables.Beads, 2), BeadLayout, BeadRec::L1).Links = {test::Link(-1)};
  FindBead(unit24, 2, 1, bead, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(bead, 1);
}

TEST_F(GlazingTest, LargePanesTakeTheLargeUnitAndTheDescriptorSaysSoForAnyBox) {
  // Units 1 to 3: standard unit 2, large unit 3, glass words 5 and 6; large
  // above 1.0 m2 or above 1500 mm in one dimension.
  test::AddUnitType(0);
  const int32_t standard = test::AddUnitType(24, {7, 8, 9, 10, 11, 12});
  const int32_t large = test::AddUnitType(24);
  SetupRecord& system = test::System();
  SetInt16Field(system, PLSystemRec::UnitTypes, large);
  SetInt16Field(system, PLSystemRec::UnitTypes + 2, standard);
  SetInt16Field(system, PLSystemRec::GlassTypes, 6);
  SetInt16Field(system, PLSystemRec::GlassTypes + 2, 5);
  SetRealField(system, PLSystemRec::LargePaneArea, 1.0);
  SetInt32Field(system, PLSystemRec::LargePaneSize, 1500);
  struct Case {
    double Width, Height;
    bool BothFlag;
    bool Large;
  };
  for (const Case& c : std::vector<Case>{{1000, 1000, false, false},  // equal to the area limit
                                         {1000, 1010, false, true},
                                         {400, 1500, false, false},
                                         {400, 1501, false, true},
                                         {400, 1501, true, false},
                                         {1501, 1501, true, true}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    SetFlagField(system, 204, c.BothFlag);
    WindowBox box;
    box.Glazed = 1;
    box.GlassWidth = c.Width;
    box.GlassHeight = c.Height;
    box.GlassArea = c.Width / 1000 * c.Height / 1000;
    Descriptor.LargePane = 0;
    bool notFound = true;
    SetBoxGlassUnit(box, Descriptor, notFound);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(box.GlassUnit, c.Large ? large : standard);
    EXPECT_EQ(Descriptor.LargePane, c.Large ? 1 : 0);
  }
  // The details for houses (side 1): words M3, M1, M4, M2, M6, M5 (each
  // K + 10 here), the glass word in the second and fourth.
  WindowBox box;
  box.Glazed = 1;
  bool notFound = false;
  SetBoxGlassUnit(box, Descriptor, notFound);
  EXPECT_EQ(box.GlassUnitDetails, (std::array<int16_t, 6>{19, 5, 20, 5, 22, 21}));
  std::array<int16_t, 6> details{};
  GetUnitSizeDetails(0, standard, details);
  EXPECT_EQ(details, (std::array<int16_t, 6>{9, 7, 10, 8, 12, 11}));
  GetUnitSizeDetails(0, 0, details);
  EXPECT_EQ(details, (std::array<int16_t, 6>{}));
  // A large pane first and a small one last: the window has a large pane.
  BoxList list;
  test::AddBox(list, test::MakeBox(0, 0, 1200, 1200, {1, 0, 1, 1})).Glazed = 1;
  test::AddBox(list, test::MakeBox(1200, 0, 1500, 1200, {0, 1, 1, 1})).Glazed = 1;
  SetBoxesGlass(list, Descriptor, notFound);
  EXPECT_EQ(test::BoxAt(list, 1).GlassUnit, large);
  EXPECT_EQ(test::BoxAt(list, 2).GlassUnit, standard);
  EXPECT_EQ(Descriptor.LargePane, 1);
  // A small box whose unit was chosen by hand (glazed flag clear) keeps the
  // large unit and the glass given with it.
  WindowBox& byHand = test::AddBox(list, test::MakeBox(1500, 0, 1800, 1200, {0, 1, 1, 1}));
  byHand.GlassUnit = static_cast<int16_t>(large);
  byHand.GlassUnitDetails = {4, 3, 2, 3, 6, 1};
  SetBoxesGlass(list, Descriptor, notFound);
  EXPECT_EQ(test::BoxAt(list, 2).GlassUnit, standard);
  EXPECT_EQ(byHand.GlassUnit, large);
  EXPECT_EQ(byHand.GlassUnitDetails, (std::array<int16_t, 6>{4, 3, 2, 3, 6, 1}));
}

TEST_F(GlazingTest, InternalBoxesGetNoBeadsOrGaskets) {
  const int32_t unit = test::AddUnitType(24);
  SetupRecord& gasket = test::AddRecord(SetupTables.Gaskets, GasketLayout);
  SetInt16Field(gasket, GasketRec::N2, 24);
  SetupRecord& bead = test::AddRecord(SetupTables.Beads, BeadLayout);
  SetInt16Field(bead, BeadRec::N2, 24);
  SetupRecord& system = test::System();
  SetInt16Field(system, PLSystemRec::UnitTypes + 2, unit);
  SetRealField(system, PLSystemRec::LargePaneArea, 9);
  SetInt32Field(system, PLSystemRec::LargePaneSize, 9000);
  SetInt16Field(system, PLSystemRec::Gaskets, 1);
  for (int k = 0; k < 4; ++k) SetInt16Field(system, PLSystemRec::Beads + 2 * k, 1);
  // Opener details 1 replace the second gasket and name no beads.
  SetInt16Field(test::AddRecord(SetupTables.Openers, OpenerLayout), OpenerRec::S2, 1);
  BoxList list;
  WindowBox& sash = test::AddBox(list, test::MakeBox(0, 0, 600, 1000, {1, 1, 1, 1}));
  sash.Internal = 1;
  sash.Beads = {1, 1, 1, 1};
  sash.FirstGasket = 1;
  WindowBox& pane = test::AddBox(list, test::MakeBox(0, 0, 600, 1000, {1, 1, 1, 1}));
  pane.Level = 1;
  pane.Glazed = 1;
  WindowBox& opener = test::AddBox(list, test::MakeBox(0, 0, 600, 1000, {1, 1, 1, 1}));
  opener.Glazed = 1;
  opener.OpenerDetailsNumber = 1;
  bool notFound = true;
  SetBoxesGlass(list, Descriptor, notFound);
  EXPECT_FALSE(notFound);
  EXPECT_EQ(sash.Beads.Top, 0);
  EXPECT_EQ(sash.FirstGasket, 0);
  EXPECT_EQ(pane.Beads.Left, 1);
  EXPECT_EQ(pane.FirstGasket, 1);
  EXPECT_EQ(pane.SecondGasket, 0);
  EXPECT_EQ(opener.Beads.Left, 0);  // its opener details give the beads
  EXPECT_EQ(opener.SecondGasket, 1);
}

TEST_F(GlazingTest, RakedBoxesAreInsetAlongTheirHead) {
  BoxList list;
  test::MakeRakedPair(list);
  ApplyOutlineRake(list);
  WindowBox& box = test::BoxAt(list, 2);  // the sloping part only
  box.CornerTopRight = 90 - box.RakeAngle;
  box.CornerTopLeft = 90 + box.RakeAngle;
  box.SightSizes = {50, 50, 50, 50};
  CalcBoxGlassSize(box);
  // The head moves 50 down square to its slope: at the sides by 50 / cos a
  // plus or minus 50 tan a.
  const double a = box.RakeAngle;
  EXPECT_NEAR(box.Work.HeadYLeft, 200 + (50 + 50 * SinDeg(a)) / CosDeg(a), 1e-6);
  EXPECT_DOUBLE_EQ(box.GlassWidth, 300);
  double head = 0, bottom = 0, left = 0, right = 0, flat = 0, total = 0;
  CalcBoxSideLengths(box, head, bottom, left, right, flat, total);
  EXPECT_DOUBLE_EQ(bottom, 300);
  EXPECT_DOUBLE_EQ(left, box.Work.BottomY - box.Work.HeadYLeft);
  EXPECT_GT(head, 300);
}

}  // namespace
}  // namespace kelvor
