#include "model/raked_boxes.h"

#include <algorithm>
#include <cmath>

#include "foundation/degree_maths.h"

namespace kelvor {

namespace {

// How far a head corner slides along its side when the head moves in by Top
// and the side by Side, the two enclosing the corner value Sigma (180 minus
// the inside angle): d is the distance between the ends of the two moves,
// and by the sine rule e is the sine of the angle that d makes with the
// head's move. e cannot exceed 1 but for rounding, which is held off; a
// corner value whose sine is 0 gives no crossing and takes Top.
double CornerSlide(double top, double side, double sigma) {
  double d = std::sqrt(std::max(0.0, top * top + side * side - 2 * top * side * CosDeg(sigma)));
  if (d <= 0) return 0;
  double sine = SinDeg(sigma);
  double e = std::clamp(sine * side / d, -1.0, 1.0);
  return SafeDivide(d * std::sqrt(1 - e * e), sine, top);
}

}  // namespace

void InsetRakedOutline(WindowBox& box, const SideReals& amounts, double factor) {
  if (!box.Raked) return;
  WorkingOutline& w = box.Work;
  double f = factor;
  double levelCut = amounts.Top * TanDeg(box.RakeAngle / 2);
  if (box.FlatLeft) {
    w.HeadYLeft += f * amounts.Top;
    w.RakeWidth -= f * (levelCut + amounts.Left);
  } else {
    w.HeadYLeft += f * CornerSlide(amounts.Top, amounts.Left, box.CornerTopLeft);
  }
  if (box.FlatRight) {
    w.HeadYRight += f * amounts.Top;
    w.RakeWidth -= f * (levelCut + amounts.Right);
  } else {
    w.HeadYRight += f * CornerSlide(amounts.Top, amounts.Right, box.CornerTopRight);
  }
  w.TopY = std::min(w.HeadYLeft, w.HeadYRight);
  w.LeftX += f * amounts.Left;
  w.RightX -= f * amounts.Right;
  w.BottomY -= f * amounts.Bottom;
}

}  // namespace kelvor
