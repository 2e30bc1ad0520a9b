/*
 * Keeps the geometry of a box list consistent. CalcBoxOutline works out the window's outline from
 * its boxes, starting with GetBoxExtents; SetWindowSizeFromBoxes stores the result in a
 * descriptor, while ApplyOutlineRake sends it back to the boxes, fitting the heads of raked ones
 * to it. Y is measured down, so the smaller head y is the higher end. The three public copies
 * share one routine, and the remaining functions answer questions about single boxes or find the
 * sash around one.
 */
#include "model/window_boxes.h"

#include <algorithm>
#include <cmath>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/plane_geometry.h"
#include "model/structures.h"

namespace kelvor {

int64_t NodeHeapBytes(const WindowBox&) { return WindowBoxBytes; }

void GetBoxExtents(const BoxList& list, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  bool first = true;
  for (const WindowBox& b : list.Nodes) {
    // The first box sets top outright, so the caller's old value takes no part in the minimum.
    if (first || b.TopY < top) top = b.TopY;
    first = false;
    if (b.Outline.Left) left = b.LeftX;
    if (b.Outline.Right) right = b.RightX;
    if (b.Outline.Bottom) bottom = b.BottomY;
  }
}

void CalcBoxOutline(const BoxList& list, int32_t& left, int32_t& top, int32_t& headYLeft, int32_t& headYRight,
                    int32_t& right, int32_t& bottom, int32_t& rakeWidth, uint8_t& raked, uint8_t& flatLeft,
                    uint8_t& flatRight) {
  GetBoxExtents(list, left, top, right, bottom);
  // The sums are taken wide: a damaged list of huge boxes must not wrap.
  int64_t width = 0;
  int64_t leftSum = 0;
  int64_t rightSum = 0;
  raked = 0;
  for (const WindowBox& b : list.Nodes) {
    // A raked box of any level marks the window as raked, but only level 0 enters the sums, as
    // boxes inside a sash would count its size a second time.
    if (b.Raked) raked = 1;
    if (b.Level != 0) continue;
    if (b.Outline.Top) width += b.Raked ? b.RakeWidth : int64_t{b.RightX} - b.LeftX;
    // The heights down an outline side add up to that side's length, and bottom less the sum is
    // its head y. With bottom 1500, boxes 700 and 600 high at the left give a head y of 200.
    if (b.Outline.Left) leftSum += int64_t{b.BottomY} - (b.Raked ? b.HeadYLeft : b.TopY);
    if (b.Outline.Right) rightSum += int64_t{b.BottomY} - (b.Raked ? b.HeadYRight : b.TopY);
  }
  // Without a raked box the sum is the whole width of the window, not a level part beside a slope.
  if (!raked) width = 0;
  rakeWidth = ClampToLong(static_cast<double>(width));
  headYLeft = ClampToLong(static_cast<double>(bottom - leftSum));
  headYRight = ClampToLong(static_cast<double>(bottom - rightSum));
  flatLeft = rakeWidth > 0 && headYLeft < headYRight;
  flatRight = rakeWidth > 0 && headYRight < headYLeft;
}

void SetWindowSizeFromBoxes(const BoxList& list, WindowSpec& descriptor) {
  if (list.Nodes.empty()) return;
  int32_t left = 0, top = 0, right = 0;
  CalcBoxOutline(list, left, top, descriptor.HeadDropLeft, descriptor.HeadDropRight, right, descriptor.Height,
                 descriptor.RakeWidth, descriptor.Raked, descriptor.FlatLeft, descriptor.FlatRight);
  descriptor.Width = right;
}

void CalcOutlineBox(const BoxList& list, WindowBox& box) {
  CalcBoxOutline(list, box.LeftX, box.TopY, box.HeadYLeft, box.HeadYRight, box.RightX, box.BottomY, box.RakeWidth,
                 box.Raked, box.FlatLeft, box.FlatRight);
}

double BoxRakeAngle(const WindowBox& box) {
  if (!box.Raked) return 0;
  // The level part is left out: width 1000 with 400 level and heads 0 and 600 give run 600, rise
  // 600 and 45 degrees.
  double run = static_cast<double>(box.RightX) - box.LeftX - box.RakeWidth;
  double rise = std::fabs(static_cast<double>(box.HeadYLeft) - box.HeadYRight);
  return Atan2Deg(rise, run);
}

double BoxHeadYAtR(const WindowBox& box, int32_t x) {
  if (!box.Raked) return box.TopY;
  double left = box.LeftX;
  double right = box.RightX;
  if (box.FlatLeft) {
    // The slope starts where the level part ends. On a box from 0 to 1000 with 400 level at the
    // left and heads 0 and 600, x 700 is halfway down the slope and gives 300.
    left += box.RakeWidth;
    if (x < left) return box.HeadYLeft;
  } else if (box.FlatRight) {
    right -= box.RakeWidth;
    if (x > right) return box.HeadYRight;
  }
  // Interpolate gives the left head when the sloping part has no width.
  return Interpolate(x, box.HeadYLeft, box.HeadYRight, left, right);
}

int32_t BoxHeadYAt(const WindowBox& box, int32_t x) { return RoundEps(BoxHeadYAtR(box, x)); }

void ApplyOutlineRake(BoxList& list) {
  WindowBox outline;
  // The outline is taken before any head changes. The heads it was summed from, those on the
  // outline sides, are left alone below, so a second run finds the same slope.
  CalcOutlineBox(list, outline);
  double a = BoxRakeAngle(outline);
  double sine = SinDeg(a);
  double cosine = CosDeg(a);
  for (WindowBox& b : list.Nodes) {
    b.RakeAngle = a;
    b.RakeSine = sine;
    b.RakeSine2 = sine;
    b.RakeCosine = cosine;
    if (b.Raked) {
      if (!b.Outline.Left) b.HeadYLeft = BoxHeadYAt(outline, b.LeftX);
      if (!b.Outline.Right) b.HeadYRight = BoxHeadYAt(outline, b.RightX);
      b.TopY = std::min(b.HeadYLeft, b.HeadYRight);
    } else {
      b.HeadYLeft = b.TopY;
      b.HeadYRight = b.TopY;
    }
  }
}

namespace {

// The three copies. Allocate: Dest is rebuilt with a box per source box;
// otherwise the source records go onto Dest's boxes in order. KeepCoordinates:
// each destination box keeps its rectangle, heads and rake width.
void CopyBoxes(BoxList& dest, const BoxList& source, bool allocate, bool keepCoordinates) {
  // Dest is freed before source is read, which is why the callers rule out copying a list onto
  // itself.
  if (allocate) {
    FreeListNodes(dest);
    for (const WindowBox& s : source.Nodes) GetNewLink(dest) = s;
    return;
  }
  // A longer dest is allowed, and its surplus boxes stay untouched.
  if (CountListNodes(dest) < CountListNodes(source)) {
    FatalError("Box list too short in CopyBoxListOver", "", CountListNodes(dest));
    return;
  }
  auto d = dest.Nodes.begin();
  for (const WindowBox& s : source.Nodes) {
    WindowBox kept = *d;
    *d = s;
    // Just these seven fields survive; the raked and head-shape flags and the working outline come
    // from the source.
    if (keepCoordinates) {
      d->LeftX = kept.LeftX;
      d->TopY = kept.TopY;
      d->RightX = kept.RightX;
      d->BottomY = kept.BottomY;
      d->HeadYLeft = kept.HeadYLeft;
      d->HeadYRight = kept.HeadYRight;
      d->RakeWidth = kept.RakeWidth;
    }
    ++d;
  }
}

}  // namespace

void CopyBoxList(BoxList& dest, const BoxList& source) {
  if (&dest != &source) CopyBoxes(dest, source, true, false);
}

void CopyBoxListOver(BoxList& dest, const BoxList& source) {
  if (&dest != &source) CopyBoxes(dest, source, false, false);
}

void CopyBoxAttributes(BoxList& dest, const BoxList& source) {
  if (&dest != &source) CopyBoxes(dest, source, false, true);
}

// This is a snapshot: later changes to the box reach the working outline only when it is called
// again.
void SetWorkingOutline(WindowBox& box) {
  box.Work.HeadYLeft = box.HeadYLeft;
  box.Work.HeadYRight = box.HeadYRight;
  box.Work.RakeWidth = box.RakeWidth;
  box.Work.LeftX = box.LeftX;
  box.Work.TopY = box.TopY;
  box.Work.RightX = box.RightX;
  box.Work.BottomY = box.BottomY;
}

bool TestBoxOptionBits(const WindowBox& box) { return (box.OptionBits & 3) != 0; }

bool IsOpenerGroup2(const WindowBox& box) {
  switch (box.OpenerCode) {
    case 12: case 13: case 14: case 15: case 18: case 19: return true;
    default: return false;
  }
}

int16_t MaxBeadNumber(const WindowBox& box) {
  // The zero is the floor for negative numbers, and it is typed because this form of std::max
  // needs one type throughout.
  return std::max({int16_t{0}, box.Beads.Top, box.Beads.Bottom, box.Beads.Left, box.Beads.Right});
}

bool BoxInsideBox(const WindowBox& inner, const WindowBox& outer) {
  return inner.LeftX >= outer.LeftX && inner.TopY >= outer.TopY && inner.RightX <= outer.RightX &&
         inner.BottomY <= outer.BottomY;
}

WindowBox* FindInternalBox(BoxList& list, BoxCursor& cursor, const WindowBox& box) {
  // The search only moves forward, so the next box of the same sash finds it at once, but a sash
  // before the cursor is missed. Box is told apart by address: a copy of an internal box would
  // find its own original.
  for (; cursor != list.Nodes.end(); ++cursor)
    if (&*cursor != &box && cursor->Internal && BoxInsideBox(box, *cursor)) return &*cursor;
  FatalError("Could not find internal box error", "", 0);
  return nullptr;
}

}  // namespace kelvor
