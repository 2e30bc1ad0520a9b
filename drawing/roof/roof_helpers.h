#pragma once
// The small routines the roof drawing shares: one edge of the roof handed
// to the model builder, the facet outline's points and lengths, the clip of
// a bar's line against the facet outline on the plan, and the number tags
// of the parts lists' roof plan. They read and write RoofDraw.
#include <cstdint>
#include <string>

#include "drawing/roof/roof_state.h"

namespace kelvor {

// An edge P-Q of the roof in world terms (heights negated) in Group, face 0.
void AddRoofEdge(uint16_t group, int16_t pen, bool outline, uint8_t style, const OutlinePoint& p,
                 const OutlinePoint& q, const ModelEdge* stop);
// An edge of pen 1 in the current group (the group counter), merged only
// with edges of this roof.
void AddFacetEdge(bool outline, uint8_t style, const OutlinePoint& p, const OutlinePoint& q);
void AddOutlineEdge(bool outline, uint8_t style, const OutlinePoint& p, const OutlinePoint& q);
void SetOutlinePoint(OutlinePoint& p, double x, double height, double z);
// The four side lengths of RoofDraw.Outline, in 3D.
void CalcOutlineLengths();

// The line through a bar's two ends, and the clip state of one clip.
struct BarLine {
  double X1 = 0, Z1 = 0, X2 = 0, Z2 = 0;
};
struct ClipState {
  double TMin = 1.0;
  int16_t MinSide = 0;
  double TMax = 0.0;
  int16_t MaxSide = 0;
};

// Where the bar's line meets the outline side S1-S2 on the plan, as the
// parameter T along the bar (0 at its first end, 1 at its second; beyond
// its ends too). False when the side lies on the line or does not reach it.
bool IntersectPlanLines(const BarLine& bar, const OutlinePoint& s1, const OutlinePoint& s2, double& t);
void ClipToOutlineSide(const BarLine& bar, int16_t side, const OutlinePoint& s1, const OutlinePoint& s2,
                       ClipState& clip);
// The point at T on the bar, on outline side N, its height taken along that
// side.
void PointOnOutlineSide(const BarLine& bar, int16_t side, double t, OutlinePoint& r);
// The bar's line clipped to the outline: P the crossing nearer its first
// end, Q the other. False (P and Q unchanged) unless it crosses two
// different sides.
bool ClipBarToOutline(const BarLine& bar, OutlinePoint& p, OutlinePoint& q);
BarLine BarLineOf(const Rafter& bar);

// In a tag plan with number tags on: the next number tag, a third of the
// way from (X1, Z1) to (X2, Z2), above the roof.
void DrawNumberTag(double x1, double z1, double x2, double z2);
// The text of number tag N: at least two characters, right-aligned.
std::string NumberTagText(uint16_t n);

}  // namespace kelvor
