#pragma once
// GLASS PRICE LIST SETUPS (item 6 of the glass menu): the settings of the
// price list of each priced unit type and glass type, and on F3 its price
// bands. A unit type shows only the list for any glass type while that one
// is in use, only its glass types' lists while one of those is, and all of
// them while none is; the screen's records are the lists shown. A list
// becomes in use when a change is stored on it (or on its bands) and stops
// on F11, which also drops its bands. In install mode the band form shows
// the first price column only, and every store makes the second equal to it.
#include <cstdint>

namespace kelvor {

// The menu operation (the result is ignored). Nothing opens without glass
// types or with fewer than three unit types.
bool GlassPriceListSetups();

// The lists shown, and the n-th of them (from 1): its row in the table, its
// unit type and glass type; false past the last.
int32_t CountPriceListEntries();
bool FindPriceListEntry(int32_t n, int32_t& row, int32_t& unitType, int32_t& glassType);

}  // namespace kelvor
