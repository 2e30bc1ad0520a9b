#include "model/raked_boxes.h"

#include <algorithm>

#include "foundation/degree_maths.h"

namespace kelvor {

namespace {

// How far a head corner slides down its side when the head moves in by Top
// and the side by Side, the two moves enclosing the corner value Sigma (180
// minus the inside angle): (Top - Side cos Sigma) / sin Sigma. It is
// negative where the head rises from the corner so steeply that the moved
// side meets it above the old corner. A corner whose sine is 0 gives no
// crossing and takes Top; when the two moves end at the same point (both
// nothing, or equal along a straight corner) the corner stays.
double CornerSlide(double top, double side, double sigma) {
  double cosine = CosDeg(sigma);
  if (top * top + side * side - 2 * top * side * cosine <= 0) return 0;
  return SafeDivide(top - side * cosine, SinDeg(sigma), top);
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
