#pragma once
// The members of a window's outer frame and of its sashes: each is a box
// whose sides are cut from profiles, its corners mitred and welded, square
// butted or V-jointed, with their steel reinforcement, the items that go
// with the box as a whole, and its hinges.
#include <array>
#include <cstdint>

#include "model/window_boxes.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// Corners of a member set.
constexpr int CornerTopLeft = 0, CornerBottomLeft = 1, CornerBottomRight = 2, CornerTopRight = 3, CornerHead = 4;

// How a box's corners are joined and what goes with the box as a whole: the
// window system's for the outer frame, the opener details' for a sash.
struct MemberSet {
  std::array<uint8_t, 5> CornerCodes{};  // by corner: 1 N, 2 M, 3 S, 4 V
  bool HorizontalsThrough = false;  // at an S corner the top and bottom run through
  const ItemLinkList* Items1 = nullptr;  // per box width; nullptr none
  const ItemLinkList* Items2 = nullptr;  // per box height
};

// The outer frame's set from the window system (no items); the sash's from
// its opener details. Without a record the set joins nothing.
MemberSet FrameMemberSet(const SetupRecord* system);
MemberSet SashMemberSet(const SetupRecord* opener);

// Puts the box's members, cut from the profiles of its sash members (the
// frame profile all round for the outer frame), in Finish, with Size1 and
// Size2 (the window's or the sash's width and height) on every part: the
// sides of a rectangular box, or the bottom, sides and head (in two pieces
// where it has a level part) of a raked box, along the box's working
// outline with the corner joints of Set; their reinforcement, in as many
// pieces as the box's split counts say; and the set's items. Welds and
// member puts are left out with ReverseBars (the outer frame of a
// reverse-bar system, whose sides are put in segments). Adds the box's
// welds to the window's.
void PutBoxMembers(const WindowBox& box, const MemberSet& set, int16_t finish, bool reverseBars, int32_t size1,
                   int32_t size2);

// The items of the box's hinge in Slot (1 to 6), per Width and per Height,
// in the box's sash finish; nothing when the slot holds no hinge.
void PutBoxHinge(const WindowBox& box, int slot, int32_t size1, int32_t size2, double width, double height);

}  // namespace kelvor
