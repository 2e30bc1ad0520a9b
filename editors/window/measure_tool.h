#pragma once
// The measure of the window tools: two points picked on the edges of a
// window drawn in elevation, the rubber line between them and their
// distance in drawing units written at the top of the work window. The
// measure stays on the screen until its button is pressed again, and its
// points move with the bars dragged under them.
#include <array>
#include <cstdint>

#include "editors/views/elevation_hits.h"
#include "model/window_boxes.h"

namespace kelvor {

// The side button of the measure.
constexpr int MeasureToolButton = 12;

// A point snapped onto an edge, with the edges it lies on and its place
// across and down the box (or the window's outline) whose edge it is.
struct MeasurePoint {
  int32_t X = 0;
  int32_t Y = 0;
  BoxEdges Edges;
  bool OnOutline = false;
  double Across = 0;
  double Down = 0;
};

struct EditorToolsState {
  bool MeasureShown = false;
  bool LineDrawn = false;  // the rubber line is on the screen
  std::array<MeasurePoint, 2> Points;
  std::array<int32_t, 4> DrawnLine{};  // x1, y1, x2, y2 of the line on the screen
  double LastDistance = -1;            // the distance written last; -1 none
};
extern EditorToolsState EditorTools;

// Asks for the two points (dialogs 70 and 71), each snapped onto the edge
// nearest the click in the box under it or the window's outline; a click
// beside the window is asked again. With both picked the measure is shown:
// its line drawn and the distance written. Escape at either point takes the
// measure button's highlight off. The measure button is highlighted on
// entry.
void PickMeasurePoints(BoxList& list);

// The rubber line between the points, in exclusive-or: the line on the
// screen taken off, and with Show the line drawn again at the points
// (nothing done when it is there already). Only while the measure is shown.
void DrawMeasureLine(bool show);

// The distance between the points, rounded to whole units, horizontal
// differences divided by the screen's pixel scale: written at row 1, column
// 1 of the work window as six places and " Units" (no figure for 0) when it
// differs from the one written last; erased with 13 blanks.
void ShowMeasureDistance(bool show);
// The distance ShowMeasureDistance writes.
int32_t MeasureDistanceOf(const MeasurePoint& a, const MeasurePoint& b);

// After a bar drag from Before to After (the same boxes, those moved with
// mark 4): each point on an edge that moved goes with it, placed along the
// edge again by its ratio.
void FollowMeasurePoints(const BoxList& before, const BoxList& after);

// The measure button pressed: a measure shown is taken off the screen,
// else the points are asked for.
void ToggleMeasure(BoxList& list);

// Measure off.
void InitEditorTools();

}  // namespace kelvor
