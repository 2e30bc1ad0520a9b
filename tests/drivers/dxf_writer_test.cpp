// The DXF writer, plotter 11: the file it writes, line by line against one
// written by hand, and the same files read back by ezdxf.
#include <sstream>
#include <vector>

#include "tests/drivers/plotter_fixture.h"

namespace kelvor {
namespace {

using test::Hex;

// The lines of a text file that ends every line in CR LF; a line ending
// otherwise is kept with what ends it, so that it differs.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line of Got against Expected, naming the first that differs.
::testing::AssertionResult SameLines(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
    std::string g = i < got.size() ? got[i] : "<none>", e = i < expected.size() ? expected[i] : "<none>";
    if (g != e) return ::testing::AssertionFailure() << "line " << i + 1 << ": \"" << g << "\", expected \"" << e << "\"";
  }
  return ::testing::AssertionSuccess();
}

// Everything before the entities on paper 3 (420 x 297 mm, an area of
// 16800 x 11880 units), one line of the file a line.
constexpr const char* Paper3Start = R"(0
SECTION
2
HEADER
9
$LTSCALE
40
0.5
9
$LIMMIN
10
0
20
0
9
$LIMMAX
10
420.0
20
297.0
9
$EXTMIN
10
0
20
0
9
$EXTMAX
10
16800.0
20
11880.0
9
$SNAPMODE
70
0
9
$SNAPUNIT
10
1
20
1
9
$GRIDMODE
70
0
9
$GRIDUNIT
10
0
20
0
9
$ORTHOMODE
70
1
9
$TEXTSTYLE
7
txt
9
$CLAYER
8
1
9
$CECOLOR
62
7
9
$CELTYPE
6
CONTINUOUS
9
$OSMODE
70
0
0
ENDSEC
0
SECTION
2
TABLES
0
TABLE
2
STYLE
70
1
0
STYLE
2
STANDARD
70
0
40
0
41
1
50
0
71
0
42
0.2
3
txt
4

0
ENDTAB
0
TABLE
2
LTYPE
70
9
0
LTYPE
2
DASHED
70
0
3
__ __ __ __ __ __ __ __ __ __ __ __ __ __ __
72
65
73
2
40
0.75
49
0.5
49
-0.25
0
LTYPE
2
HIDDEN
70
0
3
_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _
72
65
73
2
40
0.375
49
0.25
49
-0.125
0
LTYPE
2
CENTER
70
0
3
____ _ ____ _ ____ _ ____ _ ____ _ ____ _ __
72
65
73
4
40
2
49
1.25
49
-0.25
49
0.25
49
-0.25
0
LTYPE
2
PHANTOM
70
0
3
_____ _ _ _____ _ _ _____ _ _ _____ _ _ ____
72
65
73
6
40
2.5
49
1.25
49
-0.25
49
0.25
49
-0.25
49
0.25
49
-0.25
0
LTYPE
2
DOT
70
0
3
............................................
72
65
73
2
40
0.25
49
0
49
-0.25
0
LTYPE
2
DASHDOT
70
0
3
__ . __ . __ . __ . __ . __ . __ . __ . __ .
72
65
73
4
40
1
49
0.5
49
-0.25
49
0
49
-0.25
0
LTYPE
2
BORDER
70
0
3
__ __ . __ __ . __ __ . __ __ . __ __ . __ _
72
65
73
6
40
1.75
49
0.5
49
-0.25
49
0.5
49
-0.25
49
0
49
-0.25
0
LTYPE
2
DIVIDE
70
0
3
__ . . __ . . __ . . __ . . __ . . __ . . __
72
65
73
6
40
1.25
49
0.5
49
-0.25
49
0
49
-0.25
49
0
49
-0.25
0
LTYPE
2
DOTS
70
0
3
close
72
65
73
2
40
0.1
49
0.05
49
-0.05
0
ENDTAB
0
TABLE
2
LAYER
70
10
0
LAYER
2
1
70
0
62
7
6
CONTINUOUS
0
LAYER
2
2
70
0
62
7
6
CONTINUOUS
0
LAYER
2
3
70
0
62
7
6
CONTINUOUS
0
LAYER
2
4
70
0
62
7
6
CONTINUOUS
0
LAYER
2
5
70
0
62
7
6
CONTINUOUS
0
LAYER
2
6
70
0
62
7
6
CONTINUOUS
0
LAYER
2
7
70
0
62
7
6
CONTINUOUS
0
LAYER
2
8
70
0
62
7
6
CONTINUOUS
0
LAYER
2
9
70
0
62
7
6
CONTINUOUS
0
LAYER
2
10
70
0
62
7
6
CONTINUOUS
0
ENDTAB
0
ENDSEC
0
SECTION
2
ENTITIES
)";

