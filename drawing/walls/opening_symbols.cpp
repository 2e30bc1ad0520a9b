/*
 * Turns a box's opener code into straight lines fitted to the box's working outline.
 * DrawOpeningSymbol runs through three parts in turn, and a code can collect lines from more than
 * one of them: 10 and 11 draw in the first and second, 12 and 13 in the second and third. y is
 * measured downwards, so the head has the smaller value and the bottom the larger.
 */
#include "drawing/walls/opening_symbols.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "drawing/walls/wall_lines.h"
#include "foundation/plane_geometry.h"

namespace kelvor {

namespace {

struct Point2 {
  double X, Y;
};

// A polyline through the points, module-relative.
void Polyline(PlanSideContext& c, const std::vector<Point2>& points) {
  for (std::size_t k = 1; k < points.size(); ++k)
    AddModuleLine(c, false, false, 0, false, points[k - 1].X, points[k - 1].Y, points[k].X, points[k].Y, 0, 0);
}

void Line(PlanSideContext& c, double x1, double y1, double x2, double y2) { Polyline(c, {{x1, y1}, {x2, y2}}); }

// A closed polygon of points given as (along, down) in units of a and c
// about the centre.
void Glyph(PlanSideContext& c, double xm, double vm, double a, double cu,
           std::initializer_list<std::pair<double, double>> units) {
  std::vector<Point2> points;
  for (auto [u, v] : units) points.push_back({xm + u * a, vm + v * cu});
  points.push_back(points.front());
  Polyline(c, points);
}

void LeftRing(PlanSideContext& c, double xm, double vm, double a, double cu) {
  Glyph(c, xm, vm, a, cu, {{-4, -2}, {-2, -2}, {-1, -1}, {-1, 1}, {-2, 2}, {-4, 2}, {-5, 1}, {-5, -1}});
}

}  // namespace

// The rake is interpolated only over the part that slopes. With l = 0, r = 1000, RakeWidth 200 and
// FlatLeft set, x = 100 gives HeadYLeft and x = 600 the mean of HeadYLeft and HeadYRight.
double HeadLevelAt(const WindowBox& box, double x) {
  const WorkingOutline& w = box.Work;
  if (!box.Raked) return w.TopY;
  const double l = w.LeftX, r = w.RightX, hl = w.HeadYLeft, hr = w.HeadYRight, rw = w.RakeWidth;
  if (box.FlatLeft) return x < l + rw ? hl : Interpolate(x, hl, hr, l + rw, r);
  if (box.FlatRight) return x > r - rw ? hr : Interpolate(x, hl, hr, l, r - rw);
  return Interpolate(x, hl, hr, l, r);
}

void DrawOpeningSymbol(PlanSideContext& c, const WindowBox& box) {
  const int16_t code = box.OpenerCode;
  if (code < 7 || code > 21) return;
  const bool drawBack = c.DrawBack;
  // DrawBack stays off until the last line puts the saved value back, so a return added in between
  // would leave it off for the rest of the side.
  c.DrawBack = false;
  const WorkingOutline& w = box.Work;
  const double l = w.LeftX, r = w.RightX, t = w.TopY, b = w.BottomY;
  const double hl = w.HeadYLeft, hr = w.HeadYRight;
  const bool raked = box.Raked != 0;
  const double xm = (l + r) / 2;
  auto head = [&](double x) { return HeadLevelAt(box, x); };

  // First part: lines meeting at the middle of the head or of the bottom.
  if (code == 9) Polyline(c, {{l, b}, {xm, head(xm)}, {r, b}});
  if (code == 17 || code == 10 || code == 11) Polyline(c, {{l, head(l)}, {xm, b}, {r, head(r)}});

  // Second part: lines meeting at the middle of a side, or the diamond.
  if (code == 8 || code == 11 || code == 13 || code == 19)
    Polyline(c, {{r, b}, {l, raked ? (b + hl) / 2 : (t + b) / 2}, {r, raked ? hr : t}});
  if (code == 7 || code == 10 || code == 12 || code == 18)
    Polyline(c, {{l, b}, {r, raked ? (b + hr) / 2 : (t + b) / 2}, {l, raked ? hl : t}});
  if (code == 20 || code == 21) {
    // The side points sit halfway between the bottom and the head at that same side, so under a
    // raked head they differ in height.
    const double top = head(xm), vr = (head(r) + b) / 2, vl = (head(l) + b) / 2;
    Polyline(c, {{xm, b}, {r, vr}, {xm, top}});
    Polyline(c, {{xm, b}, {l, vl}, {xm, top}});
    if (code == 20) {
      // Each mark runs inwards by a sixth of the width: with l = 0 and r = 600, from 600 to 500
      // and from 0 to 100.
      Line(c, r, vr, r + (l - r) / 6, vr);
      Line(c, l, vl, l + (r - l) / 6, vl);
    } else {
      Line(c, xm, top, xm, top + (b - top) / 6);
      Line(c, xm, b, xm, b + (top - b) / 6);
    }
  }

  // Third part: the glyphs round (xm, vm), c capped.
  double vm = 0, a = 0, cu = 0;
  if (code == 14 || code == 15 || code == 16) {
    vm = !raked ? (t + b) / 2 : code == 14 ? (hl + b) / 2 : (hr + b) / 2;
    a = (r - l) / (code == 16 ? 16 : 8);
    // In a level box 800 wide with t = 0 and b = 1200, codes 14 and 15 get vm = 600, a = 100 and
    // cu = min(150, 100) = 100, so the arrow lies at 500 and the cross spans 600 to 800.
    cu = std::min((b - vm) / (code == 16 ? 8 : 4), a);
  } else if (code == 12 || code == 13 || code == 18 || code == 19) {
    vm = raked ? hr + (b - hr) / 3 : t + (b - t) / 3;
    a = (r - l) / 32;
    // The same box gives vm = 400, a = 25 and cu = min(100, 50) = 50: the figures reach 125 to
    // either side of xm and 100 above and below vm.
    cu = std::min((b - vm) / 8, 2 * a);
  }
  if (code == 14) {
    Line(c, xm - a, vm - cu, xm + a, vm - cu);
    Line(c, xm + a, vm - cu, xm + a - cu / 2, vm - 1.5 * cu);
    Line(c, xm + a, vm - cu, xm + a - cu / 2, vm - cu / 2);
  } else if (code == 15) {
    Line(c, xm - a, vm - cu, xm + a, vm - cu);
    Line(c, xm - a, vm - cu, xm - a + cu / 2, vm - 1.5 * cu);
    Line(c, xm - a, vm - cu, xm - a + cu / 2, vm - cu / 2);
  }
  if (code == 14 || code == 15) {
    Line(c, xm - a, vm, xm + a, vm + 2 * cu);
    Line(c, xm - a, vm + 2 * cu, xm + a, vm);
  } else if (code == 16) {
    Glyph(c, xm, vm, a, cu, {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}});
  } else if (code == 12 || code == 13) {
    LeftRing(c, xm, vm, a, cu);
    Glyph(c, xm, vm, a, cu, {{4, -2}, {2, -2}, {1, -1}, {1, 1}, {2, 2}, {4, 2}, {5, 1}, {5, -1}});
  } else if (code == 18 || code == 19) {
    LeftRing(c, xm, vm, a, cu);
    Line(c, xm + 5 * a, vm - 2 * cu, xm + a, vm - 2 * cu);
    Line(c, xm + 3 * a, vm - 2 * cu, xm + 3 * a, vm + 2 * cu);
    Line(c, xm + 5 * a, vm + 2 * cu, xm + a, vm + 2 * cu);
  }
  c.DrawBack = drawBack;
}

}  // namespace kelvor
