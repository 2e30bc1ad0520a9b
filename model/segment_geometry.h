#pragma once
// The geometry of one roof facet once its four corners are placed (the eave
// start and end and its two top points): pitch and horizontal run, the plan
// and true lengths and angles of its edges with their bevels and pitches,
// the corner allowances at walls and gables, and how far its sloping edges
// reach beyond or stay inside the eave's ends.
//
// Plan values are taken at height 0; true values with the eave corners at
// the facet's mean eave height.
#include "model/structures.h"

namespace kelvor {

// Run: the plan distance from the eave to the line through the start top
// point parallel to it; pitch: the slope from the eaves' mean height to the
// top points' (90 for a run of 0). Both 0 unless the facet is active and
// proper.
void CalcSegmentPitch(RoofSegment& segment);
// The lengths, corner angles, bevels and edge pitches (all 0 for an inactive
// facet).
void CalcSegmentEdges(RoofSegment& segment);
// The corner allowances at both ends; 0 for a facet without a top edge.
void CalcCornerDistances(RoofSegment& segment);
// One corner allowance of the roof system: at a gable (tested first) or a
// wall, for a facet under a double-sided or a single-sided ridge; 0 for
// neither.
double CornerAllowance(const RoofSegment& segment, bool gable, bool wall);
// Extensions and insets at both ends.
void CalcEdgeExtensions(RoofSegment& segment);
// How far the sloping edge from the eave corner to the top corner reaches
// beyond the eave's end (corner angle 90 or more) or stays inside it.
void EdgeProjection(const Point3D& eaveCorner, const Point3D& topCorner, double cornerAngle, double& extension,
                    double& inset);

// A corner angle below 180: a re-entrant corner, where a valley runs (one
// above 180, IsReflexAngle, is a salient corner with a hip); within 0.001 of
// 180 it is straight on.
bool CornerBelow180(double angle);
// P moved on the plan by Distance in Direction, its height kept.
Point3D PointAlong(const Point3D& p, double direction, double distance);
// P on the plan: its height 0.
Point3D OnPlan(const Point3D& p);
// P at height Z.
Point3D AtHeight(const Point3D& p, double z);
// The plan distance between two points.
double PlanDistance(const Point3D& a, const Point3D& b);

}  // namespace kelvor
