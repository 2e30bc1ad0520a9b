#pragma once
// A window design held to its size limits: the style's limits on the whole
// window, and the opening sizes that each box's opener (or, for a fixed
// pane, the window system) allows, with an automatic correction that moves
// the bar lines between boxes; and the rescaling of a design to a new size.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Result bits of CheckDesignSizeLimits, added together. The opening and
// fixed-pane bits count boxes of level 0 that could not be corrected.
constexpr int32_t LimitWidthBelowMinimum = 1;
constexpr int32_t LimitWidthAboveMaximum = 2;
constexpr int32_t LimitHeightBelowMinimum = 4;
constexpr int32_t LimitHeightAboveMaximum = 8;
constexpr int32_t LimitSumAboveMaximum = 16;
constexpr int32_t LimitOpenerHeight = 32;
constexpr int32_t LimitPaneHeight = 64;
constexpr int32_t LimitOpenerWidth = 128;
constexpr int32_t LimitPaneWidth = 256;
constexpr int32_t LimitNegativeBox = 512;

// Checks the design against the limits of its boxes and, unless ReportOnly,
// corrects what it can: a box too high or too low (too wide or too narrow)
// for its opener's limits moves its bottom (right) bar line, or its top
// (left) one when the bottom (right) lies on the outline; a box with both
// on the outline is only reported. When a check after the correction still
// finds a box out of its limits, a second correction prefers the top and
// left lines. Changed: the first pass moved something. The style limits
// (when set; a maximum of 0 is none) add bits 1 to 16 from the descriptor's
// size, and TooSmall (bit 512) a box of negative size. A maximum limit of 0
// of an opener or window system is no limit either.
void CheckDesignSizeLimits(BoxList& list, const WindowSpec& descriptor, const StyleIndexRecord& limits, bool reportOnly,
                           int32_t& result, bool& changed, bool& tooSmall);

// The descriptor := Width x Height and Dest := Source mapped onto it from
// the old outline: linearly, or for a raked design onto the new raked head,
// whose drop follows the window system's rake angle over the sloping part
// (the system's standard rake width is the level part when the head has
// one). Status := 0.
void FitDesignToSize(const BoxList& source, BoxList& dest, WindowSpec& descriptor, int32_t width, int32_t height,
                     int32_t oldLeft, int32_t oldTop, int32_t oldRight, int32_t oldBottom, int32_t& status);
// The same from the design's present outline.
void FitDesignToModule(const BoxList& source, BoxList& dest, WindowSpec& descriptor, int32_t width, int32_t height,
                       int32_t& status);

}  // namespace kelvor
