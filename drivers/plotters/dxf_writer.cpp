#include "drivers/plotters/dxf_writer.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"

namespace kelvor {

DxfWriterState DxfWriter;

namespace {

// One group: its code on one line, its value on the next.
void Group(int code, const std::string& value) {
  OutLine(std::to_string(code));
  OutLine(value);
}

// Coordinates, radii, angles, sizes and factors: one decimal.
std::string DxfNumber(double x) { return RealToText(x, 0, 1); }

// The start of every entity: its kind, layer "1", and the colour of the
// pen: pens 1 to 7 give colours 7 to 1, pen 8 colour 0.
void EntityStart(const char* kind) {
  Group(0, kind);
  Group(8, "1");
  Group(62, std::to_string(8 - Channel.PlotPen));
}

// A label's text as one value line: a line end or any other control byte
// would end the line early and shift every group after it, so each becomes
// a blank.
std::string LabelValue(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

// An angle brought into 0 to 360.
double IntoRange(double a) {
  while (a > 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

void DxfPenDown() { DxfWriter.DxfPenDown = true; }
void DxfPenUp() { DxfWriter.DxfPenDown = false; }
void DxfSelectPen() {}  // the pen is read from PlotPen for every entity

void DxfMoveDraw() {
  DxfPoint& at = DxfWriter.DxfCurrentPoint;
  if (DxfWriter.DxfPenDown) {
    EntityStart("LINE");
    Group(10, DxfNumber(at.X));
    Group(20, DxfNumber(at.Y));
    Group(11, DxfNumber(Channel.PlotX));
    Group(21, DxfNumber(Channel.PlotY));
  }
  at = {Channel.PlotX, Channel.PlotY};
}

// The arc from the current point about the centre PlotX, PlotY through
// PlotSweep degrees, counter-clockwise positive; a whole turn is a circle.
void DxfPlotArc() {
  if (!DxfWriter.DxfPenDown) return;
  DxfPoint& at = DxfWriter.DxfCurrentPoint;
  double cx = Channel.PlotX, cy = Channel.PlotY, sweep = Channel.PlotSweep;
  double dx = at.X - cx, dy = at.Y - cy;
  double r = std::sqrt(dx * dx + dy * dy);
  EntityStart(std::fabs(sweep) == 360 ? "CIRCLE" : "ARC");
  Group(10, DxfNumber(cx));
  Group(20, DxfNumber(cy));
  Group(40, DxfNumber(r));
  if (std::fabs(sweep) == 360) return;  // the point stays where the circle began
  // The direction of the current point seen from the centre; straight up or
  // down when the two are within half a unit across.
  double start;
  if (RealClose(at.X, cx))
    start = at.Y > cy ? 90 : 270;
  else
    start = IntoRange(std::atan(dy / dx) / Pi * 180 + (at.X < cx ? 180 : 0));
  double end;
  if (sweep < 0) {
    end = start;
    start = IntoRange(start + sweep);
  } else {
    end = IntoRange(start + sweep);
  }
  Group(50, DxfNumber(start));
  Group(51, DxfNumber(end));
  // The pen ends where its movement ends: at the start angle when it swept
  // clockwise.
  double reached = sweep < 0 ? start : end;
  at = {cx + r * CosDeg(reached), cy + r * SinDeg(reached)};
}

// A text at the current point, which stays where it is. With no height the
// width factor has nothing to divide by, and the text keeps its natural width.
void DxfWriteLabel() {
  const DxfPoint& at = DxfWriter.DxfCurrentPoint;
  EntityStart("TEXT");
  Group(10, DxfNumber(at.X));
  Group(20, DxfNumber(at.Y));
  Group(40, DxfNumber(DxfWriter.DxfCharHeight));
  Group(1, LabelValue(Channel.PlotLabel.str()));
  Group(41, DxfNumber(SafeDivide(DxfWriter.DxfCharWidth, DxfWriter.DxfCharHeight, 1)));
}

void DxfRelativeSize() {
  DxfWriter.DxfCharWidth = Channel.PlotCharSize * 0.0075 * Channel.Metrics.AreaWidth;
  DxfWriter.DxfCharHeight = Channel.PlotCharSize * 0.012 * Channel.Metrics.AreaHeight;
}

void DxfAbsoluteSize() {
  DxfWriter.DxfCharWidth = Channel.PlotX;
  DxfWriter.DxfCharHeight = Channel.PlotY * 0.8;
}

void DxfFinishPlot() {
  Group(0, "ENDSEC");
  Group(0, "EOF");
}

// A header variable: its name, then its value in Group.
void Variable(const char* name, int group, const std::string& value) {
  Group(9, name);
  Group(group, value);
}

// A header variable holding a point.
void PointVariable(const char* name, const std::string& x, const std::string& y) {
  Group(9, name);
  Group(10, x);
  Group(20, y);
}

// The header variables: the limits are the page in millimetres, the extent
// the plot area in plotter units.
void WriteHeader() {
  const RasterMetrics& m = Channel.Metrics;
  Group(0, "SECTION");
  Group(2, "HEADER");
  Variable("$LTSCALE", 40, "0.5");
  PointVariable("$LIMMIN", "0", "0");
  PointVariable("$LIMMAX", DxfNumber(m.PageWidthMm), DxfNumber(m.PageLengthMm));
  PointVariable("$EXTMIN", "0", "0");
  PointVariable("$EXTMAX", DxfNumber(m.AreaWidth), DxfNumber(m.AreaHeight));
  Variable("$SNAPMODE", 70, "0");
  PointVariable("$SNAPUNIT", "1", "1");
  Variable("$GRIDMODE", 70, "0");
  PointVariable("$GRIDUNIT", "0", "0");
  Variable("$ORTHOMODE", 70, "1");
  Variable("$TEXTSTYLE", 7, "txt");
  Variable("$CLAYER", 8, "1");
  Variable("$CECOLOR", 62, "7");
  Variable("$CELTYPE", 6, "CONTINUOUS");
  Variable("$OSMODE", 70, "0");
  Group(0, "ENDSEC");
}

void WriteStyleTable() {
  Group(0, "TABLE");
  Group(2, "STYLE");
  Group(70, "1");
  Group(0, "STYLE");
  Group(2, "STANDARD");
  Group(70, "0");
  Group(40, "0");
  Group(41, "1");
  Group(50, "0");
  Group(71, "0");
  Group(42, "0.2");
  Group(3, "txt");
  Group(4, "");
  Group(0, "ENDTAB");
}

struct LineType {
  const char* Name;
  const char* Description;
  const char* Length;  // of the whole pattern
  std::initializer_list<const char*> Elements;
};

void WriteLineTypeTable() {
  static const LineType types[] = {
      {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "0.75", {"0.5", "-0.25"}},
      {"HIDDEN", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "0.375", {"0.25", "-0.125"}},
      {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ __", "2", {"1.25", "-0.25", "0.25", "-0.25"}},
      {"PHANTOM", "_____ _ _ _____ _ _ _____ _ _ _____ _ _ ____", "2.5",
       {"1.25", "-0.25", "0.25", "-0.25", "0.25", "-0.25"}},
      {"DOT", "............................................", "0.25", {"0", "-0.25"}},
      {"DASHDOT", "__ . __ . __ . __ . __ . __ . __ . __ . __ .", "1", {"0.5", "-0.25", "0", "-0.25"}},
      {"BORDER", "__ __ . __ __ . __ __ . __ __ . __ __ . __ _", "1.75",
       {"0.5", "-0.25", "0.5", "-0.25", "0", "-0.25"}},
      {"DIVIDE", "__ . . __ . . __ . . __ . . __ . . __ . . __", "1.25",
       {"0.5", "-0.25", "0", "-0.25", "0", "-0.25"}},
      {"DOTS", "close", "0.1", {"0.05", "-0.05"}},
  };
  Group(0, "TABLE");
  Group(2, "LTYPE");
  Group(70, std::to_string(std::size(types)));
  for (const LineType& t : types) {
    Group(0, "LTYPE");
    Group(2, t.Name);
    Group(70, "0");
    Group(3, t.Description);
    Group(72, "65");
    Group(73, std::to_string(t.Elements.size()));
    Group(40, t.Length);
    for (const char* element : t.Elements) Group(49, element);
  }
  Group(0, "ENDTAB");
}

void WriteLayerTable() {
  constexpr int layers = 10;
  Group(0, "TABLE");
  Group(2, "LAYER");
  Group(70, std::to_string(layers));
  for (int n = 1; n <= layers; ++n) {
    Group(0, "LAYER");
    Group(2, std::to_string(n));
    Group(70, "0");
    Group(62, "7");
    Group(6, "CONTINUOUS");
  }
  Group(0, "ENDTAB");
}

// The page by paper number: A1 to A4 for 1 to 4; any other number is an A1
// page and an unknown paper. Then everything up to the first entity.
bool DxfStartPlot(int paper) {
  static constexpr double pages[4][2] = {{841, 594}, {594, 420}, {420, 297}, {297, 210}};
  bool known = paper >= 1 && paper <= 4;
  const double* page = pages[known ? paper - 1 : 0];
  RasterMetrics& m = Channel.Metrics;
  m.PageWidthMm = page[0];
  m.PageLengthMm = page[1];
  m.AreaWidth = static_cast<int32_t>(page[0] * 40);
  m.AreaHeight = static_cast<int32_t>(page[1] * 40);
  m.TextRows = 75;
  m.PageAspect = m.PageWidthMm / m.PageLengthMm;
  DxfWriter.DxfCharWidth = DxfWriter.DxfCharHeight = 1;
  DxfWriter.DxfPenDown = false;
  WriteHeader();
  Group(0, "SECTION");
  Group(2, "TABLES");
  WriteStyleTable();
  WriteLineTypeTable();
  WriteLayerTable();
  Group(0, "ENDSEC");
  Group(0, "SECTION");
  Group(2, "ENTITIES");
  return known;
}

}  // namespace

void InitDxfWriter() {
  DxfWriter = DxfWriterState{};
  PlotterDriver column;
  column.PenDown = DxfPenDown;
  column.PenUp = DxfPenUp;
  column.SelectPen = DxfSelectPen;
  column.PlotArc = DxfPlotArc;
  column.MoveDraw = DxfMoveDraw;
  column.WriteLabel = DxfWriteLabel;
  column.RelativeSize = DxfRelativeSize;
  column.AbsoluteSize = DxfAbsoluteSize;
  column.FinishPlot = DxfFinishPlot;
  column.StartPlot = DxfStartPlot;
  column.WholeFile = true;
  RegisterPlotter(DxfPlotterNumber, "DXF - (Output to File Only)", column);
}

}  // namespace kelvor
