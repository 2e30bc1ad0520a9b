#pragma once
// The demo structures ready for their drawings: the calculation started (so
// that roofs can be calculated), the finial designs read and the roof
// drawer on the walls' hook; everything let go afterwards.
#include <filesystem>
#include <string>

#include "calc/roof/roof_driver.h"
#include "drawing/hidden_lines.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/roof/roof_state.h"
#include "drawing/walls/structure_walls.h"
#include "platform/graphics.h"
#include "platform/memory_budget.h"
#include "shell/startup_data.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor::test {

class DemoDrawingTest : public NewStructureTest {
 public:
  void SetUp() override {
    NewStructureTest::SetUp();
    StartCalculation(Top.Dir());
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/KELVOR.FIN", Top / "KELVOR.FIN");
    ReadFinialDesigns();
    ModelBuild = ModelBuildState{};
    InitRoofDrawing();
  }
  void TearDown() override {
    platform::StopDrawingRecord();
    platform::SetHeapBudget(-1);
    FreeDisplayList(HiddenLine.MainDisplayList);
    RoofDraw = RoofDrawingState{};
    FreeFinialDesigns();
    WallBuilders = WallBuilderHooks{};
    FreeCommonItems();
    InitBDList();
    NewStructureTest::TearDown();
  }
  // The roof's parts list would go to its scratch file to make room when
  // the heap runs short: let go first, the heap left with Bytes is all
  // there is.
  static void LeaveOnlyHeap(int64_t bytes) {
    InitBDList();
    platform::SetHeapBudget(platform::HeapTaken() + bytes);
  }
};

}  // namespace kelvor::test
