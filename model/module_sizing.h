#pragma once
// The widths of the modules along the current structure's plan sides: shared
// out from the side's length, pane by pane, or a change of the side's length
// spread over them; and each module's window resized to its module and set
// up again.
#include "model/structures.h"

namespace kelvor {

// In a conservatory or bay, when the structure type asks for automatic
// widths (or Force): the side's length less its end deductions and
// junctions, shared equally among all the panes across its modules (with
// the end deductions inside the end modules when the type asks for that).
// Then, in every case, the module heights and ScaleSideModules(side, true).
// Widths parts that cannot be had are fatal "Out of memory in
// CalcAutoModuleSize".
void CalcAutoModuleSize(PlanSide& side, bool force);
void CalcAllAutoModuleSizes(bool force);
// The side's modules follow its length: in a house each width (and first
// link) scaled by the change of length (nothing for a side whose old length
// is 0); otherwise the change spread pane by pane over the modules. Then the
// module heights and ScaleSideModules(side, SetUp). Parts that cannot be had
// are fatal "Out of memory in ScalePlanModule".
void ScalePlanModule(PlanSide& side, bool setUp);
// Every side, or with OnlyFlagged the sides whose rescale flag is set.
void ScaleAllPlanModules(bool onlyFlagged, bool setUp);
// ScaleModule on every module; with SetUp then the side's rafters.
void ScaleSideModules(PlanSide& side, bool setUp);
// Module I's boxes resized to its window (to its raked head when it has
// one); with SetUp and a window in the module, the window divided equally
// (the end deductions in the end modules when the type asks) and set up
// quickly. A window the quick set-up cannot glaze is fatal "Setup Error in
// ScaleModule".
void ScaleModule(PlanSide& side, int32_t i, bool setUp);

}  // namespace kelvor
