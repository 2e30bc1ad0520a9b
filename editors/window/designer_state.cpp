#include "editors/window/designer_state.h"

#include "model/design_selection.h"
#include "model/structure_walks.h"

namespace kelvor {

WindowDesignerState Designer;
BarToolOptions BarTools;

void InitBarTools() { BarTools = BarToolOptions{}; }

PlanSide* DesignerSide() {
  const int32_t n = DesignSelection.CurrentSide;
  if (n < 1 || n > CurrentStructure().SideCount) return nullptr;
  double direction = 0;
  return GetPlanThetap_p(n, direction);
}

Module* DesignerModule() {
  PlanSide* side = DesignerSide();
  return side ? SideModule(*side, side->CurrentModule) : nullptr;
}

}  // namespace kelvor
