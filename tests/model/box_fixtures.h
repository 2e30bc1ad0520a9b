#pragma once
// Box lists for the model tests, built by hand as the window editors would
// leave them: a grid of boxes of level 0 whose sides on the window's edge
// carry the outline and frame flags.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "model/structures.h"
#include "model/window_boxes.h"
#include "platform/memory_budget.h"
#include "setupdata/setup_records.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

// The base units started, the error log in Dir and the heap unlimited.
inline void StartModelUnits(const TempDir& dir) {
  StartBaseUnits();
  Env.DataDirectory = dir.Dir();
  platform::SetHeapBudget(-1);
  MathsInit();
}

// Runs Action, which must end the program with a fatal error; the error's
// first message line and its code text, as the error display shows them.
inline std::pair<std::string, std::string> FatalOf(const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalExit&) {
  }
  auto line = [](int n) {
    const PickListNode* node = GetListNode(ErrorLog.LastErrorList, n);
    return node ? node->Text.value_or("") : std::string();
  };
  return {line(1), line(3)};
}

// A level box of the rectangle; the sides on the outline Left..Bottom are
// flagged as outline and frame sides.
inline WindowBox MakeBox(int32_t left, int32_t top, int32_t right, int32_t bottom, SideBytes outline = {}) {
  WindowBox b;
  b.LeftX = left;
  b.TopY = top;
  b.RightX = right;
  b.BottomY = bottom;
  b.HeadYLeft = top;
  b.HeadYRight = top;
  b.Outline = outline;
  b.Frame = outline;
  return b;
}

// A raked box from Left to Right down to Bottom, its head at HeadLeft and
// HeadRight with a level part of RakeWidth at its high end; its top is the
// head's highest point.
inline WindowBox MakeRakedBox(int32_t left, int32_t right, int32_t bottom, int32_t headLeft, int32_t headRight,
                              int32_t rakeWidth, SideBytes outline = {}) {
  WindowBox b = MakeBox(left, headLeft < headRight ? headLeft : headRight, right, bottom, outline);
  b.Raked = 1;
  b.HeadYLeft = headLeft;
  b.HeadYRight = headRight;
  b.RakeWidth = rakeWidth;
  b.FlatLeft = rakeWidth > 0 && headLeft < headRight;
  b.FlatRight = rakeWidth > 0 && headRight < headLeft;
  return b;
}

inline WindowBox& AddBox(BoxList& list, const WindowBox& box) { return GetNewLink(list) = box; }

// A transom at 400 across a window of 1000 x 1000, a mullion at 500 below
// it: box 1 above, boxes 2 and 3 below.
inline void MakeTransomOverMullion(BoxList& list) {
  AddBox(list, MakeBox(0, 0, 1000, 400, {1, 1, 1, 0}));
  AddBox(list, MakeBox(0, 400, 500, 1000, {1, 0, 0, 1}));
  AddBox(list, MakeBox(500, 400, 1000, 1000, {0, 1, 0, 1}));
}

// A window 1000 wide and 1000 high under a raked head: y 0 at the left,
// 400 at the right, with a level part of 200 at the left; a mullion at 600,
// where the head is at 200.
inline void MakeRakedPair(BoxList& list) {
  AddBox(list, MakeRakedBox(0, 600, 1000, 0, 200, 200, {1, 0, 1, 1}));
  AddBox(list, MakeRakedBox(600, 1000, 1000, 200, 400, 0, {0, 1, 1, 1}));
}

// The boxes between the grid lines Xs (left to right) and Ys (top to
// bottom), row by row, flagged on the window's edge; inner sides are bars.
inline void MakeGrid(BoxList& list, const std::vector<int32_t>& xs, const std::vector<int32_t>& ys) {
  FreeListNodes(list);
  for (std::size_t r = 0; r + 1 < ys.size(); ++r)
    for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
      SideBytes outline{c == 0, c + 2 == xs.size(), r == 0, r + 2 == ys.size()};
      WindowBox& b = AddBox(list, MakeBox(xs[c], ys[r], xs[c + 1], ys[r + 1], outline));
      b.SideKinds = {static_cast<uint8_t>(outline.Left ? 1 : 2), static_cast<uint8_t>(outline.Right ? 1 : 2),
                     static_cast<uint8_t>(outline.Top ? 1 : 2), static_cast<uint8_t>(outline.Bottom ? 1 : 2)};
    }
}

// Count setup records of the kind, every byte 0.
inline std::vector<SetupRecord> NewRecords(const RecordLayout& layout, int count) {
  std::vector<SetupRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(NewSetupRecord(layout));
  return records;
}

// Box N (from 1) of the list.
inline WindowBox& BoxAt(BoxList& list, int32_t n) { return *GetListNode(list, n); }

// The numbers (from 1) of the boxes that carry mark Code.
inline std::vector<int> MarkedBoxes(const BoxList& list, int code) {
  std::vector<int> marked;
  int n = 0;
  for (const WindowBox& b : list.Nodes) {
    ++n;
    if (b.Marks[static_cast<std::size_t>(code)]) marked.push_back(n);
  }
  return marked;
}

}  // namespace kelvor::test
