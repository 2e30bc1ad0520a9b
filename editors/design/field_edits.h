#pragma once
// The plan editor's field commands: an overall dimension spread over the
// plan sides by the shape's dimension rules, the size of a bay, the
// heights, the fixed end offsets, the site code and classes, a side's
// length or a corner's angle with the plan closed again on the house wall,
// and a bay's projections. Each accepted edit runs the design model's
// geometry passes in its own order and sets the editor's redraw flags
// (PlanEditor.Redraw, and AutomaticChoiceChanged when the bay poles or the
// connecting pieces were chosen again); a refused one leaves the structure
// as it was and sets Refused.
#include <cstdint>
#include <string>

namespace kelvor {

// The angle and length of each plan side copied to the roof segment in
// the same place of its ring, and the segment ring linked again.
void CopySidesToRoofSegments();

// Width k (codes 3-7) or depth k (31-35) of a house or conservatory, the
// entered value counting the dimension allowance at both ends: refused
// below 100 mm, with any fixed end on the plan, or from a dimension of 0.
void EditOverallDimension(uint16_t code, double entered, bool& refused);
// The width (code 3) or projection (31) of a bay: its default plan worked
// out again; refused when the plan cannot be had.
void EditBaySize(uint16_t code, double entered, bool& refused);
// The first (code 12) or second (40) height, entered with the roof
// system's height addition (message boxes 125, 120, 121, 42, 141).
void EditHeight(uint16_t code, double entered, bool& refused);
// The third height: refused with message box 128 while a window with a
// raised head is narrower than it and 100 mm.
void EditHeadroomHeight(double entered, bool& refused);
// Fixed end offset N of code (FixedEndIndex): the side grows by the change;
// refused below the end allowance less the second allowance. Nothing is
// stored without a roof system.
void EditFixedEndOffset(uint16_t code, double entered, bool& refused);
// The site of Code in the site file, confirmed on message box 226 with its
// name; an unknown code beeps. Both refuse the line unless accepted.
void LookUpSiteCode(const std::string& code, bool& refused);
// The topography (code 24) or roughness (25) picked from its list.
void ChooseSiteClass(uint16_t code);
// Side Side's length (Corner 0) or its corner's angle seen from inside (1:
// the angle becomes 360 less the value) or outside (2), the plan closed on
// side 1 again; refused with any fixed end on the plan or when the plan
// cannot be closed.
void EditSideLengthOrAngle(int32_t side, int32_t corner, double value, bool& refused);
// The projection of the start corner of side Projection + 2 from the house
// wall; every side's angle follows and the wall takes the total run. A step
// longer than a side restores the plan as it was.
void EditBayProjection(int32_t projection, double value, bool& refused);
// Before a changed bay is left: when its first side differs from its width
// by a whole millimetre, message box 161 asks (text list 399 with the
// difference). 11 leave, 0 stay.
uint8_t CheckBayWidth();
// F12: the technical setup screen of the structure: a further length,
// the over-hang type (list 247), the dimension allowance and the end
// allowance, which may not be negative. A changed end allowance moves
// every fixed end's side by the change; any change marks the design
// changed.
void TechnicalSetup();
// The plan made again from the roof: one side for each roof segment, a
// copy of the segment's plan side with its modules where the segment lies
// over one side, a new side with a default window where it spans two; the
// fixed ends cleared and the shape's rules read again.
void RebuildPlanFromRoof();

}  // namespace kelvor
