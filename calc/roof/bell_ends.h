#pragma once
// Bell ends: the fan of facets that closes one end of a ridge. The first
// roof step finds the fan at each end of each valid ridge, chooses the
// bell-end setup that fits it, numbers its facets, checks their rafters,
// moves the fan's edges and rafters as the setup asks and puts its items.
#include <cstdint>
#include <vector>

#include "model/structures.h"

namespace kelvor {

// One hip-like edge of a fan, with the facet on its right and the angle the
// fan has turned before it.
struct FanNode {
  RoofSegment* Facet = nullptr;
  double Angle = 0;
};
struct FanList {
  std::vector<FanNode> Nodes;
  // The true length of the top edge of the facet before the fan when its
  // ridge is double-sided, else 0.
  double RidgeEndOffset = 0;
};

// Roof step; sets GeometryChanged when it moved roof points or changed edge
// kinds, never clears it.
void DoBellEnds(bool& geometryChanged);

// The facet that starts the fan at end End (1 the first, 0 the second) of
// ridge Ridge: the first facet of the last run of facets, in list order, that
// are not bell-end facets, not upright, have a hip or a bell-end edge at
// their start and reach that end of the ridge. nullptr when there is none.
RoofSegment* FindBellEndStart(int32_t ridge, uint8_t end);
// The fan from its first facet; no nodes when the facet starts no fan.
FanList CollectFan(RoofSegment& start, int32_t ridge, uint8_t end);
// Bell-end setup Setup suits the fan: its facet count, rafters at the ridge
// end, the angles, pitches and rafters of its rows, and the end rafters of
// the facets either side of it.
bool BellEndFits(int32_t setup, const FanList& fan);

// Where the glazing line through From and To crosses the member from Eave
// to Top on the plan, at the height Base less the rise at Pitch from From.
// Lines that do not cross end the program: "Parallel error in
// DoOptimumGlassLine", with the facet and the member.
Point3D DoOptimumGlassLine(const Point3D& from, const Point3D& to, const Point3D& eave, const Point3D& top, double base,
                           double pitch, int32_t facet, const std::string& member);

}  // namespace kelvor
