#pragma once
// Hinges and furniture (handles, stays, locks) for opening boxes, and the
// finish variants of profiles and sills, each chosen as the first candidate
// of a chain of setup records that suits: the sash size, the opener's hand,
// the head shape, the furniture type and the finish.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// The hinge of the chain from First that suits a sash of Width x Height
// (its range of width plus height, of width and of height), the finish,
// the furniture type, the hand of OpenerCode and the head (raked or not),
// and whose finish groups give exactly one item in the finish. Without one,
// NotFound and Hinge := the last candidate tried, unless the hinge position
// is not Required: then Hinge := 0 and no error. First 0 gives 0.
void FindHinge(int32_t first, int32_t openerCode, int32_t finish, int32_t furnitureType, bool raked, bool required,
               double width, double height, int32_t& hinge, bool& notFound);
// Hinge position K (1 to 6) of an opening box, from its opener details'
// first hinge and required flag for K, with the box's sash finish and
// furniture type. A box without opener details gets 0.
void FindBoxHinge(const WindowBox& box, int32_t k, double width, double height, int32_t& hinge, bool& notFound);
// The furniture of the box's opener details' chain that suits the sash
// size, the box's furniture finish and type, the hand and the head. 0 for a
// box without opener details or whose details name no furniture.
void FindBoxFurniture(const WindowBox& box, double width, double height, int32_t& furniture, bool& notFound);

// The box's three hand furniture values := 0.
void ClearHandFurnitureValues(WindowBox& box);
// The furniture's hand value (when it is enabled) into the value of the
// box's hand group: codes 7, 10, 12, 14, 18 the first, 8, 11, 13, 15, 17, 19
// the second, 9 the third; the others stay 0.
void SetHandFurnitureValues(WindowBox& box);

// Profile := its variant in Finish: the first profile of its variant chain
// of the same kind and name whose finish suits, and whose finish groups (a
// compound profile's through its members) give one item in it. NotFound
// and the profile left as it is when there is none.
void FindProfileForFinish(int32_t& profile, int32_t finish, bool& notFound);
// The descriptor's sill := its variant in the descriptor's sill finish,
// the same way, of the same length value. Nothing without a sill.
void FindSillForFinish(WindowSpec& descriptor, bool& notFound);

// The height addition of the current structure's roof system; 0 without
// one.
void GetRoofSystemHeightAdd(double& value);

}  // namespace kelvor
