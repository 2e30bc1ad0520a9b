#pragma once
// A display list plotted into a rectangle of the paper through the plotter
// operations of the running plot: pen by pen, each pen's entities in
// nearest-end order so that the pen travels little, arcs through the
// plotter's arc operation, texts through its label operation. While the
// output channel has DRAWING.$$$ open, every straight piece plotted (an arc
// as chords half a paper millimetre long) is appended to it as an 18-byte
// record: the pen (16-bit), then the start's X and Y and the end's X and Y
// in plotter units (32-bit signed), little-endian.
//
// The caller starts the plot (StartPlotter) before and ends it after.
#include <cstdint>

#include "drawing/display_list.h"

namespace kelvor {

// The working state of one PlotDisplayList call.
struct DisplayPlotState {
  // The list's extent in drawing units, Y turned over unless plots are
  // rotated, each pair ascending.
  int32_t XMin = 0;
  int32_t XMax = 0;
  int32_t YMin = 0;
  int32_t YMax = 0;
  double Scale = 1;  // drawing millimetres per paper millimetre
  double Kx = 0;     // plotter units per drawing unit
  double Ky = 0;
  double OffX = 0;  // where the drawing's (XMin, YMin) corner lands
  double OffY = 0;
  bool Rotated = false;
  // The plotter image is the mirror of the drawing: arcs turn the other way.
  bool Mirror = false;
  uint16_t CurrentPen = 0;
  // The drawing point where the last line or arc ended.
  int32_t LastEndX = 0;
  int32_t LastEndY = 0;
  // Whether the pen is down, and whether PlotX, PlotY hold where it stands
  // (a label moves it somewhere the program does not know).
  bool PenIsDown = false;
  bool PositionKnown = false;
};
extern DisplayPlotState DisplayPlot;

// Plots L into the area X1-X2 by Y1-Y2, fractions of the plotter's width and
// height in its own orientation, at Scale when FixedScale is set and
// otherwise at the scale that fits the area. Nothing while output is off or
// when the list has no entity. Pens 1 to 8 only; the style bit is ignored.
void PlotDisplayList(DisplayList* l, double x1, double y1, double x2, double y2, bool fixedScale, int16_t scale);

// One drawing point in plotter units, with the state of the running call.
void PlotTransform(int32_t x, int32_t y, int32_t& px, int32_t& py);
// Appends one record with the current PlotPen to DRAWING.$$$ when it is open.
void WriteDrawingRecord(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The arc from (PX, PY) about (CX, CY) through Sweep degrees (counter-
// clockwise when positive), in plotter units, as records of chords half a
// paper millimetre long (one chord when the arc is smaller than that).
void WriteDrawingArc(double cx, double cy, double px, double py, double sweep);

}  // namespace kelvor
