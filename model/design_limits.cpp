/*
 * Holds a window design to its size limits and rescales designs. CheckDesignSizeLimits runs passes
 * over the box list, each comparing every box with the limits of its opener or window system and
 * either moving a bar line or setting result bits. Boxes are changed in place, so a later box in a
 * pass sees the moves made for earlier ones, and the outcome is judged by a separate report-only
 * pass. FitDesignToModule measures the present outline and hands it to FitDesignToSize, which sets
 * the descriptor's size before mapping the boxes.
 */
#include "model/design_limits.h"

#include <utility>

#include "foundation/degree_maths.h"
#include "model/box_marks.h"
#include "model/box_resize.h"
#include "model/box_sizes.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// Index into a box's Marks: set on the boxes along a line that a correction moved, and cleared
// when CheckDesignSizeLimits starts.
constexpr int MarkSizeCorrected = 3;

// The opening a box may have: its opener details' sash limits, or the
// window system's fixed-pane limits.
struct OpeningLimits {
  bool Opener = false;
  int32_t MinWidth = 0, MaxWidth = 0, MinHeight = 0, MaxHeight = 0;
};

// A box whose opener number has no record is treated as a fixed pane. With no system record
// either, all limits stay 0, which leaves only a negative size to correct.
OpeningLimits LimitsOf(const WindowBox& box, const WindowSpec& descriptor) {
  OpeningLimits l;
  const SetupRecord* rec = TableRecord(SetupTables.Openers, box.OpenerDetailsNumber);
  int first = OpenerRec::N5;
  l.Opener = rec != nullptr;
  if (!rec) {
    rec = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
    first = PLSystemRec::PaneLimits;
  }
  // Both record types keep the four limits as consecutive 32-bit fields in the same order, so one
  // starting offset serves for either.
  if (rec) {
    l.MinWidth = GetInt32Field(*rec, first);
    l.MaxWidth = GetInt32Field(*rec, first + 4);
    l.MinHeight = GetInt32Field(*rec, first + 8);
    l.MaxHeight = GetInt32Field(*rec, first + 12);
  }
  return l;
}

// How far a size must change to come within its limits; 0 when it is
// within them. A maximum of 0 is no maximum.
int64_t Correction(int64_t size, int32_t minimum, int32_t maximum) {
  // With limits 400 to 800, a size of 900 gives -100 and a size of 300 gives 100. The maximum is
  // tested first.
  if (maximum > 0 && size > maximum) return maximum - size;
  if (size < minimum) return minimum - size;
  return 0;
}

struct Pass {
  bool BottomRightFirst;
  bool ReportOnly;
  int32_t Result = 0;
  bool Moved = false;
};

// Corrects one dimension of the box: Vertical its height through its top or
// bottom line, else its width through its left or right line.
void FitDimension(BoxList& list, WindowBox& box, bool vertical, int64_t correction, bool opener, Pass& pass) {
  if (correction == 0) return;
  // Near means top or left, far means bottom or right.
  const bool nearOnOutline = vertical ? box.Outline.Top : box.Outline.Left;
  const bool farOnOutline = vertical ? box.Outline.Bottom : box.Outline.Right;
  // A line on the outline is not moved, since that would change the size of the whole window.
  // Boxes below level 0 are passed over without a result bit.
  if (pass.ReportOnly || (nearOnOutline && farOnOutline)) {
    if (box.Level == 0)
      pass.Result |= vertical ? (opener ? LimitOpenerHeight : LimitPaneHeight)
                              : (opener ? LimitOpenerWidth : LimitPaneWidth);
    return;
  }
  // The preferred line gives way to the other one when it lies on the outline; the test above has
  // made sure that one of the two is free.
  const bool moveNear = pass.BottomRightFirst ? farOnOutline : !nearOnOutline;
  // Moving the near line has the opposite effect on the size. A box from 100 to 1000 that must
  // shrink by 100 gets its far line moved by -100, to 900, or its near line by +100, to 200.
  const int64_t delta = moveNear ? -correction : correction;
  if (delta < INT32_MIN || delta > INT32_MAX) return;
  const bool top = vertical && moveNear, bottom = vertical && !moveNear;
  const bool left = !vertical && moveNear, right = !vertical && !moveNear;
  // The marks set here choose what the move below acts on, so boxes sharing the line move together
  // and stay joined; the loop after it reads the same marks.
  MarkBoxesAlong(list, box, top, bottom, left, right, false, true, true, true);
  if (!MoveMarkedBoxEdges(list, box, top, bottom, left, right, static_cast<int32_t>(delta), false)) return;
  for (WindowBox& b : list.Nodes)
    if (b.Marks[MarkAlongLine]) b.Marks[MarkSizeCorrected] = 1;
  pass.Moved = true;
}