// The entities of the test drawing, then the end of the file.
constexpr const char* TestDrawingEntities = R"(0
LINE
8
1
62
5
10
1000.0
20
2000.0
11
5000.0
21
2000.0
0
CIRCLE
8
1
62
5
10
5000.0
20
3000.0
40
1000.0
0
ARC
8
1
62
5
10
0.0
20
0.0
40
200.0
50
90.0
51
180.0
0
TEXT
8
1
62
0
10
-200.0
20
0.0
40
142.6
1
KELVOR
41
0.9
0
LINE
8
1
62
0
10
-200.0
20
0.0
11
-200.0
21
-100.0
0
ENDSEC
0
EOF
)";

class DxfWriterTest : public test::PlotterTest {
 protected:
  static void PenUp() { CurrentPlotter().PenUp(); }
  static void PenDown() { CurrentPlotter().PenDown(); }
  static void Arc(double x, double y, double sweep) {
    Channel.PlotX = x;
    Channel.PlotY = y;
    Channel.PlotSweep = sweep;
    CurrentPlotter().PlotArc();
  }
  static void Label(const std::string& text) {
    Channel.PlotLabel = text;
    CurrentPlotter().WriteLabel();
  }

  // A move, a line, a full circle, a quarter arc from (0, 200) about the
  // origin, a label of relative size 1 where the arc ended, and a line from
  // there: pen 3 (colour 5), then pen 8 (colour 0).
  static void DrawTestDrawing() {
    Channel.PlotPen = 3;
    CurrentPlotter().SelectPen();
    PenUp();
    PlotMoveTo(1000, 2000);
    PenDown();
    PlotMoveTo(5000, 2000);
    Arc(5000, 3000, 360);  // about a centre 1000 above: the point stays
    PenUp();
    PlotMoveTo(0, 200);
    PenDown();
    Arc(0, 0, 90);  // from 90 to 180 degrees: the point is then (-200, 0)
    PenUp();
    Channel.PlotPen = 8;
    // 0.0075 x 16800 = 126 wide, 0.012 x 11880 = 142.56 high: a width
    // factor of 126 / 142.56 = 0.88.
    Channel.PlotCharSize = 1;
    CurrentPlotter().RelativeSize();
    Label("KELVOR");
    PenDown();
    PlotMoveTo(-200, -100);
  }

  // What ezdxf reads from the plot file, one line a thing.
  std::vector<std::string> ReadBack(const std::string& file = PlotFile) {
    test::ProgramRun run = test::RunShell(
        "/usr/bin/python3 " + std::string(KELVOR_SOURCE_DIR) + "/tests/drivers/dxf_entities.py " + file,
        Dir.Path.string());
    EXPECT_EQ(run.Status, 0) << run.Output;
    return Lines(run.Output);
  }
};

TEST_F(DxfWriterTest, APlotOnPaper3IsTheFileWrittenByHand) {
  std::string file = Plot(DxfPlotterNumber, 3, DrawTestDrawing);
  EXPECT_TRUE(SameLines(CrLfLines(file), Lines(std::string(Paper3Start) + TestDrawingEntities)));
  EXPECT_EQ(Hex(Mirror()), Hex(file));
  EXPECT_NEAR(DxfWriter.DxfCurrentPoint.X, -200, 1e-9);
  EXPECT_NEAR(DxfWriter.DxfCurrentPoint.Y, -100, 1e-9);
}

TEST_F(DxfWriterTest, EzdxfReadsTheDrawing) {
  ASSERT_EQ(test::RunShell("/usr/bin/python3 -c 'import ezdxf'", Dir.Path.string()).Status, 0)
      << "python3-ezdxf is missing: tools/install-deps.sh installs it";
  Plot(DxfPlotterNumber, 3, DrawTestDrawing);
  std::vector<std::string> expected = {
      "LIMMAX 420.0,297.0 EXTMAX 16800.0,11880.0",
      "LINE 1 5 1000.0,2000.0 5000.0,2000.0",
      "CIRCLE 1 5 5000.0,3000.0 1000.0",
      "ARC 1 5 0.0,0.0 200.0 90.0 180.0",
      "TEXT 1 0 -200.0,0.0 142.6 0.9 'KELVOR'",
      "LINE 1 0 -200.0,0.0 -200.0,-100.0",
  };
  EXPECT_TRUE(SameLines(ReadBack(), expected));
}

