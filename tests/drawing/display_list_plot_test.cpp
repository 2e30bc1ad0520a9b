#include "drawing/plot/display_list_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/drawing/plot_fixture.h"

namespace kelvor {
namespace {

using test::PlotCalls;
using Calls = std::vector<std::string>;

struct DisplayListPlotTest : test::PlotTest {
  DisplayListPtr L;
  void TearDown() override {
    FreeDisplayList(L);
    test::PlotTest::TearDown();
  }
  void Line(double x1, double y1, double x2, double y2, uint16_t pen = 1) {
    AddDisplayEntity(L, x1, y1, x2, y2, pen, false, 0, "");
  }
  // The whole page at 1:1 (40 plotter units a drawing millimetre).
  void PlotWholePage() { PlotDisplayList(L.get(), 0, 0, 1, 1, true, 1); }
};

// Extent x 0..300, y 0: 300 x 40 = 12000 units centred across 16800 from
// 2400, and y in the middle of 11880, 5940. The first line starts at the
// last end (0, 0); the second is nearest by its end (100, 0) and is drawn
// from there, reversed, with no lift.
TEST_F(DisplayListPlotTest, NearestEndOrderReversesALineWithoutLiftingThePen) {
  Line(0, 0, 100, 0);
  Line(300, 0, 100, 0);
  Start();
  PlotWholePage();
  EXPECT_EQ(PlotCalls, (Calls{"SP1", "PU", "PA2400,5940", "PD", "PA6400,5940", "PA14400,5940", "PU"}));
}

// Pen 1 first whatever the order of the list; pens 0 and 9 are never drawn,
// and the second-style bit does not make another pen.
TEST_F(DisplayListPlotTest, PensArePlottedFromOneToEight) {
  Line(0, 0, 10, 0, 3);
  Line(0, 0, 10, 0, 0);
  Line(0, 0, 10, 0, 9);
  AddDisplayEntity(L, 0, 5, 10, 5, 1, true, 0, "");
  Start();
  PlotWholePage();
  Calls pens;
  for (const std::string& c : PlotCalls)
    if (c.rfind("SP", 0) == 0) pens.push_back(c);
  EXPECT_EQ(pens, (Calls{"SP1", "SP3"}));
  int draws = 0;
  for (const std::string& c : PlotCalls) draws += c.rfind("PA", 0) == 0;
  EXPECT_EQ(draws, 4);  // a move and a draw for each of the two lines
}

// A half circle (0,0)-(100,0): centred across from 6400 to 10400, the centre
// the middle 8400; the sweep turns over on the mirrored paper.
// A quarter (0,0)-(100,-100) sweep 90: extent 100 x 100 centred at 6400,
// 3940; P1 (6400, 3940), P2 (10400, 7940); t = tan 45 = 1, so the centre is
// (8400 + 4000/2, 5940 - 4000/2) = (10400, 3940), 4000 from both ends. The
// line that starts at the arc's end follows without a lift.
TEST_F(DisplayListPlotTest, ArcCentresFromTheirChordsAndTheSweep) {
  AddDisplayEntity(L, 0, 0, 100, 0, 1, false, 180, "");
  Start();
  PlotWholePage();
  EXPECT_EQ(PlotCalls, (Calls{"SP1", "PU", "PA6400,5940", "PD", "AA8400,5940,-180", "PU"}));

  FreeDisplayList(L);
  AddDisplayEntity(L, 0, 0, 100, -100, 1, false, 90, "");
  Line(100, -100, 100, 0);
  PlotCalls.clear();
  PlotWholePage();
  EXPECT_EQ(PlotCalls, (Calls{"SP1", "PU", "PA6400,3940", "PD", "AA10400,3940,-90", "PA10400,3940", "PU"}));
}

// The text "AB" in the box (0,0)-(20,10), baseline y 10, then a line from
// its start (0,10) to (50,10). Extent 50 x 10: x from 7400, y from 5740.
// Text: baseline start (7400, 5740), characters 800 / 2 = 400 wide and
// 6140 - 5740 = 400 high. The line starts where the label started; the pen
// is lifted and the plotter's position unknown after a label, so the line
// is moved to and the pen put down.
TEST_F(DisplayListPlotTest, ALineStartingWhereATextStartedIsDrawn) {
  AddDisplayEntity(L, 0, 0, 20, 10, 1, false, 0, "AB");
  Line(0, 10, 50, 10);
  Start();
  PlotWholePage();
  EXPECT_EQ(PlotCalls, (Calls{"SP1", "PU", "PA7400,5740", "SI400,400", "LBAB", "PU", "PA7400,5740", "PD",
                              "PA9400,5740", "PU"}));
}

// After a pen change the next pen's line starts where the last one ended:
// the pen is put down there. Extent 0..200: 8000 units, from 4400.
TEST_F(DisplayListPlotTest, ALineAfterAPenChangeIsDrawn) {
  Line(0, 0, 100, 0, 1);
  Line(100, 0, 200, 0, 2);
  Start();
  PlotWholePage();
  EXPECT_EQ(PlotCalls,
            (Calls{"SP1", "PU", "PA4400,5940", "PD", "PA8400,5940", "SP2", "PD", "PA12400,5940", "PU"}));
}

// A flat text box keeps the previous character size.
TEST_F(DisplayListPlotTest, ATextOfNoHeightKeepsThePreviousSize) {
  AddDisplayEntity(L, 0, 0, 20, 0, 1, false, 0, "AB");
  Line(0, 0, 0, 10);
  Start();
  PlotWholePage();
  for (const std::string& c : PlotCalls) EXPECT_NE(c.substr(0, 2), "SI") << c;
  EXPECT_NE(std::find(PlotCalls.begin(), PlotCalls.end(), "LBAB"), PlotCalls.end());
}

// A spilled list goes in file order (oldest first), a pen chosen at each
// change; pens 0 and 9 are skipped as from memory.
TEST_F(DisplayListPlotTest, ASpilledListPlotsInFileOrder) {
  LeaveFree(500);
  Line(0, 0, 10, 0, 2);
  ASSERT_TRUE(L->Spilled);
  Line(0, 10, 10, 10, 1);
  Line(0, 20, 10, 20, 9);
  Line(0, 30, 10, 30, 0);
  Line(0, 40, 10, 40, 2);
  platform::SetHeapBudget(-1);
  Start();
  PlotWholePage();
  Calls pens;
  for (const std::string& c : PlotCalls)
    if (c.rfind("SP", 0) == 0) pens.push_back(c);
  EXPECT_EQ(pens, (Calls{"SP2", "SP1", "SP2"}));
  int draws = 0;
  for (const std::string& c : PlotCalls) draws += c.rfind("PA", 0) == 0;
  EXPECT_EQ(draws, 6);
}

TEST_F(DisplayListPlotTest, NothingIsPlottedWhileOutputIsOffOrTheListIsEmpty) {
  Start();
  PlotWholePage();  // no list
  NewDisplayList(L);
  PlotWholePage();  // no entity
  Line(0, 0, 10, 0);
  Channel.OutputOn = false;
  PlotWholePage();
  EXPECT_TRUE(PlotCalls.empty());
}

// Without a fixed scale the drawing fills the area: 300 x 100 drawing units
// into half the page across (210 mm) and all of it down (297 mm): the scale
// is max(300/210, 100/297) = 1.4286, so 40 / 1.4286 = 28 units a unit, and
// the 8400 units of the drawing's width fill the half from 0 to 8400.
TEST_F(DisplayListPlotTest, AnUnfixedScaleFitsTheArea) {
  Line(0, 0, 300, 0);
  Line(300, 0, 300, -100);
  Start();
  PlotDisplayList(L.get(), 0, 0, 0.5, 1, false, 0);
  EXPECT_NEAR(DisplayPlot.Scale, 300.0 / 210.0, 1e-9);
  EXPECT_EQ(PlotCalls[2], "PA0,4540");  // y: (11880 - 100 x 28) / 2
  EXPECT_EQ(PlotCalls[4], "PA8400,4540");
}

uint32_t Word32(const std::string& s, std::size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// DRAWING.$$$: one 18-byte record for the line, written out by hand, and the
// circle of radius 10 (400 units) as chords of half a millimetre: q is
// 0.25 x 16800 / 420 = 10 units, delta = 2 asin(10 / 400) = 2.865 degrees,
// n = Trunc(360 / 2.865) + 1 = 126 chords, each 800 sin(1.4286) = 19.94 units.
TEST_F(DisplayListPlotTest, DrawingRecordsAreEighteenBytesAndArcsHalfMillimetreChords) {
  Line(0, 0, 100, 0);
  AddDisplayEntity(L, 100, 0, 120, 0, 1, false, 360, "");
  Start(true);
  PlotWholePage();
  CloseOutputs();
  std::string bytes = test::ReadWholeFile(OutputCopyPath(DrawingFileName));
  ASSERT_EQ(bytes.size(), 18u * 127);
  // Extent 0..120 across: from (16800 - 4800) / 2 = 6000; y 5940 = 1734h.
  const std::string first("\x01\x00" "\x70\x17\x00\x00" "\x34\x17\x00\x00" "\x10\x27\x00\x00" "\x34\x17\x00\x00",
                          18);
  EXPECT_EQ(bytes.substr(0, 18), first);
  double startX = Word32(bytes, 18 + 2), startY = Word32(bytes, 18 + 6);
  EXPECT_EQ(startX, 10000);  // the circle starts at (100, 0)
  double lastX = 0, lastY = 0;
  for (int i = 1; i < 127; ++i) {
    std::size_t at = 18u * i;
    double x1 = static_cast<int32_t>(Word32(bytes, at + 2)), y1 = static_cast<int32_t>(Word32(bytes, at + 6));
    double x2 = static_cast<int32_t>(Word32(bytes, at + 10)), y2 = static_cast<int32_t>(Word32(bytes, at + 14));
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 19.94, 1.5) << "chord " << i;
    EXPECT_NEAR(std::hypot(x1 - 10400, y1 - 5940), 400, 1) << "chord " << i;
    lastX = x2;
    lastY = y2;
  }
  EXPECT_EQ(lastX, startX);  // round to where it began
  EXPECT_EQ(lastY, startY);

  // A circle smaller than a chord (radius 1, 4 units at 1:10) is one chord.
  FreeDisplayList(L);
  AddDisplayEntity(L, 0, 0, 2, 0, 1, false, 360, "");
  Start(true);
  PlotDisplayList(L.get(), 0, 0, 1, 1, true, 10);
  CloseOutputs();
  EXPECT_EQ(test::ReadWholeFile(OutputCopyPath(DrawingFileName)).size(), 18u);
}

}  // namespace
}  // namespace kelvor
