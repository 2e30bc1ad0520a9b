// Equal division and pane counts of window designs, design comparison and
// the groups of identical modules.
#include "model/equal_division.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>

#include "model/box_numbering.h"
#include "model/design_compare.h"
#include "model/member_flags.h"
#include "model/module_groups.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class EqualDivisionTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;
  BoxList Boxes;
  WindowSpec Descriptor;
  void SetUp() override {
    MathsInit();
    Descriptor.EqualDivisionMode = 1;
  }
  void TearDown() override { FreeListNodes(Boxes); }

  std::vector<int32_t> Widths() {
    std::vector<int32_t> widths;
    for (const WindowBox& b : Boxes.Nodes) widths.push_back(b.RightX - b.LeftX);
    return widths;
  }
  void Divide(bool leftFirst, int32_t leftAllowance = 0, int32_t rightAllowance = 0) {
    ApplyOutlineRake(Boxes);
    AssignBoxMembers(Boxes, false, Descriptor);
    NumberBoxes(Boxes);
    DoSetupEqual(Boxes, Descriptor, leftFirst, leftAllowance, rightAllowance);
  }
};

TEST_F(EqualDivisionTest, ThreeBoxesOfAThousandFillFromTheChosenEnd) {
  test::MakeGrid(Boxes, {0, 200, 700, 1000}, {0, 1000});
  Divide(true);
  EXPECT_EQ(Widths(), (std::vector<int32_t>{334, 333, 333}));
  test::MakeGrid(Boxes, {0, 200, 700, 1000}, {0, 1000});
  Divide(false);
  EXPECT_EQ(Widths(), (std::vector<int32_t>{333, 333, 334}));
  // The allowances of the outline sides count in the division: 1000 + 40 +
  // 20 over three is 354, 353, 353 with the allowances taken off again.
  test::MakeGrid(Boxes, {0, 200, 700, 1000}, {0, 1000});
  Divide(true, 40, 20);
  EXPECT_EQ(Widths(), (std::vector<int32_t>{314, 353, 333}));
}

TEST_F(EqualDivisionTest, ALineWhoseBoxesWereMadeEqualIsNotDividedAgain) {
  // A tall box left, a box above two boxes right: the top line divides the
  // tall box and the upper right box, moving the line at 400 to 500 with
  // the lower middle box; the bottom line holds boxes already made equal.
  test::AddBox(Boxes, test::MakeBox(0, 0, 400, 1000, {1, 0, 1, 1})).SideKinds.Right = SideKindBar;
  test::AddBox(Boxes, test::MakeBox(400, 0, 1000, 500, {0, 1, 1, 0}));
  test::AddBox(Boxes, test::MakeBox(400, 500, 700, 1000, {0, 0, 0, 1}));
  test::AddBox(Boxes, test::MakeBox(700, 500, 1000, 1000, {0, 1, 0, 1}));
  Divide(true);
  EXPECT_EQ(Widths(), (std::vector<int32_t>{500, 500, 200, 300}));
  EXPECT_EQ(test::MarkedBoxes(Boxes, 0), std::vector<int>{});
}

TEST_F(EqualDivisionTest, RakedBoxesDivideTheirSlopingWidth) {
  // A head from y 0 at the left, level for 200, to 400 at the right; the
  // mullion at 700. The level part is not divided: 1000 - 200 over two
  // puts the mullion at 600.
  test::AddBox(Boxes, test::MakeRakedBox(0, 700, 1000, 0, 250, 200, {1, 0, 1, 1})).SideKinds.Right = SideKindBar;
  test::AddBox(Boxes, test::MakeRakedBox(700, 1000, 1000, 250, 400, 0, {0, 1, 1, 1}));
  Divide(true);
  EXPECT_EQ(Widths(), (std::vector<int32_t>{600, 400}));
  const WindowBox& right = test::BoxAt(Boxes, 2);
  EXPECT_EQ(right.HeadYLeft, 200);  // the head follows the outline again
}

TEST_F(EqualDivisionTest, GlassWidthsAreMadeEqualWithTheOpenersOrAsFixedPanes) {
  // Frame profile 1 (sight 50), mullion 2 (sight 80), a side-hung sash
  // (opener details 1, sash profile 3: sight 76, sash offset -22) left of a
  // fixed pane, 1200 wide with the mullion at 600.
  test::AddProfile({.Sight = 50});
  test::AddProfile({.Sight = 80});
  test::AddProfile({.Sight = 76, .SashOffset = -22});
  test::SetSystemOpener(64, 1);
  SetInt16Field(test::AddRecord(SetupTables.Openers, OpenerLayout), OpenerRec::N2, 3);
  Descriptor.WindowSystem = 1;
  Descriptor.FrameProfile = 1;
  auto draw = [&] {
    test::MakeGrid(Boxes, {0, 600, 1200}, {0, 1000});
    WindowBox& sash = test::BoxAt(Boxes, 1);
    sash.OpenerCode = 7;
    sash.SashProfile = 3;
    sash.Profiles.Right = 2;
    test::BoxAt(Boxes, 2).Profiles.Left = 2;
  };
  // Mode 3: the sash's glass 600 - 50 - 40 - 2 x (76 - 22) = 402, the fixed
  // pane's 600 - 40 - 50 = 510; 456 each moves the mullion by 54.
  draw();
  Descriptor.EqualDivisionMode = 3;
  Divide(true);
  EXPECT_EQ(test::BoxAt(Boxes, 1).RightX, 654);
  // Mode 2 reckons the sash as a fixed pane: only its frame sides lose the
  // sash's offsets, 600 - 50 - 40 - 54 = 456 beside 510; 483 each.
  draw();
  Descriptor.EqualDivisionMode = 2;
  Divide(true);
  EXPECT_EQ(test::BoxAt(Boxes, 1).RightX, 627);
  EXPECT_EQ(test::BoxAt(Boxes, 1).OpenerCode, 7);
}

