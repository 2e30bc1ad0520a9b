#pragma once
// What the tests of the window-styles screens share: the pickers' headless
// screen and scripted operator on the demo installation's setup and style
// library, the screens' shared work objects, the working settings, the
// window tools, the parts list and the catalogue's stand-ins all fresh.
#include <filesystem>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "documents/catalogue_hooks.h"
#include "editors/styles/style_work.h"
#include "editors/window/measure_tool.h"
#include "foundation/multi_user.h"
#include "model/setup_lookups.h"
#include "shell/session_vars.h"
#include "tests/editors/picker_support.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor::test {

class StyleScreensTest : public PickerTest {
 public:
  std::filesystem::path OldCwd;
  void SetUp() override {
    PickerTest::SetUp();
    OldCwd = LoadDemoSetup(Dir);
    CopyDemoStyleLibrary(Dir);
    Env.ScratchDirectory = Dir.Dir();
    InitBDList();
    Totals = TotalSets{};
    StructureTable.DesignMode = 0;
    StyleWork = StyleWorkState{};
    InitSessionVars();
    InitEditorTools();
    InitCatalogueHooks();
  }
  void TearDown() override {
    InitCatalogueHooks();
    InitBDList();
    FreeListNodes(StyleWork.Boxes);
    CloseMultiUserFile();
    std::filesystem::current_path(OldCwd);
    PickerTest::TearDown();
  }
  // A descriptor of window-system choice N (odd glazed, even unglazed).
  static WindowSpec Choice(int16_t n) {
    WindowSpec window;
    window.SystemChoice = n;
    DecodeSystemChoice(window);
    return window;
  }
};

}  // namespace kelvor::test
