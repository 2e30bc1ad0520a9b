// The window designer's form of sizes on the demo installation: the rows it
// builds, the values it shows, and what a typed row does to the design,
// each row typed into the form and handed over as the designer hands it.
#include "editors/window/designer_form.h"

#include <gtest/gtest.h>

#include "calc/windows/pricing_hooks.h"
#include "foundation/text_convert.h"
#include "model/box_numbering.h"
#include "model/module_sizing.h"
#include "model/design_selection.h"
#include "platform/sound.h"
#include "tests/editors/designer_fixture.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

class DesignerFormTest : public test::DesignerTest {
 public:
  FormLineList Form;
  void TearDown() override {
    FreeFormLines(Form);
    test::DesignerTest::TearDown();
  }
  void Build() {
    BuildDesignerForm(Form);
    FillDesignerForm(Form);
  }
  std::string Text(int row) { return TrimBoth(GetListNode(Form, row)->Text.str()); }
  // Row Row typed as Typed and handed over; false when it was refused (its
  // text is then the old one).
  bool Type(int row, const std::string& typed) {
    FormLineList before;
    CopyFormLines(before, Form);
    GetListNode(Form, row)->Text = typed;
    DesignerFlags flags;
    const bool ok = HandleDesignerRow(Form, before, row, flags);
    FreeFormLines(before);
    return ok;
  }
  // The same with a message box expected, answered with Enter.
  bool TypeAnswered(int row, const std::string& typed, int box) {
    test::TypeKeys("\n");
    Dialogs.Current = 0;
    const bool ok = Type(row, typed);
    EXPECT_EQ(Dialogs.Current, box) << typed;
    EXPECT_TRUE(test::Script.empty()) << typed;
    return ok;
  }
  static std::vector<int32_t> Widths() {
    std::vector<int32_t> w;
    PlanSide& front = Side(3);
    for (int i = 1; i <= front.ModuleCount; ++i) w.push_back(SideModule(front, i)->Window.Width);
    return w;
  }
  // Side 3 with modules of the widths, none fixed, module 1 current.
  static void FrontOf(const std::vector<int32_t>& widths) {
    SetCount(static_cast<int>(widths.size()));
    PlanSide& front = Side(3);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      Module& m = *SideModule(front, static_cast<int32_t>(i + 1));
      m.Window.Width = widths[i];
      m.SideMark = 0;
      ScaleModule(front, static_cast<int32_t>(i + 1), true);
    }
    front.CurrentModule = 1;
  }
};

// The conservatory form of several modules: width (row 1) and module
// height (row 2) before the box rows and the three texts.
TEST_F(DesignerFormTest, AModuleWidthIsSpreadOverTheFreeModulesFromTheSidesStart) {
  FrontOf({1000, 1000, 1000, 1000});
  Side(3).Direction = 90;
  Build();
  ASSERT_EQ(DesignerFieldCode(1), FieldWidth);
  ASSERT_EQ(DesignerFieldCode(2), FieldModuleHeight);
  EXPECT_EQ(Text(1), "1000");
  // 7 over three free modules: 7 div 3 = 2, the one left over to the
  // first part: 3, 2, 2 taken from modules 2, 3, 4.
  ASSERT_TRUE(Type(1, "1007"));
  EXPECT_EQ(Widths(), (std::vector<int32_t>{1007, 997, 998, 998}));
  EXPECT_EQ(ModuleOf(3, 1).SideMark, 1);

  // From 180 degrees the spare unit goes to the last part: 2, 2, 3.
  FrontOf({1000, 1000, 1000, 1000});
  Side(3).Direction = 180;
  Build();
  ASSERT_TRUE(Type(1, "1007"));
  EXPECT_EQ(Widths(), (std::vector<int32_t>{1007, 998, 998, 997}));
}

