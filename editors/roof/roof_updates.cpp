/*
 * Runs the roof passes in one fixed order after an edit. The flags only decide whether rafters are
 * laid again; the other passes run on every call.
 */
#include "editors/roof/roof_updates.h"

#include "editors/roof/roof_editor_state.h"
#include "model/bell_end_rafters.h"
#include "model/module_sizing.h"
#include "model/plan_passes.h"
#include "model/rafter_placement.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/roof_heights.h"
#include "model/roof_system_setup.h"

namespace kelvor {

void UpdateRoofGeometry(uint16_t flags) {
  UpdateRidges();
  CalcAllEaveHeights();
  CRBHeight();
  ClassifyRoofSegments();
  if (flags & RoofSystemSpacing) {
    ApplyRoofSystemToSegments();
    SetAllRafters();
  }
  if ((flags & RoofBellEndRafters) && BellEndHasRafters()) SetAllRafters();
  // Follows both relaying steps, so rafters just laid are covered too.
  MarkAllRaftersAuto();
  UpdateAllSegments();
  ScaleAllPlanModules(false, false);
}

}  // namespace kelvor
