// SEGMENT DETAIL run headless on the demo lean-to's facet with scripted
// keys: a gap typed as 0 respaces the rafters evenly, the keys that leave
// it, and the spacing dialog that escape leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/roof/rafter_edits.h"
#include "editors/roof/rafter_editor.h"
#include "editors/roof/rafter_spacing_form.h"
#include "editors/roof/roof_editor_state.h"
#include "model/plan_passes.h"
#include "model/structure_walks.h"
#include "platform/sound.h"
#include "ui/screen.h"
#include "tests/editors/picker_support.h"
#include "tests/editors/roof_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

constexpr uint8_t ScanF8 = 66, ScanF12 = 0x86;
constexpr int UnitTypeButton = 22, GlassTypeButton = 10, AutoRafterButton = 8, DeleteButton = 13;

void ResolveSegmentStepAndWait() {
  test::ResolveSegmentStep();
  test::NoteWaitAndStep();
}

class RafterEditorTest : public test::NewStructureTest {
 public:
  int32_t DesignRef = 0;
  void SetUp() override {
    test::NewStructureTest::SetUp();
    platform::SoundInit();
    InitRoofEditorState();
    Restart();
  }
  // The demo lean-to afresh (its facet is segment 3), the editor idle and no
  // script left.
  void Restart() {
    InitEditorShared();
    InitRafterEditor();
    SetUpDemoType(test::DemoTypes[2]);
    RoofEdit.CurrentSegment = 3;
    test::Script.clear();
    platform::FlushKeys();
    test::Waits.clear();
    platform::InputExhaustedHook = test::NoteWaitAndStep;
  }
  static RoofSegment& Facet() {
    double direction = 0;
    return *GetRoofThetap_p(3, direction);
  }
  static std::vector<double> Gaps() { return test::RafterGaps(Facet()); }
  static void Press(uint8_t scan) { test::Script.push_back(test::Key(scan)); }
  // A click on side button N of the editor's two-column side bar.
  static void ClickButton(int n) {
    Screen.SideBarWidth = 89;
    test::Click(SideButtonX(n) + 18, SideButtonY(n) + 10);
  }
  static void ClickSegment() { test::Click(test::SegmentStep, 0); }
};

TEST_F(RafterEditorTest, AGapTypedAsZeroRespacesTheSegment) {
  GetRafter(1, Facet())->Position += 150;
  GetRafter(1, Facet())->Kind = RafterCommon;
  const std::size_t rafters = static_cast<std::size_t>(CountListNodes(Facet().Rafters));
  EditorShared.Changed = 0;
  Press(test::ScanCtrlY);
  Keys("0\n");
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  const std::vector<double> gaps = Gaps();
  ASSERT_EQ(gaps.size(), rafters + 1);
  for (double g : gaps) EXPECT_NEAR(g, gaps.front(), 1);
  EXPECT_EQ(EditorShared.Changed, 1);
}

// F12 opens dialog 217 on the facet's own rules (the lean-to's facet has a
// top edge); escape keeps them, and F10 leaves as F8 does, with nothing
// changed.
TEST_F(RafterEditorTest, TheSpacingDialogLeftWithEscapeChangesNothing) {
  ASSERT_TRUE(Facet().TopEdge);
  const auto before = Facet().Spacing2;
  const std::vector<double> gaps = Gaps();
  EditorShared.Changed = 0;
  Press(ScanF12);
  test::PickerTest::Pause();
  Press(test::ScanCtrlY);
  Keys("150\x1b");
  test::PickerTest::Pause();
  Press(test::ScanF10);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  const std::vector<int16_t> seen = test::DialogsSeen();
  EXPECT_NE(std::find(seen.begin(), seen.end(), BellEndSpacingDialog), seen.end());
  EXPECT_EQ(Facet().Spacing2, before);
  EXPECT_EQ(Gaps(), gaps);
  EXPECT_EQ(EditorShared.Changed, 0);
}

