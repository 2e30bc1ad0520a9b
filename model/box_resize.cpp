#include "model/box_resize.h"

#include <algorithm>

#include "foundation/degree_maths.h"

namespace kelvor {

void MapBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t newRight,
                int32_t newBottom, int32_t oldLeft, int32_t oldTop, int32_t oldRight, int32_t oldBottom) {
  // Reals, so that no difference of two coordinates can wrap.
  const double L = newLeft, T = newTop, oL = oldLeft, oT = oldTop;
  double sx = SafeDivide(newRight - L, oldRight - oL, 1);
  double sy = SafeDivide(newBottom - T, oldBottom - oT, 1);
  auto scaleX = [&](int32_t x) { return TruncEps(L + (x - oL) * sx); };
  auto scaleY = [&](int32_t y) { return TruncEps(T + (y - oT) * sy); };
  auto scaleHead = [&](int32_t y) { return y == oldTop ? newTop : scaleY(y); };
  auto s = source.Nodes.begin();
  for (auto d = dest.Nodes.begin(); d != dest.Nodes.end() && s != source.Nodes.end(); ++d, ++s) {
    // Each field is worked from the same field of the source box, read
    // before it is written, so Dest may be Source.
    d->RakeWidth = TruncEps(s->RakeWidth * sx);
    if (d->Outline.Left && d->Outline.Top) d->HeadYLeft = scaleHead(s->HeadYLeft);
    if (d->Outline.Right && d->Outline.Top) d->HeadYRight = scaleHead(s->HeadYRight);
    d->LeftX = d->Outline.Left ? newLeft : scaleX(s->LeftX);
    d->RightX = d->Outline.Right ? newRight : scaleX(s->RightX);
    d->TopY = d->Outline.Top ? newTop : scaleY(s->TopY);
    d->BottomY = d->Outline.Bottom ? newBottom : scaleY(s->BottomY);
  }
  ApplyOutlineRake(dest);
}

void ResizeBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t newRight,
                   int32_t newBottom) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetBoxExtents(source, left, top, right, bottom);
  MapBoxList(dest, source, newLeft, newTop, newRight, newBottom, left, top, right, bottom);
}

void ResizeShapedBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t headYLeft,
                         int32_t headYRight, int32_t newRight, int32_t newBottom, int32_t rakeWidth) {
  int32_t oldLeft = 0, oldTop = 0, oldHeadLeft = 0, oldHeadRight = 0, oldRight = 0, oldBottom = 0, oldRake = 0;
  uint8_t raked = 0, flatLeft = 0, flatRight = 0;
  CalcBoxOutline(source, oldLeft, oldTop, oldHeadLeft, oldHeadRight, oldRight, oldBottom, oldRake, raked, flatLeft,
                 flatRight);
  if (headYLeft == headYRight) {
    MapBoxList(dest, source, newLeft, newTop, newRight, newBottom, oldLeft, oldTop, oldRight, oldBottom);
    return;
  }
  // The new outline L, R, HL, HR, B, W and the old one oL, oR, hL, hR, oB,
  // w, as reals; the level part of a head lies at its high end.
  const double L = newLeft, R = newRight, HL = headYLeft, HR = headYRight, B = newBottom, W = rakeWidth;
  const double oL = oldLeft, oR = oldRight, hL = oldHeadLeft, hR = oldHeadRight, oB = oldBottom, w = oldRake;
  uint8_t newFlatLeft = HL < HR && W > 0;
  uint8_t newFlatRight = HR < HL && W > 0;
  // x scales over the sloping spans; y below the head's low end over the
  // height left there.
  double sx = SafeDivide(R - L - W, oR - oL - w, 1);
  double yOld = std::max(hL, hR);
  double yNew = std::max(HL, HR);
  double sy = SafeDivide(B - yNew, oB - yOld, 1);
  auto scaleX = [&](int32_t x) {
    if (newFlatRight) return ClampToLong(R - W - TruncEps((oR - w - x) * sx));
    return TruncEps(L + W + (x - oL - w) * sx);
  };
  // A y in the old head zone keeps its place between the two heads; a
  // level old head has no such zone.
  auto scaleY = [&](int32_t y) {
    if (y < yOld && hL != hR) return TruncEps(HR + (y - hR) * (HL - HR) / (hL - hR));
    return TruncEps(yNew + (y - yOld) * sy);
  };

  auto s = source.Nodes.begin();
  for (auto d = dest.Nodes.begin(); d != dest.Nodes.end() && s != source.Nodes.end(); ++d, ++s) {
    d->FlatLeft = 0;
    d->FlatRight = 0;
    d->Raked = 0;
    d->RakeWidth = 0;
    if (d->Outline.Top) {
      d->Raked = 1;
      if (d->Outline.Left) {
        d->HeadYLeft = headYLeft;
        d->FlatLeft = newFlatLeft;
        if (newFlatLeft) d->RakeWidth = rakeWidth;
      }
      if (d->Outline.Right) {
        d->HeadYRight = headYRight;
        d->FlatRight = newFlatRight;
        if (newFlatRight) d->RakeWidth = rakeWidth;
      }
    }
    d->LeftX = d->Outline.Left ? newLeft : scaleX(s->LeftX);
    d->RightX = d->Outline.Right ? newRight : scaleX(s->RightX);
    d->TopY = d->Outline.Top ? newTop : scaleY(s->TopY);
    d->BottomY = d->Outline.Bottom ? newBottom : scaleY(s->BottomY);
  }
  ApplyOutlineRake(dest);
}

}  // namespace kelvor