TEST_F(DxfWriterTest, EachPlotMakesTheFileAfresh) {
  // Two plots under one name: a reader stops at the first end of file, so
  // the file holds the second drawing alone.
  Plot(DxfPlotterNumber, 3, [] {
    PenDown();
    PlotMoveTo(100, 100);
  });
  UsePlotter(DxfPlotterNumber);
  StartPlotter(4, true, false, false);
  PenDown();
  Arc(100, 200, -360);
  EndPlotter();
  std::vector<std::string> expected = {
      "LIMMAX 297.0,210.0 EXTMAX 11880.0,8400.0",
      "CIRCLE 1 8 100.0,200.0 100.0",  // pen 0: colour 8
  };
  EXPECT_TRUE(SameLines(ReadBack(), expected));
  std::string file = test::ReadWholeFile(Dir / PlotFile);
  EXPECT_EQ(file.find("EOF"), file.rfind("EOF"));
}

TEST_F(DxfWriterTest, MovesArcsAndLabelsKeepTheCurrentPoint) {
  std::string entities = Sent(DxfPlotterNumber, 3, [] {
    // A move with the pen up draws nothing; the label stands where it went.
    PenUp();
    PlotMoveTo(300, 400);
    Label("A");
    // An arc with the pen up draws nothing and leaves the point.
    Arc(0, 0, 90);
    Label("B");
    // The pen down from (100, 0) about the origin: +90 ends at (0, 100), -90
    // at (0, -100).
    PlotMoveTo(100, 0);
    PenDown();
    Arc(0, 0, 90);
    Label("C");
    PenUp();
    PlotMoveTo(100, 0);
    PenDown();
    Arc(0, 0, -90);
    Label("D");
    // A whole turn leaves the point where it began.
    Arc(0, 0, -360);
    Label("E");
  });
  auto text = [](const char* x, const char* y, const char* label) {
    return std::string("0\nTEXT\n8\n1\n62\n8\n10\n") + x + "\n20\n" + y + "\n40\n1.0\n1\n" + label + "\n41\n1.0\n";
  };
  auto arc = [](const char* from, const char* to) {
    return std::string("0\nARC\n8\n1\n62\n8\n10\n0.0\n20\n0.0\n40\n100.0\n50\n") + from + "\n51\n" + to + "\n";
  };
  std::string expected = text("300.0", "400.0", "A") + text("300.0", "400.0", "B") + arc("0.0", "90.0") +
                         text("0.0", "100.0", "C") + arc("270.0", "0.0") + text("0.0", "-100.0", "D") +
                         "0\nCIRCLE\n8\n1\n62\n8\n10\n0.0\n20\n0.0\n40\n100.0\n" + text("0.0", "-100.0", "E");
  EXPECT_TRUE(SameLines(CrLfLines(entities), Lines(expected)));
}

TEST_F(DxfWriterTest, ArcAnglesFromEachSideOfTheCentre) {
  struct Case {
    double x, y;  // the current point; the centre is (1000, 1000)
    double sweep;
    const char *start, *end;
    double endX, endY;
  };
  const Case cases[] = {
      {1000.4, 1200, 90, "90.0", "180.0", 800, 1000},  // within half a unit across: straight up
      {999.6, 800, 90, "270.0", "360.0", 1200, 1000},  // straight down; 270 + 90 = 360 stays
      {800, 1000, 45, "180.0", "225.0", 1000 - 141.42136, 1000 - 141.42136},   // left of the centre
      {1200, 800, 180, "315.0", "135.0", 800, 1200},  // 315 + 180 = 495, less 360; a radius of 282.84
      {1200, 1000, -450, "270.0", "0.0", 1000, 800},   // 0 - 450 = -450, twice 360 added
      {1000, 1200, 360.5, "90.0", "90.5", 1000 - 1.745, 1200 - 0.008},  // 90 + 360.5 = 450.5, less 360
  };
  for (const Case& c : cases) {
    std::string entities = Sent(DxfPlotterNumber, 3, [&] {
      PlotMoveTo(c.x, c.y);
      PenDown();
      Arc(1000, 1000, c.sweep);
    });
    std::vector<std::string> lines = CrLfLines(entities);
    ASSERT_EQ(lines.size(), 16u) << c.x << "," << c.y;
    EXPECT_EQ(lines[13], c.start) << c.x << "," << c.y;
    EXPECT_EQ(lines[15], c.end) << c.x << "," << c.y;
    EXPECT_NEAR(DxfWriter.DxfCurrentPoint.X, c.endX, 0.5) << c.x << "," << c.y;
    EXPECT_NEAR(DxfWriter.DxfCurrentPoint.Y, c.endY, 0.5) << c.x << "," << c.y;
  }
}

