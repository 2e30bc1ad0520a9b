// Modules per side, the deductions of the bay poles at the ends of sides,
// connecting pieces between modules and bay poles at corners, on the demo
// setup: its 90-degree corner post (pole 2, 85 to 95 degrees, pivot
// CORNERPOST: 45 at any angle), its 135-degree pole (pole 3, 125 to 145,
// pivot BAYPOLE: 35 tan(90 - a) + 25), its 8 mm frame coupler (piece 1) and
// the corner depth of 70 of every demo structure type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/default_window.h"
#include "model/shape_search.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/structure_setup.h"
#include "platform/sound.h"
#include "setupdata/product_systems.h"
#include "setupdata/window_components.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

constexpr int32_t EdwardianType = 2;
constexpr int TypeMixedByCornerPole = ConsSystemRec::Toggles + 3;  // flag 322
constexpr int TypeFlag1 = ConsSystemRec::Toggles + 2;              // flag 321

class SideJunctionsTest : public test::StructureTest {
 public:
  BoxList Boxes;
  WindowSpec Descriptor;
  StyleIndexRecord Style;

  void SetUp() override {
    StructureTest::SetUp();
    NewDefaultWindow(Boxes);
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    StructureTest::TearDown();
  }
  // The demo Edwardian (shape 3), set up as a new conservatory: a blank
  // house wall and three sides of one window each, square corners.
  void SetUpEdwardian() { SetUpType(EdwardianType, 3); }
  static SetupRecord& Type() { return *TableRecord(SetupTables.ConsSystems, EdwardianType); }
  static PlanSide& Side(int32_t n) { return *GetListNode(CurrentStructure().PlanSides, n); }
};

TEST_F(SideJunctionsTest, NewModulesTakeTheTemplateAndFollowTheLastOne) {
  PlanSide side;
  Descriptor.Width = 777;
  ASSERT_TRUE(SetNumModules(side, 3, "A-STYLE-NAME-TOO-LONG", Boxes, Descriptor, Style));
  for (int32_t i = 1; i <= 3; ++i) {
    const Module* m = SideModule(side, i);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->StyleName.str(), "A-STYLE-NAME");
    EXPECT_EQ(m->Window.Width, 777);
    EXPECT_EQ(CountListNodes(m->Boxes), 1);
    EXPECT_NE(&m->Boxes.Nodes.front(), &Boxes.Nodes.front());
    EXPECT_EQ(m->FirstSetupNumber, 1);
    EXPECT_EQ(m->Height, 0);
    EXPECT_EQ(m->Packer, 1);
  }
  SetNumModules(side, 2, "", Boxes, Descriptor, Style);
  EXPECT_EQ(side.ModuleCount, 2);
  EXPECT_EQ(side.Modules[2], nullptr);
  SideModule(side, 2)->FirstSetupNumber = 4;
  SideModule(side, 2)->Height = 1500;
  SetNumModules(side, 3, "", Boxes, Descriptor, Style);
  EXPECT_EQ(SideModule(side, 3)->FirstSetupNumber, 4);
  EXPECT_EQ(SideModule(side, 3)->Height, 1500);
}

TEST_F(SideJunctionsTest, ASideHoldsNoMoreThanTwentyModules) {
  PlanSide side;
  ASSERT_TRUE(SetNumModules(side, 20, "", Boxes, Descriptor, Style));
  EXPECT_FALSE(SetNumModules(side, 21, "", Boxes, Descriptor, Style));
  EXPECT_FALSE(SetNumModules(side, -1, "", Boxes, Descriptor, Style));
  EXPECT_EQ(side.ModuleCount, 20);
  for (const std::unique_ptr<Module>& m : side.Modules) EXPECT_NE(m, nullptr);
  // A count of more than twenty read from a damaged file is fatal.
  side.ModuleCount = 21;
  auto [message, code] = test::FatalOf([&] { SetNumModules(side, 1, "", Boxes, Descriptor, Style); });
  EXPECT_EQ(message, "Error in SetNumModules");
  EXPECT_EQ(code, "21");
}

TEST_F(SideJunctionsTest, APoleDeductsItsPivotAtHalfTheCorner) {
  SetUpEdwardian();
  // By hand: pole 3's pivot at half the corner, 35 tan(90 - h) + 25, and
  // the tangent allowance -70 tan(90 - h) where the type's first flag
  // matches a corner that does not turn inwards. A plan angle of 270 and of
  // 90 both give h = 45: 60, and 60 - 70 = -10 with the allowance.
  struct Case {
    double Angle;
    bool TypeFlag;
    double Deduction;
  };
  const Case cases[] = {{270, false, 60}, {90, false, -10}, {270, true, -10}, {90, true, 60},
                        {225, false, 35 * std::tan(22.5 * M_PI / 180) + 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Angle) + (c.TypeFlag ? " flag" : ""));
    CurrentStructure().TypeFlags[0] = c.TypeFlag;
    for (PlanSide& side : CurrentStructure().PlanSides.Nodes) side.StartBayPole = side.EndBayPole = 3;
    Side(3).Angle = c.Angle;
    SetupSideEnds();
    EXPECT_NEAR(Side(3).StartDeduction, c.Deduction, 1e-9);
    EXPECT_NEAR(Side(2).EndDeduction, c.Deduction, 1e-9);
    double half = c.Angle < 180 ? c.Angle / 2 : (360 - c.Angle) / 2;
    EXPECT_NEAR(Side(3).StartTangentAllowance, -70 * std::tan((90 - half) * M_PI / 180), 1e-9);
  }
  // Pole 1 (none) deducts nothing; nor does a window-less side at its own
  // end, nor a corner folded flat (0 or 360), where no tangent is taken.
  Side(3).StartBayPole = 1;
  Side(2).EndBayPole = 1;
  SetupSideEnds();
  EXPECT_EQ(Side(3).StartDeduction, 0);
  EXPECT_EQ(Side(3).StartTangentAllowance, 0);
  EXPECT_EQ(Side(2).EndDeduction, 0);
  EXPECT_EQ(Side(1).StartDeduction, 0);  // the blank house wall
  for (double folded : {0.0, 360.0}) {
    Side(3).Angle = folded;
    Side(3).StartBayPole = Side(2).EndBayPole = 3;
    SetupSideEnds();
    EXPECT_EQ(Side(3).StartTangentAllowance, 0);
    EXPECT_TRUE(std::isfinite(Side(3).StartDeduction));
  }
  // Each roof segment keeps the deductions at its plan side's two ends.
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    EXPECT_EQ(s.StartSideDeduction, Side(s.FirstPlanSide).StartDeduction);
    EXPECT_EQ(s.EndSideDeduction, Side(s.SecondPlanSide).EndDeduction);
  }
}

