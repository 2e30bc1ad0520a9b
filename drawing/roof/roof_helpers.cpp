/*
 * Turns roof points into model edges, measures the facet outline, clips bars to it on the plan and
 * draws number tags. ClipBarToOutline tries the outline's sides in turn, a ClipState keeps the
 * lowest and highest crossing, and PointOnOutlineSide turns those two into points with heights.
 * Edges pass through AddRoofEdge, which writes by RoofDraw.Model and RoofDraw.Failed, so both
 * pointers must be set before anything is drawn.
 */
#include "drawing/roof/roof_helpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "drawing/tag_text_sizes.h"
#include "foundation/degree_maths.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// Tags float this far above the structure's height.
constexpr double TagLift = 200;

// Zero when the two plan vectors are parallel; otherwise the sign tells on which side of U the
// vector V lies.
double Cross(double ux, double uz, double vx, double vz) { return ux * vz - uz * vx; }

// The ends of outline side N.
void OutlineSideEnds(int16_t n, OutlinePoint& s1, OutlinePoint& s2) {
  const FacetOutline& o = RoofDraw.Outline;
  // The sides run round the ring E2, E1, T1, T2. The numbers must match those ClipBarToOutline
  // passes, since a clip keeps just the number of its side.
  switch (n) {
    case 1: s1 = o.E2, s2 = o.E1; break;
    case 2: s1 = o.E1, s2 = o.T1; break;
    case 3: s1 = o.T1, s2 = o.T2; break;
    default: s1 = o.T2, s2 = o.E2; break;
  }
}

}  // namespace

void AddRoofEdge(uint16_t group, int16_t pen, bool outline, uint8_t style, const OutlinePoint& p,
                 const OutlinePoint& q, const ModelEdge* stop) {
  AddModelEdge(group, 0, pen, outline, style, p.X, -p.Height, p.Z, q.X, -q.Height, q.Z, false, stop, *RoofDraw.Model,
               *RoofDraw.Failed);
}

void AddFacetEdge(bool outline, uint8_t style, const OutlinePoint& p, const OutlinePoint& q) {
  AddRoofEdge(ModelBuild.GroupBase, 1, outline, style, p, q, RoofDraw.StopEdge);
}

void AddOutlineEdge(bool outline, uint8_t style, const OutlinePoint& p, const OutlinePoint& q) {
  AddFacetEdge(outline, style, p, q);
}

void SetOutlinePoint(OutlinePoint& p, double x, double height, double z) { p = {x, height, z, 0}; }

// The lengths do not follow the corners: after a corner moves they are out of date until this runs
// again.
void CalcOutlineLengths() {
  FacetOutline& o = RoofDraw.Outline;
  auto d = [](const OutlinePoint& a, const OutlinePoint& b) {
    return Distance3D({a.X, a.Height, a.Z}, {b.X, b.Height, b.Z});
  };
  o.Le = d(o.E2, o.E1);
  o.La = d(o.E1, o.T1);
  o.Lt = d(o.T1, o.T2);
  o.Lb = d(o.T2, o.E2);
}

bool IntersectPlanLines(const BarLine& bar, const OutlinePoint& s1, const OutlinePoint& s2, double& t) {
  const double dx = bar.X2 - bar.X1, dz = bar.Z2 - bar.Z1;
  const double c1 = Cross(dx, dz, s1.X - bar.X1, s1.Z - bar.Z1);
  const double c2 = Cross(dx, dz, s2.X - bar.X1, s2.Z - bar.Z1);
  const bool on1 = RealEqual(c1, 0), on2 = RealEqual(c2, 0);
  // Both ends on the line means the side runs along the bar, so there is no single crossing.
  if (on1 && on2) return false;
  if (on1 || on2) {
    // An end of the side lies on the bar's line.
    const OutlinePoint& s = on1 ? s1 : s2;
    t = RealEqual(dx, 0) ? SafeDivide(s.Z - bar.Z1, dz, 0) : (s.X - bar.X1) / dx;
    return true;
  }
  if ((c1 < 0) == (c2 < 0)) return false;
  const double ex = s1.X - s2.X, ez = s1.Z - s2.Z;
  // For a bar (0, 0)-(10, 0) and a side (4, -5)-(4, 5) this is 40 / 100, so T is 0.4.
  t = SafeDivide(Cross(ex, ez, s1.X - bar.X1, s1.Z - bar.Z1), Cross(ex, ez, dx, dz), 0);
  return true;
}

