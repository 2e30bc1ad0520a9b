#pragma once
// The roof step of a calculation: the roof of the current structure turned
// into parts, labour and price. The parts list is cleared and the roof's
// error bytes reset; a roof whose facets are not all classified is not
// calculated; otherwise the roof members are put in a fixed order, the roof
// is glazed or covered with flat-roofing panels, and the list is costed as
// the roof with the roof's labour. With the setup's technical-check switch
// the roof is then checked against the wind and snow of its site.
#include <cstdint>
#include <string>

namespace kelvor {

// Calculates the current structure's roof for Quantity identical elements;
// AllSets is passed to the costing for both of its all-sets flags. Without
// a roof system nothing is put, costed or checked.
void CalcRoof(int16_t quantity, bool allSets);

// Appends Step as one line to the trace file DEBUG when bit 7 of TQDEBUG is
// set.
void TraceRoofStep(const std::string& step);
// Clears every roof error byte but the invalid-roof byte and byte 27, and
// the technical-check word.
void ResetRoofErrors();
// Every roof segment is either no facet, or a facet that is also proper.
bool RoofIsValid();
// The corner points and rafter tops that the bell ends moved onto their
// glazing lines become the points the glazing works from.
void ApplyAdjustedRoofPoints();

// Whether an error byte set by the roof steps leaves the roof not
// completely calculated, so that it is not glazed. The close and valley
// rafters' bytes are reported but do not count.
bool RoofStepsFailed();

// The roof's labour in minutes: each count times its rate of the roof
// system (the roof-segment count and the twelve counters of the steps).
double RoofLabourMinutes();

// The length the technical check takes for the structure: the length
// entered for it, else the longer side of the rectangle round its plan.
double TechnicalCheckLength();

}  // namespace kelvor
