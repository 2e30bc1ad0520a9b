// The window designer's module operations on the demo lean-to as the
// program sets it up: the step to the next module, the module count and
// the copy of settings to the other modules, driven through their dialogs.
#include "editors/window/module_tools.h"

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "tests/editors/designer_fixture.h"
#include "model/box_numbering.h"
#include "model/quick_setup.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"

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

// The details dialog (F12) answered line by line, Y or N for its ten lines.
void AnswerDetails(const std::string& answers) {
  for (char c : answers) {
    test::Script.push_back(test::Key(test::ScanCtrlY));
    test::TypeKeys(std::string(1, c) + "\n");
  }
}

// F12 on the front's window: the division choice is the line answered Y,
// line 5 sets the first option, lines 7 and 9 answered N set the second
// (plain sight) and third options to 1, and Y to 0; lines 6, 8 and 10 are
// not read. Escape changes nothing.
TEST_F(ModuleToolTest, TheDetailsDialogSetsTheWindowsOptions) {
  DesignSelection.CurrentSide = 3;
  Module& m = ModuleOf(3, 1);
  m.Window.Options[SpecPlainSight] = 0;
  m.Window.Options[2] = 1;
  const uint8_t opening = m.Window.Options[SpecOpening];
  const std::string first(1, opening ? 'Y' : 'N');
  AnswerDetails(first + "NYNYYNNYY");
  DesignerFlags flags;
  ModuleDetails(flags);
  EXPECT_EQ(m.Window.EqualDivisionMode, 2);
  EXPECT_EQ(m.Window.Options[0], 1);
  EXPECT_EQ(m.Window.Options[SpecPlainSight], 1);
  EXPECT_EQ(m.Window.Options[2], 0);
  EXPECT_EQ(m.Window.Options[SpecOpening], opening);
  EXPECT_TRUE(flags.Changed);
  EXPECT_TRUE(flags.Redraw);
  EXPECT_EQ(Keyboard.CommandCode, 0);

  test::Script.push_back(test::Key(test::ScanEsc));
  DesignerFlags none;
  ModuleDetails(none);
  EXPECT_EQ(m.Window.EqualDivisionMode, 2);
  EXPECT_EQ(m.Window.Options[SpecPlainSight], 1);
  EXPECT_EQ(m.Window.Options[2], 0);
  EXPECT_FALSE(none.Changed);
  EXPECT_EQ(Keyboard.CommandCode, 0);
}

// A window of the demo casement system, white, between the grid lines, as a
// module standing ModuleHeight above the base.
void DemoModule(Module& m, const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, int32_t moduleHeight,
                int32_t finish = 1) {
  std::vector<int16_t> openers((xs.size() - 1) * (ys.size() - 1), 0);
  test::SetUpDemoWindow(m.Boxes, m.Window, finish, xs, ys, openers, false);
  m.Height = moduleHeight;
}

// The transoms of another module follow the current one's, measured up
// from the foot of the module. The current window, 1000 high on a module
// 200 up, has its transom 400 below its head: 1000 + 200 - 400 = 800 above
// the foot. The other, 1200 high on the base, its transom 300 below the
// head across a mullion: it moves by (1200 + 0 - 300) - 800 = 100 down, to
// 400, once for the whole row although two boxes start it.
TEST_F(ModuleToolTest, TransomsAreAlignedToTheCurrentModuleFromTheFoot) {
  Module current, other;
  DemoModule(current, {0, 1000}, {0, 400, 1000}, 200);
  DemoModule(other, {0, 500, 1000}, {0, 300, 1200}, 0);
  ASSERT_EQ(current.Window.Height, 1000);
  ASSERT_EQ(other.Window.Height, 1200);
  AlignTransomsToModule(current, other);
  for (const WindowBox& b : other.Boxes.Nodes) {
    if (b.Outline.Top) {
      EXPECT_EQ(b.BottomY, 400) << b.LeftX;
    }
    if (b.Outline.Bottom) {
      EXPECT_EQ(b.TopY, 400) << b.LeftX;
    }
  }
  // A move that would leave a box under 50 mm is left out: the current
  // transom 1150 above the foot would take the other's to 50 below its head.
  Module low;
  DemoModule(low, {0, 1000}, {0, 100, 1000}, 250);  // 1000 + 250 - 100 = 1150
  AlignTransomsToModule(low, other);
  for (const WindowBox& b : other.Boxes.Nodes)
    if (b.Outline.Top) {
      EXPECT_EQ(b.BottomY, 400) << b.LeftX;
    }
  FreeListNodes(current.Boxes);
  FreeListNodes(other.Boxes);
  FreeListNodes(low.Boxes);
}

// The demo casement system's window in Finish, glazed as a new window is.
void GlazedDemoWindow(Module& m, int32_t finish, const std::vector<int16_t>& openers) {
  test::SetUpDemoWindow(m.Boxes, m.Window, finish, {0, 600, 1200}, {0, 1200}, openers, false);
  for (WindowBox& b : m.Boxes.Nodes) b.Glazed = 1;
  bool glazingError = false;
  SetWindowQuick(m.Boxes, m.Window, glazingError);
  ASSERT_FALSE(glazingError);
}

// Another module takes the current one's finishes, its profiles becoming
// their variants: in the demo the rosewood (finish 2) frame is extrusion
// 2, sash 6 and mullion 10, against white 1, 5 and 9, and the bead of its
// 24 mm unit the demo's second bead record against the first. A finish
// without variants (9) is reported and leaves the profiles as they were.
TEST_F(ModuleToolTest, ProfilesAndFinishesCopiedBecomeTheirVariants) {
  Module current, other;
  GlazedDemoWindow(current, 2, {7, 8});
  GlazedDemoWindow(other, 1, {7, 0});
  ASSERT_EQ(other.Window.FrameProfile, 1);
  ASSERT_EQ(test::BoxAt(other.Boxes, 2).Beads.Top, 1);
  bool notFound = false;
  CopyProfilesToModule(current, other, notFound);
  EXPECT_FALSE(notFound);
  EXPECT_EQ(other.Window.FrameFinish, 2);
  EXPECT_EQ(other.Window.FrameProfile, 2);
  EXPECT_EQ(other.Window.SillFinish, 2);
  const WindowBox& opener = test::BoxAt(other.Boxes, 1);
  const WindowBox& fixed = test::BoxAt(other.Boxes, 2);
  EXPECT_EQ(opener.SashFinish, 2);
  EXPECT_EQ(opener.SashProfile, 6);
  EXPECT_EQ(opener.RightProfileFinish, 2);
  EXPECT_EQ(opener.Profiles.Right, 10);
  EXPECT_EQ(fixed.SashProfile, 0);  // a fixed pane takes no sash
  EXPECT_EQ(fixed.BeadFinish, 2);
  for (int16_t bead : {fixed.Beads.Top, fixed.Beads.Bottom, fixed.Beads.Left, fixed.Beads.Right}) EXPECT_EQ(bead, 2);

  current.Window.FrameFinish = 9;
  notFound = false;
  CopyProfilesToModule(current, other, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(other.Window.FrameProfile, 2);
  FreeListNodes(current.Boxes);
  FreeListNodes(other.Boxes);
}

}  // namespace
}  // namespace kelvor