void ClipToOutlineSide(const BarLine& bar, int16_t side, const OutlinePoint& s1, const OutlinePoint& s2,
                       ClipState& clip) {
  double t = 0;
  if (!IntersectPlanLines(bar, s1, s2, t)) return;
  // TMin starts at 1 and TMax at 0: crossings at 0.3 and 1.2 give both ends, but a pair at 1.2 and
  // 1.5 leaves MinSide 0. Of equal crossings the side tried first stays.
  if (t < clip.TMin) {
    clip.TMin = t;
    clip.MinSide = side;
  }
  if (t > clip.TMax) {
    clip.TMax = t;
    clip.MaxSide = side;
  }
}

void PointOnOutlineSide(const BarLine& bar, int16_t side, double t, OutlinePoint& r) {
  OutlinePoint s1, s2;
  OutlineSideEnds(side, s1, s2);
  r.X = bar.X1 + t * (bar.X2 - bar.X1);
  r.Z = bar.Z1 + t * (bar.Z2 - bar.Z1);
  // The height along the side, by z when the side runs along z; a side of
  // no length gives its first end's height.
  const bool byZ = RealEqual(s1.X, s2.X);
  const double f = byZ ? SafeDivide(r.Z - s1.Z, s2.Z - s1.Z, 0) : SafeDivide(r.X - s1.X, s2.X - s1.X, 0);
  r.Height = s1.Height + (s2.Height - s1.Height) * f;
  r.Side = side;
}

bool ClipBarToOutline(const BarLine& bar, OutlinePoint& p, OutlinePoint& q) {
  const FacetOutline& o = RoofDraw.Outline;
  ClipState clip;
  ClipToOutlineSide(bar, 1, o.E2, o.E1, clip);
  ClipToOutlineSide(bar, 2, o.E1, o.T1, clip);
  if (o.TopSide) ClipToOutlineSide(bar, 3, o.T1, o.T2, clip);
  ClipToOutlineSide(bar, 4, o.T2, o.E2, clip);
  // A lone crossing at 0.4 is both lowest and highest, so both ends name the same side and there
  // is no stretch to draw.
  if (clip.MinSide == 0 || clip.MaxSide == 0 || clip.MinSide == clip.MaxSide) return false;
  PointOnOutlineSide(bar, clip.MinSide, clip.TMin, p);
  PointOnOutlineSide(bar, clip.MaxSide, clip.TMax, q);
  return true;
}

// A rafter's points hold the second plan coordinate in Y, which the outline calls Z.
BarLine BarLineOf(const Rafter& bar) { return {bar.Foot.X, bar.Foot.Y, bar.Top.X, bar.Top.Y}; }

std::string NumberTagText(uint16_t n) {
  std::string text = std::to_string(n);
  return text.size() < 2 ? " " + text : text;
}

void DrawNumberTag(double x1, double z1, double x2, double z2) {
  if (!RoofDraw.TagPlan || !RoofDraw.NumberTags) return;
  ++RoofDraw.TagCounter;
  ++ModelBuild.GroupIndex;
  const std::string text = NumberTagText(RoofDraw.TagCounter);
  const double size = RoofDraw.TagSize;
  const double w = size * static_cast<double>(text.size()) * TagCharWidth();
  const double h = size * TagCharHeight();
  // The text is centred on the third point: from 0 to 3000 with a width of 200 it starts at 900.
  const double x0 = x1 + (x2 - x1) / 3 - w / 2;
  const double z0 = z1 + (z2 - z1) / 3 - h / 2;
  const double height = CurrentStructure().Height + TagLift;
  const double m = size;
  const uint16_t group = static_cast<uint16_t>(ModelBuild.GroupBase + ModelBuild.GroupIndex);
  const OutlinePoint corners[] = {{x0 - m, height, z0 - m, 0},
                                  {x0 + w + m, height, z0 - m, 0},
                                  {x0 + w + m, height, z0 + h + m, 0},
                                  {x0 - m, height, z0 + h + m, 0}};
  // The head is read again for each edge, so a tag's edge does not merge with edges added before
  // it.
  for (int i = 0; i < 4; ++i)
    AddRoofEdge(group, 1, true, 0, corners[i], corners[(i + 1) % 4], ModelEdgeHead(RoofDraw.Model->get()));
  OutlinePoint top{x0 + w / 2, height, z0 + h, 0}, bottom{x0 + w / 2, height, z0, 0};
  // The pen carries the tag's number plus 2, so tag 1 has pen 3; the cap keeps large numbers
  // within int16_t.
  const int16_t pen = static_cast<int16_t>(std::min<int32_t>(RoofDraw.TagCounter + 2, INT16_MAX));
  if (RoofMirrored()) std::swap(top, bottom);
  AddRoofEdge(group, pen, false, 0, top, bottom, ModelEdgeHead(RoofDraw.Model->get()));
}

}  // namespace kelvor
