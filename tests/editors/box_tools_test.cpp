// The pick, opener and option tools on windows drawn by hand in drawing
// units, the pointer moved onto the bar or into the box as the operator
// would, the box list read back after the click.
#include "editors/window/box_tools.h"

#include <gtest/gtest.h>

#include "platform/sound.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"
#include "tests/support/scripted_input.h"

namespace kelvor {
namespace {

class BoxToolTest : public test::ViewTest {
 public:
  BoxList Boxes;
  WindowBox& Box(int n) { return test::BoxAt(Boxes, n); }
  int Count() { return CountListNodes(Boxes); }

  // A window from (20, 40) to (220, 240): a fixed pane on the left up to the
  // mullion at 120, on the right two fixed panes either side of a transom at
  // 140.
  void DrawMullionAndTransom() {
    WindowBox& left = test::AddBox(Boxes, test::MakeBox(20, 40, 120, 240, {1, 0, 1, 1}));
    left.SideKinds.Right = SideKindBar;
    WindowBox& upper = test::AddBox(Boxes, test::MakeBox(120, 40, 220, 140, {0, 1, 1, 0}));
    upper.SideKinds.Left = SideKindBar;
    upper.SideKinds.Bottom = SideKindBar;
    WindowBox& lower = test::AddBox(Boxes, test::MakeBox(120, 140, 220, 240, {0, 1, 0, 1}));
    lower.SideKinds.Left = SideKindBar;
    lower.SideKinds.Top = SideKindBar;
  }
  // The pointer moved to (X, Y), also when it is there already (a move to
  // where it is would be a wait for the operator).
  static void MoveTo(int x, int y) {
    if (Mouse.LastX == x + WorkAreaLeft && Mouse.LastY == y + WorkAreaTop) PointAt(x + 1, y);
    PointAt(x, y);
  }
  // Picks at (X, Y); the error beeps it sounded.
  int PickAt(int x, int y, bool allowed, bool& changed) {
    const int tones = platform::ToneCount();
    MoveTo(x, y);
    changed = false;
    PickTool(Boxes, allowed, changed);
    return platform::ToneCount() - tones;
  }
};

// The side bar of each tool set, button by button, as the tool table has it.
TEST_F(BoxToolTest, EachToolSetHasItsIcons) {
  const std::pair<int, int> barSet[] = {{1, 10}, {2, 12}, {3, 255}, {4, 9}, {6, 15}, {8, 54},
                                        {11, 255}, {12, 11}, {15, 8}, {17, 29}, {22, 255}};
  const std::pair<int, int> openerSet[] = {{1, 10},  {2, 12},  {3, 3},   {4, 2},   {5, 4},   {6, 61},
                                           {7, 25},  {8, 63},  {9, 27},  {10, 36}, {11, 34}, {12, 11},
                                           {13, 255}, {14, 55}, {15, 1},  {16, 5},  {17, 62}, {18, 26},
                                           {19, 64}, {20, 28}, {21, 35}, {22, 33}, {23, 255}};
  SetToolIcons(0);
  for (const auto& [button, icon] : barSet) EXPECT_EQ(Screen.SideButtons[button - 1], icon) << button;
  SetToolIcons(1);
  for (const auto& [button, icon] : openerSet) EXPECT_EQ(Screen.SideButtons[button - 1], icon) << button;
}

TEST_F(BoxToolTest, PickingTheMullionBetweenTwoFixedPanesMergesThem) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 120, 240, {1, 0, 1, 1})).SideKinds.Right = SideKindBar;
  test::AddBox(Boxes, test::MakeBox(120, 40, 220, 240, {0, 1, 1, 1})).SideKinds.Left = SideKindBar;
  bool changed = false;
  EXPECT_EQ(PickAt(121, 140, false, changed), 0);
  EXPECT_TRUE(changed);
  ASSERT_EQ(Count(), 1);
  const WindowBox& b = Box(1);
  EXPECT_EQ(b.LeftX, 20);
  EXPECT_EQ(b.RightX, 220);
  EXPECT_EQ(b.TopY, 40);
  EXPECT_EQ(b.BottomY, 240);
  EXPECT_EQ(b.SideKinds.Right, SideKindFrame);
  EXPECT_EQ(b.Outline.Right, 1);
  EXPECT_EQ(b.Frame.Right, 1);
}

