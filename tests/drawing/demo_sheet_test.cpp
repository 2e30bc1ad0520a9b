// Sheets of the demo installation's structures: the demo A3 sheet of the
// Victorian plotted from the real layout, settings, title-block and logo
// files, read back through the plotter calls, through the DXF writer by
// python3-ezdxf and through an HP-GL driver by hp2xx; the demo house wall
// dimensioned at the scale its rectangle allows; views sharing one model;
// a view of the roof alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "drivers/plotters/dxf_writer.h"
#include "drivers/plotters/pen_plotters.h"
#include "model/structure_lists.h"
#include "setupdata/fixed_blocks.h"
#include "tests/calc/calc_test_support.h"
#include "tests/drawing/demo_sheet_fixture.h"
#include "tests/drawing/plot_fixture.h"
#include "tests/drawing/sheet_readers.h"
#include "tests/model/new_structure_fixtures.h"

namespace kelvor {
namespace {

using test::PlotCalls;
using Calls = std::vector<std::string>;

class DemoSheetTest : public test::NewStructureTest {
 public:
  OutputDevices Devices;
  SnapPlotDetails Snap;

  void SetUp() override {
    NewStructureTest::SetUp();
    test::StartCalculation(Top.Dir());
    test::InstallDemoSheet(Top);
    Devices = FixedBlocks.Devices;
    Snap = FixedBlocks.Misc.SnapPlot;
    InitOutputChannel();
    InitPenPlotters();
    InitDxfWriter();
    Channel.Plotters[test::PlotTest::LoggingPlotterNumber] = test::LoggingPlotter();
    FixedBlocks.Devices.DrawingFlags = {};
    InitSheetLayouts();
    PlotCalls.clear();
  }
  void TearDown() override {
    CloseOutputs();
    InitOutputChannel();
    InitSheetLayouts();
    test::FreeSheetStructure();
    FixedBlocks.Devices = Devices;
    FixedBlocks.Misc.SnapPlot = Snap;
    FreeCommonItems();
    InitBDList();
    NewStructureTest::TearDown();
  }
  void Victorian() {
    SetUpDemoType(test::DemoTypes[0]);
    test::PrepareSheetStructure(600);
  }
  // The current layout plotted on A3 through Plotter into File.
  void Render(int plotter, const std::string& file) {
    FixedBlocks.Devices.Plotter.DriverNumber = plotter;
    FixedBlocks.Devices.Plotter.Port = file;
    bool failed = true;
    RenderLayout(3, false, failed);
    EXPECT_FALSE(failed);
  }
  // Through the logging plotter without the stroke font: texts reach it as
  // labels.
  Calls RenderCalls() {
    std::filesystem::remove(Top / "KELVOR.CHR");
    PlotCalls.clear();
    Render(test::PlotTest::LoggingPlotterNumber, "PLOT.OUT");
    return PlotCalls;
  }
  static Calls Labels(const Calls& calls) {
    Calls out;
    for (const std::string& c : calls)
      if (c.rfind("LB", 0) == 0) out.push_back(c.substr(2));
    return out;
  }
  // The plotter's moves to a point within (X1, Y1)-(X2, Y2).
  static long MovesIn(const Calls& calls, double x1, double y1, double x2, double y2) {
    long n = 0;
    for (const std::string& c : calls) {
      if (c.rfind("PA", 0) != 0) continue;
      double x = std::stod(c.substr(2)), y = std::stod(c.substr(c.find(',') + 1));
      n += x >= x1 && x <= x2 && y >= y1 && y <= y2;
    }
    return n;
  }
  static bool Has(const Calls& calls, const std::string& c) {
    return std::find(calls.begin(), calls.end(), c) != calls.end();
  }
  // A layout of its title and Lines in the current directory, made current
  // and read.
  void Layout(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "Test sheet\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    test::WriteWholeFile(Top / (name + ".LAY"), text);
    SessionVars.Settings.LayoutName = name;
    bool portrait = false, landscape = false;
    ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  }
};

// Every element of the demo sheet reaches the plot: the captions of the
// three views over them, the customer's block, the title block's lines, the
// date and scale headings, the scale of the plan and base group (both
// dimensioned, the plan with the Victorian's width), and the lines of the
// views, the logo and the frame.
TEST_F(DemoSheetTest, TheDemoSheetPlotsEveryElementFromItsFiles) {
  Victorian();
  test::StoreDemoSheet();
  Calls calls = RenderCalls();
  Calls labels = Labels(calls);
  for (const char* text : {"3D view", "Plan", "Base", "Mrs J Carter", "12 Orchard Way, Oakham",
                           "Victorian conservatory", "Date:", "Scale", "HARTWELL GLAZING LTD", "Tel 01536 400100"})
    EXPECT_TRUE(Has(labels, text)) << text;
  auto scale = std::find_if(labels.begin(), labels.end(), [](const std::string& l) { return l.rfind("1:", 0) == 0; });
  ASSERT_NE(scale, labels.end());
  EXPECT_GT(std::stoi(scale->substr(2)), 0);
  // The plan's overall width: the demo Victorian is 3600 wide.
  EXPECT_TRUE(Has(labels, "3600"));
  // Each view's lines in its rectangle: the 3D view, the plan, the base.
  struct Area {
    double X1, Y1, X2, Y2;
  };
  for (const Area& a : {Area{0.04, 0.36, 0.58, 0.90}, Area{0.62, 0.67, 0.96, 0.90}, Area{0.62, 0.36, 0.96, 0.58}})
    EXPECT_GT(MovesIn(calls, a.X1 * 16800, a.Y1 * 11880, a.X2 * 16800, a.Y2 * 11880), 20) << a.X1 << "," << a.Y1;
}

// Through the DXF writer the demo sheet reads in ezdxf: every line inside
// the A3 plot area (0,0)-(16800,11880) and the four corners of the frame
// arcs of radius 5 mm, 200 units.
TEST_F(DemoSheetTest, TheDemoSheetThroughTheDxfWriterReadsInEzdxf) {
  Victorian();
  test::StoreDemoSheet();
  Render(DxfPlotterNumber, "SHEET.DXF");
  test::DxfSheet sheet;
  test::ReadDxfSheet(Top.Path, "SHEET.DXF", 16800, 11880, "200.0", sheet);
  EXPECT_EQ(sheet.Outside, 0);
  EXPECT_GT(sheet.Lines, 500);
  EXPECT_EQ(sheet.ArcsOfRadius, 4);
}

// Through the HP 7550A driver (plotter 5) hp2xx renders the sheet sized to
// its ink, which the frame bounds: 0.96 of the driver's plot area across by
// 0.94 of it up.
TEST_F(DemoSheetTest, TheDemoSheetThroughAnHpglDriverRendersInHp2xx) {
  Victorian();
  test::StoreDemoSheet();
  Render(5, "SHEET.HPG");
  double shape = 0;
  test::RenderHpglShape(Top.Path, "SHEET.HPG", shape);
  const RasterMetrics& m = Channel.Metrics;
  EXPECT_NEAR(shape, 0.96 * m.AreaWidth / (0.94 * m.AreaHeight), 0.02);
}

int RoofCalls = 0;

// The structure drawing's roof, counted: one count for every model of a
// structure with a roof.
void CountedRoof(int16_t scale, const DrawingToggles& toggles, const WindowDrawingSettings& settings, bool numbering,
                 Model3DPtr& model, bool& failed) {
  ++RoofCalls;
  DrawRoof(scale, toggles, settings, numbering, model, failed);
}

// Views whose options are equal share the model of the first: views of
// options A, A give one model, A, B two, and A, B, A two, the two of A
// drawn one after the other.
TEST_F(DemoSheetTest, ViewsOfEqualOptionsAreDrawnFromOneModel) {
  Victorian();
  WallBuilders.DrawRoof = CountedRoof;
  struct Case {
    std::vector<int> Levels;
    int Models;
  };
  for (const Case& k : {Case{{1, 1}, 1}, Case{{1, 2}, 2}, Case{{1, 2, 1}, 2}}) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < k.Levels.size(); ++i) {
      double x = 0.3 * static_cast<double>(i);
      lines.push_back("VIEW" + std::to_string(i + 1) + " " + std::to_string(x) + " 0.9 " + std::to_string(x + 0.3) +
                      " 0.1 US 1");
    }
    Layout("VIEWS", lines);
    for (std::size_t i = 0; i < k.Levels.size(); ++i)
      test::StoreBoxView(SheetLayout.Views[i], 0, 30, k.Levels[i], false);
    RoofCalls = 0;
    Calls calls = RenderCalls();
    EXPECT_EQ(RoofCalls, k.Models) << k.Levels.size() << " views";
    EXPECT_GT(std::count(calls.begin(), calls.end(), "PD"), 10 * static_cast<long>(k.Levels.size()));
  }
}

// A box that asks for the roof alone draws the first structure's roof and
// no walls: fewer lines than the whole Victorian, but lines; the whole
// Victorian after it is a model of its own.
TEST_F(DemoSheetTest, ARoofViewDrawsTheRoofAlone) {
  Victorian();
  WallBuilders.DrawRoof = CountedRoof;
  // The word comes from the layout file, and stays when its settings file
  // is read over the box.
  Layout("ROOF", {"VIEW1 0 1 1 0 US 1 ROOF"});
  test::StoreBoxView(SheetLayout.Views[0], 0, 30, 1, false);
  ASSERT_EQ(WriteLayoutSet(SheetLayout), 0);
  bool portrait = false, landscape = false;
  ASSERT_EQ(ReadSnapShotView_FT(SheetLayout, portrait, landscape), 0);
  ASSERT_EQ(ReadLayoutSet(SheetLayout), 0);
  EXPECT_EQ(SheetLayout.Views[0].ViewSet, 1);
  EXPECT_TRUE(SheetLayout.Views[0].RoofOnly);
  RoofCalls = 0;
  Calls roof = RenderCalls();
  EXPECT_EQ(RoofCalls, 0);
  Layout("WHOLE", {"VIEW1 0 1 1 0 US 1"});
  EXPECT_FALSE(SheetLayout.Views[0].RoofOnly);
  test::StoreBoxView(SheetLayout.Views[0], 0, 30, 1, false);
  Calls whole = RenderCalls();
  EXPECT_EQ(RoofCalls, 1);
  long roofLines = std::count_if(roof.begin(), roof.end(), [](const std::string& c) { return c.rfind("PA", 0) == 0; });
  long wholeLines =
      std::count_if(whole.begin(), whole.end(), [](const std::string& c) { return c.rfind("PA", 0) == 0; });
  EXPECT_GT(roofLines, 20);
  EXPECT_LT(roofLines, wholeLines);
}

