/*
 * Works out the measurements of one roof facet from its four placed corners and stores them back
 * in the facet. CalcSegmentEdges fills the plan corner angles that CalcEdgeExtensions reads, so it
 * has to run first; CalcSegmentPitch and CalcCornerDistances use no other result from here.
 * Directions are given to the plane geometry as helper points one step along or across the eave.
 * Only the corner allowances look outside the facet, at the current structure's roof system and
 * the facet's start ridge.
 */
#include "model/segment_geometry.h"

#include <cmath>

#include "foundation/plane_geometry.h"
#include "foundation/text_convert.h"
#include "model/structure_walks.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// How far a helper point lies from the corner it starts at. It only gives a line or an angle its
// direction, so its size does not enter the results, but it must not be 0.
constexpr double StepLength = 100;

// The corner allowances of a roof system: at a wall and at a gable, for a
// facet under a double-sided ridge and under a single-sided one.
constexpr int DoubleSidedWallAllowance = RoofSystemRec::RidgeValues + 18;    // 76
constexpr int DoubleSidedGableAllowance = RoofSystemRec::RidgeValues + 24;   // 82
constexpr int SingleSidedWallAllowance = RoofSystemRec::WallPlateValues + 18;   // 152
constexpr int SingleSidedGableAllowance = RoofSystemRec::WallPlateValues + 24;  // 158

// Runs before the test for an inactive facet, so that such a facet keeps no values from an earlier
// calculation.
void ClearEdges(RoofSegment& s) {
  s.StartCornerAngle = s.EndCornerAngle = s.TopEndCornerAngle = s.TopStartCornerAngle = 0;
  s.EavePlanLength = s.EndEdgePlanLength = s.TopEdgePlanLength = s.StartEdgePlanLength = 0;
  s.TrueEaveLength = s.TrueEndEdgeLength = s.TrueTopEdgeLength = s.TrueStartEdgeLength = 0;
  s.TrueStartCornerAngle = s.TrueEndCornerAngle = s.TrueTopEndCornerAngle = s.TrueTopStartCornerAngle = 0;
  s.StartBevel = s.EndBevel = 0;
  s.StartEdgePitch = s.EndEdgePitch = 0;
}

}  // namespace

// Tests what is left of the full turn: a corner of 100 leaves 260, which is reflex, so the answer
// is true; a corner of 200 leaves 160 and gives false.
bool CornerBelow180(double angle) { return IsReflexAngle(360 - angle); }

Point3D PointAlong(const Point3D& p, double direction, double distance) {
  return Point3D{p.X + distance * CosDeg(direction), p.Y + distance * SinDeg(direction), p.Z};
}

Point3D OnPlan(const Point3D& p) { return Point3D{p.X, p.Y, 0}; }

Point3D AtHeight(const Point3D& p, double z) { return Point3D{p.X, p.Y, z}; }

double PlanDistance(const Point3D& a, const Point3D& b) { return Distance3D(OnPlan(a), OnPlan(b)); }

void CalcSegmentPitch(RoofSegment& s) {
  s.Run = 0;
  s.Pitch = 0;
  if (!s.Active || !s.Proper) return;
  double d = s.Direction;
  // The line across the eave and the line through the start top point are at right angles, so they
  // cross in one point. The distance to that point is the run, even when the top point lies to one
  // side of the eave start.
  Point3D across = PointAlong(s.EaveStart, d + 90, StepLength);
  Point3D along = PointAlong(s.StartTop, d, StepLength);
  double x = 0, y = 0;
  IntersectLines(s.EaveStart.X, s.EaveStart.Y, across.X, across.Y, false, s.StartTop.X, s.StartTop.Y, along.X, along.Y,
                 false, x, y);
  s.Run = PlanDistance(s.EaveStart, Point3D{x, y, 0});
  // Half the difference of the sums is the difference of the means: tops at 3100 and 3100 over
  // eaves at 2000 and 2200 rise (6200 - 4200) / 2 = 1000, which over a run of 1000 is a pitch of
  // 45.
  double rise = ((s.StartTop.Z + s.EndTop.Z) - s.EaveStart.Z - s.EaveEnd.Z) / 2;
  s.Pitch = s.Run == 0 ? 90 : Atan2Deg(rise, s.Run);
}

