// Printer and plotter jobs: the report's page from the paper-lengths table,
// what a printer job sends at its start and end, the raster metrics, the
// drivers' registration, and text placed on a plot page.
#include <filesystem>

#include "drivers/page_buffers.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"
#include "tests/drivers/channel_fixture.h"

namespace kelvor {
namespace {

using test::Hex;

// A printer of the test's own: its start fills the control strings and dot
// counts as a driver does and sends a reset; its end sends a form feed.
bool TestPrinterStart() {
  PrinterControlStrings& p = Channel.Printer;
  p.NormalPitchCodes = "\x1BP";
  p.CondensedPitchCodes = "\x0F";
  p.DraftCodes = "\x1Bx0";
  p.QualityCodes = "\x1Bx1";
  p.NormalCharSuffix = "";
  p.CondensedCharSuffix = "\x08";
  Channel.Metrics.PageAspect = 0.75;
  Channel.Metrics.DrawingDotsPerColumn = 12;
  Channel.Metrics.DrawingDotsPerLine = 10.05;
  Channel.Metrics.PageDotsPerColumn = 6;
  Channel.Metrics.PageDotsPerLine = 7.5;
  OutCodes("\x1B@");
  return true;
}
bool TestPrinterEnd() {
  OutCodes("\x0C");
  return true;
}
int PageRasters = 0, DrawingRasters = 0;
bool TestPageRaster() { return ++PageRasters > 0; }
bool TestDrawingRaster() { return ++DrawingRasters > 0; }

class OutputJobsTest : public test::ChannelTest {
 protected:
  void SetUp() override {
    test::ChannelTest::SetUp();
    ReportPaperLengths& p = FixedBlocks.PaperLengths;
    for (auto& kind : p.Kinds) kind = {66, 80, 132};
    p.Kinds[2].PageLength = 0;   // kind 3
    p.Kinds[6].NormalWidth = 0;  // kind 7
    p.PageBufferSize = 66;
    FixedBlocks.Devices.Printer = Device("REPORT.PRN");
    RegisterPrinter("Test Printer", TestPrinterStart, TestPrinterEnd, TestDrawingRaster, TestPageRaster);
    FixedBlocks.Devices.Printer.DriverNumber = 1;
  }
  std::string Printed() { return test::ReadWholeFile(Dir / "REPORT.PRN"); }
};

TEST_F(OutputJobsTest, AReportKindWithoutAPageFailsAndOpensNothing) {
  for (int kind : {3, 7, 0, 23, -1}) {
    bool failed = false;
    StartReport(kind, false, failed);
    EXPECT_TRUE(failed) << kind;
    EXPECT_FALSE(std::filesystem::exists(Dir / "REPORT.PRN")) << kind;
    EXPECT_FALSE(Channel.DeviceFile.IsOpen()) << kind;
  }
  bool failed = true;
  StartReport(21, false, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Channel.PageLines, 66);
  EXPECT_EQ(Channel.LineWidth, 80);
  EXPECT_EQ(Channel.CondensedWidth, 132);
  EndPrinter();
  EXPECT_TRUE(std::filesystem::exists(Dir / "REPORT.PRN"));
}

TEST_F(OutputJobsTest, APrinterJobSendsResetInitPitchAndPrintModeThenEndCodes) {
  struct Case {
    bool draft;
    const char* ownDraft;
    const char* ownQuality;
    std::string start;  // after the reset, the init codes 27 69 and the normal pitch
  };
  const Case cases[] = {
      {true, "", "", "\x1Bx0"},                      // the driver's draft codes
      {false, "", "", "\x1Bx1"},                     // the driver's quality codes
      {true, "27 120 48 18", "", "\x1Bx0\x12"},      // the device's own draft list
      {false, "27 120 48", "27 120 49 15", "\x1Bx1\x0F"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Dir / "REPORT.PRN");
    OutputDeviceRecord& d = FixedBlocks.Devices.Printer;
    d.Codes[InitCodes] = "27 69";
    d.Codes[EndCodes] = "27 70 13";
    d.Codes[DraftCodes] = c.ownDraft;
    d.Codes[QualityCodes] = c.ownQuality;
    bool failed = true;
    StartReport(1, c.draft, failed);
    ASSERT_FALSE(failed);
    OutLine("HI");
    EndPrinter();
    EXPECT_EQ(Hex(Printed()), Hex("\x1B@\x1B\x45\x1BP" + c.start + "HI\r\n\x1B\x46\r\x0C")) << c.draft << c.ownDraft;
  }
}

TEST_F(OutputJobsTest, APrinterJobWorksOutItsRasterMetrics) {
  bool failed = true;
  StartReport(1, false, failed);
  ASSERT_FALSE(failed);
  const RasterMetrics& m = Channel.Metrics;
  // 80 columns and 66 lines: 80 x 12 = 960 and 66 x 10.05 = 663.3, up to 664
  // drawing dots; 80 x 6 = 480 and 66 x 7.5 = 495 page-raster dots.
  EXPECT_EQ(m.AreaWidth, 960);
  EXPECT_EQ(m.AreaHeight, 664);
  EXPECT_EQ(m.PageRasterWidth, 480);
  EXPECT_EQ(m.PageRasterHeight, 495);
  EXPECT_NEAR(m.UnitRatio, 960.0 / 664 / 0.75, 1e-9);
  EXPECT_NEAR(m.PageRasterUnitRatio, 480.0 / 495 / 0.75, 1e-9);
  EXPECT_NEAR(m.PageWidthMm, 203.2, 1e-9);   // 8 inches at ten characters an inch
  EXPECT_NEAR(m.PageLengthMm, 279.4, 1e-9);  // 11 inches at six lines an inch
  // Condensed print: the width and the suffix of the pitch, its codes sent.
  SetCondensedPrint(true);
  EXPECT_EQ(Channel.LineWidth, 132);
  OutText("AB");
  SetNormalPrint(false);
  EXPECT_EQ(Channel.LineWidth, 80);
  OutText("C");
  EndPrinter();
  std::string printed = Printed();
  EXPECT_EQ(Hex(printed.substr(printed.size() - 7)), Hex("\x0F" "A\x08" "B\x08" "C\x0C"));
}

TEST_F(OutputJobsTest, PrintersAreNumberedInTheOrderTheyRegister) {
  RegisterPrinter("Second", TestPrinterEnd, TestPrinterStart, TestPageRaster, TestDrawingRaster);
  ASSERT_EQ(Channel.PrinterCount, 2);
  ASSERT_EQ(CountListNodes(Channel.PrinterNameList), 2);
  const PickListNode& second = Channel.PrinterNameList.Nodes.back();
  EXPECT_EQ(second.Text.value_or(""), "Second");
  EXPECT_EQ(second.Value, 2);
  EXPECT_EQ(second.Id, 2);
  // The drawing raster is given before the page raster; the table holds the
  // page raster third.
  const PrinterDriver& column = Channel.Printers[2];
  EXPECT_EQ(column.PrinterStart, &TestPrinterEnd);
  EXPECT_EQ(column.PrinterEnd, &TestPrinterStart);
  EXPECT_EQ(column.PrinterPageRaster, &TestDrawingRaster);
  EXPECT_EQ(column.PrinterDrawingRaster, &TestPageRaster);
  // A device record naming no registered printer drives nothing.
  FixedBlocks.Devices.Printer.DriverNumber = 5;
  FixedBlocks.Devices.Printer.Codes[InitCodes] = "27 69";
  bool failed = true;
  StartReport(1, false, failed);
  OutLine("X");
  EndPrinter();
  EXPECT_EQ(Printed(), "\x1B\x45X\r\n");  // the init codes of the record, no reset, no form feed
  InitOutputChannel();
  EXPECT_EQ(Channel.PrinterCount, 0);
  EXPECT_EQ(CountListNodes(Channel.PrinterNameList), 0);
}

// A plotter of the test's own that notes each call with the operands it reads.
std::string PlotterCalls;
void NoteCall(const std::string& call) { PlotterCalls += call + ";"; }
bool TestPlotStart(int paper) {
  Channel.Metrics.AreaWidth = 23648;
  Channel.Metrics.AreaHeight = 16158;
  Channel.Metrics.TextRows = 75;
  Channel.Metrics.PageAspect = 23648.0 / 16158.0;
  NoteCall("start " + std::to_string(paper));
  OutText("IN;");
  return true;
}
std::string Number(double x) { return RealToText(x, 0, 3); }

class PlotTest : public test::ChannelTest {
 protected:
  void SetUp() override {
    test::ChannelTest::SetUp();
    PlotterCalls.clear();
    PlotterDriver driver;
    driver.PenUp = [] { NoteCall("up"); };
    driver.MoveDraw = [] { NoteCall("move " + Number(Channel.PlotX) + " " + Number(Channel.PlotY)); };
    driver.RelativeSize = [] { NoteCall("size " + Number(Channel.PlotCharSize)); };
    driver.WriteLabel = [] { NoteCall("label " + Channel.PlotLabel.str()); };
    driver.FinishPlot = [] { OutText("SP;"); };
    driver.StartPlot = TestPlotStart;
    RegisterPlotter(10, "Test Plotter", driver);
    FixedBlocks.Devices.Plotter = Device("NUL");
    FixedBlocks.Devices.Plotter.DriverNumber = 10;
  }
};

TEST_F(PlotTest, APlotPageIsAGridOfTextCellsWorkedByHand) {
  Channel.CharSuffix = "\x08";  // left from a report: a plot sends none
  StartPlotter(3, true, true, false);
  // 75 rows x 23648 / 16158 = 109.77: 109 columns; the unit ratio is 1.
  EXPECT_EQ(Channel.Metrics.TextColumns, 109);
  EXPECT_NEAR(Channel.Metrics.UnitRatio, 1.0, 1e-12);
  PlotText(10, 5, "ABC", 1.5, false);
  // x = 23648 x 11 / 111, y = 16158 x (1 - 6 / 77) = 16158 x 71 / 77.
  EXPECT_EQ(PlotterCalls, "start 3;up;move " + Number(23648.0 * 11 / 111) + " " + Number(16158.0 * 71 / 77) +
                              ";size 1.500;label ABC;");
  PlotterCalls.clear();
  // Centred: the text's length is 3 x 1.5 x 23648 / 109 plotter units.
  PlotText(0, 74, "ABC", 1.5, true);
  double length = 3 * 1.5 * 23648.0 / 109;
  EXPECT_EQ(PlotterCalls, "up;move " + Number((23648 - length) / 2) + " " + Number(16158.0 * (1 - 75.0 / 77)) +
                              ";size 1.500;label ABC;");
  PlotMoveTo(100, 200);
  EXPECT_EQ(Channel.PlotX, 100);
  EXPECT_EQ(Channel.PlotY, 200);
  EndPlotter();
  EXPECT_EQ(Mirror(), "IN;SP;");
}

TEST_F(PlotTest, APlotOnlyToItsCopiesLeavesTheDeviceUnopened) {
  FixedBlocks.Devices.Plotter = Device("LPT2");  // not set up: would ask
  FixedBlocks.Devices.Plotter.DriverNumber = 10;
  test::ScopedEnv lpt2("TQLPT2", nullptr);
  StartPlotter(1, false, true, true);
  EXPECT_TRUE(Channel.OutputOn);
  EXPECT_FALSE(Channel.DeviceFile.IsOpen());
  EndPlotter();
  EXPECT_TRUE(test::OutputDialogsSeen.empty());
  EXPECT_EQ(Mirror(), "IN;SP;");
  EXPECT_TRUE(std::filesystem::exists(Dir / DrawingFileName));
}

TEST(PageBuffers, APageBufferHoldsTheLongestPageOrFailsWhenMemoryIsShort) {
  FixedBlocksInit();
  FixedBlocks.PaperLengths.PageBufferSize = 72;
  platform::SetHeapBudget(-1);
  int64_t before = platform::HeapTaken();
  {
    PageBuffer page;
    bool failed = true;
    NewPageBuffer(page, failed);
    ASSERT_FALSE(failed);
    ASSERT_EQ(page.Lines.size(), 72u);
    EXPECT_EQ(platform::HeapTaken() - before, 72 * 141);
    page.Lines[70] = "TOTAL";
    ClearPageBuffer(page);
    EXPECT_EQ(page.Lines[70].str(), "");
    FreePageBuffer(page);
    EXPECT_EQ(platform::HeapTaken(), before);
  }
  // 72 lines of 141 bytes do not fit beside the 20480-byte reserve.
  platform::SetHeapBudget(before + 20480 + 5000);
  PageBuffer page;
  bool failed = false;
  NewPageBuffer(page, failed);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(page.Lines.empty());
  EXPECT_EQ(platform::HeapTaken(), before);
  platform::SetHeapBudget(-1);
  FixedBlocksInit();
}

}  // namespace
}  // namespace kelvor
