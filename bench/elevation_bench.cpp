// Window elevations redrawn, in drawings a second: the demo two-light
// casement (1200 x 1200, a mullion, two side-hung sashes, in white) with
// Georgian bars in its glass, fitted into a view of 300 x 300 pixels and
// drawn as a bar drag redraws it at every move of the mouse: the old design
// in the paper colour and the new one, its mullion a pixel over, in the
// ink. The target is 2,000 drawings a second.
#include <benchmark/benchmark.h>

#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_side.h"
#include "editors/views/view_fitting.h"
#include "model/quick_setup.h"
#include "model/setup_lookups.h"
#include "platform/graphics.h"
#include "tests/calc/window_calc_support.h"
#include "tests/model/demo_casement.h"
#include "tests/ui/ui_test_support.h"

namespace kelvor {
namespace {

// The demo glass style that names the Georgian panel.
constexpr int16_t GeorgianStyle = 2;

void BM_ElevationRedraw(benchmark::State& state) {
  test::HeadlessEgaEnv ega;
  test::DemoCalcUnits demo;
  test::TempDir dir;
  test::StartHeadlessScreen(dir.Dir());
  InitElevation();
  SetWorkView();
  ClearScreen();
  BoxList boxes;
  WindowSpec descriptor;
  test::SetUpDemoCasement(boxes, descriptor, 1);
  // Glazed as the calculation glazes it, then the Georgian bars chosen.
  bool glazingError = false;
  SetWindowQuick(boxes, descriptor, glazingError);
  for (WindowBox& b : boxes.Nodes) b.GlassUnitDetails[DetailGlassStyle] = GeorgianStyle;
  PrepareBoxPanels(boxes, descriptor);
  BoxList before, after;
  MapWindowToView(before, boxes, -1, 0, 0, 0, 20, 20, 320, 320, Screen.PixelScale);
  CopyBoxList(after, before);
  after.Nodes.front().RightX += 1;
  after.Nodes.back().LeftX += 1;
  // What one drawing of a design draws.
  platform::StartDrawingRecord();
  DrawWindowDesign(nullptr, &after, false, 1, descriptor);
  platform::StopDrawingRecord();
  std::size_t lines = 0;
  for (const platform::DrawingCall& c : platform::RecordedDrawingCalls()) lines += c.Primitive == "Line";

  bool back = false;
  for (auto _ : state) {
    if (back)
      DrawWindowDesign(&after, &before, false, 1, descriptor);
    else
      DrawWindowDesign(&before, &after, false, 1, descriptor);
    back = !back;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["drawings_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
  state.counters["lines_per_design"] = static_cast<double>(lines);
  FreeListNodes(boxes);
}

BENCHMARK(BM_ElevationRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvor
