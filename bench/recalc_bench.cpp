// The whole recalculation of a structure, in recalculations a second: the
// demo Victorian (a bow of three facets) with its five windows, set up as
// the program sets up a new conservatory, recalculated over and over as an
// editor does after every change: the totals reset, then the windows, side
// junctions, roof, base and common items. The target is 200 a second.
#include <benchmark/benchmark.h>

#include "bench/demo_installation.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/structure/job_recalc.h"

namespace kelvor {
namespace {

void BM_RecalculateJob(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  for (auto _ : state) {
    ResetAllTotals();
    RecalculateJob(1);
    benchmark::DoNotOptimize(JobTotal(2));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["recalculations_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                   benchmark::Counter::kIsRate);
  state.counters["job_total"] = JobTotal(2);
}

BENCHMARK(BM_RecalculateJob)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvor
