// The window tools as the operator reaches them: side buttons clicked on
// the frame drawn with the program's resource file, presses and drags in
// the work area, the measure's prompts answered by clicks, its distance
// read back from the text written at the top of the work window; and the
// frame tools of a new style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/window/box_tools.h"
#include "editors/window/frame_tools.h"
#include "editors/window/measure_tool.h"
#include "platform/sound.h"
#include "tests/editors/view_test_support.h"
#include "tests/model/box_fixtures.h"
#include "tests/support/scripted_input.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

using test::Script;

class WindowToolsTest : public test::ViewTest {
 public:
  BoxList Boxes;
  int Selected = 0;

  void SetUp() override {
    test::ViewTest::SetUp();
    platform::SoundInit();
    InitInputForms();
    InitPickListDialogs();
    InitDialogUnit();
    InitEditorTools();
    OpenResourceFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CSC");
    SetToolIcons(0);
    DrawScreenFrame("");
    SetWorkView();
    test::StartScript();
  }
  void TearDown() override {
    platform::InputExhaustedHook = nullptr;
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    test::ViewTest::TearDown();
  }
  WindowBox& Box(int n) { return test::BoxAt(Boxes, n); }

  // Two fixed panes either side of a mullion at 120, the window from (20,
  // 40) to (220, 240).
  void DrawTwoPanes() {
    test::AddBox(Boxes, test::MakeBox(20, 40, 120, 240, {1, 0, 1, 1})).SideKinds.Right = SideKindBar;
    test::AddBox(Boxes, test::MakeBox(120, 40, 220, 240, {0, 1, 1, 1})).SideKinds.Left = SideKindBar;
  }
  static void PressSideButton(int n) { test::Click(SideButtonX(n) + 10, SideButtonY(n) + 10); }
  static void ClickAt(int x, int y) { test::Click(x + WorkAreaLeft, y + WorkAreaTop); }
  // A press at the first point, moves through the others, the release at
  // the last.
  static void DragThrough(const std::vector<std::pair<int, int>>& points) {
    for (const auto& [x, y] : points) Script.push_back(test::MouseAt(x + WorkAreaLeft, y + WorkAreaTop, true));
    Script.push_back(test::MouseAt(points.back().first + WorkAreaLeft, points.back().second + WorkAreaTop, false));
  }
  // Waits for the next click as the style screens do and hands it to the
  // window tools of ToolSet.
  bool NextClick(int toolSet) {
    WaitClickOrKey();
    bool changed = false;
    RunBoxTool(Boxes, false, toolSet, Selected, changed);
    return changed;
  }
  bool NextFrameClick() {
    WaitClickOrKey();
    bool changed = false;
    RunFrameTool(Boxes, Selected, changed);
    return changed;
  }
  // The texts written at the top of the work window since the recording
  // started.
  static std::vector<std::string> TopTexts() {
    std::vector<std::string> texts;
    for (const platform::DrawingCall& c : Calls("Text")) texts.push_back(c.Text);
    return texts;
  }
  static int Tones() { return platform::ToneCount(); }
};

// Buttons with an icon select their tool and a second press takes it off;
// a blank button of the set does nothing. The selected tool then acts on a
// press in the work area: a mullion of side kind 2 drawn down the pane.
TEST_F(WindowToolsTest, ASideButtonSelectsTheToolThatThePressRuns) {
  test::AddBox(Boxes, test::MakeBox(20, 40, 220, 240, {1, 1, 1, 1}));
  PressSideButton(15);
  EXPECT_FALSE(NextClick(0));
  EXPECT_EQ(Selected, 15);
  PressSideButton(3);  // no icon in the bar tools
  NextClick(0);
  EXPECT_EQ(Selected, 15);
  PressSideButton(15);
  NextClick(0);
  EXPECT_EQ(Selected, 0);
  // Nothing selected: a press changes nothing.
  DragThrough({{120, 60}, {120, 220}});
  EXPECT_FALSE(NextClick(0));
  EXPECT_EQ(CountListNodes(Boxes), 1);
  PressSideButton(15);
  NextClick(0);
  DragThrough({{120, 60}, {120, 140}, {120, 220}});
  EXPECT_TRUE(NextClick(0));
  ASSERT_EQ(CountListNodes(Boxes), 2);
  EXPECT_EQ(Box(1).RightX, 120);
  EXPECT_EQ(Box(2).LeftX, 120);
  EXPECT_EQ(Box(2).SideKinds.Left, SideKindBar);
  EXPECT_TRUE(Script.empty());
}

