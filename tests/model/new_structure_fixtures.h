#pragma once
// New structures on the demo installation as the program makes them: the
// demo setup, shapes and style library, the program's resource file, a
// headless screen on which the set-up's dialogs run, and a scripted
// operator who answers them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/styles/style_defaults.h"
#include "editors/styles/style_library.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "model/editor_hooks.h"
#include "model/module_systems.h"
#include "model/shape_search.h"
#include "model/structure_setup.h"
#include "shell/session_vars.h"
#include "tests/editors/style_library_support.h"
#include "tests/model/structure_fixtures.h"
#include "tests/support/scripted_input.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor::test {

// The demo structure types, in the order of the setup file, with the design
// mode of their kind, their place in the type list of that kind and the
// keys the operator presses for their size: the Victorian's bow of 3
// facets, the bay's side count taken as it is offered (5).
struct DemoType {
  const char* Name;
  int32_t Type;
  uint8_t Mode;
  int32_t ListPosition;
  const char* Sizes;
  bool HasRoof;
};
inline const std::vector<DemoType> DemoTypes = {
    {"Victorian", 1, 5, 1, "3", true}, {"Edwardian", 2, 5, 2, "", true}, {"lean-to", 3, 5, 3, "", true},
    {"bay", 4, 8, 1, "", false},       {"house", 5, 2, 1, "", false},
};

class NewStructureTest : public StructureTest {
 public:
  HeadlessEgaEnv Ega;

  void SetUp() override {
    StructureTest::SetUp();
    CompileDemoShapes();
    StartHeadlessScreen(Top.Dir());
    InitInputForms();
    InitPickListDialogs();
    InitDialogUnit();
    OpenResourceFile(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CSC");
    SetWorkView();
    // The demo style library in the data directory, its services given to
    // the design model.
    CloseMultiUserFile();
    RecordFilesInit();
    StyleLibraryInit();
    CopyDemoStyleLibrary(Top);
    InitSessionVars();
    InitStructureSetup();
    InitModuleSystems();
    InitEditorHooks();
    InitStyleDefaults();
    StartScript();
  }
  void TearDown() override {
    platform::InputExhaustedHook = nullptr;
    InitEditorHooks();
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
    StructureTest::TearDown();
  }

  static void Keys(const std::string& keys) { TypeKeys(keys); }

  // The keys that pick the type from its list (which starts at the last
  // type picked of its kind) and answer its size dialog.
  static std::string AnswersFor(const DemoType& t) {
    const std::size_t kind = IsHouseMode(t.Mode) ? 0 : IsConservatoryMode(t.Mode) ? 1 : 2;
    const int32_t from = SessionVars.Settings.DesignSelectionSettings[kind];
    std::string keys = t.ListPosition >= from ? std::string(static_cast<std::size_t>(t.ListPosition - from), 'v')
                                              : std::string(static_cast<std::size_t>(from - t.ListPosition), '^');
    keys += "\n";
    if (t.Type == 4 || *t.Sizes) keys += std::string(t.Sizes) + "\n";
    return keys;
  }

  // The structure of demo type T made as the operator makes it.
  static void SetUpDemoType(const DemoType& t) {
    StructureTable.DesignMode = t.Mode;
    Keys(AnswersFor(t));
    NewStructureFromType([] {});
  }
};

}  // namespace kelvor::test
