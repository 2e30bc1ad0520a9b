// The 3D view screen on the demo installation, driven headless by scripted
// keys and clicks: the demo Victorian as the conservatory editor makes it,
// shown in 3D; the detail caps on entry and after a turn, the view options'
// refusal of no axis, the turns left and right, F3 in a window mode, F11 in
// the job-item and library modes, the spin rate's frame time (on a played
// back event file, in virtual time), a heap too small for the model, and
// the eye placed by a click on the plan.
#include "tests/drawing/view_3d_fixture.h"

namespace kelvor {
namespace {

using namespace test;

// F6 from the conservatory editor: the frame titled "3D DISPLAY" and the
// Victorian drawn in the work area in the pens' colours (pen 1 in colour
// 0); the detail level capped by TQIL on entry; F10 leaves.
TEST_F(View3DTest, OpensOnTheDesignDrawnAtTheOpeningLevel) {
  SessionVars.Settings.DetailLevel = 4;
  ViewKey(test::ScanF10);
  // The hook the editors call is the view.
  EXPECT_EQ(JobComposition.View3D, &View3D);
  EXPECT_EQ(Run(), CmdF1 + 9);
  ASSERT_FALSE(Waits.empty());
  EXPECT_EQ(Waits[0].BuiltLevel, 1);
  EXPECT_EQ(Waits[0].Level, 1);
  EXPECT_TRUE(Waits[0].Drawn);
  EXPECT_EQ(Waits[0].Frames, 1);
  // The drawing is freed on leaving and the work window cleared.
  EXPECT_FALSE(HiddenLine.MainDisplayList);
  EXPECT_FALSE(HiddenLine.CurrentModel);
}

// A run whose input is used up while the view waits ends there (status
// 3) with the frame and the picture on the screen: the title bar as the
// frame draws "3D DISPLAY", ink in the work area.
TEST_F(View3DTest, TheFrameAndTheInkStandOnTheScreenWhileTheViewWaits) {
  const int before = WorkPixels(0);
  int ink = 0;
  std::vector<uint8_t> titleBar;
  auto bar = [] {
    const auto page = platform::PagePixels(Screen.ShowPage);
    return std::vector<uint8_t>(page.begin(), page.begin() + (platform::GetMaxX() + 1) * 20);
  };
  platform::InputExhaustedHook = [] { throw ProgramEnd{ExitStatusInputExhausted}; };
  try {
    View3D();
    ADD_FAILURE() << "the view ended without waiting";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.Status, ExitStatusInputExhausted);
    ink = WorkPixels(0);
    titleBar = bar();
  }
  FreeView3D();
  EXPECT_EQ(before, 0);
  EXPECT_GT(ink, 200);
  // The same frame drawn with the title and with another: only the first
  // matches what the view showed.
  SetDrawPage(Screen.ShowPage);
  DrawScreenFrame("\x03" "3D DISPLAY");
  EXPECT_EQ(bar(), titleBar);
  DrawScreenFrame("\x03" "3D JOINING");
  EXPECT_NE(bar(), titleBar);
}

// On the EGA screen the pictures go to the two pages in turn: after a
// turn the other page is shown, with the same frame around it as the
// first (the editor had drawn its frame on one page only).
TEST_F(View3DTest, BothPagesCarryTheWholeFrame) {
  ViewKey(ScanF9);
  ViewKey(test::ScanF10);
  Run();
  ASSERT_EQ(View3DView.FramesDrawn, 2);
  const auto first = platform::PagePixels(0), second = platform::PagePixels(1);
  const int width = platform::GetMaxX() + 1;
  int differ = 0;
  for (int y = 20; y < 300; ++y)
    for (int x : {2, 5, platform::GetMaxX() - 2}) {
      const std::size_t at = static_cast<std::size_t>(y * width + x);
      differ += first[at] != second[at];
    }
  EXPECT_EQ(differ, 0);
}

// Level 5 with TQRL 3: one picture at 5; after the next turn the model is
// built again at 3, and stays there.
TEST_F(View3DTest, TheFinestLevelDrawsOnePictureThenFallsBack) {
  Env.OpeningLevel3D = 5;
  SessionVars.Settings.DetailLevel = 5;
  ViewKey(ScanF9);
  ViewKey(ScanF9);
  ViewKey(test::ScanF10);
  Run();
  ASSERT_FALSE(Waits.empty());
  int laterFrames = 0;
  for (const SeenWait& w : Waits) {
    EXPECT_EQ(w.BuiltLevel, w.Frames == 1 ? 5 : 3) << w.Frames;
    laterFrames += w.Frames > 1;
  }
  EXPECT_EQ(Waits.back().Frames, 3);
  EXPECT_GT(laterFrames, 0);
  EXPECT_EQ(SessionVars.Settings.DetailLevel, 3);
}

// Level 5 chosen in the view options (the last level field set, accepted
// with Continue): the model is built again at 5.
TEST_F(View3DTest, ALevelChosenInTheOptionsRebuildsTheModel) {
  ViewKey(ScanF6);
  test::TypeKeys(std::string(14, 'v') + " ");
  test::Script.push_back(test::Key(ScanF2));  // Continue
  test::Script.push_back(test::MouseAt(0, 0, false));
  ViewKey(test::ScanF10);
  Run();
  bool builtAtFive = false;
  for (const SeenWait& w : Waits) builtAtFive |= w.Drawn && w.BuiltLevel == 5;
  EXPECT_TRUE(builtAtFive);
  // Leaving after a picture at 5 falls back to TQRL.
  EXPECT_EQ(SessionVars.Settings.DetailLevel, 3);
}

// The options with every axis cleared cannot be accepted: Continue beeps
// and the dialog stays; Cancel then keeps the old axes.
TEST_F(View3DTest, TheOptionsWithNoAxisStayOpen) {
  ViewKey(ScanF6);
  test::TypeKeys("v ");  // field 2, the Y axis, cleared
  test::Script.push_back(test::Key(ScanF2));
  test::Script.push_back(test::MouseAt(0, 0, false));
  test::Script.push_back(test::Key(test::ScanEsc));
  test::Script.push_back(test::MouseAt(0, 0, false));
  ViewKey(test::ScanF10);
  const int tones = platform::ToneCount();
  Run();
  EXPECT_GT(platform::ToneCount(), tones);
  // A wait in dialog 2 after the refusal.
  int inOptions = 0;
  for (const SeenWait& w : Waits) inOptions += w.Dialog == ViewOptionsDialog;
  EXPECT_GE(inOptions, 2);
  EXPECT_EQ(SessionVars.Settings.View3DAxes, (std::array<bool, 3>{false, true, false}));
}

// Left from the defaults stores the step as 355 and reverses; Right brings
// it back to 5; each turns the next picture one step that way; F4 resets.
TEST_F(View3DTest, LeftAndRightReverseTheStep) {
  struct Case {
    std::vector<uint8_t> Keys;
    int16_t Step;
    bool Reversed;
    int16_t SpinAngle;
  };
  const Case cases[] = {
      {{test::ScanLeft}, 355, true, 355},
      {{test::ScanLeft, test::ScanRight}, 5, false, 0},
      {{test::ScanRight, test::ScanRight}, 5, false, 10},
      // F4 puts the turns back and the next picture does not turn.
      {{test::ScanLeft, test::ScanLeft, ScanF4}, 355, true, 0},
  };
  for (const Case& c : cases) {
    InitView3D();
    Waits.clear();
    test::Script.clear();
    for (uint8_t k : c.Keys) ViewKey(k);
    ViewKey(test::ScanF10);
    Run();
    EXPECT_EQ(SessionVars.Settings.AngleStep, c.Step);
    EXPECT_EQ(SessionVars.Settings.View3DReversed, c.Reversed);
    EXPECT_EQ(View3DView.SpinAngle, c.SpinAngle);
  }
}

// F3 in the window being designed only beeps.
TEST_F(View3DTest, LayoutKeyInAWindowModeBeeps) {
  StructureTable.DesignMode = 0;
  PlanEditor.Side = 1;
  PlanSide& side = CurrentStructure().PlanSides.Nodes.front();
  side.CurrentModule = 1;
  ViewKey(test::ScanF3);
  ViewKey(test::ScanF10);
  const int tones = platform::ToneCount();
  EXPECT_EQ(Run(), CmdF1 + 9);
  EXPECT_EQ(platform::ToneCount(), tones + 2);  // the error beep is two tones
  EXPECT_TRUE(Waits[0].Drawn);
}

// A window mode with no window chosen has nothing to draw: the view beeps
// and is left at once rather than building nothing for ever.
TEST_F(View3DTest, NothingToDrawLeavesTheView) {
  StructureTable.DesignMode = 0;
  PlanEditor.Side = 0;
  const int tones = platform::ToneCount();
  EXPECT_EQ(Run(), CmdEscape);
  EXPECT_EQ(platform::ToneCount(), tones + 2);
  EXPECT_EQ(View3DView.FramesDrawn, 0);
  EXPECT_TRUE(Waits.empty());
}

// F11: a job item asks message box 86 in every job mode, the window too;
// a library design asks its own box and is taken out of the library. No
// keeps the view; yes leaves it with 12.
TEST_F(View3DTest, DeleteAsksAndLeavesOnlyOnYes) {
  struct Case {
    uint8_t Mode;
    char Answer;
    uint8_t Result;
    int16_t Box;
  };
  const Case cases[] = {
      {6, 'N', CmdF1 + 9, 86}, {6, 'Y', 12, 86}, {3, 'N', CmdF1 + 9, 86}, {4, 'N', CmdF1 + 9, 86},
      {4, 'Y', 12, 86},        {7, 'Y', 12, 86}, {5, 'N', CmdF1 + 9, 58}, {5, 'Y', 12, 58},
  };
  DesignSelection.DesignName = "VICTORIAN";
  for (const Case& c : cases) {
    if (c.Mode == 5 && !ConsDesignExists("VICTORIAN")) {
      ASSERT_EQ(SaveDesign(DesignKind::Conservatory, "VICTORIAN", true), DesignSaveResult::Saved);
    }
    StructureTable.DesignMode = c.Mode;
    DesignSelection.StructureLoaded = 1;
    EditorShared.Changed = 1;
    Waits.clear();
    test::Script.clear();
    ViewKey(ScanF11);
    test::Script.push_back(test::Char(c.Answer));
    test::Script.push_back(test::MouseAt(0, 0, false));
    ViewKey(test::ScanF10);
    EXPECT_EQ(Run(), c.Result) << int(c.Mode) << c.Answer;
    bool asked = false;
    for (const SeenWait& w : Waits) asked |= w.Dialog == c.Box;
    EXPECT_TRUE(asked) << int(c.Mode);
    EXPECT_EQ(DesignSelection.StructureLoaded, c.Answer == 'Y' ? 0 : 1) << int(c.Mode);
    // Only the library design's yes takes it out of the library.
    if (c.Mode == 5) {
      EXPECT_EQ(ConsDesignExists("VICTORIAN"), c.Answer == 'N');
    }
  }
}

// With a heap too small for the model: message box 4; Esc there leaves
// the view with nothing drawn.
TEST_F(View3DTest, OutOfMemoryShowsTheBoxAndEscLeaves) {
  ViewKey(test::ScanEsc);
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + 4000);
  EXPECT_EQ(Run(), CmdEscape);
  platform::SetHeapBudget(-1);
  ASSERT_FALSE(Waits.empty());
  EXPECT_EQ(Waits[0].Dialog, ViewOutOfMemoryBox);
  EXPECT_EQ(Waits[0].Frames, 0);
}

