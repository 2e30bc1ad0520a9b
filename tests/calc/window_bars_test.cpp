// Mullions and transoms: found once each in order, lengthened by their
// angle, V-end and welded-end allowances, put with their reinforcement, and
// reverse bars in pieces; checked against hand calculations.
#include "calc/windows/window_bars.h"

#include <gtest/gtest.h>

#include "calc/partslist/parts_list.h"
#include "model/bar_lengths.h"
#include "model/box_marks.h"
#include "model/member_flags.h"
#include "model/quick_setup.h"
#include "tests/calc/window_calc_support.h"

namespace kelvor {
namespace {

class WindowBarsTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  BoxList Boxes;
  WindowSpec Descriptor;
  int16_t Bar = 0, Steel = 0, Mullion = 0;

  void SetUp() override {
    MathsInit();
    Bar = test::AddStockItem(0);
    Steel = test::AddStockItem(0);
    Descriptor.WindowSystem = 1;
    SetByteField(test::WindowSystemWith({2, 2, 2, 2, 2}, 3), PLSystemRec::CutCodes, 1);  // bar ends N
    Mullion = test::AddWindowProfile(
        {.MitreDepth = 80, .ButtWidth = 20, .VAllowance = 1, .Item = Bar,
         .BarReinforcement = test::AddReinforcement(Steel, 0)});
  }
  void TearDown() override {
    EndWindowStep();
    FreeListNodes(Boxes);
  }
  // Sight sizes of 50 on the outline and 40 either side of a bar; the
  // mullion profile on the bars; the members assigned; box N numbered 10 + N.
  void SizeBoxes() {
    int16_t n = 10;
    for (WindowBox& b : Boxes.Nodes) {
      b.SightSizes = {b.Outline.Top ? 50.0 : 40, b.Outline.Bottom ? 50.0 : 40, b.Outline.Left ? 50.0 : 40,
                      b.Outline.Right ? 50.0 : 40};
      b.BarHalfDepths = {40, 40, 40, 40};
      b.Profiles.Right = b.Profiles.Bottom = Mullion;
      b.RightProfileFinish = b.BottomProfileFinish = 1;
      b.BoxNumber = ++n;
    }
    AssignBoxMembers(Boxes, false, Descriptor);
    StartWindowStep(Boxes, Descriptor, -1, 0);
  }
};

TEST_F(WindowBarsTest, TwoMullionsArePutInOrderThenTheirSteel) {
  test::MakeGrid(Boxes, {0, 400, 800, 1200}, {0, 1000});
  SizeBoxes();
  PutBars(BarMullion);
  // Each 1000 - 50 - 50 = 900 with N ends: no allowance. The left one
  // first (its box is 11), then their steel at the same length.
  const std::vector<test::Part> parts = test::StockParts();
  ASSERT_EQ(parts.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(parts[k].StockItem, k < 2 ? Bar : Steel);
    EXPECT_DOUBLE_EQ(parts[k].CutLength, 900);
    EXPECT_EQ(parts[k].Reference, 2);
  }
  EXPECT_EQ(parts[0].Component, 11);
  EXPECT_EQ(parts[1].Component, 12);
  EXPECT_EQ(parts[2].Component, 0);
  EXPECT_EQ(WindowStep.Counts.Mullions, 2);
  EXPECT_EQ(WindowStep.Counts.Transoms, 0);
  EXPECT_EQ(WindowStep.Counts.Welds, 0);
}

TEST_F(WindowBarsTest, VEndsReachIntoTheFrameAndGiveTwoWelds) {
  SetByteField(test::System(), PLSystemRec::CutCodes, 4);
  test::MakeGrid(Boxes, {0, 500, 1000}, {0, 1000});
  SizeBoxes();
  PutBars(BarMullion);
  // 900 + 2 x (80 - (80 - 20) / 2 + 3 weld + 1 V) = 900 + 2 x 54 = 1008;
  // the steel at the bar's own 900.
  std::vector<test::Part> bars = test::PartsOf(Bar);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_DOUBLE_EQ(bars[0].CutLength, 1008);
  EXPECT_DOUBLE_EQ(bars[0].SecondLength, 1008);
  EXPECT_EQ(bars[0].EndCode1, 4);
  EXPECT_EQ(bars[0].EndCode2, 4);
  EXPECT_DOUBLE_EQ(test::PartsOf(Steel)[0].CutLength, 900);
  EXPECT_EQ(WindowStep.Counts.Welds, 2);

  // With the V-end switch of bar sides (kind 2) the cut loses twice the
  // frame's depth beyond the bar's: 1008 - 2 x (90 - 80) = 988.
  Descriptor.FrameProfile = test::AddWindowProfile({.MitreDepth = 90});
  SetFlagField(test::System(), WindowSystemField::VEndSwitch1, true);
  ClearBDList();
  PutBars(BarMullion);
  bars = test::PartsOf(Bar);
  EXPECT_DOUBLE_EQ(bars[0].CutLength, 988);
  EXPECT_DOUBLE_EQ(bars[0].SecondLength, 1008);
  // A transom takes it whatever its end codes: N ends, 900 - 20 = 880.
  SetByteField(test::System(), PLSystemRec::CutCodes, 1);
  test::MakeGrid(Boxes, {0, 1000}, {0, 500, 1000});
  SizeBoxes();
  ClearBDList();
  PutBars(BarTransom);
  bars = test::PartsOf(Bar);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_DOUBLE_EQ(bars[0].CutLength, 880);
  EXPECT_EQ(bars[0].Reference, 1);
  EXPECT_EQ(WindowStep.Counts.Transoms, 1);
}

TEST_F(WindowBarsTest, AnAngledEndAddsHalfTheDepthAlongItsCutAndANearlyFlatOneNothing) {
  test::MakeRakedPair(Boxes);
  ApplyOutlineRake(Boxes);
  SizeBoxes();
  SetRealField(*TableRecord(SetupTables.Extrusions, Mullion), ProfileField::MitreDepth, 70);
  WindowBox& first = test::BoxAt(Boxes, 1);
  // An end at 60 degrees and a mitre depth of 70: 35 / tan 60 = 20.2073;
  // at 120 the same on the other side; nearly 0 or 180 counts square.
  struct Case {
    double Angle, Allowance;
  };
  for (const Case& c : {Case{60, 20.2073}, Case{120, 20.2073}, Case{0.0004, 0}, Case{179.9995, 0}}) {
    SCOPED_TRACE(c.Angle);
    first.CornerTopRight = c.Angle;
    // The bar as the design model measures it.
    int32_t profile = 0, finish = 0, kind1 = 0, kind2 = 0;
    double angle1 = 0, angle2 = 0, length = 0;
    CalcMullionTransomLength(Boxes, first, Descriptor, BarMullion, 1, profile, finish, kind1, kind2, angle1, angle2,
                             length);
    for (bool barAllowance : {false, true}) {
      SetFlagField(test::System(), WindowSystemField::BarAllowance, barAllowance);
      ClearBDList();
      PutBars(BarMullion);
      const std::vector<test::Part> bars = test::PartsOf(Bar);
      ASSERT_EQ(bars.size(), 1u);
      EXPECT_NEAR(bars[0].SecondLength, length + c.Allowance, 1e-4);
      EXPECT_NEAR(bars[0].CutLength, barAllowance ? length + c.Allowance : length, 1e-4);
      EXPECT_EQ(bars[0].EndCode1, 6);  // an angled end
    }
  }
}

TEST_F(WindowBarsTest, AReverseBarIsPutInPiecesJoinedByWeldedBarEnds) {
  SetFlagField(test::System(), WindowSystemField::ReverseBars, true);
  SetRealField(*TableRecord(SetupTables.Extrusions, Mullion), ProfileField::Code7Allowance, 5);
  // The bar's profile serves pairs of fixed boxes (class 1); its variant,
  // putting another item, pairs with the opening box on the right (class 3).
  const int16_t otherBar = test::AddStockItem(0);
  const int16_t variant = test::AddWindowProfile({.Code7Allowance = 5, .Item = otherBar});
  SetupRecord& bar = *TableRecord(SetupTables.Extrusions, Mullion);
  SetFlagField(bar, ExtrusionRec::G10, true);
  SetInt16Field(bar, ExtrusionRec::N1, variant);
  SetFlagField(*TableRecord(SetupTables.Extrusions, variant), ExtrusionRec::G12, true);
  SetInt16Field(*TableRecord(SetupTables.Extrusions, variant), ExtrusionRec::N1, Mullion);
  // Two rows, the mullion running through the transom; the lower right box
  // opens reversed.
  test::MakeGrid(Boxes, {0, 500, 1000}, {0, 500, 1000});
  test::BoxAt(Boxes, 4).OpenerCode = 8;
  SizeBoxes();
  PutBars(BarMullion);
  // Upper piece: 500 - 50 at the top + (3 weld + 5) at its welded lower end
  // = 458; lower piece: 500 - 50 at the bottom + 8 at its upper end = 458.
  const std::vector<test::Part> upper = test::PartsOf(Bar), lower = test::PartsOf(otherBar);
  ASSERT_EQ(upper.size(), 1u);
  ASSERT_EQ(lower.size(), 1u);
  EXPECT_DOUBLE_EQ(upper[0].CutLength, 458);
  EXPECT_EQ(upper[0].EndCode1, 1);
  EXPECT_EQ(upper[0].EndCode2, 7);
  EXPECT_EQ(upper[0].Component, 1);
  EXPECT_DOUBLE_EQ(lower[0].CutLength, 458);
  EXPECT_EQ(lower[0].EndCode1, 7);
  EXPECT_EQ(lower[0].EndCode2, 1);
  EXPECT_EQ(lower[0].Component, 2);
  EXPECT_EQ(WindowStep.Counts.Mullions, 2);
  EXPECT_EQ(WindowStep.Counts.Welds, 1);
  // The steel is measured whole: 1000 - 50 - 50.
  ASSERT_EQ(test::PartsOf(Steel).size(), 1u);
  EXPECT_DOUBLE_EQ(test::PartsOf(Steel)[0].CutLength, 900);
}

}  // namespace
}  // namespace kelvor