// The demo's unit types are NONE, 4-16-4, 4-20-4, ... (setup numbers 1, 2,
// 3, ...); 4-20-4 takes glass types 1 and 2 and patterns 1 and 1, spacer 2
// and style 1 for roof glazing. Chosen with tool 22 and given to every
// segment (Yes in box 31, which names the list), every facet of the
// Edwardian gets it with those details; the wall segments keep theirs, and
// the tool is released.
TEST_F(RafterEditorTest, AUnitTypeForEverySegmentPaintsEveryFacet) {
  SetUpDemoType(test::DemoTypes[1]);
  std::vector<int16_t> walls;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    if (s.Active && !s.NotAFacet && RoofEdit.CurrentSegment == 3) RoofEdit.CurrentSegment = s.OwnNumber;
    if (!s.Active) walls.push_back(s.OwnNumber);
    s.UnitType = 6;
  }
  ASSERT_FALSE(walls.empty());
  EditorShared.Changed = 0;
  ClickButton(UnitTypeButton);
  test::PickerTest::Pause();
  Keys("vv\n");  // from NONE down to 4-20-4
  test::PickerTest::Pause();
  Keys("Y");
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  const auto question = std::find_if(test::Waits.begin(), test::Waits.end(),
                                     [](const test::SeenWait& w) { return w.Dialog == 31 && !w.Lines.empty(); });
  ASSERT_NE(question, test::Waits.end());
  EXPECT_NE(question->Lines.front().find("UNIT TYPE"), std::string::npos);
  int facets = 0;
  for (const RoofSegment& s : CurrentStructure().RoofSegments.Nodes) {
    SCOPED_TRACE(s.OwnNumber);
    if (!s.Active) {
      EXPECT_EQ(s.UnitType, 6);
      continue;
    }
    ++facets;
    EXPECT_EQ(s.UnitType, 3);
    EXPECT_EQ(s.GlassUnitDetails, (std::array<int16_t, 6>{1, 1, 1, 2, 2, 1}));
  }
  EXPECT_GE(facets, 3);
  EXPECT_EQ(RafterEditorUnit.Tool, 0);
  EXPECT_EQ(EditorShared.Changed, 1);
}

// No in box 31 keeps the glass-type tool: each click on the segment gives
// both its panes the type chosen (SOLAR, setup 4), and the other segments
// keep theirs. A segment whose unit has no glass (unit type NONE) refuses
// it and stays as it was.
TEST_F(RafterEditorTest, ADeclinedGlassTypePaintsOnlyTheSegmentsClicked) {
  for (const bool glazed : {true, false}) {
    SCOPED_TRACE(glazed);
    Restart();
    platform::InputExhaustedHook = ResolveSegmentStepAndWait;
    if (!glazed) {
      Facet().UnitType = 1;
      Facet().GlassUnitDetails = {};
    }
    const std::array<int16_t, 6> before = Facet().GlassUnitDetails;
    const std::array<int16_t, 6> other = RoofSegmentNumbered(2)->GlassUnitDetails;
    ClickButton(GlassTypeButton);
    test::PickerTest::Pause();
    Keys("vvv\n");  // CLEAR, LOW-E, OBSCURE, SOLAR
    test::PickerTest::Pause();
    Keys("N");
    test::PickerTest::Pause();
    ClickSegment();
    Press(ScanF8);
    EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
    EXPECT_EQ(RafterEditorUnit.Tool, GlassTypeButton);
    std::array<int16_t, 6> expected = before;
    if (glazed) expected[1] = expected[3] = 4;
    EXPECT_EQ(Facet().GlassUnitDetails, expected);
    EXPECT_EQ(RoofSegmentNumbered(2)->GlassUnitDetails, other);
  }
}

