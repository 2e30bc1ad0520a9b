#pragma once
// The glass table shared by the works order's GLAZING table, the glass
// order and the glass summary: its separator columns, its five heading
// lines under the box top, the line of a unit and the width-and-height
// line of its inner pane, and its bottom line.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/partslist/parts_list_entry.h"

namespace kelvor {

constexpr std::initializer_list<int> GlassColumns = {4, 12, 22, 30, 40, 44, 49, 54, 63, 70};

// The divider with top junctions, the three lines of column headings and
// the divider with crossings.
std::vector<std::string> GlassHeadingLines();
// The unit's line: NO (Unit, when above 0) at 2, the outer and inner
// glass pattern and type names, Quantity at 41, the unit type, spacer and
// glass style names, and a rectangular unit's width and height at 45 and
// 50 or Shaped at 45 for a shaped one.
std::string GlassUnitLine(const PartsListEntry& entry, int32_t unit, int32_t quantity, const std::string& shaped);
// A line holding only the pane's width and height.
std::string GlassPaneLine(const PartsListEntry& entry);
// The box bottom with bottom junctions at the table's separators.
std::string GlassTableBottom();

}  // namespace kelvor
