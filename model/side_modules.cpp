#include "model/side_modules.h"

namespace kelvor {

void MarkAllModules(uint8_t value) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes)
    for (std::unique_ptr<Module>& m : side.Modules)
      if (m) m->Mark = value;
}

void MarkSideModules(PlanSide& side, uint8_t value) {
  for (std::unique_ptr<Module>& m : side.Modules)
    if (m) m->SideMark = value;
}

void MarkAllSidesRescale(uint8_t value) {
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) side.Rescale = value;
}

bool IsSolidSide(const PlanSide& side) {
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    const Module* m = SideModule(side, i);
    if (m && !m->Blank) return false;
  }
  return true;
}

}  // namespace kelvor
