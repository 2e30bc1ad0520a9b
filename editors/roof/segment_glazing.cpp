/*
 * Paints glazing onto one roof segment or onto all facets of the current structure, leaving it to
 * the glass-unit setter to decide what each pane accepts.
 */
#include "editors/roof/segment_glazing.h"

#include "editors/design/recalc_reports.h"
#include "model/design_selection.h"

namespace kelvor {

namespace {

constexpr uint8_t RoofGlazingSide = 0;

}  // namespace

bool PaintSegmentGlazing(RoofSegment& s, uint8_t kind, int16_t value) {
  uint16_t unit = static_cast<uint16_t>(s.UnitType);
  const uint16_t v = static_cast<uint16_t>(value);
  if (kind == GlazeUnitType) {
    bool failed = false;
    SetUnitDetailByKind(kind, v, RoofGlazingSide, s.GlassUnitDetails, unit, failed);
    s.UnitType = static_cast<int16_t>(unit);
    return true;
  }
  // Both panes are tried even if the first refuses, so one accepting pane is enough. Glass type 4
  // goes in as kinds 4 and 6, pattern 3 as 3 and 5.
  bool first = false, second = false;
  SetUnitDetailByKind(kind, v, RoofGlazingSide, s.GlassUnitDetails, unit, first);
  SetUnitDetailByKind(static_cast<uint8_t>(kind + 2), v, RoofGlazingSide, s.GlassUnitDetails, unit, second);
  return !(first && second);
}

bool PaintAllSegments(uint8_t kind, int16_t value) {
  bool all = true;
  // A refusal does not stop the loop; later facets are still painted.
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (s.Active && !s.NotAFacet && !PaintSegmentGlazing(s, kind, value)) all = false;
  return all;
}

}  // namespace kelvor
