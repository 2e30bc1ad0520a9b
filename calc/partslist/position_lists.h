#pragma once
// Position lists: the points along a run where joints may fall or holes are
// fed, held as the spacings between them (the first from the run's start).
#include <cstdint>

#include "calc/partslist/putting_parts.h"

namespace kelvor {

// Whether X lies between Low and High (either end within 0.001 counts); two
// limits of -1 accept every position.
bool PositionInRange(double x, double low, double high);
// Inserts the absolute position X when it is in range, splitting the spacing
// it falls in or appending the distance beyond the last position; a position
// already there changes nothing. Gives whether X was in range.
bool InsertListPosition(PositionList& list, double x, double low, double high);
// Appends the spacing S when it is above 0 and the position it reaches is in
// range.
void AppendListSpacing(PositionList& list, double s, double low, double high);
// Shortens the first spacing by D1 and the last by D2 (a single one by both).
void AdjustListEnds(PositionList& list, double d1, double d2);

}  // namespace kelvor
