#pragma once
// Roof lights: an opening window set into a facet between two neighbouring
// rafters, the first of which the rafter editor marks as followed by the
// light and gives its offset and length.
namespace kelvor {

// Roof step: each light takes the roof system's roof-light setup for a
// light at the foot (offset 0 or less) or further up, puts its frame items
// across the opening and its items along it, is counted for labour, and the
// setup is kept on the rafter the light starts at.
void DoRLS();

}  // namespace kelvor
