#pragma once
// Outlines inside a box's members, worked on the box's working outline:
// the free outline inside the members (and the sash), the glazing line, the
// glass and the clear opening with the glass size and area, the outline of
// the sash, and the lengths of the working outline's sides.
#include "model/window_boxes.h"

namespace kelvor {

// The working outline := the box less its sight sizes, then less, on each
// side on the box's frame (every side of an opener in the frame), the member
// offsets A and B and the sash allowance (offset outline) or the sash
// allowance alone (member outline). A raked box is inset along its sloping
// head. When the top of a level box takes no further amount, its working
// top stays the box's top.
void CalcBoxOffsetOutline(WindowBox& box);
void CalcBoxMemberOutline(WindowBox& box);

// From the offset outline, moved in by the glazing-line offsets (the line
// on which beads and gaskets are cut), the glass offsets or the inner
// offsets (the clear opening); the last two set the glass width and height
// (mm) and area (square metres).
void CalcBoxGlazingSize(WindowBox& box);
void CalcBoxGlassSize(WindowBox& box);
void CalcBoxInnerSize(WindowBox& box);
// From the offset outline, grown on every side by the sash expansion: the
// outline of the sash.
void CalcBoxSashSize(WindowBox& box);

// The side lengths of the working outline: a raked box's level part (Flat),
// its bottom, its two sides and its sloping head; a level box's head and
// bottom are its width. Total is their sum.
void CalcBoxSideLengths(const WindowBox& box, double& head, double& bottom, double& left, double& right, double& flat,
                        double& total);

}  // namespace kelvor
