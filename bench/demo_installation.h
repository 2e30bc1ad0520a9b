#pragma once
// The demo installation as the structure tests start it, for the
// benchmarks: the demo setup, shapes and style library, a headless screen
// and a scripted operator who sets up the demo structure types.
#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "tests/calc/calc_test_support.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor::bench {

// The installation started with the demo structure Type set up in the
// current slot and a calculation ready to run; stopped when it goes.
class DemoInstallation : public test::NewStructureTest {
 public:
  explicit DemoInstallation(const test::DemoType& type) {
    SetUp();
    test::StartCalculation(Top.Dir());
    SetUpDemoType(type);
  }
  ~DemoInstallation() override {
    FreeCommonItems();
    InitBDList();
    TearDown();
  }
  void TestBody() override {}
};

}  // namespace kelvor::bench
