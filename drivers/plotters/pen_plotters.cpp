#include "drivers/plotters/pen_plotters.h"

#include <array>
#include <string>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/plotters/hpgl_commands.h"
#include "foundation/degree_maths.h"

namespace kelvor {

namespace {

constexpr HpglDialect Hpgl{};
constexpr HpglDialect DxyGl{"^"};
// The DXY-880A in DXY-GL mode counts its area in 1/10 mm.
constexpr HpglDialect DxyGl880{"^", false, 1, 0.01};
constexpr HpglDialect Oce{"", true};
constexpr HpglDialect CalComp{"", true, 0, 0.0025, true};

// The page of a plotter that is given in millimetres: the area is the
// whole part of the sides at 40 units to the millimetre.
constexpr PlotPage MmPage(double width, double length, std::string_view command) {
  return {static_cast<int32_t>(width * 40), static_cast<int32_t>(length * 40), width, length, width / length, command};
}

// The page of a plotter that is given by its area: the sides at 40 units to
// the millimetre.
PlotPage AreaPage(int32_t width, int32_t height) {
  double widthMm = width / 40.0, lengthMm = height / 40.0;
  return {width, height, widthMm, lengthMm, SafeDivide(widthMm, lengthMm, 0), {}};
}

// The metrics of Page, the plotter initialised and the page's paper chosen,
// then the label direction.
void StartPage(const HpglDialect& d, const PlotPage& page) {
  SetPlotPage(page);
  OutText(HpglCommand(d, "IN;"));
  OutText(HpglCommand(d, page.PaperCommand));
  LabelDirection(d);
}

void FinishHpgl(const HpglDialect& d) {
  OutText(HpglCommand(d, "IN;"));  // initialise
  OutText(HpglCommand(d, "SP;"));  // and put the pen away
}

// The AMT's three pages: paper 1 or 2, 3, 4. Any other paper sends nothing
// and leaves the metrics as they were.
bool StartAmt(int paper) {
  static constexpr PlotPage pages[] = {
      {23648, 16158, 591.21, 403.95, 1.463572, "PS2;"},
      {16158, 11040, 403.95, 276, 1.463587, "PS3;"},
      {11040, 7721, 276, 193.025, 1.429867, "PS4;"},
  };
  if (paper < 1 || paper > 4) return false;
  StartPage(Hpgl, pages[paper <= 2 ? 0 : paper - 2]);
  return true;
}

// The IBM laser printer switches into its plotter language first and has
// one page whatever the paper.
bool StartIbmLaser(int paper) {
  static constexpr PlotPage page{10870, 7600, 271.75, 190, 1.430263, "PS4;"};
  OutCodes(std::string("\x1B\x5B\x4B\x03\x00\x01\x31\x03", 8));
  StartPage(Hpgl, page);
  return paper == 3;
}

// The CalComp: device on, initialise, scaling off, pen up, pen speed 60; no
// paper command. A paper outside 1 to 4 keeps the area it had.
bool StartCalComp(int paper) {
  static constexpr int32_t areas[4][2] = {{30240, 21520}, {20560, 14520}, {13560, 9660}, {5400, 9660}};
  int32_t width = Channel.Metrics.AreaWidth, height = Channel.Metrics.AreaHeight;
  if (paper >= 1 && paper <= 4) {
    width = areas[paper - 1][0];
    height = areas[paper - 1][1];
  }
  SetPlotPage(AreaPage(width, height));
  OutText("\x1B.(;IN;SC;PU;VS60;");
  LabelDirection(CalComp);
  return true;
}

void FinishCalComp() { OutText("PU;PA0,0;SP;\x0C"); }

// The DPX is told its paper size, its scaling points P1 and P2 about its
// centre origin and a scale of one user unit to one plotter unit with the
// origin at P1. A paper outside 1 to 4 is paper 1.
bool StartDpx(int paper) {
  struct DpxPaper {
    int32_t Width, Height, OriginX, OriginY;
  };
  static constexpr DpxPaper papers[4] = {
      {33640, 23760, 17300, 11880}, {23760, 16800, 12360, 8400}, {16800, 11880, 8880, 5940}, {11880, 8400, 5940, 4680}};
  const DpxPaper& p = papers[paper >= 1 && paper <= 4 ? paper - 1 : 0];
  SetPlotPage(AreaPage(p.Width, p.Height));
  OutText("IN;");
  OutText("PS" + std::to_string(p.Width) + "," + std::to_string(p.Height) + ";");
  OutText("IP-" + std::to_string(p.OriginX) + ",-" + std::to_string(p.OriginY) + "," +
          std::to_string(p.Width - p.OriginX) + "," + std::to_string(p.Height - p.OriginY) + ";");
  OutText("SC0,1,0,1,2;");
  LabelDirection(Hpgl);
  return true;
}

void FinishDpx() {
  OutText("IN;");
  OutText("SC0,1,0,1,2;");
  OutText("SP;");
}

struct PenPlotter {
  std::string_view Name;
  HpglDialect Dialect;
  // The page of paper 4 and the page of any other paper number, for the
  // plotters that start with no more than that.
  PlotPage Paper4;
  PlotPage Larger;
  PlotterStartProc Start = nullptr;  // otherwise: its own start
  PlotterProc Finish = nullptr;      // otherwise "IN;" and "SP;"
};

constexpr PlotPage Dxy1100Paper4{11040, 7721, 276, 193.025, 1.429867, "PS4;"};
constexpr PlotPage Dxy1100Larger{16158, 11040, 403.95, 276, 1.463587, "PS3;"};

// By plotter number less one.
const std::array<PenPlotter, 10> PenPlotters{{
    {"Roland DXY-1100,1200,1300 Plotter RD-GL Mode", Hpgl, Dxy1100Paper4, Dxy1100Larger},
    {"Roland DXY-880A Plotter RD-GL Mode", Hpgl, {10000, 7000, 276, 193.025, 1.429867, "PS4;"},
     {15000, 10000, 403.95, 276, 1.463587, "PS3;"}},
    {"Roland DXY-1100,1200,1300 Plotter DXY-GL Mode", DxyGl, Dxy1100Paper4, Dxy1100Larger},
    {"Roland DXY-880A Plotter DXY-GL Mode", DxyGl880, {2700, 1920, 270, 192, 1.40625, "PS4;"},
     {3800, 2700, 380, 270, 1.407407, "PS3;"}},
    {"Hewlett Packard 7550A", Hpgl, {10870, 7600, 271.75, 190, 1.430263, "PS4;"},
     {15970, 10870, 399.25, 271.75, 1.469181, "PS3;"}},
    {"Roland DPX-2500, DPX-3500 Plotter", Hpgl, {}, {}, StartDpx, FinishDpx},
    {"CalComp 1023 Plotter - CPGL mode", CalComp, {}, {}, StartCalComp, FinishCalComp},
    {"OCE G1052 Plotter", Oce, MmPage(276, 190, "PS4;"), MmPage(399, 276, "PS3;")},
    {"IBM Laser Printer", Hpgl, {}, {}, StartIbmLaser},
    {"AMT Printer/Plotter", Hpgl, {}, {}, StartAmt},
}};

// A plotter with two pages: paper 4, or the larger page for any other
// number; the paper is known when it is 4 or 3.
bool StartTwoPages(const PenPlotter& p, int paper) {
  StartPage(p.Dialect, paper == 4 ? p.Paper4 : p.Larger);
  return paper == 4 || paper == 3;
}

// The column of plotter N: the dialect's operations and the plotter's own
// start and finish.
template <std::size_t N>
PlotterDriver PenPlotterColumn() {
  const PenPlotter& plotter = PenPlotters[N - 1];
  PlotterDriver column;
  column.PenDown = [] { HpglPenDown(PenPlotters[N - 1].Dialect); };
  column.PenUp = [] { HpglPenUp(PenPlotters[N - 1].Dialect); };
  column.SelectPen = [] { HpglSelectPen(PenPlotters[N - 1].Dialect); };
  column.PlotArc = [] { HpglPlotArc(PenPlotters[N - 1].Dialect); };
  column.MoveDraw = [] { HpglMoveDraw(PenPlotters[N - 1].Dialect); };
  column.WriteLabel = [] { HpglWriteLabel(PenPlotters[N - 1].Dialect); };
  column.RelativeSize = [] { HpglRelativeSize(PenPlotters[N - 1].Dialect); };
  column.AbsoluteSize = [] { HpglAbsoluteSize(PenPlotters[N - 1].Dialect); };
  column.FinishPlot = plotter.Finish ? plotter.Finish : [] { FinishHpgl(PenPlotters[N - 1].Dialect); };
  column.StartPlot = plotter.Start ? plotter.Start : [](int paper) { return StartTwoPages(PenPlotters[N - 1], paper); };
  return column;
}

template <std::size_t N>
void RegisterPenPlotter() {
  RegisterPlotter(N, std::string(PenPlotters[N - 1].Name), PenPlotterColumn<N>());
}

}  // namespace

void InitPenPlotters() {
  RegisterPenPlotter<1>();
  RegisterPenPlotter<2>();
  RegisterPenPlotter<3>();
  RegisterPenPlotter<4>();
  RegisterPenPlotter<5>();
  RegisterPenPlotter<6>();
  RegisterPenPlotter<7>();
  RegisterPenPlotter<8>();
  RegisterPenPlotter<9>();
  RegisterPenPlotter<10>();
}

}  // namespace kelvor