// While the list is open a click on another side button is taken as that
// button: the glazing tool is dropped and the rafter tool taken. Escape in
// box 31 releases the glazing tool and paints nothing.
TEST_F(RafterEditorTest, TheGlazingListGivesWayToAnotherButtonAndEscapeReleasesTheTool) {
  const std::array<int16_t, 6> before = Facet().GlassUnitDetails;
  ClickButton(GlassTypeButton);
  test::PickerTest::Pause();
  ClickButton(AutoRafterButton);
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(RafterEditorUnit.Tool, AutoRafterButton);

  Restart();
  ClickButton(GlassTypeButton);
  test::PickerTest::Pause();
  Keys("v\n");
  test::PickerTest::Pause();
  Keys("\x1b");
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(RafterEditorUnit.Tool, 0);
  EXPECT_EQ(Facet().GlassUnitDetails, before);
}

// Where the dimension line of gap I lies, 6 pixels below the lower of its
// ends (a rafter's foot, or an eave corner for the first and last gaps), at
// its middle.
ScreenPoint GapArrowMiddle(RoofSegment& s, int32_t i) {
  const Rafter* before = GetRafter(i - 1, s);
  const Rafter* after = GetRafter(i, s);
  const ScreenPoint a = before ? before->FacetFoot : s.FacetEaveStart;
  const ScreenPoint b = after ? after->FacetFoot : s.FacetEaveEnd;
  return {(a.X + b.X) / 2, std::max(a.Y, b.Y) + 6};
}

// Whether the dimension lines of gaps 1 to 3 are drawn, at each wait.
std::vector<std::array<bool, 3>> ArrowsSeen;

void NoteArrowsAndStep() {
  RoofSegment& s = *RoofSegmentNumbered(RoofEdit.CurrentSegment);
  std::array<bool, 3> seen{};
  for (int32_t i : {1, 2, 3}) {
    const ScreenPoint p = GapArrowMiddle(s, i);
    seen[static_cast<std::size_t>(i - 1)] = platform::GetPixel(p.X, p.Y) == Screen.Ink;
  }
  ArrowsSeen.push_back(seen);
  test::NoteWaitAndStep();
}

