// The roof step, in roofs a second: the demo Victorian (a bow of three
// facets), set up as the program sets up a new conservatory with its
// rafters, calculated and costed over and over, each time from clearing the
// parts list to its totals. The target is 500 a second.
#include <benchmark/benchmark.h>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "model/rafter_placement.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

// The demo installation as the structure tests start it: the demo setup,
// shapes and style library, a headless screen and a scripted operator.
class DemoInstallation : public test::NewStructureTest {
 public:
  void TestBody() override {}
};

void BM_RoofCalculation(benchmark::State& state) {
  DemoInstallation demo;
  demo.SetUp();
  Env.ScratchDirectory = demo.Top.Dir();
  InitBDList();
  DemoInstallation::SetUpDemoType(test::DemoTypes[0]);
  SetAllRafters();
  for (auto _ : state) {
    CalcRoof(1, true);
    benchmark::DoNotOptimize(Totals.ItemRows[1][1]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["roofs_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  state.counters["parts"] = static_cast<double>(BDList.Sequence);
  InitBDList();
  demo.TearDown();
}

BENCHMARK(BM_RoofCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvor
