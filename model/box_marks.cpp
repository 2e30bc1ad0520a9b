#include "model/box_marks.h"

#include <vector>

namespace kelvor {

void ClearBoxMark(BoxList& list, int code) {
  for (WindowBox& b : list.Nodes) b.Marks[code] = 0;
}

void SaveBoxMark(BoxList& list, int code) {
  for (WindowBox& b : list.Nodes) b.SpareMark = b.Marks[code];
}

void RestoreBoxMark(BoxList& list, int code) {
  for (WindowBox& b : list.Nodes) b.Marks[code] = b.SpareMark;
}

int RangeOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2, bool touch) {
  if (a1 < b1 && b1 < a2 && a2 < b2) return 1;
  if (b1 < a1 && a1 < b2 && b2 < a2) return 2;
  if (b1 <= a1 && a2 <= b2) return 3;
  if (a1 <= b1 && b2 <= a2) return 4;
  if (touch && (a2 == b1 || b2 == a1)) return 5;
  return 0;
}

bool BoxesAdjacent(const WindowBox& a, const WindowBox& b, bool top, bool bottom, bool left, bool right, bool touch) {
  if ((top && a.TopY == b.BottomY) || (bottom && a.BottomY == b.TopY))
    return RangeOverlap(a.LeftX, a.RightX, b.LeftX, b.RightX, touch) > 0;
  if ((left && a.LeftX == b.RightX) || (right && a.RightX == b.LeftX))
    return RangeOverlap(a.TopY, a.BottomY, b.TopY, b.BottomY, touch) > 0;
  return false;
}

WindowBox* FindAdjacentBox(BoxList& list, const WindowBox& a, bool top, bool bottom, bool left, bool right,
                           bool touch) {
  for (WindowBox& b : list.Nodes)
    if (BoxesAdjacent(a, b, top, bottom, left, right, touch)) return &b;
  return nullptr;
}

namespace {

// The next box of Box's bottom row to the left (ToLeft) or right: same
// bottom, same level, against Box, without its frame on the far side.
WindowBox* NextInBottomRow(BoxList& list, const WindowBox& box, bool toLeft) {
  for (WindowBox& b : list.Nodes) {
    if (b.BottomY != box.BottomY || b.Level != box.Level) continue;
    if (toLeft ? (b.RightX == box.LeftX && !b.Frame.Right) : (b.LeftX == box.RightX && !b.Frame.Left)) return &b;
  }
  return nullptr;
}

// The end of the row reached from Box; a box without width would lead back
// to itself, so the walk takes at most as many steps as the list has boxes.
WindowBox* BottomRowEnd(BoxList& list, WindowBox& box, bool toLeft) {
  WindowBox* end = &box;
  for (int32_t steps = CountListNodes(list); steps > 0; --steps) {
    WindowBox* next = NextInBottomRow(list, *end, toLeft);
    if (!next) break;
    end = next;
  }
  return end;
}

}  // namespace

void FindBottomRowEnds(BoxList& list, WindowBox& box, WindowBox*& leftEnd, WindowBox*& rightEnd) {
  leftEnd = BottomRowEnd(list, box, true);
  rightEnd = BottomRowEnd(list, box, false);
}

int32_t BottomRowCentreX(BoxList& list, WindowBox& box) {
  WindowBox* leftEnd = nullptr;
  WindowBox* rightEnd = nullptr;
  FindBottomRowEnds(list, box, leftEnd, rightEnd);
  return static_cast<int32_t>((int64_t{leftEnd->LeftX} + rightEnd->RightX) / 2);
}

namespace {

bool HasSideKind(const BoxList& list, uint8_t kind) {
  for (const WindowBox& b : list.Nodes)
    if (b.SideKinds.Left == kind || b.SideKinds.Right == kind || b.SideKinds.Top == kind ||
        b.SideKinds.Bottom == kind)
      return true;
  return false;
}

}  // namespace

