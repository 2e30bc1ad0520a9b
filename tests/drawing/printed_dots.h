#pragma once
// Where the dots of a printed page lie, and the rectangle drawings that
// the raster tests print.
#include <algorithm>

#include "drawing/display_list.h"
#include "tests/drivers/printer_decoders.h"

namespace kelvor::test {

struct DotBounds {
  int MinRow = 1 << 30;
  int MaxRow = -1;
  int MaxColumn = -1;
};
inline DotBounds BoundsOfDots(const PrintedPage& page) {
  DotBounds b;
  for (const auto& [x, y] : page.Dots) {
    b.MinRow = std::min(b.MinRow, y);
    b.MaxRow = std::max(b.MaxRow, y);
    b.MaxColumn = std::max(b.MaxColumn, x);
  }
  return b;
}

// The outline of a rectangle Width x Depth from the origin, in pen 1.
inline void AddRectangle(DisplayListPtr& list, double width, double depth) {
  AddDisplayEntity(list, 0, 0, width, 0, 1, false, 0, "");
  AddDisplayEntity(list, width, 0, width, depth, 1, false, 0, "");
  AddDisplayEntity(list, width, depth, 0, depth, 1, false, 0, "");
  AddDisplayEntity(list, 0, depth, 0, 0, 1, false, 0, "");
}

}  // namespace kelvor::test
