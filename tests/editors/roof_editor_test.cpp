// ROOF PLAN DESIGN run headless on the demo conservatories with scripted
// keys and clicks: the keys that leave it and when they recalculate, the
// ridge tools and their refusals, and a value edit and a ridge deleted in
// one pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/views/elevation_side.h"
#include "model/setup_lookups.h"
#include "foundation/configuration.h"
#include "editors/roof/rafter_editor.h"
#include "editors/roof/roof_editor.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/roof/roof_value_form.h"
#include "model/roof_queries.h"
#include "model/structure_walks.h"
#include "platform/input.h"
#include "setupdata/roof_scripts.h"
#include "platform/sound.h"
#include "tests/editors/picker_support.h"
#include "tests/editors/roof_test_support.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF4 = 62, ScanF8 = 66;
// A byte of the roof errors that the roof calculation clears and no step
// sets: still 1 afterwards means no roof calculation ran.
constexpr int UnsetRoofError = 14;

// A mouse step at x -2 stands for the first ridge's second end on the roof
// plan as the editor drew it when the step is taken, moved by (0, y).
constexpr int RidgeEndStep = -2;

// A mouse step at x -4 stands for the middle of the eave of segment Y on
// the roof plan; at x -5 for the point Y % of the way along the first ridge
// on the roof plan (and at x -3 for the middle of the current segment).
constexpr int EaveStep = -4, AlongRidgeStep = -5;

void ResolveRidgeStepAndWait() {
  test::ResolveSegmentStep();
  if (!test::Script.empty() && !test::Script.front().IsKey) {
    test::ScriptStep& step = test::Script.front();
    const Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
    if (step.X == RidgeEndStep) {
      step.X = WorkAreaLeft + ridge.PlanSecondEnd.X;
      step.Y += WorkAreaTop + ridge.PlanSecondEnd.Y;
    } else if (step.X == EaveStep) {
      const RoofSegment& s = *RoofSegmentNumbered(step.Y);
      step.X = WorkAreaLeft + (s.PlanEaveStart.X + s.PlanEaveEnd.X) / 2;
      step.Y = WorkAreaTop + (s.PlanEaveStart.Y + s.PlanEaveEnd.Y) / 2;
    } else if (step.X == AlongRidgeStep) {
      const double t = step.Y / 100.0;
      step.X = WorkAreaLeft + static_cast<int>(std::lround(ridge.PlanFirstEnd.X + t * (ridge.PlanSecondEnd.X - ridge.PlanFirstEnd.X)));
      step.Y = WorkAreaTop + static_cast<int>(std::lround(ridge.PlanFirstEnd.Y + t * (ridge.PlanSecondEnd.Y - ridge.PlanFirstEnd.Y)));
    }
  }
  test::NoteWaitAndStep();
}

class RoofEditorTest : public test::NewStructureTest {
 public:
  int32_t DesignRef = 0;
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    InitEditorShared();
    InitRoofEditorState();
    InitRoofEditor();
    InitRafterEditor();
  }
  void MakeDemo(int type) {
    SetUpDemoType(test::DemoTypes[static_cast<std::size_t>(type)]);
    EditorShared.Changed = 0;
    RoofError() = 1;
    // What an earlier run left of its script is not read by this one.
    test::Script.clear();
    platform::FlushKeys();
    test::Waits.clear();
    platform::InputExhaustedHook = ResolveRidgeStepAndWait;
  }
  static uint8_t& RoofError() { return CurrentStructure().CalculationFlags[RoofErrorFlagsStart + UnsetRoofError]; }
  static void Press(uint8_t scan) { test::Script.push_back(test::Key(scan)); }
  // F8, then Enter for each box the roof warnings may show after it.
  static void Leave() {
    Press(ScanF8);
    for (int i = 0; i < 8; ++i) {
      test::PickerTest::Pause();
      Keys("\n");
    }
  }
  // A click on side button N of the editor's side bar, whose buttons up to
  // 19 make it the two-column bar.
  static void ClickButton(int n) {
    Screen.SideBarWidth = 89;
    const int x = SideButtonX(n) + 18, y = SideButtonY(n) + 10;
    test::Script.push_back(test::MouseAt(x, y, true));
    test::Script.push_back(test::MouseAt(x, y, false));
  }
  static int Count(int16_t dialog) {
    const std::vector<int16_t> seen = test::DialogsSeen();
    return static_cast<int>(std::count(seen.begin(), seen.end(), dialog));
  }
};