// The spin rate sets the frame time: played back in virtual time, F7 at
// 0.1 s and Esc at 2.2 s. Each spinning frame lasts at least 1 / rate
// seconds: at 2 a second frames start at 0.1, 0.6, 1.1, 1.6 and 2.1, at 1
// a second at 0.1, 1.1 and 2.1; add the first picture and the one after
// Esc. (At most: a frame that waits too long loses one.)
TEST_F(View3DTest, SpinRateSetsTheFrameTime) {
  struct Case {
    double Rate;
    int LeastFrames;
    int MostFrames;
  };
  const Case cases[] = {{2.0, 6, 7}, {1.0, 4, 5}};
  for (const Case& c : cases) {
    InitView3D();
    SessionVars.Settings.SpinRate = c.Rate;
    std::vector<RecordedEvent> events = {
        {EventKindKey, 0.1, uint8_t(CmdF1 + 6), 0, false, false, 0, 0},
        {EventKindKey, 2.2, CmdEscape, 27, false, false, 0, 0},
        {EventKindKey, 2.3, uint8_t(CmdF1 + 9), 0, false, false, 0, 0},
    };
    std::string bytes;
    for (const RecordedEvent& e : events) {
      RecordedEventBytes b = EncodeRecordedEvent(e);
      bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    test::WriteWholeFile(Top / "SPIN.RP", bytes);
    ASSERT_EQ(platform::OpenFile(Env.EventFile, Top / "SPIN.RP", platform::FileMode::ReadOnly), platform::IoOk);
    Env.PlayingBack = true;
    Env.RunStartTime = platform::MonotonicSeconds();
    Keyboard.PlaybackClockAhead = 0;
    StartPlayback();
    const uint8_t code = Run();
    if (Env.PlayingBack) EndPlayback();
    Env.PlayingBack = false;
    EXPECT_EQ(code, CmdF1 + 9) << c.Rate;
    EXPECT_GE(View3DView.FramesDrawn, c.LeastFrames) << c.Rate;
    EXPECT_LE(View3DView.FramesDrawn, c.MostFrames) << c.Rate;
  }
}

// F8: the plan in a window; a click puts the eye there, worked from the
// plan's screen rectangle: x from the middle times the millimetres per
// pixel, z the same times the screen aspect.
TEST_F(View3DTest, PlaceEyeOnThePlanPutsTheEyeAtTheClick) {
  // Where the plan lands, fitted as the view fits it.
  FitPlanView(0.45, 0.45, 0.55, 0.55, Screen.PixelScale);
  const PolygonShape& plan = CurrentStructure().PlanShape;
  const double width = (plan.MaxX - plan.MinX) / -plan.Scale;
  const double height = (plan.MaxY - plan.MinY) / plan.Aspect / -plan.Scale;
  // A point 10 pixels right of and 4 below the plan's middle.
  const int clickX = WorkAreaLeft + static_cast<int>(plan.OriginX + width / 2) + 10;
  const int clickY = WorkAreaTop + static_cast<int>(plan.OriginY + height / 2) + 4;
  const double dx = clickX - WorkAreaLeft - plan.OriginX - width / 2;
  const double dy = clickY - WorkAreaTop - plan.OriginY - height / 2;
  ViewKey(ScanF8);
  test::Click(clickX, clickY);
  ViewKey(test::ScanF10);
  Run();
  EXPECT_NEAR(HiddenLine.ViewEye.X, dx * plan.Scale, 1e-6);
  EXPECT_NEAR(HiddenLine.ViewEye.Z, dy * plan.Scale * Screen.PixelScale, 1e-6);
  EXPECT_NE(HiddenLine.ViewEye.Z, -9000);
}

// Spinning with nothing left to read, headless and not playing back: the
// look that finds nothing ends the run as a wait for input would (status
// 3), rather than spinning for ever.
TEST_F(View3DTest, SpinningWithTheInputUsedUpEndsTheRun) {
  ViewKey(ScanF7);
  int status = -1;
  try {
    View3D();
  } catch (const ProgramEnd& e) {
    status = e.Status;
  }
  FreeView3D();
  EXPECT_EQ(status, ExitStatusInputExhausted);
  EXPECT_TRUE(View3DView.Spinning);
  EXPECT_GE(View3DView.FramesDrawn, 2);
}

// F5: the eye's height and a tilt upwards typed in dialog 3 (Continue is
// its first button, F1) reach the settings and the hidden-line stage.
TEST_F(View3DTest, TheEyeDialogSetsHeightAndTilt) {
  ViewKey(ScanF5);
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("1650v");
  test::Script.push_back(test::Key(test::ScanCtrlY));
  test::TypeKeys("15vv ");
  test::Script.push_back(test::Key(test::ScanF1));
  test::Script.push_back(test::MouseAt(0, 0, false));
  ViewKey(test::ScanF10);
  Run();
  EXPECT_DOUBLE_EQ(SessionVars.Settings.EyeHeight, 1650);
  EXPECT_EQ(SessionVars.Settings.View3DTilt, -15);
  EXPECT_DOUBLE_EQ(HiddenLine.ViewEye.Y, 1650);
  EXPECT_EQ(HiddenLine.ViewElevation, -15);
  bool inEye = false;
  for (const SeenWait& w : Waits) inEye |= w.Dialog == EyeDialog;
  EXPECT_TRUE(inEye);
}

}  // namespace
}  // namespace kelvor