TEST_F(BoxToolTest, PickingTheTransomTakesTheUpperPanesHead) {
  DrawMullionAndTransom();
  bool changed = false;
  EXPECT_EQ(PickAt(170, 141, false, changed), 0);
  EXPECT_TRUE(changed);
  ASSERT_EQ(Count(), 2);
  const WindowBox& b = Box(2);
  EXPECT_EQ(b.TopY, 40);
  EXPECT_EQ(b.HeadYLeft, 40);
  EXPECT_EQ(b.HeadYRight, 40);
  EXPECT_EQ(b.BottomY, 240);
  EXPECT_EQ(b.SideKinds.Top, SideKindFrame);
  EXPECT_EQ(b.Outline.Top, 1);
  EXPECT_EQ(b.SideKinds.Left, SideKindBar);
}

// A bar that may not go: the list stays as it was, with the error beep
// where the bar cannot be removed and silence on the window's outline.
TEST_F(BoxToolTest, ABarThatCannotGoStaysWithABeep) {
  struct Case {
    const char* what;
    int upperLeftKind;  // side kind of the upper right pane's left side
    int16_t lowerOpener;
    int x, y;
    bool beep;
  };
  const Case cases[] = {
      {"free sides of different kinds", 4, 0, 170, 141, true},
      {"an opener beside the bar", SideKindBar, 7, 170, 141, true},
      {"three panes along the mullion", SideKindBar, 0, 121, 100, true},
      {"the outline", SideKindBar, 0, 219, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeListNodes(Boxes);
    DrawMullionAndTransom();
    Box(2).SideKinds.Left = static_cast<uint8_t>(c.upperLeftKind);
    Box(3).OpenerCode = c.lowerOpener;
    bool changed = true;
    EXPECT_EQ(PickAt(c.x, c.y, false, changed) > 0, c.beep);
    EXPECT_FALSE(changed);
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Box(2).BottomY, 140);
    EXPECT_EQ(Box(3).TopY, 140);
    EXPECT_EQ(Box(1).RightX, 120);
  }
}

TEST_F(BoxToolTest, RemovingTheLastBarInsideASashLeavesTheSash) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 120, 240, {1, 0, 1, 1})).SideKinds.Right = SideKindBar;
  WindowBox& sash = test::AddBox(Boxes, test::MakeBox(120, 40, 220, 240, {0, 1, 1, 1}));
  sash.SideKinds.Left = SideKindBar;
  sash.Internal = 1;
  sash.OpenerCode = 7;
  WindowBox& upper = test::AddBox(Boxes, test::MakeBox(120, 40, 220, 140, {0, 1, 1, 0}));
  upper.Level = 1;
  upper.SideKinds.Left = SideKindBar;
  upper.SideKinds.Bottom = SideKindBar;
  WindowBox& lower = test::AddBox(Boxes, test::MakeBox(120, 140, 220, 240, {0, 1, 0, 1}));
  lower.Level = 1;
  lower.SideKinds.Left = SideKindBar;
  lower.SideKinds.Top = SideKindBar;
  bool changed = false;
  EXPECT_EQ(PickAt(170, 141, false, changed), 0);
  EXPECT_TRUE(changed);
  ASSERT_EQ(Count(), 2);
  const WindowBox& b = Box(2);
  EXPECT_EQ(b.OpenerCode, 7);
  EXPECT_EQ(b.Level, 0);
  EXPECT_EQ(b.Internal, 0);
  EXPECT_EQ(b.TopY, 40);
  EXPECT_EQ(b.BottomY, 240);
  // The sash is a pane of the frame again: the tools find it.
  EXPECT_EQ(FindBoxAt(Boxes, 170, 100), &Box(2));
}

