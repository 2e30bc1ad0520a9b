// The window designer's module operations on the demo lean-to as the
// program sets it up: the step to the next module, the module count and
// the copy of settings to the other modules, driven through their dialogs.
#include "editors/window/module_tools.h"

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "tests/editors/designer_fixture.h"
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

}  // namespace
}  // namespace kelvor
