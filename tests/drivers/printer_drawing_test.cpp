// Drawings printed band by band from a display list: the lines of a
// drawing on every printer read back on their dots, lines on and between
// band edges, the band loop stopping when output goes off, and a drawing
// reaching past the page edge.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "tests/drivers/printer_cases.h"

namespace kelvor {
namespace {

using test::PrinterCase;
using test::PrinterCases;

class PrinterDrawingTest : public test::PrinterTest {
 protected:
  DisplayListPtr List;

  void Add(double x1, double y1, double x2, double y2, uint16_t pen = 1) {
    AddDisplayEntity(List, x1, y1, x2, y2, pen, false, 0, "");
  }
  // The band for the drawing, and the list's units mapped to dots as the
  // drawing printer maps them: dot = offset + (unit - the list's least) x scale.
  void SetDrawing(double scaleX, double scaleY, double offsetX, double offsetY) {
    bool failed = true;
    NewBandBuffer(2 * Channel.Metrics.AreaWidth, failed);
    ASSERT_FALSE(failed);
    RasterPicture& p = RasterBands.Picture;
    p = RasterPicture{};
    p.Drawing = List.get();
    p.ScaleX = scaleX;
    p.ScaleY = scaleY;
    p.OffsetX = offsetX;
    p.OffsetY = offsetY;
  }
  test::PrintedPage PrintDrawing(const PrinterCase& c) {
    CurrentPrinter().PrinterDrawingRaster();
    EndPrinter();
    FreeBandBuffer();
    return test::DecodePrinted(c.Kind, Body(c, Printed(), 20));
  }
};

TEST_F(PrinterDrawingTest, EveryPrinterPrintsTheLinesOfADrawingOnTheirDots) {
  // A list of 0 to 1000 units both ways (the extent held by an entity of pen
  // 0, which is not drawn): a horizontal line at 400 from 100 to 900 and a
  // vertical line at 300 from 50 to 950, mapped onto the middle 90 % of the
  // page's drawing dots.
  Add(0, 0, 1000, 1000, 0);
  Add(100, 400, 900, 400);
  Add(300, 50, 300, 950);
  for (const PrinterCase& c : PrinterCases()) {
    StartOn(c.Number);
    const double w = Channel.Metrics.AreaWidth, h = Channel.Metrics.AreaHeight;
    ASSERT_EQ(w, 80 * c.DrawingAcross) << c.Name;
    ASSERT_EQ(h, 20 * c.DrawingDown) << c.Name;
    const double sx = 0.9 * w / 1000, sy = 0.9 * h / 1000, ox = 0.05 * w, oy = 0.05 * h;
    SetDrawing(sx, sy, ox, oy);
    test::PrintedPage decoded = PrintDrawing(c);
    EXPECT_TRUE(decoded.Unknown.empty()) << c.Name << ": " << decoded.Unknown.front();
    EXPECT_EQ(decoded.Resolutions, std::set<int>{static_cast<int>(c.DrawingAcross * 10)}) << c.Name;
    EXPECT_TRUE(test::TrimmedLines(decoded).empty()) << c.Name;
    // Where the lines lie in dots.
    const double hx1 = 100 * sx + ox, hx2 = 900 * sx + ox, hy = 400 * sy + oy;
    const double vx = 300 * sx + ox, vy1 = 50 * sy + oy, vy2 = 950 * sy + oy;
    // Their ends lie within a dot; the row of the one and the column of the
    // other are those of the mapped points, rounded.
    auto onHorizontal = [&](int x, int y) { return x >= hx1 - 1 && x <= hx2 + 1 && y == std::lround(hy); };
    auto onVertical = [&](int x, int y) { return y >= vy1 - 1 && y <= vy2 + 1 && x == std::lround(vx); };
    for (const auto& [x, y] : decoded.Dots)
      EXPECT_TRUE(onHorizontal(x, y) || onVertical(x, y)) << c.Name << ": a dot at " << x << ", " << y;
    // Every column of the one and every row of the other has its dot.
    std::set<int> columns, rows;
    for (const auto& [x, y] : decoded.Dots) {
      if (onHorizontal(x, y)) columns.insert(x);
      if (onVertical(x, y)) rows.insert(y);
    }
    for (int x = static_cast<int>(std::ceil(hx1)) + 1; x < hx2 - 1; ++x)
      EXPECT_TRUE(columns.count(x)) << c.Name << ": no dot in column " << x;
    for (int y = static_cast<int>(std::ceil(vy1)) + 1; y < vy2 - 1; ++y)
      EXPECT_TRUE(rows.count(y)) << c.Name << ": no dot in row " << y;
  }
}

TEST_F(PrinterDrawingTest, ALineOnABandsEdgeIsInBothBandsAndALineBetweenTwoBandsInNeither) {
  // The 9-pin printer's bands of 13 rows, one unit a dot: the band from row
  // 0 holds rows 0 to 12, its row 0 being row 12; the next band starts there.
  StartOn(1);
  Add(0, 0, 2000, 2000, 0);
  Add(50, 12, 150, 12);   // on the edge of the bands from 0 and from 12
  Add(200, 14, 260, 20);  // inside the band from 12 only
  SetDrawing(1, 1, 0, 0);
  auto dots = [](int row) {
    int n = 0;
    for (int x = 1; x <= Channel.Metrics.AreaWidth; ++x) n += BandDotSet(x, row) ? 1 : 0;
    return n;
  };
  auto bandDots = [&] {
    int n = 0;
    for (int row = 0; row < Channel.Metrics.DrawingBandSpan; ++row) n += dots(row);
    return n;
  };
  FillDrawingBand(0);
  EXPECT_EQ(dots(0), 101);  // the edge line, columns 50 to 150, in row 0
  EXPECT_EQ(bandDots(), 101);
  EXPECT_EQ(RasterBands.Band.First, 50);
  EXPECT_EQ(RasterBands.Band.Last, 150);
  FillDrawingBand(24);  // rows 24 to 36: neither line
  EXPECT_EQ(bandDots(), 0);
  EXPECT_EQ(RasterBands.Band.First, 0);
  FillDrawingBand(12);
  EXPECT_EQ(dots(12), 101);  // the edge line as the band's top row
  // The slanted line: 61 columns (60 wide, 6 high), one dot each, in rows
  // 24 - 14 = 10 down to 24 - 20 = 4.
  EXPECT_EQ(bandDots(), 101 + 61);
  EXPECT_TRUE(BandDotSet(200, 10));
  EXPECT_TRUE(BandDotSet(260, 4));
  EXPECT_EQ(RasterBands.Band.Last, 260);
  // A dot outside the band's columns or rows is dropped.
  ClearBand();
  const int w = Channel.Metrics.AreaWidth;
  for (auto [x, y] : {std::pair{0, 5}, {-3, 5}, {w + 1, 5}, {10, -1}, {10, 61}}) SetBandDot(x, y);
  EXPECT_EQ(RasterBands.Band.First, 0);
  EXPECT_EQ(bandDots(), 0);
  SetBandDot(w, 60);  // the last column's highest row is in the band
  EXPECT_TRUE(BandDotSet(w, 60));
  EXPECT_EQ(RasterBands.Band.Last, w);
}

TEST_F(PrinterDrawingTest, OutputSwitchedOffDuringABandSendsNoFurtherBand) {
  // LPT1 is a pipe that takes 4096 bytes and no more: the first band of
  // the 24-pin printer, with a line across the page (1440 columns, three
  // bytes each, twice), fills it; the wait for the port fails, the operator
  // cancels the output error dialog, and the band loop stops.
  std::string fifo = Dir / "LPT.FIFO";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
  test::ScopedEnv lpt1("TQLPT1", fifo.c_str());
  Channel.PortWaitSeconds = 0.2;
  test::Script.push_back(test::Key(test::ScanEsc));
  StartOn(3, 1, false, "LPT1");
  Add(0, 0, 1000, 1000, 0);
  Add(0, 10, 1000, 10);       // across the first band
  Add(500, 0, 500, 1000);     // down every band
  const double w = Channel.Metrics.AreaWidth, h = Channel.Metrics.AreaHeight;
  SetDrawing((w - 1) / 1000, (h - 1) / 1000, 1, 0);
  CurrentPrinter().PrinterDrawingRaster();
  EXPECT_FALSE(Channel.OutputOn);
  EXPECT_EQ(RasterBands.BandCount, 1);  // of 20
  EXPECT_EQ(test::OutputDialogsSeen.size(), 1u);
  EndPrinter();
  std::string got(8192, '\0');
  ssize_t n = read(reader, got.data(), got.size());
  close(reader);
  ASSERT_EQ(n, 4096);
  got.resize(static_cast<std::size_t>(n));
  // The start codes and the first pass's dots of the first band: no row
  // below the band's 30.
  const PrinterCase& c = PrinterCases()[2];
  std::string start = c.Reset(20) + test::Bytes(c.NormalPitch) + test::Bytes(c.Quality);
  ASSERT_EQ(got.substr(0, start.size()), start);
  test::PrintedPage decoded = test::DecodeColumnGraphics(got.substr(start.size()), 30);
  ASSERT_FALSE(decoded.Dots.empty());
  for (const auto& [x, y] : decoded.Dots) EXPECT_LT(y, 30) << x;
}

TEST_F(PrinterDrawingTest, ADrawingReachingPastThePageEdgePrintsOnlyTheDotsOfThePage) {
  // The list's 0 to 1200 units map to -10 % to 110 % of the drawing dots:
  // a diagonal and a horizontal line run past every edge, one vertical line
  // lies on dot column 0 (outside the band, which starts at column 1) and
  // one on the last column.
  Add(0, 0, 1200, 1200);
  Add(0, 600, 1200, 600);
  Add(100, 0, 100, 1200);
  Add(1100, 0, 1100, 1200);
  for (const PrinterCase& c : PrinterCases()) {
    StartOn(c.Number);
    const int w = Channel.Metrics.AreaWidth, h = Channel.Metrics.AreaHeight;
    SetDrawing(w / 1000.0, h / 1000.0, -0.1 * w, -0.1 * h);
    test::PrintedPage decoded = PrintDrawing(c);
    EXPECT_TRUE(decoded.Unknown.empty()) << c.Name;
    std::set<int> rowsAtLastColumn;
    for (const auto& [x, y] : decoded.Dots) {
      EXPECT_TRUE(x >= 1 && x <= w) << c.Name << ": a dot at column " << x;
      EXPECT_TRUE(y >= 0 && y < h + c.Span) << c.Name << ": a dot at row " << y;
      if (x == w) rowsAtLastColumn.insert(y);
    }
    // The last column's line runs down the whole page.
    EXPECT_GE(static_cast<int>(rowsAtLastColumn.size()), h - 1) << c.Name;
  }
}

}  // namespace
}  // namespace kelvor
