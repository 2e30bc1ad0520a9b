/*
 * Answers questions about a facet's ridge from its flag and setup number.
 */
#include "calc/roof/roof_setups.h"

#include "setupdata/setup_tables.h"

namespace kelvor {

RafterZone FacetRidgeZone(const RoofSegment& facet) {
  return facet.RidgeDoubleSided ? RafterZone::Ridge : RafterZone::WallPlate;
}

PieceSources FacetRidgeSources(const RoofSegment& facet, RidgeMember member) {
  const SetupRecord* ridge = RoofSetup(SetupTables.RidgeWallPlates, facet.RoofCalc.RidgeSetup);
  // A number that finds no setup gives default piece sources, not an error.
  return ridge ? RidgeSources(*ridge, member) : PieceSources{};
}

}  // namespace kelvor
