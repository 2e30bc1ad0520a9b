#include "model/box_resize.h"

#include <algorithm>

#include "foundation/degree_maths.h"

namespace kelvor {

void MapBoxList(BoxList& dest, const BoxList& source, int32_t newLeft, int32_t newTop, int32_t newRight,
                int32_t newBottom, int32_t oldLeft, int32_t oldTop, int32_t oldRight, int32_t oldBottom) {
  double sx = SafeDivide(static_cast<double>(newRight) - newLeft, static_cast<double>(oldRight) - oldLeft, 1);
  double sy = SafeDivide(static_cast<double>(newBottom) - newTop, static_cast<double>(oldBottom) - oldTop, 1);
  auto scaleX = [&](int32_t x) { return TruncEps(newLeft + (static_cast<double>(x) - oldLeft) * sx); };
  auto scaleY = [&](int32_t y) { return TruncEps(newTop + (static_cast<double>(y) - oldTop) * sy); };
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
  // The new outline's level part: at the high end of the head.
  uint8_t newFlatLeft = headYLeft < headYRight && rakeWidth > 0;
  uint8_t newFlatRight = headYRight < headYLeft && rakeWidth > 0;
  double sx = SafeDivide(static_cast<double>(newRight) - newLeft - rakeWidth, static_cast<double>(oldRight) - oldLeft - oldRake, 1);
  int32_t yOld = std::max(oldHeadLeft, oldHeadRight);
  int32_t yNew = std::max(headYLeft, headYRight);
  double sy = SafeDivide(static_cast<double>(newBottom) - yNew, static_cast<double>(oldBottom) - yOld, 1);

  auto scaleX = [&](int32_t x) {
    if (newFlatRight) return ClampToLong(static_cast<double>(newRight) - rakeWidth - TruncEps((static_cast<double>(oldRight) - oldRake - x) * sx));
    return TruncEps(static_cast<double>(newLeft) + rakeWidth + (static_cast<double>(x) - oldLeft - oldRake) * sx);
  };
  // A y in the old head zone goes between the two new heads as it lay
  // between the old ones; a level old head has no such zone.
  auto scaleY = [&](int32_t y) {
    if (y < yOld && oldHeadLeft != oldHeadRight)
      return TruncEps(headYRight + static_cast<double>((int64_t{y} - oldHeadRight) * (int64_t{headYLeft} - headYRight)) /
                                       (static_cast<double>(oldHeadLeft) - oldHeadRight));
    return TruncEps(yNew + (static_cast<double>(y) - yOld) * sy);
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
