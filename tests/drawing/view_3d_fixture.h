#pragma once
// The 3D view driven headless by scripted keys and clicks on the demo
// installation: the demo Victorian as the conservatory editor makes it,
// and what the view showed each time it waited with nothing left to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/hidden_lines.h"
#include "drawing/job_output.h"
#include "drawing/layout/layout_dialogs.h"
#include "drawing/layout/sheet_layouts.h"
#include "drawing/model_3d.h"
#include "drawing/view_3d.h"
#include "editors/design/editor_state.h"
#include "editors/design/plan_editor_state.h"
#include "editors/roof/job_composition.h"
#include "editors/views/design_titles.h"
#include "editors/views/plan_views.h"
#include "foundation/configuration.h"
#include "foundation/memory_blocks.h"
#include "foundation/record_file.h"
#include "model/design_library.h"
#include "model/design_selection.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "platform/sound.h"
#include "shell/session_vars.h"
#include "tests/model/new_structure_fixtures.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor::test {

inline constexpr uint8_t ScanF2 = 60, ScanF4 = 62, ScanF5 = 63, ScanF6 = 64, ScanF7 = 65, ScanF8 = 66, ScanF9 = 67, ScanF11 = 0x85;

// What the view showed each time it waited with nothing left to read.
struct SeenWait {
  int16_t BuiltLevel;
  int16_t Level;
  int Frames;
  int16_t Dialog;
  bool Drawn;  // a drawing with lines stood in memory
};
inline std::vector<SeenWait> Waits;

inline void NoteWaitAndStep() {
  const DisplayList* list = HiddenLine.MainDisplayList.get();
  Waits.push_back({View3DView.BuiltLevel, SessionVars.Settings.DetailLevel, View3DView.FramesDrawn, Dialogs.Current,
                   list && !list->Entities.empty()});
  test::TakeScriptStep();
}

// A key the view reads on its own: the view flushes the keyboard after
// every command, so each comes in a step of its own (the mouse step after
// it only makes the next wait).
inline void ViewKey(uint8_t scan, uint8_t ch = 0) {
  test::Script.push_back(test::Key(scan, ch));
  test::Script.push_back(test::MouseAt(0, 0, false));
}

class View3DTest : public test::NewStructureTest {
 public:
  void SetUp() override {
    test::NewStructureTest::SetUp();
    InitPlanView();
    InitEditorShared();
    DesignSelectionInit();
    DesignLibraryInit();
    AllowFileGrowth();
    ASSERT_EQ(CreateDesignLibrary(Top.Dir()), 0);
    platform::SoundInit();
    InitJobComposition();
    InitHiddenLine();
    SetViewAspect();
    InitJobOutput();
    InitView3D();
    InitLayoutDialogs();
    InitSheetLayouts();
    Env.OpeningLevel3D = 1;
    Env.FallbackLevel3D = 3;
    Env.LowMemoryMode = false;
    SetUpDemoType(test::DemoTypes[0]);  // the Victorian, in conservatory design
    BlankSideButtons();
    DrawScreenFrame("");
    SetWorkView();
    Waits.clear();
    platform::InputExhaustedHook = NoteWaitAndStep;
  }
  void TearDown() override {
    FreeView3D();
    PlanEditor = PlanEditorState{};
    platform::SetHeapBudget(-1);
    InitSheetLayouts();
    InitView3D();
    InitJobComposition();
    DesignLibraryInit();
    test::NewStructureTest::TearDown();
  }
  // The view run until it is left; its answer.
  static uint8_t Run() {
    try {
      return View3D();
    } catch (const ProgramEnd& e) {
      ADD_FAILURE() << "the run ended with status " << e.Status;
    } catch (const FatalExit&) {
      ADD_FAILURE() << "a fatal error";
    }
    FreeView3D();
    return 0;
  }
  // Pixels of Colour inside the work area of the shown page.
  static int WorkPixels(int colour) {
    const auto page = platform::PagePixels(Screen.ShowPage);
    const int width = platform::GetMaxX() + 1;
    int n = 0;
    for (int y = WorkAreaTop + 2; y < platform::GetMaxY() - Screen.BottomBarHeight - 12; ++y)
      for (int x = WorkAreaLeft + 2; x < platform::GetMaxX() - Screen.SideBarWidth - 14; ++x)
        n += page[static_cast<std::size_t>(y * width + x)] == colour;
    return n;
  }
};

}  // namespace kelvor::test
