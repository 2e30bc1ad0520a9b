#pragma once
// The demo installation as the structure tests start it, for the
// benchmarks: the demo setup, shapes and style library, a headless screen
// and a scripted operator who sets up the demo structure types.
#include "tests/model/new_structure_fixtures.h"

namespace kelvor::bench {

class DemoInstallation : public test::NewStructureTest {
 public:
  void TestBody() override {}
};

}  // namespace kelvor::bench
