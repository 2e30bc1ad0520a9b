// The window step, in windows a second: the demo casement (1200 x 1200, a
// mullion, two side-hung sashes, in white) calculated and costed over and
// over as a price grid does it, each time from the set-up of its boxes to
// its totals. A full price grid of 625 sizes wants at least 2,000 a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "jobs/order_discounts.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

// The demo setup loaded into the tables.
void LoadDemoSetup() {
  platform::SetHeapBudget(-1);
  MathsInit();
  SetupFileInit();
  SetupTablesInit();
  TextListsInit();
  FixedBlocksInit();
  InitStructureTable();
  InitBDList();
  ClearOrderDiscounts();
  Env.SetupDirectory = std::string(KELVOR_SOURCE_DIR) + "/data/demo/";
  SetupReader in;
  platform::ReadTextLines(Env.SetupDirectory + SetupFileName, in.Lines);
  LoadSetupLines(in);
  AfterSetupLoad();
}

void BM_WindowCalculation(benchmark::State& state) {
  LoadDemoSetup();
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
