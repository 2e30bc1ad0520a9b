#pragma once
// The distance between two corners or sides picked on the plan view or the
// roof plan: corner to corner, a corner to its foot on a line, or between
// two parallel lines.
#include <cstdint>

namespace kelvor {

// One pick: a plan side (or roof segment) by its number, and the line
// itself (Corner 0) or its start corner seen from inside (1) or outside (2).
struct DistancePick {
  int32_t Side = 0;
  int32_t Corner = 0;
};

struct DistanceMeasureState {
  DistancePick First;
  DistancePick Second;
  bool InPlan = true;  // the plan view; else the roof plan
};
extern DistanceMeasureState DistanceMeasure;

// With side button 12 shown pressed, asks for two picks by clicks in the
// work area (dialogs 14 and 15; Escape at either ends without a result; a
// click that hits nothing beeps and is asked again; a second pick that
// gives no distance beeps and is asked again) and shows the distance
// between them (message box 165 with text list 566). The command code is
// cleared at the end.
void MeasureDistance(bool inPlan);

// The distance between the two picks, in millimetres: between two start
// corners; from a corner to its foot on a line (the line the first pick);
// between two lines parallel within half a degree; 0 for two lines that are
// not parallel.
double PickDistance();

}  // namespace kelvor
