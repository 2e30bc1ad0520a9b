#pragma once
// Polygon shapes: closed outlines of straight sides, each side given by its
// length and by the angle at the corner where it begins. A structure's plan
// and roof outlines, roof apertures, glass panes and base slabs are held so.
//
// Directions are degrees from +x towards +y. Side 1 runs in the outline's
// start direction and each later side i turns by 180 - Angle(i), so that an
// outline whose inside angles are below 180 runs anticlockwise. The running
// direction is never brought into 0..360.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/degree_maths.h"

namespace kelvor {

// What one side takes from the heap budget.
constexpr int64_t ShapeSideBytes = 92;

struct ShapeSide {
  std::array<double, 4> Offset{};      // offset distance (mm) of kind k at Offset[k - 1], used by OffsetShape
  std::array<int16_t, 4> SideWords{};  // set by the users of the outline
  double Length = 0;                   // mm
  // The angle inside the outline at the corner where the side begins: 180
  // straight, below 180 convex, above 180 reflex (a notch).
  double Angle = 0;
  // Two points of the side's construction line, the line on which OffsetShape
  // and AddNotchSide intersect the corners.
  double LineStartX = 0;
  double LineStartY = 0;
  double LineEndX = 0;
  double LineEndY = 0;
  // The end point; the side starts at the end point of the side before it
  // (side 1 at that of the last side).
  double EndX = 0;
  double EndY = 0;
  int32_t ScreenX = 0;  // the end point on the screen, set by the view fitting
  int32_t ScreenY = 0;
  int16_t SideFlag = 1;  // whether the side is drawn
  uint8_t SideMark = 0;
  // Where the pictures put the side's dimension line: levels of 15 pixels
  // outside the outline, a negative level inside it.
  int16_t DimensionLevel = 1;
};

// An outline owns its sides, which it charges to the heap budget; it is
// moved, never copied (CopyShape makes a copy with sides of its own).
// SideCount is always the number of Sides. A field added to the header
// must be added to CopyShapeHeader, which the copies and moves use.
struct PolygonShape {
  int16_t SideCount = 0;
  // Where the view fitting last put the outline on the screen: the view
  // rectangle in pixels, millimetres per pixel, the pixel aspect and the
  // screen origin. Carried unchanged by every copy.
  int32_t ViewLeft = 0;
  int32_t ViewTop = 0;
  int32_t ViewRight = 0;
  int32_t ViewBottom = 0;
  double Scale = 0;
  double Aspect = 0;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // The bounds of the side end points (CalcShapeBounds).
  double MinX = 0;
  double MaxX = 0;
  double MinY = 0;
  double MaxY = 0;
  std::vector<ShapeSide> Sides;  // side i at Sides[i - 1]
  int64_t Charge = 0;            // the bytes the sides hold in the heap budget

  PolygonShape() = default;
  PolygonShape(const PolygonShape&) = delete;
  PolygonShape& operator=(const PolygonShape&) = delete;
  PolygonShape(PolygonShape&& other) noexcept;
  PolygonShape& operator=(PolygonShape&& other) noexcept;
  ~PolygonShape();
};

// Gives Shape N fresh sides (offsets and words 0, SideFlag 1, SideMark 0;
// lengths, angles and points for the caller to fill), the sides it held
// released first. When the heap budget refuses them, or N is below 0 or
// beyond a 16-bit count, Failed is set and the shape is left with no sides.
void NewShape(PolygonShape& shape, int32_t n, bool& failed);
// Releases the sides; SideCount becomes 0.
void FreeShape(PolygonShape& shape);
// Everything of Source but its sides and their count (the screen fitting
// and the bounds) into Dest.
void CopyShapeHeader(PolygonShape& dest, const PolygonShape& source);
// Dest becomes a copy of Source with sides of its own (what Dest held is
// released first); when the heap budget refuses them Failed is set and Dest
// is left empty.
void CopyShape(PolygonShape& dest, const PolygonShape& source, bool& failed);

// The bounds over the side end points; an outline without sides keeps its
// bounds.
void CalcShapeBounds(PolygonShape& shape);
// The end points from the lengths and angles, walked from (0, 0) in the
// start direction, then moved so that the bounds are centred on the origin.
// An outline that does not close is not corrected.
void CalcShapePoints(PolygonShape& shape, double startDirection);
// Each side's length from its start point to its end point.
void CalcShapeLengths(PolygonShape& shape);
// Each side's angle from the points: the angle (0 to 180) at its start point
// between the start point of the side before it and its own end point. A
// reflex corner comes out as 360 less its angle.
void CalcShapeAngles(PolygonShape& shape);
// Puts right the reflex corners after CalcShapeAngles: walking the sides from
// the start direction (side 1 runs in it), a corner becomes 360 less its
// angle when that predicts the side's end point more closely; side 1's
// corner when its turn closes the outline back to the start direction.
void CalcShapeAnglesOriented(PolygonShape& shape, double startDirection);

// Whether a corner's angle is above 180 (0.001 either way counts as 180).
bool IsReflexAngle(double angle);
// Whether no side's angle is reflex.
bool IsShapeConvex(const PolygonShape& shape);

// Side I counted round the outline: side 0 is the last side, side n + 1
// side 1. The outline must have sides.
const ShapeSide& ShapeSideAt(const PolygonShape& shape, int i);
// The end point of that side, at height 0.
Point3D ShapeEndPoint(const PolygonShape& shape, int i);

// The running direction of every side, walked from the start direction:
// entry i - 1 is that of side i.
std::vector<double> ShapeDirections(const PolygonShape& shape, double startDirection);
// Turns Heading by the corner at the start of side I: heading + 180 - its
// angle, so that a walk along the outline heads along side I. An outline
// without sides leaves the heading as it is.
void AddSideTurn(const PolygonShape& shape, double& heading, int i);
// The heading of the side before side 1, for a walk that heads along side 1
// with Heading: heading - 180 + side 1's angle.
double HeadingBeforeFirstSide(double heading, const PolygonShape& shape);

}  // namespace kelvor