// The opener set: button 15 gives opener code 7, button 4 code 8, button 1
// picks; the bar-tool buttons of the same places draw nothing.
TEST_F(WindowToolsTest, TheOpenerSetSetsOpenersByItsButtons) {
  DrawTwoPanes();
  SetToolIcons(1);
  DrawScreenFrame("");
  SetWorkView();
  PressSideButton(15);
  NextClick(1);
  ClickAt(60, 140);
  EXPECT_TRUE(NextClick(1));
  PressSideButton(4);
  NextClick(1);
  EXPECT_EQ(Selected, 4);
  ClickAt(170, 140);
  EXPECT_TRUE(NextClick(1));
  EXPECT_EQ(Box(1).OpenerCode, 7);
  EXPECT_EQ(Box(2).OpenerCode, 8);
  EXPECT_EQ(CountListNodes(Boxes), 2);
  // Option 3 (button 21) on a single mullion: refused.
  PressSideButton(21);
  NextClick(1);
  const int tones = Tones();
  ClickAt(118, 140);
  EXPECT_FALSE(NextClick(1));
  EXPECT_GT(Tones(), tones);
  EXPECT_EQ(Box(1).OptionBits, 0);
}

// The two points picked on the same spot of an edge: a distance of 0,
// written as no figure and " Units"; the measure button again erases it
// with 13 blanks.
TEST_F(WindowToolsTest, AMeasureOfNothingShowsOnlyUnits) {
  DrawTwoPanes();
  PressSideButton(MeasureToolButton);
  ClickAt(21, 140);
  ClickAt(21, 140);
  platform::StartDrawingRecord();
  NextClick(0);
  EXPECT_TRUE(EditorTools.MeasureShown);
  EXPECT_EQ(EditorTools.Points[0].X, 20);
  std::vector<std::string> texts = TopTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), " Units");
  PressSideButton(MeasureToolButton);
  platform::StartDrawingRecord();
  NextClick(0);
  EXPECT_FALSE(EditorTools.MeasureShown);
  texts = TopTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), std::string(13, ' '));
}

