// The window designer's module operations on the demo lean-to as the
// program sets it up: the step to the next module, the module count and
// the copy of settings to the other modules, driven through their dialogs.
#include "editors/window/module_tools.h"

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "tests/editors/designer_fixture.h"
#include "model/box_numbering.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

using ModuleToolTest = test::DesignerTest;

TEST_F(ModuleToolTest, TheModuleCountRebuildsTheFormOnlyToAndFromOne) {
  DesignerFlags flags = SetCount(3);
  PlanSide& front = Side(3);
  ASSERT_EQ(front.ModuleCount, 3);
  EXPECT_TRUE(flags.RebuildForm);  // the width row comes in
  EXPECT_TRUE(flags.Changed);
  int32_t widths = 0;
  for (int i = 1; i <= 3; ++i) {
    const Module* m = SideModule(front, i);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->Blank);
    EXPECT_GT(CountListNodes(m->Boxes), 0);
    EXPECT_EQ(m->SideMark, 0);
    widths += m->Window.Width;
  }
  EXPECT_GT(widths, 3000);
  front.CurrentModule = 3;
  flags = SetCount(2);
  EXPECT_FALSE(flags.RebuildForm);
  EXPECT_EQ(front.ModuleCount, 2);
  EXPECT_EQ(front.CurrentModule, 2);
  flags = SetCount(1);
  EXPECT_TRUE(flags.RebuildForm);
}

// F5 from the last module of side 3 goes on to side 4, and from the last
// side past the blank house wall (side 1) to side 2; with every module
// blank it stays where it is and beeps.
TEST_F(ModuleToolTest, TheNextModuleSkipsBlanksAndWraps) {
  SetCount(3);
  PlanSide& front = Side(3);
  front.CurrentModule = 2;
  SideModule(front, 3)->Blank = 1;
  NextModule();
  EXPECT_EQ(DesignSelection.CurrentSide, 4);
  EXPECT_EQ(Side(4).CurrentModule, 1);
  NextModule();
  EXPECT_EQ(DesignSelection.CurrentSide, 2);
  EXPECT_EQ(Side(2).CurrentModule, 1);

  for (int n = 1; n <= 4; ++n)
    for (int i = 1; i <= Side(n).ModuleCount; ++i) SideModule(Side(n), i)->Blank = 1;
  const int tones = platform::ToneCount();
  NextModule();
  EXPECT_EQ(DesignSelection.CurrentSide, 2);
  EXPECT_EQ(Side(2).CurrentModule, 1);
  EXPECT_GT(platform::ToneCount(), tones);
}

// The copy dialog answered line by line (Y or N for lines 1 to 5).
void AnswerCopy(const std::string& answers) {
  for (char c : answers) {
    test::Script.push_back(test::Key(test::ScanCtrlY));
    test::TypeKeys(std::string(1, c) + "\n");
  }
  test::TypeKeys("\n");
}

// The module height of side 3's module 2 copied to "this side only": its
// neighbour on the side takes it, the blank module and the modules of the
// other sides keep theirs.
TEST_F(ModuleToolTest, ACopyToThisSideOnlyLeavesBlankModulesAndOtherSides) {
  SetCount(3);
  PlanSide& front = Side(3);
  front.CurrentModule = 2;
  SideModule(front, 3)->Blank = 1;
  const int32_t blankHeight = SideModule(front, 3)->Height;
  const int32_t otherHeight = SideModule(Side(2), 1)->Height;
  SideModule(front, 2)->Height = 120;
  AnswerCopy("NNNYY");
  DesignerFlags flags;
  CopyToModules(flags);
  EXPECT_EQ(BarTools.ModuleHeight, 1);
  EXPECT_EQ(BarTools.AllSides, 0);
  EXPECT_EQ(SideModule(front, 1)->Height, 120);
  EXPECT_EQ(SideModule(front, 2)->Height, 120);
  EXPECT_EQ(SideModule(front, 3)->Height, blankHeight);
  EXPECT_EQ(SideModule(Side(2), 1)->Height, otherHeight);
  EXPECT_TRUE(flags.Changed);
  EXPECT_TRUE(flags.Redraw);

  // All sides: side 2 takes it as well.
  SideModule(front, 2)->Height = 140;
  AnswerCopy("NNNYN");
  CopyToModules(flags);
  EXPECT_EQ(SideModule(Side(2), 1)->Height, 140);
  EXPECT_EQ(SideModule(Side(4), 1)->Height, 140);
  EXPECT_EQ(SideModule(front, 3)->Height, blankHeight);
}