bool HasKind4Side(const BoxList& list) { return HasSideKind(list, SideKindSpecial4); }
bool HasKind5Side(const BoxList& list) { return HasSideKind(list, SideKindSpecial5); }

void MarkOutlineBoxes(BoxList& list, bool top, bool bottom, bool left, bool right, bool clearFirst) {
  if (clearFirst) ClearBoxMark(list, MarkAlongLine);
  for (WindowBox& b : list.Nodes)
    if ((top && b.Outline.Top) || (bottom && b.Outline.Bottom) || (left && b.Outline.Left) ||
        (right && b.Outline.Right))
      b.Marks[MarkAlongLine] = 1;
}

namespace {

// One flood over a list: the directions first asked for, and the switches.
struct LineFlood {
  BoxList& List;
  bool Top, Bottom, Left, Right;
  bool Touch, MarkAll;
};

// Marks Box when it was reached with a direction first asked for (or with
// MarkAll), then goes on to every unmarked box against the edge of Box it
// was reached by, which faces the other way. A box reached with a direction
// first asked for is marked before its neighbours are tried, so each is
// entered once that way; the walk is at most twice the list's length deep.
void FloodStep(const LineFlood& f, WindowBox& box, bool t, bool b, bool l, bool r) {
  if (f.MarkAll || (t && f.Top) || (b && f.Bottom) || (l && f.Left) || (r && f.Right)) box.Marks[MarkAlongLine] = 1;
  for (WindowBox& q : f.List.Nodes) {
    if (q.Marks[MarkAlongLine] || !BoxesAdjacent(box, q, t, b, l, r, f.Touch)) continue;
    if (t || b)
      FloodStep(f, q, !t, !b, false, false);
    else
      FloodStep(f, q, false, false, !l, !r);
  }
}

}  // namespace

void MarkBoxesAlong(BoxList& list, WindowBox& box, bool top, bool bottom, bool left, bool right, bool outlineMode,
                    bool touch, bool markAll, bool clearFirst) {
  if (clearFirst) ClearBoxMark(list, MarkAlongLine);
  if (outlineMode) {
    MarkOutlineBoxes(list, top, bottom, left, right, false);
    return;
  }
  FloodStep(LineFlood{list, top, bottom, left, right, touch, markAll}, box, top, bottom, left, right);
  if (!box.Internal) return;
  for (WindowBox& q : list.Nodes) {
    if (!BoxInsideBox(q, box)) continue;
    bool onFrame = markAll ? (q.Frame.Top || q.Frame.Bottom || q.Frame.Left || q.Frame.Right)
                           : ((top && q.Frame.Top) || (bottom && q.Frame.Bottom) || (left && q.Frame.Left) ||
                              (right && q.Frame.Right));
    if (onFrame) q.Marks[MarkAlongLine] = 1;
  }
}

bool MoveMarkedBoxEdges(BoxList& list, const WindowBox& refBox, bool top, bool bottom, bool left, bool right,
                        int32_t delta, bool reRake) {
  int32_t line = top ? refBox.TopY : bottom ? refBox.BottomY : left ? refBox.LeftX : refBox.RightX;
  bool across = top || bottom;
  bool along = left || right;
  // The coordinate each marked box moves, found first so that a move that
  // does not fit changes nothing.
  std::vector<int32_t*> moving;
  for (WindowBox& b : list.Nodes) {
    if (!b.Marks[MarkAlongLine]) continue;
    if (across && b.TopY == line)
      moving.push_back(&b.TopY);
    else if (across && b.BottomY == line)
      moving.push_back(&b.BottomY);
    else if (along && b.LeftX == line)
      moving.push_back(&b.LeftX);
    else if (along && b.RightX == line)
      moving.push_back(&b.RightX);
  }
  int64_t moved = int64_t{line} + delta;
  if (!moving.empty() && (moved < INT32_MIN || moved > INT32_MAX)) return false;
  for (int32_t* v : moving) *v = static_cast<int32_t>(moved);
  if (reRake) ApplyOutlineRake(list);
  return true;
}

}  // namespace kelvor
