// The bar optimisation, in batches a second: 500 pieces cut from the demo
// setup's bar items, optimised with the demo setup's optimisation block.
// The pieces are the bar pieces of demo windows of the casement system
// (frame, mullion, sash and bead profiles in white), sized from 600 to 2400
// mm, taken in turn until 500 are gathered from the first six bar codes
// met. The counters give the bars used and how many more that is than the
// lower bound of each group (the sum of its pieces' lengths with their saw
// cuts and allowances over the stock length, rounded up), and the waste of
// both. A batch of 500 pieces should take less than 0.1 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <set>

#include "calc/batch/bar_optimisation.h"
#include "calc/batch/batch_pieces.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/pricing.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

std::vector<OptimisationPiece> DemoPieces(std::size_t wanted, std::size_t codeCount) {
  std::vector<OptimisationPiece> pieces;
  std::set<std::string> codes;
  std::size_t count = 0;
  for (int32_t n = 0; count < wanted && n < 1000; ++n) {
    const int32_t width = 600 + (n * 370) % 1801;
    const int32_t height = 600 + (n * 530) % 1801;
    BoxList boxes;
    WindowSpec descriptor;
    test::SetUpDemoWindow(boxes, descriptor, 1, {0, width / 2, width}, {0, height}, {7, 8});
    ResetAllTotals();
    DoWindowBD(1, boxes, descriptor, StyleIndexRecord{}, -1, 0, true, true);
    for (RewindBDList(); const PartsListEntry* e = CurrentBDRecord(); NextBDRecord()) {
      if (e->Kind != EntryStockItem || e->StockItem <= 0 || !IsBarOptimisedItem(e->StockItem)) continue;
      OptimisationPiece p;
      const int64_t quantity = std::min<int64_t>(e->Quantity, static_cast<int64_t>(wanted - count));
      if (quantity <= 0 || !MakePieceRecord(*e, quantity, 1 + n, p)) continue;
      if (!codes.contains(p.BarCode.str())) {
        if (codes.size() == codeCount) continue;
        codes.insert(p.BarCode.str());
      }
      pieces.push_back(p);
      count += static_cast<std::size_t>(quantity);
    }
    ClearBDList();
    FreeListNodes(boxes);
  }
  return pieces;
}

void BM_BarOptimisation(benchmark::State& state) {
  test::DemoCalcUnits demo;
  const std::vector<OptimisationPiece> records = DemoPieces(500, 6);
  const OptimisationSettings settings = CurrentOptimisationSettings();
  OptimisedGroups groups;
  for (auto _ : state) {
    BuildOptimisedBarsFromRecords(records, groups, settings, false);
    benchmark::DoNotOptimize(groups.data());
  }
  int64_t pieces = 0, bars = 0, bound = 0;
  double stock = 0, cut = 0, boundStock = 0;
  std::set<std::string> codes;
  for (const OptimisedGroup& g : groups) {
    codes.insert(g.BarCode.str());
    pieces += static_cast<int64_t>(g.Pieces.size());
    bars += static_cast<int64_t>(GroupBars(g).size());
    double used = 0;
    for (const OptimisedPiece& p : g.Pieces) used += g.StockLength - PieceBarLength(g.StockLength, p, settings);
    const auto groupBound = static_cast<int64_t>(std::ceil(used / g.StockLength - 1e-9));
    bound += groupBound;
    stock += g.StockLength * static_cast<double>(GroupBars(g).size());
    boundStock += g.StockLength * static_cast<double>(groupBound);
    cut += used;
  }
  state.counters["batches_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["groups"] = static_cast<double>(groups.size());
  state.counters["bar_codes"] = static_cast<double>(codes.size());
  state.counters["bars"] = static_cast<double>(bars);
  state.counters["bars_over_bound"] = static_cast<double>(bars - bound);
  // The share of the stock used that is left over, and what it would be
  // with every group on its lower bound of bars.
  state.counters["waste_percent"] = stock > 0 ? (stock - cut) / stock * 100 : 0;
  state.counters["bound_waste_percent"] = boundStock > 0 ? (boundStock - cut) / boundStock * 100 : 0;
}

BENCHMARK(BM_BarOptimisation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