TEST_F(BoxToolTest, APickInsideABoxClearsAnOptionOrItsOpening) {
  struct Case {
    int16_t opener, options;
    bool allowed;
    int16_t opener2, options2;
  };
  const Case cases[] = {
      {7, 6, false, 7, 4},    // the lowest option bit goes first
      {7, 0, true, 1, 0},     // a sash becomes the plain opener where allowed
      {1, 0, true, 0, 0},     // the plain opener becomes fixed
      {7, 0, false, 0, 0},    // else fixed at once
      {0, 0, true, 0, 0},     // a fixed pane has nothing to clear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opener " << c.opener << " options " << c.options);
    FreeListNodes(Boxes);
    WindowBox& b = test::AddBox(Boxes, test::MakeBox(20, 40, 220, 240, {1, 1, 1, 1}));
    b.OpenerCode = c.opener;
    b.OptionBits = c.options;
    b.GlassChoice = 3;
    bool changed = false;
    EXPECT_EQ(PickAt(120, 140, c.allowed, changed), 0);
    EXPECT_EQ(Box(1).OpenerCode, c.opener2);
    EXPECT_EQ(Box(1).OptionBits, c.options2);
    EXPECT_EQ(changed, c.opener != 0);
  }
}

TEST_F(BoxToolTest, AnOpenerGoesOnTheSashOfAPaneInsideIt) {
  WindowBox& sash = test::AddBox(Boxes, test::MakeBox(20, 40, 220, 240, {1, 1, 1, 1}));
  sash.Internal = 1;
  sash.OpenerCode = 7;
  test::AddBox(Boxes, test::MakeBox(20, 40, 220, 140, {1, 1, 1, 0})).Level = 1;
  test::AddBox(Boxes, test::MakeBox(20, 140, 220, 240, {1, 1, 0, 1})).Level = 1;
  MoveTo(100, 200);
  bool changed = false;
  SetOpenerTool(Boxes, 8, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Box(1).OpenerCode, 8);
  EXPECT_EQ(Box(3).OpenerCode, 0);
}

TEST_F(BoxToolTest, OpenerOptionsOnlyOnOpenersThatTakeThem) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 220, 240, {1, 1, 1, 1})).OpenerCode = 12;
  MoveTo(120, 140);
  bool changed = false;
  SetOptionTool(Boxes, 1, changed);
  EXPECT_EQ(Box(1).OptionBits, 1);
  SetOptionTool(Boxes, 2, changed);
  EXPECT_EQ(Box(1).OptionBits, 2);  // one clears the other
  EXPECT_TRUE(changed);
  Box(1).OpenerCode = 7;
  Box(1).OptionBits = 0;
  changed = false;
  const int tones = platform::ToneCount();
  SetOptionTool(Boxes, 1, changed);
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Box(1).OptionBits, 0);
}

// Option 3 belongs to the bar: set on the box above a transom (bit 4) or
// left of a mullion (bit 8) when the bar is a double one, side kind 4.
TEST_F(BoxToolTest, OptionThreeOnlyOnADoubleBar) {
  for (const uint8_t kind : {uint8_t{4}, SideKindBar}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FreeListNodes(Boxes);
    test::AddBox(Boxes, test::MakeBox(20, 40, 220, 140, {1, 1, 1, 0})).SideKinds.Bottom = kind;
    test::AddBox(Boxes, test::MakeBox(20, 140, 220, 240, {1, 1, 0, 1})).SideKinds.Top = kind;
    MoveTo(120, 143);  // just below the transom: the lower pane's top edge
    bool changed = false;
    const int tones = platform::ToneCount();
    SetOptionTool(Boxes, 3, changed);
    EXPECT_EQ(changed, kind == 4);
    EXPECT_EQ(platform::ToneCount() > tones, kind != 4);
    EXPECT_EQ(Box(1).OptionBits, kind == 4 ? 4 : 0);
    EXPECT_EQ(Box(2).OptionBits, 0);
  }
}

