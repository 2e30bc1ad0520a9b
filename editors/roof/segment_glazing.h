#pragma once
// The glazing that SEGMENT DETAIL paints on roof segments: a unit type, or
// a glass type or glass pattern given to both panes together.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The kinds, as the glass-unit detail setter numbers them for the first
// pane (the second pane's kind is two more).
constexpr uint8_t GlazeGlassPattern = 3;
constexpr uint8_t GlazeGlassType = 4;
constexpr uint8_t GlazeUnitType = 7;

// Segment S given Value of Kind. A unit type brings its unit's details for
// roof glazing with it; a glass type or pattern goes to each pane whose
// unit takes one. False, and nothing changed, when neither pane takes it.
bool PaintSegmentGlazing(RoofSegment& s, uint8_t kind, int16_t value);
// Every roof facet of the current structure painted; false when any facet
// refused (the others keep what they were given).
bool PaintAllSegments(uint8_t kind, int16_t value);

}  // namespace kelvor
