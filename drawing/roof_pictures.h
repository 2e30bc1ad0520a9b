#pragma once
// The roof's pictures on documents: the roof plan with the spacings of the
// rafters and the letters of the glazed panels, and one roof segment seen
// square on with its rafter spacings and its outline's lengths and angles.
// Drawn in colour 0 into a rectangle of screen pixels; Aspect divides
// vertical distances.
#include <cstdint>

namespace kelvor {

// Roof plan flags: the panels' letters, the rafter spacings; roof side
// flags: the rafter chain. The other flags go to DrawRoofPlanView, and the
// label flags of ShapeDimensions to the roof side's outline.
constexpr uint16_t RoofPanelLetters = 0x20;
constexpr uint16_t RoofRafterSpacings = 0x8000;
constexpr uint16_t RoofSideRafters = 2;

void DrawRoofPlanPicture(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags, double aspect);
// Roof segment Segment (from 1); Failed when its outline cannot be had.
void DrawRoofSidePicture(int32_t segment, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t flags,
                         double aspect, bool& failed);

}  // namespace kelvor
