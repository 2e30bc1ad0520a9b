#pragma once
// The commands of the HP-GL pen plotters, shared by the ten plotter drivers:
// each driver speaks a dialect of the same language, told by a few switches.
// Every command goes out through OutText in one piece, with no line ends
// between commands, and takes its operands from the channel's plotter
// operands. Plotter units are 1/40 mm (1/10 mm on one Roland model in its
// DXY-GL mode).
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvor {

struct HpglDialect {
  std::string_view Prefix;     // before every command: "^" in the DXY-GL mode of the Roland plotters
  bool ZeroWritten = false;    // a zero is written 0 or 0.0; otherwise it is left out
  int Decimals = 1;            // of coordinates and sweeps
  double CmPerUnit = 0.0025;   // plotter units to centimetres, for absolute character sizes
  bool CentredOrigin = false;  // the plotter's origin lies in the middle of its area
};

// The page of one paper size: the plot area in plotter units, the page in
// millimetres, its aspect (width to height) and the command that selects it.
struct PlotPage {
  int32_t AreaWidth = 0;
  int32_t AreaHeight = 0;
  double WidthMm = 0;
  double LengthMm = 0;
  double Aspect = 0;
  std::string_view PaperCommand;
};

// A command of the dialect: the prefix, then Text.
std::string HpglCommand(const HpglDialect& d, std::string_view text);
// A coordinate or sweep in the dialect's form: left out when it is 0 (within
// 0.001) unless the dialect writes zeros.
std::string HpglNumber(const HpglDialect& d, double x, int decimals);

// The eight drawing operations (tables 1 to 8).
void HpglPenDown(const HpglDialect& d);
void HpglPenUp(const HpglDialect& d);
void HpglSelectPen(const HpglDialect& d);
void HpglPlotArc(const HpglDialect& d);
void HpglMoveDraw(const HpglDialect& d);
void HpglWriteLabel(const HpglDialect& d);
void HpglRelativeSize(const HpglDialect& d);
void HpglAbsoluteSize(const HpglDialect& d);

// The page metrics of Page into the channel, with the 75 text rows of a
// plot page.
void SetPlotPage(const PlotPage& page);
// The label direction a quarter turn round when plots are rotated: the last
// step of every start.
void LabelDirection(const HpglDialect& d);

}  // namespace kelvor
