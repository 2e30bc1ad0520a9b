// The window designer's components on the demo installation: chosen from
// the side bar's lists as the operator chooses them, applied by the scope
// dialog or to the parts clicked, and the mirror tool.
#include "editors/window/component_apply.h"
#include "editors/window/component_choice.h"

#include <gtest/gtest.h>

#include "editors/window/designer_form.h"
#include "foundation/text_convert.h"
#include "model/box_numbering.h"
#include "model/default_window.h"
#include "model/member_flags.h"
#include "model/module_heights.h"
#include "model/quick_setup.h"
#include "platform/sound.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/editors/designer_fixture.h"
#include "tests/editors/picker_support.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {
namespace {

class ComponentTest : public test::DesignerTest {
 public:
  // The demo casement (sashes 7 and 8, a mullion at 600) as module I of
  // the lean-to's front, white.
  static Module& CasementOnFront(int i = 1) {
    Module& m = ModuleOf(3, i);
    WindowSpec descriptor;
    FreeListNodes(m.Boxes);
    test::SetUpDemoWindow(m.Boxes, descriptor, 1, {0, 600, 1200}, {0, 1200}, {7, 8}, false);
    m.Window = descriptor;
    // Glazed as a new window is: each unit chosen by the glass size.
    for (WindowBox& b : m.Boxes.Nodes) b.Glazed = 1;
    bool glazingError = false;
    SetWindowQuick(m.Boxes, m.Window, glazingError);
    EXPECT_FALSE(glazingError);
    NumberBoxes(m.Boxes);
    DesignSelection.CurrentSide = 3;
    Side(3).CurrentModule = static_cast<int16_t>(i);
    return m;
  }
  static void PressSideButton(int button) {
    Mouse.SideButtonHit = true;
    Mouse.SideButton = static_cast<uint8_t>(button);
    Mouse.SideTopStrip = false;
  }
  static void ClickBox(char category, int16_t n) {
    Designer.Click = DesignerClick{};
    Designer.Click.Category = category;
    Designer.Click.Number = n;
  }
  // A Y/N form line answered.
  static void Answer(char c) {
    test::Script.push_back(test::Key(test::ScanCtrlY));
    test::TypeKeys(std::string(1, c) + "\n");
  }
};

// The sash finish ROSEWOOD (the second finish) chosen for the clicked
// boxes: it stays chosen, and each box clicked takes it, its sash profile
// becoming the rosewood sash (extrusion 6); a second press of the button
// puts the choice away.
TEST_F(ComponentTest, ASashFinishForClickedBoxesStaysChosen) {
  Module& m = CasementOnFront();
  test::TypeKeys("v\n");  // the list's second entry
  for (char c : {'N', 'N', 'N', 'Y'}) Answer(c);
  DesignerFlags flags;
  PressSideButton(15);
  CycleEditMode(flags);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(BarTools.Scope, 4);
  ASSERT_EQ(Designer.ComponentKind, KindSashFinish);
  EXPECT_EQ(Designer.ComponentValue, 2);
  EXPECT_EQ(Designer.SideTool, 15);
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).SashFinish, 1);  // nothing applied yet

  for (int16_t opener : {1, 2}) {
    ClickBox('2', opener);
    ApplyClickedComponent(flags);
    const WindowBox* b = FindBoxByNumber(m.Boxes, '2', opener);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SashFinish, 2) << opener;
    EXPECT_EQ(b->SashProfile, 6) << opener;
    EXPECT_EQ(Designer.ComponentKind, KindSashFinish);
  }
  PressSideButton(15);
  CycleEditMode(flags);
  EXPECT_EQ(Designer.ComponentKind, NoComponent);
  EXPECT_EQ(Designer.SideTool, 0);
}

