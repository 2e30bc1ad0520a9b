/*
 * Decides once for both ends whether they are mitred, then works out each end's result and
 * deduction from its angle and the two depths.
 */
#include "calc/partslist/end_cuts.h"

#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"

namespace kelvor {

double AngleOrSquare(double angle) { return RealEqual(angle, 0) ? 90 : angle; }

double EndCutAllowance(double angle, double depth) { return angle <= 0 ? 0 : TanDeg(angle - 90) * depth; }

// Angle 135 with depths 70 and 20 gives a deduction of -50; mitred, the result is -50 and the
// angle 45, else the result is 20.
void CalcEndCut(double& result, double& deduction, double& angle, bool mitred, double depth1, double depth2) {
  deduction = -EndCutAllowance(angle, depth1 - depth2);
  if (mitred) {
    result = deduction;
    angle = 180 - angle;
  } else {
    result = EndCutAllowance(angle, depth2);
  }
}

void CalcEndCuts(double& result1, double& result2, double& deduction1, double& deduction2, double& angle1,
                 double& angle2, bool always, bool belowFlag, bool fromFlag, double depth1, double depth2) {
  // Summed first, since the calls below may overwrite the angles.
  double sum = AngleOrSquare(angle1) + AngleOrSquare(angle2);
  bool mitred = always;
  if (!always && belowFlag) {
    mitred = sum < 180;
  } else if (!always && fromFlag) {
    mitred = sum >= 180;
  }
  CalcEndCut(result1, deduction1, angle1, mitred, depth1, depth2);
  CalcEndCut(result2, deduction2, angle2, mitred, depth1, depth2);
}

}  // namespace kelvor
