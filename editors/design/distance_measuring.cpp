/*
 * Measures between two picks on a plan, each a line or the start corner of one. MeasureDistance
 * collects the picks in the shared DistanceMeasure state and PickDistance works out the result
 * from it; a result of 0 stands for no distance and leads to another second pick. InPlan has to be
 * set before the picks, since it decides both which plan is searched for the click and where
 * LineOf looks the number up.
 */
#include "editors/design/distance_measuring.h"

#include <cmath>
#include <utility>

#include "editors/views/plan_hits.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/structure_walks.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {

DistanceMeasureState DistanceMeasure;

namespace {

constexpr int MeasureButton = 12;
constexpr int FirstPickPrompt = 14;
constexpr int SecondPickPrompt = 15;
constexpr int DistanceBox = 165;
constexpr int32_t DistanceText = 566;
// The frame of a dialog's window, closed by the prompt's caller.
constexpr int PromptFrame = 2;

// The pick's side (or segment) with its start and end points on the plan
// and its direction.
struct PickedLine {
  Point3D Start;
  Point3D End;
  double Direction = 0;
};

// For a corner pick only Start matters, as a corner is the start of its side.
PickedLine LineOf(const DistancePick& pick) {
  PickedLine line;
  if (DistanceMeasure.InPlan) {
    if (const PlanSide* side = GetPlanThetap_p(pick.Side, line.Direction)) {
      line.Start = side->Start;
      line.End = side->End;
    }
  } else if (const RoofSegment* segment = GetRoofThetap_p(pick.Side, line.Direction)) {
    line.Start = segment->EaveStart;
    line.End = segment->EaveEnd;
  }
  return line;
}

double PlanDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// From the corner to its foot on the line.
double CornerToLine(const PickedLine& line, const Point3D& corner) {
  const double rise = line.End.Y - line.Start.Y, run = line.End.X - line.Start.X;
  double x = 0, y = 0;
  // Upright and level lines are handled apart, because the slope or its perpendicular would divide
  // by zero.
  if (RealClose(run, 0)) {
    x = line.Start.X;
    y = corner.Y;
  } else if (RealClose(rise, 0)) {
    x = corner.X;
    y = line.Start.Y;
  } else {
    // The foot is where the line meets the perpendicular through the corner, whose slope is -1 /
    // m. For a line from (0, 0) to (100, 100) and a corner at (100, 0), m is 1 and square is -1,
    // so x = -100 / -2 = 50, y = 50 and the distance is about 70.7. The line is taken as endless,
    // so the foot may lie beyond its ends.
    const double m = rise / run, square = -1 / m;
    x = (line.Start.Y - corner.Y + square * corner.X - m * line.Start.X) / (square - m);
    y = m * (x - line.Start.X) + line.Start.Y;
  }
  return PlanDistance(x, y, corner.X, corner.Y);
}

// Waits for a click in the work area on a corner or a side: false on
// escape. Other commands are passed over; a click that hits nothing beeps.
bool WaitForPick(DistancePick& pick) {
  for (;;) {
    WaitClickOrKey();
    if (Keyboard.CommandCode == CmdEscape) return false;
    if (Keyboard.CommandCode != CmdNone || !Mouse.InWorkArea) {
      Mouse.Armed = false;
      continue;
    }
    Mouse.Armed = false;  // the click is taken
    // A pick left from the round before must not pass for a hit.
    pick = {};
    if (DistanceMeasure.InPlan)
      FindPlanSideAtCursor(pick.Side, pick.Corner, false);
    else
      FindRoofSideAtCursor(pick.Side, pick.Corner, false);
    if (pick.Side != 0) return true;
    ErrorBeep();
  }
}

void ClosePrompt() {
  int win = Dialogs.Window;
  CloseTextWindow(win, PromptFrame, false, true);
}

void ShowDistance(double distance) {
  SetMouseShape(MouseBusy);
  ResourceItem text = LoadResource(DistanceText);
  for (PickListNode& line : text.TextList.Nodes) {
    std::string s = line.Text.value_or("");
    // Only the first line with a # takes the distance.
    if (s.find('#') == std::string::npos) continue;
    ReplaceHashReal(s, distance, 2);
    line.Text = s;
    break;
  }
  SetDialogTextLines(text.TextList);
  SetMouseShape(MouseArrow);
  ShowMessageBox(DistanceBox);
  Keyboard.CommandCode = CmdNone;
}

}  // namespace

void MeasureDistance(bool inPlan) {
  DistanceMeasure = DistanceMeasureState{};
  DistanceMeasure.InPlan = inPlan;
  HighlightSideButton(MeasureButton);
  ShowMessageBox(FirstPickPrompt);
  DistancePick first;
  const bool picked = WaitForPick(first);
  ClosePrompt();
  if (picked) {
    ShowMessageBox(SecondPickPrompt);
    DistancePick second;
    double distance = 0;
    while (WaitForPick(second)) {
      // The local first keeps the operator's own pick, so after a rejected second pick the swap
      // starts from the right order again.
      DistanceMeasure.First = first;
      DistanceMeasure.Second = second;
      // A line is measured to from a corner: the line comes first.
      if (first.Corner != 0 && second.Corner == 0) std::swap(DistanceMeasure.First, DistanceMeasure.Second);
      distance = PickDistance();
      if (distance > 0) break;
      ErrorBeep();
    }
    ClosePrompt();
    if (distance > 0) ShowDistance(distance);
  }
  HighlightSideButton(MeasureButton);
  Keyboard.CommandCode = CmdNone;
}

double PickDistance() {
  const DistancePick& a = DistanceMeasure.First;
  const DistancePick& b = DistanceMeasure.Second;
  const PickedLine first = LineOf(a), second = LineOf(b);
  if (a.Corner != 0 && b.Corner != 0) return PlanDistance(first.Start.X, first.Start.Y, second.Start.X, second.Start.Y);
  if (a.Corner == 0 && b.Corner != 0) return CornerToLine(first, second.Start);
  if (a.Corner != 0) return CornerToLine(second, first.Start);
  // Lines that are not parallel have no single distance; 0 makes the caller ask again.
  if (!AnglesParallel(first.Direction, second.Direction)) return 0;
  Point3D turned;
  // With the second line's start turned about the first's by the first line's direction, the
  // offset across the lines is what is left in Y.
  RotatePoint2D(turned, second.Start, first.Start, first.Direction);
  return std::fabs(turned.Y - first.Start.Y);
}

}  // namespace kelvor
