/*
 * Draws a facet's pattern by stepping through a box around its outline in facet coordinates, u
 * along the eaves and v across them. DrawSolidRoofPattern first sets the side frame in ModelBuild,
 * which SideOf and WorldOf read for every conversion. Whole lines are clipped by DrawPatternLine;
 * joints are cut from a column clipped once.
 */
#include "drawing/roof/solid_roof_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/roof/roof_helpers.h"
#include "foundation/degree_maths.h"

namespace kelvor {

namespace {

// Spacings below this draw no pattern: they would round to no step at all.
constexpr double SmallestSpacing = 1;

// The facet's outline in facet coordinates.
struct FacetBox {
  double UMin = 0, UMax = 0, VMin = 0, VMax = 0;
};

Point3D SideOf(const OutlinePoint& p) {
  return WorldToSide(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, p.X, p.Height, p.Z);
}

// The height belongs to side height 0, not to the slope: LineBetween drops it and PatternPointAt
// works it out again.
OutlinePoint WorldOf(double u, double v) {
  const Point3D w = SideToWorld(ModelBuild.SideOriginX, ModelBuild.SideOriginZ, u, 0, v);
  return {w.X, w.Y, w.Z, 0};
}

void ExtendFacetBox(FacetBox& box, double u, double v) {
  box.UMin = std::min(box.UMin, u);
  box.UMax = std::max(box.UMax, u);
  box.VMin = std::min(box.VMin, v);
  box.VMax = std::max(box.VMax, v);
}

BarLine LineBetween(const OutlinePoint& a, const OutlinePoint& b) { return {a.X, a.Z, b.X, b.Z}; }

void DrawPatternLine(double along1, double across1, double along2, double across2) {
  OutlinePoint p, q;
  if (ClipBarToOutline(LineBetween(WorldOf(along1, across1), WorldOf(along2, across2)), p, q))
    AddOutlineEdge(false, 0, p, q);
}

// The point at across-value V of column U, on the column's clipped line
// C1-C2 and no further than its ends.
OutlinePoint PatternPointAt(double u, double v, const OutlinePoint& c1, const OutlinePoint& c2) {
  // The fraction t runs from 0 at C1 to 1 at C2, measured on x unless the column hardly changes in
  // x. With x from 0 to 100 and heights 3000 and 2000, a point at x 25 gives t 0.25 and height
  // 2750.
  OutlinePoint p = WorldOf(u, v);
  double t = 0;
  if (std::fabs(c1.X - c2.X) >= 0.001)
    t = (c1.X - p.X) / (c1.X - c2.X);
  else if (std::fabs(c1.Z - c2.Z) >= 0.001)
    t = (c1.Z - p.Z) / (c1.Z - c2.Z);
  else
    return c1;
  if (t > 1) return c2;
  if (t < 0) return c1;
  p.Height = c1.Height - (c1.Height - c2.Height) * t;
  return p;
}

// The joints of every other course, column by column from U0: one course
// long each, starting at the second course when OddCourses.
void DrawPatternJoints(const FacetBox& box, double s1, double s2, double u0, bool oddCourses) {
  // Both spacings must be positive or these loops would not end; the caller ensures it.
  for (double u = u0; u < box.UMax; u += s1) {
    OutlinePoint c1, c2;
    if (!ClipBarToOutline(LineBetween(WorldOf(u, box.VMax), WorldOf(u, box.VMin)), c1, c2)) continue;
    for (double v = oddCourses ? box.VMin + s2 : box.VMin; v < box.VMax; v += 2 * s2)
      AddOutlineEdge(false, 0, PatternPointAt(u, v, c1, c2), PatternPointAt(u, v + s2, c1, c2));
  }
}

}  // namespace

void DrawSolidRoofPattern() {
  const RoofSegment& segment = *RoofDraw.Segment;
  const double s1 = segment.PatternSpacing1, s2 = segment.PatternSpacing2;
  // Written as a negated test so that a NaN spacing is refused too.
  if (!(s1 >= SmallestSpacing)) return;
  const OutlinePoint origin = RoofMirrored() ? WorkPointB() : WorkPointA();
  ModelBuild.SideOriginX = origin.X;
  ModelBuild.SideOriginZ = origin.Z;
  ModelBuild.SideCos = CosDeg(segment.Direction);
  ModelBuild.SideSin = SinDeg(segment.Direction);
  ModelBuild.HeightDatum = CurrentStructure().BaseHeight;

  const FacetOutline& o = RoofDraw.Outline;
  const Point3D e2 = SideOf(o.E2);
  // The box starts at a real corner, since starting from zeros would stretch it to the frame's
  // origin.
  FacetBox box{e2.X, e2.X, e2.Z, e2.Z};
  for (const OutlinePoint* p : {&o.T2, &o.E1, &o.T1}) {
    const Point3D q = SideOf(*p);
    ExtendFacetBox(box, q.X, q.Z);
  }
  // The remainder is split between both ends: a width of 1000 at spacing 300 leaves 100, so lines
  // stand at 50, 350, 650 and 950.
  const int64_t width = std::llround(box.UMax - box.UMin), step = std::llround(s1);
  const double c = static_cast<double>(width % step) / 2;
  if (!(s2 >= SmallestSpacing)) {
    for (double u = box.UMin + c; u < box.UMax; u += s1) DrawPatternLine(u, box.VMax, u, box.VMin);
    return;
  }
  // V moves before drawing, so no line is drawn at VMin itself; a last line beyond VMax is left to
  // the clipping.
  for (double v = box.VMin; v < box.VMax;) {
    v += s2;
    DrawPatternLine(box.UMin, v, box.UMax, v);
  }
  DrawPatternJoints(box, s1, s2, box.UMin + c, true);
  // Half a spacing of shift staggers the joints: after 50, 350 and 650 in one set, these stand at
  // 200, 500 and 800.
  DrawPatternJoints(box, s1, s2, box.UMin + c + s1 / 2, false);
}

}  // namespace kelvor
