// Design size limits with their correction, rescaling, the quick box
// set-up and the module allowances.
#include "model/design_limits.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/box_numbering.h"
#include "model/member_flags.h"
#include "model/module_allowances.h"
#include "model/quick_setup.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class DesignLimitsTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  BoxList Boxes;
  WindowSpec Descriptor;
  StyleIndexRecord Limits;

  // Fixed panes of the window system 200 to 2400 mm each way.
  void SetUp() override {
    MathsInit();
    SetupRecord& system = test::System();
    const int32_t limits[] = {200, 2400, 200, 2400};
    for (int k = 0; k < 4; ++k) SetInt32Field(system, PLSystemRec::PaneLimits + 4 * k, limits[k]);
    Descriptor.WindowSystem = 1;
  }
  void TearDown() override { FreeListNodes(Boxes); }

  int32_t Check(bool reportOnly, bool* changedOut = nullptr) {
    int32_t result = -1;
    bool changed = false, tooSmall = false;
    CheckDesignSizeLimits(Boxes, Descriptor, Limits, reportOnly, result, changed, tooSmall);
    if (changedOut) *changedOut = changed;
    EXPECT_EQ(tooSmall, (result & LimitNegativeBox) != 0);
    return result;
  }
};

TEST_F(DesignLimitsTest, TheStyleLimitsTheWindowsWidthPlusHeight) {
  Limits.Present = 1;
  Limits.MaxWidthPlusHeight = 3000;
  struct Case {
    int32_t Width, Height, Result;
  };
  for (const Case& c : std::vector<Case>{{2000, 1200, LimitSumAboveMaximum}, {1500, 1500, 0}}) {
    test::MakeGrid(Boxes, {0, c.Width}, {0, c.Height});
    Descriptor.Width = c.Width;
    Descriptor.Height = c.Height;
    EXPECT_EQ(Check(false), c.Result) << c.Width << " x " << c.Height;
  }
  Limits = StyleIndexRecord{1, 600, 1800, 600, 1800, 0};
  Descriptor.Width = 500;
  Descriptor.Height = 1900;
  EXPECT_EQ(Check(true), LimitWidthBelowMinimum | LimitHeightAboveMaximum);
  Limits.Present = 0;
  EXPECT_EQ(Check(true), 0);
}

