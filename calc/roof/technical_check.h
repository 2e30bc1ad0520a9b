#pragma once
// The roof technical check: a glazed roof checked against the wind and snow
// of its site. From the site's record in the site file and the structure's
// technical data it works out the design pressure, the site's snow load and
// two load coefficients, then checks the eaves beam and the rafters of every
// facet under a ridge or wall plate under two load cases. The verdict is the
// structure's technical-check word; any bit in it fails the roof.
//
// Lengths of the structure and of the roof are millimetres; the check works
// in metres (the millimetre value / 1000). A divisor the figures leave at 0
// fails the check with bit 1 (no usable data) rather than give a verdict.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Bits of the technical-check word.
constexpr uint16_t TechNoUsableData = 1;      // no site, no technical data, or a facet's glass unpriced
constexpr uint16_t TechBeamFailsCase1 = 2;
constexpr uint16_t TechRafterFailsCase1 = 4;
constexpr uint16_t TechNotApplicable = 8;     // no eaves beam, a concave plan, or a tested facet without rafters
constexpr uint16_t TechSiteTooHigh = 16;      // the site's level is above 500 m
constexpr uint16_t TechCheckTooLong = 32;     // the check length is 15 m or more
constexpr uint16_t TechBeamFailsCase2 = 64;
constexpr uint16_t TechRafterFailsCase2 = 128;

// The figures of a check, shown by the hot keys Shift-F6 to Shift-F8.
struct TechnicalFigures {
  double S1 = 0;  // the topography factor
  double S2 = 0;  // the ground-roughness and height factor
  double V = 0;   // the site's wind speed, snow load and level
  double S = 0;
  double Z = 0;
  double q = 0;  // the dynamic pressure and the design pressure, N/m2
  double p = 0;
  double A = 0;  // the site's snow load raised for its level, kN/m2
  double L = 0;  // the check length, the height, the larger length and C, m
  double H = 0;
  double B = 0;
  double C = 0;
  double K1 = 0;  // the coefficient of load case 1 and its load, kN/m2,
  double K1Load = 0;
  double K1NormalLoad = 0;  // and normal to the last facet checked
  double K2 = 0;  // the same for load case 2
  double K2Load = 0;
  double K2NormalLoad = 0;
};

struct TechnicalCheckState {
  TechnicalFigures Figures;       // of the last check that reached the member checks
  bool FiguresAvailable = false;  // set by the first such check
};
extern TechnicalCheckState TechnicalCheck;

// What one load case puts on a facet: the load normal to it (kN/m2), the
// weight of its glazing (N/m2, from its glass price list) and the design
// pressure p (N/m2).
struct FacetLoads {
  double NormalLoad = 0;
  double GlassLoad = 0;
  double Pressure = 0;
};

// Checks the current structure and sets its technical-check word. The site
// code's first word is looked up in the site file. The check ends early,
// the last figures left on view, with: 1 when the site is not in the file
// or the topography (1-3), the roughness (1-4) or either technical value
// is missing; 8 when the roof system has no eaves beam or the plan is
// concave; 16 when the site lies above 500 m; 32 when the check length is
// 15 m or more; 1 when a tested facet (active, a facet, with a top edge)
// has no glass price list; 8 when one has no rafters. Otherwise every tested
// facet's eaves beam and rafters are checked in load case 1 (bits 2 and 4)
// and load case 2 (bits 64 and 128).
void RoofTechnicalCheck();

// The member checks of one facet under one load case: Bit is set in the
// current structure's word when the member deflects more than its setup
// allows or its setup's stiffness is 0, and bit 1 when a rafter's width,
// a rafter's length or the beam's span is 0.
void CheckEavesBeam(const RoofSegment& facet, const FacetLoads& loads, uint16_t bit);
void CheckRafters(const RoofSegment& facet, const FacetLoads& loads, uint16_t bit);

}  // namespace kelvor
