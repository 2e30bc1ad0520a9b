#pragma once
// The where-used search of the stock screens: every setup record whose item
// links name a stock item or a stock group, one box each, in the order of
// the kinds of record (stock groups, beads, gaskets ... window systems,
// sills, brick bases, glass price lists). A record is named once however
// often its links name the element; a glass price list once for each of its
// price lines that does.
#include <cstdint>

namespace kelvor {

// Message boxes and texts of the search.
constexpr int UsedByBox = 256;     // one use: Continue for the next, Cancel to stop
constexpr int NotUsedBox = 257;    // nothing uses it
constexpr int16_t UsedByText = 878;      // box 256's lines; the second names the record
constexpr int16_t UsedByKindsList = 691;  // the name of each kind of record

// Element: stock item n as n, stock group n as -n. The boxes stop at the
// first left with Escape or Cancel; the command code is cleared afterwards.
void StockWhereUsed(int16_t element);

}  // namespace kelvor
