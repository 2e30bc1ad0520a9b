// The order totals of the demo Victorian's order, in order totals a second:
// its 3-facet Victorian and four windows recalculated from their stored
// designs in the demo job store, as the job header screen's totals key and
// the order documents work them out. The target is 200 a second.
#include <benchmark/benchmark.h>

#include "calc/structure/order_totals.h"
#include "jobs/job_store_check.h"
#include "tests/jobs/demo_job_support.h"

namespace kelvor {
namespace {

// The demo installation with its job store, the Victorian's order read
// into the working copy; stopped when it goes.
class DemoOrder : public test::DemoJobTest {
 public:
  DemoOrder() {
    SetUp();
    test::CopyDemoJobStore(Top);
    OrderFilesOpen open;
    const auto orders = IndexTreeEntries(OrderFiles.Index, OrderNoTree);
    ReadOrder(OrderFiles.Data, *orders.at("000001").begin());
  }
  ~DemoOrder() override { TearDown(); }
  void TestBody() override {}
};

void BM_OrderTotals(benchmark::State& state) {
  DemoOrder demo;
  uint8_t error = 0;
  for (auto _ : state) {
    OrderTotals(error);
    benchmark::DoNotOptimize(OrderTotalsRecord()[OrderGross]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["order_totals_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["gross"] = OrderTotalsRecord()[OrderGross];
  state.counters["error"] = error;
}

BENCHMARK(BM_OrderTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