// The demo house wall, 8000 wide with its gable's apex 8000 above the
// ground, seen square on and dimensioned in a rectangle of 0.8 by 0.8 of
// the A3 sheet (336 by 237.6 mm). The dimensions take 4 x 2 + 2 x 8 + 16 =
// 40 mm across and 4 x 3 + 2 x 8 + 16 = 44 mm up, leaving 296 by 193.6 mm:
// 8000 / 296 = 27.0 and 8000 / 193.6 = 41.3, so the scale is 1:42 (1:50
// with the standard scales). Its two overall dimensions are its width and
// its height. A rectangle of 0.05 by 0.05 (21 by 14.85 mm) leaves no room
// for the dimensions: no scale, and the wall undimensioned.
TEST_F(DemoSheetTest, AWallIsDimensionedAtTheScaleItsRectangleAllows) {
  SetUpDemoType(test::DemoTypes[4]);
  test::PrepareSheetStructure();
  FixedBlocks.Misc.SnapPlot.Values = {3, 2, 8, 16};
  struct Case {
    const char* View;
    bool Standard;
    Calls Labels;
  };
  const Case cases[] = {{"VIEW1 0.1 0.9 0.9 0.1 US 1", false, {"8000", "8000", "1:42"}},
                        {"VIEW1 0.1 0.9 0.9 0.1 US 1", true, {"8000", "8000", "1:50"}},
                        {"VIEW1 0.1 0.9 0.15 0.85 US 1", false, {"N/A"}}};
  for (const Case& k : cases) {
    FixedBlocks.Misc.SnapPlot.FlagsB[1] = k.Standard;
    Layout("WALL", {k.View, "SCLE1 0.1 0.06 0.3 0.02 1 X 6"});
    test::StoreBoxView(SheetLayout.Views[0], 0, 0, 1, true);
    SheetLayout.Views[0].DrawingOptions = {};
    EXPECT_EQ(Labels(RenderCalls()), k.Labels) << k.View << " " << k.Standard;
  }
}

}  // namespace
}  // namespace kelvor
