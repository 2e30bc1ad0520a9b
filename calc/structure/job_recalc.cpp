/*
 * Runs the costing steps of the current structure in a fixed order and adds their results into one
 * job total. The steps leave their totals in the item-type tables, from which SumJobTotal reads
 * them back, so it has to run after them all. Other code reaches the whole run through a pricing
 * hook.
 */
#include "calc/structure/job_recalc.h"

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/roof/roof_driver.h"
#include "calc/structure/base_calc.h"
#include "calc/structure/junction_calc.h"
#include "calc/structure/structure_steps.h"
#include "calc/windows/calc_window.h"
#include "foundation/configuration.h"
#include "model/design_selection.h"
#include "model/structure_lists.h"
#include "setupdata/structure_type_fields.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int ItemTypes[] = {ItemTypeWindow, ItemTypeRoof, ItemTypeSideJunctions, ItemTypeCommonItems, ItemTypeBase};
constexpr int OrderItemSet = 3;

}  // namespace

void CalcJobWindows(int16_t count) {
  uint8_t& errorByte = StructureErrorByte(WindowsErrorByte);
  errorByte = 0;
  for (PlanSide* side : RingNodes(CurrentStructure().PlanSides)) {
    for (int32_t i = 1; i <= side->ModuleCount; ++i) {
      Module* m = SideModule(*side, i);
      if (!m) continue;
      m->Price = 0;
      if (m->Blank) {
        m->Window.Error = 0;
        continue;
      }
      double cost = 0;
      CalcWindow(count, m->Boxes, m->StyleName.str(), m->Window, m->StyleIndex, side->RoofPitch, side->OwnNumber, true,
                 m->Price, cost);
      // The byte is only ever set inside the loop, so a good window after a bad one does not hide
      // the error.
      if (m->Window.Error) errorByte = 1;
    }
  }
}

void CalcCommonItems(int16_t count, bool allSets) {
  KeepSuppressByte keep;
  ClearBDList();
  if (Env.LowMemoryMode) FreeIconCache();
  uint8_t& errorByte = StructureErrorByte(CommonItemsErrorByte);
  errorByte = 0;
  FlushCommonItems();
  CostStructureStep(count, ItemTypeCommonItems, ConsSystemField::CommonMarkup, ConsSystemField::CommonLabourRate,
                    ConsSystemField::CommonPrepTimes, 0, allSets, errorByte);
}

void SumJobTotal() {
  // The total shares the window table with the windows' own figures but has row 0, so clearing it
  // leaves the set 3 row read below intact.
  ItemTypeRow& total = ItemTypeTotals(ItemTypeWindow, 0);
  total.fill(0);
  for (int type : ItemTypes) {
    const ItemTypeRow& row = ItemTypeTotals(type, OrderItemSet);
    for (int v = RowMinutes1; v <= RowLabourSell; ++v) total[static_cast<std::size_t>(v)] += row[static_cast<std::size_t>(v)];
    // The column of a level's total depends on the item type, so it is looked up for each type
    // instead of being summed by index like the values above.
    for (int level = 1; level <= PriceLevels; ++level)
      JobTotal(level) += row[static_cast<std::size_t>(LevelTotalValue(type, level))];
  }
}

void RecalculateJob(int16_t count) {
  CalcJobWindows(count);
  CalcSideJunctions(count, true);
  CalcRoof(count, true);
  // Outside the conservatory modes this returns without costing, and SumJobTotal then adds
  // whatever the caller's reset left in the base's row.
  CalcBase(count, true);
  CalcCommonItems(count, true);
  SumJobTotal();
}

void InitJobRecalculation() { PricingHooks.RecalculateJob = RecalculateJob; }

}  // namespace kelvor
