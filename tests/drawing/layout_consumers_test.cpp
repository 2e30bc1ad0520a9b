// A drawing sheet read by real consumers of its output: plotted through the
// DXF writer and read by python3-ezdxf, and through an HP-GL plotter driver
// and rendered by hp2xx. The sheet: a frame of four borders with rounded
// corners 5 mm in from the sheet's 5% margins, a text and the date, on A3.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/layout/layout_renderer.h"
#include "drivers/plotters/dxf_writer.h"
#include "drivers/plotters/pen_plotters.h"
#include "tests/drawing/plot_fixture.h"
#include "tests/drawing/sheet_readers.h"

namespace kelvor {
namespace {

struct LayoutConsumersTest : test::SheetPlotTest {
  void SetUp() override {
    test::SheetPlotTest::SetUp();
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/KELVOR.CHR", Dir / "KELVOR.CHR");
    InitPenPlotters();
    InitDxfWriter();
    SessionVars.Settings.LayoutName = "FRAME";
    test::WriteWholeFile(Dir / "FRAME.LAY",
                         "Frame\r\nBORD1 0.05 0.05 0.95 0.05 1 X CL 0\r\nBORD2 0.95 0.05 0.95 0.95 1 X CL 0\r\n"
                         "BORD3 0.95 0.95 0.05 0.95 1 X CL 0\r\nBORD4 0.05 0.95 0.05 0.05 1 X CL 0\r\n"
                         "TEXT1 0.1 0.9 0.5 0.85 2 X 20 ZZ Northfield_Windows\r\nDATE1 0.6 0.9 0.9 0.85 2 20 %D%S_%N_%C%Y\r\n");
    bool portrait = false, landscape = false;
    ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  }
  void RenderOn(int plotter, const std::string& file) {
    FixedBlocks.Devices.Plotter.DriverNumber = plotter;
    FixedBlocks.Devices.Plotter.Port = file;
    bool failed = true;
    RenderLayout(3, false, failed);
    EXPECT_FALSE(failed);
  }
};

// Every line inside the A3 plot area (0,0)-(16800,11880); the four corners
// arcs of radius 5 mm, 200 units.
TEST_F(LayoutConsumersTest, TheDxfSheetReadsInEzdxf) {
  RenderOn(DxfPlotterNumber, "SHEET.DXF");
  test::DxfSheet sheet;
  test::ReadDxfSheet(Dir.Path, "SHEET.DXF", 16800, 11880, "200.0", sheet);
  EXPECT_EQ(sheet.Outside, 0);
  EXPECT_GT(sheet.Lines, 4 + 20);  // the four sides and the strokes of the texts
  EXPECT_EQ(sheet.ArcsOfRadius, 4);
}

// Through the HP 7550A driver (plotter 5): hp2xx renders the plot sized to
// its ink, which spans the frame, 0.9 of the plot area each way, so it has
// the area's shape.
TEST_F(LayoutConsumersTest, TheHpglSheetRendersInHp2xx) {
  RenderOn(5, "SHEET.HPG");
  double shape = 0;
  test::RenderHpglShape(Dir.Path, "SHEET.HPG", shape);
  const RasterMetrics& m = Channel.Metrics;
  EXPECT_NEAR(shape, static_cast<double>(m.AreaWidth) / m.AreaHeight, 0.03);
}

// The plotter set-up's options choose the sheet's outputs: the device
// unless the plot goes through the copy file, the copy MIRROR.$$$ always,
// DRAWING.$$$ with the plotter preview; for the report printer only
// DRAWING.$$$, of 18-byte records.
TEST_F(LayoutConsumersTest, ThePlotterOptionsChooseTheOutputs) {
  struct Case {
    bool Preview, ThroughCopy, ToPrinter;
    bool Device, Copy, Records;
  };
  const Case cases[] = {{false, false, false, true, true, false},
                        {true, false, false, true, true, true},
                        {false, true, false, false, true, false},
                        {false, false, true, false, false, true}};
  auto size = [this](const char* name) {
    std::error_code ec;
    auto n = std::filesystem::file_size(Dir / name, ec);
    return ec ? 0 : static_cast<long>(n);
  };
  for (const Case& k : cases) {
    for (const char* name : {"SHEET.HPG", "MIRROR.$$$", "DRAWING.$$$"}) std::filesystem::remove(Dir / name);
    FixedBlocks.Devices.DrawingFlags = {false, k.Preview, k.ThroughCopy, false};
    FixedBlocks.Devices.Plotter.DriverNumber = 5;
    FixedBlocks.Devices.Plotter.Port = "SHEET.HPG";
    bool failed = true;
    RenderLayout(3, k.ToPrinter, failed);
    EXPECT_FALSE(failed);
    CloseOutputs();
    std::string what = std::to_string(k.Preview) + std::to_string(k.ThroughCopy) + std::to_string(k.ToPrinter);
    EXPECT_EQ(size("SHEET.HPG") > 0, k.Device) << what;
    EXPECT_EQ(size("MIRROR.$$$") > 0, k.Copy) << what;
    EXPECT_EQ(size("DRAWING.$$$") > 0, k.Records) << what;
    EXPECT_EQ(size("DRAWING.$$$") % 18, 0) << what;
    if (k.Device && k.Copy) {
      EXPECT_EQ(test::ReadWholeFile(Dir / "SHEET.HPG"), test::ReadWholeFile(Dir / "MIRROR.$$$")) << what;
    }
  }
}

}  // namespace
}  // namespace kelvor