// An inner glass pattern on a pane without inner glass: message box 137,
// the pane as it was.
TEST_F(ComponentTest, AnInnerPatternNeedsInnerGlass) {
  Module& m = CasementOnFront();
  WindowBox& pane = *FindBoxByNumber(m.Boxes, '2', 1);
  pane.GlassUnitDetails[3] = 0;
  const auto before = pane.GlassUnitDetails;
  Designer.ComponentKind = KindInnerPattern;
  Designer.ComponentValue = 2;
  ClickBox('2', 1);
  test::TypeKeys("\n");
  Dialogs.Current = 0;
  DesignerFlags flags;
  ApplyClickedComponent(flags);
  EXPECT_EQ(Dialogs.Current, NoVariantBox);
  // The side was put back from its copy: the module is looked up again.
  BoxList& boxes = DesignerModule()->Boxes;
  EXPECT_EQ(FindBoxByNumber(boxes, '2', 1)->GlassUnitDetails, before);
  EXPECT_FALSE(flags.Changed);

  // With inner glass the pattern goes in, and stays when the window is
  // set up again.
  FindBoxByNumber(boxes, '2', 1)->GlassUnitDetails[3] = 1;
  ApplyClickedComponent(flags);
  EXPECT_EQ(FindBoxByNumber(DesignerModule()->Boxes, '2', 1)->GlassUnitDetails[2], 2);
  EXPECT_TRUE(flags.Changed);
}

// A window item's frame changed to one 20 mm narrower a member (extrusion 2
// made 50 wide for the test): the box outline grows by what the frame
// gives up, 2 x 20 = 40 each way, and the form shows the sizes typed.
TEST_F(ComponentTest, AFrameOfSmallerAllowanceKeepsAnItemsSize) {
  Module& m = MakeWindowItem({0, 600, 1200}, {0, 1200}, {7, 8});
  SetRealField(*TableRecord(SetupTables.Extrusions, 2), ExtrusionRec::R1, 50.0);
  FormLineList form;
  BuildDesignerForm(form);
  FillDesignerForm(form);
  ASSERT_EQ(Designer.WidthAllowance, 140);
  Designer.Click = DesignerClick{};
  Designer.Click.Frame = 1;
  Designer.ComponentKind = KindFrameExtrusion;
  Designer.ComponentValue = 2;
  DesignerFlags flags;
  ApplyClickedComponent(flags);
  EXPECT_EQ(m.Window.FrameProfile, 2);
  EXPECT_EQ(Designer.WidthAllowance, 100);
  EXPECT_EQ(Designer.HeightAllowance, 130);
  EXPECT_EQ(m.Window.Width, 1240);
  EXPECT_EQ(m.Window.Height, 1240);
  FillDesignerForm(form);
  EXPECT_EQ(TrimBoth(GetListNode(form, 3)->Text.str()), "1340");
  EXPECT_EQ(TrimBoth(GetListNode(form, 4)->Text.str()), "1370");
  FreeFormLines(form);

  // A sash extrusion is no frame: message box 138, nothing changed.
  Designer.ComponentValue = 5;
  test::TypeKeys("\n");
  ApplyClickedComponent(flags);
  EXPECT_EQ(Dialogs.Current, ProfileUnusableBox);
  EXPECT_EQ(m.Window.FrameProfile, 2);
}

// The mirror tool: a fixed pane has no hand and nothing happens; the left
// hand sash (7) becomes right-handed (8).
TEST_F(ComponentTest, MirroringAnUnhandedBoxDoesNothing) {
  Module& m = CasementOnFront();
  test::BoxAt(m.Boxes, 2).OpenerCode = 0;
  NumberBoxes(m.Boxes);
  BoxList before;
  CopyBoxList(before, m.Boxes);
  ClickBox('3', 1);
  DesignerFlags flags;
  MirrorModule(flags);
  EXPECT_FALSE(flags.Changed);
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).OpenerCode, test::BoxAt(before, 1).OpenerCode);
  EXPECT_EQ(test::BoxAt(m.Boxes, 2).OpenerCode, 0);
  FreeListNodes(before);

  ClickBox('2', 1);
  MirrorModule(flags);
  EXPECT_TRUE(flags.Changed);
  EXPECT_EQ(test::BoxAt(m.Boxes, 1).OpenerCode, MirrorOpenerCode(7));
  EXPECT_NE(MirrorOpenerCode(7), 7);
}

