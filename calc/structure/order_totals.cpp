/*
 * Recalculates the items of the working order from their stored designs to find their cost, and
 * sets that against what they were sold for. OrderTotals clears the totals, collects the item
 * record numbers, then reads one item at a time into JobStore.Item and hands it down through
 * CostItem to CalculateOrderItem, which picks the window or the structure calculation. Goods
 * values gather in OrderGoods and costs in the order totals record, so the margin can be worked
 * out only once the last item and the extras are in.
 */
#include "calc/structure/order_totals.h"

#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/structure/job_recalc.h"
#include "calc/windows/calc_window.h"
#include "model/box_chains.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/degree_maths.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "model/box_sizes.h"
#include "model/default_window.h"
#include "model/design_library.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "setupdata/fixed_blocks.h"

namespace kelvor {

OrderGoodsTotals OrderGoods;

namespace {

// The design modes of stored job items.
constexpr uint8_t StoredHouseMode = 4;
constexpr uint8_t StoredConservatoryMode = 7;
constexpr uint8_t StoredBayMode = 10;

double Ratio(double part, double whole) { return SafeDivide(part, whole, 0); }

// The window item's boxes from the job store, set up again from its
// descriptor and calculated.
bool CalculateWindow(const OrderItem& item, int16_t quantity, double& price, double& cost) {
  StructureTable.DesignMode = 0;
  BoxList boxes;
  WindowSpec descriptor;
  StyleIndexRecord style;
  ReadWindowItemDesign(item, boxes, descriptor, style);
  CalcWindow(quantity, boxes, item.StyleName, descriptor, style, -1, 0, true, price, cost);
  FreeListNodes(boxes);
  return descriptor.Error == 0;
}

// The structure item's design loaded into the current slot, made whole and
// recalculated; a design that cannot be read counts as an error.
bool CalculateStructure(const OrderItem& item, int16_t quantity, double& price, double& cost) {
  if (!LoadStructureItem(item)) return false;
  RecalculateJob(quantity);
  price = RoundUpWhole(JobTotal(2));
  cost = JobTotal(1);
  // The error flags belong to the current structure, so they are read before it is freed.
  const bool failed = CalculationFailed(CurrentStructure());
  FreeStructure();
  return !failed;
}

// The calculated price is dropped: goods grow by the stored unit price, so 3 units at 250 add 750
// whatever the design would sell for now. The cost already covers the whole quantity and is not
// multiplied again. The error byte is only set here, never cleared, so one failed item marks the
// whole order.
void CostItem(const OrderItem& item, double& goods, uint8_t& error) {
  double price = 0, cost = 0;
  if (!CalculateOrderItem(item, item.Quantity, price, cost)) error = 1;
  OrderTotalsRecord()[OrderCost] += cost;
  goods += item.Quantity * item.UnitPrice;
}

}  // namespace

bool LoadStructureItem(const OrderItem& item) {
  bool loaded = false;
  switch (item.ItemKind) {
    case ItemHouse:
      StructureTable.DesignMode = StoredHouseMode;
      loaded = LoadJobHouse(item.DesignStart);
      break;
    case ItemConservatory:
      StructureTable.DesignMode = StoredConservatoryMode;
      loaded = LoadJobCons(item.DesignStart);
      break;
    default:
      StructureTable.DesignMode = StoredBayMode;
      loaded = LoadJobBay(item.DesignStart);
      break;
  }
  if (!loaded) {
    JobStore.Fault = DesignLibrary.Fault;
    return false;
  }
  SetupExistingStructure();
  return true;
}

void ReadWindowItemDesign(const OrderItem& item, BoxList& boxes, WindowSpec& descriptor, StyleIndexRecord& style) {
  {
    OrderFilesOpen open;
    ReadBoxChain(OrderFiles.Boxes, item.DesignStart, boxes);
  }
  // The setups that follow work on this copy, which leaves the stored item's window as it was.
  descriptor = item.Window;
  ReadStyleIndexRec(item.StyleName, descriptor, style);
  DoExistingWindowSetups(boxes, descriptor);
}

ItemTypeRow& OrderTotalsRecord() { return ItemTypeTotals(ItemTypeBase, 0); }

bool CalculateOrderItem(const OrderItem& item, int16_t quantity, double& price, double& cost) {
  price = cost = 0;
  ResetItemTotals();
  const bool known = item.ItemKind == ItemWindow || item.ItemKind == ItemHouse ||
                     item.ItemKind == ItemConservatory || item.ItemKind == ItemBay;
  // Items of other kinds skip this test and succeed below with both amounts at 0.
  if (known && item.DesignStart == 0) {
    JobStore.Fault = "An item of " + std::string(JobStore.Order.QuoteNo) + " has no design";
    return false;
  }
  switch (item.ItemKind) {
    case ItemWindow: return CalculateWindow(item, quantity, price, cost);
    case ItemHouse:
    case ItemConservatory:
    case ItemBay: return CalculateStructure(item, quantity, price, cost);
    default: return true;
  }
}

void CostWindowItem(const OrderItem& item, uint8_t& error) { CostItem(item, OrderGoods.Windows, error); }

void CostStructureItem(const OrderItem& item, uint8_t& error) {
  double& goods = item.ItemKind == ItemHouse ? OrderGoods.Houses
                  : item.ItemKind == ItemBay ? OrderGoods.Bays
                                             : OrderGoods.Conservatories;
  CostItem(item, goods, error);
}

double SumOrderExtras() {
  double sum = 0;
  if (!JobStore.HasExtras) return 0;
  for (std::size_t i = 0; i < ExtrasRows; ++i) sum += JobStore.Extras.Quantity[i] * JobStore.Extras.UnitPrice[i];
  return sum;
}

void OrderTotals(uint8_t& error) {
  OrderGoods = OrderGoodsTotals{};
  ItemTypeRow& record = OrderTotalsRecord();
  record.fill(0);
  error = 0;
  ResetAllTotals();

  std::vector<int32_t> items;
  {
    // The record numbers are gathered in one go and this opening ends before the loop, where
    // reading an item or its design opens the files again.
    OrderFilesOpen open;
    if (!OrderItemRecords(OrderFiles.Items, items)) error = 1;
  }
  for (int32_t rec : items) {
    {
      OrderFilesOpen open;
      ReadOrderItem(OrderFiles.Items, rec);
    }
    // This refers to the job store's one working item, which the next read overwrites, so an item
    // is costed completely before the loop moves on.
    OrderItem& item = JobStore.Item;
    DecodeSystemChoice(item.Window);
    if (item.ItemKind == ItemWindow)
      CostWindowItem(item, error);
    else if (item.ItemKind == ItemHouse || item.ItemKind == ItemConservatory || item.ItemKind == ItemBay)
      CostStructureItem(item, error);
  }

  // The extras are sold with the second rate of the company details on
  // their cost.
  const double markup = FixedBlocks.Company.SecondRate;
  // Takes the rate back out of the selling price: with a rate of 20, extras sold for 120 add 120 x
  // 100 / 120 = 100 to the cost.
  if (JobStore.HasExtras)
    for (std::size_t i = 0; i < ExtrasRows; ++i)
      record[OrderCost] += Ratio(JobStore.Extras.Quantity[i] * JobStore.Extras.UnitPrice[i] * 100, 100 + markup);
  OrderGoods.Extras += SumOrderExtras();

  OrderGoods.Goods = OrderGoods.Conservatories + OrderGoods.Windows + OrderGoods.Bays + OrderGoods.Houses +
                     OrderGoods.Extras;
  const OrderRecord& order = JobStore.Order;
  // Each figure builds on earlier ones. Goods of 1000 less 10 percent give 900 net; carriage of 50
  // makes 950; a tax rate of 20 gives 1140 gross; with a cost of 700 the margin is 250, about 26.3
  // percent of the 950.
  record[OrderNet] = OrderGoods.Goods * (100 - order.DiscountPercent) / 100;
  record[OrderWithCarriage] = record[OrderNet] + order.Carriage;
  record[OrderGross] = record[OrderWithCarriage] * (100 + FixedBlocks.Company.TaxRate) / 100;
  record[OrderMargin] = record[OrderWithCarriage] - record[OrderCost];
  record[OrderMarginPercent] = Ratio(record[OrderMargin] * 100, record[OrderWithCarriage]);
  ClearBDList();
}

}  // namespace kelvor
