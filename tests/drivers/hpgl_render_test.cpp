// Plots read by a real HP-GL reader: a drawing sent through the plotter
// operations is rendered by hp2xx into a bitmap, whose inked pixels must
// show the drawing's shape.
#include <algorithm>
#include <cctype>

#include "tests/drivers/plotter_fixture.h"

namespace kelvor {
namespace {

// The box round the set pixels of a binary PBM picture (P4).
struct InkBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

bool ReadPbmInk(const std::string& pbm, InkBox& box) {
  std::size_t at = 0;
  auto number = [&]() {
    for (;;) {
      while (at < pbm.size() && std::isspace(static_cast<unsigned char>(pbm[at]))) ++at;
      if (at < pbm.size() && pbm[at] == '#') {
        while (at < pbm.size() && pbm[at] != '\n') ++at;
        continue;
      }
      break;
    }
    int n = 0;
    while (at < pbm.size() && std::isdigit(static_cast<unsigned char>(pbm[at]))) n = n * 10 + (pbm[at++] - '0');
    return n;
  };
  if (pbm.compare(0, 2, "P4") != 0) return false;
  at = 2;
  int width = number(), height = number();
  ++at;  // the one blank before the rows
  int rowBytes = (width + 7) / 8;
  if (width <= 0 || height <= 0 || pbm.size() < at + static_cast<std::size_t>(rowBytes) * height) return false;
  box = InkBox{width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      auto byte = static_cast<unsigned char>(pbm[at + static_cast<std::size_t>(y) * rowBytes + x / 8]);
      if (!(byte & (0x80 >> (x % 8)))) continue;
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x);
      box.Top = std::min(box.Top, y);
      box.Bottom = std::max(box.Bottom, y);
    }
  return box.Right >= 0;
}

class HpglRenderTest : public test::PlotterTest {
 protected:
  // A 200 x 100 mm rectangle (8000 x 4000 units) with its corner at X, Y,
  // its diagonal, a quarter arc and a label inside it.
  static void DrawTestDrawing(double x, double y) {
    const PlotterDriver& plotter = CurrentPlotter();
    Channel.PlotPen = 1;
    plotter.SelectPen();
    plotter.PenUp();
    PlotMoveTo(x, y);
    plotter.PenDown();
    PlotMoveTo(x + 8000, y);
    PlotMoveTo(x + 8000, y + 4000);
    PlotMoveTo(x, y + 4000);
    PlotMoveTo(x, y);
    PlotMoveTo(x + 8000, y + 4000);
    plotter.PenUp();
    PlotMoveTo(x + 6000, y + 2000);
    plotter.PenDown();
    Channel.PlotX = x + 5000;
    Channel.PlotY = y + 2000;
    Channel.PlotSweep = 90;
    plotter.PlotArc();
    plotter.PenUp();
    PlotMoveTo(x + 1000, y + 3000);
    Channel.PlotX = 80;
    Channel.PlotY = 100;
    plotter.AbsoluteSize();
    Channel.PlotLabel = "KELVOR";
    plotter.WriteLabel();
  }

  // Renders the plot file with hp2xx (sized to the drawing, not the paper
  // it asks for) and reads back the box of its ink.
  ::testing::AssertionResult Render(InkBox& box) {
    test::ProgramRun run =
        test::RunShell(std::string("hp2xx -N -m pbm -f PLOT.PBM ") + PlotFile, Dir.Path.string());
    if (run.Status != 0 || run.Output.find("rror") != std::string::npos)
      return ::testing::AssertionFailure() << "hp2xx failed (" << run.Status << "): " << run.Output;
    if (!ReadPbmInk(test::ReadWholeFile(Dir / "PLOT.PBM"), box))
      return ::testing::AssertionFailure() << "no inked picture";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(HpglRenderTest, EachPlotterDrawsTheRectangleInItsShape) {
  ASSERT_EQ(test::RunShell("command -v hp2xx", Dir.Path.string()).Status, 0)
      << "hp2xx is missing: tools/install-deps.sh installs it";
  struct Case {
    int plotter;
    double x, y;  // where the drawing starts
  };
  // Off the axes, since hp2xx refuses a number left empty; the OCE writes
  // its zeros, so its drawing may start at the origin.
  const Case cases[] = {{1, 1000, 1000}, {2, 1000, 1000}, {5, 1000, 1000}, {6, 1000, 1000}, {7, 1000, 1000},
                        {8, 1000, 1000}, {9, 1000, 1000}, {10, 1000, 1000}, {8, 0, 0}};
  for (const Case& c : cases) {
    Plot(c.plotter, 3, [&] { DrawTestDrawing(c.x, c.y); });
    InkBox box;
    ASSERT_TRUE(Render(box)) << "plotter " << c.plotter;
    double aspect = static_cast<double>(box.Width()) / box.Height();
    EXPECT_NEAR(aspect, 2.0, 0.04) << "plotter " << c.plotter << ": " << box.Width() << " x " << box.Height();
  }
}

}  // namespace
}  // namespace kelvor
