/*
 * Prices one window through PricingHooks and stores the result in Designer for a window item or in
 * the module itself for a structure.
 */
#include "editors/window/designer_pricing.h"

#include "editors/window/designer_state.h"
#include "model/design_selection.h"
#include "ui/mouse.h"

namespace kelvor {

double CalcDesignerPrice(PlanSide& side, Module& m) {
  SetMouseShape(MouseBusy);
  if (IsWindowMode(StructureTable.DesignMode)) PricingHooks.ResetAllTotals();
  double price = 0, cost = 0;
  PricingHooks.CalcWindow(m, side, price, cost);
  PricingHooks.ClearBDList();
  PricingHooks.FreeCommonItems();
  SetMouseShape(MouseArrow);
  return price;
}

void RepriceDesignerModule(PlanSide& side, Module& m) {
  const double price = CalcDesignerPrice(side, m);
  if (IsWindowMode(StructureTable.DesignMode)) {
    // A price fixed by RepriceWindow gives way here, so it lasts only until the next repricing.
    Designer.PriceFixed = 0;
    Designer.Price = price;
  } else {
    m.Price = price;
  }
}

}  // namespace kelvor