// A bar drawn with the mouse: pressed at the first point of the work area,
// moved through the others, released at the last.
class MouseToolTest : public BoxToolTest {
 public:
  void SetUp() override {
    BoxToolTest::SetUp();
    test::StartScript();
    platform::InputExhaustedHook = test::TakeScriptStep;
  }
  void TearDown() override {
    platform::InputExhaustedHook = nullptr;
    BoxToolTest::TearDown();
  }
  // Presses at the first point, moves through the others and releases at
  // the last, the script holding every step after the press.
  void ScriptDrag(const std::vector<std::pair<int, int>>& points) {
    MoveTo(points.front().first, points.front().second);
    platform::SetMouseForTest(points.front().first + WorkAreaLeft, points.front().second + WorkAreaTop, true, false);
    bool l = false, r = false;
    int x = 0, y = 0;
    GetMouseState(l, r, x, y);
    for (std::size_t i = 1; i < points.size(); ++i)
      test::Script.push_back(test::MouseAt(points[i].first + WorkAreaLeft, points[i].second + WorkAreaTop, true));
    test::Script.push_back(test::MouseAt(points.back().first + WorkAreaLeft, points.back().second + WorkAreaTop, false));
  }
  bool Draw(int kind, const std::vector<std::pair<int, int>>& points) {
    ScriptDrag(points);
    bool changed = false;
    InsertBarTool(Boxes, kind, changed);
    return changed;
  }
};
using InsertBarTest = MouseToolTest;
using DragTest = MouseToolTest;

TEST_F(InsertBarTest, ATransomAcrossAnOpenerGivesTwoFixedPanesInOneSash) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 220, 240, {1, 1, 1, 1})).OpenerCode = 7;
  EXPECT_TRUE(Draw(2, {{60, 140}, {100, 140}, {150, 140}}));
  EXPECT_TRUE(test::Script.empty());  // drawn up to the release
  ASSERT_EQ(Count(), 3);
  const WindowBox& upper = Box(1);
  const WindowBox& lower = Box(2);
  const WindowBox& sash = Box(3);
  EXPECT_EQ(upper.BottomY, 140);
  EXPECT_EQ(lower.TopY, 140);
  EXPECT_EQ(lower.BottomY, 240);
  EXPECT_EQ(upper.SideKinds.Bottom, SideKindBar);
  EXPECT_EQ(lower.SideKinds.Top, SideKindBar);
  for (const WindowBox* pane : {&upper, &lower}) {
    EXPECT_EQ(pane->OpenerCode, 0);
    EXPECT_EQ(pane->Level, 1);
    EXPECT_EQ(pane->Internal, 0);
  }
  EXPECT_EQ(sash.Internal, 1);
  EXPECT_EQ(sash.OpenerCode, 7);
  EXPECT_EQ(sash.TopY, 40);
  EXPECT_EQ(sash.BottomY, 240);
}

// A mullion dragged from the upper pane down into the lower one splits both
// at the pointer's x: four panes, the new ones on the right.
TEST_F(InsertBarTest, AMullionSpansEveryPaneItIsDraggedAcross) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 220, 140, {1, 1, 1, 0})).SideKinds.Bottom = SideKindBar;
  test::AddBox(Boxes, test::MakeBox(20, 140, 220, 240, {1, 1, 0, 1})).SideKinds.Top = SideKindBar;
  EXPECT_TRUE(Draw(1, {{120, 60}, {120, 120}, {120, 200}}));
  EXPECT_TRUE(test::Script.empty());
  ASSERT_EQ(Count(), 4);
  for (int n : {1, 2}) {
    EXPECT_EQ(Box(n).RightX, 120);
    EXPECT_EQ(Box(n).SideKinds.Right, SideKindBar);
    EXPECT_EQ(Box(n).Outline.Right, 0);
    EXPECT_EQ(Box(n + 2).LeftX, 120);
    EXPECT_EQ(Box(n + 2).RightX, 220);
    EXPECT_EQ(Box(n + 2).Outline.Right, 1);
  }
  EXPECT_EQ(Box(3).TopY, 40);
  EXPECT_EQ(Box(4).BottomY, 240);
}

