/*
 * Fills a roof facet with glazing by walking its bars in list order and drawing the panel between
 * neighbouring side lines. DrawGlazedFacet narrows the outline first, because the bays are cut to
 * its corners, then sets the offsets that the panels' thickness hangs from. The walk carries the
 * previous side line forward, and codes built from the outline sides where the lines end choose
 * the panel's shape. Sides 1 and 2 meet at E1, 2 and 3 at T1, 3 and 4 at T2, and 4 and 1 at E2.
 * The steps communicate through RoofDraw, so their order matters.
 */
#include "drawing/roof/glazed_facet.h"

#include <algorithm>
#include <cmath>

#include "drawing/roof/facet_outline.h"
#include "drawing/roof/glazing_panels.h"
#include "drawing/roof/roof_drawing.h"
#include "drawing/roof/roof_helpers.h"
#include "drawing/roof/roof_lights.h"
#include "drawing/roof/solid_roof_pattern.h"
#include "foundation/degree_maths.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_records.h"

namespace kelvor {

namespace {

// Where the facet keeps glass pattern A of its unit type's first set, beside
// glass type A.
constexpr std::size_t DetailGlassPattern = DetailGlassType + 1;

// Sines smaller than this are a flat facet, whose glass line is the least.
constexpr double FlatSine = 1e-6;
constexpr double HighestGlassLine = -2;

// Unit types 0 and 1 are solid without a table row. Other types need a row whose Panel is not
// positive, glass pattern 1 and a nonzero Q1.
bool SolidGlazing(const RoofSegment& segment) {
  if (!RoofDraw.View[12]) return false;
  if (segment.UnitType == 0 || segment.UnitType == 1) return true;
  // Outside the price-list table the glazing is not solid.
  const GlassPriceRow* row = GlassPriceRowFor(segment.UnitType, segment.GlassUnitDetails[DetailGlassType]);
  if (!row || GetInt16Field(row->Row, GlassPriceListRec::Panel) > 0) return false;
  return segment.GlassUnitDetails[DetailGlassPattern] == 1 && GetByteField(row->Row, GlassPriceListRec::Q1) != 0;
}

}  // namespace

void SetGlassOffsets(const RoofSegment& segment) {
  // Offsets are negative downwards: a glazing level of 2100 with working point A at 2220 gives a
  // drop of -120.
  RoofDraw.GlassDrop = RoofDraw.GlazingLevel - WorkPointA().Height;
  RoofDraw.SolidGlazing = SolidGlazing(segment);
  if (RoofDraw.SolidGlazing) {
    // The glass line coincides with the drop here, so it lies on the lower edge of the thickness
    // faces.
    RoofDraw.GlassLine = RoofDraw.GlassDrop;
    return;
  }
  const double s = SinDeg(segment.Pitch);
  // The depth is a whole number of millimetres in a 16-bit word.
  const double depth = std::trunc(std::clamp(segment.RoofDepth, -32768.0, 32767.0));
  double line = HighestGlassLine;
  // At pitch 30, a depth of 25.9 counts as 25, and 25 / 0.5 = 50; with a drop of -120 the line is
  // (50 - 120) / 2 = -35. A drop of -40 would give +5, above the panel, so the limit makes it -2.
  // The sine test avoids dividing by zero on a flat facet.
  if (std::fabs(s) >= FlatSine) line = (depth / s + RoofDraw.GlassDrop) / 2;
  RoofDraw.GlassLine = std::min(line, HighestGlassLine);
}

namespace {

// One piece of the eaves detail: its face down to the glass drop, then its
// line.
void AddEavesPiece(const OutlinePoint& a, const OutlinePoint& b) {
  AddEdgeThickness(a, b, false);
  AddOutlineEdge(false, 0, a, b);
}

void DrawEavesReturns() {
  const OutlinePoint& e1 = RoofDraw.Outline.E1;
  const OutlinePoint& e2 = RoofDraw.Outline.E2;
  const OutlinePoint a = WorkPointA(), b = WorkPointB();
  // Both working points take A's height, so the far ends of the two returns are level with each
  // other.
  const OutlinePoint rb{b.X, a.Height, b.Z, 0}, ra{a.X, a.Height, a.Z, 0};
  if (!RoofMirrored()) {
    AddEavesPiece(e2, rb);
    AddEavesPiece(ra, e1);
  } else {
    // Mirroring swaps which working point belongs to which corner; E2 still starts its piece and
    // E1 still ends its own.
    AddEavesPiece(rb, e1);
    AddEavesPiece(e2, ra);
  }
}

}  // namespace

void DrawGlazingBay(int16_t c, int16_t n, const OutlinePoint& p1, const OutlinePoint& p2, const OutlinePoint& q1,
             const OutlinePoint& q2) {
  const FacetOutline& o = RoofDraw.Outline;
  const OutlinePoint &e1 = o.E1, &e2 = o.E2, &t1 = o.T1, &t2 = o.T2;
  const bool top = o.TopSide != 0;
  // Equal codes mean both lines run between the same two sides, so no outline corner lies between
  // them.
  if (c == n) return DrawQuadBay(q1, p1, p2, q2);
  // The previous code fills the upper two digits: 12 followed by 14 gives 1214, whose panel takes
  // in T1 and, with a top side, T2. With no previous line the key is just N, and the panel starts
  // from the facet's E1 end.
  switch (c * 100 + n) {
    case 12: return DrawTrianglePanel(q1, e1, q2);
    case 13: return DrawQuadPanel(q1, e1, t1, q2);
    case 14: return top ? DrawPentagonPanel(q1, e1, t1, t2, q2) : DrawQuadPanel(q1, e1, t1, q2);
    case 23: return DrawTrianglePanel(q1, t1, q2);
    case 24: return top ? DrawQuadPanel(q1, t1, t2, q2) : DrawTrianglePanel(q1, t1, q2);
    case 42: return DrawQuadPanel(e2, e1, q2, q1);
    case 43: return DrawPentagonPanel(e2, e1, t1, q2, q1);
    case 1213: return DrawPentagonPanel(q1, p1, p2, t1, q2);
    case 1214: return top ? DrawHexagonPanel(q1, p1, p2, t1, t2, q2) : DrawPentagonPanel(q1, p1, p2, t1, q2);
    case 1242: return DrawPentagonPanel(e2, p1, p2, q2, q1);
    case 1243: return DrawHexagonPanel(e2, p1, p2, t1, q2, q1);
    case 1314: return DrawPentagonPanel(q1, p1, p2, t2, q2);
    case 1343: return DrawPentagonBay(e2, p1, p2, q2, q1);
    case 2313: return DrawPentagonBay(e1, p1, p2, q2, q1);
    case 2314: return DrawHexagonPanel(q1, e1, p1, p2, t2, q2);
    case 2324: return DrawPentagonPanel(q1, p1, p2, t2, q2);
    case 2343: return DrawHexagonBay(e2, e1, p1, p2, q2, q1);
    case 2414: return DrawPentagonPanel(q1, e1, p1, p2, q2);
    case 4243: return DrawPentagonPanel(q1, p1, p2, t1, q2);
    default: return;  // no panel: a gap in the glazing
  }
}

void DrawEndBay(int16_t c, const OutlinePoint& p1, const OutlinePoint& p2) {
  const FacetOutline& o = RoofDraw.Outline;
  const OutlinePoint &e1 = o.E1, &e2 = o.E2, &t1 = o.T1, &t2 = o.T2;
  const bool top = o.TopSide != 0;
  switch (c) {
    // Code 0 means no bar left a side line, so one panel covers the whole glazed area.
    case 0: return top ? DrawQuadPanel(e2, e1, t1, t2) : DrawTrianglePanel(e2, e1, t1);
    case 12: return top ? DrawPentagonPanel(e2, p1, p2, t1, t2) : DrawQuadPanel(e2, p1, p2, t1);
    case 13: return DrawQuadPanel(e2, p1, p2, t2);
    case 14: return DrawTrianglePanel(e2, p1, p2);
    case 23: return DrawPentagonPanel(e2, e1, p1, p2, t2);
    case 24: return DrawQuadPanel(e2, e1, p1, p2);
    case 42: return top ? DrawQuadPanel(p1, p2, t1, t2) : DrawTrianglePanel(p1, p2, t1);
    case 43: return DrawTrianglePanel(p1, p2, t2);
    default: return;
  }
}

namespace {

void DrawBars() {
  FacetOutline& o = RoofDraw.Outline;
  OutlinePoint p1, p2;
  int16_t c = 0;
  RoofDraw.PreviousRafter = nullptr;
  for (const Rafter& bar : RoofDraw.Segment->Rafters.Nodes) {
    DrawRoofBar(bar);
    // A bar without valid side lines leaves P1, P2 and C alone, so the next bay reaches back to
    // the last bar that had them.
    if (o.BarSidesValid) {
      const OutlinePoint q1 = o.BarSides[0], q2 = o.BarSides[1];
      if (EavesDetailShown() && q1.Side == 1) AddEavesPiece(q1, o.BarSides[2]);
      double t = -1;
      const BarLine previous{p1.X, p1.Z, p2.X, p2.Z};
      // T is the position along the previous line, 0 at P1 and 1 at P2. It is reset to -1 when the
      // lines do not meet, so the range test below fails.
      if (c != 0 && !IntersectPlanLines(previous, q1, q2, t)) t = -1;
      if (c != 0 && t >= 0 && t <= 1) {
        // The bay closes where the lines cross, so P2 moves there with its height interpolated:
        // from 2000 to 2600 at T = 0.25 gives 2150.
        p2 = {p1.X + t * (p2.X - p1.X), p1.Height + t * (p2.Height - p1.Height), p1.Z + t * (p2.Z - p1.Z), p2.Side};
        DrawTrianglePanel(q1, p1, p2);
      } else {
        DrawGlazingBay(c, BayCode(q1, q2), p1, p2, q1, q2);
      }
      // The bar's second side line starts the next bay; this also replaces a P2 moved to a
      // crossing.
      p1 = o.BarSides[2];
      p2 = o.BarSides[3];
      c = BayCode(p1, p2);
    }
    RoofDraw.PreviousRafter = &bar;
  }
  DrawEndBay(c, p1, p2);
  RoofDraw.PreviousRafter = nullptr;
}

}  // namespace

int16_t BayCode(const OutlinePoint& first, const OutlinePoint& second) {
  // The order of the points counts: sides 1 and 3 give 13, while 3 and 1 give 31, which has no
  // panel of its own in the switches.
  return static_cast<int16_t>(10 * first.Side + second.Side);
}

void DrawGlazedFacet() {
  RoofSegment& segment = *RoofDraw.Segment;
  FacetOutline& o = RoofDraw.Outline;
  o.Running = o.E1;
  // Panels raise this before use, so the first panel of the facet is face 1.
  RoofDraw.PanelFace = 0;
  CalcOutlineLengths();
  SetFacetFrame();
  if (CurrentStructure().FlatRoof) {
    DrawSolidRoofPattern();
  } else {
    SetGlassOffsets(segment);
    if (EavesDetailShown()) DrawEavesReturns();
    DrawBars();
  }
  const RoofSegment& next = RingNext(CurrentStructure().RoofSegments, segment);
  if (next.Pitch == 90 || next.NotAFacet) DrawNumberTag(o.E2.X, o.E2.Z, o.T2.X, o.T2.Z);
}

}  // namespace kelvor
