/*
 * Holds RoofDraw, the state the roof drawing shares, with queries on the current structure and
 * facet and degree maths that reports angles without a usable result. The work points and the
 * eaves depth need RoofDraw.Segment, which DrawRoof sets for each drawn facet and clears before
 * the ridges.
 */
#include "drawing/roof/roof_state.h"

#include <cmath>

#include "foundation/degree_maths.h"

namespace kelvor {

RoofDrawingState RoofDraw;

namespace {

// Sines and cosines smaller than this are taken as 0.
constexpr double AngleTolerance = 1e-6;

// Which roof-system option the structure keeps as the head-allowance flag.
constexpr std::size_t HeadAllowanceRoofOption = 1;

}  // namespace

bool RoofMirrored() { return CurrentStructure().RightToLeft != 0; }

bool RoofDecorated() { return CurrentStructure().RoofYN != 0; }

bool RoofEavesDetail() { return CurrentStructure().RoofOptions[HeadAllowanceRoofOption] != 0; }

bool EavesDetailShown() { return RoofEavesDetail() && RoofDraw.View[11]; }

OutlinePoint WorkPointA() {
  const RoofSegment& s = *RoofDraw.Segment;
  // Work points keep the height in Z and the plan in X and Y, so the last two swap here.
  return {s.WorkA.X, s.WorkA.Z, s.WorkA.Y, 0};
}

OutlinePoint WorkPointB() {
  const RoofSegment& s = *RoofDraw.Segment;
  return {s.WorkB.X, s.WorkB.Z, s.WorkB.Y, 0};
}

double FacetEavesDepth() { return RoofDraw.Segment->EaveStart.Z - CurrentStructure().BaseHeight; }

bool OffsetAlong(double w, double angle, double& distance) {
  const double s = SinDeg(angle);
  distance = 0;
  if (std::fabs(s) < AngleTolerance) return false;
  // A width of 50 at 30 degrees gives 100.
  distance = w / s;
  return true;
}

bool TanOrNothing(double angle, double& t) {
  const double c = CosDeg(angle);
  t = 0;
  if (std::fabs(c) < AngleTolerance) return false;
  t = SinDeg(angle) / c;
  return true;
}

}  // namespace kelvor
