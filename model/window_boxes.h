#pragma once
// Window boxes: a window design is a list of boxes, rectangles in whole
// millimetres that tile the window, x from the window's left and y measured
// down from its top. A box is a pane position (fixed or opening) or an
// internal box, the frame of a sash that encloses boxes of the next level.
//
// This unit holds the record and what keeps a whole list's geometry
// consistent: extents and outline, the raked head (the head may slope, with a
// level part at its high end), copies, the working outline in reals, opener
// queries and the containment of boxes in internal boxes.
//
// Invariants of a sound list: left x < right x and top y < bottom y; the head
// values lie between top y and bottom y; on a level box both head values
// equal top y and the rake width is 0.
#include <array>
#include <cstdint>
#include <list>

#include "foundation/lists.h"

namespace kelvor {

struct WindowSpec;

// One byte per side, in the order left, right, top, bottom.
struct SideBytes {
  uint8_t Left = 0;
  uint8_t Right = 0;
  uint8_t Top = 0;
  uint8_t Bottom = 0;
};

// One word per side, in the order top, bottom, left, right.
struct SideWords {
  int16_t Top = 0;
  int16_t Bottom = 0;
  int16_t Left = 0;
  int16_t Right = 0;
};

// One real per side, in the order top, bottom, left, right.
struct SideReals {
  double Top = 0;
  double Bottom = 0;
  double Left = 0;
  double Right = 0;
};

// Where the members on a box's sides end. Every joint is described from the
// box above it and to its left.
struct MemberLayout {
  uint8_t LeftRunsBelow = 0;    // the left member runs on past the box's bottom
  uint8_t RightRunsBelow = 0;   // the right member runs on past the box's bottom
  uint8_t LeftCrossing = 0;     // the left member's bottom end is at a four-way crossing
  uint8_t RightCrossing = 0;    // the right member's bottom end is at a four-way crossing
  uint8_t TopRunsRight = 0;     // the top member runs on past the box's right end
  uint8_t BottomRunsRight = 0;  // the bottom member runs on past the box's right end
  uint8_t TopCrossing = 0;      // the top member's right end is at a four-way crossing
  uint8_t BottomCrossing = 0;   // the bottom member's right end is at a four-way crossing
};

// Which line of an opening box runs along a level-0 box's top or bottom.
struct OpenerLineFlags {
  uint8_t OpenerBottomOnTop = 0;
  uint8_t OpenerBottomOnBottom = 0;
  uint8_t OpenerTopOnTop = 0;
  uint8_t OpenerTopOnBottom = 0;
};

// The box's outline in reals, on which member and glass sizes are worked.
struct WorkingOutline {
  double HeadYLeft = 0;
  double HeadYRight = 0;
  double RakeWidth = 0;
  double LeftX = 0;
  double TopY = 0;
  double RightX = 0;
  double BottomY = 0;
};

// Side kinds: the kind of member on a side.
constexpr uint8_t SideKindFrame = 1;  // takes the window's frame profile
constexpr uint8_t SideKindBar = 2;    // takes the system's mullion or transom profile
constexpr uint8_t SideKindSpecial4 = 4;
constexpr uint8_t SideKindSpecial5 = 5;

struct WindowBox {
  int32_t LeftX = 0;
  int32_t TopY = 0;  // for a raked box the highest point of its head
  int32_t RightX = 0;
  int32_t BottomY = 0;
  int32_t HeadYLeft = 0;  // y of the head at the box's left and right side
  int32_t HeadYRight = 0;
  int32_t RakeWidth = 0;  // width of the level part of a raked head (0: all of it slopes)
  SideBytes SideKinds{SideKindFrame, SideKindFrame, SideKindFrame, SideKindFrame};
  // The slope of the window's head from the horizontal, the same on every box
  // of a list.
  double RakeCosine = 1;
  double RakeSine = 0;
  double RakeSine2 = 0;
  double RakeAngle = 0;
  SideBytes Frame;    // the side lies on the frame that encloses the box
  SideBytes Outline;  // the side lies on the window's outer outline
  uint8_t FlatLeft = 0;   // the head is highest at the left, its level part there
  uint8_t FlatRight = 0;  // highest at the right, its level part there
  uint8_t Raked = 0;
  uint8_t Glazed = 0;
  uint8_t Level = 0;     // 0 in the window frame, 1 inside an internal box
  uint8_t Internal = 0;  // the box is the frame of a sash enclosing boxes of level 1
  SideWords Profiles;    // extrusion numbers of the members on the sides
  int16_t OptionBits = 0;  // bits 0 and 1: furniture options
  int16_t FurnitureNumber = 0;
  int16_t FurnitureFinish = 0;
  int16_t FurnitureType = 0;  // also selects the opener details
  int16_t OpenerCode = 0;     // 0 fixed pane, else 1 or 7 to 21
  int16_t SashProfile = 0;
  int16_t BeadFinish = 0;
  int16_t SashFinish = 0;
  int16_t RightProfileFinish = 0;
  int16_t BottomProfileFinish = 0;
  int16_t GlassUnit = 0;
  std::array<int16_t, 6> GlassUnitDetails{};
  int16_t GlassChoice = 0;
  // The panel of the box's glass style, refreshed before each 3D drawing
  // (drawing/drawing_values.h); kept in memory only.
  int16_t PanelPattern = 0;
  SideWords Beads;
  int16_t SecondGasket = 0;
  int16_t FirstGasket = 0;
  WorkingOutline Work;
  // For a raked box: 180 minus the inside angle at the top-right corner, 180
  // minus the rake angle, and 180 minus the inside angle at the top-left
  // corner, in degrees.
  double CornerTopRight = 0;
  double CornerRake = 0;
  double CornerTopLeft = 0;
  int16_t MirrorScratch = 0;
  // Numbers written by NumberBoxes; 0 = none.
  int16_t RowNumber = 0;
  int16_t ColumnNumber = 0;
  int16_t TopLine = 0;
  int16_t BottomLine = 0;
  int16_t LeftLine = 0;
  int16_t RightLine = 0;
  int16_t OpenerNumber = 0;
  int16_t OpenerKindNumber = 0;  // running number within the opener's category
  int16_t FixedPaneNumber = 0;
  int16_t BoxNumber = 0;
  std::array<MemberLayout, 2> Members;  // the first and the second member layout
  OpenerLineFlags OpenerLines;
  uint8_t ColumnHead = 0;  // 1 on the first box of its column or row
  uint8_t RowHead = 0;
  uint8_t SpareMark = 0;
  std::array<uint8_t, 10> Marks{};
  SideWords SashMemberProfiles;
  SideReals MemberOffsetsA;
  SideReals SashExpansion;
  SideReals MemberOffsetsB;
  std::array<int16_t, 3> HandFurniture{};
  int16_t OpenerDetailsNumber = 0;
  std::array<int16_t, 6> Hinges{};
  double GlassWidth = 0;   // mm
  double GlassHeight = 0;  // mm
  double GlassArea = 0;    // square metres
  SideReals SashAllowances;
  SideReals SightSizes;
  SideReals BarHalfDepths;
  SideReals InnerOffsets;
  SideReals GlazingLineOffsets;
  SideReals GlassOffsets;
};

// What one box takes from the heap: the record with its next link.
constexpr int64_t WindowBoxBytes = 507;
int64_t NodeHeapBytes(const WindowBox& box);

using BoxList = LinkedList<WindowBox>;
using BoxCursor = std::list<WindowBox>::iterator;

// The window's extents: Top the smallest top y of all boxes, Left, Right and
// Bottom the left x, right x and bottom y of the last box whose outline flag
// of that side is set. A value without such a box (every value, for an
// empty list) stays as it was.
void GetBoxExtents(const BoxList& list, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);

// The window's outline: the extents, the head heights at its two sides (from
// the boxes along each outline side), the width of the level part of a raked
// head, whether any box is raked and which end is level.
void CalcBoxOutline(const BoxList& list, int32_t& left, int32_t& top, int32_t& headYLeft, int32_t& headYRight,
                    int32_t& right, int32_t& bottom, int32_t& rakeWidth, uint8_t& raked, uint8_t& flatLeft,
                    uint8_t& flatRight);

// The descriptor's size and head from the outline: height := bottom, width
// := right, head drops := head y at the left and right, with the rake width,
// raked and head-shape flags. An empty list leaves the descriptor as it is.
void SetWindowSizeFromBoxes(const BoxList& list, WindowSpec& descriptor);

// A box of the outline's rectangle, head, rake width, raked and head-shape
// flags; its other fields are left as they are.
void CalcOutlineBox(const BoxList& list, WindowBox& box);

// The slope of a raked box's sloping part from the horizontal, in degrees
// (0 for a box that is not raked).
double BoxRakeAngle(const WindowBox& box);

// The y of the box's head at X; rounded to whole millimetres by BoxHeadYAt.
double BoxHeadYAtR(const WindowBox& box, int32_t x);
int32_t BoxHeadYAt(const WindowBox& box, int32_t x);

// Gives every box the outline's rake angle with its sine and cosine; the
// heads of raked boxes follow the outline's head (a head on the window's
// outline side keeps its value) and level boxes get level heads.
void ApplyOutlineRake(BoxList& list);

// Dest is freed and rebuilt as a copy of Source.
void CopyBoxList(BoxList& dest, const BoxList& source);
// Source's records copied onto the boxes of Dest in order; Dest must be at
// least as long as Source (a shorter one is a program fault and is fatal).
void CopyBoxListOver(BoxList& dest, const BoxList& source);
// As CopyBoxListOver, but Dest's boxes keep their rectangles, heads and rake
// widths.
void CopyBoxAttributes(BoxList& dest, const BoxList& source);

// The working outline := the box's head values, rake width and rectangle.
void SetWorkingOutline(WindowBox& box);

// Bit 0 or bit 1 of the option bits is set.
bool TestBoxOptionBits(const WindowBox& box);
// The opener code is 12, 13, 14, 15, 18 or 19.
bool IsOpenerGroup2(const WindowBox& box);
// The largest of the four bead numbers; 0 when none.
int16_t MaxBeadNumber(const WindowBox& box);

// Inner lies within Outer, edges included.
bool BoxInsideBox(const WindowBox& inner, const WindowBox& outer);
// From Cursor on, the first box of List other than Box that is internal and
// contains Box; Cursor is left on it. Fatal "Could not find internal box
// error" when there is none (nullptr then, while the program ends).
WindowBox* FindInternalBox(BoxList& list, BoxCursor& cursor, const WindowBox& box);

}  // namespace kelvor