TEST_F(DesignerFormTest, WhenEveryOtherModuleIsFixedTheyAllShare) {
  FrontOf({1000, 1000, 1000, 1000});
  Side(3).Direction = 90;
  for (int i = 2; i <= 4; ++i) ModuleOf(3, i).SideMark = 1;
  Build();
  ASSERT_TRUE(Type(1, "970"));  // -30 over three: -10 each
  EXPECT_EQ(Widths(), (std::vector<int32_t>{970, 1010, 1010, 1010}));
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(ModuleOf(3, i).SideMark, 0) << i;
  EXPECT_EQ(ModuleOf(3, 1).SideMark, 1);
}

// 100 is refused; 101 is taken while the other module keeps 100 or more:
// of 500 + 500, module 1 at 900 leaves 100, at 901 it would leave 99.
TEST_F(DesignerFormTest, AModuleWidthMustLeaveEveryModule100) {
  FrontOf({500, 500});
  Build();
  EXPECT_FALSE(TypeAnswered(1, "100", ModuleWidthBox));
  EXPECT_EQ(Text(1), "500");
  EXPECT_FALSE(TypeAnswered(1, "-5", ModuleWidthBox));
  EXPECT_TRUE(Type(1, "101"));
  EXPECT_EQ(Widths(), (std::vector<int32_t>{101, 899}));
  EXPECT_TRUE(Type(1, "900"));
  EXPECT_EQ(Widths(), (std::vector<int32_t>{900, 100}));
  EXPECT_FALSE(TypeAnswered(1, "901", ModuleWidthBox));
  EXPECT_EQ(Widths(), (std::vector<int32_t>{900, 100}));
  EXPECT_EQ(Text(1), "900");
}

// Width 0: the automatic widths again, all marks cleared, the row marked.
TEST_F(DesignerFormTest, WidthZeroRestoresTheAutomaticWidths) {
  SetCount(3);
  const std::vector<int32_t> automatic = Widths();
  Side(3).CurrentModule = 2;
  Build();
  ASSERT_TRUE(Type(1, std::to_string(automatic[1] + 60)));
  ASSERT_NE(Widths(), automatic);
  ASSERT_TRUE(Type(1, "0"));
  EXPECT_EQ(Widths(), automatic);
  EXPECT_EQ(Text(1), "!!!!!!!!!!!!");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ModuleOf(3, i).SideMark, 0) << i;
}

// The demo casement as a window item, 1200 x 1200 with a mullion at 600:
// its frame (extrusion 1, a single profile of size value 70.0) gives 70 +
// 70 = 140 across; down 70 + 70 and the 150 mm stub sill's 30.0 = 170.
TEST_F(DesignerFormTest, AWindowItemShowsItsSizesWithTheFrameAllowances) {
  MakeWindowItem({0, 600, 1200}, {0, 1200}, {7, 8});
  Build();
  EXPECT_EQ(Designer.WidthAllowance, 140);
  EXPECT_EQ(Designer.HeightAllowance, 170);
  ASSERT_EQ(Designer.FixedRows, 5);
  EXPECT_EQ(DesignerFieldCode(3), FieldWidth);
  EXPECT_EQ(Text(3), "1340");
  EXPECT_EQ(Text(4), "1370");
  // Two columns, no row: width rows 6 and 7, then the texts.
  EXPECT_EQ(Designer.HeightRows, 0);
  ASSERT_EQ(Designer.WidthRows, 2);
  EXPECT_EQ(DesignerFieldCode(6), FieldBoxWidth);
  EXPECT_EQ(Text(6), "600");
  EXPECT_EQ(DesignerFieldCode(8), FieldText1);
  EXPECT_EQ(MemberRow('1', 2), 7);
  EXPECT_EQ(MemberRow('2', 1), 0);

  // The width typed as shown keeps the window's width.
  ASSERT_TRUE(Type(3, "1340"));
  EXPECT_EQ(DesignerModule()->Window.Width, 1200);
}

