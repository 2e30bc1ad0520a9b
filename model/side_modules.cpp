#include "model/side_modules.h"

namespace kelvor {

void MarkAllModules(uint8_t value) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (std::optional<Module>& m : side.Modules)
      if (m) m->Mark = value;
}

void MarkSideModules(PlanSide& side, uint8_t value) {
  for (std::optional<Module>& m : side.Modules)
    if (m) m->SideMark = value;
}

void MarkAllSidesRescale(uint8_t value) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) side.Rescale = value;
}

bool IsSolidSide(const PlanSide& side) {
  for (int i = 0; i < side.ModuleCount && i < MaxSideModules; ++i) {
    const std::optional<Module>& m = side.Modules[static_cast<std::size_t>(i)];
    if (m && !m->Blank) return false;
  }
  return true;
}

}  // namespace kelvor
