#pragma once
// The mouse tools that edit a window's bar layout and opening types on its
// box list in drawing units (the elevation's pixels of the work viewport, y
// down): the pick tool (remove a bar, clear a box's option or opening), the
// opener tool and the option tool. Each acts on the pointer as last read and
// tells through Changed whether the list changed; a tool that does not apply
// sounds the error beep and leaves the list as it was.
#include <cstdint>

#include "editors/views/elevation_hits.h"
#include "model/window_boxes.h"

namespace kelvor {

// One click of the window tools, as the mouse decoder left it: a side
// button with an icon selects its tool (or takes it off when it was
// selected; the measure button shows or takes off the measure), a press in
// the work area runs the selected tool of ToolSet. Allowed: the window
// system takes the plain opener (opener code 1). Returns when the mouse
// buttons are up.
void RunBoxTool(BoxList& list, bool allowed, int toolSet, int& selected, bool& changed);

// Waits until the mouse button seen down last is up.
void WaitToolRelease();

// Takes the highlight off the selected side button and puts it on Button,
// or on none when Button was the one selected.
void SelectToolButton(int button, int& selected);

// The side buttons of the tools: ToolSet 0 the bar tools (edit mode 1), 1
// the opener and option tools (edit mode 2); the rest of the bar blank.
void SetToolIcons(int toolSet);

// Merges Box with the one box joined to it across the chosen edge (exactly
// one of Edges set): refused with the error beep unless exactly the two are
// joined there, neither has an opener and their sides across the bar are of
// the same kinds. The last pane inside a sash merged so becomes the sash.
// True when the bar was removed.
bool RemoveBar(BoxList& list, WindowBox& box, const BoxEdges& edges);

// The pick tool at the pointer: a bar inside the window is removed; a click
// inside a box clears the lowest bit of its option word, or else clears its
// opening (to opener code 1 when Allowed and it was not 1, else 0).
void PickTool(BoxList& list, bool allowed, bool& changed);

// The box under the pointer (its sash when it lies inside one) gets Code as
// its opener code, its glazing choices reset.
void SetOpenerTool(BoxList& list, int16_t code, bool& changed);

// Options 1 and 2 of the opener under the pointer (its sash when it lies
// inside one), allowed for opener codes 12 to 15, 18 and 19; option 3 of the
// bar under the pointer, allowed on a bar of side kind 4.
void SetOptionTool(BoxList& list, int option, bool& changed);

// A bar drawn across the boxes: a vertical one at x At from y From down to
// To, a horizontal one at y At from x From to To.
struct BarLine {
  bool Vertical = true;
  int32_t At = 0;
  int32_t From = 0;
  int32_t To = 0;
};

// Splits every box of the window frame or a sash that lies across Line in
// two, the new sides of side kind Kind; a split opener keeps its opening as
// a sash around the two fixed halves. The boxes split get mark 4.
void SplitBoxesAtLine(BoxList& list, const BarLine& line, uint8_t kind);

// Draws a bar of Kind (1 vertical, 2 horizontal, 4 horizontal double, 8
// vertical double, 16 vertical single of side kind 5) from the pointer while
// its button is held, across every box the pointer is dragged over, and puts
// it in on release. Nothing goes in when the pointer leaves the window, comes
// too close to a raked head, or a box would be smaller than 7 x 5.
void InsertBarTool(BoxList& list, int kind, bool& changed);

// Drags the bar under the pointer while its button is held, with the panes
// joined along it (only the pane under the pointer and its neighbour while
// the right button is held); a move that would leave a pane smaller than
// 7 x 5 is taken back. On the window's outline the outline is dragged.
void DragBarTool(BoxList& list, bool& changed);

// Drags the side of the window's outline under the pointer; with HeadZones
// a press on the left or right third of the head drags only that end of it.
// A move that takes the window off the drawing area (a top above 40, a left
// before 20, a bottom or right within 20 of the screen's edge), changes the
// outline's rake or leaves a pane smaller than 7 x 5 is taken back.
void DragOutlineTool(BoxList& list, bool headZones, bool& changed);

}  // namespace kelvor