// The connecting piece is offered only on a side of two modules or more.
TEST_F(ComponentTest, AConnectingPieceNeedsTwoModules) {
  DesignSelection.CurrentSide = 3;
  DesignerFlags flags;
  const int tones = platform::ToneCount();
  PressSideButton(10);
  CycleEditMode(flags);  // no list opens: the script is empty
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(Designer.ComponentKind, NoComponent);
  EXPECT_EQ(Designer.SideTool, 0);

  SetCount(2);
  test::TypeKeys("\n");
  PressSideButton(10);
  CycleEditMode(flags);
  EXPECT_EQ(Designer.ComponentKind, KindConnectingPiece);
  EXPECT_EQ(Designer.ComponentValue, 1);
}

// The query tool on the frame: the frame's profile and finish by name, in
// message box 259 (the demo casement in white: extrusion 1, finish 1).
TEST_F(ComponentTest, TheQueryToolNamesTheFramesProfileAndFinish) {
  CasementOnFront();
  Designer.Click = DesignerClick{};
  Designer.Click.Frame = 1;
  platform::InputExhaustedHook = test::NoteWaitAndStep;
  test::Waits.clear();
  test::TypeKeys("\n");
  ShowElementDetails();
  const std::vector<std::string> lines = test::LinesSeenIn(PreparedBoxDialog);
  ASSERT_GE(lines.size(), 3u);
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // The setup file writes blanks in names as "_".
  EXPECT_TRUE(has("PROFILE : 70MM CHAMFERED OUTER FRAME")) << lines[2];
  EXPECT_TRUE(has("FINISH  : WHITE"));
}