// The dimension line marks the gap under the form cursor: gap 1 on entry;
// the cursor moved down, gap 2 and no longer gap 1. With the cursor moved
// on past the last gap to a roof light that starts at rafter 2, the gap
// after that rafter, gap 3, is marked (beside the last gap, the one the
// cursor was on last).
TEST_F(RafterEditorTest, TheDimensionArrowsFollowTheCurrentGap) {
  const int32_t rafters = CountListNodes(Facet().Rafters);
  ASSERT_GE(rafters, 3);
  ArrowsSeen.clear();
  platform::InputExhaustedHook = NoteArrowsAndStep;
  Keys("v");
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  ASSERT_GE(ArrowsSeen.size(), 2u);
  EXPECT_EQ(ArrowsSeen.front(), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(ArrowsSeen.back(), (std::array<bool, 3>{false, true, false}));

  Restart();
  Rafter& carrier = *GetRafter(2, Facet());
  carrier.RoofLightStart = 300;
  carrier.RoofLightLength = 600;
  UpdateSegmentGeometry(Facet());
  ArrowsSeen.clear();
  platform::InputExhaustedHook = NoteArrowsAndStep;
  Keys(std::string(static_cast<std::size_t>(rafters + 1), 'v'));  // on to the light's first line
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  ASSERT_GE(ArrowsSeen.size(), 2u);
  EXPECT_EQ(ArrowsSeen.front(), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(ArrowsSeen.back(), (std::array<bool, 3>{false, false, true}));
}

// A mouse step at x -6 stands for the middle of the first roof light's
// marker in the facet view.
constexpr int RoofLightStep = -6;

void ResolveRoofLightStepAndWait() {
  if (!test::Script.empty() && !test::Script.front().IsKey && test::Script.front().X == RoofLightStep) {
    for (const Rafter& r : RoofSegmentNumbered(RoofEdit.CurrentSegment)->Rafters.Nodes) {
      if (r.RoofLightLength <= 0) continue;
      const auto& m = r.FacetRoofLight;
      test::Script.front().X = WorkAreaLeft + (m[0].X + m[1].X + m[2].X + m[3].X) / 4;
      test::Script.front().Y = WorkAreaTop + (m[0].Y + m[1].Y + m[2].Y + m[3].Y) / 4;
      break;
    }
  }
  test::NoteWaitAndStep();
}

// With the delete tool a click on a roof light's marker takes the light
// away and leaves its rafters: the rafter's two distances are cleared. The
// form cursor was on the light's first line, which goes with it.
TEST_F(RafterEditorTest, TheDeleteToolTakesAwayTheRoofLightClicked) {
  Rafter& carrier = *GetRafter(1, Facet());
  carrier.RoofLightStart = 300;
  carrier.RoofLightLength = 600;
  UpdateSegmentGeometry(Facet());
  const int32_t rafters = CountListNodes(Facet().Rafters);
  platform::InputExhaustedHook = ResolveRoofLightStepAndWait;
  Keys(std::string(static_cast<std::size_t>(rafters + 1), 'v'));
  test::PickerTest::Pause();
  ClickButton(DeleteButton);
  test::Click(RoofLightStep, 0);
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(CountListNodes(Facet().Rafters), rafters);
  EXPECT_EQ(GetRafter(1, Facet())->RoofLightStart, 0);
  EXPECT_EQ(GetRafter(1, Facet())->RoofLightLength, 0);
  EXPECT_EQ(EditorShared.Changed, 1);
}

// F5 moves to the next segment that has rafters, past the house wall of
// the Edwardian (segment 1) from its last segment back to segment 2.
TEST_F(RafterEditorTest, F5MovesToTheNextSegmentWithRafters) {
  constexpr uint8_t ScanF5 = 63;
  for (const auto& [from, to] : {std::pair<int16_t, int16_t>{2, 3}, std::pair<int16_t, int16_t>{4, 2}}) {
    SCOPED_TRACE(from);
    Restart();
    SetUpDemoType(test::DemoTypes[1]);
    RoofEdit.CurrentSegment = from;
    Press(ScanF5);
    test::PickerTest::Pause();
    Press(ScanF8);
    EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
    EXPECT_EQ(RoofEdit.CurrentSegment, to);
  }
}

// A mouse step at x -7 stands for the middle of segment Y's eave on the
// roof outline.
constexpr int EaveStep = -7;
std::vector<int> TonesAtWaits;

void ResolveEaveStepAndWait() {
  TonesAtWaits.push_back(platform::ToneCount());
  if (!test::Script.empty() && !test::Script.front().IsKey && test::Script.front().X == EaveStep) {
    const RoofSegment& s = *RoofSegmentNumbered(test::Script.front().Y);
    test::Script.front().X = WorkAreaLeft + (s.PlanEaveStart.X + s.PlanEaveEnd.X) / 2;
    test::Script.front().Y = WorkAreaTop + (s.PlanEaveStart.Y + s.PlanEaveEnd.Y) / 2;
  }
  test::NoteWaitAndStep();
}

// On the Edwardian's roof outline a click on facet 4's eave makes it the
// segment shown; a click on the house wall's, where no rafters go, beeps
// and facet 4 stays.
TEST_F(RafterEditorTest, AClickOnAnotherSegmentOfTheOutlineMakesItCurrent) {
  SetUpDemoType(test::DemoTypes[1]);
  RoofEdit.CurrentSegment = 2;
  platform::InputExhaustedHook = ResolveEaveStepAndWait;
  TonesAtWaits.clear();
  test::Click(EaveStep, 4);
  test::PickerTest::Pause();
  test::Click(EaveStep, 1);
  test::PickerTest::Pause();
  Press(ScanF8);
  EXPECT_EQ(RafterEditor(DesignRef), CmdAcceptAndLeave);
  EXPECT_EQ(RoofEdit.CurrentSegment, 4);
  // The waits: before each press and release of the two clicks, then
  // before F8; only the second click beeps.
  ASSERT_EQ(TonesAtWaits.size(), 7u);
  EXPECT_EQ(TonesAtWaits[3], TonesAtWaits[0]);
  EXPECT_GT(TonesAtWaits[6], TonesAtWaits[3]);
}

}  // namespace
}  // namespace kelvor
