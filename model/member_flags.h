#pragma once
// The member flags of a window design. Where four boxes meet, one of the two
// bars that cross runs through and the other is cut against it; where a bar
// ends on another bar or on the frame, the member it ends on runs on past
// it. The bar lengths and the window calculation read these decisions from
// each box's two member layouts (the second differs only in how four-way
// crossings are decided) and its opener-line flags.
//
// Mirroring turns a design left for right.
#include "model/window_boxes.h"

namespace kelvor {

// Works out every member flag and opener-line flag of the list from the
// boxes' positions, levels, frame and outline flags, side kinds, side
// profiles and the descriptor's crossing choices. HaveSystem: the
// descriptor's window system is consulted (its flag that reverses the
// second layout's crossings, and the profiles' end deductions, any of which
// not 0 stops a member at a crossing); otherwise side kind 5 stops a member.
void AssignBoxMembers(BoxList& list, bool haveSystem, const WindowSpec& descriptor);

// The opener code that an opener becomes when mirrored: 7, 10, 12, 14 and
// 18 one higher, 8, 11, 13, 15, 17 and 19 one lower, others unchanged (so 17
// becomes 16, which stays 16).
int16_t MirrorOpenerCode(int16_t openerCode);

// WholeList: mirrors the whole design about the middle of its extents:
// coordinates, opener codes, and left for right in side kinds, frame and
// outline flags, side profiles, head values and head shape; each box's
// right profile finish becomes its former left neighbour's (the frame
// finish for a box on the left outline); mark 0 is cleared. With Reassign
// the members are assigned again (with the system) and the boxes
// renumbered. Without WholeList only SingleBox's opener code is mirrored.
void MirrorBoxes(bool wholeList, BoxList& list, WindowBox* singleBox, const WindowSpec& descriptor, bool reassign);

}  // namespace kelvor
