#pragma once
// The outer frame of a window system with reverse bars: each side of the
// frame is put in segments, a new segment wherever the openings along the
// side change between reversed (opener codes 7, 8, 9, 12, 13, 17) and not,
// each segment cut from the variant of the side's profile that suits it.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// Frame sides.
constexpr int FrameSideTop = 1, FrameSideBottom = 2, FrameSideLeft = 3, FrameSideRight = 4;

// Puts the four sides of Frame, the window's outer-frame box, and adds
// their welds to the window's.
void PutReverseBarFrame(const WindowBox& frame);

// The box of the window where the walk along a frame side starts: the first
// box of level 0 whose head-shape flags equal the selectors that are not 0
// (FallsRight the level part at the left, RisesRight at the right), or
// without selectors the box at the side's starting corner (top: top-right,
// bottom: bottom-left, left: top-left, right: bottom-right). Reference is
// 1 for the top and bottom, 2 for the sides; Extent the box's length along
// the side. No such box is fatal ("Error in FindFirstBox").
void FindFirstBox(uint8_t fallsRight, uint8_t risesRight, int side, int16_t& reference, double& extent,
                  WindowBox*& box);

}  // namespace kelvor
