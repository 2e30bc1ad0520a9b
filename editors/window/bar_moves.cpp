#include "editors/window/bar_moves.h"

#include <vector>

#include "foundation/lists.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_sizes.h"

namespace kelvor {

namespace {

constexpr int MarkReached = MarkAssigned;  // mark 7: reached by the flood

// The edges of one side of a bar: Far true for the box's right (bottom)
// edge, false for its left (top) edge.
struct BarSide {
  bool Columns = true;
  bool Far = true;
  bool Top() const { return !Columns && !Far; }
  bool Bottom() const { return !Columns && Far; }
  bool Left() const { return Columns && !Far; }
  bool Right() const { return Columns && Far; }
};

bool OnOutline(const WindowBox& b, const BarSide& s) {
  return s.Columns ? (s.Far ? b.Outline.Right : b.Outline.Left) : (s.Far ? b.Outline.Bottom : b.Outline.Top);
}

int MovedMark(char category) { return category == '1' ? MarkEditorMembers : MarkEditorMembers2; }

// Mark 4 on the boxes of run N that lie on the side's line, joined along it.
// False when there is no run N.
bool MarkRunSide(BoxList& list, char category, int32_t n, const BarSide& s) {
  ClearBoxMark(list, MarkAlongLine);
  if (!MarkBarBoxes(list, category, n, s.Far)) return false;
  std::vector<WindowBox*> onLine;
  for (WindowBox& b : list.Nodes)
    if (b.Marks[MarkBarLine]) onLine.push_back(&b);
  for (WindowBox* b : onLine)
    MarkBoxesAlong(list, *b, s.Top(), s.Bottom(), s.Left(), s.Right(), false, true, false, false);
  for (WindowBox* b : onLine) b->Marks[MarkAlongLine] = 1;
  return true;
}

// The flood from the marked run across the side's edge: every box beyond it
// gives way, a box sized by an earlier move is passed through (shifted
// whole) unless it lies on the outline beyond, which blocks the flood. The
// boxes that give way and the run are counted.
void Flood(BoxList& list, char category, const BarSide& s, int& count, bool& blocked) {
  ClearBoxMark(list, MarkReached);
  count = 0;
  blocked = false;
  const int moved = MovedMark(category);
  std::vector<WindowBox*> from;
  for (WindowBox& b : list.Nodes)
    if (b.Marks[MarkAlongLine]) {
      ++count;
      from.push_back(&b);
    }
  while (!from.empty() && !blocked) {
    WindowBox* a = from.back();
    from.pop_back();
    for (WindowBox& b : list.Nodes) {
      if (&b == a || b.Marks[MarkReached] || b.Marks[MarkAlongLine]) continue;
      if (!BoxesAdjacent(*a, b, s.Top(), s.Bottom(), s.Left(), s.Right(), false)) continue;
      b.Marks[MarkReached] = 1;
      if (b.Marks[static_cast<std::size_t>(moved)]) {
        if (OnOutline(b, s)) {
          blocked = true;
          break;
        }
        from.push_back(&b);  // shifted whole: what lies beyond it gives way
      } else {
        ++count;
      }
    }
  }
}

bool SideFree(const BoxList& list, const BarSide& s) {
  for (const WindowBox& b : list.Nodes)
    if (b.Marks[MarkAlongLine] && OnOutline(b, s)) return false;
  return true;
}

void MoveEdge(WindowBox& b, bool columns, bool far, int32_t d) {
  if (columns)
    (far ? b.RightX : b.LeftX) += d;
  else
    (far ? b.BottomY : b.TopY) += d;
  if (!columns && !far) {
    b.HeadYLeft += d;
    b.HeadYRight += d;
  }
}

}  // namespace

void MoveBar(BoxList& list, char category, int32_t n, int32_t delta, bool& error) {
  error = false;
  if (category != '0' && category != '1') {
    error = true;
    return;
  }
  BoxList undo;
  CopyBoxList(undo, list);
  const bool columns = category == '1';
  const BarSide far{columns, true};
  const BarSide near{columns, false};
  const int moved = MovedMark(category);

  // Which edge of the box gives way.
  if (!MarkRunSide(list, category, n, far)) {
    error = true;
    return;
  }
  const bool farFree = SideFree(list, far);
  MarkRunSide(list, category, n, near);
  const bool nearFree = SideFree(list, near);
  BarSide chosen = far;
  if (farFree != nearFree) {
    chosen = farFree ? far : near;
  } else {
    int farCount = 0, nearCount = 0;
    bool farBlocked = false, nearBlocked = false;
    MarkRunSide(list, category, n, far);
    Flood(list, category, far, farCount, farBlocked);
    MarkRunSide(list, category, n, near);
    Flood(list, category, near, nearCount, nearBlocked);
    if ((nearCount < farCount && !nearBlocked) || farBlocked) chosen = near;
  }

  MarkRunSide(list, category, n, chosen);
  int count = 0;
  bool blocked = false;
  Flood(list, category, chosen, count, blocked);
  if (blocked) {
    // Nothing beyond can be shifted: the sized boxes give way after all.
    ClearBoxMark(list, moved);
    Flood(list, category, chosen, count, blocked);
  }
  const int32_t d = chosen.Far ? delta : -delta;

  for (WindowBox& b : list.Nodes) {
    const bool run = b.Marks[MarkAlongLine];
    if (!run && !b.Marks[MarkReached]) continue;
    if (!run && b.Marks[static_cast<std::size_t>(moved)]) {
      MoveEdge(b, columns, false, d);
      MoveEdge(b, columns, true, d);
    } else {
      // The run grows at the chosen edge; a box beyond gives way at the
      // edge that faces it.
      MoveEdge(b, columns, run ? chosen.Far : !chosen.Far, d);
    }
    if (run) b.Marks[static_cast<std::size_t>(moved)] = 1;
    if (IsBoxTooSmall(b, MinBarMoveBox, MinBarMoveBox)) {
      error = true;
      break;
    }
  }
  if (error)
    CopyBoxList(list, undo);
  else
    ApplyOutlineRake(list);
  FreeListNodes(undo);
}

}  // namespace kelvor
