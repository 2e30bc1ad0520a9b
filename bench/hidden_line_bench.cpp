// The hidden-line view, in views a second: the projection and the full
// hidden-line drawing (perspective, detail level 5) of the demo Victorian's
// walls, windows and roof (calculated, so that its ridges carry their
// cresting) as DrawStructure builds them, the windows on dwarf walls of 600
// as an operator would design them, with the setup values the drawing reads
// refreshed first, over and over. The target is 50 a second
// (under 20 ms a view). Beside it, how many times a second the model of
// those walls and windows is built, its values refreshed each time, as the
// 3D view does before every redraw.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/demo_installation.h"
#include "calc/roof/roof_driver.h"
#include "drawing/drawing_values.h"
#include "drawing/hidden_lines.h"
#include "drawing/model_3d.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/view_options.h"
#include "drawing/walls/structure_walls.h"
#include "model/structures.h"
#include "shell/startup_data.h"

namespace kelvor {
namespace {

// The demo Victorian's windows on dwarf walls of 600; its roof calculated
// and drawn with the walls, with the demo finial and cresting designs.
void PrepareVictorian(const bench::DemoInstallation& demo) {
  std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/KELVOR.FIN", demo.Top / "KELVOR.FIN",
                             std::filesystem::copy_options::overwrite_existing);
  ReadFinialDesigns();
  InitRoofDrawing();
  CalcRoof(1, true);
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (int32_t i = 1; i <= side.ModuleCount; ++i)
      if (Module* m = SideModule(side, i)) m->Height = 600;
}

// Detail level 5 with the brickwork.
DrawingToggles WallToggles() {
  DrawingToggles toggles{};
  SetDetailLevel(5, toggles);
  toggles[4] = 1;
  return toggles;
}

void BM_DrawStructureVictorian(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  PrepareVictorian(demo);
  const DrawingToggles toggles = WallToggles();
  Model3DPtr model;
  bool failed = false;
  for (auto _ : state) {
    RefreshDrawingValues();
    DrawStructure(toggles, SetupDrawingSettings(), model, failed);
    if (failed || !model) {
      state.SkipWithError("the model did not build");
      return;
    }
  }
  state.counters["models_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
  state.counters["edges"] = static_cast<double>(model->Edges.size());
}

void BM_HiddenLineVictorian(benchmark::State& state) {
  bench::DemoInstallation demo(test::DemoTypes[0]);
  InitHiddenLine();
  SetViewAspect();
  PrepareVictorian(demo);
  const DrawingToggles toggles = WallToggles();
  Model3DPtr model;
  bool failed = false;
  RefreshDrawingValues();
  DrawStructure(toggles, SetupDrawingSettings(), model, failed);
  if (failed || !model) {
    state.SkipWithError("the model did not build");
    return;
  }
  ResetViewEye();
  HiddenLine.ViewElevation = 15;
  BuildViewMatrix(HiddenLine.ViewEye, HiddenLine.CameraMatrix);
  HiddenLine.ViewMatrix = HiddenLine.CameraMatrix;
  bool outOfMemory = false, cancelled = false;
  for (auto _ : state) {
    ProjectModel(model.get(), toggles[ToggleParallel] != 0);
    HiddenLineView(model.get(), HiddenLine.MainDisplayList, toggles, false, outOfMemory, cancelled);
    benchmark::DoNotOptimize(HiddenLine.MainDisplayList->Entities.size());
  }
  if (outOfMemory || cancelled) state.SkipWithError("the view did not finish");
  state.counters["views_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  state.counters["edges"] = static_cast<double>(model->Edges.size());
  state.counters["groups"] = static_cast<double>(model->Groups.size());
  state.counters["lines"] = static_cast<double>(HiddenLine.MainDisplayList->Entities.size());
  InitHiddenLine();
}

BENCHMARK(BM_DrawStructureVictorian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenLineVictorian)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
