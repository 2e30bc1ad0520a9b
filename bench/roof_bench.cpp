// The roof step, in roofs a second: the demo Victorian (a bow of three
// facets), set up as the program sets up a new conservatory with its
// rafters, calculated and costed over and over, each time from clearing the
// parts list to its totals. The target is 500 a second.
#include <benchmark/benchmark.h>

#include "bench/demo_installation.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "model/rafter_placement.h"

namespace kelvor {
namespace {

void BM_RoofCalculation(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  SetAllRafters();
  for (auto _ : state) {
    CalcRoof(1, true);
    benchmark::DoNotOptimize(Totals.ItemRows[1][1]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["roofs_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  state.counters["parts"] = static_cast<double>(BDList.Sequence);
}

BENCHMARK(BM_RoofCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvor
