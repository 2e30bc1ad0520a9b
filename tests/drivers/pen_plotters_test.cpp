// The ten pen plotters: the bytes of every operation in each dialect, the
// start and finish of each plotter on each paper, the page metrics, the
// plotter list, and real plots rendered by hp2xx.
#include <sstream>

#include "tests/drivers/plotter_fixture.h"

namespace kelvor {
namespace {

using test::Hex;

// Runs drivers 1 to 10 against a file in the test folder and compares the bytes sent, or the page
// metrics left behind, with tables of expected values. Operands travel through the shared Channel:
// a test sets fields such as PlotX or PlotPen, then calls a procedure of CurrentPlotter that takes
// no arguments. A start has to come before the operations, because it sets the area from which
// plotter 7 works out its coordinates. The fixture's Plot begins with a new file and Sent cuts the
// start's bytes away, while the tests that open the outputs themselves add to the file already
// there.
class PenPlottersTest : public test::PlotterTest {};

// The plotters that send the reference member's drawing commands; the others
// are 3 and 4 (DXY-GL, a "^" before every command; 4 counts 1/10 mm), 8 (OCE,
// zeros written) and 7 (CalComp, whole numbers from a centred origin).
constexpr int ReferenceDialect[] = {1, 2, 5, 6, 9, 10};

// Each row is one operation with its operands, sent to all ten pen plotters: six must give the
// reference string, and 3, 4, 7 and 8 have a column each. Sent makes two plots, one without the
// operation and one with it, and answers only the bytes that the second has beyond the first.
TEST_F(PenPlottersTest, EachOperationSendsItsCommandInEachDialect) {
  struct Case {
    const char* what;
    // A pointer to a member of PlotterDriver, so that a row can name any operation and the loop
    // can call it on whichever driver is current.
    PlotterProc PlotterDriver::*operation;
    // For AbsoluteSize x and y are not a position but the two sizes, as in the rows with 200 and
    // 100. Operands that an operation does not use stay at zero or empty.
    double x, y, sweep;
    int pen;
    std::string label;
    double size;
    std::string reference, dxy1100, dxy880, oce, calcomp;
  };
  // The CalComp on paper 3 (area 13560 x 9660) moves every point by half
  // the area: 6780 across and 4830 up.
  const Case cases[] = {
      {"pen down", &PlotterDriver::PenDown, 0, 0, 0, 0, "", 0, "PD;", "^PD;", "^PD;", "PD;", "PD;"},
      {"pen up", &PlotterDriver::PenUp, 0, 0, 0, 0, "", 0, "PU;", "^PU;", "^PU;", "PU;", "PU;"},
      {"pen 3", &PlotterDriver::SelectPen, 0, 0, 0, 3, "", 0, "SP3;", "^SP3;", "^SP3;", "SP3;", "SP3;"},
      {"pen 0", &PlotterDriver::SelectPen, 0, 0, 0, 0, "", 0, "SP;", "^SP;", "^SP;", "SP0;", "SP0;"},
      // 1234.56 - 6780 = -5545.44; 20.04 - 4830 = -4809.96.
      {"move", &PlotterDriver::MoveDraw, 1234.56, 20.04, 0, 0, "", 0, "PA1234.6,20.0;", "^PA1234.6,20.0;",
       "^PA1234.6,20.0;", "PA1234.6,20.0;", "PA-5545,-4810;"},
      // 150.25 and the bias of 1e-8 round up; 150.25 - 4830 = -4679.75.
      {"move on the y axis", &PlotterDriver::MoveDraw, 0, 150.25, 0, 0, "", 0, "PA,150.3;", "^PA,150.3;",
       "^PA,150.3;", "PA0.0,150.3;", "PA-6780,-4680;"},
      {"move to the CalComp's centre", &PlotterDriver::MoveDraw, 6780, 4830, 0, 0, "", 0, "PA6780.0,4830.0;",
       "^PA6780.0,4830.0;", "^PA6780.0,4830.0;", "PA6780.0,4830.0;", "PA0,0;"},
      // 500 - 6780 = -6280; 0 - 4830 = -4830.
      {"arc", &PlotterDriver::PlotArc, 500, 0, -45, 0, "", 0, "AA500.0,,-45.0;", "^AA500.0,,-45.0;",
       "^AA500.0,,-45.0;", "AA500.0,0.0,-45.0;", "AA-6280,-4830,-45;"},
      {"arc about the origin", &PlotterDriver::PlotArc, 0, 0.0004, 90, 0, "", 0, "AA,,90.0;", "^AA,,90.0;",
       "^AA,,90.0;", "AA0.0,0.0,90.0;", "AA-6780,-4830,90;"},
      {"label", &PlotterDriver::WriteLabel, 0, 0, 0, 0, "KELVOR", 0, "LBKELVOR\x03", "^LBKELVOR\x03",
       "^LBKELVOR\x03", "LBKELVOR\x03", "LBKELVOR\x03"},
      // The terminator inside a label would end it there: it is left out.
      {"label holding the terminator", &PlotterDriver::WriteLabel, 0, 0, 0, 0, "AB\x03" "CD\x03", 0, "LBABCD\x03",
       "^LBABCD\x03", "^LBABCD\x03", "LBABCD\x03", "LBABCD\x03"},
      // 0.75 x 2 and 1.5 x 2; 0.75 x 1 = 0.75 rounds up to 0.8.
      {"relative size 2", &PlotterDriver::RelativeSize, 0, 0, 0, 0, "", 2, "SR1.5,3.0;", "^SR1.5,3.0;",
       "^SR1.5,3.0;", "SR1.5,3.0;", "SR1.5,3.0;"},
      {"relative size 1", &PlotterDriver::RelativeSize, 0, 0, 0, 0, "", 1, "SR0.8,1.5;", "^SR0.8,1.5;",
       "^SR0.8,1.5;", "SR0.8,1.5;", "SR0.8,1.5;"},
      // 200 x 0.0025 x 0.67 = 0.335, 100 x 0.0025 x 0.8 = 0.2; in 1/10 mm
      // 200 x 0.01 x 0.67 = 1.34, 100 x 0.01 x 0.8 = 0.8.
      {"absolute size 200, 100", &PlotterDriver::AbsoluteSize, 200, 100, 0, 0, "", 0, "SI0.3350,0.2000;",
       "^SI0.3350,0.2000;", "^SI1.3400,0.8000;", "SI0.3350,0.2000;", "SI0.3350,0.2000;"},
      // 100 x 0.0025 x 0.67 = 0.1675, 150 x 0.0025 x 0.8 = 0.3; 100 x 0.01 x
      // 0.67 = 0.67, 150 x 0.01 x 0.8 = 1.2.
      {"absolute size 100, 150", &PlotterDriver::AbsoluteSize, 100, 150, 0, 0, "", 0, "SI0.1675,0.3000;",
       "^SI0.1675,0.3000;", "^SI0.6700,1.2000;", "SI0.1675,0.3000;", "SI0.1675,0.3000;"},
  };
  for (const Case& c : cases) {
    // The operands are set inside the body, after the start, and again for each plotter. That
    // matters because plotter 7 changes PlotX and PlotY in place: a value left from its run would
    // reach the next one already shifted. Paper 3 is used throughout, since the CalComp column is
    // worked out from that paper's area.
    auto send = [&](int plotter) {
      return Sent(plotter, 3, [&] {
        Channel.PlotX = c.x;
        Channel.PlotY = c.y;
        Channel.PlotSweep = c.sweep;
        Channel.PlotPen = static_cast<int16_t>(c.pen);
        Channel.PlotLabel = c.label;
        Channel.PlotCharSize = c.size;
        (CurrentPlotter().*c.operation)();
      });
    };
    // Both sides are compared as hex so that control bytes, such as the 03 that ends a label, can
    // be read when a row fails.
    for (int plotter : ReferenceDialect) EXPECT_EQ(Hex(send(plotter)), Hex(c.reference)) << c.what << ", " << plotter;
    EXPECT_EQ(Hex(send(3)), Hex(c.dxy1100)) << c.what;
    EXPECT_EQ(Hex(send(4)), Hex(c.dxy880)) << c.what;
    EXPECT_EQ(Hex(send(8)), Hex(c.oce)) << c.what;
    EXPECT_EQ(Hex(send(7)), Hex(c.calcomp)) << c.what;
  }
}

// A move on plotter 7 subtracts half the area from PlotX and PlotY and leaves the results there.
// The rows therefore check the operands after the move as well as the bytes sent.
TEST_F(PenPlottersTest, TheCalCompMovesTheOperandsToItsCentredOriginInPlace) {
  struct Case {
    int paper;
    double x, y;
    std::string sent;
    // What PlotX and PlotY hold after the move. The areas are even numbers, so their halves are
    // whole and the doubles can be compared exactly.
    double movedX, movedY;
  };
  const Case cases[] = {
      {3, 7000, 5000, "PA220,170;", 220, 170},              // 7000 - 13560 / 2, 5000 - 9660 / 2
      {2, 100, 100, "PA-10180,-7160;", -10180, -7160},      // 100 - 20560 / 2, 100 - 14520 / 2
      {4, 0, 0, "PA-2700,-4830;", -2700, -4830},            // paper 4 stands upright: 5400 x 9660
      {1, 30240, 21520, "PA15120,10760;", 15120, 10760},    // the far corner of 30240 x 21520
  };
  for (const Case& c : cases) {
    // Sent closes the outputs without a finish, so the PA0,0 that plotter 7 sends when a plot ends
    // does not appear among these bytes.
    std::string sent = Sent(7, c.paper, [&] {
      Channel.PlotX = c.x;
      Channel.PlotY = c.y;
      CurrentPlotter().MoveDraw();
    });
    EXPECT_EQ(sent, c.sent) << c.paper;
    EXPECT_EQ(Channel.PlotX, c.movedX) << c.paper;
    EXPECT_EQ(Channel.PlotY, c.movedY) << c.paper;
  }
  // PlotMoveTo sets both operands before every move, so the shift is made
  // once for each point.
  std::string sent = Sent(7, 3, [] {
    PlotMoveTo(7000, 5000);
    // The same point again: had the second shift started from the operands the first one left, it
    // would send 220 - 6780 = -6560 and 170 - 4830 = -4660 instead of 220,170.
    PlotMoveTo(7000, 5000);
  });
  EXPECT_EQ(sent, "PA220,170;PA220,170;");
}

// With no body, a plot is just its start followed by its finish, so each string holds both in
// full. Rotation adds DI0,1 as the last command of a start, except on plotter 10 with paper 5,
// where the start sends nothing at all and only the finish remains.
TEST_F(PenPlottersTest, EachPlotterStartsAndFinishesInItsOwnWay) {
  struct Case {
    int plotter, paper;
    bool rotate;
    std::string stream;
  };
  // The length is given because the fifth byte is zero: built from the pointer alone, the string
  // would end after four bytes.
  const std::string ibmSwitch("\x1B\x5B\x4B\x03\x00\x01\x31\x03", 8);
  const Case cases[] = {
      {10, 1, false, "IN;PS2;IN;SP;"},
      {10, 2, false, "IN;PS2;IN;SP;"},
      {10, 3, false, "IN;PS3;IN;SP;"},
      {10, 4, true, "IN;PS4;DI0,1;IN;SP;"},
      {10, 5, true, "IN;SP;"},  // an unknown paper starts nothing
      {9, 1, false, ibmSwitch + "IN;PS4;IN;SP;"},
      {9, 3, true, ibmSwitch + "IN;PS4;DI0,1;IN;SP;"},
      {8, 4, false, "IN;PS4;IN;SP;"},
      {8, 1, false, "IN;PS3;IN;SP;"},
      {7, 3, false, "\x1B.(;IN;SC;PU;VS60;PU;PA0,0;SP;\x0C"},
      {7, 1, true, "\x1B.(;IN;SC;PU;VS60;DI0,1;PU;PA0,0;SP;\x0C"},
      // P1 at -17300, -11880; P2 at 33640 - 17300 = 16340, 23760 - 11880 = 11880.
      {6, 1, false, "IN;PS33640,23760;IP-17300,-11880,16340,11880;SC0,1,0,1,2;IN;SC0,1,0,1,2;SP;"},
      {6, 2, false, "IN;PS23760,16800;IP-12360,-8400,11400,8400;SC0,1,0,1,2;IN;SC0,1,0,1,2;SP;"},
      {6, 3, false, "IN;PS16800,11880;IP-8880,-5940,7920,5940;SC0,1,0,1,2;IN;SC0,1,0,1,2;SP;"},
      {6, 4, true, "IN;PS11880,8400;IP-5940,-4680,5940,3720;SC0,1,0,1,2;DI0,1;IN;SC0,1,0,1,2;SP;"},
      {6, 0, false, "IN;PS33640,23760;IP-17300,-11880,16340,11880;SC0,1,0,1,2;IN;SC0,1,0,1,2;SP;"},
      {5, 4, false, "IN;PS4;IN;SP;"},
      {5, 2, true, "IN;PS3;DI0,1;IN;SP;"},
      {4, 4, true, "^IN;^PS4;^DI0,1;^IN;^SP;"},
      {4, 1, false, "^IN;^PS3;^IN;^SP;"},
      {3, 2, true, "^IN;^PS3;^DI0,1;^IN;^SP;"},
      {3, 4, false, "^IN;^PS4;^IN;^SP;"},
      {2, 3, false, "IN;PS3;IN;SP;"},
      {2, 4, true, "IN;PS4;DI0,1;IN;SP;"},
      {1, 1, false, "IN;PS3;IN;SP;"},
      {1, 4, false, "IN;PS4;IN;SP;"},
  };
  for (const Case& c : cases) {
    // The start reads this setting when it decides on DI0,1, so it has to be set before Plot. It
    // is shared and stays as it was last set, which is why every row sets it, the unrotated ones
    // too.
    SessionVars.Settings.RotatePlot = c.rotate;
    std::string stream = Plot(c.plotter, c.paper, nullptr);
    EXPECT_EQ(Hex(stream), Hex(c.stream)) << c.plotter << " on paper " << c.paper;
    // Plot turns on the mirror beside the device, and the copy must match the device's file byte
    // for byte.
    EXPECT_EQ(Hex(Mirror()), Hex(stream)) << c.plotter << " on paper " << c.paper;
  }
}

// A start sets the area in plotter units and the page in millimetres, and the text grid and unit
// ratio follow from them. The two need not agree: plotter 2 on paper 3 has an area of 15000 x
// 10000, a ratio of 1.5, but a page aspect of 1.463587, so its unit ratio is about 1.025.
TEST_F(PenPlottersTest, StartSetsThePageMetricsOfEachPlotterAndPaper) {
  struct Case {
    int plotter, paper;
    int32_t width, height;
    double aspect, widthMm, lengthMm;
    int32_t columns;  // the whole part of 75 x aspect (+ 0.0001)
    // What StartPlot answers for the paper. False does not mean that nothing was set: plotter 1 on
    // paper 0 answers false, yet gets the same metrics as on paper 3. Plotter 6 answers true even
    // for paper 9, with the page of paper 1.
    bool known;
  };
  // Units differ between plotters: 4 has 2700 units over 270 mm, 10 to the millimetre, where 3 has
  // 11040 over 276 mm, 40 to the millimetre.
  const Case cases[] = {
      {10, 1, 23648, 16158, 1.463572, 591.21, 403.95, 109, true},
      {10, 2, 23648, 16158, 1.463572, 591.21, 403.95, 109, true},
      {10, 3, 16158, 11040, 1.463587, 403.95, 276, 109, true},
      {10, 4, 11040, 7721, 1.429867, 276, 193.025, 107, true},
      {9, 1, 10870, 7600, 1.430263, 271.75, 190, 107, false},
      {9, 3, 10870, 7600, 1.430263, 271.75, 190, 107, true},
      {9, 4, 10870, 7600, 1.430263, 271.75, 190, 107, false},
      // The OCE's area is its page at 40 units a millimetre: 276 x 40 =
      // 11040, 190 x 40 = 7600, 399 x 40 = 15960.
      {8, 4, 11040, 7600, 276.0 / 190, 276, 190, 108, true},
      {8, 3, 15960, 11040, 399.0 / 276, 399, 276, 108, true},
      {8, 1, 15960, 11040, 399.0 / 276, 399, 276, 108, false},
      {8, 6, 15960, 11040, 399.0 / 276, 399, 276, 108, false},
      // The CalComp and the DPX: the page is the area / 40; 75 x 30240 /
      // 21520 = 105.39, 75 x 20560 / 14520 = 106.20, 75 x 13560 / 9660 =
      // 105.28, 75 x 5400 / 9660 = 41.93.
      {7, 1, 30240, 21520, 30240.0 / 21520, 756, 538, 105, true},
      {7, 2, 20560, 14520, 20560.0 / 14520, 514, 363, 106, true},
      {7, 3, 13560, 9660, 13560.0 / 9660, 339, 241.5, 105, true},
      {7, 4, 5400, 9660, 5400.0 / 9660, 135, 241.5, 41, true},
      // 75 x 33640 / 23760 = 106.19, 75 x 23760 / 16800 = 106.07, 75 x
      // 16800 / 11880 = 106.06, 75 x 11880 / 8400 = 106.07.
      {6, 1, 33640, 23760, 33640.0 / 23760, 841, 594, 106, true},
      {6, 2, 23760, 16800, 23760.0 / 16800, 594, 420, 106, true},
      {6, 3, 16800, 11880, 16800.0 / 11880, 420, 297, 106, true},
      {6, 4, 11880, 8400, 11880.0 / 8400, 297, 210, 106, true},
      {6, 9, 33640, 23760, 33640.0 / 23760, 841, 594, 106, true},
      {5, 4, 10870, 7600, 1.430263, 271.75, 190, 107, true},
      {5, 3, 15970, 10870, 1.469181, 399.25, 271.75, 110, true},
      {5, 1, 15970, 10870, 1.469181, 399.25, 271.75, 110, false},
      {5, 5, 15970, 10870, 1.469181, 399.25, 271.75, 110, false},
      {4, 4, 2700, 1920, 1.40625, 270, 192, 105, true},
      {4, 3, 3800, 2700, 1.407407, 380, 270, 105, true},
      {4, 2, 3800, 2700, 1.407407, 380, 270, 105, false},
      {3, 4, 11040, 7721, 1.429867, 276, 193.025, 107, true},
      {3, 3, 16158, 11040, 1.463587, 403.95, 276, 109, true},
      {3, 1, 16158, 11040, 1.463587, 403.95, 276, 109, false},
      {2, 4, 10000, 7000, 1.429867, 276, 193.025, 107, true},
      {2, 3, 15000, 10000, 1.463587, 403.95, 276, 109, true},
      {2, 2, 15000, 10000, 1.463587, 403.95, 276, 109, false},
      {1, 4, 11040, 7721, 1.429867, 276, 193.025, 107, true},
      {1, 3, 16158, 11040, 1.463587, 403.95, 276, 109, true},
      {1, 0, 16158, 11040, 1.463587, 403.95, 276, 109, false},
  };
  for (const Case& c : cases) {
    std::ostringstream what;
    what << "plotter " << c.plotter << " on paper " << c.paper;
    // Cleared for each row, so that a field the start fails to set cannot pass with the value of
    // the row before.
    Channel.Metrics = RasterMetrics{};
    UsePlotter(c.plotter);
    StartPlotter(c.paper, true, false, false);
    const RasterMetrics& m = Channel.Metrics;
    EXPECT_EQ(m.AreaWidth, c.width) << what.str();
    EXPECT_EQ(m.AreaHeight, c.height) << what.str();
    EXPECT_EQ(m.TextRows, 75) << what.str();
    EXPECT_NEAR(m.PageAspect, c.aspect, 1e-9) << what.str();
    EXPECT_NEAR(m.PageWidthMm, c.widthMm, 1e-9) << what.str();
    EXPECT_NEAR(m.PageLengthMm, c.lengthMm, 1e-9) << what.str();
    EXPECT_EQ(m.TextColumns, c.columns) << what.str();
    // The cast keeps this from being a whole-number division: 23648 / 16158 would give 1 before
    // the aspect is applied.
    EXPECT_NEAR(m.UnitRatio, c.width / static_cast<double>(c.height) / c.aspect, 1e-6) << what.str();
    // StartPlotter's call leaves no answer to look at here, so the driver's start is called a
    // second time. It comes after the metrics are checked and before the outputs close, because a
    // start sends bytes.
    EXPECT_EQ(CurrentPlotter().StartPlot(c.paper), c.known) << what.str();
    CloseOutputs();
  }
}

TEST_F(PenPlottersTest, AnUnknownPaperLeavesTheMetricsOfTheLastPlot) {
  // After a plot on paper 3, a start on paper 5 in the same file: the AMT
  // sends nothing and does not know the paper; the CalComp starts as ever
  // and keeps the area it had.
  struct Case {
    int plotter;
    bool known;
    // The bytes the second start adds to the file, without a finish.
    std::string added;
  };
  const Case cases[] = {{10, false, ""}, {7, true, "\x1B.(;IN;SC;PU;VS60;"}};
  for (const Case& c : cases) {
    std::string first = Plot(c.plotter, 3, nullptr);
    // A copy, not a reference: the second start writes to the same Channel.Metrics.
    RasterMetrics before = Channel.Metrics;
    // Opens the outputs without StartPlotter, so that only the driver's own start can touch the
    // metrics. The file is not removed first, and the new bytes land after the first plot.
    OpenOutputs(FixedBlocks.Devices.Plotter, true, false, false);
    EXPECT_EQ(CurrentPlotter().StartPlot(5), c.known) << c.plotter;
    CloseOutputs();
    EXPECT_EQ(Hex(test::ReadWholeFile(Dir / PlotFile)), Hex(first + c.added)) << c.plotter;
    const RasterMetrics& m = Channel.Metrics;
    EXPECT_EQ(m.AreaWidth, before.AreaWidth) << c.plotter;
    EXPECT_EQ(m.AreaHeight, before.AreaHeight) << c.plotter;
    EXPECT_EQ(m.PageAspect, before.PageAspect) << c.plotter;
    EXPECT_EQ(m.PageWidthMm, before.PageWidthMm) << c.plotter;
    EXPECT_EQ(m.PageLengthMm, before.PageLengthMm) << c.plotter;
  }
}

TEST_F(PenPlottersTest, ThePlotterListHoldsTheElevenDriversByNumber) {
  const char* names[] = {
      "Roland DXY-1100,1200,1300 Plotter RD-GL Mode", "Roland DXY-880A Plotter RD-GL Mode",
      "Roland DXY-1100,1200,1300 Plotter DXY-GL Mode", "Roland DXY-880A Plotter DXY-GL Mode",
      "Hewlett Packard 7550A", "Roland DPX-2500, DPX-3500 Plotter", "CalComp 1023 Plotter - CPGL mode",
      "OCE G1052 Plotter", "IBM Laser Printer", "AMT Printer/Plotter", "DXF - (Output to File Only)",
  };
  // An assertion that ends the test, because the loop below indexes names by position and a longer
  // list would read past its end.
  ASSERT_EQ(CountListNodes(Channel.PlotterNameList), 11);
  int number = 0;
  for (const PickListNode& node : Channel.PlotterNameList.Nodes) {
    // Numbers start at 1 and the array at 0, so the first node is compared with names[0] and must
    // carry 1 as both Value and Id.
    ++number;
    EXPECT_EQ(node.Text.value_or(""), names[number - 1]);
    EXPECT_EQ(node.Value, number);
    EXPECT_EQ(node.Id, number);
  }
}

// The file is never removed between the passes, so the second plot must be added after the first,
// with its own start and finish. Opening the device afresh for each plot would leave only one of
// the two.
TEST_F(PenPlottersTest, PlotsToOneFileFollowOneAnother) {
  UsePlotter(10);
  for (int pass = 0; pass < 2; ++pass) {
    StartPlotter(4, true, false, false);
    PlotMoveTo(100, 200);
    EndPlotter();
  }
  EXPECT_EQ(test::ReadWholeFile(Dir / PlotFile), "IN;PS4;PA100.0,200.0;IN;SP;IN;PS4;PA100.0,200.0;IN;SP;");
}

}  // namespace
}  // namespace kelvor
