#pragma once
// The pricing of a parts list: every stock-item entry by its stock item's
// unit (per piece, per metre, per square metre) with wastage and labour,
// every glass pane by its price band with treatment and second-glass
// surcharge, in both price levels; the order's discounts taken off the stock
// prices while a step is costed; and the list of parts cut longer than their
// stock length.
#include <cstdint>

#include "calc/partslist/parts_list_entry.h"
#include "foundation/pick_lists.h"
#include "setupdata/setup_records.h"

namespace kelvor {

// How a stock item is priced, as the over-length report shows it.
constexpr int16_t PricedEach = 0;
constexpr int16_t PricedPerMetre = 1;
constexpr int16_t PricedPerSquareMetre = 2;

// One part of the over-length list.
struct OverLengthItem {
  double CutLength = 0;
  int32_t StockItem = 0;
  int16_t Reference = 0;  // the reference word of the put
  int16_t PricingKind = PricedEach;
};
// The part a node of the over-length list names.
OverLengthItem ReadOverLengthItem(const PickListNode& node);

// The preparation time of end code Code in a preparation-times list: codes
// 2 to 89 and 168 to 176 take their own slot, 90 to 167 slot code - 78, 177
// to 185 slot code - 9; a code whose slot the list does not hold has none.
double PrepTimeFor(const SetupRecord& list, int32_t code);

// Prices a stock-item entry from its stock item. With LabourPerItem its
// labour is the quantity times the item's minutes per unit; the ends of a
// cut item then take their times from PrepTimes (nullptr: none). True when
// the part is cut longer than the item's stock length.
bool PriceStockEntry(PartsListEntry& entry, bool labourPerItem, const SetupRecord* prepTimes);
// Prices a glass pane by its price band, when it has glass.
void PriceGlassEntry(PartsListEntry& entry, bool labourPerItem);
// Prices every entry that is not excluded: glass, and stock items (not the
// placeholders). A part cut longer than its stock length sets ErrorByte and
// is added to the over-length list, which is emptied first. PrepTimes is the
// number of a preparation-times list, 0 none.
void PriceBDList(bool labourPerItem, int32_t prepTimes, uint8_t& errorByte);

// While the current order has its discounts, takes them off the unit
// prices of every stock item with a discount code (both prices become the
// discounted level-1 price), and puts the saved prices back.
void ApplyOrderDiscounts();
void RestoreStockPrices();

// Whether stock item N is cut from stock bars by the batch bar optimisation:
// it asks for it, is cut to length, has a stock length and a second code.
bool IsBarOptimisedItem(int32_t n);

}  // namespace kelvor
