#pragma once
// The geometry of angled ends: how much a member of a given depth gains or
// loses at an end cut at an angle, and whether two ends meet in a mitre.

namespace kelvor {

// 90 for an angle of 0 (within 0.001), else the angle.
double AngleOrSquare(double angle);
// 0 for an angle of 0 or below, else tan(angle - 90) x depth: negative below
// 90 for a positive depth.
double EndCutAllowance(double angle, double depth);
// One end: Deduction := -EndCutAllowance(angle, depth1 - depth2); mitred,
// Result := Deduction and Angle becomes 180 - Angle; else Result :=
// EndCutAllowance(angle, depth2).
void CalcEndCut(double& result, double& deduction, double& angle, bool mitred, double depth1, double depth2);
// Both ends: mitred when Always is set, else when BelowFlag is set and the
// two angles (0 taken as 90) add up to below 180, else when FromFlag is set
// and they add up to 180 or more.
void CalcEndCuts(double& result1, double& result2, double& deduction1, double& deduction2, double& angle1,
                 double& angle2, bool always, bool belowFlag, bool fromFlag, double depth1, double depth2);

}  // namespace kelvor
