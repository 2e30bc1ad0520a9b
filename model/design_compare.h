#pragma once
// Comparisons of window designs: the window calculation recognises a design
// it has already worked out, and the documents list identical windows once.
#include "model/structures.h"

namespace kelvor {

// The same opener, or the left-hand and right-hand openers of one pair: A is
// one of 8, 11, 13, 15, 17, 19 and B one lower, or A is one of 7, 10, 12, 14,
// 18 and B one higher (so (17, 16) is a pair and (16, 17) is not).
bool SameOpenerType(int32_t a, int32_t b);
// The same divisions: box by box the same line numbers, openers of the same
// type, level and internal flag, and as many boxes. Sizes are not compared.
bool SameWindowDesign(const BoxList& a, const BoxList& b);
// The same box: rectangle, head, flags, level, profiles, furniture, opener,
// sash, finishes and glazing.
bool SameBox(const WindowBox& a, const WindowBox& b);
bool SameBoxLists(const BoxList& a, const BoxList& b);
// The same sill, system choice, frame and options.
bool SameWindowSpec(const WindowSpec& a, const WindowSpec& b);

}  // namespace kelvor
