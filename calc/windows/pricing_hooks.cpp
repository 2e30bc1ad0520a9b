#include "calc/windows/pricing_hooks.h"

#include "calc/windows/calc_window.h"
#include "model/design_selection.h"

namespace kelvor {

namespace {

void PriceModuleWindow(Module& m, PlanSide& side, double& price, double& cost) {
  CalcWindow(1, m.Boxes, m.StyleName, m.Window, m.StyleIndex, side.RoofPitch, side.OwnNumber, true, price, cost);
}

}  // namespace

void InitWindowPricing() { PricingHooks.CalcWindow = PriceModuleWindow; }

}  // namespace kelvor