TEST_F(EqualDivisionTest, PanesAcrossAndUp) {
  // A transom over a mullion: two panes across the bottom, two up the left.
  test::MakeTransomOverMullion(Boxes);
  NumberBoxes(Boxes);
  int32_t across = 0, up = 0;
  CountWindowPanes(Boxes, across, up);
  EXPECT_EQ(across, 2);
  EXPECT_EQ(up, 2);
  // A fixed pane beside a sash with a bar: the sash's internal box does not
  // count, its two panes do.
  FreeListNodes(Boxes);
  test::AddBox(Boxes, test::MakeBox(0, 0, 600, 1000, {1, 0, 1, 1}));
  WindowBox& sash = test::AddBox(Boxes, test::MakeBox(600, 0, 1200, 1000, {0, 1, 1, 1}));
  sash.Internal = 1;
  sash.OpenerCode = 7;
  for (int32_t x : {600, 900}) {
    WindowBox& pane = test::AddBox(Boxes, test::MakeBox(x, 0, x + 300, 1000, {0, x == 900, 1, 1}));
    pane.Level = 1;
  }
  NumberBoxes(Boxes);
  CountWindowPanes(Boxes, across, up);
  EXPECT_EQ(across, 3);
  EXPECT_EQ(up, 1);
}

TEST_F(EqualDivisionTest, DesignsCompareByTheirDivisionsNotTheirSizes) {
  BoxList other;
  test::MakeGrid(Boxes, {0, 500, 1000}, {0, 1000});
  test::MakeGrid(other, {0, 700, 1500}, {0, 1200});
  test::BoxAt(Boxes, 1).OpenerCode = 7;
  test::BoxAt(other, 1).OpenerCode = 8;  // the other hand of the same pair
  NumberBoxes(Boxes);
  NumberBoxes(other);
  EXPECT_TRUE(SameWindowDesign(Boxes, other));
  EXPECT_FALSE(SameBoxLists(Boxes, other));
  test::BoxAt(other, 1).OpenerCode = 9;
  EXPECT_FALSE(SameWindowDesign(Boxes, other));
  GetNewLink(other);
  EXPECT_FALSE(SameWindowDesign(Boxes, other));
  EXPECT_TRUE(SameOpenerType(17, 16));
  EXPECT_FALSE(SameOpenerType(16, 17));
  EXPECT_TRUE(SameOpenerType(18, 19));
  EXPECT_FALSE(SameOpenerType(19, 20));
  CopyBoxList(other, Boxes);
  EXPECT_TRUE(SameBoxLists(Boxes, other));
  test::BoxAt(other, 2).GlassUnitDetails[5] = 3;
  EXPECT_FALSE(SameBoxLists(Boxes, other));
  WindowSpec a, b;
  EXPECT_TRUE(SameWindowSpec(a, b));
  b.Width = 900;  // sizes are not compared
  EXPECT_TRUE(SameWindowSpec(a, b));
  b.Options[2] = 1;
  EXPECT_FALSE(SameWindowSpec(a, b));
  FreeListNodes(other);
}

TEST_F(EqualDivisionTest, OpenerTypesPairTheTwoHandsOfAnOpener) {
  // b is the same type as a when equal, or a - 1 for a of 8, 11, 13, 15,
  // 17, 19, or a + 1 for a of 7, 10, 12, 14, 18.
  const std::set<int32_t> down = {8, 11, 13, 15, 17, 19}, up = {7, 10, 12, 14, 18};
  for (int32_t a = 0; a <= 20; ++a)
    for (int32_t b = 0; b <= 20; ++b)
      EXPECT_EQ(SameOpenerType(a, b), a == b || (down.count(a) && b == a - 1) || (up.count(a) && b == a + 1))
          << a << " " << b;
}

// A descriptor whose compared fields all differ from each other and from 0.
WindowSpec ComparedSpec() {
  return WindowSpec{.SystemChoice = 5, .FrameProfile = 6, .FrameFinish = 7, .SillNumber = 3, .SillFinish = 4,
                    .Options = {1, 0, 1, 0}};
}

