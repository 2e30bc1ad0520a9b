#include "model/box_numbering.h"

#include <array>

#include "model/box_marks.h"

namespace kelvor {

bool BoxBefore(const WindowBox& a, const WindowBox& b) {
  if (a.Raked) return !b.Raked || a.LeftX < b.LeftX;
  if (a.TopY != b.TopY) return a.TopY < b.TopY;
  return a.LeftX <= b.LeftX;
}

bool BoxBeforeByBottom(const WindowBox& a, const WindowBox& b) {
  return a.BottomY < b.BottomY || (a.BottomY == b.BottomY && a.LeftX < b.LeftX);
}

int OpenerCategory(int32_t openerCode) {
  switch (openerCode) {
    case 1: return 1;
    case 7: case 8: return 2;
    case 9: case 17: return 3;
    case 10: case 11: return 4;
    case 12: case 13: return 5;
    case 14: case 15: return 6;
    case 16: return 7;
    case 18: case 19: return 8;
    case 20: return 9;
    case 21: return 10;
    default: return 0;
  }
}

int16_t BoxCategoryNumber(const WindowBox& box, char category) {
  switch (category) {
    case '0': return box.RowNumber;
    case '1': return box.ColumnNumber;
    case '2': return box.OpenerNumber;
    case '3': return box.FixedPaneNumber;
    case '4': return box.BoxNumber;
    default: return 0;
  }
}

namespace {

// Whether Box still waits for its number of Category: rows and columns take
// no box that spans the window that way, nor an internal box.
bool WaitsForNumber(const WindowBox& b, char category) {
  switch (category) {
    case '0': return !b.Internal && !(b.Outline.Top && b.Outline.Bottom) && b.RowNumber == 0;
    case '1': return !b.Internal && !(b.Outline.Left && b.Outline.Right) && b.ColumnNumber == 0;
    case '2': return b.OpenerCode != 0 && b.OpenerNumber == 0;
    case '3': return b.OpenerCode == 0 && b.FixedPaneNumber == 0;
    default: return !b.Internal && b.BoxNumber == 0;
  }
}

// The box that takes the next number of Category; nullptr when none waits.
WindowBox* NextToNumber(BoxList& list, char category) {
  WindowBox* best = nullptr;
  for (WindowBox& b : list.Nodes) {
    if (!WaitsForNumber(b, category)) continue;
    if (!best || (category == '0' ? BoxBeforeByBottom(b, *best) : BoxBefore(b, *best))) best = &b;
  }
  return best;
}

// The box of Copy at Box's place in List.
WindowBox& TwinOf(BoxList& list, BoxList& copy, const WindowBox& box) {
  auto c = copy.Nodes.begin();
  for (auto it = list.Nodes.begin(); &*it != &box; ++it) ++c;
  return *c;
}

// Mark 4 along Box's first edge (top for rows, left for columns) or its
// second (bottom, right); Box on the outline there marks the outline boxes.
void MarkRunEdge(BoxList& list, WindowBox& box, bool rows, bool second) {
  bool top = rows && !second;
  bool bottom = rows && second;
  bool left = !rows && !second;
  bool right = !rows && second;
  bool outline = top ? box.Outline.Top : bottom ? box.Outline.Bottom : left ? box.Outline.Left : box.Outline.Right;
  MarkBoxesAlong(list, box, top, bottom, left, right, outline, true, false, true);
}

// Row (or column) N headed by Best: the line numbers of its two edges, then
// the run walked from Best to the right (down), box by box, while the side
// kind of the run's line stays the same. A box joins the run when it lies on
// both of the head's lines: its mark 4 in List is the second edge's, its
// twin's in Copy the first edge's.
void NumberRun(BoxList& list, BoxList& copy, WindowBox& best, bool rows, int16_t n, int16_t& firstLine,
               int16_t& secondLine) {
  int16_t WindowBox::*firstField = rows ? &WindowBox::TopLine : &WindowBox::LeftLine;
  int16_t WindowBox::*secondField = rows ? &WindowBox::BottomLine : &WindowBox::RightLine;
  int16_t WindowBox::*number = rows ? &WindowBox::RowNumber : &WindowBox::ColumnNumber;
  uint8_t WindowBox::*head = rows ? &WindowBox::RowHead : &WindowBox::ColumnHead;

  MarkRunEdge(list, best, rows, false);
  if (best.*firstField == 0) {
    ++firstLine;
    for (WindowBox& b : list.Nodes)
      if (b.Marks[MarkAlongLine]) b.*firstField = firstLine;
  }
  MarkRunEdge(list, best, rows, true);
  if (best.*secondField == 0) {
    ++secondLine;
    for (WindowBox& b : list.Nodes)
      if (b.Marks[MarkAlongLine] && !b.Internal) b.*secondField = secondLine;
  }
  MarkRunEdge(copy, TwinOf(list, copy, best), rows, false);
  best.*head = 1;
  best.*number = n;

  // A box without width (or height) continues its own run, so the walk takes
  // at most as many steps as there are boxes.
  const WindowBox* current = &best;
  for (int32_t steps = CountListNodes(list); steps > 0; --steps) {
    WindowBox* next = nullptr;
    const WindowBox* nextTwin = nullptr;
    auto c = copy.Nodes.begin();
    for (auto it = list.Nodes.begin(); it != list.Nodes.end(); ++it, ++c) {
      bool continues = rows ? it->BottomY == current->BottomY && it->LeftX == current->RightX
                            : it->RightX == current->RightX && it->TopY == current->BottomY;
      if (continues) {
        next = &*it;
        nextTwin = &*c;
        break;
      }
    }
    if (!next) break;
    if (rows ? next->SideKinds.Bottom != current->SideKinds.Bottom
             : next->SideKinds.Right != current->SideKinds.Right)
      break;
    if (!next->Internal && next->Marks[MarkAlongLine] && nextTwin->Marks[MarkAlongLine] && next->*number == 0)
      next->*number = n;
    current = next;
  }
}

}  // namespace

void NumberBoxes(BoxList& list) {
  BoxList copy;
  CopyBoxList(copy, list);
  for (WindowBox& b : list.Nodes) {
    b.RowHead = 0;
    b.ColumnHead = 0;
    b.RowNumber = b.ColumnNumber = b.TopLine = b.BottomLine = b.LeftLine = b.RightLine = 0;
    b.OpenerNumber = b.OpenerKindNumber = b.FixedPaneNumber = b.BoxNumber = 0;
  }
  std::array<int16_t, 11> kindCounts{};  // per opener category 1 to 10
  // The first-line counter runs on from rows to columns; the second starts
  // again with each category.
  int16_t firstLine = 0;
  for (char category : {'0', '1', '2', '3', '4'}) {
    int16_t secondLine = 0;
    for (int16_t n = 1;; ++n) {
      WindowBox* best = NextToNumber(list, category);
      if (!best) break;
      switch (category) {
        case '0':
        case '1': NumberRun(list, copy, *best, category == '0', n, firstLine, secondLine); break;
        case '2': {
          best->OpenerNumber = n;
          int kind = OpenerCategory(best->OpenerCode);
          if (kind > 0) best->OpenerKindNumber = ++kindCounts[static_cast<std::size_t>(kind)];
          break;
        }
        case '3': best->FixedPaneNumber = n; break;
        default: best->BoxNumber = n; break;
      }
    }
  }
}

WindowBox* FindBoxByNumber(BoxList& list, char category, int32_t n) {
  if (n <= 0) return nullptr;
  for (WindowBox& b : list.Nodes) {
    if (BoxCategoryNumber(b, category) != n) continue;
    if ((category == '0' && !b.RowHead) || (category == '1' && !b.ColumnHead)) continue;
    return &b;
  }
  return nullptr;
}

WindowBox* MarkNumberedBoxes(BoxList& list, char category, int32_t n) {
  WindowBox* result = nullptr;
  ClearBoxMark(list, MarkNumbered);
  if (n <= 0) return nullptr;
  for (WindowBox& b : list.Nodes) {
    if (b.Internal || BoxCategoryNumber(b, category) != n) continue;
    b.Marks[MarkNumbered] = 1;
    bool isHead = category == '0' ? b.RowHead : category == '1' ? b.ColumnHead : true;
    if (isHead) result = &b;
  }
  return result;
}

int16_t MaxBoxNumber(const BoxList& list, char category) {
  int16_t most = 0;
  for (const WindowBox& b : list.Nodes)
    if (BoxCategoryNumber(b, category) > most) most = BoxCategoryNumber(b, category);
  return most;
}

WindowBox* MarkBarBoxes(BoxList& list, char category, int32_t n, bool farSide) {
  ClearBoxMark(list, MarkBarLine);
  WindowBox* head = FindBoxByNumber(list, category, n);
  if (!head) return nullptr;
  int16_t WindowBox::*lineField = category == '1' ? (farSide ? &WindowBox::RightLine : &WindowBox::LeftLine)
                                                  : (farSide ? &WindowBox::BottomLine : &WindowBox::TopLine);
  int16_t line = head->*lineField;
  for (WindowBox& b : list.Nodes) b.Marks[MarkBarLine] = b.*lineField == line;
  return head;
}

}  // namespace kelvor
