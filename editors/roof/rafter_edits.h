#pragma once
// What the rafter editor does to one roof segment's rafter list: rafters
// spaced evenly, inserted, moved by a typed gap, carried over to a
// neighbouring segment, and roof lights sized. Every edit that breaks the
// spacing rules leaves the list, its marks and the segment's far-end mark
// as they were.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

constexpr double LeastGap = 200;  // mm between rafters, and from a rafter to an end
constexpr int GapChangeRefusedBox = 212;

// Rafter N of the list (from 1); nullptr past the end.
Rafter* GetRafter(int32_t n, RoofSegment& segment);
// The rafter carries a roof light: one of its two distances is set.
bool CarriesRoofLight(const Rafter& r);
// The list position of the rafter that carries the K-th roof light; fatal
// "Error in GetRoofLightRafterNo" when the segment has fewer.
void GetRoofLightRafterNo(int32_t k, RoofSegment& segment, int32_t& n);

// The automatic rafters spread over the length and both extensions in
// whole-millimetre gaps (the odd millimetres from the outside in, from the
// start when the eave runs below 180 degrees); a fixed rafter stays where
// it is yet takes its gap. The list is sorted again, every rafter but the
// fixed ones made automatic and the marks cleared.
void SpaceRafters(RoofSegment& segment);
// A rafter of Kind at Position, linked in order, the segment then respaced
// when asked; Failed (the list put back) when the spacing rules or the
// segment's geometry refuse the result.
void InsertRafter(double position, RoofSegment& segment, uint8_t kind, double minimumGap, bool respace, bool& failed);
// Gap I typed as B (it was A): 0 respaces the segment; otherwise the
// rafters after the gap move forward, or when that is refused those before
// it backward; both refused gives box 212 and false.
bool ChangeRafterGap(RoofSegment& segment, int32_t i, double a, double b);
// Column C (1 first, 2 second distance) of the K-th roof light := V: a
// negative distance, or two that together exceed the rafter, is refused.
bool ChangeRoofLight(RoofSegment& segment, int32_t k, int32_t c, double v);
// Rafter R carried over: with the right button a common rafter at the
// mirrored place of the same segment; a hip or valley jack gives a common
// rafter on the neighbouring segment at its end, placed by the ratio of the
// two corners' cosines (refused when either corner is square to the eave),
// and when that is refused it is carried as a full rafter is: across the
// ridge that the facet's top edge lies on, to the facet beyond it at the
// same place along the ridge, a common rafter (a fixed one for a fixed).
bool CarryRafterOver(RoofSegment& segment, const Rafter& r, bool rightButton);

}  // namespace kelvor
