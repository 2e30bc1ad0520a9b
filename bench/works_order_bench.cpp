// The works order, in works orders a second: the demo job store's order of
// a Victorian and its windows printed whole through the job report run to
// a file, both passes, as the job header's report list prints it. The
// target is 20 a second.
#include <benchmark/benchmark.h>

#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

class WorksOrderRun : public test::DocumentTest {
 public:
  WorksOrderRun() {
    SetUp();
    UseDemoOrder("000001");
  }
  ~WorksOrderRun() override { TearDown(); }
  void TestBody() override {}
  std::size_t PrintOnce() {
    return Printed([] {
             bool printed = false, errors = false, aborted = false;
             Channel.OutputOn = true;
             PrintJobReport(ReportWorksOrder, nullptr, 1, 0, printed, errors, aborted);
           })
        .size();
  }
};

void BM_WorksOrderVictorian(benchmark::State& state) {
  WorksOrderRun run;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = run.PrintOnce();
  state.counters["works_orders_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_WorksOrderVictorian)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