// Only the pane the pointer stays in is split; a bar that would leave a
// pane 5 units wide, or one whose pointer leaves the window, goes nowhere.
TEST_F(InsertBarTest, ABarGoesInOnlyWhereItLeavesPanesOfSize) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> points;
    int boxes;
  };
  const Case cases[] = {
      {"within the upper pane", {{120, 60}, {120, 100}}, 3},
      {"5 units from the frame", {{25, 60}, {25, 200}}, 2},
      {"out of the window", {{120, 60}, {120, 300}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeListNodes(Boxes);
    test::Script.clear();
    test::AddBox(Boxes, test::MakeBox(20, 40, 220, 140, {1, 1, 1, 0})).SideKinds.Bottom = SideKindBar;
    test::AddBox(Boxes, test::MakeBox(20, 140, 220, 240, {1, 1, 0, 1})).SideKinds.Top = SideKindBar;
    EXPECT_EQ(Draw(1, c.points), c.boxes == 3);
    EXPECT_EQ(Count(), c.boxes);
    EXPECT_EQ(Box(1).RightX, c.boxes == 3 ? 120 : 220);
    EXPECT_EQ(Box(2).RightX, 220);
  }
}

// The mullion between two panes dragged by its right pane's edge: both
// panes follow; a move that would leave the left pane 6 units wide is taken
// back, the bar staying where the move before left it.
TEST_F(DragTest, ABarDraggedTooFarGoesBackToItsLastPlace) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 120, 240, {1, 0, 1, 1})).SideKinds.Right = SideKindBar;
  test::AddBox(Boxes, test::MakeBox(120, 40, 220, 240, {0, 1, 1, 1})).SideKinds.Left = SideKindBar;
  ScriptDrag({{122, 140}, {150, 140}, {60, 140}, {26, 140}});
  bool changed = false;
  DragBarTool(Boxes, changed);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(test::Script.empty());
  EXPECT_EQ(Box(1).RightX, 60);
  EXPECT_EQ(Box(2).LeftX, 60);
  EXPECT_EQ(Box(2).RightX, 220);
}

// The head dragged up stops at y 40; down it goes.
TEST_F(DragTest, TheOutlineNeverGoesAboveForty) {
  test::AddBox(Boxes, test::MakeBox(20, 60, 220, 240, {1, 1, 1, 1}));
  ScriptDrag({{120, 61}, {120, 45}, {120, 30}, {120, 70}});
  bool changed = false;
  DragOutlineTool(Boxes, false, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Box(1).TopY, 70);
  EXPECT_EQ(Box(1).HeadYLeft, 70);
  ScriptDrag({{120, 71}, {120, 39}});
  changed = false;
  DragOutlineTool(Boxes, false, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Box(1).TopY, 70);
}

// A press on the right third of a raked head drags only its right end.
TEST_F(DragTest, TheRightThirdOfARakedHeadDragsOnlyThatEnd) {
  test::AddBox(Boxes, test::MakeRakedBox(20, 320, 240, 100, 60, 0, {1, 1, 1, 1}));
  // The head at x 290: 100 - 40 * 270 / 300 = 64. The pointer is put on
  // the head's right end, at y 60, and the end follows it to 76.
  ScriptDrag({{290, 66}, {290, 76}});
  bool changed = false;
  DragOutlineTool(Boxes, true, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Box(1).HeadYLeft, 100);
  EXPECT_EQ(Box(1).HeadYRight, 76);
  EXPECT_EQ(Box(1).TopY, 76);
}

}  // namespace
}  // namespace kelvor
