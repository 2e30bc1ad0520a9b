#pragma once
// How the window designer prices a window: the window calculation for one
// window of the module (quantity 1) under the busy pointer, the parts list
// cleared and the held-back common items freed afterwards.
#include "model/structures.h"

namespace kelvor {

// The calculated price of the module's window; in a window item the totals
// are reset first.
double CalcDesignerPrice(PlanSide& side, Module& m);
// After a change of size, sill length or bars: a window item's price is no
// longer fixed and becomes the calculated one; a module of a structure
// takes its calculated price.
void RepriceDesignerModule(PlanSide& side, Module& m);

}  // namespace kelvor
