#include "drivers/plotters/hpgl_commands.h"

#include <algorithm>

#include "drivers/output_channel.h"
#include "foundation/text_convert.h"
#include "shell/session_vars.h"

namespace kelvor {

namespace {

// The byte that ends a label. Inside a label it would end it early and the
// rest would be read as commands, so it is left out of the text.
constexpr char LabelTerminator = '\x03';

// A plotter with its origin in the middle of the area: the operands are
// moved there in place (each half by whole-number division), so a caller
// sets both before every arc or move.
void CentreOrigin() {
  Channel.PlotX -= Channel.Metrics.AreaWidth / 2;
  Channel.PlotY -= Channel.Metrics.AreaHeight / 2;
}

// "x,y" of the point PlotX, PlotY, first moved to a centred origin.
std::string PointText(const HpglDialect& d) {
  if (d.CentredOrigin) CentreOrigin();
  return HpglNumber(d, Channel.PlotX, d.Decimals) + "," + HpglNumber(d, Channel.PlotY, d.Decimals);
}

}  // namespace

std::string HpglCommand(const HpglDialect& d, std::string_view text) {
  std::string command(d.Prefix);
  command += text;
  return command;
}

std::string HpglNumber(const HpglDialect& d, double x, int decimals) {
  return d.ZeroWritten ? RealToText(x, 0, decimals) : RealToTextOrEmpty(x, 0, decimals);
}

void HpglPenDown(const HpglDialect& d) { OutText(HpglCommand(d, "PD;")); }

void HpglPenUp(const HpglDialect& d) { OutText(HpglCommand(d, "PU;")); }

void HpglSelectPen(const HpglDialect& d) { OutText(HpglCommand(d, "SP") + HpglNumber(d, Channel.PlotPen, 0) + ";"); }

// The arc from the pen's place about the centre PlotX, PlotY through
// PlotSweep degrees.
void HpglPlotArc(const HpglDialect& d) {
  OutText(HpglCommand(d, "AA") + PointText(d) + "," + HpglNumber(d, Channel.PlotSweep, d.Decimals) + ";");
}

void HpglMoveDraw(const HpglDialect& d) { OutText(HpglCommand(d, "PA") + PointText(d) + ";"); }

void HpglWriteLabel(const HpglDialect& d) {
  std::string text = Channel.PlotLabel.str();
  text.erase(std::remove(text.begin(), text.end(), LabelTerminator), text.end());
  OutText(HpglCommand(d, "LB") + text + LabelTerminator);
}

// The character size in percent of the plot area.
void HpglRelativeSize(const HpglDialect& d) {
  double size = Channel.PlotCharSize;
  OutText(HpglCommand(d, "SR") + RealToText(0.75 * size, 0, 1) + "," + RealToText(1.5 * size, 0, 1) + ";");
}

// The character cell PlotX wide and PlotY high in plotter units, in
// centimetres, narrowed to 0.67 of the width and 0.8 of the height.
void HpglAbsoluteSize(const HpglDialect& d) {
  OutText(HpglCommand(d, "SI") + RealToText(Channel.PlotX * d.CmPerUnit * 0.67, 0, 4) + "," +
          RealToText(Channel.PlotY * d.CmPerUnit * 0.8, 0, 4) + ";");
}

void SetPlotPage(const PlotPage& page) {
  RasterMetrics& m = Channel.Metrics;
  m.AreaWidth = page.AreaWidth;
  m.AreaHeight = page.AreaHeight;
  m.PageWidthMm = page.WidthMm;
  m.PageLengthMm = page.LengthMm;
  m.PageAspect = page.Aspect;
  m.TextRows = 75;
}

void LabelDirection(const HpglDialect& d) {
  if (SessionVars.Settings.RotatePlot) OutText(HpglCommand(d, "DI0,1;"));
}

}  // namespace kelvor