TEST_F(SideJunctionsTest, ConnectingPiecesStandBetweenWindowsOnly) {
  SetUpEdwardian();
  PlanSide& side = Side(3);
  SetNumModules(side, 3, "", SideModule(side, 1)->Boxes, SideModule(side, 1)->Window, Style);
  SideModule(side, 2)->Blank = 1;
  bool changed = true;
  // Left to right: after module 1 the next has no window; after module 2
  // module 3 has one; the last module has none.
  ChooseConnectingPieces(side, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(SideModule(side, 1)->ConnectingPiece, 0);
  EXPECT_EQ(SideModule(side, 2)->ConnectingPiece, 1);
  EXPECT_EQ(SideModule(side, 3)->ConnectingPiece, 0);
  EXPECT_EQ(SideModule(side, 1)->JunctionAllowance, 0);
  EXPECT_EQ(SideModule(side, 2)->JunctionAllowance, 8);
  // Right to left the module itself must have a window.
  CurrentStructure().RightToLeft = 1;
  ChooseConnectingPieces(side, changed);
  EXPECT_EQ(SideModule(side, 1)->ConnectingPiece, 1);
  EXPECT_EQ(SideModule(side, 2)->ConnectingPiece, 0);
  EXPECT_EQ(SideModule(side, 3)->ConnectingPiece, 0);
  // A piece whose head flags suit no junction: the chain ends without a
  // choice, record 1 is taken and the change reported, with the beep.
  SetFlagField(*TableRecord(SetupTables.ConnectingPieces, 1), ConnectingPieceRec::G5, false);
  int tones = platform::ToneCount();
  ChooseAllConnectingPieces(changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(SideModule(side, 1)->ConnectingPiece, 1);
  EXPECT_GT(platform::ToneCount(), tones);
}

TEST_F(SideJunctionsTest, EachCornerTakesThePoleOfItsAngleAndWindows) {
  SetUpEdwardian();
  bool changed = true;
  ChooseBayPoles(changed);
  EXPECT_FALSE(changed);
  // The square corners between windows (sides 3 and 4 start there): the
  // corner post; where the blank house wall (side 1) meets a window, the
  // type's mixed-corner pole, the wall starter, whatever the angle; each end
  // pole is the next side's start pole.
  for (int32_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(Side(n).StartBayPole, n <= 2 ? 6 : 2) << n;
    EXPECT_EQ(Side(n).EndBayPole, Side(n % 4 + 1).StartBayPole);
  }
  EXPECT_EQ(Side(3).StartDeduction, 45);
  EXPECT_EQ(Side(2).StartDeduction, 20);  // the starter's depth
  // A corner of 60 degrees suits no pole of the ring 2, 3, 4, 5: pole 1,
  // and the change reported.
  Side(3).Angle = 300;
  ChooseBayPoles(changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Side(3).StartBayPole, 1);
}

TEST_F(SideJunctionsTest, TheWindowPoleServesAMixedCornerWhenTheTypeLetsIt) {
  SetUpEdwardian();
  bool changed = false;
  // No mixed-corner pole, and the type lets the window-to-window pole serve:
  // the wall's corners keep the corner post.
  SetInt16Field(Type(), ConsSystemRec::MixedCornerPole, 0);
  SetFlagField(Type(), TypeMixedByCornerPole, true);
  ChooseBayPoles(changed);
  EXPECT_EQ(Side(1).StartBayPole, 2);
  EXPECT_EQ(Side(2).StartBayPole, 2);
  EXPECT_FALSE(changed);
  // Without the flag a mixed corner has no pole (1), without a change: the
  // empty chain had no start.
  SetFlagField(Type(), TypeMixedByCornerPole, false);
  ChooseBayPoles(changed);
  EXPECT_EQ(Side(1).StartBayPole, 1);
  EXPECT_EQ(Side(2).StartBayPole, 1);
  EXPECT_EQ(Side(3).StartBayPole, 2);
  EXPECT_FALSE(changed);
}

TEST_F(SideJunctionsTest, AFixedEndIsOffsetByItsDimensionAndTheAllowances) {
  SetUpEdwardian();
  Structure& s = CurrentStructure();
  s.EndAllowances = {30, 10};
  Side(2).StartFixed = 1;
  Side(2).StartDimension = 100;
  Side(2).EndDimension = 500;  // not fixed
  CalcSideEndOffsets();
  EXPECT_EQ(Side(2).StartEndOffset, 120);
  EXPECT_EQ(Side(2).EndEndOffset, 0);
  EXPECT_EQ(Side(3).StartEndOffset, 0);
}

}  // namespace
}  // namespace kelvor
