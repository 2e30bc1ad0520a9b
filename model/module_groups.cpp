/*
 * Walks the current structure's modules side by side to mark equal windows with a shared group
 * number and to step through a group. Group 0 means ungrouped, and ModulesFrom is the walk the
 * functions share. NextModuleInGroup relies on the numbers left by GroupIdenticalModules.
 */
#include "model/module_groups.h"

#include <iterator>

#include "model/design_compare.h"

namespace kelvor {

namespace {

// Calls Visit (side, index, module) on every module from module Index of
// the side at It on, then on every module of the sides after it; stops
// when Visit gives true.
template <typename Visit>
void ModulesFrom(std::list<PlanSide>::iterator it, int32_t index, Visit visit) {
  // Index holds for the first side only; one past its last module simply leads on to the next
  // side.
  auto& sides = CurrentStructure().PlanSides.Nodes;
  for (; it != sides.end(); ++it, index = 1)
    for (int32_t i = index; i <= it->ModuleCount; ++i)
      if (Module* m = SideModule(*it, i); m && visit(*it, i, *m)) return;
}

}  // namespace

void GroupIdenticalModules(bool compareDesigns) {
  auto& sides = CurrentStructure().PlanSides.Nodes;
  ModulesFrom(sides.begin(), 1, [](PlanSide&, int32_t, Module& m) {
    m.Group = 0;
    m.GroupCount = 0;
    return false;
  });
  int16_t serial = 0, groups = 0;
  for (auto it = sides.begin(); it != sides.end(); ++it)
    for (int32_t i = 1; i <= it->ModuleCount; ++i) {
      Module* m = SideModule(*it, i);
      if (!m || m->Blank) continue;
      // The serial comes before the group test, so a module that has already joined a group gets
      // one too: with CompareDesigns, windows A, B, A get serials 0, 1, 2, groups 1, 2, 1 and
      // counts 2, 1, 0.
      m->GroupSerial = serial++;
      if (m->Group != 0) continue;
      m->Group = ++groups;
      m->GroupCount = 1;
      if (!compareDesigns) continue;
      ModulesFrom(it, i + 1, [&](PlanSide&, int32_t, Module& o) {
        if (!o.Blank && o.Group == 0 && SameBoxLists(o.Boxes, m->Boxes) && SameWindowSpec(o.Window, m->Window)) {
          o.Group = m->Group;
          ++m->GroupCount;
        }
        return false;
      });
    }
}

void ClearModuleGroup(int32_t g) {
  ModulesFrom(CurrentStructure().PlanSides.Nodes.begin(), 1, [&](PlanSide&, int32_t, Module& m) {
    if (m.Group == g) m.Group = 0;
    return false;
  });
}

void NextModuleInGroup(PlanSide*& side, int32_t& index) {
  if (!side) return;
  const Module* current = SideModule(*side, index);
  const int32_t g = current ? current->Group : 0;
  auto it = FindListNode(CurrentStructure().PlanSides, side);
  PlanSide* found = nullptr;
  ModulesFrom(it, index + 1, [&](PlanSide& s, int32_t i, Module& m) {
    if (m.Group != g) return false;
    found = &s;
    // The walk holds its own copy of the index, so it can be set here; without a match it keeps
    // its value.
    index = i;
    return true;
  });
  side = found;
}

}  // namespace kelvor
