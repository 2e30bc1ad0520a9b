#pragma once
// Windows drawn in elevation. A window design, its box list already mapped
// to screen pixels, is drawn as a front view: frame and sash lines, mullions
// and transoms, glass patterns, opening symbols, hinge and handle marks and
// the sill. Two designs can be drawn over each other (the design before and
// after an edit): the new one in the ink of the current colour pair, the old
// one in its paper, so that drawing a design as the old one takes it off the
// screen. Also the arrow of the dimension lines.
//
// Sizes of bars, marks and symbols are divided by the drawing's scale
// divisor (1 full size); the small marks by the small divisor, the scale
// divisor halved, at least 1.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

struct ElevationState {
  // Pixels at full size: the sash inset, the half-widths of a double
  // mullion and a double transom, and the handle offset (four of them from
  // the sash side).
  int SashInsetX = 3;
  int SashInsetY = 3;
  int MullionHalfWidth = 6;
  int TransomHalfWidth = 4;
  int HandleOffset = 3;
  // The descriptor of the drawings that have none: no sill.
  WindowSpec DefaultWindow;
  // The elevation side: a plan side of its own into which the modules of a
  // side are copied to be drawn and hit-tested (editors/views/elevation_side.h).
  PlanSide Side;
};
extern ElevationState Elevation;

// Draws one or both designs (nullptr for none) with the mouse pointer hidden.
// With OnlyFlagged only the boxes with mark 4 are drawn; each box once.
// Both: the pairs of boxes (box k of each list) whose rectangles differ
// first, old then new, then the rest; the outline heads of both when either
// is raked. One: its boxes, its outline head when raked and, in the window
// design modes, the descriptor's sill.
void DrawWindowDesign(BoxList* oldList, BoxList* newList, bool onlyFlagged, int scale, const WindowSpec& descriptor);
// DrawWindowDesign with the default descriptor.
void DrawWindowDefault(BoxList* oldList, BoxList* newList, bool onlyFlagged, int scale);
// A box's outline sides (left and, when level, top), its right and bottom
// member lines and its contents; a box inside an internal box is drawn
// with that internal box (drawn first when it is not yet).
void DrawBoxMembers(BoxList& list, WindowBox& box, int scale);
// A box's bars below and to the right (option bits 4 and 8), its sash inset
// with the glass pattern, the opening symbol and the handle marks, and for
// an internal box the boxes inside it; sets the box's drawn mark.
void DrawBoxContents(BoxList& list, WindowBox& box, int scale);
// The raked head of the design's outline.
void DrawOutlineHead(const BoxList& list);
// An arrow whose tip lies Gap pixels from (X, Y) in the direction Angle
// (whole degrees, 0 to the right, 90 up; vertical distances divided by
// Aspect), pointing back at the point: a filled head 4 pixels long and 4 to
// each side, and a shaft from the tip to Shaft pixels from the point when
// Shaft is not 0.
void DrawArrow(int x, int y, int angle, int gap, int shaft, double aspect);

// Start-up: the drawing constants, the default descriptor (no sill, option
// word 1, option bytes 1, 0, 1) and the elevation side.
void InitElevation();

}  // namespace kelvor