// A transom at 500: its two rows of boxes give height rows 6 and 7 (the
// upper box's height, the lower one's), before any width row; a clicked
// transom 1 puts the cursor on row 6, and the lower box made 400 high
// moves the transom down to 800.
TEST_F(DesignerFormTest, TheBoxRowsFollowTheFixedRowsHeightsFirst) {
  Module& m = MakeWindowItem({0, 1200}, {0, 500, 1200}, {0, 0});
  Build();
  ASSERT_EQ(Designer.HeightRows, 2);
  EXPECT_EQ(Designer.WidthRows, 0);
  EXPECT_EQ(MemberRow('0', 1), 6);
  EXPECT_EQ(DesignerFieldCode(6), FieldBoxHeight);
  EXPECT_EQ(DesignerFieldCode(7), FieldBoxHeight);
  EXPECT_EQ(DesignerFieldCode(8), FieldText1);
  EXPECT_EQ(Text(6), "500");
  EXPECT_EQ(Text(7), "700");
  ASSERT_TRUE(Type(7, "400"));
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).BottomY, 800);
  EXPECT_EQ(test::BoxAt(m.Boxes, 2).TopY, 800);
  EXPECT_EQ(test::BoxAt(m.Boxes, 2).BottomY, 1200);
}

// A box size of 50 is refused and puts the row back; 51 moves the
// mullion: 51 + 1149.
TEST_F(DesignerFormTest, ABoxSizeMustBeAbove50) {
  Module& m = MakeWindowItem({0, 600, 1200}, {0, 1200}, {7, 8});
  Build();
  EXPECT_FALSE(TypeAnswered(6, "50", BoxTooSmallBox));
  EXPECT_EQ(Text(6), "600");
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).RightX, 600);
  EXPECT_TRUE(Type(6, "51"));
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).RightX, 51);
  EXPECT_EQ(test::BoxAt(m.Boxes, 2).LeftX, 51);
  EXPECT_EQ(test::BoxAt(m.Boxes, 2).RightX, 1200);
  // The right column cannot go below 50 either: 1151 leaves 49.
  FillDesignerForm(Form);
  EXPECT_FALSE(TypeAnswered(6, "1151", BoxTooSmallBox));
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).RightX, 51);
}

// Heights of a raked item, the height allowance 170 off each typed value:
// 1000 high with the right side 200 lower. Left 1270 (1100): the right
// keeps its 800, its drop 300. Left 870 (700), below the right's 800: the
// drop moves to the left (100) and the height is the right's 800.
TEST_F(DesignerFormTest, ARakedItemKeepsTheOtherSidesHeight) {
  Module& m = MakeWindowItem({0, 1200}, {0, 1000}, {0});
  Build();
  WindowSpec& w = m.Window;
  w.Height = 1000;
  w.HeadDropLeft = 0;
  w.HeadDropRight = 200;
  ASSERT_TRUE(SetWindowHeights(1270, 1));
  EXPECT_EQ(w.Height, 1100);
  EXPECT_EQ(w.HeadDropLeft, 0);
  EXPECT_EQ(w.HeadDropRight, 300);
  ASSERT_TRUE(SetWindowHeights(870, 1));
  EXPECT_EQ(w.Height, 800);
  EXPECT_EQ(w.HeadDropLeft, 100);
  EXPECT_EQ(w.HeadDropRight, 0);
  // The right side typed 970 (800): taller than the left's 700.
  ASSERT_TRUE(SetWindowHeights(970, 2));
  EXPECT_EQ(w.Height, 800);
  EXPECT_EQ(w.HeadDropLeft, 100);
  EXPECT_EQ(w.HeadDropRight, 0);
  EXPECT_FALSE(SetWindowHeights(0, 1));
  EXPECT_FALSE(SetWindowHeights(1200, 4));  // a rake as wide as the window
  EXPECT_TRUE(SetWindowHeights(300, 4));
  EXPECT_EQ(w.RakeWidth, 300);
}