// Each refusal comes before anything is copied: the heights stay.
TEST_F(ModuleToolTest, ACopyIsRefusedBeforeAnythingChanges) {
  struct Case {
    const char* Answers;
    void (*Spoil)(Module& m);
    int Box;
  };
  const Case cases[] = {
      {"YNNYY", [](Module&) {}, CopyNoTransoms},  // the module has no transom
      {"NNYYY", [](Module& m) { test::BoxAt(m.Boxes, 2).GlassUnitDetails[1] += 1; }, CopyGlazingDiffers},
      {"NYNYY", [](Module& m) { test::BoxAt(m.Boxes, 2).BeadFinish += 1; }, CopyFinishesDiffer},
  };
  SetCount(2);
  PlanSide& front = Side(3);
  front.CurrentModule = 1;
  Module& m = *SideModule(front, 1);
  for (const Case& c : cases) {
    // Two panes side by side, glazed and finished alike.
    WindowBox second = m.Boxes.Nodes.front();
    FreeListNodes(m.Boxes);
    test::AddBox(m.Boxes, second);
    test::AddBox(m.Boxes, second);
    test::BoxAt(m.Boxes, 1).RightX = test::BoxAt(m.Boxes, 2).LeftX = second.RightX / 2;
    test::BoxAt(m.Boxes, 1).Outline.Right = test::BoxAt(m.Boxes, 2).Outline.Left = 0;
    c.Spoil(m);
    const int32_t before = SideModule(front, 2)->Height;
    m.Height = before + 50;
    AnswerCopy(c.Answers);
    test::TypeKeys("\n");  // the message box
    DesignerFlags flags;
    CopyToModules(flags);
    EXPECT_EQ(Dialogs.Current, c.Box) << c.Answers;
    EXPECT_EQ(SideModule(front, 2)->Height, before) << c.Answers;
    EXPECT_FALSE(flags.Changed) << c.Answers;
  }
}

// The bar tool on a window item 1000 x 1000 whose head falls from 0 at the
// left to 400 at the right, a transom at 600. With the frame's second size
// 50 and the transom's 82 (set for the test; the demo has 0): the right
// head is lower, so the row's right end is the reference: x = 1000 - 50 =
// 950, where the head is at 400 x 950 / 1000 = 380; the rake's cosine is
// 1000 / sqrt(1000^2 + 400^2) = 0.928477, so the frame takes 50 / 0.928477
// = 53.852 down the side; with half the transom, 41: target 474.852, the
// transom moves by round(474.852 - 600) = -125 to 475.
TEST_F(ModuleToolTest, TheBarToolLinesATransomUpUnderARakedHead) {
  Module& m = MakeWindowItem({0, 1000}, {0, 1000}, {0});
  FreeListNodes(m.Boxes);
  WindowBox& top = test::AddBox(m.Boxes, test::MakeRakedBox(0, 1000, 600, 0, 400, 0, {1, 1, 1, 0}));
  top.SideKinds.Bottom = SideKindBar;
  top.Profiles.Bottom = 9;
  WindowBox& bottom = test::AddBox(m.Boxes, test::MakeBox(0, 600, 1000, 1000, {1, 1, 0, 1}));
  bottom.SideKinds.Top = SideKindBar;
  ApplyOutlineRake(m.Boxes);
  m.Window.Width = 1000;
  m.Window.Height = 1000;
  m.Window.HeadDropLeft = 0;
  m.Window.HeadDropRight = 400;
  m.Window.RakeWidth = 0;
  m.Window.Raked = 1;
  m.Window.FrameProfile = 1;
  SetRealField(*TableRecord(SetupTables.Extrusions, 1), ExtrusionRec::R2, 50.0);
  SetRealField(*TableRecord(SetupTables.Extrusions, 9), ExtrusionRec::R2, 82.0);
  NumberBoxes(m.Boxes);
  Designer.Click = DesignerClick{};
  Designer.Click.Category = '0';
  Designer.Click.Number = test::BoxAt(m.Boxes, 1).RowNumber;
  DesignerFlags flags;
  AlignTransomToHead(flags);
  EXPECT_TRUE(flags.Changed);
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).BottomY, 475);
  EXPECT_EQ(test::BoxAt(m.Boxes, 2).TopY, 475);

  // A level head: the tool does not apply.
  m.Window.HeadDropRight = 0;
  m.Window.Raked = 0;
  const int tones = platform::ToneCount();
  DesignerFlags none;
  AlignTransomToHead(none);
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_FALSE(none.Changed);
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).BottomY, 475);
}

}  // namespace
}  // namespace kelvor
