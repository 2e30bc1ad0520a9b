#include "model/equal_division.h"

#include <algorithm>
#include <vector>

#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "model/box_marks.h"
#include "model/box_numbering.h"
#include "model/box_outlines.h"
#include "model/quick_setup.h"
#include "model/spread_evenly.h"

namespace kelvor {

namespace {

constexpr int MarkEqualised = 1;

// Mark 6 := 1 exactly on the boxes whose side Side (top, bottom, left,
// right) lies on the outline; with SkipRaked not on raked boxes.
void MarkEdgeBoxes(BoxList& list, bool top, bool bottom, bool left, bool right, bool skipRaked) {
  for (WindowBox& b : list.Nodes) {
    bool onEdge = (top && b.Outline.Top) || (bottom && b.Outline.Bottom) || (left && b.Outline.Left) ||
                  (right && b.Outline.Right);
    b.Marks[MarkBarLine] = onEdge && !(skipRaked && b.Raked);
  }
}

// Marks horizontal line K of the design (0 the top outline, R + 1 the
// bottom outline, else the bottom line of row K); the row's head box, or
// nullptr on the outline.
WindowBox* MarkHorizontalLine(BoxList& list, int32_t k, int32_t rows) {
  if (k == 0) {
    MarkEdgeBoxes(list, true, false, false, false, true);
    return nullptr;
  }
  if (k == rows + 1) {
    MarkEdgeBoxes(list, false, true, false, false, false);
    return nullptr;
  }
  return MarkBarBoxes(list, '0', k, true);
}

void MarkVerticalLine(BoxList& list, int32_t k, int32_t columns) {
  if (k == 0)
    MarkEdgeBoxes(list, false, false, true, false, false);
  else if (k == columns + 1)
    MarkEdgeBoxes(list, false, false, false, true, false);
  else
    MarkBarBoxes(list, '1', k, false);
}

int32_t CountMarkedPanes(const BoxList& list) {
  return static_cast<int32_t>(std::count_if(list.Nodes.begin(), list.Nodes.end(), [](const WindowBox& b) {
    return b.Marks[MarkBarLine] && !b.Internal;
  }));
}

// The size a box has in the division: its width less its level part, or
// its glass width (in mode 2 as a fixed pane), with the allowances of its
// outline sides.
double PresentSize(WindowBox& box, int mode, int32_t leftAllowance, int32_t rightAllowance) {
  double size = 0;
  if (mode == 2 || mode == 3) {
    const int16_t code = box.OpenerCode;
    if (mode == 2) box.OpenerCode = 0;
    CalcBoxGlassSize(box);
    box.OpenerCode = code;
    size = box.GlassWidth;
  } else {
    size = static_cast<double>(box.RightX) - box.LeftX - box.RakeWidth;
  }
  if (box.Outline.Left) size += leftAllowance;
  if (box.Outline.Right) size += rightAllowance;
  return size;
}

// Divides the boxes marked on one line; Marked are the division's boxes
// (level 0) in list order.
void DivideLine(BoxList& list, std::vector<WindowBox*>& marked, int mode, bool leftFirst, int32_t leftAllowance,
                int32_t rightAllowance) {
  const int64_t count = static_cast<int64_t>(marked.size());
  if (count < 2) return;
  double total = 0;
  for (WindowBox* b : marked) total += PresentSize(*b, mode, leftAllowance, rightAllowance);
  const int64_t charge = count * static_cast<int64_t>(sizeof(int32_t));
  if (!ChargeBlock(sizeof(int32_t), count)) FatalError("Out of Memory in SetupEqual", "", 0);
  std::vector<int32_t> parts(static_cast<std::size_t>(count));
  SpreadEvenly(RoundEps(total), leftFirst, parts);
  WindowBox* box = *std::min_element(marked.begin(), marked.end(),
                                     [](const WindowBox* a, const WindowBox* b) { return a->LeftX < b->LeftX; });
  for (int64_t i = 1; i < count && box; ++i) {
    const int64_t present = RoundEps(PresentSize(*box, mode, leftAllowance, rightAllowance));
    const int64_t correction = parts[static_cast<std::size_t>(i - 1)] - present;
    MarkBoxesAlong(list, *box, false, false, false, true, false, true, true, true);
    if (correction != 0 && correction >= INT32_MIN && correction <= INT32_MAX) {
      ClearBoxMark(list, MarkEditorMembers);
      ClearBoxMark(list, MarkEditorMembers2);
      MoveMarkedBoxEdges(list, *box, false, false, false, true, static_cast<int32_t>(correction), false);
    }
    for (WindowBox& b : list.Nodes)
      if (b.Marks[MarkAlongLine]) b.Marks[MarkEqualised] = 1;
    const int32_t right = box->RightX;
    box = nullptr;
    for (WindowBox* b : marked)
      if (b->LeftX == right) {
        box = b;
        break;
      }
    if (!box) FatalError("Setup error in SETUPEQUAL", "", 0);
  }
  ReleaseCharge(charge);
}

}  // namespace

void CountWindowPanes(BoxList& list, int32_t& across, int32_t& up) {
  across = 0;
  const int32_t rows = MaxBoxNumber(list, '0');
  for (int32_t k = 0; k <= rows + 1; ++k) {
    MarkHorizontalLine(list, k, rows);
    across = std::max(across, CountMarkedPanes(list));
  }
  up = 0;
  const int32_t columns = MaxBoxNumber(list, '1');
  for (int32_t k = 0; k <= columns + 1; ++k) {
    MarkVerticalLine(list, k, columns);
    up = std::max(up, CountMarkedPanes(list));
  }
}

void DoSetupEqual(BoxList& list, WindowSpec& descriptor, bool leftFirst, int32_t leftAllowance,
                  int32_t rightAllowance) {
  const int mode = descriptor.EqualDivisionMode;
  const int32_t rows = MaxBoxNumber(list, '0');
  if (mode == 2 || mode == 3) SetBoxesQuick(list, descriptor);
  ClearBoxMark(list, MarkEqualised);
  for (int32_t k = 0; k <= rows + 1; ++k) {
    const WindowBox* head = MarkHorizontalLine(list, k, rows);
    if (head && head->Outline.Bottom) continue;
    // The division works on the boxes of the window's frame: a sash with
    // bars inside it is divided as one box.
    std::vector<WindowBox*> marked;
    bool done = false;
    for (WindowBox& b : list.Nodes) {
      if (!b.Marks[MarkBarLine]) continue;
      done = done || b.Marks[MarkEqualised];
      if (b.Level == 0) marked.push_back(&b);
    }
    if (!done) DivideLine(list, marked, mode, leftFirst, leftAllowance, rightAllowance);
  }
  ApplyOutlineRake(list);
  ClearBoxMark(list, MarkEditorMembers);
  ClearBoxMark(list, MarkEditorMembers2);
}

}  // namespace kelvor
