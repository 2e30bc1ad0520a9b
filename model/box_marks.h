#pragma once
// Marks on the boxes of a window design, and the adjacency on which the
// editors, the numbering and the member assignment build: which boxes share
// an edge line, flood marking of the boxes along such a line, and the move
// of that line.
//
// Each box has ten mark bytes (0 or 1), addressed by a mark code 0-9, and a
// spare byte into which one mark can be saved. The codes are shared by
// convention: 0 and 2 the editors' member marks, 1 equal division, 3 the
// design-size correction, 4 the line marking below, 5 the numbered boxes, 6
// the bar line, 7 member assignment and the editors, 8 the editors, 9 the
// window calculation.
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

constexpr int MarkEditorMembers = 0;
constexpr int MarkEditorMembers2 = 2;
constexpr int MarkAlongLine = 4;
constexpr int MarkNumbered = 5;
constexpr int MarkBarLine = 6;
constexpr int MarkAssigned = 7;
constexpr int MarkDrawn = 8;  // drawn by the elevation drawing
constexpr int MarkCalculated = 9;

// Mark Code := 0 on every box; spare := mark Code; mark Code := spare.
void ClearBoxMark(BoxList& list, int code);
void SaveBoxMark(BoxList& list, int code);
void RestoreBoxMark(BoxList& list, int code);

// How the closed ranges [A1, A2] and [B1, B2] lie, tested in this order:
// 1 A starts first and ends inside B (a1 < b1 < a2 < b2); 2 the other way
// round (b1 < a1 < b2 < a2); 3 A inside B, ends included; 4 B inside A; 5
// with Touch, they only touch (a2 = b1 or b2 = a1); else 0.
int RangeOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2, bool touch);

// Whether B lies against A across one of A's chosen edges with overlapping
// extent (with Touch, touching extent is enough). The first chosen edge
// whose line B shares decides: top or bottom, then left or right.
bool BoxesAdjacent(const WindowBox& a, const WindowBox& b, bool top, bool bottom, bool left, bool right, bool touch);
// The first box of List that lies against A so; nullptr when none does.
WindowBox* FindAdjacentBox(BoxList& list, const WindowBox& a, bool top, bool bottom, bool left, bool right,
                           bool touch);

// The ends of the bottom row that Box belongs to: the boxes of its level
// reached to the left (and right) along its bottom line, box by box, until a
// box has its frame on that side.
void FindBottomRowEnds(BoxList& list, WindowBox& box, WindowBox*& leftEnd, WindowBox*& rightEnd);
// The middle of that row, in whole millimetres.
int32_t BottomRowCentreX(BoxList& list, WindowBox& box);

// Any box has side kind 4 (or 5) on one of its sides.
bool HasKind4Side(const BoxList& list);
bool HasKind5Side(const BoxList& list);

// Mark 4 := 1 on every box whose outline flag of a chosen side is set; with
// ClearFirst mark 4 is cleared first, otherwise marks already set stay.
void MarkOutlineBoxes(BoxList& list, bool top, bool bottom, bool left, bool right, bool clearFirst);

// Marks with mark 4 the boxes whose chosen edge lies on the same line as
// Box's chosen edge, joined through the boxes on the other side of the
// line: asking for Box's top marks Box and every box whose top lies on that
// transom line, but not the boxes above it (with MarkAll, those too). With
// OutlineMode the boxes on the chosen outline sides are marked instead. When
// Box is internal, the boxes inside it with their frame on a chosen side
// (MarkAll: on any side) are marked as well.
void MarkBoxesAlong(BoxList& list, WindowBox& box, bool top, bool bottom, bool left, bool right, bool outlineMode,
                    bool touch, bool markAll, bool clearFirst);

// Moves the line of RefBox's first chosen edge (top, bottom, left, right) by
// Delta mm on every box with mark 4: the first of its top, bottom (when top
// or bottom is chosen), left and right (when left or right is chosen) that
// lies on the line moves. With ReRake the outline rake is applied after.
// A move that would take a coordinate beyond the 32-bit range is refused:
// nothing changes and the result is false.
bool MoveMarkedBoxEdges(BoxList& list, const WindowBox& refBox, bool top, bool bottom, bool left, bool right,
                        int32_t delta, bool reRake);

}  // namespace kelvor
