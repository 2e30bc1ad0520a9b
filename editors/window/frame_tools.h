#pragma once
// The tools of a new style's frame: its head flattened or a rake taken off
// an end (button 1), the outline dragged with the ends of its head (button
// 3), a rake put on the higher end of a sloping head (button 5), and the
// measure (button 12). The frame is a list of one box in drawing units.
#include "model/window_boxes.h"

namespace kelvor {

// The side buttons of the frame tools.
constexpr int FrameFlattenButton = 1;
constexpr int FrameDragButton = 3;
constexpr int FrameRakeButton = 5;

// The rake width a rake put on the higher end starts with.
constexpr int32_t FrameRakeWidth = 40;

// One click of the frame tools, as the mouse decoder left it (the side
// buttons as RunBoxTool takes them). Returns when the mouse buttons are up.
void RunFrameTool(BoxList& frame, int& selected, bool& changed);

// The frame drawn in the ink, or taken off in the paper.
void ShowFrameBox(BoxList& frame);
void EraseFrameBox(BoxList& frame);

}  // namespace kelvor
