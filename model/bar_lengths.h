#pragma once
// Cut lengths of the mullions (vertical bars, along the right side of the
// boxes they are measured from) and transoms (horizontal bars, along the
// bottom of their boxes) of a window design, with the kind of cut at each
// end and the angle of an end cut under a raked head.
//
// End-cut kinds are the window system's bar end-cut kind, with these codes
// among them: 5 the bar reaches into the member it meets; 4 is never turned
// into an angled cut; 7 the end of a reverse-bar piece where the kind of
// opening changes; 2 and 6 angled ends.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Both end kinds := the window system's bar end-cut kind, or its second
// one when the bar's side kind is 4.
void EndKindsFromSystem(const WindowSpec& descriptor, int32_t sideKind, int32_t& startKind, int32_t& endKind);
// Each end whose angle is above 0 and whose kind is not 4 becomes an angled
// cut: kind 2 with the window system's angled-end flag, else 6.
void EndKindsFromAngles(const WindowSpec& descriptor, int32_t& startKind, int32_t& endKind, double startAngle,
                        double endAngle);

// The bar that starts at Box (the top box of a mullion when Direction is
// '1', else the leftmost box of a transom) and runs on, box by box, while
// the member flags of Layout (1 or 2) say it does not stop; those boxes get
// mark 9. Length is the summed box extent less the deductions at both ends
// (frame offsets and sash allowances where an end is on the frame, the
// sight size of the member met, or the half depth the bar reaches into it
// with end kind 5) and the profile's end deduction at each end. A raked
// first box divides its top deductions by the rake cosine and gives its
// top-right corner value as the start angle.
void CalcMullionTransomLength(BoxList& list, WindowBox& box, const WindowSpec& descriptor, char direction, int layout,
                              int32_t& profile, int32_t& finish, int32_t& startKind, int32_t& endKind,
                              double& startAngle, double& endAngle, double& length);

// One piece of a reverse bar: a bar line split wherever the class of the
// pair of boxes it separates changes (class 1 neither box opens, 2 both, 3
// only the right or lower box, 4 only the left or upper one; the openers
// 7, 8, 9, 12, 13 and 17 count). FirstBox is the box on the measured side
// (left of a mullion, above a transom), OtherBox the one across the bar
// (found by the first piece, for which FirstPiece is true and is cleared).
// The piece takes the first variant of the bar's profile whose class flag
// holds for its class. On return the two boxes are the pair where the next
// piece starts, FirstBox null when the bar line has ended, with their
// overlap kind and length.
void CalcReverseBarMullionTransomLength(BoxList& list, const WindowSpec& descriptor, char direction,
                                        WindowBox*& firstBox, WindowBox*& otherBox, bool& firstPiece, int32_t& profile,
                                        int32_t& barProfile, int32_t& finish, int32_t& startKind, int32_t& endKind,
                                        double& startAngle, double& endAngle, int32_t& pieceCount, int32_t& overlapKind,
                                        int32_t& overlapLength, double& length);

}  // namespace kelvor
