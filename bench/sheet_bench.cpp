// The demo A3 sheet of the demo Victorian, its windows on dwarf walls of
// 600, rendered into the DXF writer, in
// sheets a second: its 3D view in perspective, its plan and base
// dimensioned at one scale, the logo drawing, the texts, the title block
// and the frame, each time from the layout and its settings file. The
// target is under 0.5 s a sheet.
#include <benchmark/benchmark.h>

#include "bench/demo_installation.h"
#include "drivers/output_channel.h"
#include "drivers/plotters/dxf_writer.h"
#include "setupdata/fixed_blocks.h"
#include "tests/drawing/demo_sheet_fixture.h"

namespace kelvor {
namespace {

void BM_SheetDemoVictorian(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  test::InstallDemoSheet(demo.Top);
  test::PrepareSheetStructure(600);
  test::StoreDemoSheet();
  InitOutputChannel();
  InitDxfWriter();
  FixedBlocks.Devices.Plotter.DriverNumber = DxfPlotterNumber;
  FixedBlocks.Devices.Plotter.Port = "SHEET.DXF";
  FixedBlocks.Devices.DrawingFlags = {};
  bool failed = false;
  for (auto _ : state) {
    RenderLayout(3, false, failed);
    if (failed) {
      state.SkipWithError("the sheet failed");
      break;
    }
  }
  state.counters["sheets_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
  CloseOutputs();
  InitOutputChannel();
  InitSheetLayouts();
  test::FreeSheetStructure();
}

BENCHMARK(BM_SheetDemoVictorian)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
