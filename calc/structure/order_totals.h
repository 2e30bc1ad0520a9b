#pragma once
// The totals of the working order of the job store: every item recalculated
// from its stored design for its cost, its goods value taken from the price
// stored with it, and from them the net, the net with carriage, the gross
// with VAT, the cost, the margin and the margin percentage.
#include <cstdint>

#include "calc/partslist/total_sets.h"
#include "jobs/job_records.h"

namespace kelvor {

// The goods totals of the order by kind, and their sum, the goods total.
struct OrderGoodsTotals {
  double Windows = 0;
  double Houses = 0;
  double Conservatories = 0;
  double Bays = 0;
  double Extras = 0;
  double Goods = 0;
};
extern OrderGoodsTotals OrderGoods;

// The order totals are row 0 of the base item type's table of the totals;
// its six values by index.
constexpr std::size_t OrderNet = 0;             // goods x (100 - discount) / 100
constexpr std::size_t OrderWithCarriage = 1;    // net + carriage
constexpr std::size_t OrderGross = 2;           // with carriage x (100 + VAT) / 100
constexpr std::size_t OrderCost = 3;
constexpr std::size_t OrderMargin = 4;          // with carriage - cost
constexpr std::size_t OrderMarginPercent = 5;   // margin / with carriage x 100; 0 without goods
ItemTypeRow& OrderTotalsRecord();

// Works out the goods totals and the order totals of the working order;
// Error is set when an item's calculation reported an error (or its design
// or the order's item chain could not be read), the totals being worked
// out all the same. The parts list is left cleared; the design mode is the
// last item's.
void OrderTotals(uint8_t& error);

// The sum of quantity x unit price over the extras rows; 0 without them.
double SumOrderExtras();

// Calculates Quantity units of the item from its design in the job store
// (the files opened around each read), in an order-item total set of its
// own, and gives their selling price (a
// structure's rounded up to a whole amount) and their cost; the design mode
// becomes the item's. False when the calculation reported an error or the
// design cannot be read (JobStore.Fault then says why). An item of another
// kind comes to 0.
bool CalculateOrderItem(const OrderItem& item, int16_t quantity, double& price, double& cost);

// A house, conservatory or bay item's design loaded into the current slot
// in the design mode of a stored item of its kind and made whole; false
// (JobStore.Fault saying why) when it cannot be read.
bool LoadStructureItem(const OrderItem& item);

// A window item's design made ready to calculate: its boxes read from the
// job store's box file (the files opened around the read), its descriptor
// and its style's index record, the window system applied to the boxes.
void ReadWindowItemDesign(const OrderItem& item, BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& style);

// One item's cost calculated from its design and its goods value added to
// its kind's total; Error set when the calculation reported one.
void CostWindowItem(const OrderItem& item, uint8_t& error);
void CostStructureItem(const OrderItem& item, uint8_t& error);

}  // namespace kelvor
