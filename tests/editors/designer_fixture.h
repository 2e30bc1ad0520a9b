#pragma once
// The window designer's tests on the demo installation: the lean-to as the
// program sets it up (its front, side 3, the side worked on), or a window
// item of the demo casement system on a plan side of its own.
#include <gtest/gtest.h>

#include <string>

#include "editors/design/editor_state.h"
#include "editors/views/elevation_drawing.h"
#include "editors/window/designer_state.h"
#include "editors/window/module_tools.h"
#include "model/design_selection.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/demo_casement.h"
#include "tests/model/new_structure_fixtures.h"
#include "tests/support/scripted_input.h"

namespace kelvor::test {

class DesignerTest : public NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    InitElevation();
    DesignSelectionInit();
    InitEditorShared();
    Designer = WindowDesignerState{};
    InitBarTools();
    SetUpDemoType(DemoTypes[2]);
  }
  static PlanSide& Side(int n) {
    double direction = 0;
    return *GetPlanThetap_p(n, direction);
  }
  static Module& ModuleOf(int side, int i) { return *SideModule(Side(side), i); }

  // Side 3 of the lean-to made N modules long through the count dialog;
  // the flags it left.
  static DesignerFlags SetCount(int n) {
    DesignSelection.CurrentSide = 3;
    // Ctrl-Y clears the field the count is shown in.
    Script.push_back(Key(ScanCtrlY));
    TypeKeys(std::to_string(n) + "\n");
    DesignerFlags flags;
    SetModuleCount(flags);
    return flags;
  }

  // A window item (design mode 0) of the boxes between the grid lines, in
  // the demo casement system set up in white, the only module of the only
  // plan side.
  static Module& MakeWindowItem(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                                const std::vector<int16_t>& openers) {
    InitStructureTable();
    StructureTable.DesignMode = 0;
    Structure& st = CurrentStructure();
    PlanSide& side = NewPlanSide(st.PlanSides);
    st.SideCount = 1;
    side.OwnNumber = 1;
    BoxList boxes;
    WindowSpec descriptor;
    SetUpDemoWindow(boxes, descriptor, 1, xs, ys, openers, false);
    SetNumModules(side, 1, "", boxes, descriptor, StyleIndexRecord{});
    FreeListNodes(boxes);
    side.CurrentModule = 1;
    DesignSelection.CurrentSide = 1;
    return *SideModule(side, 1);
  }
};

}  // namespace kelvor::test
