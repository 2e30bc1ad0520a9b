/*
 * Connects the design model's pricing to the calculation: InitWindowPricing stores the functions
 * in PricingHooks, through which a window is priced, the totals and lists are cleared and the
 * breakdown is read.
 */
#include "calc/windows/pricing_hooks.h"

#include <array>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/calc_window.h"
#include "model/design_selection.h"

namespace kelvor {

namespace {

void PriceModuleWindow(Module& m, PlanSide& side, double& price, double& cost) {
  CalcWindow(1, m.Boxes, m.StyleName, m.Window, m.StyleIndex, side.RoofPitch, side.OwnNumber, true, price, cost);
}

// The job's two totals, and the fifth and sixth values of each item kind's
// order-item row.
PriceFigures BreakdownFigures() {
  // The order here fixes the slots of the breakdown: Items[0] is filled from the window's row and
  // Items[4] from the base's, so reordering the kinds moves their figures.
  constexpr std::array<int32_t, PricedItemKinds> ItemTypes{ItemTypeWindow, ItemTypeRoof, ItemTypeSideJunctions,
                                                           ItemTypeCommonItems, ItemTypeBase};
  PriceFigures figures;
  figures.JobTotals = {JobTotal(1), JobTotal(2)};
  for (std::size_t k = 0; k < ItemTypes.size(); ++k) {
    const ItemTypeRow& row = ItemTypeTotals(ItemTypes[k], 3);
    figures.Items[k] = {row[4], row[5]};
  }
  return figures;
}

}  // namespace

void InitWindowPricing() {
  PricingHooks.CalcWindow = PriceModuleWindow;
  PricingHooks.ResetAllTotals = ResetAllTotals;
  PricingHooks.ClearBDList = ClearBDList;
  PricingHooks.FreeCommonItems = FreeCommonItems;
  PricingHooks.Figures = BreakdownFigures;
}

}  // namespace kelvor
