#pragma once
// Before a parts list is priced, its stock-group placeholders are replaced
// by real stock items as the group's type decides from the whole step's
// demand (bars of several lengths, boxes, packs), and nearly equal cut
// lengths of items that ask for it are given one length. The placeholders
// stay in the list, unpriced (stock item 0), as the cut pieces.
#include <cstdint>

namespace kelvor {

// The most combinations the search for the best bars of a length or count
// group tries; beyond it the best found so far is used.
constexpr int64_t BarSearchLimit = 2000000;

// Replaces every placeholder, group and finish by group and finish. True
// when the search of some group was cut short at the search limit; each
// such group is added to the parts list's cut-short groups.
bool OptimiseStockGroups();

// Gives every entry of a grouping stock item whose cut length lies less
// than 1.5 mm above the cut length of one met before the shorter length.
void GroupCutLengths();

}  // namespace kelvor
