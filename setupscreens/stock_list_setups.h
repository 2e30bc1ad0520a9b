#pragma once
// STOCK LIST SETUPS and STOCK GROUP SETUPS, items 2 and 3 of the setups
// menu. The stock list edits the stock items: their codes and description,
// finish, supplier, the two prices with the pricing unit, the stock length,
// the mark-ups, preparation time and cost codes, and the calculation's own
// values and switches. The stock groups are named sets of stock items with
// a group type (what a link to the group puts), three whole numbers and
// their members. On both screens F1 names every setup record whose item
// links use the item or the group.
//
// In install mode (TQINSTALL) the stock form has no second price: every
// store makes it equal to the first.
#include <cstdint>

#include "ui/setup_screen_engine.h"

namespace kelvor {

// Forms, key bars and lists of the two screens.
constexpr int16_t StockListForm = 161;
constexpr int16_t StockListInstallForm = 181;
constexpr int16_t StockGroupForm = 544;
constexpr int16_t StockKeyBarInstall = 992;
constexpr int16_t StockKeyBar = 993;
constexpr int16_t GroupTypeList = 673;
// The slot of the stock groups' current record, shared with the roof
// components menu.
constexpr int StockGroupSlot = 58;

// The menu items; the result is ignored.
bool StockListSetups();
bool StockGroupSetups();

// F2 of the stock list: the stock items with their numbers, from
// StockListPosition, with the stock list's search (Ctrl-F) restricted to
// the items. A choice becomes StockListPosition and is returned; 0 after
// Escape or with no items.
int16_t StockListGoto(SetupScreenRec& rec);
// F11 of the stock list (install mode): the item goes as any record does
// (refused while a record names it); StockListPosition, when it was the
// last item, steps back with the count.
int16_t DeleteStockItem(SetupScreenRec& rec);

}  // namespace kelvor