void CalcSegmentEdges(RoofSegment& s) {
  ClearEdges(s);
  if (!s.Active) return;
  // On the plan.
  Point3D es = OnPlan(s.EaveStart), ee = OnPlan(s.EaveEnd), st = OnPlan(s.StartTop), et = OnPlan(s.EndTop);
  Point3D afterStart = PointAlong(es, s.Direction, StepLength), beforeEnd = PointAlong(ee, s.Direction, -StepLength);
  s.EavePlanLength = Distance3D(es, ee);
  s.EndEdgePlanLength = Distance3D(ee, et);
  s.TopEdgePlanLength = Distance3D(et, st);
  s.StartEdgePlanLength = Distance3D(es, st);
  // A triangular facet has both top points in one place; its top edge then takes the length of the
  // start edge instead of 0.
  if (RealClose(s.TopEdgePlanLength, 0)) s.TopEdgePlanLength = s.StartEdgePlanLength;
  s.StartCornerAngle = VertexAngle(st, es, afterStart);
  s.EndCornerAngle = VertexAngle(beforeEnd, ee, et);
  s.TopEndCornerAngle = VertexAngle(ee, et, st);
  s.TopStartCornerAngle = VertexAngle(et, st, es);
  // Where the top points fall together no angle can be formed with the top edge, so the angle
  // between the two sloping edges is taken at the apex.
  if (RealClose(s.TopEndCornerAngle, 0)) s.TopEndCornerAngle = VertexAngle(es, st, ee);
  // In the facet's plane, the eave corners at the mean eave height.
  double mean = (s.EaveStart.Z + s.EaveEnd.Z) / 2;
  Point3D esh = AtHeight(es, mean), eeh = AtHeight(ee, mean);
  Point3D afterStartH = AtHeight(afterStart, mean), beforeEndH = AtHeight(beforeEnd, mean);
  // Taken from the facet's stored length, not measured between the corners as the plan length is.
  s.TrueEaveLength = s.Length;
  s.TrueEndEdgeLength = Distance3D(eeh, s.EndTop);
  s.TrueTopEdgeLength = Distance3D(s.EndTop, s.StartTop);
  s.TrueStartEdgeLength = Distance3D(esh, s.StartTop);
  s.TrueStartCornerAngle = VertexAngle(s.StartTop, esh, afterStartH);
  s.TrueEndCornerAngle = VertexAngle(beforeEndH, eeh, s.EndTop);
  s.TrueTopEndCornerAngle = VertexAngle(eeh, s.EndTop, s.StartTop);
  s.TrueTopStartCornerAngle = VertexAngle(s.EndTop, s.StartTop, esh);
  if (RealClose(s.TrueTopEdgeLength, 0)) {
    // On an apex both top corners get the one angle between the sloping edges, and the top edge
    // again stands in as the start edge.
    s.TrueTopEndCornerAngle = s.TrueTopStartCornerAngle = VertexAngle(esh, s.StartTop, eeh);
    s.TrueTopEdgeLength = s.TrueStartEdgeLength;
  }
  s.StartEdgePitch = VertexAngle(AtHeight(s.StartTop, mean), esh, s.StartTop);
  s.EndEdgePitch = VertexAngle(AtHeight(s.EndTop, mean), eeh, s.EndTop);
  // The last point lies level with the eave straight below the top point, so the bevel is the
  // angle along the sloping edge between the facet and the upright plane through that edge.
  s.StartBevel = DihedralAngle(afterStartH, esh, s.StartTop, AtHeight(s.StartTop, mean));
  s.EndBevel = DihedralAngle(beforeEndH, eeh, s.EndTop, AtHeight(s.EndTop, mean));
}

double CornerAllowance(const RoofSegment& segment, bool gable, bool wall) {
  const SetupRecord* system = TableRecord(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber);
  if (!system || (!gable && !wall)) return 0;
  const Ridge* ridge = GetRidge(segment.StartRidge);
  // A start ridge number that gives no ridge counts as single-sided. The start ridge decides for
  // both ends of the facet.
  bool doubleSided = ridge && ridge->DoubleSided;
  if (gable) return GetRealField(*system, doubleSided ? DoubleSidedGableAllowance : SingleSidedGableAllowance);
  return GetRealField(*system, doubleSided ? DoubleSidedWallAllowance : SingleSidedWallAllowance);
}

void CalcCornerDistances(RoofSegment& s) {
  s.StartCornerDistance = 0;
  s.EndCornerDistance = 0;
  if (!s.TopEdge) return;
  s.StartCornerDistance = CornerAllowance(s, s.GableAtStart, s.WallAtStart);
  s.EndCornerDistance = CornerAllowance(s, s.GableAtEnd, s.WallAtEnd);
}

void EdgeProjection(const Point3D& eaveCorner, const Point3D& topCorner, double cornerAngle, double& extension,
                    double& inset) {
  // An edge 1000 long on the plan at a corner angle of 120 gives 1000 * 0.5 = 500 as extension and
  // 0 as inset; at 60 the same 500 is the inset. At least one of the two is 0.
  double v = std::fabs(PlanDistance(eaveCorner, topCorner) * CosDeg(cornerAngle));
  extension = cornerAngle >= 90 ? v : 0;
  inset = cornerAngle >= 90 ? 0 : v;
}

void CalcEdgeExtensions(RoofSegment& s) {
  EdgeProjection(s.EaveStart, s.StartTop, s.StartCornerAngle, s.StartExtension, s.StartInset);
  EdgeProjection(s.EaveEnd, s.EndTop, s.EndCornerAngle, s.EndExtension, s.EndInset);
}

}  // namespace kelvor
