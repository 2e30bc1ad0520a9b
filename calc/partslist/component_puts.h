#pragma once
// The puts that prepare a component before its item links are put: the
// items of a square end, a sill with its end extensions, end items and
// reinforcement, and a reinforcement chosen from its chain by length.
#include <cstdint>

#include "calc/partslist/putting_parts.h"

namespace kelvor {

// For an end code of 3 (square) only: the links of ListB when Selector is
// set, else of ListA, as one item each.
void Put2ListEndItems(uint8_t endCode, int16_t finish, double secondDimension, int16_t component, int16_t side,
                      bool selector, const ItemLinkList& listA, const ItemLinkList& listB);

// A sill's put. Sills are numbered from 2: a number of 1 or below is no sill.
struct SillPut {
  int16_t Sill = 0;
  uint8_t EndCode1 = 0;
  uint8_t EndCode2 = 0;
  double EndAngle1 = 0;
  double EndAngle2 = 0;
  int16_t Finish = 0;
  double SecondDimension = -1;
  int16_t Component = 0;
  int16_t Side = 0;
  bool NoExtensions = false;
  bool EndItemSelector1 = false;
  bool EndItemSelector2 = false;
  PositionList Positions;
  double FirstLength = 0;
  double SecondLength = 0;
};

// The sill's items lengthened at each end by its horn (a square end) or its
// extension (a mitred end) unless NoExtensions, its end items, and its
// reinforcement cut from the sill's own length. A sill number beyond the
// sills is fatal.
void Put2ListSill(const SillPut& sill);

// The first reinforcement of Reinforcement's chain whose length range for
// Mode (1 or 2) holds Length, cut shorter by its end clearance at each end;
// nothing when none suits. A number beyond the reinforcements, or a chain
// that leaves the table or loops, is fatal.
void Put2ListRein(int16_t reinforcement, int16_t mode, double endAngle1, double endAngle2, int16_t finish,
                  double secondDimension, int16_t component, uint8_t flagByte, int16_t side, int32_t size1,
                  int32_t size2, double length);

}  // namespace kelvor
