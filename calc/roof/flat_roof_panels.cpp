#include "calc/roof/flat_roof_panels.h"

#include <algorithm>

#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_step_state.h"
#include "foundation/degree_maths.h"
#include "foundation/plane_geometry.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

constexpr int16_t OriginJoints = 46;
constexpr int16_t OriginPanels = 47;
constexpr int16_t OriginLengthItems = 48;
constexpr int16_t OriginWidthItems = 49;

// The width of a facet across its slope: its eave or its top edge, the
// longer. The top edge of a facet that ends in an apex has no width (the
// model gives it the length of the start edge).
double FacetWidth(const RoofSegment& s) {
  return std::max(s.TrueEaveLength, s.TopEdge ? s.TrueTopEdgeLength : 0.0);
}

// The length of a facet up its slope from the foot of its overhang.
double FacetSlopeLength(const RoofSegment& s) {
  double plan = 0, slope = 0;
  EaveProjection(s, 90, s.Pitch, plan, slope);
  return SinDeg(s.TrueStartCornerAngle) * s.TrueStartEdgeLength + slope;
}

// One put of a list for the facet, Times times.
void PutPanelList(const SetupRecord& setup, int list, const RoofSegment& s, int16_t reference, double length,
                  int16_t origin, int32_t times) {
  PutArgs args;
  args.Reference = reference;
  args.EndCode1 = args.EndCode2 = 3;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = s.Pitch;
  args.Side = s.OwnNumber;
  args.FirstLength = args.SecondLength = length;
  args.Origin = origin;
  for (int32_t k = 0; k < times; ++k)
    Put2ListRoof(ListAt(setup, FlatRoofLayout, list), args, RoofErrorByte(FlatPanelPutError));
}

void CoverFacet(RoofSegment& s, int32_t first) {
  const double width = FacetWidth(s), length = FacetSlopeLength(s);
  int32_t next = 0;
  const int32_t n = FirstInChain(SetupTables.FlatRoofs, first, FlatRoofField::Next,
                                 [&](int32_t k, const SetupRecord&) { return FlatRoofFits(k, width, length, next); });
  if (n == 0) {
    SetRoofError(SolidPanelError3);
    return;
  }
  s.RoofCalc.FlatRoofSetup = static_cast<int16_t>(n);
  const SetupRecord& setup = *TableRecord(SetupTables.FlatRoofs, n);
  double across = 0, along = 0;
  // A setup whose panel has no size cannot cover the facet.
  if (!DivideBy(width, GetRealField(setup, FlatRoofField::PanelWidth), across) ||
      !DivideBy(length, GetRealField(setup, FlatRoofField::PanelLength), along)) {
    SetRoofError(SolidPanelError3);
    return;
  }
  const int32_t panelsAcross = CeilReal(across), panelsAlong = CeilReal(along);
  PutPanelList(setup, FlatRoofField::JointItems, s, 2, length, OriginJoints, panelsAcross - 1);
  PutPanelList(setup, FlatRoofField::PanelItems, s, 0, length, OriginPanels, panelsAcross * panelsAlong);
  PutPanelList(setup, FlatRoofField::LengthItems, s, 2, length, OriginLengthItems, 1);
  PutPanelList(setup, FlatRoofField::WidthItems, s, 1, width, OriginWidthItems, 1);
}

}  // namespace

bool FlatRoofFits(int32_t n, double width, double length, int32_t& next) {
  const SetupRecord* setup = RoofSetup(SetupTables.FlatRoofs, n);
  next = setup ? GetInt16Field(*setup, FlatRoofField::Next) : 0;
  if (!setup) return false;
  return RealInRange(GetRealField(*setup, FlatRoofField::LengthLow), GetRealField(*setup, FlatRoofField::LengthHigh),
                     length) &&
         RealInRange(GetRealField(*setup, FlatRoofField::WidthLow), GetRealField(*setup, FlatRoofField::WidthHigh),
                     width);
}

void DoFlatRoofPanels() {
  const SetupRecord* roof = CurrentRoofSystem();
  const int32_t first = roof ? GetInt16Field(*roof, RoofSystemRec::FlatRoof) : 0;
  if (first < 1) return;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes)
    if (IsProperFacet(s)) CoverFacet(s, first);
}

}  // namespace kelvor
