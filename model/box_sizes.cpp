#include "model/box_sizes.h"

#include <cmath>

#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "model/structures.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

bool LineCrossesBox(const WindowBox& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2) return box.LeftX < x1 && x1 < box.RightX && y1 <= BoxHeadYAt(box, x1) && box.BottomY <= y2;
  if (y1 == y2) return box.TopY < y1 && y1 < box.BottomY && x1 <= box.LeftX && box.RightX <= x2;
  return false;
}

bool IsBoxTooSmall(const WindowBox& box, int32_t minWidth, int32_t minHeight) {
  int64_t width = int64_t{box.RightX} - box.LeftX;
  return width < minWidth || int64_t{box.BottomY} - box.TopY < minHeight ||
         int64_t{box.BottomY} - box.HeadYLeft < minHeight || int64_t{box.BottomY} - box.HeadYRight < minHeight ||
         ((box.FlatLeft || box.FlatRight) && width - box.RakeWidth < minWidth);
}

bool AnyBoxTooSmall(const BoxList& list, int32_t minWidth, int32_t minHeight) {
  for (const WindowBox& b : list.Nodes)
    if (IsBoxTooSmall(b, minWidth, minHeight)) return true;
  return false;
}

namespace {

// Every height of every box (its top, bottom and head) goes through the
// same rule as the window's top and bottom, rather than being mapped in
// proportion between them: a design read (scaled down) and saved (scaled
// up) again then comes back to the same values at every bar, where the
// proportional mapping cut each inner line once more on every save and
// moved it a unit up.
void ScaleBoxHeights(BoxList& list, int32_t (*scale)(int32_t y, double factor), double factor) {
  if (list.Nodes.empty()) return;
  for (WindowBox& b : list.Nodes)
    for (int32_t* y : {&b.TopY, &b.BottomY, &b.HeadYLeft, &b.HeadYRight}) *y = scale(*y, factor);
  ApplyOutlineRake(list);
}

}  // namespace

void ScaleUpBoxHeights(BoxList& list, double factor) {
  ScaleBoxHeights(list, [](int32_t y, double f) { return ClampToLong(y * f + 1); }, factor);
}

void ScaleDownBoxHeights(BoxList& list, double factor) {
  ScaleBoxHeights(list, [](int32_t y, double f) { return ClampToLong(SafeDivide(y, f, y)); }, factor);
}

double BoxHeadLength(const WindowBox& box) {
  double dx = static_cast<double>(box.RightX) - box.LeftX - box.RakeWidth;
  double dy = static_cast<double>(box.HeadYRight) - box.HeadYLeft;
  return std::hypot(dx, dy);
}

double BoxHeadLengthR(const WindowBox& box) {
  const WorkingOutline& w = box.Work;
  double dx = static_cast<double>(RoundEps(w.RightX - w.LeftX)) - RoundEps(w.RakeWidth);
  double dy = static_cast<double>(RoundEps(w.BottomY - w.HeadYLeft)) - RoundEps(w.BottomY - w.HeadYRight);
  return std::hypot(dx, dy);
}

bool IsLeftHeadLower(const WindowSpec& descriptor) { return descriptor.HeadDropLeft > descriptor.HeadDropRight; }

void SetBoxFromWindow(const WindowSpec& descriptor, WindowBox& box) {
  box.Raked = descriptor.Raked;
  box.FlatLeft = descriptor.FlatLeft;
  box.FlatRight = descriptor.FlatRight;
  box.HeadYLeft = descriptor.HeadDropLeft;
  box.HeadYRight = descriptor.HeadDropRight;
  box.RakeWidth = descriptor.RakeWidth;
  box.LeftX = 0;
  box.TopY = 0;
  box.RightX = descriptor.Width;
  box.BottomY = descriptor.Height;
  box.RakeAngle = BoxRakeAngle(box);
  box.OpenerCode = 0;
  box.Internal = 0;
  box.Level = 0;
  box.Profiles = {descriptor.FrameProfile, descriptor.FrameProfile, descriptor.FrameProfile, descriptor.FrameProfile};
  box.Frame = {1, 1, 1, 1};
  box.Outline = {1, 1, 1, 1};
}

double RoundUpWhole(double x) { return CeilReal(x); }

double RoundUpWhole2(double x) { return RoundUpWhole(x); }

void ClearPLSystemMarks() {
  SetupTable<SetupRecord>& systems = SetupTables.PLSystems;
  for (int32_t n = 1; n <= CountTableRecords(systems); ++n) {
    SetupRecord& rec = *TableRecord(systems, n);
    SetByteField(rec, PLSystemRec::Marks, 0);
    SetByteField(rec, PLSystemRec::Marks + 1, 0);
  }
}

}  // namespace kelvor
