#pragma once
// The geometry half of the roof editors' update sequence: after an editing
// step the design model's roof passes run again in the order the roof
// editor needs, as far as the step's update flags ask.
#include <cstdint>

namespace kelvor {

// The ridges, eave heights, roof base height and classification; with the
// roof-system bit the system's spacing applied to every segment and the
// rafters laid again, with the bell-end bit the bell-end rafters where the
// roof system gives them rafters; then the rafter kinds, every segment's
// geometry and the modules of every plan side.
void UpdateRoofGeometry(uint16_t flags);

}  // namespace kelvor
