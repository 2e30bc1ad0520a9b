// Price-list creation's grid calculation, in grids a second: the demo
// casement (a mullion, two side-hung sashes, in white, glazed, with the stub
// cill) calculated at every size of a full grid of 25 widths by 25 heights,
// 600 to 3000 mm by 100 each way. The target is 5 grids a second.
#include <benchmark/benchmark.h>

#include "calc/partslist/parts_list.h"
#include "editors/styles/price_list_creation.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

void BM_PriceListGrid(benchmark::State& state) {
  test::DemoCalcUnits demo;
  BoxList boxes;
  WindowSpec window;
  test::SetUpDemoCasement(boxes, window, 1);
  window.Markup = 45;
  PriceGrid grid;
  grid.FirstWidth = grid.FirstHeight = 600;
  grid.LastWidth = grid.LastHeight = 3000;
  grid.WidthStep = grid.HeightStep = 100;
  bool warned = false;
  for (auto _ : state) {
    CalculatePriceGrid(boxes, window, grid, warned);
    benchmark::DoNotOptimize(grid.Cells[25][25].Value);
  }
  state.counters["grids_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  state.counters["cells"] = grid.LastRow * grid.LastColumn;
  state.counters["price_1200x1200"] = grid.Cells[7][7].Value;
  ClearBDList();
  FreeListNodes(boxes);
}

BENCHMARK(BM_PriceListGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