// F8, F10 and escape leave alike, and with nothing changed no roof
// calculation runs.
TEST_F(RoofEditorTest, TheLeavingKeysActAsF8AndAnUnchangedRoofIsNotCalculated) {
  for (uint8_t scan : {ScanF8, test::ScanF10, test::ScanEsc}) {
    SCOPED_TRACE(scan);
    MakeDemo(2);
    Press(scan);
    EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
    EXPECT_EQ(RoofError(), 1);
    EXPECT_EQ(EditorShared.Changed, 0);
  }
}

// A roof text typed on the lean-to's form (line 4) is a change: leaving
// recalculates the roof and the design counts as changed.
TEST_F(RoofEditorTest, AChangedRoofIsCalculatedOnLeaving) {
  MakeDemo(2);  // the cursor starts on line 3, the pitch
  Keys("v");
  Press(test::ScanCtrlY);
  Keys("SOUTH FACING");
  Leave();
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(CurrentStructure().RoofComments[0].str(), "SOUTH FACING");
  EXPECT_EQ(RoofError(), 0);
  EXPECT_EQ(EditorShared.Changed, 1);
}

// With the delete tool, moving the cursor onto a ridge line asks box 21:
// No keeps the ridge, Yes deletes it.
TEST_F(RoofEditorTest, OnlyYesInBox21DeletesTheRidge) {
  for (const char* answer : {"N", "Y"}) {
    SCOPED_TRACE(answer);
    MakeDemo(1);  // the Edwardian: one ridge, its block on lines 1 to 5
    RoofEdit.CurrentSegment = 1;  // the cursor starts on line 6
    ClickButton(RoofToolDelete);
    test::PickerTest::Pause();
    Keys("^");
    test::PickerTest::Pause();
    Keys(answer);
    Leave();
    EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
    EXPECT_GE(Count(DeleteRidgeBox), 1);
    EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), *answer == 'N' ? 1 : 0);
  }
}

// Two ridges cannot be dragged: the drag tool beeps and is not taken.
TEST_F(RoofEditorTest, TheDragToolIsRefusedOnTwoRidges) {
  MakeDemo(1);
  Ridge& second = GetNewLink(CurrentStructure().Ridges);
  second = CurrentStructure().Ridges.Nodes.front();
  const int tones = platform::ToneCount();
  ClickButton(RoofToolDrag);
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(RoofEditorTools.Tool, 0);
}

// A ridge value typed and the ridge deleted in the same pass: the form is
// built again, so that line 1 is then the first segment's pitch and not the
// deleted ridge's height (the wall's pitch is refused with a beep, where a
// height would have asked box 125).
TEST_F(RoofEditorTest, AnEditAndADeleteInOnePassRebuildTheForm) {
  MakeDemo(1);
  const double height = CurrentStructure().Height;
  RoofEdit.CurrentSegment = 1;
  ClickButton(RoofToolDelete);
  test::PickerTest::Pause();
  Keys("^^^^");  // to line 2, each move past a ridge line asking box 21
  for (int i = 0; i < 4; ++i) {
    test::PickerTest::Pause();
    Keys("N");
  }
  test::PickerTest::Pause();
  Press(test::ScanCtrlY);
  Keys("900^");  // end 1 along its eave, then up to line 1: box 21
  test::PickerTest::Pause();
  Keys("Y");
  test::PickerTest::Pause();
  Press(test::ScanCtrlY);
  Keys("5000v");
  Leave();
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), 0);
  EXPECT_EQ(Count(125), 0);
  EXPECT_EQ(CurrentStructure().Height, height);
}

// The dentil rail switched on in the options dialog (F12, line 2) raises
// the height, base height and roof base height by the rail's height;
// switched off again it brings all three back.
TEST_F(RoofEditorTest, TheDentilRailOnAndOffRestoresTheHeights) {
  MakeDemo(1);
  Structure& st = CurrentStructure();
  st.DentilRailHeight = 75;
  st.RoofOptions[1] = 0;
  const double height = st.Height, base = st.BaseHeight, roofBase = st.RoofBaseHeight;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    Keys("v ");  // line 2 turned over
    Press(test::ScanF1);
    uint16_t flags = 0;
    EditRoofOptions(flags);
    EXPECT_EQ(st.RoofOptions[1], on ? 1 : 0);
    EXPECT_NE(flags & RoofValuesRefilled, 0);
    EXPECT_DOUBLE_EQ(st.Height, height + (on ? 75 : 0));
    EXPECT_DOUBLE_EQ(st.BaseHeight, base + (on ? 75 : 0));
    EXPECT_DOUBLE_EQ(st.RoofBaseHeight, roofBase + (on ? 75 : 0));
  }
}