// The query tool's lines for the element clicked at Category and Number.
std::vector<std::string> QueryLines(char category, int number) {
  Designer.Click = DesignerClick{};
  Designer.Click.Category = category;
  Designer.Click.Number = static_cast<int16_t>(number);
  platform::InputExhaustedHook = test::NoteWaitAndStep;
  test::Waits.clear();
  test::TypeKeys("\n");
  ShowElementDetails();
  return test::LinesSeenIn(PreparedBoxDialog);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The demo frame shows 50 mm (its extrusion's sight size), the mullion 82
// mm, half of it on each side, the sash 76 mm with its glazing line 22 mm
// inside its outer edge, so that a sash laps 22 mm over the frame and the
// mullion on every side.
TEST_F(ComponentTest, TheQueryToolShowsTheBarLengthAndTheSashSizeByHand) {
  Module& m = CasementOnFront();
  // The mullion runs the whole 1200 mm height between the frame's head and
  // sill: 1200 - 50 - 50.
  const std::vector<std::string> bar = QueryLines('1', 1);
  EXPECT_TRUE(HasLine(bar, "LENGTH  : 1100 mm")) << testing::PrintToString(bar);
  // The left sash of 600 x 1200: 600 - 50 - 41 + 2 x 22 across, 1200 - 50 -
  // 50 + 2 x 22 down.
  const std::vector<std::string> sash = QueryLines('2', 1);
  EXPECT_TRUE(HasLine(sash, "SASH SIZE     : 553 x 1144")) << testing::PrintToString(sash);
  EXPECT_TRUE(HasLine(sash, "BEAD FINISH   : WHITE"));
  // A box without member sizes has no bead finish to show: its line stays
  // empty.
  NumberBoxes(m.Boxes);
  FindBoxByNumber(m.Boxes, '2', 1)->SightSizes = SideReals{};
  const std::vector<std::string> bare = QueryLines('2', 1);
  EXPECT_FALSE(std::any_of(bare.begin(), bare.end(),
                           [](const std::string& l) { return l.find("BEAD FINISH") != std::string::npos; }));
  EXPECT_TRUE(HasLine(bare, "OUTER GLASS   : SOFTCOAT LOW-E"));
}

// The opener's text list: by the automatic-unit flag, and by whether it
// hangs on hinges (a hinge choice, and for openers 12-15, 18 and 19 an
// opener option as well).
TEST_F(ComponentTest, TheQueryToolPicksTheOpenersListByUnitChoiceAndHinges) {
  struct Case {
    uint8_t Glazed;
    int16_t FurnitureType, OpenerCode, OptionBits;
    const char* Title;
  };
  for (const Case& c : std::vector<Case>{{1, 1, 7, 0, "OPENING BOX, UNIT BY SIZE"},
                                         {0, 1, 7, 0, "OPENING BOX"},
                                         {1, 0, 7, 0, "OPENING BOX, UNIT BY SIZE (NO HINGES)"},
                                         {0, 1, 12, 0, "OPENING BOX (NO HINGES)"},
                                         {0, 1, 12, 1, "OPENING BOX"}}) {
    SCOPED_TRACE(c.Title);
    Module& m = CasementOnFront();
    WindowBox& left = m.Boxes.Nodes.front();
    left.Glazed = c.Glazed;
    left.FurnitureType = c.FurnitureType;
    left.OpenerCode = c.OpenerCode;
    left.OptionBits = c.OptionBits;
    const std::vector<std::string> lines = QueryLines('2', 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string("\x03") + c.Title);  // after the centring mark
  }
}

// A new sill moves the window's bottom boxes up by the difference of the
// sills' sizes, and the sill length follows: in the demo sill 1 is no sill
// (size 0), sill 6 the 180 mm sill with horns (size 30, horns of 30 each
// end) and sill 2 the 150 mm sill (size 30, no horns). A box that would be
// left without height refuses the change.
TEST_F(ComponentTest, ANewSillMovesTheBottomByTheDifferenceOfSizes) {
  Module& m = MakeWindowItem({0, 600, 1200}, {0, 1200}, {7, 8});
  m.Window.SillNumber = 1;
  ASSERT_TRUE(ChangeSill(m, 6));
  EXPECT_EQ(m.Window.SillNumber, 6);
  for (const WindowBox& b : m.Boxes.Nodes) EXPECT_EQ(b.BottomY, 1170);  // 1200 - (30 - 0)
  EXPECT_EQ(m.Window.SillLength, 1260);                                  // 1200 + 2 x 30
  ASSERT_TRUE(ChangeSill(m, 2));
  for (const WindowBox& b : m.Boxes.Nodes) EXPECT_EQ(b.BottomY, 1170);  // 30 - 30
  EXPECT_EQ(m.Window.SillLength, 1200);

  // A pane 20 mm high along the bottom.
  Module& low = MakeWindowItem({0, 1200}, {0, 1180, 1200}, {0, 0});
  low.Window.SillNumber = 1;
  EXPECT_FALSE(ChangeSill(low, 6));
  EXPECT_EQ(low.Window.SillNumber, 1);
  EXPECT_EQ(test::BoxAt(low.Boxes, 2).BottomY, 1200);
}

// A frame finish on the clicked mullion: both members along it become the
// rosewood mullion (extrusion 10), the frame stays white. An extrusion
// that is no bar profile (the sash, 5) is refused with message box 138.
TEST_F(ComponentTest, AFinishOnAMullionChangesTheMembersAlongIt) {
  Module& m = CasementOnFront();
  bool notFound = false;
  ASSERT_TRUE(ApplyToBar(m, '1', 1, KindFrameFinish, 2, notFound));
  EXPECT_FALSE(notFound);
  const WindowBox& left = test::BoxAt(m.Boxes, 1);
  const WindowBox& right = test::BoxAt(m.Boxes, 2);
  EXPECT_EQ(left.Profiles.Right, 10);
  EXPECT_EQ(left.RightProfileFinish, 2);
  EXPECT_EQ(right.Profiles.Left, 10);
  EXPECT_EQ(left.Profiles.Left, 1);
  EXPECT_EQ(right.Profiles.Right, 1);
  EXPECT_EQ(m.Window.FrameFinish, 1);

  test::TypeKeys("\n");
  Dialogs.Current = 0;
  EXPECT_FALSE(ApplyToBar(m, '1', 1, KindFrameExtrusion, 5, notFound));
  EXPECT_EQ(Dialogs.Current, ProfileUnusableBox);
  EXPECT_EQ(left.Profiles.Right, 10);
}

// Packer and brick type go to the current module as soon as they are
// chosen, and the choice is put away. The demo's third packer is the 40 mm
// head packer: the window under it loses 40 mm of height.
TEST_F(ComponentTest, PackerAndBrickTypeApplyAtOnce) {
  Module& m = CasementOnFront();
  m.Packer = 1;
  PlanSide& front = Side(3);
  FitModuleHeights(front);
  const int32_t height = m.Window.Height;
  test::TypeKeys("vv\n");  // the list's third entry
  DesignerFlags flags;
  PressSideButton(8);
  CycleEditMode(flags);
  EXPECT_EQ(m.Packer, 3);
  EXPECT_EQ(m.Window.Height, height - 40);
  EXPECT_TRUE(flags.Changed);
  EXPECT_EQ(Designer.ComponentKind, NoComponent);
  EXPECT_EQ(Designer.SideTool, 0);

  test::TypeKeys("v\n");  // the second brick type
  DesignerFlags brick;
  PressSideButton(11);
  CycleEditMode(brick);
  EXPECT_EQ(m.FirstSetupNumber, 2);
  EXPECT_TRUE(brick.Changed);
  EXPECT_EQ(Designer.ComponentKind, NoComponent);
}

// Glass chosen by hand stays when the window is set up again, and a box
// whose glazing a tool resets (as splitting a box does) goes back to the
// unit chosen by its size.
TEST_F(ComponentTest, HandChosenGlassStaysUntilTheGlazingIsReset) {
  Module& m = CasementOnFront();
  WindowBox& left = test::BoxAt(m.Boxes, 1);
  const int16_t bySize = left.GlassUnit;
  constexpr int16_t Obscure = 3;  // the demo's third glass type
  bool notFound = false;
  ASSERT_TRUE(ApplyToBox(m.Boxes, left, m.Window, KindOuterGlass, Obscure, 0, notFound));
  ASSERT_FALSE(notFound);
  bool glazingError = false;
  SetWindowQuick(m.Boxes, m.Window, glazingError);
  EXPECT_FALSE(glazingError);
  EXPECT_EQ(left.GlassUnitDetails[1], Obscure);
  EXPECT_NE(test::BoxAt(m.Boxes, 2).GlassUnitDetails[1], Obscure);

  ResetBoxGlazing(left);
  SetWindowQuick(m.Boxes, m.Window, glazingError);
  EXPECT_FALSE(glazingError);
  EXPECT_EQ(left.GlassUnit, bySize);
  EXPECT_EQ(left.GlassUnitDetails, test::BoxAt(m.Boxes, 2).GlassUnitDetails);
}

// A window item asks in message box 30 whether the component goes on every
// part of the window, naming the component in the box's heading; Yes puts
// it on every sash.
TEST_F(ComponentTest, AWindowItemAsksBeforeItsWholeWindowTakesTheComponent) {
  Module& m = CasementOnFront();
  StructureTable.DesignMode = 1;
  Designer.ComponentKind = KindSashFinish;
  Designer.ComponentValue = 2;
  Designer.ComponentName = "ROSEWOOD";
  test::Waits.clear();
  platform::InputExhaustedHook = test::NoteWaitAndStep;
  test::TypeKeys("\n");
  DesignerFlags flags;
  ApplyComponentScope(flags);
  platform::InputExhaustedHook = nullptr;
  const std::vector<std::string> lines = test::LinesSeenIn(30);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "\x03" "APPLY ROSEWOOD");  // a centred line
  for (int16_t opener : {1, 2}) EXPECT_EQ(FindBoxByNumber(m.Boxes, '2', opener)->SashFinish, 2) << opener;
}

}  // namespace
}  // namespace kelvor
