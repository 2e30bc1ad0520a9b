// The roof editors' update sequence, in updates a second: the demo
// Victorian (five roof facets round a bow of three) set up as the program
// sets up a new conservatory, then the passes a ridge rebuild asks for
// (geometry, form, the roof system's spacing on every segment with its
// rafters laid again) run over and over. The target is 100 a second.
#include <benchmark/benchmark.h>

#include "bench/demo_installation.h"
#include "editors/roof/roof_editor_state.h"
#include "editors/roof/roof_updates.h"

namespace kelvor {
namespace {

void BM_RoofUpdate(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  const uint16_t flags = RoofGeometryChanged | RoofFormRebuilt | RoofSystemSpacing;
  for (auto _ : state) {
    UpdateRoofGeometry(flags);
    benchmark::DoNotOptimize(CurrentStructure().RoofSegments.Nodes.front().Rafters.Nodes.size());
  }
  state.counters["updates_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RoofUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvor
