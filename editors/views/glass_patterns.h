#pragma once
// The decorative pattern of a pane's glass: the lines of its panel (from the
// panel file, named by the glass price list of the pane's unit and glass
// type, else by its glass style), repeated in tiles over the glass and
// clipped to the glass outline, a raked head included.
//
// The glass outline is a box's working outline as the glass size leaves it,
// in millimetres of the window (model/box_outlines.h); the pattern is
// worked there and, for the screen, mapped onto the box's own rectangle,
// which may be in pixels.
#include <cstdint>

#include "foundation/lists.h"
#include "model/window_boxes.h"

namespace kelvor {

// One visible part of a pattern line, in millimetres of the window.
struct ClipLine {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
};
int64_t NodeHeapBytes(const ClipLine& line);
using ClipLineList = LinkedList<ClipLine>;

// The pattern lines of the box's glass appended to List, the panel named
// by the price list of its unit and glass type or else by its glazing word.
// When the price list names it, PanelA := true and PanelB := the price
// list's first flag is clear; otherwise PanelA := that flag is clear (a
// pane without a price list counts its flag as set) and PanelB is left.
void ClipLinesToBoxes(const WindowBox& box, bool& panelA, bool& panelB, ClipLineList& list);
void FreeClipList(ClipLineList& list);

// Draws the pattern of the box's glass (the panel named by the price list
// or else by the glass style) onto the box's rectangle, in the current
// colour. At most one tile is started per pixel of the drawn glass in each
// direction, whatever the panel's repeat.
void DrawGlassPattern(const WindowBox& box);

}  // namespace kelvor
