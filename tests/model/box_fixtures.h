#pragma once
// Box lists for the model tests, built by hand as the window editors would
// leave them: a grid of boxes of level 0 whose sides on the window's edge
// carry the outline and frame flags.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/degree_maths.h"
#include "model/window_boxes.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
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

inline WindowBox& AddBox(BoxList& list, const WindowBox& box) { return GetNewLink(list) = box; }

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

}  // namespace kelvor::test
