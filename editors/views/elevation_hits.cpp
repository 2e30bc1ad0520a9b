/*
 * Turns the mouse pointer into a box, then a box edge, and at last a window member with its
 * number. The pointer is moved into work viewport pixels, the loose search picks the box,
 * BoxQuadrant chooses one of its edges, and the point is snapped onto that edge. MemberAtPointer
 * ends the chain by deciding which box's number stands for the edge. Nothing is kept here between
 * calls; the last mouse reading is the state they share.
 */
#include "editors/views/elevation_hits.h"

#include <cmath>

#include "foundation/degree_maths.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "ui/mouse.h"

namespace kelvor {

namespace {

// The pointer counts as well inside a box this far from its sides and from
// its head and bottom; an outline edge counts this far outside the design.
constexpr int32_t EdgeReachX = 10;
constexpr int32_t EdgeReachY = 7;

// The head is taken at the point's x, so a raked box is tested against its slope. With boxes from
// 0 to 50 and 50 to 100, x = 50 is strictly inside neither but loosely inside both.
bool InBox(const WindowBox& box, int32_t x, int32_t y, bool loose) {
  const double head = BoxHeadYAtR(box, x);
  if (loose) return x >= box.LeftX && x <= box.RightX && y >= head && y <= box.BottomY;
  return x > box.LeftX && x < box.RightX && y > head && y < box.BottomY;
}

// List order settles a point on a shared edge: the first box wins. The result points into the list
// itself.
WindowBox* FindBox(BoxList& list, int32_t x, int32_t y, bool loose) {
  for (WindowBox& box : list.Nodes)
    if (!box.Internal && InBox(box, x, y, loose)) return &box;
  return nullptr;
}

}  // namespace

ViewPointer PointerInView() {
  return {Mouse.LastX - WorkAreaLeft, Mouse.LastY - WorkAreaTop, Mouse.LastRight};
}

bool PointInBox(const WindowBox& box, int32_t x, int32_t y) { return InBox(box, x, y, false); }
bool PointInBoxLoose(const WindowBox& box, int32_t x, int32_t y) { return InBox(box, x, y, true); }
WindowBox* FindBoxAt(BoxList& list, int32_t x, int32_t y) { return FindBox(list, x, y, false); }
WindowBox* FindBoxAtLoose(BoxList& list, int32_t x, int32_t y) { return FindBox(list, x, y, true); }

// Heights are measured up from the bottom. In a level box 100 wide and 50 high, the point 10 from
// the left and 20 below the top has height 30; the rising diagonal is at 5 there and the falling
// one at 45, so the edge is Left. A point exactly on a diagonal counts as below it, so the centre
// gives Bottom.
BoxEdges BoxQuadrant(const WindowBox& box, int32_t x, int32_t y) {
  const double width = static_cast<double>(box.RightX) - box.LeftX;
  const double left = box.BottomY - static_cast<double>(box.Raked ? box.HeadYLeft : box.TopY);
  const double right = box.BottomY - static_cast<double>(box.Raked ? box.HeadYRight : box.TopY);
  const double height = static_cast<double>(box.BottomY) - y;
  // The diagonal from the bottom left to the top right, and the one from the
  // bottom right to the top left, at the point's x.
  const double rising = RoundEps(SafeDivide(right * (x - box.LeftX), width, 0));
  const double falling = RoundEps(SafeDivide(left * (box.RightX - x), width, 0));
  const bool aboveRising = height > rising, aboveFalling = height > falling;
  BoxEdges edges;
  edges.Top = aboveRising && aboveFalling;
  edges.Bottom = !aboveRising && !aboveFalling;
  edges.Left = aboveRising && !aboveFalling;
  edges.Right = !aboveRising && aboveFalling;
  return edges;
}

BoxEdges EdgeAtPoint(BoxList& list, WindowBox*& box, int32_t& x, int32_t& y, bool& onOutline, bool boxGiven) {
  if (!boxGiven) box = FindBoxAtLoose(list, x, y);
  WindowBox outline;
  // A null box also selects the outline when boxGiven is true.
  const bool useOutline = box == nullptr;
  if (useOutline) {
    CalcOutlineBox(list, outline);
    outline.Outline = {1, 1, 1, 1};
  }
  const WindowBox& b = useOutline ? outline : *box;
  const BoxEdges edges = BoxQuadrant(b, x, y);
  if (edges.Top) {
    onOutline = b.Outline.Top;
    y = BoxHeadYAt(b, x);
  } else if (edges.Left) {
    onOutline = b.Outline.Left;
    x = b.LeftX;
  } else if (edges.Right) {
    onOutline = b.Outline.Right;
    x = b.RightX;
  } else {
    onOutline = b.Outline.Bottom;
    y = b.BottomY;
  }
  // Only one coordinate was snapped, so the point can still lie beyond the design and box can stay
  // null.
  if (useOutline) box = FindBoxAtLoose(list, x, y);
  return edges;
}

BoxEdges EdgeNearPointer(BoxList& list, WindowBox*& box, int32_t& x, int32_t& y, bool& onOutline,
                         DesignExtents& extents) {
  // The extents are filled before the early returns, so the caller has them even when no edge is
  // found.
  GetBoxExtents(list, extents.Left, extents.Top, extents.Right, extents.Bottom);
  const ViewPointer pointer = PointerInView();
  x = pointer.X;
  y = pointer.Y;
  onOutline = false;
  box = FindBoxAtLoose(list, x, y);
  if (pointer.Right) return {};
  // All four distances must exceed the reach: 10 pixels from the left side still picks an edge, 11
  // does not.
  if (box && x - box->LeftX > EdgeReachX && box->RightX - x > EdgeReachX && y - BoxHeadYAt(*box, x) > EdgeReachY &&
      box->BottomY - y > EdgeReachY)
    return {};
  return EdgeAtPoint(list, box, x, y, onOutline, box != nullptr);
}

MemberHit MemberAtPointer(BoxList& list) {
  MemberHit hit;
  WindowBox* box = nullptr;
  int32_t x = 0, y = 0;
  DesignExtents extents;
  hit.Edges = EdgeNearPointer(list, box, x, y, hit.OnOutline, extents);
  if (!box) return hit;
  const BoxEdges& e = hit.Edges;
  WindowBox* member = box;
  if (e.Top || e.Bottom) {
    hit.Category = '0';
  } else if (e.Left || e.Right) {
    hit.Category = '1';
  } else {
    hit.Category = box->OpenerCode != 0 ? '2' : '3';
  }
  // A top or left edge is numbered by the box across it; with none there, the box itself keeps the
  // number.
  if (e.Top || e.Left) {
    WindowBox* across = FindAdjacentBox(list, *box, e.Top, false, e.Left, false, false);
    if (across) member = across;
  }
  hit.Number = BoxCategoryNumber(*member, hit.Category);
  if (hit.OnOutline) {
    // The pointer is read again because x and y have been snapped onto the edge and no longer tell
    // how far outside it lies.
    const ViewPointer pointer = PointerInView();
    const bool near = pointer.X >= extents.Left - EdgeReachX && pointer.X <= extents.Right + EdgeReachX &&
                      pointer.Y >= extents.Top - EdgeReachY && pointer.Y <= extents.Bottom + EdgeReachY;
    if (!near) {
      hit.Category = 0;
      hit.Number = 0;
      hit.OnOutline = false;
    } else {
      hit.BottomOutline = e.Bottom;
    }
  }
  return hit;
}

}  // namespace kelvor
