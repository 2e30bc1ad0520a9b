#pragma once
// The plotting tests: a plotter driver that only notes its calls, each as a
// short text with the operands it reads, on an A3 page of 16800 x 11880
// plotter units (40 a millimetre), plotting to a file of the test folder.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "setupdata/fixed_blocks.h"
#include "shell/session_vars.h"
#include "drawing/layout/sheet_layouts.h"
#include "tests/drawing/drawing_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/resource_file.h"
#include "ui/text_windows.h"

namespace kelvor::test {

inline std::vector<std::string> PlotCalls;

inline std::string PlotNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::round(v));
  return text;
}

inline PlotterDriver LoggingPlotter() {
  PlotterDriver d;
  d.PenDown = [] { PlotCalls.push_back("PD"); };
  d.PenUp = [] { PlotCalls.push_back("PU"); };
  d.SelectPen = [] { PlotCalls.push_back("SP" + std::to_string(Channel.PlotPen)); };
  d.PlotArc = [] {
    PlotCalls.push_back("AA" + PlotNumber(Channel.PlotX) + "," + PlotNumber(Channel.PlotY) + "," +
                        PlotNumber(Channel.PlotSweep));
  };
  d.MoveDraw = [] { PlotCalls.push_back("PA" + PlotNumber(Channel.PlotX) + "," + PlotNumber(Channel.PlotY)); };
  d.WriteLabel = [] { PlotCalls.push_back("LB" + Channel.PlotLabel.str()); };
  d.AbsoluteSize = [] {
    PlotCalls.push_back("SI" + PlotNumber(Channel.PlotX) + "," + PlotNumber(Channel.PlotY));
  };
  d.StartPlot = [](int) {
    RasterMetrics& m = Channel.Metrics;
    m.AreaWidth = 16800;
    m.AreaHeight = 11880;
    m.PageWidthMm = 420;
    m.PageLengthMm = 297;
    m.TextRows = 75;
    m.PageAspect = 420.0 / 297.0;
    return true;
  };
  return d;
}

struct PlotTest : DrawingTest {
  static constexpr int LoggingPlotterNumber = 1;

  void SetUp() override {
    DrawingTest::SetUp();
    InitOutputChannel();
    FixedBlocksInit();
    Channel.Plotters[LoggingPlotterNumber] = LoggingPlotter();
    FixedBlocks.Devices.Plotter.DriverNumber = LoggingPlotterNumber;
    FixedBlocks.Devices.Plotter.Port = "PLOT.OUT";
    PlotCalls.clear();
  }
  void TearDown() override {
    CloseOutputs();
    InitOutputChannel();
    FixedBlocksInit();
    DrawingTest::TearDown();
  }
  // Starts a plot (the device and, with Records, DRAWING.$$$) and forgets
  // the calls of the start.
  void Start(bool records = false) {
    StartPlotter(3, true, false, records);
    PlotCalls.clear();
  }
};

// Sheets plotted from layouts: the headless screen with every resource
// (the month names of the dates), and an empty layout.
struct SheetPlotTest : PlotTest {
  HeadlessEgaEnv Ega;

  void SetUp() override {
    PlotTest::SetUp();
    StartHeadlessScreen(Dir.Dir());
    InitDialogUnit();
    ASSERT_TRUE(CompileAndOpenResources(Dir, AllResourceSourceNames()));
    InitSheetLayouts();
  }
  void TearDown() override {
    InitSheetLayouts();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
    PlotTest::TearDown();
  }
};

}  // namespace kelvor::test
