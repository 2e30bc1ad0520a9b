/*
 * Resizes a side's row of module slots and sets or tests flags across the plan. Module numbers
 * start at 1 and are kept at index number - 1; slots past the count are emptied when a side
 * shrinks, so the loops test each pointer before using it.
 */
#include "model/side_modules.h"

#include "foundation/error_log.h"

namespace kelvor {

bool SetNumModules(PlanSide& side, int32_t count, const std::string& name, const BoxList& boxes,
                   const WindowSpec& descriptor, const StyleIndexRecord& style) {
  const int32_t n = side.ModuleCount;
  if (n < 0 || n > SideModuleSlots) FatalError("Error in SetNumModules", "", n);
  if (count < 0 || count > SideModuleSlots) return false;
  for (int32_t k = n + 1; k <= count; ++k) {
    auto m = std::make_unique<Module>();
    m->StyleName = name;
    CopyBoxList(m->Boxes, boxes);
    m->Window = descriptor;
    m->StyleIndex = style;
    m->Packer = 1;
    if (n == 0) {
      m->FirstSetupNumber = 1;
    } else {
      // Each added module copies from module N, the last one before the growth: going from 2 to 4,
      // modules 3 and 4 both take the values of module 2.
      const Module* last = SideModule(side, n);
      m->FirstSetupNumber = last ? last->FirstSetupNumber : 1;
      m->Height = last ? last->Height : 0;
    }
    side.Modules[static_cast<std::size_t>(k - 1)] = std::move(m);
  }
  for (int32_t k = count + 1; k <= n; ++k) side.Modules[static_cast<std::size_t>(k - 1)].reset();
  side.ModuleCount = static_cast<int16_t>(count);
  return true;
}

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
    // A missing module counts like a blank one.
    if (m && !m->Blank) return false;
  }
  return true;
}

}  // namespace kelvor