// Where the mouse was at each wait of the program.
std::vector<std::pair<int, int>> MouseAtWaits;

void NoteMouseAndStep() {
  const platform::MousePointer p = platform::CurrentMousePointer();
  MouseAtWaits.emplace_back(p.X, p.Y);
  ResolveRidgeStepAndWait();
}

// The Edwardian's ridge dragged by its second end with tool 2: a move of 8
// pixels down the plan stays inside the eaves and moves the end; a move out
// past the plan's corner is refused and the end stays where the first move
// left it, inside the roof, and the mouse is put back there; the end's
// position is measured again.
TEST_F(RoofEditorTest, ARidgeEndDraggedStaysInsideTheEaves) {
  MakeDemo(1);
  MouseAtWaits.clear();
  platform::InputExhaustedHook = NoteMouseAndStep;
  const Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
  const Point3D before = ridge.SecondEnd;
  const double across = ridge.SecondAcross, along = ridge.SecondAlong;
  ClickButton(RoofToolDrag);
  test::PickerTest::Pause();
  test::Script.push_back(test::MouseAt(RidgeEndStep, 0, true));
  test::Script.push_back(test::MouseAt(RidgeEndStep, 8, true));
  test::Script.push_back(test::MouseAt(WorkAreaLeft + 2, WorkAreaTop + 2, true));  // far outside the roof
  test::Script.push_back(test::MouseAt(WorkAreaLeft + 2, WorkAreaTop + 2, false));
  Press(ScanF8);
  for (int i = 0; i < 8; ++i) {
    test::PickerTest::Pause();
    Keys("\n");
  }
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  const Ridge& moved = CurrentStructure().Ridges.Nodes.front();
  EXPECT_GT(std::hypot(moved.SecondEnd.X - before.X, moved.SecondEnd.Y - before.Y), 10);
  EXPECT_TRUE(IsPointInRoof(moved.SecondEnd.X, moved.SecondEnd.Y));
  EXPECT_TRUE(moved.SecondAcross != across || moved.SecondAlong != along);
  // Waits 0 to 2 take the button's click and the pause; 3 to 6 the press on
  // the end, the move, the move outside and the release.
  ASSERT_GE(MouseAtWaits.size(), 7u);
  EXPECT_EQ(MouseAtWaits[6], MouseAtWaits[5]);
  EXPECT_NE(MouseAtWaits[6], std::make_pair(WorkAreaLeft + 2, WorkAreaTop + 2));
  EXPECT_EQ(EditorShared.Changed, 1);
}

// The demo roof system asks its questions as the editor opens on a roof
// not answered yet; answered, the roof changed and is calculated on
// leaving. A roof answered already is not asked again.
TEST_F(RoofEditorTest, TheDemoRoofSystemAsksItsQuestionsOnEntry) {
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/ROOFQUES.DFT", Env.SetupDirectory + "ROOFQUES.DFT");
  LoadQuestions(1);
  MakeDemo(2);
  ASSERT_EQ(CurrentStructure().Answered, 0);
  for (int i = 0; i < 12; ++i) {  // every question taken as offered
    Keys("\n");
    test::PickerTest::Pause();
  }
  Press(test::ScanF10);
  Leave();
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(CurrentStructure().Answered, 1);
  EXPECT_EQ(RoofError(), 0);

  MakeDemo(2);
  CurrentStructure().Answered = 1;
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(RoofError(), 1);
}

// With no tool, a click on the lean-to's facet, the current segment, opens
// SEGMENT DETAIL on it: its first gap typed as 0 there respaces the rafters.
TEST_F(RoofEditorTest, AClickOnTheCurrentSegmentOpensSegmentDetail) {
  MakeDemo(2);
  RoofSegment& facet = *RoofSegmentNumbered(SingleFacetSegment);
  ASSERT_GE(CountListNodes(facet.Rafters), 2);
  facet.Rafters.Nodes.front().Position += 150;
  test::Click(test::SegmentStep, 0);
  test::PickerTest::Pause();
  Press(test::ScanCtrlY);
  Keys("0\n");
  Press(ScanF8);  // back to the roof editor
  Leave();
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  const std::vector<double> gaps = test::RafterGaps(facet);
  for (double g : gaps) EXPECT_NEAR(g, gaps.front(), 1);
  EXPECT_EQ(EditorShared.Changed, 1);
}

