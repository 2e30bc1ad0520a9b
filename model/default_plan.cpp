#include "model/default_plan.h"

#include <cmath>

#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"
#include "model/structure_lists.h"
#include "shell/session_vars.h"

namespace kelvor {

namespace {

constexpr double DefaultWallLength = 1000;
constexpr double DefaultDepth = 300;
constexpr double DefaultHeight = 2000;
constexpr double LargestRadius = 1.0e7;
// The halving of the radius range closes in well below this many steps.
constexpr int RadiusSteps = 200;
constexpr int32_t MostArcSides = 155;

// The arc through the wall's two ends: the arc sides' length and the plan
// angles, from the radius R and the arc's angle Theta at the centre.
struct ArcSides {
  double Length = 0;
  double Angle = 0;       // at the corners between two arc sides
  double FirstAngle = 0;  // at the two ends of the wall
};

ArcSides CalcArcSides(int32_t n, double r, double theta) {
  double phi = theta / (n - 1);
  ArcSides arc;
  arc.Length = 2 * r * SinDeg(phi / 2);
  arc.Angle = 360 - (180 - phi);
  arc.FirstAngle = 360 - ((n * 180.0 - 360) - (n - 2) * (180 - phi)) / 2;
  return arc;
}

// The depth from the wall of the arc of radius R through the wall's ends,
// cut into N - 1 equal chords: to the middle of the middle chord.
double ArcDepthForRadius(int32_t n, double w, double r) {
  double theta = 2 * ArcSinDeg(SafeDivide(w / 2, r, 1));
  double phi = theta / (n - 1);
  return r * CosDeg(phi / 2) - SqrtAbs(r * r - w * w / 4);
}

}  // namespace

bool SideCountAccepted(int32_t n) { return n >= 1 && n <= MostArcSides; }

void CalcDefaultPlan(double w, double d, bool& failed) {
  Structure& s = CurrentStructure();
  const int32_t n = s.SideCount;
  failed = n < 2;
  if (failed) return;
  ArcSides arc;
  if (n == 2) {
    arc = ArcSides{w, 180, 180};
  } else if (n % 2 == 1) {
    // An apex at the middle of the arc, at depth D: the arc's centre lies
    // on the depth line, and a is the angle at the apex between it and the
    // line to a wall end.
    double a = Atan2Deg(w / 2, d);
    double l0 = std::sqrt(w * w / 4 + d * d);
    double r = SafeDivide(l0 / 2, CosDeg(a), 0);
    arc = CalcArcSides(n, r, 360 - 4 * a);
  } else {
    // The middle of the arc is a chord's middle: the radius is found by
    // halving, the depth falling as the radius grows.
    double low = w / 2, high = LargestRadius, r = low, depth = 0;
    for (int step = 0; step < RadiusSteps && !RealEqual(low, high); ++step) {
      r = (low + high) / 2;
      depth = ArcDepthForRadius(n, w, r);
      if (depth > d)
        low = r;
      else
        high = r;
    }
    failed = !RealEqual(depth, d);
    if (failed) return;
    arc = CalcArcSides(n, r, 2 * ArcSinDeg(SafeDivide(w / 2, r, 1)));
  }
  for (PlanSide& side : s.PlanSides.Nodes) {
    side.Angle = side.OwnNumber <= 2 ? arc.FirstAngle : arc.Angle;
    side.Length = side.OwnNumber == 1 ? w : arc.Length;
  }
}

void MarkBayWall() {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) side.Blank = side.OwnNumber == 1;
}

void SetupDefaultPlan() {
  Structure& s = CurrentStructure();
  s.OverallHeights[0] = DefaultDepth;
  s.OverallWidths[0] = DefaultWallLength;
  s.BaseHeight = s.RoofBaseHeight = s.Height = DefaultHeight;
  int32_t count = SessionVars.Settings.StructureSetupSetting;
  if (!SideCountAccepted(count)) count = DefaultSideCount;
  s.SideCount = static_cast<int16_t>(count + 1);
  s.SegmentCount = 0;
  GetPF_RF_BRS();
  for (int32_t i = 0; i < s.SideCount; ++i) NewPlanSide(s.PlanSides);
  LinkPlanSides(s.PlanSides, s.SideCount);
  MarkBayWall();
  for (PlanSide& side : s.PlanSides.Nodes) {
    side.SegmentDefault = 1;
    side.Raked = 0;
    side.RakeDirection = 0;
    side.RoofSegmentNumber = 0;
  }
  bool failed = false;
  CalcDefaultPlan(DefaultWallLength, DefaultDepth, failed);
}

}  // namespace kelvor