// Escape at the second point: no measure, the button's highlight off (the
// button's pixels as they were).
TEST_F(WindowToolsTest, EscapeAtAPointLeavesNoMeasure) {
  DrawTwoPanes();
  const int x = SideButtonX(MeasureToolButton) + 19, y = SideButtonY(MeasureToolButton) + 2;
  platform::SetViewport(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  const int before = platform::GetPixel(x, y);
  SetWorkView();
  PressSideButton(MeasureToolButton);
  ClickAt(20, 140);
  Script.push_back(test::Key(test::ScanEsc));
  NextClick(0);
  EXPECT_FALSE(EditorTools.MeasureShown);
  platform::SetViewport(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  EXPECT_EQ(platform::GetPixel(x, y), before);
  SetWorkView();
}

// From the left frame to the mullion and then from the mullion dragged to
// 170: the point on the mullion goes with it, the distance follows. On the
// EGA screen a pixel is about 1.37 widths high (639 / 349 / (4 / 3) =
// 1.3732), so a horizontal 100 measures round(100 / 1.3732) = round(72.8) =
// 73 and 150 measures round(109.2) = 109.
TEST_F(WindowToolsTest, TheMeasureFollowsTheBarDraggedUnderIt) {
  DrawTwoPanes();
  PressSideButton(MeasureToolButton);
  ClickAt(21, 140);   // snaps onto the left frame at x 20
  ClickAt(121, 140);  // onto the mullion at x 120
  platform::StartDrawingRecord();
  NextClick(0);
  ASSERT_TRUE(EditorTools.MeasureShown);
  EXPECT_EQ(EditorTools.Points[0].X, 20);
  EXPECT_EQ(EditorTools.Points[1].X, 120);
  ASSERT_FALSE(TopTexts().empty());
  EXPECT_EQ(TopTexts().back(), "    73 Units");
  PressSideButton(2);
  NextClick(0);
  DragThrough({{122, 140}, {150, 140}, {170, 140}});
  platform::StartDrawingRecord();
  EXPECT_TRUE(NextClick(0));
  EXPECT_EQ(Box(1).RightX, 170);
  EXPECT_EQ(EditorTools.Points[1].X, 170);
  EXPECT_EQ(EditorTools.Points[1].Y, 140);
  ASSERT_FALSE(TopTexts().empty());
  EXPECT_EQ(TopTexts().back(), "   109 Units");
}

// The frame tools on a head raised at the right: button 5 puts a level part
// of 40 at the higher end; tool 1 on that end takes it off again; on the
// head with no rake left it makes the head level.
TEST_F(WindowToolsTest, TheFrameToolsRakeAndFlattenTheHead) {
  // Head from y 140 at the left to 60 at the right, no level part.
  test::AddBox(Boxes, test::MakeRakedBox(20, 320, 240, 140, 60, 0, {1, 1, 1, 1}));
  ASSERT_EQ(Box(1).Raked, 1);
  PressSideButton(FrameRakeButton);
  EXPECT_TRUE(NextFrameClick());
  EXPECT_EQ(Box(1).RakeWidth, FrameRakeWidth);
  EXPECT_EQ(Box(1).FlatRight, 1);
  EXPECT_EQ(Box(1).FlatLeft, 0);
  EXPECT_EQ(Selected, 0);
  // A second rake is refused.
  int tones = Tones();
  PressSideButton(FrameRakeButton);
  EXPECT_FALSE(NextFrameClick());
  EXPECT_GT(Tones(), tones);
  // Tool 1: the head can not be made level while an end has a rake.
  PressSideButton(FrameFlattenButton);
  NextFrameClick();
  ASSERT_EQ(Selected, FrameFlattenButton);
  tones = Tones();
  ClickAt(170, BoxHeadYAt(Box(1), 170) + 1);
  EXPECT_FALSE(NextFrameClick());
  EXPECT_GT(Tones(), tones);
  // On the right side, the rake comes off.
  ClickAt(318, 150);
  EXPECT_TRUE(NextFrameClick());
  EXPECT_EQ(Box(1).RakeWidth, 0);
  EXPECT_EQ(Box(1).FlatRight, 0);
  EXPECT_EQ(Box(1).Raked, 1);
  // Then the head is made level at the frame's top.
  ClickAt(170, BoxHeadYAt(Box(1), 170) + 1);
  EXPECT_TRUE(NextFrameClick());
  EXPECT_EQ(Box(1).Raked, 0);
  EXPECT_EQ(Box(1).HeadYLeft, 60);
  EXPECT_EQ(Box(1).HeadYRight, 60);
}

// Tool 3 pressed on the right third of a raked head drags only that end,
// and never above y 40.
TEST_F(WindowToolsTest, TheFrameDragMovesOneEndOfTheHead) {
  test::AddBox(Boxes, test::MakeRakedBox(20, 320, 240, 100, 60, 0, {1, 1, 1, 1}));
  PressSideButton(FrameDragButton);
  NextFrameClick();
  ASSERT_EQ(Selected, FrameDragButton);
  DragThrough({{290, 66}, {290, 50}, {290, 30}});
  EXPECT_TRUE(NextFrameClick());
  EXPECT_EQ(Box(1).HeadYLeft, 100);
  // The pointer put at the head's right end (y 60), moved to 50: the end
  // follows; the move to 30 is refused.
  EXPECT_EQ(Box(1).HeadYRight, 50);
  EXPECT_EQ(Box(1).TopY, 50);
}

}  // namespace
}  // namespace kelvor