// Tool 6 switches the Edwardian's current facet off and tool 17 on again;
// the house-wall segment, never a facet, cannot be switched on.
TEST_F(RoofEditorTest, SegmentsAreSwitchedOffAndOn) {
  MakeDemo(1);
  RoofEdit.CurrentSegment = 3;
  ClickButton(RoofToolOff);
  test::Click(test::SegmentStep, 0);
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(RoofSegmentNumbered(3)->NotAFacet, 1);
  EXPECT_EQ(EditorShared.Changed, 1);

  test::Script.clear();
  test::Waits.clear();
  ClickButton(RoofToolOn);
  test::Click(test::SegmentStep, 0);
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(RoofSegmentNumbered(3)->NotAFacet, 0);

  MakeDemo(1);
  RoofSegment& wall = *RoofSegmentNumbered(1);
  ASSERT_NE(wall.NotAFacetDefault, 0);
  RoofEdit.CurrentSegment = 1;
  const int tones = platform::ToneCount();
  ClickButton(RoofToolOn);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  ScaleToPixels(0.55, 0.10, 0.95, 0.60, left, top, right, bottom);
  test::Click(WorkAreaLeft + (left + right) / 2, WorkAreaTop + (top + bottom) / 2);
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(wall.NotAFacet, 1);
  EXPECT_GT(platform::ToneCount(), tones);
  EXPECT_EQ(EditorShared.Changed, 0);
}

// F3 lists every roof system glazed and un-glazed: the demo's first system
// un-glazed is choice 2 (system 1, not glazed), and taking it applies the
// system, whose unit type (ROOF-24, setup 6) every segment gets. Escape
// leaves the choice as it was.
TEST_F(RoofEditorTest, F3ChoosesTheRoofSystem) {
  for (const bool take : {true, false}) {
    SCOPED_TRACE(take);
    MakeDemo(1);
    Structure& st = CurrentStructure();
    st.RoofSystemChoice = 1;
    DecodeRoofSystemChoice();
    for (RoofSegment& s : st.RoofSegments.Nodes) s.UnitType = 2;
    Press(test::ScanF3);
    test::PickerTest::Pause();
    Keys(take ? "v\n" : "\x1b");
    test::PickerTest::Pause();
    Press(ScanF8);
    for (int i = 0; i < 8; ++i) {
      test::PickerTest::Pause();
      Keys("\n");
    }
    EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
    EXPECT_EQ(st.RoofSystemChoice, take ? 2 : 1);
    EXPECT_EQ(st.RoofSystemNumber, 1);
    EXPECT_EQ(st.GlazedRoof, take ? 0 : 1);
    for (const RoofSegment& s : st.RoofSegments.Nodes) EXPECT_EQ(s.UnitType, take ? 6 : 2);
    EXPECT_EQ(EditorShared.Changed, take ? 1 : 0);
  }
}

// F4 asks box 69: Yes sets the Edwardian's ridge again from its shape, so
// that an end moved 300 mm along its eave comes back; No keeps it moved.
TEST_F(RoofEditorTest, F4RebuildsTheRidgesFromTheShape) {
  for (const char* answer : {"Y", "N"}) {
    SCOPED_TRACE(answer);
    MakeDemo(1);
    Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
    const double along = ridge.FirstAlong;
    ridge.FirstAlong += 300;
    Press(ScanF4);
    test::PickerTest::Pause();
    Keys(answer);
    Leave();
    EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
    EXPECT_GE(Count(RebuildRidgesBox), 1);
    ASSERT_EQ(CountListNodes(CurrentStructure().Ridges), 1);
    EXPECT_NEAR(CurrentStructure().Ridges.Nodes.front().FirstAlong, *answer == 'Y' ? along : along + 300, 0.01);
  }
}

