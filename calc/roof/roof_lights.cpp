/*
 * Puts the parts of the roof lights, facet by facet. DoRLS walks a facet's rafters in order and
 * pairs each with the next; where the first of a pair has a light length above 0, PutRoofLight
 * finds the setup and puts two item lists. The setup number comes back to be kept on that first
 * rafter, and a missing setup is noted in the roof's error bytes.
 */
#include "calc/roof/roof_lights.h"

#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_helpers.h"
#include "calc/roof/roof_step_state.h"
#include "model/segment_geometry.h"
#include "model/setup_lookups.h"
#include "setupdata/roof_system_fields.h"

namespace kelvor {

namespace {

constexpr int16_t OriginAcross = 82;
constexpr int16_t OriginAlong = 83;

// The light from rafter P to rafter R: its setup, 0 when there is none.
int32_t PutRoofLight(const SetupRecord& roof, const RoofSegment& facet, const Rafter& p, const Rafter& r) {
  ++RoofStep.Labour.RoofLights;
  // Two setup numbers lie side by side: an offset of 0 reads the first, an offset of 300 the one
  // just after it.
  int32_t number = GetInt16Field(roof, RoofSystemRec::RoofLights + (p.RoofLightStart > 0 ? Int16Bytes : 0));
  const SetupRecord* setup = RoofSetup(SetupTables.RoofLights, number);
  if (!setup) {
    SetRoofError(RoofLightSetupError);
    return 0;
  }
  uint8_t& error = RoofErrorByte(RoofLightPutError);
  PutArgs args;
  args.Reference = 1;
  args.EndCode1 = args.EndCode2 = 2;
  args.Finish = CurrentStructure().Finish;
  args.SecondDimension = facet.Pitch;
  args.Component = p.MemberNumber;
  args.Side = facet.OwnNumber;
  args.FirstLength = args.SecondLength = PlanDistance(p.Foot, r.Foot);
  args.Origin = OriginAcross;
  Put2ListRoof(ListAt(*setup, RoofLightLayout, RoofLightRec::L1), args, error);
  args.Reference = 2;
  args.FirstLength = args.SecondLength = p.RoofLightLength;
  args.Origin = OriginAlong;
  Put2ListRoof(ListAt(*setup, RoofLightLayout, RoofLightRec::L2), args, error);
  return number;
}

}  // namespace

void DoRLS() {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return;
  for (RoofSegment& facet : CurrentStructure().RoofSegments.Nodes) {
    if (!IsRoofFacet(facet)) continue;
    Rafter* p = nullptr;
    for (Rafter& r : facet.Rafters.Nodes) {
      if (p) p->RoofLightSetup = static_cast<int16_t>(p->RoofLightLength > 0 ? PutRoofLight(*roof, facet, *p, r) : 0);
      p = &r;
    }
    // The last rafter has no neighbour to span to: of four rafters, three can start a light and
    // the fourth gets 0.
    if (p) p->RoofLightSetup = 0;
  }
}

}  // namespace kelvor
