#pragma once
// The plotter drivers' tests: the channel started clean with the eleven
// plotters registered as the start-up does, and plots sent to a file of the
// test folder.
#include <filesystem>
#include <functional>
#include <string>

#include "drivers/plotters/dxf_writer.h"
#include "drivers/plotters/pen_plotters.h"
#include "shell/session_vars.h"
#include "tests/drivers/channel_fixture.h"
#include "tests/support/run_program.h"

namespace kelvor::test {

class PlotterTest : public ChannelTest {
 protected:
  static constexpr const char* PlotFile = "PLOT.OUT";

  void SetUp() override {
    ChannelTest::SetUp();
    InitPenPlotters();
    InitDxfWriter();
  }

  // The plotter device on File with driver Plotter.
  static void UsePlotter(int plotter, const std::string& file = PlotFile) {
    FixedBlocks.Devices.Plotter = Device(file);
    FixedBlocks.Devices.Plotter.DriverNumber = plotter;
  }

  // A plot on Plotter and Paper to a new PLOT.OUT and the mirror: the start,
  // Body, and the finish (or, without Finish, the outputs closed at once);
  // answers what the file holds.
  std::string Plot(int plotter, int paper, const std::function<void()>& body, bool finish = true) {
    std::filesystem::remove(Dir / PlotFile);
    UsePlotter(plotter);
    StartPlotter(paper, true, true, false);
    if (body) body();
    if (finish)
      EndPlotter();
    else
      CloseOutputs();
    return ReadWholeFile(Dir / PlotFile);
  }

  // The bytes that Operation adds after the start of a plot.
  std::string Sent(int plotter, int paper, const std::function<void()>& operation) {
    std::string start = Plot(plotter, paper, nullptr, false);
    std::string all = Plot(plotter, paper, operation, false);
    EXPECT_EQ(Hex(all.substr(0, start.size())), Hex(start)) << "plotter " << plotter;
    return all.substr(std::min(start.size(), all.size()));
  }
};

// Runs a shell command in Dir and answers its status and what it wrote,
// standard error too.
inline ProgramRun RunShell(const std::string& command, const std::string& dir) {
  return RunProgram("/bin/sh", {"-c", command + " 2>&1"}, dir, {});
}

}  // namespace kelvor::test
