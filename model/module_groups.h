#pragma once
// Groups of identical modules in the current structure, so that the
// documents list identical windows once with their number.
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

// Numbers the modules with a window in ring order of the sides (serial
// from 0) and puts each into a group: a module not yet grouped starts a new
// group and, with CompareDesigns, every later module with the same boxes
// and descriptor joins it; the first module of a group counts its modules.
void GroupIdenticalModules(bool compareDesigns);
// Every module of group G leaves it (group 0).
void ClearModuleGroup(int32_t g);
// From module Index of Side to the next module of the same group, along the
// side and then from the first module of each following side; Side becomes
// nullptr after the last.
void NextModuleInGroup(PlanSide*& side, int32_t& index);

}  // namespace kelvor
