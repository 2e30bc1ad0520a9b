#pragma once
// Plotter 11, the DXF writer: the plotter operations turned into a drawing
// file in the ASCII form of the drawing exchange format, one group code or
// value a line, written afresh for each plot to the plotter device's file.
// Coordinates stay in plotter units, 1/40 mm; every entity lies on layer
// "1" in colour 8 less the pen number.

namespace kelvor {

constexpr int DxfPlotterNumber = 11;

struct DxfPoint {
  double X = 0;
  double Y = 0;
};

struct DxfWriterState {
  bool DxfPenDown = false;  // cleared by the start
  // Where the last line or arc ended or the last move went. A plot's start
  // leaves it, so a label or line sent before the first move of a plot
  // starts where the last plot ended.
  DxfPoint DxfCurrentPoint;
  // The text size of the next label; both 1 after the start.
  double DxfCharWidth = 1;
  double DxfCharHeight = 1;
};
extern DxfWriterState DxfWriter;

// The unit initialisation: the current point at (0, 0), the driver entered
// into column 11 of the plotter operation table and its name into
// PlotterNameList.
void InitDxfWriter();

}  // namespace kelvor