TEST_F(DesignLimitsTest, ABoxTooLowBetweenTwoTransomsGrowsByMovingItsBottomLine) {
  // Three rows: 0-400, 400-550 (150 high, below the minimum of 200), 550-1000.
  test::MakeGrid(Boxes, {0, 1000}, {0, 400, 550, 1000});
  Descriptor.Width = Descriptor.Height = 1000;
  bool changed = false;
  EXPECT_EQ(Check(false, &changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(test::BoxAt(Boxes, 2).BottomY, 600);
  EXPECT_EQ(test::BoxAt(Boxes, 3).TopY, 600);  // the box below moved with the line
  EXPECT_EQ(test::MarkedBoxes(Boxes, 3), (std::vector<int>{2, 3}));
  // Report only: the box is found but nothing moves.
  FreeListNodes(Boxes);
  test::MakeGrid(Boxes, {0, 1000}, {0, 400, 550, 1000});
  EXPECT_EQ(Check(true, &changed), LimitPaneHeight);
  EXPECT_FALSE(changed);
  EXPECT_EQ(test::BoxAt(Boxes, 2).BottomY, 550);
  // A box whose top and bottom are both on the outline is only reported.
  test::MakeGrid(Boxes, {0, 1000}, {0, 150});
  Descriptor.Height = 150;
  EXPECT_EQ(Check(false, &changed), LimitPaneHeight);
  EXPECT_FALSE(changed);
}

TEST_F(DesignLimitsTest, TheTopAndLeftAreMovedOnlyWhenTheFirstCorrectionLeavesABoxOutOfItsLimits) {
  // Widths 100, 1500, 100 (fixed panes 200 to 2400 wide, the middle box an
  // opener of 600 to 1000). Right lines first: the first box's right line
  // moves to 200, the middle box's to 1200, leaving the last box 500 wide.
  // The check after it finds every box within its limits: no second
  // correction.
  SetupRecord& o = test::AddRecord(SetupTables.Openers, OpenerLayout);
  const int32_t limits[] = {600, 1000, 200, 2400};
  for (int k = 0; k < 4; ++k) SetInt32Field(o, OpenerRec::N5 + 4 * k, limits[k]);
  test::MakeGrid(Boxes, {0, 100, 1600, 1700}, {0, 1000});
  test::BoxAt(Boxes, 2).OpenerDetailsNumber = 1;
  Descriptor.Width = 1700;
  Descriptor.Height = 1000;
  EXPECT_EQ(Check(false), 0);
  EXPECT_EQ(test::BoxAt(Boxes, 1).RightX, 200);
  EXPECT_EQ(test::BoxAt(Boxes, 2).RightX, 1200);
  // Widths 300, 100, 300 with the middle an opener. First correction: the
  // middle box's right line to 900 (the last box now -200 wide), then the
  // last box's left line, its right being the outline, back to 500: the
  // middle box is 200. The check finds it too narrow, so the second
  // correction moves left lines first: the middle box's left line from 300
  // to -100. The last check finds the first box -100 wide.
  test::MakeGrid(Boxes, {0, 300, 400, 700}, {0, 1000});
  test::BoxAt(Boxes, 2).OpenerDetailsNumber = 1;
  Descriptor.Width = 700;
  EXPECT_EQ(Check(false), LimitPaneWidth | LimitNegativeBox);
  EXPECT_EQ(test::BoxAt(Boxes, 1).RightX, -100);
  EXPECT_EQ(test::BoxAt(Boxes, 2).LeftX, -100);
  EXPECT_EQ(test::BoxAt(Boxes, 2).RightX, 500);
  EXPECT_EQ(test::BoxAt(Boxes, 3).LeftX, 500);
}

TEST_F(DesignLimitsTest, AMaximumOfZeroIsNoLimit) {
  SetupRecord& system = test::System();
  SetInt32Field(system, PLSystemRec::PaneLimits + 4, 0);
  SetInt32Field(system, PLSystemRec::PaneLimits + 12, 0);
  test::MakeGrid(Boxes, {0, 3000, 6000}, {0, 3000});
  Descriptor.Width = 6000;
  Descriptor.Height = 3000;
  EXPECT_EQ(Check(false), 0);
  EXPECT_EQ(test::BoxAt(Boxes, 1).RightX, 3000);
}

TEST_F(DesignLimitsTest, DesignsAreFittedToANewSize) {
  test::MakeGrid(Boxes, {0, 400, 1000}, {0, 1000});
  BoxList fitted;
  int32_t status = -1;
  FitDesignToModule(Boxes, fitted, Descriptor, 1500, 1200, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Descriptor.Width, 1500);
  EXPECT_EQ(test::BoxAt(fitted, 1).RightX, 600);
  EXPECT_EQ(test::BoxAt(fitted, 2).BottomY, 1200);
  // A raked design takes the system's rake: tan 25 x (1000 - 100) =
  // 0.466308 x 900 = 419.68, cut to 419.
  SetRealField(test::System(), PLSystemRec::OtherMeasures + RealBytes, 25);
  SetInt16Field(test::System(), PLSystemRec::StandardRakeWidth, 100);
  Descriptor.Raked = 1;
  Descriptor.FlatRight = 1;
  FitDesignToSize(Boxes, fitted, Descriptor, 1000, 1000, 0, 0, 1000, 1000, status);
  EXPECT_EQ(Descriptor.RakeWidth, 100);
  EXPECT_EQ(Descriptor.HeadDropLeft, 419);
  EXPECT_EQ(Descriptor.HeadDropRight, 0);
  EXPECT_EQ(test::BoxAt(fitted, 1).HeadYLeft, Descriptor.HeadDropLeft);
  EXPECT_TRUE(test::BoxAt(fitted, 2).Raked);
  FreeListNodes(fitted);
}

TEST_F(DesignLimitsTest, QuickSetUpGivesOpeningBoxesTheirHingesAndFurniture) {
  // Frame profile 1 (sight 50), opener details 1 for codes 9 and 17 with
  // stays from hinge 1 and furniture 1, both for any sash.
  test::AddProfile({.Sight = 50, .Depth = 50});
  test::SetSystemOpener(56, 1);
  SetupRecord& o = test::AddRecord(SetupTables.Openers, OpenerLayout);
  SetInt16Field(o, OpenerRec::V1, 1);
  SetFlagField(o, OpenerRec::H1, true);
  SetInt16Field(o, OpenerRec::N4, 1);
  SetupRecord& h = test::AddRecord(SetupTables.Hinges, HingeLayout);
  SetInt32Field(h, HingeRec::N3, 99999);
  SetInt32Field(h, HingeRec::N5, 99999);
  SetInt32Field(h, HingeRec::N7, 99999);
  SetFlagField(h, HingeRec::G1, true);
  SetFlagField(h, HingeRec::G3, true);
  SetupRecord& f = test::AddRecord(SetupTables.Furniture, FurnitureLayout);
  SetInt32Field(f, FurnitureRec::N2, 300);  // only sashes 300 wide or more
  SetInt32Field(f, FurnitureRec::N3, 99999);
  SetInt32Field(f, FurnitureRec::N5, 99999);
  SetFlagField(f, FurnitureRec::G2, true);
  SetFlagField(f, FurnitureRec::G4, true);
  Descriptor.FrameProfile = 1;
  Descriptor.FrameFinish = 3;
  test::MakeGrid(Boxes, {0, 600, 1200}, {0, 1000});
  test::BoxAt(Boxes, 1).OpenerCode = 9;
  test::BoxAt(Boxes, 1).Hinges = {5, 5, 5, 5, 5, 5};
  test::BoxAt(Boxes, 2).Hinges = {5, 5, 5, 5, 5, 5};
  AssignBoxMembers(Boxes, false, Descriptor);
  NumberBoxes(Boxes);
  SetBoxesQuick(Boxes, Descriptor);
  const WindowBox& sash = test::BoxAt(Boxes, 1);
  EXPECT_EQ(sash.Profiles.Top, 1);
  EXPECT_EQ(sash.BottomProfileFinish, 3);
  EXPECT_EQ(sash.OpenerDetailsNumber, 1);
  EXPECT_DOUBLE_EQ(sash.SightSizes.Left, 50);
  EXPECT_EQ(sash.Hinges, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sash.FurnitureNumber, 1);
  EXPECT_EQ(test::BoxAt(Boxes, 2).Hinges, (std::array<int16_t, 6>{}));
  EXPECT_FALSE(Descriptor.HingeNotFound);
  EXPECT_FALSE(Descriptor.FurnitureNotFound);
  // A narrow sash finds no furniture: the descriptor says so.
  for (WindowBox& b : Boxes.Nodes) b.RightX = b.LeftX + 300;
  SetBoxesQuick(Boxes, Descriptor);
  EXPECT_TRUE(Descriptor.FurnitureNotFound);
  // The outer frame of the whole window keeps those flags as they were.
  Descriptor.Width = Descriptor.Height = 1000;
  SetInt16Field(test::System(), PLSystemRec::HingeKit, 1);
  WindowBox frame;
  SetupHingeBox(Boxes, frame, Descriptor);
  EXPECT_EQ(frame.OpenerCode, 255);
  EXPECT_EQ(frame.RightX, 1000);
  EXPECT_DOUBLE_EQ(frame.Work.RightX, 1000);
  EXPECT_DOUBLE_EQ(frame.SightSizes.Top, 50);
  EXPECT_EQ(frame.Hinges[0], 1);
  EXPECT_TRUE(Descriptor.FurnitureNotFound);
  // Panes inside a sash, listed before it, take the sash's furniture and
  // hinges when the sash is set up after them.
  FreeListNodes(Boxes);
  for (int32_t x : {0, 300}) {
    WindowBox& pane = test::AddBox(Boxes, test::MakeBox(x, 0, x + 300, 1000, {x == 0, x == 300, 1, 1}));
    pane.Level = 1;
  }
  WindowBox& inside = test::AddBox(Boxes, test::MakeBox(0, 0, 600, 1000, {1, 1, 1, 1}));
  inside.Internal = 1;
  inside.OpenerCode = 9;
  AssignBoxMembers(Boxes, false, Descriptor);
  SetBoxesQuick(Boxes, Descriptor);
  EXPECT_EQ(inside.FurnitureNumber, 1);
  for (int n : {1, 2}) {
    EXPECT_EQ(test::BoxAt(Boxes, n).FurnitureNumber, 1) << n;
    EXPECT_EQ(test::BoxAt(Boxes, n).Hinges, inside.Hinges) << n;
  }
  EXPECT_EQ(inside.Hinges[0], 1);
  // An opener the system has no details for.
  test::TempDir dir;
  Env.DataDirectory = dir.Dir();
  test::MakeGrid(Boxes, {0, 600, 1200}, {0, 1000});
  test::BoxAt(Boxes, 2).OpenerCode = 7;
  auto [message, code] = test::FatalOf([&] { SetBoxesQuick(Boxes, Descriptor); });
  EXPECT_EQ(message, "OpenerDetailsNo=0 in SetBoxQuick");
  EXPECT_EQ(code, "7");
}

TEST_F(DesignLimitsTest, HeadAnglesOfARakedBox) {
  WindowBox box = test::MakeRakedBox(0, 600, 1000, 0, 200, 0);
  box.RakeAngle = 20;
  SetBoxHeadAngles(box);
  EXPECT_DOUBLE_EQ(box.CornerTopRight, 70);
  EXPECT_DOUBLE_EQ(box.CornerRake, 160);
  EXPECT_DOUBLE_EQ(box.CornerTopLeft, 110);
  std::swap(box.HeadYLeft, box.HeadYRight);  // lower at the left
  SetBoxHeadAngles(box);
  EXPECT_DOUBLE_EQ(box.CornerTopRight, 110);
  EXPECT_DOUBLE_EQ(box.CornerTopLeft, 70);
}

class ModuleAllowancesTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  Structure& S = CurrentStructure();

  PlanSide& AddSide(int16_t segment) {
    PlanSide& side = GetNewLink(S.PlanSides);
    side.RoofSegmentNumber = segment;
    side.RoofPitch = 30;
    auto m = std::make_unique<Module>();
    m->Height = 2000;
    side.Modules[0] = std::move(m);
    side.ModuleCount = 1;
    return side;
  }
};

TEST_F(ModuleAllowancesTest, RoofDeductionsPackersAndSills) {
  GetNewLink(S.RoofSegments);
  S.RoofDeductionPivot = test::AddConstantPivot(75, 0, 180);
  S.HeadAllowance = 20;
  PlanSide& own = AddSide(1);
  PlanSide& without = AddSide(0);
  PlanSide& last = AddSide(0);
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(own), 75);
  S.RoofOptions[1] = 1;  // the roof asks for a head allowance
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(own), 95);
  // A side without a segment takes the next side's, round the ring.
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(without), 95);
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(last), 95);
  own.RoofSegmentNumber = 0;
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(without), 0);
  own.RoofSegmentNumber = 1;
  own.RoofPitch = 90;  // a wall, not a roof
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(own), 0);
  own.RoofPitch = 30;
  own.NoRoofDeduction = 1;
  EXPECT_DOUBLE_EQ(GetSideRoofDeduction(own), 0);
  own.NoRoofDeduction = 0;
  // Packer 2 of 40 mm; sill 2 with a height allowance of 30.
  test::AddRecord(SetupTables.Packers, PackerLayout);
  SetRealField(test::AddRecord(SetupTables.Packers, PackerLayout), PackerRec::R1, 40);
  test::AddRecord(SetupTables.Sills, SillLayout);
  SetRealField(test::AddRecord(SetupTables.Sills, SillLayout), SillRec::R1, 30);
  Module& m = *own.Modules[0];
  EXPECT_DOUBLE_EQ(GetModulePackerSize(own, 1), 0);
  m.Packer = 2;
  EXPECT_DOUBLE_EQ(GetModulePackerSize(own, 1), 40);
  EXPECT_DOUBLE_EQ(GetModuleHeadAllowance(own, 1), 135);
  EXPECT_DOUBLE_EQ(GetModuleHeight(own, 1), 2000);  // no sill
  m.Window.SillNumber = 2;
  EXPECT_DOUBLE_EQ(GetModuleHeight(own, 1), 2030);
  EXPECT_DOUBLE_EQ(GetModuleHeight(own, 2), 0);
}

TEST_F(ModuleAllowancesTest, GlassSuppliersOfPriceListRows) {
  SetupTables.GlassPriceLists.resize(3);
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) row.Row = NewSetupRecord(GlassPriceListLayout);
  SetInt16Field(SetupTables.GlassPriceLists[1].Row, GlassPriceListRec::Q4, 2);
  SetInt16Field(SetupTables.GlassPriceLists[2].Row, GlassPriceListRec::Q4, 2);
  SetupTables.GlassPriceLists[2].Lines.push_back(NewSetupRecord(GlassPriceLineLayout));
  EXPECT_EQ(GetGlassSupplier(1), 0);  // a row without lines
  EXPECT_EQ(GetGlassSupplier(2), 2);
  EXPECT_EQ(GetGlassSupplier(3), 0);
}

}  // namespace
}  // namespace kelvor
