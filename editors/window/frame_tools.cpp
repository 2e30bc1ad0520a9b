/*
 * Runs the mouse tools on a frame held as a list of one box. A side button either acts at once or
 * picks a tool, and a click in the work area then applies the picked tool. The edits made here
 * change the box's rake fields, pass the frame through ApplyOutlineRake and redraw it. The measure
 * line is taken off before a work-area tool runs and put back after it.
 */
#include "editors/window/frame_tools.h"

#include "editors/views/elevation_drawing.h"
#include "editors/views/elevation_hits.h"
#include "editors/window/box_tools.h"
#include "editors/window/measure_tool.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

// Button 5: a sloping head whose rake has no level part gets one of 40 at
// its higher end, where the frame is wide enough for it.
void RakeHigherEnd(BoxList& frame, bool& changed) {
  if (frame.Nodes.empty()) return;
  WindowBox& box = frame.Nodes.front();
  if (!box.Raked || box.RakeWidth != 0) {
    ErrorBeep();
    return;
  }
  // The head must be wider than 47, the rake's 40 plus 7, so that some slope stays beside the
  // level part.
  if (box.RightX - box.LeftX <= FrameRakeWidth + 7) {
    ErrorBeep();
    return;
  }
  EraseFrameBox(frame);
  // Y grows downward, so the smaller head Y is the higher end: 100 at the left and 300 at the
  // right set FlatLeft.
  box.RakeWidth = FrameRakeWidth;
  (box.HeadYLeft < box.HeadYRight ? box.FlatLeft : box.FlatRight) = 1;
  ApplyOutlineRake(frame);
  ShowFrameBox(frame);
  changed = true;
}

// Tool 1 at the pointer: the rake taken off the end clicked, or the head
// made level when no end has a rake.
void FlattenAtPointer(BoxList& frame, bool& changed) {
  const ViewPointer pointer = PointerInView();
  WindowBox* box = nullptr;
  int32_t x = pointer.X, y = pointer.Y;
  bool onOutline = false;
  const BoxEdges edges = EdgeAtPoint(frame, box, x, y, onOutline, false);
  if (!box) return;
  BoxList before;
  CopyBoxList(before, frame);
  // The ends are tested before the top, so a click on both takes off that end's rake. The top
  // alone is refused until neither end has one.
  if (edges.Left && box->FlatLeft) {
    box->FlatLeft = 0;
    box->RakeWidth = 0;
  } else if (edges.Right && box->FlatRight) {
    box->FlatRight = 0;
    box->RakeWidth = 0;
  } else if (edges.Top) {
    if (box->FlatLeft || box->FlatRight) {
      ErrorBeep();
      return;
    }
    box->RakeWidth = 0;
    box->Raked = 0;
    box->HeadYLeft = box->HeadYRight = box->TopY;
  } else {
    return;
  }
  ApplyOutlineRake(frame);
  DrawWindowDefault(&before, &frame, false, 1);
  changed = true;
}

}  // namespace

void RunFrameTool(BoxList& frame, int& selected, bool& changed) {
  if (Mouse.SideButtonHit) {
    const int button = Mouse.SideButton;
    if (button == FrameRakeButton) {
      if (selected != 0) SelectToolButton(selected, selected);
      // Highlighting works as a toggle: the second call, after the rake, undoes this one.
      HighlightSideButton(button);
      RakeHigherEnd(frame, changed);
      HighlightSideButton(button);
    } else if (button == MeasureToolButton) {
      ToggleMeasure(frame);
    } else if (button == FrameFlattenButton || button == FrameDragButton) {
      SelectToolButton(button, selected);
    }
  } else if (Mouse.InWorkArea && (Mouse.LastLeft || Mouse.LastRight) && selected != 0) {
    DrawMeasureLine(false);
    if (selected == FrameFlattenButton)
      FlattenAtPointer(frame, changed);
    else if (selected == FrameDragButton)
      DragOutlineTool(frame, true, changed);
    DrawMeasureLine(true);
    if (changed && EditorTools.MeasureShown) ShowMeasureDistance(true);
  }
  WaitToolRelease();
}

void ShowFrameBox(BoxList& frame) { DrawWindowDefault(nullptr, &frame, false, 1); }
void EraseFrameBox(BoxList& frame) { DrawWindowDefault(&frame, nullptr, false, 1); }

}  // namespace kelvor
