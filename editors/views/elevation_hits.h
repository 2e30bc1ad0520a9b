#pragma once
// What the mouse points at in a window drawn in elevation: the box under a
// point, the edge of a box nearest it (which of the four triangles cut by
// the box's diagonals holds it), and the window member under the pointer.
// Points are pixels of the work viewport, as the drawing's boxes are.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// The mouse pointer as last read, in pixels of the work viewport, and
// whether its right button was held.
struct ViewPointer {
  int32_t X = 0;
  int32_t Y = 0;
  bool Right = false;
};
ViewPointer PointerInView();

// The point lies strictly within the box's left and right and between its
// head (at the point's x) and its bottom; the loose test counts the edges
// as inside.
bool PointInBox(const WindowBox& box, int32_t x, int32_t y);
bool PointInBoxLoose(const WindowBox& box, int32_t x, int32_t y);
// The first box that is not internal and holds the point; nullptr for none.
WindowBox* FindBoxAt(BoxList& list, int32_t x, int32_t y);
WindowBox* FindBoxAtLoose(BoxList& list, int32_t x, int32_t y);

// The box edges a point is nearest or lies on.
struct BoxEdges {
  bool Top = false;
  bool Bottom = false;
  bool Left = false;
  bool Right = false;
  bool Any() const { return Top || Bottom || Left || Right; }
};

// Which of the four triangles cut by the box's diagonals (from the bottom
// corners to the ends of its head, raked as it is) holds the point: exactly
// one edge is set.
BoxEdges BoxQuadrant(const WindowBox& box, int32_t x, int32_t y);

// The edge of Box nearest the point, the point snapped onto it (a top edge
// at the head's y there). Unless BoxGiven, Box is looked up first; outside
// every box the outline of the whole design stands in, all its sides on the
// outline, and Box becomes the box that holds the snapped point. OnOutline
// tells whether the edge lies on the window's outline.
BoxEdges EdgeAtPoint(BoxList& list, WindowBox*& box, int32_t& x, int32_t& y, bool& onOutline, bool boxGiven);

// The design's extents.
struct DesignExtents {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// EdgeAtPoint for the pointer, with the box under it given: no edge when
// the pointer lies more than 10 pixels inside the box's left and right and
// more than 7 inside its head and bottom, or while the right button is held.
// X and Y are the pointer, snapped onto the edge found.
BoxEdges EdgeNearPointer(BoxList& list, WindowBox*& box, int32_t& x, int32_t& y, bool& onOutline,
                         DesignExtents& extents);

// The window member under the pointer: category '0' a transom (a top or
// bottom edge; for a top edge the box above it), '1' a mullion (a left or
// right edge; for a left edge the box to its left), '2' an opener, '3' a
// fixed pane (no edge), with the box's number in that category; 0 and 0
// for nothing. An edge on the window's outline counts only while the
// pointer lies within the design's extents widened by 10 pixels across and
// 7 up and down; BottomOutline tells that it is the bottom one.
struct MemberHit {
  char Category = 0;
  int32_t Number = 0;
  bool OnOutline = false;
  bool BottomOutline = false;
  BoxEdges Edges;
};
MemberHit MemberAtPointer(BoxList& list);

}  // namespace kelvor
