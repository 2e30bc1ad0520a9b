#pragma once
// The numbering of a window design: its rows (horizontal runs) and columns
// (vertical runs) with the lines they lie on, its openers (with their running
// number within each opener category), fixed panes and boxes; and the
// lookups by those numbers. The window calculation names bars, openers and
// panes in the parts list by these numbers.
//
// Categories are characters: '0' rows, '1' columns, '2' openers, '3' fixed
// panes ('4' boxes, within the numbering).
#include <cstdint>

#include "model/window_boxes.h"

namespace kelvor {

// The order in which boxes are numbered: raked boxes by x alone (and after
// every level box); level boxes by top y, then by left x, the later of two
// equal boxes first.
bool BoxBefore(const WindowBox& a, const WindowBox& b);
// By bottom y, then by left x.
bool BoxBeforeByBottom(const WindowBox& a, const WindowBox& b);

// The opener category (1 to 10) of an opener code; 0 for a code outside the
// table (fixed panes among them).
int OpenerCategory(int32_t openerCode);

// Numbers every box: rows, columns and their top, bottom, left and right
// line numbers, openers and their kind numbers, fixed panes and boxes. The
// numbers run from 1 in the order of BoxBefore (rows BoxBeforeByBottom);
// the left line numbers of columns go on after the top line numbers of rows.
void NumberBoxes(BoxList& list);

// The number Box carries in Category ('0' its row, '1' its column, '2'
// opener, '3' fixed pane, '4' box); 0 for none or another category.
int16_t BoxCategoryNumber(const WindowBox& box, char category);
// The box of number N in Category: the head of row or column N, opener N or
// fixed pane N; nullptr for N <= 0 or when there is none.
WindowBox* FindBoxByNumber(BoxList& list, char category, int32_t n);
// Mark 5 := 1 exactly on the boxes that are not internal and carry number N
// of Category (none for N <= 0); the result is the head of the row or
// column, or the last such opener or fixed pane; nullptr when there is none.
WindowBox* MarkNumberedBoxes(BoxList& list, char category, int32_t n);
// The largest number of Category in the list; 0 when none.
int16_t MaxBoxNumber(const BoxList& list, char category);
// Mark 6 := 1 exactly on the boxes whose line of the same kind is the line
// of run N: for columns ('1') its left line (FarSide: its right line), for
// rows its top line (FarSide: its bottom line). The result is the run's head;
// when there is no run N nothing is marked and the result is nullptr.
WindowBox* MarkBarBoxes(BoxList& list, char category, int32_t n, bool farSide);

}  // namespace kelvor
