// The window designer driven by the operator's keys on the demo
// installation: a window item of the demo casement system on its own side,
// and the lean-to's modules; the dialogs seen on the way, what is handed
// back and what is stored.
#include "editors/window/window_designer.h"

#include <gtest/gtest.h>

#include "calc/windows/pricing_hooks.h"
#include "editors/roof/job_composition.h"
#include "editors/styles/style_library.h"
#include "foundation/record_file.h"
#include "shell/session_vars.h"
#include "model/box_numbering.h"
#include "tests/editors/designer_fixture.h"
#include "tests/editors/picker_support.h"
#include "ui/dialogs.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF9 = 67, ScanF11 = 0x85, ScanShiftF3 = 86;

class WindowDesignerTest : public test::DesignerTest {
 public:
  CountedText<12> Name;
  BoxList Boxes;
  WindowSpec Window;
  std::array<CountedText<40>, 3> Texts;
  uint8_t Fixed = 1;
  double Price = 321.5;
  int16_t Quantity = 1;
  uint8_t Changed = 0;

  void SetUp() override {
    test::DesignerTest::SetUp();
    InitWindowPricing();
    AllowFileGrowth();  // the demo data is a full installation
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    test::DesignerTest::TearDown();
  }
  // An existing window item (mode 0): the demo casement.
  int RunItem(uint8_t mode = 0) {
    InitStructureTable();
    StructureTable.DesignMode = mode;
    test::SetUpDemoWindow(Boxes, Window, 1, {0, 600, 1200}, {0, 1200}, {7, 8}, false);
    Name = "CASEMENT";
    return WindowDesigner(Name, Boxes, Window, Texts, Fixed, Price, Quantity, Changed);
  }
  static void Press(uint8_t scan) {
    test::Script.push_back(test::Key(scan));
    test::Script.push_back(test::MouseAt(0, 0, false));
  }
  static bool Seen(int16_t box) {
    const std::vector<int16_t> seen = test::DialogsSeen();
    return std::find(seen.begin(), seen.end(), box) != seen.end();
  }
};

// F9 with nothing changed leaves at once, the item as it was.
TEST_F(WindowDesignerTest, F9WithNoChangeLeavesAtOnce) {
  test::Script.push_back(test::Key(ScanF9));
  EXPECT_EQ(RunItem(), 10);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_FALSE(Seen(20));
  EXPECT_EQ(Price, 321.5);
}

// A quantity typed, then F9: message box 20; Escape stays, accept leaves
// without keeping the change.
TEST_F(WindowDesignerTest, F9AfterAChangeAsksFirst) {
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("3\n");
  test::Script.push_back(test::MouseAt(0, 0, false));
  Press(ScanF9);
  test::TypeKeys("\x1b");  // box 20: stay
  test::Script.push_back(test::MouseAt(1, 0, false));
  Press(ScanF9);
  test::TypeKeys("\n");  // box 20: leave
  EXPECT_EQ(RunItem(), 10);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_TRUE(Seen(20));
  EXPECT_EQ(Quantity, 1);
}

// F11 deletes the item only after message box 86 is accepted.
TEST_F(WindowDesignerTest, F11DeletesAnItemAfterBox86) {
  Press(ScanF11);
  test::TypeKeys("\x1b");
  test::Script.push_back(test::MouseAt(1, 0, false));
  Press(ScanF11);
  test::TypeKeys("\n");
  EXPECT_EQ(RunItem(), 12);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_TRUE(Seen(86));
}

// An item whose stored price differs from the calculated one: message box
// 107 before the first edit; Escape there leaves and hands nothing back.
TEST_F(WindowDesignerTest, AChangedPriceIsShownFirst) {
  Fixed = 0;
  Price = 1;
  test::TypeKeys("\x1b");
  EXPECT_EQ(RunItem(), 10);
  EXPECT_EQ(test::DialogsSeen().front(), 107);
  EXPECT_EQ(Price, 1);
  EXPECT_EQ(Changed, 0);
}

// A new item (mode 1) whose system choice is escaped ends at once; the
// structure in the table (here the lean-to) keeps its sides.
TEST_F(WindowDesignerTest, EscapeInANewItemsSystemChoiceReturns10) {
  StructureTable.DesignMode = 1;
  test::SetUpDemoWindow(Boxes, Window, 1, {0, 600, 1200}, {0, 1200}, {7, 8}, false);
  test::TypeKeys("\x1b");
  EXPECT_EQ(WindowDesigner(Name, Boxes, Window, Texts, Fixed, Price, Quantity, Changed), 10);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(CurrentStructure().SideCount, 4);
  EXPECT_EQ(Side(3).ModuleCount, 1);
}