// Price 0: the price is no longer fixed and is the calculated one; a price
// below the calculated one is kept, fixed, after message box 88.
TEST_F(DesignerFormTest, ATypedPriceIsCheckedAgainstTheCalculatedPrice) {
  InitWindowPricing();
  Module& m = MakeWindowItem({0, 600, 1200}, {0, 1200}, {7, 8});
  Designer.PriceFixed = 1;
  Designer.Price = 999;
  Build();
  ASSERT_EQ(DesignerFieldCode(2), FieldPrice);
  double calculated = 0, cost = 0;
  PricingHooks.CalcWindow(m, Side(1), calculated, cost);
  ASSERT_GT(calculated, 1);
  ASSERT_TRUE(Type(2, "0"));
  EXPECT_EQ(Designer.PriceFixed, 0);
  EXPECT_NEAR(Designer.Price, calculated, 0.001);
  EXPECT_EQ(Text(2), "!!!!!!!!!!!!");

  const double below = std::floor(calculated) - 1;
  EXPECT_TRUE(TypeAnswered(2, std::to_string(static_cast<int>(below)), PriceBelowCalculatedBox));
  EXPECT_EQ(Designer.PriceFixed, 1);
  EXPECT_NEAR(Designer.Price, below, 0.001);
  EXPECT_TRUE(Type(2, std::to_string(static_cast<int>(calculated) + 50)));
  EXPECT_EQ(Designer.PriceFixed, 1);
}

// A sill length needs a sill above number 1 (0 none, 1 the demo's NO_SILL).
TEST_F(DesignerFormTest, ASillLengthNeedsASill) {
  Module& m = MakeWindowItem({0, 1200}, {0, 1200}, {0});
  Build();
  ASSERT_EQ(DesignerFieldCode(5), FieldSillLength);
  for (int16_t sill : {0, 1}) {
    m.Window.SillNumber = sill;
    const int tones = platform::ToneCount();
    EXPECT_FALSE(Type(5, "1500")) << sill;
    EXPECT_GT(platform::ToneCount(), tones);
    EXPECT_NE(m.Window.SillLength, 1500);
  }
  m.Window.SillNumber = 2;
  EXPECT_TRUE(Type(5, "1500"));
  EXPECT_EQ(m.Window.SillLength, 1500);
}

// A window of the demo house's wall: the form shows its width and height
// with the frame allowances; typed back as shown they keep the window's
// size, and a window that would reach out of the wall is refused.
TEST_F(DesignerFormTest, AHouseWindowTypedAsShownKeepsItsSize) {
  InitStructureTable();
  SetUpDemoType(test::DemoTypes[4]);
  // The demo casement at 1000 along the wall, 900 above the ground.
  const int side = 1;
  BoxList boxes;
  WindowSpec descriptor;
  test::SetUpDemoWindow(boxes, descriptor, 1, {0, 600, 1200}, {0, 1200}, {7, 8}, false);
  ASSERT_TRUE(SetNumModules(Side(side), 1, "", boxes, descriptor, StyleIndexRecord{}));
  FreeListNodes(boxes);
  ModuleOf(side, 1).Links = {1000, 900};
  DesignSelection.CurrentSide = static_cast<int16_t>(side);
  Side(side).CurrentModule = 1;
  Build();
  ASSERT_EQ(DesignerFieldCode(4), FieldWidth);
  ASSERT_EQ(DesignerFieldCode(5), FieldHeight);
  const WindowSpec before = ModuleOf(side, 1).Window;
  ASSERT_GT(Designer.WidthAllowance, 0);
  EXPECT_EQ(Text(4), std::to_string(before.Width + Designer.WidthAllowance));
  ASSERT_TRUE(Type(4, Text(4)));
  EXPECT_EQ(ModuleOf(side, 1).Window.Width, before.Width);
  ASSERT_TRUE(Type(5, Text(5)));
  EXPECT_EQ(ModuleOf(side, 1).Window.Height, before.Height);

  const int tones = platform::ToneCount();
  EXPECT_FALSE(Type(4, "99999"));
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(ModuleOf(side, 1).Window.Width, before.Width);
}

}  // namespace
}  // namespace kelvor