// Tool 19 on the Edwardian: the first side (facet 2's eave), a point on the
// roof, the second side (facet 4's eave), a second point; a second ridge
// from facet 2 to facet 4 is added with its ends measured at those points.
// Escape at the first pick adds nothing.
TEST_F(RoofEditorTest, TheAddRidgeToolAddsARidgeFromTwoSidesAndTwoPoints) {
  MakeDemo(1);
  const Ridge first = CurrentStructure().Ridges.Nodes.front();
  ClickButton(RoofToolAddRidge);
  test::PickerTest::Pause();
  test::Click(EaveStep, 2);
  test::PickerTest::Pause();
  test::Click(AlongRidgeStep, 50);
  test::PickerTest::Pause();
  test::Click(EaveStep, 4);
  test::PickerTest::Pause();
  test::Click(AlongRidgeStep, 75);
  test::PickerTest::Pause();
  Leave();
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  const std::vector<int16_t> seen = test::DialogsSeen();
  for (int box : {40, 39, 41}) EXPECT_NE(std::find(seen.begin(), seen.end(), box), seen.end()) << box;
  ASSERT_EQ(CountListNodes(CurrentStructure().Ridges), 2);
  const Ridge& added = CurrentStructure().Ridges.Nodes.back();
  EXPECT_EQ(added.FirstSegment, 2);
  EXPECT_EQ(added.SecondSegment, 4);
  // The clicked points lie half and three quarters of the way along the
  // first ridge, to within a few pixels of the plan's scale.
  const double tolerance = 4 * std::fabs(CurrentStructure().RoofShape.Scale);
  auto along = [&](double t, double a, double b) { return a + t * (b - a); };
  EXPECT_NEAR(added.FirstEnd.X, along(0.5, first.FirstEnd.X, first.SecondEnd.X), tolerance);
  EXPECT_NEAR(added.FirstEnd.Y, along(0.5, first.FirstEnd.Y, first.SecondEnd.Y), tolerance);
  EXPECT_NEAR(added.SecondEnd.X, along(0.75, first.FirstEnd.X, first.SecondEnd.X), tolerance);
  EXPECT_NEAR(added.SecondEnd.Y, along(0.75, first.FirstEnd.Y, first.SecondEnd.Y), tolerance);

  MakeDemo(1);
  ClickButton(RoofToolAddRidge);
  test::PickerTest::Pause();
  Keys("\x1b");
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), 1);
  EXPECT_EQ(EditorShared.Changed, 0);
}

// The ink in a square of 57 pixels around the middle of segment N's eave
// on the roof plan: the eave (and what meets it there) alone, or with the
// current segment's mark, an arrow pointing at the middle from 14 to 24
// pixels away.
int InkAtEaveMiddle(int16_t n) {
  const RoofSegment& s = *RoofSegmentNumbered(n);
  const int x = (s.PlanEaveStart.X + s.PlanEaveEnd.X) / 2, y = (s.PlanEaveStart.Y + s.PlanEaveEnd.Y) / 2;
  int ink = 0;
  for (int dy = -28; dy <= 28; ++dy)
    for (int dx = -28; dx <= 28; ++dx) ink += platform::GetPixel(x + dx, y + dy) == Screen.Ink ? 1 : 0;
  return ink;
}

struct MarksSeen {
  int Third = 0, Fourth = 0;
  bool ThirdEave = false;  // the middle of segment 3's eave is ink
};
std::vector<MarksSeen> Marks;

void NoteMarksAndStep() {
  const RoofSegment& s = *RoofSegmentNumbered(3);
  Marks.push_back({InkAtEaveMiddle(3), InkAtEaveMiddle(4),
                   platform::GetPixel((s.PlanEaveStart.X + s.PlanEaveEnd.X) / 2,
                                      (s.PlanEaveStart.Y + s.PlanEaveEnd.Y) / 2) == Screen.Ink});
  ResolveRidgeStepAndWait();
}

// The cursor moved from segment 3's line to segment 4's: the mark leaves
// segment 3's eave, which is drawn whole again, and comes to segment 4's.
TEST_F(RoofEditorTest, TheSegmentMarkFollowsTheCursorAndTheEaveStays) {
  MakeDemo(1);
  RoofEdit.CurrentSegment = 3;
  Marks.clear();
  platform::InputExhaustedHook = NoteMarksAndStep;
  Keys("v");
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RoofEditor(DesignRef), CmdAcceptAndLeave);
  ASSERT_GE(Marks.size(), 2u);
  const MarksSeen& first = Marks.front();
  const MarksSeen& last = Marks.back();
  EXPECT_GT(first.Third, last.Third);
  EXPECT_GT(last.Fourth, first.Fourth);
  EXPECT_TRUE(first.ThirdEave);
  EXPECT_TRUE(last.ThirdEave);
}

}  // namespace
}  // namespace kelvor
