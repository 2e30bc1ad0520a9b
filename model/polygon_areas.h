#pragma once
// Areas of polygon shapes, in square metres, from their end points.
#include "model/polygon_shapes.h"

namespace kelvor {

// The area of a convex outline, as a fan of triangles from the end point of
// side 1; and its extent: Width and Height (mm) are half the sums of the
// sides' projections on x and y, walking from direction 0 (side 1 along x),
// and BoxArea is Width x Height in square metres.
void ConvexShapeArea(const PolygonShape& shape, double& area, double& boxArea, double& width, double& height);

// The area of any simple outline. A concave one is measured as the outline
// through its corners that are not reflex, less the notches cut into it,
// each measured the same way.
double ShapeArea(const PolygonShape& shape, double startDirection);

}  // namespace kelvor
