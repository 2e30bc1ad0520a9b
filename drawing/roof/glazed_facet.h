#pragma once
// The detail of one pitched roof facet: its rafters and glazing bars and,
// between them, the glazing panels cut to the glazed area, with the glass
// thickness and the eaves returns when the view asks; roof lights cut out
// of their bays; or, on a solid roof, the pattern of its roofing.
#include <cstdint>

#include "drawing/roof/roof_state.h"

namespace kelvor {

// The detail of RoofDraw.Segment, after SetFacetOutline.
void DrawGlazedFacet();
// The glass drop, solid glazing and glass line of the facet, from
// RoofDraw.GlazingLevel and the facet's glazing.
void SetGlassOffsets(const RoofSegment& segment);
// The bay between the previous line P1-P2 (code C, 0 for none) and the
// bar's first side line Q1-Q2 (code N); a pair of codes that bounds no
// panel leaves a gap.
void DrawGlazingBay(int16_t c, int16_t n, const OutlinePoint& p1, const OutlinePoint& p2, const OutlinePoint& q1,
                    const OutlinePoint& q2);
// The last bay, between the previous line (code C) and the end of the facet.
void DrawEndBay(int16_t c, const OutlinePoint& p1, const OutlinePoint& p2);
// The code of a bar's side line: 10 x its first point's outline side + its
// second's; 0 for no line.
int16_t BayCode(const OutlinePoint& first, const OutlinePoint& second);

}  // namespace kelvor
