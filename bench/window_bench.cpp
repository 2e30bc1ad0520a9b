// The window step, in windows a second: the demo casement (1200 x 1200, a
// mullion, two side-hung sashes, in white) calculated and costed over and
// over as a price grid does it, each time from the set-up of its boxes to
// its totals. A full price grid of 625 sizes wants at least 2,000 a second.
#include <benchmark/benchmark.h>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

void BM_WindowCalculation(benchmark::State& state) {
  test::DemoCalcUnits demo;
  BoxList boxes;
  WindowSpec descriptor;
  test::SetUpDemoCasement(boxes, descriptor, 1);
  descriptor.Markup = 45;
  const StyleIndexRecord style;
  for (auto _ : state) {
    ResetAllTotals();
    DoWindowBD(1, boxes, descriptor, style, -1, 0, true, true);
    benchmark::DoNotOptimize(Totals.ItemRows[0][1]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["windows_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
  state.counters["parts"] = static_cast<double>(BDList.Sequence);
  ClearBDList();
  FreeListNodes(boxes);
}

BENCHMARK(BM_WindowCalculation);

}  // namespace
}  // namespace kelvor
