#pragma once
// What the tests of the pickers, the reports and the job composition share:
// the views' headless screen with the program's own resource file and an
// empty style library in the data directory; a scripted operator whose every
// wait is noted with the dialog on the screen and its text lines, so that a
// test can read which boxes came up and what they said; a pause in the
// script, so that the next keys are read by the next box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/design/editor_state.h"
#include "editors/design/style_grid.h"
#include "editors/styles/style_library.h"
#include "model/design_selection.h"
#include "model/editor_hooks.h"
#include "platform/sound.h"
#include "tests/editors/style_library_support.h"
#include "tests/editors/view_test_support.h"
#include "tests/support/scripted_input.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor::test {

// One wait of the program for the operator: the dialog run last and the
// text lines it shows.
struct SeenWait {
  int16_t Dialog = 0;
  std::vector<std::string> Lines;
};
inline std::vector<SeenWait> Waits;

// A mouse step at x -1 stands for the middle of picture Y of the style
// grid's page as it is drawn when the step is taken.
constexpr int PictureStep = -1;

inline void NoteWaitAndStep() {
  if (!Script.empty() && !Script.front().IsKey && Script.front().X == PictureStep) {
    const PictureHit& hit = StyleGrid.Hits[static_cast<std::size_t>(Script.front().Y)];
    Script.front().X = WorkAreaLeft + (hit.Left + hit.Right) / 2;
    Script.front().Y = WorkAreaTop + (hit.Top + hit.Bottom) / 2;
  }
  SeenWait seen{Dialogs.Current, {}};
  for (const DisplayLine& line : Dialogs.TextLines.Nodes) seen.Lines.push_back(line.Text.str());
  Waits.push_back(seen);
  TakeScriptStep();
}

// The dialogs seen waiting, each once for a run of waits in it.
inline std::vector<int16_t> DialogsSeen() {
  std::vector<int16_t> seen;
  for (const SeenWait& w : Waits)
    if (seen.empty() || seen.back() != w.Dialog) seen.push_back(w.Dialog);
  return seen;
}

// The text lines of the last wait in dialog N; empty when none was seen.
inline std::vector<std::string> LinesSeenIn(int16_t n) {
  for (auto it = Waits.rbegin(); it != Waits.rend(); ++it)
    if (it->Dialog == n) return it->Lines;
  return {};
}

class PickerTest : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    platform::SoundInit();
    InitInputForms();
    InitPickListDialogs();
    InitDialogUnit();
    InitEditorShared();
    InitEditorHooks();
    DesignSelectionInit();
    OpenResourceFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CSC");
    BlankSideButtons();
    DrawScreenFrame("");
    SetWorkView();
    StartStyleLibraryUnits(Dir);
    StyleGrid = StyleGridState{};
    StartScript();
    Waits.clear();
    platform::InputExhaustedHook = NoteWaitAndStep;
  }
  void TearDown() override {
    platform::InputExhaustedHook = nullptr;
    StyleLibraryInit();
    InitEditorHooks();
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    ViewTest::TearDown();
  }

  static void Keys(const std::string& keys) { TypeKeys(keys); }
  static void PressKey(uint8_t scan) { Script.push_back(Key(scan)); }
  // Keys after a pause are read by whatever waits next.
  static void Pause() { Script.push_back(MouseAt(0, 0, false)); }
  // A click in the middle of picture I of the style grid's page.
  static void ClickPicture(int i) {
    Script.push_back(MouseAt(PictureStep, i, true));
    Script.push_back(MouseAt(PictureStep, i, false));
  }
  // A click at a point of the work area, with the right button held or not.
  static void ClickAt(int x, int y, bool right = false) {
    Script.push_back(MouseAt(x + WorkAreaLeft, y + WorkAreaTop, true, right));
    Script.push_back(MouseAt(x + WorkAreaLeft, y + WorkAreaTop, false, right));
  }
};

// The F-key scan codes beyond those of scripted_input.h.
constexpr uint8_t ScanF2 = 60, ScanF6 = 64;

}  // namespace kelvor::test