TEST_F(EqualDivisionTest, DescriptorsCompareByTheirSillSystemFrameAndOptions) {
  EXPECT_TRUE(SameWindowSpec(ComparedSpec(), ComparedSpec()));
  void (*const changes[])(WindowSpec&) = {
      [](WindowSpec& w) { w.SillNumber = 4; },   [](WindowSpec& w) { w.SillFinish = 3; },
      [](WindowSpec& w) { w.SystemChoice = 6; }, [](WindowSpec& w) { w.FrameProfile = 7; },
      [](WindowSpec& w) { w.FrameFinish = 6; },  [](WindowSpec& w) { w.Options[0] = 0; },
      [](WindowSpec& w) { w.Options[3] = 1; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    WindowSpec other = ComparedSpec();
    changes[i](other);
    EXPECT_FALSE(SameWindowSpec(ComparedSpec(), other)) << i;
    EXPECT_FALSE(SameWindowSpec(other, ComparedSpec())) << i;
  }
  // Sizes, markups and the calculation's flags are not compared.
  WindowSpec other = ComparedSpec();
  other.Width = 900;
  other.Height = 1100;
  other.Markup = 10;
  other.WindowSystem = 2;
  other.Error = 1;
  EXPECT_TRUE(SameWindowSpec(ComparedSpec(), other));
}

TEST_F(EqualDivisionTest, ModulesOfTheSameBoxesGroupOnlyWithTheSameDescriptor) {
  // One side of four windows of the same boxes: the first, second and
  // fourth with one descriptor, the third with another frame finish.
  Structure& s = CurrentStructure();
  BoxList a;
  test::MakeGrid(a, {0, 600, 1200}, {0, 1200});
  PlanSide& side = GetNewLink(s.PlanSides);
  for (int i = 0; i < 4; ++i) {
    auto m = std::make_unique<Module>();
    CopyBoxList(m->Boxes, a);
    m->Window = ComparedSpec();
    if (i == 2) m->Window.FrameFinish = 9;
    side.Modules[static_cast<std::size_t>(side.ModuleCount++)] = std::move(m);
  }
  GroupIdenticalModules(true);
  const int16_t groups[] = {1, 1, 2, 1};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(SideModule(side, i)->Group, groups[i - 1]) << i;
  EXPECT_EQ(SideModule(side, 1)->GroupCount, 3);
  EXPECT_EQ(SideModule(side, 3)->GroupCount, 1);
  FreeListNodes(a);
}

TEST_F(EqualDivisionTest, IdenticalModulesGroupAndBlankOnesAreLeftOut) {
  // Side 1: windows A, B (blank), A; side 2: window C, then A again.
  Structure& s = CurrentStructure();
  BoxList a, c;
  test::MakeGrid(a, {0, 600, 1200}, {0, 1200});
  test::MakeGrid(c, {0, 900}, {0, 1200});
  auto add = [&](PlanSide& side, const BoxList& boxes, bool blank) {
    auto m = std::make_unique<Module>();
    CopyBoxList(m->Boxes, boxes);
    m->Blank = blank;
    side.Modules[static_cast<std::size_t>(side.ModuleCount++)] = std::move(m);
  };
  PlanSide& one = GetNewLink(s.PlanSides);
  add(one, a, false);
  add(one, a, true);
  add(one, a, false);
  PlanSide& two = GetNewLink(s.PlanSides);
  add(two, c, false);
  add(two, a, false);
  GroupIdenticalModules(true);
  auto group = [](PlanSide& side, int i) { return SideModule(side, i)->Group; };
  EXPECT_EQ(group(one, 1), 1);
  EXPECT_EQ(group(one, 2), 0);
  EXPECT_EQ(group(one, 3), 1);
  EXPECT_EQ(group(two, 1), 2);
  EXPECT_EQ(group(two, 2), 1);
  EXPECT_EQ(SideModule(one, 1)->GroupCount, 3);
  EXPECT_EQ(SideModule(two, 1)->GroupCount, 1);
  EXPECT_EQ(SideModule(one, 3)->GroupSerial, 1);  // the blank module has none
  EXPECT_EQ(SideModule(two, 2)->GroupSerial, 3);
  // Walking group 1 from its first module.
  PlanSide* side = &one;
  int32_t index = 1;
  NextModuleInGroup(side, index);
  EXPECT_EQ(side, &one);
  EXPECT_EQ(index, 3);
  NextModuleInGroup(side, index);
  EXPECT_EQ(side, &two);
  EXPECT_EQ(index, 2);
  NextModuleInGroup(side, index);
  EXPECT_EQ(side, nullptr);
  // Without comparing, every window is a group of its own.
  GroupIdenticalModules(false);
  EXPECT_EQ(group(two, 2), 4);
  ClearModuleGroup(4);
  EXPECT_EQ(group(two, 2), 0);
  FreeListNodes(a);
  FreeListNodes(c);
}

}  // namespace
}  // namespace kelvor
