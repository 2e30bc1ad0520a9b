#pragma once
// The ridges of the 3D roof: each ridge's face (none on a lean-to's wall
// plate) and, when the view and the structure ask for it, the cresting of
// its design along it: a rail, an end piece at each end that has one, and
// the middle pieces spread evenly between them. In a tag plan a ridge is
// only its number tag.
#include <cstdint>
#include <vector>

#include "shell/startup_data.h"

namespace kelvor {

void DrawRidges();

// One middle piece of a cresting: its piece number (from 1, as the design
// holds its pieces) and where it starts along the ridge.
struct CrestingPlacement {
  int32_t Piece = 0;
  double Offset = 0;
};
// The middle pieces of Design (its pieces 2 onwards) along Room whole
// millimetres that start at Start: whole rounds of them in the order they
// are placed (3, 4, ... the last, then 2), then one by one in that order
// until the first that does not fit, the room left over shared as equal
// gaps before each. None for a design of fewer than two pieces or middle
// pieces of no width.
std::vector<CrestingPlacement> PlaceMiddlePieces(const FinialDesign& design, int32_t room, double start);

}  // namespace kelvor
