#pragma once
// The current structure's plan, roof plan and facet view fitted to the
// screen: the screen points of its plan sides, module joints, roof segments,
// ridges, rafters and roof lights, stored in the design model's records
// (in memory only) for the drawing and the hit tests to read.
//
// The plan and the roof plan are their outlines fitted into a rectangle
// (MapShapeToRect): the plan seen with its greatest x at the left and its
// least y at the top. The facet view shows every roof facet flat, in its own
// frame (the eave along x from its corner, z up the slope), all of them at
// one scale, each centred in the common rectangle.
#include <cstdint>

#include "foundation/degree_maths.h"
#include "model/structures.h"

namespace kelvor {

// The last mapping of the facet view.
struct FacetViewState {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  // Over every facet: the smallest and the largest x and the largest z in
  // the facets' own frames (mm).
  double MinX = 0;
  double MaxX = 0;
  double MaxZ = 0;
  double Scale = 0;  // millimetres per pixel; 0 while nothing is mapped
  double Aspect = 1;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
};
extern FacetViewState FacetView;

// The plan fitted into the drawing-area fractions F1..F4 (left, top,
// right, bottom), or into a pixel rectangle: each side's start and end
// points (those of the plan outline's sides before and at it), copies of
// its direction and corner angle, and its module joints.
void FitPlanView(double f1, double f2, double f3, double f4, double aspect);
void MapPlanToView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect);
// FitPlanView with the plan outline's bounds as they stand (MapShapeToBounds):
// the caller has set them to the bounds of several plans.
void FitPlanViewInBounds(double f1, double f2, double f3, double f4, double aspect);
// The joint after each module of every side: in the house design modes
// evenly along the side; otherwise after the side's start offset and each
// module's width with its junction allowance, the last at the side's end;
// from the side's end when the sides run right to left.
void MapModulePoints();

// The roof outline fitted the same way: each segment's eave start and end,
// then MapRoofDetails.
void FitRoofShapeView(double f1, double f2, double f3, double f4, double aspect);
void MapRoofShapeToView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect);
// The roof-plan points of every ridge, segment top corner, rafter and roof
// light, through the roof outline's fitting.
void MapRoofDetails();
int32_t RoofPlanScreenX(double x);
int32_t RoofPlanScreenY(double y);

// The facet view: every facet that takes part in the roof sets the common
// extent, and every proper one is mapped (its corners, rafters and roof
// lights). Nothing is mapped when the facets have no width.
void FitRoofPlanView(double f1, double f2, double f3, double f4, double aspect);
void MapRoofPlanToView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double aspect);
// A segment's own frame: translated to its eave corner (the eave start, the
// eave end when the sides run right to left), x along the eave towards the
// other corner, z up the slope (the facet's plane at y = 0).
TransformMatrix FacetMatrix(const RoofSegment& segment);
// The segment's smallest and largest x and largest z in its own frame, over
// its eave points and its top corners taken at the structure's height.
void FacetExtent(const RoofSegment& segment, double& minX, double& maxX, double& maxZ);
// The segment's rectangle in the facet view.
void GetRoofSegmentExtent(const RoofSegment& segment, int32_t& left, int32_t& top, int32_t& right,
                          int32_t& bottom);

}  // namespace kelvor
