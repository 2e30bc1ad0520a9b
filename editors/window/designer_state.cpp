/*
 * Holds the state the designer's parts share and carries the bar tool options and last system
 * choice to and from the working settings. A stored scope outside 1 to 4 counts as no saved
 * options, so the start values are used instead. The lookups at the end find the side and module
 * being edited.
 */
#include "editors/window/designer_state.h"

#include "model/design_selection.h"
#include "model/structure_walks.h"
#include "shell/session_vars.h"

namespace kelvor {

WindowDesignerState Designer;
BarToolOptions BarTools;

void InitBarTools() { BarTools = BarToolOptions{}; }

void LoadBarTools() {
  const SessionSettings& s = SessionVars.Settings;
  if (s.ComponentScope < 1 || s.ComponentScope > 4) {
    InitBarTools();
  } else {
    const auto& o = s.CopyOptions;
    BarTools = BarToolOptions{o[0], o[1], o[2], o[3], o[4], s.ComponentScope};
  }
  Designer.LastSystemChoice = s.NewWindowSystemChoice > 0 ? s.NewWindowSystemChoice : 1;
}

void SaveBarTools() {
  SessionSettings& s = SessionVars.Settings;
  s.ComponentScope = BarTools.Scope;
  s.CopyOptions = {BarTools.TransomHeights != 0, BarTools.ProfilesAndFinishes != 0, BarTools.Glazing != 0,
                   BarTools.ModuleHeight != 0, BarTools.AllSides != 0};
  s.NewWindowSystemChoice = Designer.LastSystemChoice;
}

PlanSide* DesignerSide() {
  const int32_t n = DesignSelection.CurrentSide;
  // Sides count from 1, so 0 or a number past SideCount gives nullptr before the lookup.
  if (n < 1 || n > CurrentStructure().SideCount) return nullptr;
  double direction = 0;
  return GetPlanThetap_p(n, direction);
}

Module* DesignerModule() {
  PlanSide* side = DesignerSide();
  return side ? SideModule(*side, side->CurrentModule) : nullptr;
}

}  // namespace kelvor