// Shift-F3 stores the design as a bespoke design under the style name:
// read back box for box; saved again, the existing design is asked about
// first (message box 93), and Escape keeps it.
TEST_F(WindowDesignerTest, ABespokeDesignIsStoredAndAReplacementAsked) {
  Press(ScanShiftF3);
  Press(ScanF9);
  ASSERT_EQ(RunItem(), 10);
  BoxList stored;
  ASSERT_TRUE(ReadBespokeDesign("CASEMENT", stored));
  ASSERT_EQ(CountListNodes(stored), 2);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(test::BoxAt(stored, n).LeftX, test::BoxAt(Boxes, n).LeftX);
    EXPECT_EQ(test::BoxAt(stored, n).RightX, test::BoxAt(Boxes, n).RightX);
    EXPECT_EQ(test::BoxAt(stored, n).OpenerCode, test::BoxAt(Boxes, n).OpenerCode);
  }
  FreeListNodes(stored);

  test::Waits.clear();
  FreeListNodes(Boxes);
  Press(ScanShiftF3);
  test::TypeKeys("\x1b");
  test::Script.push_back(test::MouseAt(1, 0, false));
  Press(ScanF9);
  ASSERT_EQ(RunItem(), 10);
  EXPECT_TRUE(Seen(93));
}

// The lean-to's front, its module's style limited to 500 mm wide (no
// exceptions): a module height typed, then Escape: the price and the style
// check (message box 32) keep the operator on the module; F9 and box 20
// leave it.
TEST_F(WindowDesignerTest, AFailedStyleCheckKeepsTheOperatorOnTheModule) {
  DesignSelection.CurrentSide = 3;
  Module& m = ModuleOf(3, 1);
  m.StyleIndex.Present = 1;
  m.StyleIndex.MaxWidth = 500;
  m.StyleIndex.YesNo = 0;
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("300\n");
  test::Script.push_back(test::MouseAt(0, 0, false));
  test::TypeKeys("\x1b");
  test::Script.push_back(test::MouseAt(1, 0, false));
  test::TypeKeys("\n");  // box 140: the front's one pane is larger than the glass price bands
  test::Script.push_back(test::MouseAt(1, 0, false));
  test::TypeKeys("\n");  // box 32
  test::Script.push_back(test::MouseAt(0, 0, false));
  Press(ScanF9);
  test::TypeKeys("\n");  // box 20
  EXPECT_EQ(WindowDesigner(Name, Boxes, Window, Texts, Fixed, Price, Quantity, Changed), 10);
  EXPECT_TRUE(Seen(32));
  EXPECT_TRUE(Seen(20));
  EXPECT_EQ(ModuleOf(3, 1).Height, 300);
}

// The copy dialog's answers (F11 on the lean-to's front) are kept in the
// working settings when the designer ends; the scope read from them is the
// one the designer starts with.
TEST_F(WindowDesignerTest, TheCopyOptionsAndScopeAreKeptInTheWorkingSettings) {
  SessionVars.Settings.ComponentScope = 3;
  SessionVars.Settings.CopyOptions = {true, false, false, false, true};
  DesignSelection.CurrentSide = 3;
  Press(ScanF11);
  for (char c : {'N', 'N', 'N', 'Y', 'Y'}) {
    test::Script.push_back(test::Key(test::ScanCtrlY));
    test::TypeKeys(std::string(1, c) + "\n");
  }
  test::TypeKeys("\n");
  test::Script.push_back(test::MouseAt(1, 0, false));
  Press(ScanF9);
  test::TypeKeys("\n");  // box 20: the copy counts as a change
  EXPECT_EQ(WindowDesigner(Name, Boxes, Window, Texts, Fixed, Price, Quantity, Changed), 10);
  EXPECT_EQ(SessionVars.Settings.CopyOptions, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(SessionVars.Settings.ComponentScope, 3);
}

// F6 hands over to the 3D view (a window item's at once, without a save):
// left there with 12, the designer leaves with it; left otherwise, the
// designer starts again (and F9 leaves it).
TEST_F(WindowDesignerTest, TheThreeDViewCanEndTheDesigner) {
  constexpr uint8_t ScanF6 = 64;
  const auto view = JobComposition.View3D;
  JobComposition.View3D = [] { return uint8_t{12}; };
  Press(ScanF6);
  EXPECT_EQ(RunItem(), 12);

  FreeListNodes(Boxes);
  JobComposition.View3D = [] { return uint8_t{0}; };
  Press(ScanF6);
  test::Script.push_back(test::Key(ScanF9));
  EXPECT_EQ(RunItem(), 10);
  EXPECT_TRUE(test::Script.empty());
  JobComposition.View3D = view;
}

}  // namespace
}  // namespace kelvor