void FitBoxToOpenerLimits(BoxList& list, WindowBox& box, const WindowSpec& descriptor, Pass& pass) {
  const OpeningLimits l = LimitsOf(box, descriptor);
  // The subtraction is done in 64 bits so that extreme coordinates cannot overflow.
  FitDimension(list, box, true, Correction(int64_t{box.BottomY} - box.TopY, l.MinHeight, l.MaxHeight), l.Opener, pass);
  FitDimension(list, box, false, Correction(int64_t{box.RightX} - box.LeftX, l.MinWidth, l.MaxWidth), l.Opener, pass);
}

Pass FitBoxesPass(BoxList& list, const WindowSpec& descriptor, bool bottomRightFirst, bool reportOnly) {
  Pass pass{bottomRightFirst, reportOnly};
  for (WindowBox& box : list.Nodes) FitBoxToOpenerLimits(list, box, descriptor, pass);
  return pass;
}

}  // namespace

void CheckDesignSizeLimits(BoxList& list, const WindowSpec& descriptor, const StyleIndexRecord& limits, bool reportOnly,
                           int32_t& result, bool& changed, bool& tooSmall) {
  ClearBoxMark(list, MarkSizeCorrected);
  Pass pass = FitBoxesPass(list, descriptor, true, reportOnly);
  changed = pass.Moved;
  if (!reportOnly && changed) {
    // The result of the correcting pass is dropped, because a later move may have pushed an
    // already tested box out of its limits or brought a reported one within them.
    pass = FitBoxesPass(list, descriptor, true, true);
    if (pass.Result != 0) {
      FitBoxesPass(list, descriptor, false, false);
      pass = FitBoxesPass(list, descriptor, true, true);
    }
  }
  result = pass.Result;
  if (limits.Present) {
    // Widened so that the sum cannot overflow: 3000 by 2500 against a sum limit of 5000 gives 5500
    // and sets bit 16.
    const int64_t w = descriptor.Width, h = descriptor.Height;
    if (w < limits.MinWidth) result |= LimitWidthBelowMinimum;
    if (limits.MaxWidth > 0 && w > limits.MaxWidth) result |= LimitWidthAboveMaximum;
    if (h < limits.MinHeight) result |= LimitHeightBelowMinimum;
    if (limits.MaxHeight > 0 && h > limits.MaxHeight) result |= LimitHeightAboveMaximum;
    if (limits.MaxWidthPlusHeight > 0 && w + h > limits.MaxWidthPlusHeight) result |= LimitSumAboveMaximum;
  }
  // The rake is applied before the test for negative boxes, in report-only calls too.
  ApplyOutlineRake(list);
  tooSmall = AnyBoxTooSmall(list, 0, 0);
  if (tooSmall) result |= LimitNegativeBox;
}

void FitDesignToSize(const BoxList& source, BoxList& dest, WindowSpec& descriptor, int32_t width, int32_t height,
                     int32_t oldLeft, int32_t oldTop, int32_t oldRight, int32_t oldBottom, int32_t& status) {
  status = 0;
  // Source and Dest may be the same list, which is then mapped in place.
  if (&dest != &source && CountListNodes(dest) < CountListNodes(source)) CopyBoxList(dest, source);
  descriptor.Width = width;
  descriptor.Height = height;
  if (!descriptor.Raked) {
    MapBoxList(dest, source, 0, 0, width, height, oldLeft, oldTop, oldRight, oldBottom);
    return;
  }
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  descriptor.RakeWidth = system && (descriptor.FlatLeft || descriptor.FlatRight)
                             ? GetInt16Field(*system, PLSystemRec::StandardRakeWidth)
                             : 0;
  const double angle = system ? GetRealField(*system, PLSystemRec::OtherMeasures + RealBytes) : 0;
  // A width of 2400 with a level part of 400 at 45 degrees gives a drop of 2000. Without a system
  // record the angle is 0, and so is the drop.
  const int32_t drop = TruncEps((static_cast<double>(width) - descriptor.RakeWidth) * TanDeg(angle));
  descriptor.HeadDropLeft = drop;
  descriptor.HeadDropRight = 0;
  // The sign picks the side: a drop of zero or less goes to the right-hand field with its sign
  // kept, so at most one of the two is non-zero.
  if (drop <= 0) std::swap(descriptor.HeadDropLeft, descriptor.HeadDropRight);
  ResizeShapedBoxList(dest, source, 0, 0, descriptor.HeadDropLeft, descriptor.HeadDropRight, width, height,
                      descriptor.RakeWidth);
}

void FitDesignToModule(const BoxList& source, BoxList& dest, WindowSpec& descriptor, int32_t width, int32_t height,
                       int32_t& status) {
  int32_t left = 0, top = 0, headLeft = 0, headRight = 0, right = 0, bottom = 0, rake = 0;
  uint8_t raked = 0, flatLeft = 0, flatRight = 0;
  // Only the four outer edges are used afterwards. The measured head and rake are dropped, since
  // FitDesignToSize goes by the descriptor's own flags and the system's angle.
  CalcBoxOutline(source, left, top, headLeft, headRight, right, bottom, rake, raked, flatLeft, flatRight);
  FitDesignToSize(source, dest, descriptor, width, height, left, top, right, bottom, status);
}

}  // namespace kelvor