TEST_F(DxfWriterTest, LabelSizesAndTheirWidthFactor) {
  struct Case {
    const char* what;
    PlotterProc PlotterDriver::*size;
    double x, y, charSize;
    const char *height, *factor;
  };
  const Case cases[] = {
      // 100 wide, 150 x 0.8 = 120 high: 100 / 120 = 0.83.
      {"absolute 100, 150", &PlotterDriver::AbsoluteSize, 100, 150, 0, "120.0", "0.8"},
      // Paper 3: 2 x 0.0075 x 16800 = 252 wide, 2 x 0.012 x 11880 = 285.12 high.
      {"relative 2", &PlotterDriver::RelativeSize, 0, 0, 2, "285.1", "0.9"},
      // No height: the width has nothing to be a factor of.
      {"absolute 100, 0", &PlotterDriver::AbsoluteSize, 100, 0, 0, "0.0", "1.0"},
      {"relative 0", &PlotterDriver::RelativeSize, 0, 0, 0, "0.0", "1.0"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = CrLfLines(Sent(DxfPlotterNumber, 3, [&] {
      Channel.PlotX = c.x;
      Channel.PlotY = c.y;
      Channel.PlotCharSize = c.charSize;
      (CurrentPlotter().*c.size)();
      Label("X");
    }));
    ASSERT_EQ(lines.size(), 16u) << c.what;
    EXPECT_EQ(lines[11], c.height) << c.what;
    EXPECT_EQ(lines[15], c.factor) << c.what;
  }
  // Each start sets both sizes back to 1.
  std::vector<std::string> lines = CrLfLines(Sent(DxfPlotterNumber, 3, [] { Label("X"); }));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[11], "1.0");
  EXPECT_EQ(lines[15], "1.0");
}

TEST_F(DxfWriterTest, ALabelWithLineEndsStaysOneValue) {
  // A line end or another control byte in the text would end the value line
  // early and shift every group after it: each becomes a blank.
  Plot(DxfPlotterNumber, 3, [] {
    PlotMoveTo(500, 600);
    Label("AB\r\nC\x03" "D\tE");
    PenDown();
    PlotMoveTo(700, 600);
  });
  std::vector<std::string> expected = {
      "LIMMAX 420.0,297.0 EXTMAX 16800.0,11880.0",
      "TEXT 1 8 500.0,600.0 1.0 1.0 'AB  C D E'",
      "LINE 1 8 500.0,600.0 700.0,600.0",
  };
  EXPECT_TRUE(SameLines(ReadBack(), expected));
}

TEST_F(DxfWriterTest, PaperSizesGiveTheLimitsAndTheExtent) {
  struct Case {
    int paper;
    const char* read;
    int32_t width, height;
    bool known;
  };
  const Case cases[] = {
      {1, "LIMMAX 841.0,594.0 EXTMAX 33640.0,23760.0", 33640, 23760, true},
      {2, "LIMMAX 594.0,420.0 EXTMAX 23760.0,16800.0", 23760, 16800, true},
      {3, "LIMMAX 420.0,297.0 EXTMAX 16800.0,11880.0", 16800, 11880, true},
      {4, "LIMMAX 297.0,210.0 EXTMAX 11880.0,8400.0", 11880, 8400, true},
      {5, "LIMMAX 841.0,594.0 EXTMAX 33640.0,23760.0", 33640, 23760, false},  // an A1 page
  };
  for (const Case& c : cases) {
    Plot(DxfPlotterNumber, c.paper, nullptr);
    const RasterMetrics& m = Channel.Metrics;
    EXPECT_EQ(m.AreaWidth, c.width) << c.paper;
    EXPECT_EQ(m.AreaHeight, c.height) << c.paper;
    EXPECT_EQ(m.TextRows, 75) << c.paper;
    EXPECT_NEAR(m.PageAspect, c.width / static_cast<double>(c.height), 1e-9) << c.paper;
    // 75 x 841 / 594 = 106.19, 75 x 594 / 420 = 106.07, 75 x 420 / 297 =
    // 106.06, 75 x 297 / 210 = 106.07.
    EXPECT_EQ(m.TextColumns, 106) << c.paper;
    EXPECT_TRUE(SameLines(ReadBack(), {c.read})) << c.paper;
    OpenOutputs(FixedBlocks.Devices.Plotter, false, false, false);
    EXPECT_EQ(CurrentPlotter().StartPlot(c.paper), c.known) << c.paper;
    CloseOutputs();
  }
}

TEST_F(DxfWriterTest, AStartLeavesTheCurrentPointOfTheLastPlot) {
  Plot(DxfPlotterNumber, 3, [] { PlotMoveTo(1234, 567); });
  Plot(DxfPlotterNumber, 3, [] { Label("NEXT"); });
  std::vector<std::string> expected = {
      "LIMMAX 420.0,297.0 EXTMAX 16800.0,11880.0",
      "TEXT 1 8 1234.0,567.0 1.0 1.0 'NEXT'",
  };
  EXPECT_TRUE(SameLines(ReadBack(), expected));
}

}  // namespace
}  // namespace kelvor
